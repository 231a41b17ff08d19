/*
 * Drags a tool bar between dock bars and the floating state, or resizes it, inside a modal message
 * loop. StartDrag and StartResize set the mode, the last pointer position and the tracking
 * rectangles, then enter Track, which hands each pointer move to a step method chosen by mode and
 * kind of bar. A drag carries two rectangles, one for docking and one for floating, both shifted
 * by the pointer's movement. The last dock side, dock rectangle and floating position outlive the
 * loop, and ToggleDocking uses them to send the bar back. Coordinates are the screen's, except the
 * last dock rectangle, which is in its dock bar's client coordinates.
 */
#include "toolkit/commandbars/bars/XTPDockContext.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/common/tooltip/XTPToolTipContext.h"

#include "platform/framework/controlbars/ControlBar.h"
#include "platform/framework/docview/FrameWnd.h"

namespace
{

// The size a bar takes when it floats: its remembered width, one committed horizontal layout.
constexpr DWORD kFloatingMode = LM_MRUWIDTH | LM_COMMIT | LM_HORZ;

// Dock bar sides a bar's flags allow: bit 1 top, 2 bottom, 4 left, 8 right.
BOOL IsSideAllowed(DWORD dwFlags, XTPBarPosition position)
{
    // A position beyond right names no side and is refused before the shift. Left, position 2,
    // gives 1 << 2 = 4, the bit for left.
    return position <= xtpBarRight && (dwFlags & (1u << position)) != 0;
}

// The four side bits together, 1 + 2 + 4 + 8. A bar with none of them set cannot be docked through
// ToggleDocking.
constexpr DWORD kAllSides = 15;
constexpr DWORD kFloatAllowed = 16;

// The nearest monitor is asked for, so a rectangle lying off every screen still gets a work area.
// If the monitor cannot be queried, the primary monitor's work area stands in.
CRect MonitorWorkArea(const CRect& rect)
{
    MONITORINFO mi = {};
    // GetMonitorInfo fails unless the structure's size is filled in first.
    mi.cbSize = sizeof(mi);
    HMONITOR hMonitor = ::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
    if (!hMonitor || !::GetMonitorInfo(hMonitor, &mi))
    {
        CRect rcWork;
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rcWork, 0);
        return rcWork;
    }
    return CRect(mi.rcWork);
}

} // namespace

CXTPDockContext::CXTPDockContext(CXTPToolBar* pBar) : m_pBar(pBar) {}

void CXTPDockContext::MoveRectToPoint(CRect& rect, CPoint pt)
{
    // The right and bottom edges lie outside a rectangle, hence the extra 1: with x from 100 to
    // 200 and the pointer at 250, the shift is 51, giving 151 to 251 with 250 as the last column
    // inside. The size does not change.
    if (pt.x < rect.left)
        rect.OffsetRect(pt.x - rect.left, 0);
    else if (pt.x >= rect.right)
        rect.OffsetRect(pt.x - rect.right + 1, 0);
    if (pt.y < rect.top)
        rect.OffsetRect(0, pt.y - rect.top);
    else if (pt.y >= rect.bottom)
        rect.OffsetRect(0, pt.y - rect.bottom + 1);
}

void CXTPDockContext::KeepRectOnScreen(CRect& rect)
{
    const CRect rcWork = MonitorWorkArea(rect);
    // At least kKeepOnScreen pixels of the rectangle stay on the work area on every side.
    if (rect.right < rcWork.left + kKeepOnScreen)
        rect.OffsetRect(rcWork.left + kKeepOnScreen - rect.right, 0);
    // With a work area ending at 1920, a left edge at 1915 goes back to 1910, which leaves 10
    // pixels in view.
    if (rect.left > rcWork.right - kKeepOnScreen)
        rect.OffsetRect(rcWork.right - kKeepOnScreen - rect.left, 0);
    if (rect.bottom < rcWork.top + kKeepOnScreen)
        rect.OffsetRect(0, rcWork.top + kKeepOnScreen - rect.bottom);
    if (rect.top > rcWork.bottom - kKeepOnScreen)
        rect.OffsetRect(0, rcWork.bottom - kKeepOnScreen - rect.top);
}

void CXTPDockContext::TouchWorkArea(CRect& rect)
{
    const CRect rcWork = MonitorWorkArea(rect);
    CRect rcMeet;
    // Rectangles that merely share an edge do not intersect, so the tests below include equality
    // and shift one pixel further. With the work area starting at 0, a rectangle from -300 to -50
    // moves by 51 to -249 to 1, and one column overlaps.
    if (rcMeet.IntersectRect(rect, rcWork))
        return;
    if (rect.right <= rcWork.left)
        rect.OffsetRect(rcWork.left - rect.right + 1, 0);
    else if (rect.left >= rcWork.right)
        rect.OffsetRect(rcWork.right - rect.left - 1, 0);
    if (rect.bottom <= rcWork.top)
        rect.OffsetRect(0, rcWork.top - rect.bottom + 1);
    else if (rect.top >= rcWork.bottom)
        rect.OffsetRect(0, rcWork.bottom - rect.top - 1);
}

