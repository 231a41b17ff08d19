/*
 * Runs a menu bar made of a tab row, the groups of the selected tab and a quick access toolbar,
 * and copies, saves and loads that arrangement. The tab control holds the tabs, and ShowTabGroups
 * sets a hide flag on the groups' controls to match the tab it is given. The height methods build
 * on each other and on the paint manager's metrics. Quick access controls live in a collection of
 * their own, so teardown, copying and persistence each treat them apart from the bar's controls.
 * Whether the bar is customizable decides if its tabs and other controls take part in copies and
 * layouts.
 */
#include "toolkit/ribbon/XTPRibbonBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPCommandBarsLayout.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/ribbon/tabs/XTPRibbonControlTab.h"
#include "toolkit/ribbon/XTPRibbonControls.h"
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroups.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessButtons.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessControls.h"
#include "toolkit/ribbon/system/XTPRibbonSystemButton.h"
#include "toolkit/ribbon/tabs/XTPRibbonTab.h"

#include <algorithm>
#include <memory>

IMPLEMENT_SERIAL(CXTPRibbonBar, CXTPMenuBar, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

CXTPRibbonBar::CXTPRibbonBar() : m_pQuickAccessControls(new CXTPRibbonQuickAccessControls)
{
    m_barType = xtpBarTypeRibbon;
    m_pQuickAccessControls->SetParent(this);

    // The ribbon's own collection replaces the tool bar's.
    m_pControls->SetParent(nullptr);
    m_pControls->InternalRelease();
    m_pControls = new CXTPRibbonControls;
    m_pControls->SetParent(this);

    m_bShowCaption = TRUE;
    InitScrolling(this);

    // These go into the new collection, so they must be added after the swap above; added earlier,
    // they would have gone into the collection just released. The members are plain pointers to
    // controls that the collection holds.
    m_pControlQuickAccess = static_cast<CXTPRibbonBarControlQuickAccessPopup*>(
        m_pControls->Add(new CXTPRibbonBarControlQuickAccessPopup, XTP_ID_RIBBONCONTROLQUICKACCESS, nullptr, -1, TRUE));
    m_pControlQuickAccessMore = static_cast<CXTPRibbonBarControlQuickAccessMorePopup*>(m_pControls->Add(
        new CXTPRibbonBarControlQuickAccessMorePopup, XTP_ID_RIBBONCONTROLQUICKACCESSMORE, nullptr, -1, TRUE));
    m_pControlTab = static_cast<CXTPRibbonControlTab*>(
        m_pControls->Add(new CXTPRibbonControlTab, XTP_ID_RIBBONCONTROLTAB, nullptr, -1, TRUE));

    m_dwFlags = 0x440; // stretched over its row; the frame's menu changes are ignored
    m_bCustomizable = FALSE;
    SetAnimationType(1);
    EnableAnimation(TRUE);
}

CXTPRibbonBar::~CXTPRibbonBar()
{
    ReleaseParts();
    // The remaining parts go without the ribbon looking on: its members end with this destructor.
    if (auto* pRibbonControls = dynamic_cast<CXTPRibbonControls*>(m_pControls))
        pRibbonControls->ReleaseAll();
    // The parent is cleared first, so that a collection somebody still refers to is not left
    // pointing at a destroyed bar.
    m_pQuickAccessControls->SetParent(nullptr);
    m_pQuickAccessControls->InternalRelease();
}

// Runs from DestroyBar and again from the destructor, so each step must bear being repeated on a
// bar that is already emptied.
void CXTPRibbonBar::ReleaseParts()
{
    ReleaseFrameHook();
    m_pQuickAccessControls->RemoveAll();
    if (m_pControlTab)
        m_pControlTab->DeleteAllItems();
    m_arrContextHeaders.RemoveAll();
}

void CXTPRibbonBar::DestroyBar()
{
    // Comes before the base call, while the bar's window and controls are still there to let go
    // of.
    ReleaseParts();
    CXTPMenuBar::DestroyBar();
}

// ---- tabs and groups ----

CXTPRibbonTab* CXTPRibbonBar::GetSelectedTab() const
{
    return m_pControlTab ? m_pControlTab->GetSelectedTab() : nullptr;
}

CXTPRibbonTab* CXTPRibbonBar::GetTab(int nIndex) const
{
    return m_pControlTab ? m_pControlTab->GetTab(nIndex) : nullptr;
}

int CXTPRibbonBar::GetTabCount() const
{
    return m_pControlTab ? m_pControlTab->GetItemCount() : 0;
}

CXTPRibbonGroup* CXTPRibbonBar::FindGroup(int nId) const
{
    // Goes through the tabs in order and returns the first match, so with duplicate ids the
    // earlier tab wins.
    for (int i = 0; i < GetTabCount(); ++i)
    {
        CXTPRibbonTab* pTab = GetTab(i);
        if (CXTPRibbonGroup* pGroup = pTab ? pTab->FindGroup(nId) : nullptr)
            return pGroup;
    }
    return nullptr;
}

void CXTPRibbonBar::SetCurSel(int nIndex)
{
    if (m_pControlTab)
        m_pControlTab->SetCurSel(nIndex);
}

// A null tab hides the controls of every group, which is how the minimized state is shown.
// Controls outside any group, such as the tab control itself, stay shown as far as this flag goes.
// Callers that need new positions must ask for a layout themselves.
void CXTPRibbonBar::ShowTabGroups(CXTPRibbonTab* pTab)
{
    // The old offset belonged to the groups shown before, so the new ones start at the left.
    m_nGroupsScrollPos = 0;
    for (int i = 0; i < GetControlCount(); ++i)
    {
        CXTPControl* pControl = GetControl(i);
        CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup();
        const BOOL bShown = !pGroup || (pTab && pGroup->GetRibbonTab() == pTab && pGroup->GetVisible());
        pControl->SetHideFlag(xtpHideRibbonTab, !bShown);
    }
}

// ---- state ----

void CXTPRibbonBar::SetRibbonMinimized(BOOL bMinimized)
{
    if (m_bMinimized == bMinimized)
        return;
    m_bMinimized = bMinimized;
    // Groups need a selected tab to be visible, and a minimized ribbon may have none (Copy clears
    // the selection). The search starts before the first tab and goes forward. The new state is
    // already stored, so whatever Select sets off sees an expanded ribbon.
    if (!bMinimized && !GetSelectedTab() && m_pControlTab)
    {
        if (CXTPTabManagerItem* pFirst = m_pControlTab->FindNextVisibleEnabledItem(-1, +1))
            pFirst->Select();
    }
    ShowTabGroups(bMinimized ? nullptr : GetSelectedTab());
    OnRecalcLayout();
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->ClosePopups();
}

void CXTPRibbonBar::ShowQuickAccessBelowRibbon(BOOL bBelow)
{
    if (m_bShowQuickAccessBelow == bBelow)
        return;
    m_bShowQuickAccessBelow = bBelow;
    OnRecalcLayout();
    // Moving the toolbar can change the caption's height, because GetCaptionHeight counts the
    // toolbar only while it sits above the ribbon.
    RefreshFrame();
}

BOOL CXTPRibbonBar::IsCaptionVisible() const
{
    // With a themed frame the caption shows whatever m_bShowCaption says.
    return IsFrameThemeEnabled() || m_bShowCaption;
}

BOOL CXTPRibbonBar::IsGroupsVisible() const
{
    return m_bGroupsVisible && GetSelectedTab() && !m_bMinimized;
}

BOOL CXTPRibbonBar::IsQuickAccessControl(CXTPControl* pControl) const
{
    if (!pControl)
        return FALSE;
    // The two built-in popups are in the bar's own collection, not in the quick access one, so
    // they are recognised by identity.
    if (pControl == static_cast<CXTPControl*>(m_pControlQuickAccess) ||
        pControl == static_cast<CXTPControl*>(m_pControlQuickAccessMore))
        return TRUE;
    return !pControl->GetRibbonGroup() && m_pQuickAccessControls->Contains(pControl);
}

CXTPTabPaintManager* CXTPRibbonBar::GetTabPaintManager() const
{
    return CXTPRibbonMetrics::GetTabPaintManager(GetPaintManager());
}

BOOL CXTPRibbonBar::HasVisibleQuickAccessControls() const
{
    return m_pQuickAccessControls->GetVisibleCount() > 0;
}

// ---- heights ----

int CXTPRibbonBar::GetTabsHeight() const
{
    // A hidden tab row still takes 2 units; GetCaptionHeight subtracts the same 2, so there a
    // hidden row counts as 0.
    return m_bTabRowVisible ? CXTPRibbonMetrics::GetTabHeight(GetPaintManager()) : 2;
}

int CXTPRibbonBar::GetGroupClientHeight() const
{
    if (m_nClientHeight > 0)
        return m_nClientHeight;
    // Without a height set from outside, a group has room for three rows of controls.
    return 3 * CXTPRibbonMetrics::GetControlHeight(GetPaintManager());
}

// The height the groups take when shown, even while they are hidden; GetGroupsHeight is the one
// that drops to 0. With controls of 22 and a group caption of 17 it comes to 66 + 17 + 10 = 93.
int CXTPRibbonBar::GetFullGroupsHeight() const
{
    if (m_nGroupsHeight > 0)
        return m_nGroupsHeight;
    return GetGroupClientHeight() + CXTPRibbonMetrics::GetGroupCaptionHeight(GetPaintManager()) + 10;
}

int CXTPRibbonBar::GetGroupsHeight() const
{
    return IsGroupsVisible() ? GetFullGroupsHeight() : 0;
}

int CXTPRibbonBar::GetCaptionHeight() const
{
    if (!IsCaptionVisible())
        return 0;
    int nHeight = CXTPRibbonMetrics::GetCaptionHeight(GetPaintManager());
    // A toolbar in the caption makes the caption as tall as its tallest part: a caption of 20, a
    // toolbar of 24 and tabs of 23 give max(20, 24, 21) = 24.
    if (m_bShowQuickAccess && !m_bShowQuickAccessBelow)
        nHeight = std::max({nHeight, m_nQuickAccessHeight, GetTabsHeight() - 2});
    return nHeight;
}

// ---- tab changes ----

BOOL CXTPRibbonBar::OnTabChanging(CXTPRibbonTab* pTab)
{
    if (!m_pControlTab)
        return FALSE;
    NMXTPTABCHANGE nm = {};
    nm.pTab = pTab;
    // Hands the site's answer back to the caller; in the Win32 tab control's convention a non-zero
    // answer to this notification refuses the change. The structure is on the stack, so receivers
    // may use it only during the call.
    return m_pControlTab->NotifySite(nullptr, (UINT)TCN_SELCHANGING, &nm.hdr) != 0;
}

void CXTPRibbonBar::OnTabChanged(CXTPRibbonTab* pTab)
{
    if (!m_pControlTab)
        return;
    NMXTPTABCHANGE nm = {};
    nm.pTab = pTab;
    // The change has already happened, so the answer is ignored.
    m_pControlTab->NotifySite(nullptr, (UINT)TCN_SELCHANGE, &nm.hdr);
}

// ---- the command bar ----

CSize CXTPRibbonBar::GetIconSize() const
{
    // A size of (0, 0) means "not set" here and below: the bar's own size comes first, then the
    // command bars' option, then the paint manager's automatic size.
    if (m_szIcon != CSize(0, 0))
        return m_szIcon;
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
    {
        const CSize szIcons = pCommandBars->GetCommandBarsOptions()->szIcons;
        if (szIcons != CSize(0, 0))
            return szIcons;
    }
    const int nSize = GetPaintManager()->GetAutoIconSize(FALSE);
    return CSize(nSize, nSize);
}

CSize CXTPRibbonBar::GetButtonSize() const
{
    if (m_szButton != CSize(0, 0))
        return m_szButton;
    const int nHeight = CXTPRibbonMetrics::GetControlHeight(GetPaintManager());
    return CSize(nHeight, nHeight);
}

BOOL CXTPRibbonBar::IsKeyboardCuesVisible() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars)
        return TRUE;
    if (pCommandBars->GetCommandBarsOptions()->bShowKeyboardCues)
        return FALSE;
    return pCommandBars->IsKeyboardCuesVisible();
}

