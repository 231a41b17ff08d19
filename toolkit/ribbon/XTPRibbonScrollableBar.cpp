/*
 * Manages the two scroll buttons at the ends of the groups' area and the highlighted group.
 * InitScrolling has to come first: it makes the buttons and stores the bar that HighlightGroup
 * redraws. ShowScrollButtons then hides each button or places it over its end of the groups'
 * rectangle.
 */
#include "toolkit/ribbon/XTPRibbonScrollableBar.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/ribbon/XTPRibbonGroup.h"

IMPLEMENT_DYNCREATE(CXTPRibbonScrollableBarControlGroupsScroll, CXTPControlButton)

CXTPRibbonScrollableBarControlGroupsScroll::CXTPRibbonScrollableBarControlGroupsScroll(BOOL bScrollLeft)
    : m_nDirection(bScrollLeft ? 1 : 0)
{
    m_dwFlags = xtpFlagSkipFocus | xtpFlagNoMovable;
}

void CXTPRibbonScrollableBarControlGroupsScroll::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControlButton::Copy(pControl, bRecursive);
    if (auto* pScroll = DYNAMIC_DOWNCAST(CXTPRibbonScrollableBarControlGroupsScroll, pControl))
        m_nDirection = pScroll->m_nDirection;
}

void CXTPRibbonScrollableBar::InitScrolling(CXTPCommandBar* pBar)
{
    m_pScrollingBar = pBar;
    m_nGroupsScrollPos = 0;
    CXTPControls* pControls = pBar->GetControls();
    m_pControlScrollGroupsRight = new CControlGroupsScroll(FALSE);
    pControls->Add(m_pControlScrollGroupsRight, 0, nullptr, -1, TRUE);
    m_pControlScrollGroupsLeft = new CControlGroupsScroll(TRUE);
    pControls->Add(m_pControlScrollGroupsLeft, 0, nullptr, -1, TRUE);
}

BOOL CXTPRibbonScrollableBar::IsScrollButton(const CXTPControl* pControl) const
{
    // Without the null test a null control would match a button pointer that is still null.
    return pControl && (pControl == m_pControlScrollGroupsLeft || pControl == m_pControlScrollGroupsRight);
}

void CXTPRibbonScrollableBar::ShowScrollButtons(BOOL bLeft, BOOL bRight)
{
    const CRect rcGroups = GetGroupsRect();
    if (m_pControlScrollGroupsLeft)
    {
        m_pControlScrollGroupsLeft->SetHideFlag(xtpHidePopup, !bLeft);
        // Only a shown button gets a rectangle, 13 wide and 1 beyond the groups' edge: for groups
        // from 100 to 500 the left button spans 99 to 112 and the right one 488 to 501.
        if (bLeft)
            m_pControlScrollGroupsLeft->SetRect(
                CRect(rcGroups.left - 1, rcGroups.top, rcGroups.left + 12, rcGroups.bottom));
    }
    if (m_pControlScrollGroupsRight)
    {
        m_pControlScrollGroupsRight->SetHideFlag(xtpHidePopup, !bRight);
        if (bRight)
            m_pControlScrollGroupsRight->SetRect(
                CRect(rcGroups.right - 12, rcGroups.top, rcGroups.right + 1, rcGroups.bottom));
    }
}

void CXTPRibbonScrollableBar::HighlightGroup(CXTPRibbonGroup* pGroup)
{
    if (pGroup == m_pHighlightedGroup)
        return;
    // The member changes before either redraw, so painting finds the new state. The old group's
    // rectangle is still read below, so a group must lose the highlight before it is destroyed.
    CXTPRibbonGroup* pOld = m_pHighlightedGroup;
    m_pHighlightedGroup = pGroup;
    if (!m_pScrollingBar)
        return;
    if (pOld)
    {
        const CRect rc = pOld->GetRect();
        m_pScrollingBar->Redraw(&rc);
    }
    if (pGroup)
    {
        const CRect rc = pGroup->GetRect();
        m_pScrollingBar->Redraw(&rc);
    }
}

CXTPRibbonScrollableBar* CXTPRibbonScrollableBar::GetScrollableBar(CXTPCommandBar* pBar)
{
    return dynamic_cast<CXTPRibbonScrollableBar*>(pBar);
}