CXTPDockBar* CXTPDockContext::FindDockBar(CPoint pt) const
{
    CXTPCommandBars* pCommandBars = m_pBar->GetCommandBars();
    return pCommandBars ? pCommandBars->FindDockBar(pt, m_pBar->GetDockBar()) : nullptr;
}

void CXTPDockContext::StartDrag(CPoint pt)
{
    if (!m_pBar->GetSafeHwnd())
        return;
    // Docking during the loop overwrites the last dock side and rectangle, so the values from
    // before the drag are set aside here.
    const int nLastDockSide = m_nLastDockSide;
    const CRect rcLastDock = m_rcLastDock;
    const BOOL bWasDocked = m_pBar->GetPosition() <= xtpBarRight && m_pBar->GetDockBar();

    m_nMode = 1;
    CRect rect;
    m_pBar->GetWindowRect(&rect);
    // A pointer outside the window's rectangle would stay outside for the whole drag, since later
    // steps shift both by the same distance.
    MoveRectToPoint(rect, pt);
    m_rectDragDock = rect;
    m_rectDragFloat = rect;
    m_ptLast = pt;
    // No tip stays up over a bar that moves away from it.
    CXTPCommandBars* pCommandBars = m_pBar->GetCommandBars();
    if (CXTPToolTipContext* pToolTipContext = pCommandBars ? pCommandBars->GetToolTipContext() : nullptr)
        pToolTipContext->CancelToolTips();
    CWnd::CancelToolTips();
    ::SetCursor(::LoadCursor(NULL, IDC_SIZEALL));

    // Bars do not hot-track while one of them moves.
    CXTPMouseManager* pMouseManager = pCommandBars ? pCommandBars->GetMouseManager() : XTPMouseManager();
    // The lock spans the whole loop and is released however Track returns, including when it could
    // not start.
    pMouseManager->LockMouseMove();
    Track();
    pMouseManager->UnlockMouseMove();

    if (m_pBar->GetPosition() == xtpBarFloating)
    {
        m_ptFloating = m_rectDragFloat.TopLeft();
        if (bWasDocked)
        {
            // ToggleDocking takes the bar back where it was docked before the drag.
            m_nLastDockSide = nLastDockSide;
            m_rcLastDock = rcLastDock;
        }
    }
    m_nMode = 0;
}

void CXTPDockContext::StartResize(int nHitTest, CPoint pt)
{
    if (!m_pBar->GetSafeHwnd())
        return;
    // The sizing codes run from HTLEFT (10) to HTBOTTOMRIGHT (17), so none of them collides with
    // 1, the drag mode.
    m_nMode = nHitTest;
    m_ptLast = pt;
    m_pBar->GetWindowRect(&m_rectDragFloat);
    Track();
    // Messages dispatched in the loop can destroy the window, so the handle is tested again before
    // the result is read.
    if (m_pBar->GetSafeHwnd())
    {
        CRect rcWindow;
        m_pBar->GetWindowRect(&rcWindow);
        if (m_pBar->GetPosition() == xtpBarFloating)
            m_ptFloating = rcWindow.TopLeft();
        // The remembered width is what a layout with LM_MRUWIDTH uses when the bar next floats.
        m_pBar->SetMRUWidth(rcWindow.Width());
    }
    m_nMode = 0;
}