// ---- the groups' scrolling ----

void CXTPRibbonBar::ScrollGroups(BOOL bLeft)
{
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->ClosePopups();
    HideKeyboardTips();
    // Scrolling left stops at 0, so a last step shorter than kGroupScrollStep still reaches the
    // edge, and a further one changes nothing and skips the layout below.
    const int nScrollPos =
        bLeft ? std::max(0, m_nGroupsScrollPos - kGroupScrollStep) : m_nGroupsScrollPos + kGroupScrollStep;
    if (nScrollPos == m_nGroupsScrollPos)
        return;
    m_nGroupsScrollPos = nScrollPos;
    OnRecalcLayout();
}

CXTPRibbonGroup* CXTPRibbonBar::HitTestGroup(CPoint point) const
{
    CXTPRibbonTab* pTab = GetSelectedTab();
    if (!pTab || !IsGroupsVisible() || !m_rcGroups.PtInRect(point))
        return nullptr;
    // A visible scroll button covers part of the groups' area, so a point on it belongs to no
    // group. Either button may be null.
    for (const CControlGroupsScroll* pScroll : {m_pControlScrollGroupsLeft, m_pControlScrollGroupsRight})
    {
        if (pScroll && pScroll->IsVisible() && pScroll->GetRect().PtInRect(point))
            return nullptr;
    }
    return pTab->GetGroups()->HitTest(point);
}

