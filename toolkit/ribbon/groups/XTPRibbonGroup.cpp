/*
 * Keeps a ribbon group's controls in two places, the group's own list and the controls of the bar
 * that shows it, with order and reference counts in step. InsertControlCopy and Copy fill both,
 * Remove empties both, and the bar half is skipped while the group has no bar. OnAdded and
 * OnRemoved bring the group's two buttons into the bar and out again; the option button marks
 * where the group's controls end, which the index arithmetic relies on. SetRect shows or hides
 * those buttons by the collapsed state, and Draw paints what is visible.
 */
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/ribbon/XTPRibbonBar.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupOption.h"
#include "toolkit/ribbon/groups/XTPRibbonGroups.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"
#include "toolkit/ribbon/tabs/XTPRibbonTab.h"
#include "toolkit/themes/XTPRibbonTheme.h"

#include <memory>

IMPLEMENT_SERIAL(CXTPRibbonGroup, CCmdTarget, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

CXTPRibbonGroup::CXTPRibbonGroup()
    : m_pControlGroupOption(new CXTPRibbonGroupOption), m_pControlGroupPopup(new CXTPRibbonGroupControlPopup(this))
{
    m_pControlGroupOption->SetRibbonGroup(this);
}

CXTPRibbonGroup::~CXTPRibbonGroup()
{
    RemoveAll();
    // Whatever still holds a button must not reach the group through it.
    m_pControlGroupOption->SetRibbonGroup(nullptr);
    m_pControlGroupOption->InternalRelease();
    m_pControlGroupPopup->SetRibbonGroup(nullptr);
    // The popup may still name this group as the one it shows, and it can outlive the group if
    // someone else holds a reference, so that pointer is cleared too.
    if (m_pControlGroupPopup->GetShownGroup() == this)
        m_pControlGroupPopup->SetShownGroup(nullptr);
    m_pControlGroupPopup->InternalRelease();
}

CXTPRibbonTab* CXTPRibbonGroup::GetRibbonTab() const
{
    return m_pGroups ? m_pGroups->GetRibbonTab() : nullptr;
}

CXTPPaintManager* CXTPRibbonGroup::GetPaintManager() const
{
    return m_pParent ? m_pParent->GetPaintManager() : XTPPaintManager();
}

int CXTPRibbonGroup::GetCaptionHeight() const
{
    return CXTPRibbonMetrics::GetGroupCaptionHeight(GetPaintManager());
}

// ---- state ----

BOOL CXTPRibbonGroup::IsVisible() const
{
    if (!m_bVisible)
        return FALSE;
    if (!m_pRibbonBar || m_pParent != static_cast<CXTPCommandBar*>(m_pRibbonBar))
        return TRUE;
    CXTPRibbonTab* pTab = GetRibbonTab();
    return pTab && m_pRibbonBar->GetSelectedTab() == pTab;
}

BOOL CXTPRibbonGroup::IsHighlighted() const
{
    CXTPRibbonScrollableBar* pScrollableBar = CXTPRibbonScrollableBar::GetScrollableBar(m_pParent);
    return pScrollableBar && pScrollableBar->GetHighlightedGroup() == this;
}

BOOL CXTPRibbonGroup::IsOptionButtonVisible() const
{
    return !m_bCollapsed && m_bShowOptionButton;
}

CRect CXTPRibbonGroup::GetCaptionRect() const
{
    CRect rc = m_rcGroup;
    rc.top = rc.bottom - GetCaptionHeight();
    return rc;
}

int CXTPRibbonGroup::GetContextColor() const
{
    CXTPRibbonTab* pTab = GetRibbonTab();
    return pTab ? pTab->GetContextColor() : 0;
}

// ---- controls ----

CXTPControl* CXTPRibbonGroup::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrControls[nIndex] : nullptr;
}

int CXTPRibbonGroup::GetInsertIndex() const
{
    CXTPControls* pControls = m_pParent ? m_pParent->GetControls() : nullptr;
    if (!pControls)
        return -1;
    return pControls->Contains(m_pControlGroupOption) ? m_pControlGroupOption->GetIndex() : pControls->GetCount();
}

