/*
 * Scrolls a bar's row of ribbon groups with two buttons that live among the bar's ordinary
 * controls. A press on a button runs its own message loop, which calls the bar's ScrollGroups at
 * once and then on a timer until the press ends. The mix-in holds the scroll offset, the two
 * buttons and the lit group, while the bar supplies the groups rectangle and does the layout.
 * InitScrolling comes first: before it the bar and button pointers are null, and the methods that
 * need them skip that work.
 */
#include "toolkit/ribbon/groups/XTPRibbonScrollableBar.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/common/system/XTPSystemHelpers.h"
#include "toolkit/common/tooltip/XTPToolTipContext.h"
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"
#include "toolkit/themes/XTPRibbonTheme.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CXTPRibbonScrollableBarControlGroupsScroll, CXTPControlButton)

CXTPRibbonScrollableBarControlGroupsScroll::CXTPRibbonScrollableBarControlGroupsScroll(BOOL bScrollLeft)
    : m_nDirection(bScrollLeft ? 1 : 0)
{
    // The skip-focus flag keeps the arrow keys and the key tips of the ribbon keyboard code away
    // from the scroll buttons.
    m_dwFlags = xtpFlagSkipFocus | xtpFlagNoMovable;
}

void CXTPRibbonScrollableBarControlGroupsScroll::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControlButton::Copy(pControl, bRecursive);
    // A button made by dynamic creation starts with direction 0, so a copy of the left button
    // would scroll the wrong way without this. A source of another class leaves the direction as
    // it was.
    if (auto* pScroll = DYNAMIC_DOWNCAST(CXTPRibbonScrollableBarControlGroupsScroll, pControl))
        m_nDirection = pScroll->m_nDirection;
}

void CXTPRibbonScrollableBarControlGroupsScroll::Draw(CDC* pDC)
{
    if (CXTPRibbonTheme* pTheme = CXTPRibbonMetrics::GetRibbonTheme(GetPaintManager()))
        pTheme->DrawRibbonGroupsScrollButton(pDC, this, m_nDirection == 1);
    else
        CXTPControlButton::Draw(pDC);
}

