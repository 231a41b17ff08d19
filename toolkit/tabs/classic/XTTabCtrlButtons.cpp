/*
 * Puts scroll arrows and an optional close button at the right end of a tab row, drawn by the tab
 * theme. SubclassUpDown gives the object a window, either the common control's up-down or one of
 * its own, and ShowButtons then places it. Rectangles and disabled bits are worked out afresh by
 * LayoutButtons before painting, hit testing and scrolling, so they follow the tabs. A press
 * enters TrackButton, a capture loop that scrolls for an arrow or sends a close command on
 * release. SetTabCtrl has to come first, because SubclassUpDown refuses without a live tab
 * control.
 */
#include "toolkit/tabs/classic/XTTabCtrlButtons.h"

#include "toolkit/common/drawing/XTPBufferDC.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/tabs/classic/XTTabBase.h"
#include "toolkit/tabs/classic/XTTabBaseTheme.h"

namespace
{

constexpr char kButtonsClass[] = "XTTabCtrlButtons";
constexpr UINT kUpDownId = 1;
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kRepeatDelay = 150;

// Moving the window raises WM_WINDOWPOSCHANGED, which moves it again: once is enough.
BOOL g_bPlacingButtons = FALSE;

} // namespace

// Kind and state bits share one word, so callers pass state bits only; the result lets them
// repaint only on a real change.
BOOL CXTTabCtrlButton::SetState(DWORD dwState, BOOL bOn)
{
    const DWORD dwOld = m_dwFlags;
    m_dwFlags = bOn ? (m_dwFlags | dwState) : (m_dwFlags & ~dwState);
    return dwOld != m_dwFlags;
}