// ---- what the ribbon theme draws from ----

IXTPRibbonControlGroupsPaint::Segment CXTPRibbonBar::GetControlSegment(const CXTPControl* pControl) const
{
    return CXTPRibbonGroup::GetControlSegment(pControl);
}

CRect CXTPRibbonBar::GetClientRect() const
{
    CRect rc(0, 0, 0, 0);
    // Before the window exists the answer is an empty rectangle.
    if (GetSafeHwnd())
        CWnd::GetClientRect(&rc);
    return rc;
}

IXTPRibbonContextHeaderPaint* CXTPRibbonBar::GetContextHeader(int nIndex) const
{
    return m_arrContextHeaders.GetAt(nIndex);
}

CWnd* CXTPRibbonBar::GetFrameWnd() const
{
    return GetSite();
}

// ---- copies and persistence ----

void CXTPRibbonBar::Copy(CXTPCommandBar* pBar, BOOL bRecursive)
{
    auto* pSource = DYNAMIC_DOWNCAST(CXTPRibbonBar, pBar);
    // The cast yields null for a null bar or one of another kind; those, and a copy onto itself,
    // are left to the base class.
    if (!pSource || pSource == this)
    {
        CXTPMenuBar::Copy(pBar, bRecursive);
        return;
    }
    m_bShowQuickAccessBelow = pSource->m_bShowQuickAccessBelow;
    m_bMinimized = pSource->m_bMinimized;
    // From a source that is not customizable, just the two state flags and the quick access
    // controls are copied; this bar keeps its own tabs and controls.
    if (pSource->IsCustomizable())
    {
        CXTPMenuBar::Copy(pSource, bRecursive);
        if (m_pControlTab && pSource->m_pControlTab)
            m_pControlTab->Copy(pSource->m_pControlTab, bRecursive);
        if (m_pControlSystemButton)
            m_pControls->Remove(m_pControlSystemButton);
        if (pSource->m_pControlSystemButton)
            m_pControlSystemButton = m_pControls->AddClone(pSource->m_pControlSystemButton, 0, bRecursive);
    }
    // A minimized ribbon has no tab selected, so the selection that came with the copied tabs is
    // cleared before the groups are hidden.
    if (m_bMinimized && m_pControlTab)
        m_pControlTab->SetSelectedItem(nullptr);
    ShowTabGroups(m_bMinimized ? nullptr : GetSelectedTab());

    // Emptied first, so the result holds the source's controls in the source's order and nothing
    // from before.
    m_pQuickAccessControls->RemoveAll();
    CXTPRibbonQuickAccessControls* pSourceQuickAccess = pSource->m_pQuickAccessControls;
    for (int i = 0; i < pSourceQuickAccess->GetCount(); ++i)
        m_pQuickAccessControls->AddClone(pSourceQuickAccess->GetAt(i), -1, bRecursive);
}