BOOL CXTPDockContext::Track()
{
    CXTPCommandBars* pCommandBars = m_pBar->GetCommandBars();
    if (::GetCapture() || !pCommandBars || !m_pBar->GetSafeHwnd())
        return FALSE;
    m_pBar->SetCapture();
    // Losing the capture or the window ends the loop just as a button release does.
    while (m_pBar->GetSafeHwnd() && ::GetCapture() == m_pBar->m_hWnd)
    {
        MSG msg;
        // What moved is painted before the next step.
        while (::PeekMessage(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
            ::DispatchMessage(&msg);
        // GetMessage returns 0 for WM_QUIT. The message is posted again so that the application's
        // own loop also sees it and ends.
        if (!::GetMessage(&msg, NULL, 0, 0))
        {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        // The release and the Escape key are not dispatched. Neither undoes anything: the bar
        // stays where the last step put it.
        if (msg.message == WM_LBUTTONUP)
            break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        if (msg.message == WM_MOUSEMOVE)
        {
            // The position is relative to the window the message was sent to. The signed macros
            // matter because coordinates can be negative.
            CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            ::ClientToScreen(msg.hwnd, &pt);
            // Windows can send a move message without the pointer having moved; such a message is
            // dispatched normally instead of counting as a step.
            if (pt != m_ptLast)
            {
                if (m_nMode == 1)
                    OnDragMove(pt);
                else if (m_pBar->IsDialogBar())
                    OnDialogBarResize(pt);
                else
                    OnDynamicResize(pt);
            }
            else
            {
                ::DispatchMessage(&msg);
            }
        }
        else
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        // A layout the step asked for happens now, so that the next step sees the bars in place.
        pCommandBars->RecalcFrameLayout();
    }
    if (m_pBar->GetSafeHwnd() && ::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
    pCommandBars->GetCommandBarsOptions()->bDirty = TRUE;
    return TRUE;
}

void CXTPDockContext::OnDragMove(CPoint pt)
{
    const CSize szDelta = pt - m_ptLast;
    m_rectDragDock.OffsetRect(szDelta);
    m_rectDragFloat.OffsetRect(szDelta);
    CXTPCommandBars* pCommandBars = m_pBar->GetCommandBars();

    CXTPDockBar* pDockBar = FindDockBar(pt);
    // A side the bar may not dock on is treated as no dock bar, so the bar floats there if its
    // flags permit, and otherwise stays where it is.
    if (pDockBar && !IsSideAllowed(m_pBar->GetFlags(), pDockBar->GetPosition()))
        pDockBar = nullptr;

    if (pDockBar)
    {
        // Within its own dock bar the bar moves along and between the rows, following the pointer
        // from where it was taken; anywhere else it starts again from where it lands.
        const BOOL bSame = pDockBar == m_pBar->GetDockBar() && m_pBar->GetPosition() != xtpBarFloating;
        pCommandBars->DockCommandBar(m_pBar, m_rectDragDock, pDockBar);
        if (!bSame)
        {
            // The layout has to run first, or the window rectangle read next would still be the
            // one from before the docking.
            pCommandBars->RecalcFrameLayout();
            m_pBar->GetWindowRect(&m_rectDragDock);
        }
    }
    else if (m_pBar->GetFlags() & kFloatAllowed)
    {
        // This runs once, on the step that leaves the dock bar. The docked size does not suit a
        // floating bar, so a new one is laid out at the same corner and then shifted under the
        // pointer.
        if (m_pBar->GetPosition() != xtpBarFloating)
        {
            pCommandBars->FloatCommandBar(m_pBar);
            pCommandBars->RecalcFrameLayout();
            const CSize sz = m_pBar->CalcDynamicLayout(0, kFloatingMode);
            m_rectDragFloat = CRect(m_rectDragFloat.TopLeft(), sz);
            MoveRectToPoint(m_rectDragFloat, pt);
        }
        KeepRectOnScreen(m_rectDragFloat);
        m_pBar->SetWindowPos(nullptr, m_rectDragFloat.left, m_rectDragFloat.top, m_rectDragFloat.Width(),
                             m_rectDragFloat.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    m_ptLast = pt;
}

// The tracking rectangle follows the pointer while the window takes the size the layout returns.
// Small moves thus add up until the requested length produces a different layout.
void CXTPDockContext::OnDynamicResize(CPoint pt)
{
    const CSize szDelta = pt - m_ptLast;
    CRect rect = m_rectDragFloat;
    int nLength;
    DWORD dwMode;
    switch (m_nMode)
    {
    case HTLEFT:
        rect.left += szDelta.cx;
        nLength = rect.Width();
        dwMode = LM_COMMIT | LM_HORZ;
        break;
    case HTRIGHT:
        rect.right += szDelta.cx;
        nLength = rect.Width();
        dwMode = LM_COMMIT | LM_HORZ;
        break;
    // LM_LENGTHY tells the layout that the length is a height rather than a width.
    case HTTOP:
        rect.top += szDelta.cy;
        nLength = rect.Height();
        dwMode = LM_COMMIT | LM_LENGTHY | LM_HORZ;
        break;
    default:
        rect.bottom += szDelta.cy;
        nLength = rect.Height();
        dwMode = LM_COMMIT | LM_LENGTHY | LM_HORZ;
        break;
    }
    m_rectDragFloat = rect;
    m_ptLast = pt;

    // Pulling an edge past the opposite one makes the length negative; it is laid out as 0.
    const CSize sz = m_pBar->CalcDynamicLayout(nLength < 0 ? 0 : nLength, dwMode);
    CRect rcWindow;
    m_pBar->GetWindowRect(&rcWindow);
    if (rcWindow.Size() == sz)
        return;
    // The edge opposite the dragged one stays.
    CRect rcNew(rcWindow.TopLeft(), sz);
    // The new rectangle starts at the old top left corner, so a left or top drag shifts it back. A
    // window from 100 to 300 that shrinks to 150 wide becomes 100 to 250, then moves by 50 to 150
    // to 300.
    if (m_nMode == HTLEFT)
        rcNew.OffsetRect(rcWindow.right - rcNew.right, 0);
    else if (m_nMode == HTTOP)
        rcNew.OffsetRect(0, rcWindow.bottom - rcNew.bottom);
    TouchWorkArea(rcNew);
    m_pBar->SetWindowPos(nullptr, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_pBar->Redraw();
}

void CXTPDockContext::OnDialogBarResize(CPoint pt)
{
    const CSize szDelta = pt - m_ptLast;
    m_ptLast = pt;
    CRect rect = m_rectDragFloat;
    // Horizontal and vertical edges are handled in separate switches so that a corner takes part
    // in both: HTTOPLEFT moves the left edge here and the top edge below.
    switch (m_nMode)
    {
    case HTLEFT:
    case HTTOPLEFT:
    case HTBOTTOMLEFT:
        rect.left += szDelta.cx;
        break;
    case HTRIGHT:
    case HTTOPRIGHT:
    case HTBOTTOMRIGHT:
        rect.right += szDelta.cx;
        break;
    default:
        break;
    }
    switch (m_nMode)
    {
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
        rect.top += szDelta.cy;
        break;
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        rect.bottom += szDelta.cy;
        break;
    default:
        break;
    }
    const BOOL bSizeChanged = rect.Size() != m_rectDragFloat.Size();
    m_rectDragFloat = rect;
    CRect rcMeet;
    // A rectangle pulled past its opposite edge is empty and intersects nothing, so no size is
    // applied. The rectangle is still recorded, and pulling back resumes from it.
    if (bSizeChanged && rcMeet.IntersectRect(rect, MonitorWorkArea(rect)))
    {
        m_pBar->SetTrackedSize(rect, m_nMode);
        m_pBar->Redraw();
    }
}

BOOL CXTPDockContext::ToggleDocking()
{
    CXTPCommandBars* pCommandBars = m_pBar->GetCommandBars();
    if (!pCommandBars)
        return FALSE;
    const DWORD dwFlags = m_pBar->GetFlags();
    if (m_pBar->GetPosition() != xtpBarFloating)
    {
        if (!(dwFlags & kFloatAllowed) || !pCommandBars->GetCommandBarsOptions()->bDblClickFloat)
            return FALSE;
        CPoint ptFloat = m_ptFloating;
        if (ptFloat.x <= 0 || ptFloat.y <= 0)
        {
            // The dock rectangle's corner serves as the floating position and is converted from
            // the dock bar's client coordinates. This must happen while the bar still has its dock
            // bar.
            ptFloat = m_rcLastDock.TopLeft();
            if (CXTPDockBar* pDockBar = m_pBar->GetDockBar(); pDockBar && pDockBar->GetSafeHwnd())
                pDockBar->ClientToScreen(&ptFloat);
        }
        // The dock side and rectangle stay what they are, for the way back.
        const int nSide = m_nLastDockSide;
        const CRect rcDock = m_rcLastDock;
        if (!pCommandBars->FloatCommandBar(m_pBar))
            return FALSE;
        m_nLastDockSide = nSide;
        m_rcLastDock = rcDock;
        const CSize sz = m_pBar->CalcDynamicLayout(0, kFloatingMode);
        // A hidden bar is moved and sized but stays hidden.
        m_pBar->SetWindowPos(nullptr, ptFloat.x, ptFloat.y, sz.cx, sz.cy,
                             SWP_NOZORDER | SWP_NOACTIVATE | (m_pBar->IsVisible() ? SWP_SHOWWINDOW : 0));
        pCommandBars->RecalcFrameLayout();
    }
    else
    {
        if (!(dwFlags & kAllSides))
            return FALSE;
        CXTPDockBar* pDockBar = pCommandBars->GetDockBar(m_nLastDockSide);
        if (!pDockBar)
            return FALSE;
        CRect rcDock = m_rcLastDock;
        LPCRECT lpRect = nullptr;
        // Without a remembered rectangle the null pointer is passed on, which asks for no
        // particular place in the dock bar.
        if (!rcDock.IsRectNull() && pDockBar->GetSafeHwnd())
        {
            pDockBar->ClientToScreen(&rcDock);
            lpRect = &rcDock;
        }
        if (!pCommandBars->DockCommandBar(m_pBar, lpRect, pDockBar))
            return FALSE;
        pCommandBars->RecalcFrameLayout();
    }
    pCommandBars->GetCommandBarsOptions()->bDirty = TRUE;
    return TRUE;
}