BEGIN_MESSAGE_MAP(CXTTabCtrlButtons, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CXTTabCtrlButtons::CXTTabCtrlButtons()
{
    m_btnClose.m_dwFlags = xtTabButtonClose;
    m_btnLeft.m_dwFlags = xtTabButtonLeft;
    m_btnRight.m_dwFlags = xtTabButtonRight;
    for (CXTTabCtrlButton* pButton : {&m_btnClose, &m_btnLeft, &m_btnRight})
        pButton->m_pButtons = this;
}

CXTTabCtrlButtons::~CXTTabCtrlButtons()
{
    // The common control's arrows go back to it; a window of our own dies with this object.
    if (m_hWnd && m_hWnd == m_hwndSubclassed)
        UnsubclassWindow();
}

void CXTTabCtrlButtons::SetTabCtrl(CXTTabBase* pTabCtrlBase)
{
    m_pTabCtrlBase = pTabCtrlBase;
    m_pTabCtrl = pTabCtrlBase ? pTabCtrlBase->GetTabCtrlWnd() : nullptr;
    for (CXTTabCtrlButton* pButton : {&m_btnClose, &m_btnLeft, &m_btnRight})
        pButton->m_pTabCtrl = m_pTabCtrl;
}

void CXTTabCtrlButtons::SetShownButtons(DWORD dwShown)
{
    m_dwFlags = dwShown;
    if (m_hWnd && m_bShow)
        PlaceWindow();
}

// Both kinds together need 10 + 28 + 14 = 52 pixels, arrows alone 38. LayoutButtons counts on the
// same 14 pixels for each button and 5 at either end.
int CXTTabCtrlButtons::GetButtonsWidth() const
{
    return 10 + ((m_dwFlags & xtTabShowArrows) ? 28 : 0) + ((m_dwFlags & xtTabShowClose) ? 14 : 0);
}

BOOL CXTTabCtrlButtons::IsShown(const CXTTabCtrlButton& button) const
{
    return button.IsKind(xtTabButtonClose) ? (m_dwFlags & xtTabShowClose) != 0 : (m_dwFlags & xtTabShowArrows) != 0;
}

// Can be called again: an up-down already taken over is kept, and so is the object's own window
// while no up-down exists. Once the common control has made one, the own window gives way to it.
BOOL CXTTabCtrlButtons::SubclassUpDown()
{
    if (!m_pTabCtrlBase || !m_pTabCtrlBase->IsTabLive())
        return FALSE;
    HWND hUpDown = ::GetDlgItem(m_pTabCtrlBase->GetTabHwnd(), kUpDownId);
    if (hUpDown && hUpDown != m_hwndSubclassed && hUpDown != m_hWnd)
    {
        // A CWnd holds one handle, so the present window must go before the next is attached: the
        // object's own is destroyed, a borrowed one only released.
        if (m_hWnd && m_hWnd == m_hwndPrimary)
            DestroyWindow();
        else if (m_hWnd)
            UnsubclassWindow();
        m_hwndPrimary = NULL;
        m_hwndSubclassed = NULL;
        // This object served another window before: the up-down's own procedure is the one to keep.
        m_pfnSuper = nullptr;
        if (!SubclassWindow(hUpDown))
            return FALSE;
        m_hwndSubclassed = hUpDown;
        return TRUE;
    }
    if (!m_hWnd)
    {
        CXTPDrawHelpers::RegisterWndClass(NULL, kButtonsClass, 0);
        if (!CreateEx(0, kButtonsClass, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_pTabCtrl, 0))
            return FALSE;
        m_hwndPrimary = m_hWnd;
    }
    return TRUE;
}

// Does nothing until SubclassUpDown has given the object a window. Hiding releases a borrowed
// up-down but merely hides a window of the object's own, so after the first case SubclassUpDown
// must run again before the next show.
void CXTTabCtrlButtons::ShowButtons(BOOL bShow)
{
    if (!m_hWnd)
        return;
    if (!bShow && m_hWnd == m_hwndSubclassed)
    {
        // The common control's own arrows take over again.
        UnsubclassWindow();
        m_hwndSubclassed = NULL;
        m_bShow = FALSE;
        return;
    }
    if (bShow != m_bShow)
    {
        m_bShow = bShow;
        if (!bShow)
            ShowWindow(SW_HIDE);
    }
    if (!m_bShow)
        return;
    PlaceWindow();
    // The window can appear under a resting mouse, so the hot state comes from the cursor's
    // position, not from a mouse move.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    UpdateHotState(point);
}

// Lines the window up with the first tab's row and the control's right edge. In a client area 300
// wide, arrows alone take x from 262 to 300; a row from 2 to 22 gives y from 2 to 23, or 0 to 23
// with TCS_BOTTOM. Without tabs the window is hidden.
void CXTTabCtrlButtons::PlaceWindow()
{
    if (!m_hWnd || !m_pTabCtrlBase || !m_pTabCtrlBase->IsTabLive())
        return;
    const BOOL bItems = m_pTabCtrlBase->TabItemCount() > 0;
    CRect rcRow;
    m_pTabCtrlBase->TabItemRect(0, rcRow);
    CRect rcTab;
    ::GetClientRect(m_pTabCtrlBase->GetTabHwnd(), &rcTab);
    const int nTop = rcRow.top - ((m_pTabCtrlBase->TabStyle() & TCS_BOTTOM) ? 2 : 0);
    const CRect rcWanted(rcTab.right - GetButtonsWidth(), nTop, rcTab.right, rcRow.bottom + 1);
    CRect rcNow;
    GetWindowRect(&rcNow);
    ::MapWindowPoints(NULL, m_pTabCtrlBase->GetTabHwnd(), (LPPOINT)&rcNow, 2);
    // Only a change moves the window: moving it repaints the tab control, which places it again.
    if (rcNow == rcWanted && (IsWindowVisible() != FALSE) == (bItems != FALSE))
        return;
    // OnWindowPosChanged may already have set the flag; putting back the old value keeps it set
    // until that caller is done.
    const BOOL bWasPlacing = g_bPlacingButtons;
    g_bPlacingButtons = TRUE;
    SetWindowPos(NULL, rcWanted.left, rcWanted.top, rcWanted.Width(), rcWanted.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | (bItems ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    g_bPlacingButtons = bWasPlacing;
    Invalidate(FALSE);
}

// Works inward from the right edge. At 52 by 21 pixels with both kinds shown, the top is (21 - 13)
// / 2 = 4, close covers x 33 to 47, right 19 to 33 and left 5 to 19. Arrow rectangles are set even
// when the arrows are not shown, so hit tests and painting ask IsShown first.
void CXTTabCtrlButtons::LayoutButtons()
{
    CRect rc;
    GetClientRect(&rc);
    const int nTop = (rc.Height() - 13) / 2;
    int nEnd = rc.right - 5;
    if (m_dwFlags & xtTabShowClose)
    {
        m_btnClose.m_rc = CRect(rc.right - 19, nTop, rc.right - 5, nTop + 15);
        nEnd = rc.right - 19;
    }
    m_btnRight.m_rc = CRect(nEnd - 14, nTop, nEnd, nTop + 15);
    m_btnLeft.m_rc = CRect(nEnd - 28, nTop, nEnd - 14, nTop + 15);

    BOOL bLeft = FALSE, bRight = FALSE;
    if (m_pTabCtrlBase && m_pTabCtrlBase->IsTabLive())
    {
        const int nCount = m_pTabCtrlBase->TabItemCount();
        CRect rcFirst, rcLast, rcTab;
        ::GetClientRect(m_pTabCtrlBase->GetTabHwnd(), &rcTab);
        if (nCount > 0 && m_pTabCtrlBase->TabItemRect(0, rcFirst) && m_pTabCtrlBase->TabItemRect(nCount - 1, rcLast))
        {
            // Right is open while the last tab runs under the buttons, past 262 in a control 300
            // wide with arrows alone; left while the first tab starts off the left edge. Without
            // tabs both stay disabled.
            bRight = rcLast.right > rcTab.Width() - GetButtonsWidth();
            bLeft = rcFirst.left < 0;
        }
    }
    m_btnLeft.SetState(xtTabButtonDisabled, !bLeft);
    m_btnRight.SetState(xtTabButtonDisabled, !bRight);
}

CXTTabCtrlButton* CXTTabCtrlButtons::ButtonAt(CPoint point)
{
    LayoutButtons();
    for (CXTTabCtrlButton* pButton : {&m_btnClose, &m_btnLeft, &m_btnRight})
        if (IsShown(*pButton) && pButton->m_rc.PtInRect(point))
            return pButton;
    return nullptr;
}

void CXTTabCtrlButtons::UpdateHotState(CPoint point)
{
    if (!m_hWnd)
        return;
    LayoutButtons();
    BOOL bChanged = FALSE;
    for (CXTTabCtrlButton* pButton : {&m_btnClose, &m_btnLeft, &m_btnRight})
    {
        const BOOL bHot = IsShown(*pButton) && pButton->IsEnabled() && pButton->m_rc.PtInRect(point);
        if (!pButton->SetState(xtTabButtonHot, bHot))
            continue;
        bChanged = TRUE;
        if (bHot)
        {
            // Windows drops a leave request once it has been delivered, so each button that turns
            // hot asks again.
            TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&tme);
        }
    }
    if (bChanged)
        Invalidate(FALSE);
}

void CXTTabCtrlButtons::OnPaint()
{
    CPaintDC dc(this);
    CXTPClientRect rcClient(this);
    CXTPBufferDC memDC(dc.m_hDC, rcClient);
    CXTTabBaseTheme* pTheme = m_pTabCtrlBase ? m_pTabCtrlBase->GetTabTheme() : nullptr;
    memDC.FillSolidRect(rcClient, pTheme ? (COLORREF)pTheme->GetBackColor() : ::GetSysColor(COLOR_BTNFACE));
    if (!pTheme || !m_bShow || m_pTabCtrlBase->TabItemCount() == 0)
        return;
    const COLORREF clrGlyph = pTheme->FillButtonsBack(&memDC, this);
    LayoutButtons();
    for (CXTTabCtrlButton* pButton : {&m_btnClose, &m_btnLeft, &m_btnRight})
        if (IsShown(*pButton))
            pTheme->DrawButton(&memDC, pButton, clrGlyph);
}

BOOL CXTTabCtrlButtons::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CXTTabCtrlButtons::OnWindowPosChanged(WINDOWPOS* lpWndPos)
{
    CWnd::OnWindowPosChanged(lpWndPos);
    // The common control moves and hides its arrows as it likes: keep them where the buttons go.
    if (m_bShow && !g_bPlacingButtons)
    {
        g_bPlacingButtons = TRUE;
        PlaceWindow();
        g_bPlacingButtons = FALSE;
    }
}

void CXTTabCtrlButtons::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    UpdateHotState(point);
}

void CXTTabCtrlButtons::OnMouseLeave()
{
    BOOL bChanged = FALSE;
    for (CXTTabCtrlButton* pButton : {&m_btnClose, &m_btnLeft, &m_btnRight})
        bChanged |= pButton->SetState(xtTabButtonHot, FALSE);
    if (bChanged)
        Invalidate(FALSE);
}

void CXTTabCtrlButtons::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    CXTTabCtrlButton* pButton = ButtonAt(point);
    if (pButton && pButton->IsEnabled())
        TrackButton(pButton);
}