CXTPCommandBar* CXTPRibbonBar::Clone(BOOL bRecursive)
{
    auto* pBar = new CXTPRibbonBar;
    pBar->Copy(this, bRecursive);
    return pBar;
}

BOOL CXTPRibbonBar::ApplySavedBar(CXTPToolBar* pSavedBar, BOOL /*bSilent*/)
{
    if (!pSavedBar || pSavedBar == this)
        return FALSE;
    Copy(pSavedBar, FALSE);
    return TRUE;
}

void CXTPRibbonBar::CollectCommandBars(UINT& nNextID, CXTPCommandBarList& list,
                                       XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam)
{
    if (IsCustomizable())
    {
        CXTPMenuBar::CollectCommandBars(nNextID, list, pParam);
        return;
    }
    // The bar counts itself once; only the quick access toolbar's controls bring bars of their own.
    if (list.Contains(this))
        return;
    list.Add(this);
    m_pQuickAccessControls->CollectCommandBars(nNextID, list, pParam);
}

void CXTPRibbonBar::ResolveCommandBars(CXTPCommandBarList& list)
{
    // Takes the same branch as CollectCommandBars, so that loading looks for bars among the same
    // controls that saving collected them from.
    if (IsCustomizable())
    {
        CXTPMenuBar::ResolveCommandBars(list);
        return;
    }
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); ++i)
    {
        // A bar found for a control then resolves the bars of its own controls, so nested popups
        // are reached too.
        if (CXTPCommandBar* pSub = m_pQuickAccessControls->GetAt(i)->ResolveCommandBars(list, this))
            pSub->ResolveCommandBars(list);
    }
}