int CXTPRibbonGroup::GetControlIndex(CXTPControl* pControl) const
{
    if (!pControl || pControl->GetRibbonGroup() != this)
        return -1;
    CXTPControls* pControls = m_pParent ? m_pParent->GetControls() : nullptr;
    if (!pControls || !pControls->Contains(m_pControlGroupOption))
    {
        for (int i = 0; i < GetCount(); ++i)
        {
            if (m_arrControls[i] == pControl)
                return i;
        }
        return -1;
    }
    // The group's controls fill the places just before the option button: with the button at 7 and
    // three controls at 4, 5 and 6, the one at 5 gives 5 - 7 + 3 = 1. Without the button in the
    // bar there is no such fixed point, hence the search above.
    return pControl->GetIndex() - m_pControlGroupOption->GetIndex() + GetCount();
}

void CXTPRibbonGroup::UpdateTabHideFlag(CXTPControl* pControl) const
{
    pControl->SetHideFlag(xtpHideRibbonTab, !IsVisible());
}

CXTPControl* CXTPRibbonGroup::InsertControlCopy(const CXTPControl* pSource, int nIndex, BOOL bRecursive)
{
    if (!pSource)
        return nullptr;
    // CreateObject returns null for a class declared without dynamic creation (DECLARE_DYNAMIC
    // alone); nothing has been changed by then.
    CObject* pObject = pSource->GetRuntimeClass()->CreateObject();
    if (!pObject)
        return nullptr;
    auto* pControl = static_cast<CXTPControl*>(pObject);

    const int nCount = GetCount();
    if (nIndex < 0 || nIndex >= nCount)
        nIndex = nCount;
    // The bar's controls take the creation reference; the group holds one of its own.
    if (CXTPControls* pControls = m_pParent ? m_pParent->GetControls() : nullptr)
    {
        // Counts back from the end of the group's run: with the insert index at 7, three controls
        // and nIndex 1, the copy goes to 7 - 3 + 1 = 5.
        pControls->InsertAt(pControl, GetInsertIndex() - nCount + nIndex);
        pControl->InternalAddRef();
    }
    // With no bar the creation reference itself becomes the group's, so the list holds one
    // reference either way.
    m_arrControls.InsertAt(nIndex, pControl);
    pControl->Copy(const_cast<CXTPControl*>(pSource), bRecursive);
    pControl->SetRibbonGroup(this);
    UpdateTabHideFlag(pControl);
    return pControl;
}

void CXTPRibbonGroup::Remove(CXTPControl* pControl)
{
    int nIndex = -1;
    for (int i = 0; i < GetCount(); ++i)
    {
        if (m_arrControls[i] == pControl)
            nIndex = i;
    }
    if (nIndex < 0)
        return;
    // The group goes first, so that the bar's controls do not send the control back here.
    pControl->SetRibbonGroup(nullptr);
    m_arrControls.RemoveAt(nIndex);
    if (CXTPControls* pControls = m_pParent ? m_pParent->GetControls() : nullptr)
        pControls->Remove(pControl);
    // The group's reference goes last: it keeps the control alive through the bar's removal above,
    // and the control may be gone after this line.
    pControl->InternalRelease();
}

void CXTPRibbonGroup::RemoveAt(int nIndex)
{
    if (CXTPControl* pControl = GetAt(nIndex))
        Remove(pControl);
}

void CXTPRibbonGroup::RemoveAll()
{
    // Runs backwards because Remove shortens the list: going from the end, the places still to
    // visit do not shift.
    for (int i = GetCount() - 1; i >= 0; --i)
        RemoveAt(i);
}

// ---- layout and drawing ----

void CXTPRibbonGroup::SetRect(CRect rcGroup)
{
    m_rcGroup = rcGroup;
    const int nCaptionHeight = GetCaptionHeight();
    if (m_bCollapsed)
    {
        m_pControlGroupPopup->SetHideFlag(xtpHideWrap, FALSE);
        m_pControlGroupPopup->SetRect(rcGroup);
        m_pControlGroupPopup->SetWrap(TRUE);
    }
    else
    {
        m_pControlGroupPopup->SetHideFlag(xtpHideWrap, TRUE);
    }

    if (!m_bShowOptionButton)
    {
        m_pControlGroupOption->SetHideFlag(xtpHideGeneric, TRUE);
    }
    else if (m_bCollapsed)
    {
        m_pControlGroupOption->SetHideFlag(xtpHideWrap, TRUE);
    }
    else
    {
        // Both hide flags are cleared because either may be left from an earlier call, when the
        // button was unwanted or the group collapsed.
        m_pControlGroupOption->SetWrap(TRUE);
        m_pControlGroupOption->SetHideFlag(xtpHideGeneric, FALSE);
        m_pControlGroupOption->SetHideFlag(xtpHideWrap, FALSE);
        // Sits in the corner of the caption band, sized by its height: for a group ending at right
        // 200 and bottom 90 with a caption height of 17 this is (182, 73) to (197, 87), 15 by 14
        // pixels.
        m_pControlGroupOption->SetRect(CRect(rcGroup.right - nCaptionHeight - 1, rcGroup.bottom - nCaptionHeight,
                                             rcGroup.right - 3, rcGroup.bottom - 3));
    }
}