// Finds the first visible tab by a hit test near the left edge and asks the tab control for the
// one before or after it. With tab 3 first, left sends position 2 and right 4; with tab 0 first,
// left sends nothing.
void CXTTabCtrlButtons::Scroll(CXTTabCtrlButton* pButton)
{
    // The button may have disabled itself since the last step.
    LayoutButtons();
    if (!pButton->IsEnabled() || !m_pTabCtrlBase || !m_pTabCtrlBase->IsTabLive())
        return;
    const int nCount = m_pTabCtrlBase->TabItemCount();
    CRect rcRow;
    if (nCount == 0 || !m_pTabCtrlBase->TabItemRect(0, rcRow))
        return;
    TCHITTESTINFO hti = {};
    hti.pt = CPoint(5, rcRow.CenterPoint().y);
    const int nFirst = (int)::SendMessage(m_pTabCtrlBase->GetTabHwnd(), TCM_HITTEST, 0, (LPARAM)&hti);
    if (nFirst < 0)
        return; // no tab at the start of the row: nowhere known to scroll from
    int nNext = -1;
    if (pButton->IsKind(xtTabButtonLeft) && nFirst >= 1)
        nNext = nFirst - 1;
    else if (pButton->IsKind(xtTabButtonRight))
        nNext = nFirst + 1;
    if (nNext < 0)
        return;
    m_pTabCtrl->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, nNext), 0);
    LayoutButtons();
    Invalidate(FALSE);
}

