// The ribbon bar's quick access customisation: which controls may go onto the toolbar, the context
// menus of the ribbon's controls and the commands of their entries, the more popup, and the
// toolbar's place above or below the ribbon.
#include "toolkit/ribbon/XTPRibbonBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlLabel.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/controls/lists/XTPControlToolbars.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/XTPResource.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/common/system/XTPResourceManager.h"
#include "toolkit/common/system/XTPSystemHelpers.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/XTPRibbonPopups.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessButtons.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessCommand.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessControls.h"

#include <vector>

namespace
{

// The more popup's width.
constexpr int kMorePopupWidth = 300;
// Where each menu takes the list of tool bars.
constexpr int kToolbarsIndexCustomizeMenu = 0;
// Index 2 puts the list third in the menu of an ordinary control, after two loaded entries; the
// customise button's menu has it first, at index 0.
constexpr int kToolbarsIndexControlMenu = 2;
// The title of the command list takes this flag word (besides manual update).
constexpr DWORD kTitleFlags = xtpFlagSkipFocus;

} // namespace

// Settles whether the add entry of CreateContextMenu is enabled. A null control is refused. When
// duplicates are barred, a control is refused if the toolbar already lists a visible one of the
// same id, type and class.
BOOL CXTPRibbonBar::IsAllowQuickAccessControl(CXTPControl* pControl)
{
    if (!pControl)
        return FALSE;
    // One rule tells whether a command is already on the toolbar: the one the list itself keeps,
    // which holds for a control of a popup bar as for one of the ribbon.
    if (!m_bAllowQuickAccessDuplicates && m_pQuickAccessControls->FindDuplicate(pControl))
        return FALSE;
    // A group's popup control is judged by its id alone: it passes with any id above 0, even if it
    // carries xtpFlagNoMovable. Other controls pass unless they carry that flag.
    if (DYNAMIC_DOWNCAST(CXTPRibbonGroupControlPopup, pControl))
        return pControl->GetID() > 0;
    return (pControl->GetFlags() & xtpFlagNoMovable) == 0;
}