void CXTPRibbonGroup::Copy(const CXTPRibbonGroup* pGroup)
{
    if (!pGroup || pGroup == this)
        return;
    m_nId = pGroup->m_nId;
    m_nIconId = pGroup->m_nIconId;
    m_bShowOptionButton = pGroup->m_bShowOptionButton;
    m_strCaption = pGroup->m_strCaption;
    // A copy standing alone (in a group's popup) answers for the source's collection and tab; a
    // copy inside a collection keeps its own, which may outlive the source's.
    if (!m_pGroups)
        m_pGroups = pGroup->m_pGroups;
    m_bControlsGrouping = pGroup->m_bControlsGrouping;
    m_bControlsCentering = pGroup->m_bControlsCentering;
    // The copy a minimised ribbon's tab popup shows reduces as far as the source may, no further.
    m_nAllowReduceLevel = pGroup->m_nAllowReduceLevel;
    m_bVisible = pGroup->m_bVisible;

    CXTPControls* pControls = m_pParent ? m_pParent->GetControls() : nullptr;
    // Copied controls are added behind those the group already holds. A source that cannot be
    // cloned is skipped, so places in the copy can differ from places in the source.
    for (int i = 0; i < pGroup->GetCount(); ++i)
    {
        CXTPControl* pSource = pGroup->GetAt(i);
        CXTPControl* pControl = nullptr;
        if (pControls)
        {
            // The insert index is read afresh for each control, because an insertion moves the
            // option button, or the end of the bar's controls, one place on; this keeps the
            // source's order. The reference added below is the group's, beside the bar's.
            pControl = pControls->AddClone(pSource, GetInsertIndex(), FALSE);
            if (pControl)
                pControl->InternalAddRef();
        }
        else
        {
            pControl = pSource->Clone(FALSE);
        }
        if (!pControl)
            continue;
        pControl->SetRibbonGroup(this);
        // The source may be hidden because its tab is not selected; the copy does not take that
        // over.
        pControl->SetHideFlag(xtpHideRibbonTab, FALSE);
        m_arrControls.Add(pControl);
    }
    m_pControlGroupOption->Copy(pGroup->m_pControlGroupOption, FALSE);
    m_pControlGroupOption->SetHideFlag(xtpHideRibbonTab, FALSE);
    m_pControlGroupPopup->Copy(pGroup->m_pControlGroupPopup, FALSE);
    m_pControlGroupPopup->SetHideFlag(xtpHideRibbonTab, FALSE);
}

void CXTPRibbonGroup::Draw(CDC* pDC, CRect rcClipBox)
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    if (CXTPRibbonTheme* pTheme = CXTPRibbonMetrics::GetRibbonTheme(pPaintManager))
        pTheme->DrawRibbonGroup(pDC, this);

    BOOL bFirst = TRUE;
    for (int i = 0; i < GetCount(); ++i)
    {
        CXTPControl* pControl = m_arrControls[i];
        if (!pControl->IsVisible())
            continue;
        // bFirst passes over hidden controls: if the first is hidden and the next two both begin a
        // group, only the third gets a separator. The clip rectangle is not asked here.
        if (!m_bControlsGrouping && pControl->GetBeginGroup() && !bFirst && m_pParent)
            pPaintManager->DrawCommandBarSeparator(pDC, m_pParent, pControl, TRUE);
        bFirst = FALSE;
        CRect rcMeet;
        if (rcMeet.IntersectRect(pControl->GetRect(), rcClipBox))
            pControl->Draw(pDC);
    }
    if (m_pControlGroupPopup->IsVisible())
        m_pControlGroupPopup->Draw(pDC);
    if (m_pControlGroupOption->IsVisible())
        m_pControlGroupOption->Draw(pDC);
}