// Runs its own message loop until the button is released, Escape or the right button is pressed,
// or the capture goes elsewhere. An arrow has already scrolled by then; the close button acts at
// the very end, and only if the release was over it.
void CXTTabCtrlButtons::TrackButton(CXTTabCtrlButton* pButton)
{
    const BOOL bArrow = !pButton->IsKind(xtTabButtonClose);
    SetCapture();
    pButton->SetState(xtTabButtonPressed, TRUE);
    Invalidate(FALSE);
    UpdateWindow();
    // Arrows act on the press and then on every tick while held; never on mere mouse movement.
    DWORD dwNextTick = 0;
    if (bArrow)
    {
        Scroll(pButton);
        SetTimer(kRepeatTimer, kRepeatDelay, NULL);
        dwNextTick = ::GetTickCount() + kRepeatDelay;
    }
    BOOL bReleasedOver = FALSE;
    BOOL bDone = FALSE;
    while (!bDone && ::GetCapture() == m_hWnd)
    {
        MSG msg;
        // Paint what is pending first, so that the scrolled tabs show before the next step.
        for (int n = 0; n < 64 && ::PeekMessage(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE); ++n)
            ::DispatchMessage(&msg);
        if (!::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            // Wait for input, or (holding an arrow) until the next tick is due.
            if (bArrow)
            {
                // The signed difference survives the tick counter's wrap. With the tick due at
                // 10150 and the time at 10100 the wait is 50; at 10160 it is negative and becomes
                // 0, so the loop looks for the timer message at once.
                const int nWait = (int)(dwNextTick - ::GetTickCount());
                ::MsgWaitForMultipleObjects(0, NULL, FALSE, nWait > 0 ? (DWORD)nWait : 0, QS_ALLINPUT);
            }
            else
            {
                ::WaitMessage();
            }
            continue;
        }
        // The quit message is posted again so that the outer message loop sees it too and ends.
        if (msg.message == WM_QUIT)
        {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        const BOOL bOurs = msg.hwnd == m_hWnd;
        switch (msg.message)
        {
        case WM_TIMER:
            if (bOurs && msg.wParam == kRepeatTimer)
            {
                dwNextTick = ::GetTickCount() + kRepeatDelay;
                if (bArrow && pButton->IsPressed())
                    Scroll(pButton);
                continue;
            }
            break;
        case WM_MOUSEMOVE:
            if (bOurs)
            {
                const CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
                // Sliding off the button shows it released and pauses an arrow's repeats; sliding
                // back resumes them.
                if (pButton->SetState(xtTabButtonPressed, pButton->m_rc.PtInRect(point)))
                {
                    Invalidate(FALSE);
                    UpdateWindow();
                }
                continue;
            }
            break;
        case WM_LBUTTONUP:
        {
            CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            if (!bOurs)
                ::MapWindowPoints(msg.hwnd, m_hWnd, &point, 1);
            bReleasedOver = pButton->m_rc.PtInRect(point);
            bDone = TRUE;
            continue;
        }
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
            {
                bDone = TRUE;
                continue;
            }
            break;
        case WM_CANCELMODE:
        case WM_RBUTTONDOWN:
            bDone = TRUE;
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    if (bArrow)
        KillTimer(kRepeatTimer);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    pButton->SetState(xtTabButtonPressed, FALSE);
    Invalidate(FALSE);
    // Sent last, with capture, timer and pressed state cleared, because the handler may change the
    // tabs; nothing here touches the object afterwards.
    if (!bArrow && bReleasedOver && m_pTabCtrl)
        m_pTabCtrl->SendMessage(WM_COMMAND, XT_IDC_TAB_CLOSE);
}