// Builds the menu but does not show it. The caller owns the popup returned and must release it, as
// ShowContextMenu does. The result is null when the menu resource does not load, or when the
// toolbar is hidden and there are no command bars, so callers have to test it.
CXTPPopupBar* CXTPRibbonBar::CreateContextMenu(CXTPControl* pControl)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CWnd* pSite = GetSite();
    // SendMessage returns only after the site has handled the message, so whatever the site
    // changes in the popup is in place before ShowContextMenu counts the visible entries.
    auto tellSite = [&](CXTPPopupBar* pPopupBar)
    {
        if (pSite && pSite->GetSafeHwnd())
            pSite->SendMessage(WM_XTP_TOOLBARCONTEXTMENU, (WPARAM)this, (LPARAM)pPopupBar);
        return pPopupBar;
    };

    if (!m_bShowQuickAccess)
        return pCommandBars ? tellSite(pCommandBars->CreateToolbarsPopup()) : nullptr;

    // A gallery shown in a popup stands for the control that opened the popup.
    if (pControl && pControl->GetType() == xtpControlGallery && !pControl->GetCommandBar())
    {
        CXTPCommandBar* pParent = pControl->GetParent();
        if (pParent && pParent->IsPopupBar() && pParent->GetControlPopup())
            pControl = pParent->GetControlPopup();
    }

    // The customise button is told from other controls by its id. This picks the menu resource,
    // and with it the place of the tool bar list. A null control gets the same menu as an ordinary
    // one.
    const BOOL bCustomizeButton = pControl && pControl->GetID() == XTP_ID_RIBBONCONTROLQUICKACCESS;
    CMenu menu;
    if (!XTPResourceManager()->LoadMenu(&menu, bCustomizeButton ? XTP_IDR_RIBBONCUSTOMIZEMENU
                                                                : XTP_IDR_RIBBONCUSTOMIZEMENUMORE))
        return nullptr;
    CXTPPopupBar* pPopupBar = CXTPPopupBar::CreatePopupBar(pCommandBars);
    if (!pPopupBar->LoadMenu(menu.GetSubMenu(0)))
    {
        // The popup is still held by this method alone, so it has to be released before the
        // failure is reported.
        pPopupBar->InternalRelease();
        return nullptr;
    }
    pPopupBar->SetOwner(this);

    CXTPControls* pControls = pPopupBar->GetControls();
    CXTPControl* pToolbars = pControls->Add(new CXTPControlToolbars, XTP_ID_TOOLBARLIST, nullptr,
                                            bCustomizeButton ? kToolbarsIndexCustomizeMenu : kToolbarsIndexControlMenu);
    pToolbars->SetBeginGroup(TRUE);

    // A fixed control, one that may not be moved or is temporary, is offered neither add nor
    // remove. For other controls bOnToolbar decides which of the two shows, so they never appear
    // together.
    const BOOL bFixed = pControl && ((pControl->GetFlags() & xtpFlagNoMovable) || pControl->IsTemporary());
    const BOOL bOnToolbar = pControl && IsQuickAccessControl(pControl);
    const BOOL bCustomize = m_bAllowQuickAccessCustomization;
    CXTPControls* pCommands = m_pQuickAccessControls->GetOriginalControls();
    const BOOL bCommandList = bCustomize && pCommands;

    // The menu's entries as loaded: the command list's entries join it as they are handled.
    std::vector<CXTPControl*> arrEntries;
    // A copy is needed because the loop below inserts command entries and swaps the title for a
    // label. Walking pControls by index would then visit the new entries too.
    for (int i = 0; i < pControls->GetCount(); ++i)
        arrEntries.push_back(pControls->GetAt(i));
    for (CXTPControl* pEntry : arrEntries)
    {
        // The two menu resources use different ids for the same entries. Mapping the _MORE ids to
        // the plain ones first lets the switch below, and later OnQuickAccessCommand and
        // OnQuickAccessPosition, know one id for each action.
        switch (pEntry->GetID())
        {
        case XTP_ID_RIBBONCUSTOMIZE_MORE:
            pEntry->SetID(XTP_ID_RIBBONCUSTOMIZE);
            break;
        case XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSBELOW_MORE:
            pEntry->SetID(XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSBELOW);
            break;
        case XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSABOVE_MORE:
            pEntry->SetID(XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSABOVE);
            break;
        default:
            break;
        }
        switch (pEntry->GetID())
        {
        case XTP_ID_RIBBONCUSTOMIZE_REMOVE:
            pEntry->SetVisible(bOnToolbar && !bFixed && bCustomize);
            // The tag carries the bare pointer that OnQuickAccessCommand casts back to a control.
            // It must be the listed control itself, since the list's Remove compares pointers and
            // ignores a mere lookalike.
            pEntry->SetTag((DWORD_PTR)pControl);
            break;
        case XTP_ID_RIBBONCUSTOMIZE_ADD:
            pEntry->SetVisible(pControl && !bOnToolbar && !bFixed && bCustomize);
            // Visible and enabled are separate here: a control whose duplicate is already on the
            // toolbar still shows the entry, but greyed.
            pEntry->SetEnabled(IsAllowQuickAccessControl(pControl));
            pEntry->SetTag((DWORD_PTR)pControl);
            break;
        case XTP_ID_RIBBONCUSTOMIZE:
            // Without toolbar customisation this entry can only lead to the command bars' own
            // customising. It is hidden when they offer none, and otherwise takes the general
            // caption if that string loads. With customisation it stays as loaded.
            if (!bCustomize)
            {
                const BOOL bOffered = pCommandBars && pCommandBars->IsCustomizeAvail();
                pEntry->SetVisible(bOffered);
                if (bOffered)
                {
                    CString strCaption;
                    if (XTPResourceManager()->LoadString(&strCaption, XTP_IDS_CUSTOMIZE))
                        pEntry->SetCaption(strCaption);
                }
            }
            break;
        case XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSBELOW:
            pEntry->SetVisible(!m_bShowQuickAccessBelow);
            break;
        case XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSABOVE:
            pEntry->SetVisible(m_bShowQuickAccessBelow);
            break;
        case XTP_ID_RIBBONCUSTOMIZE_MINIMIZE:
            pEntry->SetVisible(m_bAllowMinimize);
            pEntry->SetChecked(m_bMinimized);
            // A ribbon without tabs has nothing to minimise, so the entry is greyed but not
            // hidden.
            pEntry->SetEnabled(GetTabCount() > 0);
            break;
        case XTP_ID_RIBBONCUSTOMIZE_COMMANDS:
            // This entry is only a place marker: it stays hidden, and the command entries go in
            // right after it.
            pEntry->SetVisible(FALSE);
            if (bCommandList)
            {
                // With the marker at index 4, the commands land at 5, 6, 7 and so on. The
                // increment before each insertion keeps them in the order of the original
                // controls.
                int nIndex = pEntry->GetIndex();
                for (int i = 0; i < pCommands->GetCount(); ++i)
                {
                    CXTPControl* pCommand = pCommands->GetAt(i);
                    auto* pItem = new CXTPRibbonBarControlQuickAccessCommand(m_pQuickAccessControls, pCommand);
                    pControls->Add(pItem, pCommand->GetID(), nullptr, ++nIndex, TRUE);
                    pItem->SetCaption(pCommand->GetCaption());
                    pItem->SetFlags(pItem->GetFlags() | xtpFlagManualUpdate);
                    // The copy found here makes the entry checked, and it is the very control the
                    // entry's OnExecute takes off the toolbar. Without it, a click would add a
                    // second copy.
                    if (CXTPControl* pCopy = m_pQuickAccessControls->FindDuplicate(pCommand))
                        pItem->SetQuickAccessControl(pCopy);
                }
            }
            break;
        case XTP_ID_RIBBONCUSTOMIZE_LABEL:
        {
            // The title is a label in the entry's place.
            auto* pLabel = new CXTPControlLabel;
            pLabel->Copy(pEntry, FALSE);
            pLabel->SetType(xtpControlLabel);
            // The label goes in while the old entry still has its index; only then is the entry
            // removed.
            pControls->InsertAt(pLabel, pEntry->GetIndex());
            pControls->Remove(pEntry);
            // The removed entry may be gone by now. The lines below and the shared SetFlags after
            // the switch must work on the label instead.
            pEntry = pLabel;
            // This replaces the flags copied from the entry; manual update is added after the
            // switch.
            pEntry->SetFlags(kTitleFlags);
            pEntry->SetItemDefault(TRUE);
            pEntry->SetVisible(bCommandList);
            break;
        }
        default:
            // Entries not named above, such as the tool bar list added earlier, skip the line
            // below and keep their own flags.
            continue;
        }
        pEntry->SetFlags(pEntry->GetFlags() | xtpFlagManualUpdate);
    }
    return tellSite(pPopupBar);
}