void CXTPRibbonGroup::ArrangeControlsInRow(CDC* pDC)
{
    // Each control starts where the last one ended, with no gap and no wrapping at the group's
    // right edge: at left 10, widths 20 and 30 give 14 to 34 and 34 to 64.
    int x = m_rcGroup.left + 4;
    const int y = m_rcGroup.top + GetCaptionHeight();
    for (int i = 0; i < GetCount(); ++i)
    {
        CXTPControl* pControl = m_arrControls[i];
        if (!pControl->IsVisible())
            continue;
        const CSize sz = pControl->GetSize(pDC);
        pControl->SetRect(CRect(x, y, x + sz.cx, y + sz.cy));
        x += sz.cx;
    }
}

void CXTPRibbonGroup::OnAdded()
{
    // The buttons are the group's again when it comes back to a collection.
    m_pControlGroupOption->SetRibbonGroup(this);
    m_pControlGroupPopup->SetRibbonGroup(this);
    if (CXTPControls* pControls = m_pParent ? m_pParent->GetControls() : nullptr)
    {
        for (CXTPControl* pButton :
             {static_cast<CXTPControl*>(m_pControlGroupOption), static_cast<CXTPControl*>(m_pControlGroupPopup)})
        {
            // A button already in the bar is left alone; otherwise a second call would add it
            // twice and take a second reference.
            if (pControls->Contains(pButton))
                continue;
            pButton->InternalAddRef(); // the bar's
            pControls->InsertAt(pButton, pControls->GetCount());
        }
    }
    UpdateTabHideFlag(m_pControlGroupOption);
    UpdateTabHideFlag(m_pControlGroupPopup);
    m_pControlGroupOption->SetID(m_nId);
    m_pControlGroupPopup->SetCaption(m_strCaption);
    m_pControlGroupPopup->SetDescription(_T(""));

    CXTPCommandBars* pCommandBars = m_pParent ? m_pParent->GetCommandBars() : nullptr;
    if (!pCommandBars || !pCommandBars->IsActionsEnabled())
        return;
    // One action for the group's id serves both buttons. A caption the action already has is kept;
    // the group's caption only fills an empty one.
    if (CXTPControlAction* pAction = pCommandBars->CreateAction(m_nId))
    {
        if (pAction->GetCaption().IsEmpty())
            pAction->SetCaption(m_strCaption);
        m_pControlGroupOption->SetAction(pAction);
        m_pControlGroupPopup->SetAction(pAction);
    }
}

void CXTPRibbonGroup::OnRemoved()
{
    RemoveAll();
    // The buttons stop being the group's before they leave: the bar's controls keep a group's own
    // buttons, and would keep these, group-less, among the tab row's controls.
    m_pControlGroupOption->SetRibbonGroup(nullptr);
    m_pControlGroupPopup->SetRibbonGroup(nullptr);
    // The bar would otherwise go on pointing at a group that has left it.
    if (CXTPRibbonScrollableBar* pScrollableBar = CXTPRibbonScrollableBar::GetScrollableBar(m_pParent);
        pScrollableBar && pScrollableBar->GetHighlightedGroup() == this)
        pScrollableBar->HighlightGroup(nullptr);
    if (CXTPControls* pControls = m_pParent ? m_pParent->GetControls() : nullptr)
    {
        // This drops the bar's references only. The group's own keep both buttons alive, so
        // OnAdded can put them into a bar again.
        pControls->Remove(m_pControlGroupPopup);
        pControls->Remove(m_pControlGroupOption);
    }
}

int CXTPRibbonGroup::GetMinimumWidth(CDC* pDC)
{
    // Owns the screen DC made when the caller passes none; it must live until the measuring is
    // done.
    std::unique_ptr<CClientDC> pScreenDC;
    CDC* pMeasureDC = pDC;
    if (!pMeasureDC)
    {
        pScreenDC = std::make_unique<CClientDC>(nullptr);
        pMeasureDC = pScreenDC.get();
    }
    CXTPPaintManager* pPaintManager = GetPaintManager();
    // The caption as the theme draws it: without its mnemonic markers.
    CString strCaption = m_strCaption;
    CXTPDrawHelpers::StripMnemonics(strCaption);
    int nWidth = 0;
    {
        CXTPFontDC font(pMeasureDC, CXTPRibbonMetrics::GetGroupCaptionFont(pPaintManager));
        nWidth = pMeasureDC->GetTextExtent(strCaption).cx;
    }
    if (m_bShowOptionButton)
        nWidth += GetCaptionHeight();
    return nWidth;
}