void CXTPRibbonBar::DoPropExchange(CXTPPropExchange* pPX)
{
    const BOOL bLoading = pPX->IsLoading();
    const UINT nSchema = pPX->m_nSchema;
    if (bLoading)
    {
        if (XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam = XTPGetPropExchangeParam(pPX); pParam && pParam->pCommandBars)
            m_pCommandBars = pParam->pCommandBars;
    }
    XTPPropExchangeBool(pPX, _T("ShowQuickAccessBelow"), &m_bShowQuickAccessBelow, FALSE);
    // Layouts up to schema 18 lack this entry and those up to 23 lack the next; for them the
    // members keep the values they had.
    if (nSchema > 18)
        XTPPropExchangeBool(pPX, _T("Minimized"), &m_bMinimized, FALSE);
    if (nSchema > 23)
        XTPPropExchangeBool(pPX, _T("Customizable"), &m_bCustomizable, FALSE);

    // The flag has just been exchanged, so on loading it is the stored value that decides whether
    // the sections below are read. Moving this test above the exchange would use the bar's old
    // setting.
    if (IsCustomizable())
    {
        // The menu bar's controls replace the bar's, the system button among them; a stored "no
        // system button" keeps the one the bar had.
        std::unique_ptr<CXTPControl, CXTPLayoutReleaser> pCurrent(m_pControlSystemButton);
        // The extra reference keeps the present button alive while the base call replaces the
        // controls. It is given up at the end of the block unless release() passes it on.
        if (pCurrent)
            pCurrent->InternalAddRef();
        CXTPMenuBar::DoPropExchange(pPX);
        if (CXTPLayoutSectionPtr pSection{pPX->GetSection(_T("SystemButton"))})
        {
            // When saving, this records whether there is a button; when loading, the stored answer
            // picks one of the branches below.
            BOOL bSystemButton = m_pControlSystemButton != nullptr;
            XTPPropExchangeBool(pSection.get(), _T("SystemButton"), &bSystemButton, TRUE);
            // Puts the old button back at the front, but not when the base call has already left
            // the bar with one.
            if (bLoading && !bSystemButton && pCurrent && !m_pControlSystemButton)
                m_pControlSystemButton = m_pControls->InsertAt(pCurrent.release(), 0);
            if (!bLoading && m_pControlSystemButton)
            {
                CObject* pObject = m_pControlSystemButton;
                pSection->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CXTPRibbonControlSystemButton));
                m_pControlSystemButton->DoPropExchange(pSection.get());
            }
            else if (bLoading && bSystemButton)
            {
                // Held by a smart pointer until it is inserted, so a load that fails by an
                // exception does not leak the new button.
                std::unique_ptr<CXTPControl, CXTPLayoutReleaser> pButton(static_cast<CXTPControl*>(
                    XTPLoadLayoutObject(pSection.get(), RUNTIME_CLASS(CXTPRibbonControlSystemButton))));
                pButton->DoPropExchange(pSection.get());
                // A stored button replaces the current one only once it loaded whole.
                if (m_pControlSystemButton)
                    m_pControls->Remove(m_pControlSystemButton);
                m_pControlSystemButton = m_pControls->InsertAt(pButton.release(), 0);
            }
        }
        if (CXTPLayoutSectionPtr pSection{pPX->GetSection(_T("Tabs"))})
        {
            if (m_pControlTab)
                m_pControlTab->DoPropExchange(pSection.get());
        }
    }
    // Outside the branch above, so the quick access toolbar is saved and loaded for bars of both
    // kinds.
    if (CXTPLayoutSectionPtr pSection{pPX->GetSection(_T("QuickAccessControls"))})
        m_pQuickAccessControls->DoPropExchange(pSection.get());
    // Has to come last: the hide flags depend on the minimized state, the tabs and the controls,
    // all of which the steps above may have replaced.
    if (bLoading)
        ShowTabGroups(m_bMinimized ? nullptr : GetSelectedTab());
}