void CXTPRibbonScrollableBarControlGroupsScroll::OnClick(BOOL /*bKeyboard*/, CPoint /*pt*/)
{
    CXTPCommandBar* pBar = m_pParent;
    CXTPRibbonScrollableBar* pScrollableBar = CXTPRibbonScrollableBar::GetScrollableBar(pBar);
    // GetKeyState is negative while the button is down. A click from the keyboard or one handled
    // after the release stops here, because the loop below would wait for a button-up that has
    // already passed.
    if (::GetKeyState(VK_LBUTTON) >= 0 || !pScrollableBar || !pBar->GetSafeHwnd())
        return;
    const HWND hWndBar = pBar->GetSafeHwnd();
    const BOOL bLeft = m_nDirection == 1;
    // The loop dispatches messages, which may take the bar down or the button off it: both stay
    // alive until the loop is done, and a bar that lost its window is not touched again.
    CXTPRefGuard holdButton(this);
    CXTPRefGuard holdBar(pBar);
    // Asked again after each step and each dispatched message, since either may move the button to
    // another parent or destroy the window.
    auto barGone = [&] { return m_pParent != pBar || !::IsWindow(hWndBar); };

    m_bPressed = TRUE;
    RedrawParent(FALSE);
    pScrollableBar->ScrollGroups(bLeft);
    if (!barGone())
    {
        ::SetTimer(hWndBar, kScrollTimer, ::GetDoubleClickTime() * 4 / 5, nullptr);
        ::SetCapture(hWndBar);
    }
    BOOL bRepeating = FALSE;
    while (!barGone() && ::GetCapture() == hWndBar && IsVisible())
    {
        MSG msg;
        // GetMessage returns 0 for WM_QUIT, which is posted again so that the outer message loop
        // sees it and ends too.
        if (!::GetMessage(&msg, NULL, 0, 0))
        {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (msg.message == WM_LBUTTONUP)
            break;
        if (msg.message == WM_TIMER && msg.hwnd == hWndBar && msg.wParam == kScrollTimer)
        {
            pScrollableBar->ScrollGroups(bLeft);
            // Setting the timer again under the same id replaces its interval, and this is done
            // once. With a double-click time of 500 ms the second step comes after 400 ms and the
            // later ones every 50 ms.
            if (!bRepeating && !barGone())
            {
                bRepeating = TRUE;
                ::SetTimer(hWndBar, kScrollTimer, ::GetDoubleClickTime() / 10, nullptr);
            }
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }

    m_bPressed = FALSE;
    // The test is for the window alone, not barGone: a button taken off a living bar must still
    // stop the timer and give back the capture.
    if (::IsWindow(hWndBar))
    {
        ::KillTimer(hWndBar, kScrollTimer);
        if (::GetCapture() == hWndBar)
            ::ReleaseCapture();
    }
    if (barGone())
        return;
    if (!IsVisible())
    {
        // A button that hid at the end of the scroll range must not stay selected, because
        // TrackGroupHighlight lights no group while the bar has a selection.
        m_bSelected = FALSE;
        if (pBar->GetSelectedIndex() == m_nIndex)
            pBar->SetSelected(-1);
    }
    RedrawParent(FALSE);
}

void CXTPRibbonScrollableBar::InitScrolling(CXTPCommandBar* pBar)
{
    // Call this once for a bar: a second call would add two more buttons and lose track of the
    // first pair.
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
    return pControl && (pControl == m_pControlScrollGroupsLeft || pControl == m_pControlScrollGroupsRight);
}

void CXTPRibbonScrollableBar::ShowScrollButtons(BOOL bLeft, BOOL bRight)
{
    // With groups from x 100 to 500 the left button spans 99 to 112 and the right one 488 to 501.
    // A hidden button keeps its old rectangle.
    const CRect rcGroups = GetGroupsRect();
    if (m_pControlScrollGroupsLeft)
    {
        m_pControlScrollGroupsLeft->SetHideFlag(xtpHidePopup, !bLeft);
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
    CXTPRibbonGroup* pOld = m_pHighlightedGroup;
    // The new group is stored before any redraw, so that painting already finds the new state. The
    // old group's rectangle is still read below, so a group must be unlit before it is destroyed.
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

void CXTPRibbonScrollableBar::EnsureGroupsVisible(const CRect& rcControl)
{
    const CRect rcGroups = GetGroupsRect();
    const int nEdge = 12; // the scroll button's width beside the groups
    int nScrollPos = m_nGroupsScrollPos;
    // With groups from 0 to 400 and offset 50, a control starting at -20 gives 50 - 32 = 18, and
    // one ending at 430 gives 50 + 42 = 92. Only the lower bound is applied here; the layout
    // clamps the upper one.
    if (rcControl.left < rcGroups.left + nEdge && m_pControlScrollGroupsLeft && m_pControlScrollGroupsLeft->IsVisible())
        nScrollPos += rcControl.left - (rcGroups.left + nEdge);
    else if (rcControl.right > rcGroups.right && m_pControlScrollGroupsRight &&
             m_pControlScrollGroupsRight->IsVisible())
        nScrollPos += rcControl.right - rcGroups.right + nEdge;
    nScrollPos = std::max(0, nScrollPos);
    if (nScrollPos == m_nGroupsScrollPos)
        return;
    m_nGroupsScrollPos = nScrollPos;
    if (m_pScrollingBar)
        m_pScrollingBar->OnRecalcLayout();
}

void CXTPRibbonScrollableBar::TrackGroupHighlight(CXTPRibbonGroup* pGroup)
{
    CXTPCommandBar* pBar = m_pScrollingBar;
    if (!pBar)
        return;
    CXTPMouseManager* pMouseManager = XTPMouseManager();
    const CXTPRibbonTheme* pTheme = CXTPRibbonMetrics::GetRibbonTheme(pBar->GetPaintManager());
    const BOOL bAllowed = !pMouseManager->IsMouseLocked() && CXTPDrawHelpers::IsTopParentActive(pBar->GetSafeHwnd()) &&
                          !pMouseManager->IsTrackedLock(pBar) && pBar->GetSelectedIndex() == -1 && pTheme &&
                          pTheme->m_bHotTrackingGroups;
    // When lighting is not allowed the call goes on with null, so a group lit earlier goes dark.
    if (!bAllowed)
        pGroup = nullptr;
    if (pGroup == m_pHighlightedGroup)
        return;
    HighlightGroup(pGroup);
    if (pGroup)
        pMouseManager->TrackMouseLeave(pBar->GetSafeHwnd());
}

CXTPRibbonScrollableBar* CXTPRibbonScrollableBar::GetScrollableBar(CXTPCommandBar* pBar)
{
    // A cast sideways between two bases of the same object, which needs dynamic_cast; a null bar
    // gives null.
    return dynamic_cast<CXTPRibbonScrollableBar*>(pBar);
}

void CXTPRibbonScrollableBar::PlaceGroupControlTip(const CXTPControl* pControl, TOOLINFO* pTI, INT_PTR nHit,
                                                   const CRect& rcGroups)
{
    // The size is tested before lParam is read, because a shorter record ends before that field.
    if (nHit == -1 || !pTI || pTI->cbSize < TTTOOLINFOA_V2_SIZE || !pTI->lParam)
        return;
    if (pControl && pControl->GetRibbonGroup())
        reinterpret_cast<XTP_TOOLTIP_TOOLINFO_EX*>(pTI->lParam)->rcPlacement = rcGroups;
}