// Fills a popup with clones, so the toolbar keeps its own controls. Only controls marked
// xtpHideWrap, those that found no room, are taken, in toolbar order, and the customise button
// comes last. The caller receives the new popup.
CXTPPopupBar* CXTPRibbonBar::CreateMoreQuickAccessControlsPopup()
{
    auto* pPopupBar = new CXTPRibbonBarMorePopupToolBar(this);
    pPopupBar->SetCommandBars(GetCommandBars());
    auto addCopy = [pPopupBar](CXTPControl* pControl)
    {
        // The source was hidden for want of room. The mark is cleared on the clone so that it
        // cannot stay hidden in the popup, where there is room.
        if (CXTPControl* pCopy = pPopupBar->GetControls()->AddClone(pControl, -1, FALSE))
            pCopy->SetHideFlag(xtpHideWrap, FALSE);
    };
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); ++i)
    {
        CXTPControl* pControl = m_pQuickAccessControls->GetAt(i);
        if (pControl->GetHideFlags() & xtpHideWrap)
            addCopy(pControl);
    }
    if (m_pControlQuickAccess)
        addCopy(m_pControlQuickAccess);
    pPopupBar->SetMRUWidth(kMorePopupWidth);
    return pPopupBar;
}

// The point comes in the client coordinates of the control's parent bar, or of the ribbon when
// there is no such bar, and is turned into screen coordinates for tracking. The guard keeps the
// ribbon alive meanwhile, as a command run from the menu could release it.
void CXTPRibbonBar::ShowContextMenu(CPoint point, CXTPControl* pControl)
{
    CXTPRefGuard hold(this);
    CXTPCommandBar* pBar = pControl && pControl->GetParent() ? pControl->GetParent() : this;
    if (pBar->GetSafeHwnd())
        pBar->ClientToScreen(&point);
    CXTPPopupBar* pPopupBar = CreateContextMenu(pControl);
    if (!pPopupBar)
        return;
    // A menu with no visible entry is not shown, but it is still released below.
    if (pPopupBar->GetControls()->GetVisibleCount() > 0)
    {
        // A menu from a popup bar keeps that popup open under it.
        const UINT nFlags = TPM_RIGHTBUTTON | (pBar->IsPopupBar() ? TPM_RECURSE : 0);
        // With the toolbar shown, the ribbon owns its own customising menu. With it hidden, the
        // menu is the general list of tool bars, which belongs to the owner site.
        CWnd* pOwner = m_bShowQuickAccess ? this : GetOwnerSite();
        // The menu tracks the mouse itself: a lock held by whoever opened it would leave the menu
        // without hot tracking.
        CXTPMouseManager* pMouseManager = XTPMouseManager();
        const BOOL bLocked = pMouseManager->IsMouseLocked();
        if (bLocked)
            pMouseManager->UnlockMouseMove();
        CXTPCommandBars::TrackPopupMenu(pPopupBar, nFlags, point.x, point.y, pOwner);
        // The lock is taken again only if it was held before, so the opener's own unlock still
        // finds its match.
        if (bLocked)
            pMouseManager->LockMouseMove();
    }
    pPopupBar->InternalRelease();
}

// Finds what lies under the point, in the bar's client coordinates. A control gets its own menu;
// failing that, a group's caption gets the menu of the group. Popups opened by the two quick
// access buttons are left out, and elsewhere nothing happens.
void CXTPRibbonBar::ContextMenu(CXTPCommandBar* pBar, CPoint point)
{
    if (!m_bShowQuickAccess || !pBar)
        return;
    CXTPControl* pOpener = pBar->GetControlPopup();
    if (DYNAMIC_DOWNCAST(CXTPRibbonBarControlQuickAccessPopup, pOpener) ||
        DYNAMIC_DOWNCAST(CXTPRibbonBarControlQuickAccessMorePopup, pOpener))
        return;
    pBar->SetPopuped(-1);
    if (CXTPControl* pControl = pBar->GetControls()->HitTest(point))
    {
        ShowContextMenu(point, pControl);
        return;
    }
    auto* pGroups = dynamic_cast<CXTPRibbonScrollableBar*>(pBar);
    CXTPRibbonGroup* pGroup = pGroups ? pGroups->HitTestGroup(point) : nullptr;
    // The caption is the strip at the group's bottom. With a bottom of 90 and a caption height of
    // 17, points from y = 73 down count. The group is then represented by its popup control, which
    // IsAllowQuickAccessControl judges by id.
    if (pGroup && point.y >= pGroup->GetRect().bottom - CXTPRibbonMetrics::GetGroupCaptionHeight(GetPaintManager()))
        ShowContextMenu(point, pGroup->GetControlGroupPopup());
}

// Runs the entries CreateContextMenu set up. It returns 1 after a handled command, once the ribbon
// is laid out again, and 0 for an unknown id or for add and remove without a tagged control.
LRESULT CXTPRibbonBar::OnQuickAccessCommand(UINT nId, NMXTPCONTROL* pNM)
{
    CXTPControl* pEntry = pNM ? pNM->pControl : nullptr;
    auto* pControl = pEntry ? reinterpret_cast<CXTPControl*>(pEntry->GetTag()) : nullptr;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    switch (nId)
    {
    case XTP_ID_RIBBONCUSTOMIZE_ADD:
    {
        if (!pControl)
            return 0;
        // The control may lie on a popup that closes now.
        CXTPRefGuard holdControl(pControl);
        if (pCommandBars)
            pCommandBars->ClosePopups();
        // The copy's own changes ask for no layout: one follows once it is in place.
        m_bInRecalcLayout = TRUE;
        if (CXTPControl* pCopy = m_pQuickAccessControls->AddClone(pControl, -1, TRUE))
        {
            // The copy does not inherit its place in the ribbon: it starts no group and is shown
            // even if the source was hidden. Galleries and popups shrink to their icon.
            pCopy->SetBeginGroup(FALSE);
            pCopy->SetVisible(TRUE);
            const XTPControlType type = pCopy->GetType();
            pCopy->SetStyle(type == xtpControlGallery || type == xtpControlPopup ? xtpButtonIcon : xtpButtonAutomatic);
        }
        // This must be cleared before the OnRecalcLayout at the end, or that layout would be held
        // back as well.
        m_bInRecalcLayout = FALSE;
        break;
    }
    case XTP_ID_RIBBONCUSTOMIZE_REMOVE:
        if (!pControl)
            return 0;
        // Removal drops the references of the list and of the bar, so the control may be gone
        // afterwards and is not touched again.
        m_pQuickAccessControls->Remove(pControl);
        break;
    case XTP_ID_RIBBONCUSTOMIZE:
    {
        if (pCommandBars)
            pCommandBars->ClosePopups();
        CWnd* pOwner = GetOwnerSite();
        // The site is asked first with the toolkit's own message. Only an answer of 0, not
        // handled, leads to a plain WM_COMMAND.
        if (pOwner && pOwner->GetSafeHwnd() && pOwner->SendMessage(WM_XTP_COMMAND, nId, (LPARAM)pNM) == 0)
            pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(nId, 0), 0);
        break;
    }
    case XTP_ID_RIBBONCUSTOMIZE_MINIMIZE:
        SetRibbonMinimized(!IsRibbonMinimized());
        break;
    default:
        return 0;
    }
    OnRecalcLayout();
    return 1;
}

// The test relies on the below id being the lower of the two. Ids outside the range are left to
// the caller with FALSE; inside it, whatever is not the below id means above.
BOOL CXTPRibbonBar::OnQuickAccessPosition(UINT nId)
{
    if (nId < XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSBELOW || nId > XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSABOVE)
        return FALSE;
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->ClosePopups();
    ShowQuickAccessBelowRibbon(nId == XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSBELOW);
    return TRUE;
}
