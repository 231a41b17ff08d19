/*
 * Lays out, draws and tracks a scroll bar that lives inside its owner's window. The viewer hands
 * over the scroll information and arranges the bar; CalcLayout turns both into one set of pixel
 * bounds that hit-testing, drawing and tracking share. A press enters Track, a modal message loop
 * that passes mouse positions and timer ticks to TrackTo. That sends commands to the viewer, which
 * changes its offset, and the new position comes back with the next arrangement. The bar does not
 * move its own thumb.
 */
#include "toolkit/markup/controls/XTPMarkupScrollBar.h"

#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/controls/XTPMarkupScrollViewer.h"
#include "toolkit/markup/core/XTPMarkupRoutedEvent.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"

#include <algorithm>

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupScrollBar, CXTPMarkupControl, nullptr)
IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupScrollBarGripper, CXTPMarkupUIElement, nullptr)

namespace
{

// At most this many paint messages are handled before each message of the loop, so that a window
// that never validates cannot hold the loop.
const int kMaxPaintsPerPass = 16;
// A thumb longer than this shows the style's gripper.
const int kMinGripperThumb = 13;

} // namespace

// A running tracking loop, on the stack of Track.
struct CXTPMarkupScrollBar::CTracking
{
    // The part first pressed; it stays the same for the whole loop, even when the pointer moves on
    // to another part.
    int nCode = hitNone;
    // The part is drawn pressed only while this is set. A thumb drag sets it at the start and
    // leaves it set.
    BOOL bOver = FALSE;
    int nGrabOffset = 0;    // thumb start less the pressed pixel
    // A drag returns here while the pointer is too far from the bar.
    int nStartPosition = 0; // where the thumb was when the loop began
};

CXTPMarkupScrollBar::CXTPMarkupScrollBar()
{
    m_si = {sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
}

CXTPMarkupScrollBar::~CXTPMarkupScrollBar() = default;

CXTPMarkupScrollViewer* CXTPMarkupScrollBar::GetScrollViewer() const
{
    return MarkupDynamicCast<CXTPMarkupScrollViewer>(GetLogicalParent());
}

void CXTPMarkupScrollBar::SetScrollInfo(const SCROLLINFO& si)
{
    // The viewer arranges the bar right after this call, often in the same rectangle, so the dirty
    // flag is what asks for a new layout when only the numbers changed.
    const BOOL bChanged = si.nMax != m_si.nMax || si.nPage != m_si.nPage || si.nPos != m_si.nPos;
    m_si.nMin = si.nMin;
    m_si.nMax = si.nMax;
    m_si.nPage = si.nPage;
    m_si.nPos = si.nPos;
    m_si.nTrackPos = si.nTrackPos;
    if (bChanged)
        m_bArrangeDirty = TRUE;
}

BOOL CXTPMarkupScrollBar::IsEnabled() const
{
    // Both sides are widened: the range could overflow an int, and comparing an int with the
    // unsigned page would turn a negative range into a huge one. Content of 300 in a page of 100
    // gives 299 - 0 + 1 = 300 and is enabled; content of 100 gives 100 and is not.
    return (long long)m_si.nMax - m_si.nMin + 1 > (long long)m_si.nPage;
}

int CXTPMarkupScrollBar::GetPressedCode() const
{
    return m_pTracking ? m_pTracking->nCode : hitNone;
}

CSize CXTPMarkupScrollBar::MeasureOverride(CXTPMarkupDrawingContext* /*pDC*/, CSize /*szAvailableSize*/)
{
    // The handle opened here lets OnRender choose between themed and classic drawing.
    m_themeScrollBar.OpenThemeData(m_pMarkupContext ? m_pMarkupContext->GetOwnerWindow() : NULL, L"SCROLLBAR");
    // Only the thickness is asked for; the length comes from the rectangle the viewer arranges the
    // bar in.
    if (m_nOrientation == orientationVertical)
        return CSize(::GetSystemMetrics(SM_CXVSCROLL), 0);
    return CSize(0, ::GetSystemMetrics(SM_CYHSCROLL));
}

CSize CXTPMarkupScrollBar::ArrangeOverride(CSize szFinalSize)
{
    CalcLayout(CRect(CPoint(0, 0), szFinalSize));
    return szFinalSize;
}

void CXTPMarkupScrollBar::CalcLayout(const CRect& rcBar)
{
    CLayout& l = m_layout;
    l.rcBar = rcBar;
    l.bVertical = m_nOrientation == orientationVertical;
    l.nStart = l.bVertical ? rcBar.top : rcBar.left;
    l.nEnd = l.bVertical ? rcBar.bottom : rcBar.right;
    l.nCrossStart = l.bVertical ? rcBar.left : rcBar.top;
    l.nCrossEnd = l.bVertical ? rcBar.right : rcBar.bottom;
    const int nMetric = ::GetSystemMetrics(l.bVertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    l.nThumbLength = nMetric;
    // On a short bar the arrows share the length: 20 pixels with a metric of 17 gives two arrows
    // of 10 and no track.
    l.nArrow = std::min((l.nEnd - l.nStart) / 2, nMetric);
    l.nFirstArrowEnd = l.nStart + l.nArrow;
    l.nSecondArrowStart = l.nEnd - l.nArrow;

    const int nPage = (int)m_si.nPage;
    const int nRange = m_si.nMax - m_si.nMin + 1;
    // The thumb takes the page's share of the track, but at least half an arrow metric. With a bar
    // of 200, arrows of 17, page 100 and range 300, the track is 166 and the thumb MulDiv(166,
    // 100, 300) = 55. Without a page or a range it keeps the metric as its length.
    if (nPage != 0 && nRange != 0)
        l.nThumbLength = std::max(nMetric / 2, ::MulDiv(l.nSecondArrowStart - l.nFirstArrowEnd, nPage, nRange));
    l.nTrackStart = l.nStart + l.nArrow;
    // The pixels the thumb can travel: 200 - 17 - 55 - 17 = 111 in the same example. It is
    // negative when the smallest thumb is longer than the track.
    l.nMovement = l.nEnd - l.nTrackStart - l.nThumbLength - l.nArrow;
    // A range equal to the page leaves nothing to scroll and would make the divisor below zero.
    // Otherwise position 50 in the example gives 17 + MulDiv(50, 111, 200) = 45, and the last
    // position, 200, puts the thumb's end at 183, against the second arrow.
    if (nRange == std::max(nPage, 1))
        l.nThumbStart = l.nTrackStart;
    else
        l.nThumbStart = l.nTrackStart + ::MulDiv(m_si.nPos - m_si.nMin, l.nMovement, nRange - std::max(nPage, 1));
    l.nThumbEnd = l.nThumbStart + l.nThumbLength;
    l.nSpare = 0;
}

int CXTPMarkupScrollBar::HitTest(int x, int y) const
{
    if (!IsEnabled() || !m_layout.rcBar.PtInRect(CPoint(x, y)))
        return hitNone;
    // The parts are tested in order along the axis, so one bound decides each. Bounds are half
    // open: with the first arrow ending at 17, pixel 16 is the arrow and 17 is already past it.
    const int p = m_layout.bVertical ? y : x;
    if (p < m_layout.nFirstArrowEnd)
        return hitLineUp;
    if (p >= m_layout.nSecondArrowStart)
        return hitLineDown;
    if (p < m_layout.nThumbStart)
        return hitPageUp;
    if (p < m_layout.nThumbEnd)
        return hitThumb;
    return hitPageDown;
}

int CXTPMarkupScrollBar::PixelToPosition(int nPixel) const
{
    // The inverse of the thumb placement in CalcLayout. With a track start of 17, a movement of
    // 111, maximum 299 and page 100, pixel 45 gives MulDiv(200, 28, 111) = 50, the position that
    // put the thumb there.
    const int s = m_layout.nTrackStart;
    const int m = m_layout.nMovement;
    const int nPage = (int)m_si.nPage;
    if (nPixel < s)
        return m_si.nMin;
    // The last position leaves a full page in view: 299 - 99 = 200. Without a page it is the
    // maximum itself.
    if (nPixel >= s + m)
        return nPage ? m_si.nMax - (nPage - 1) : m_si.nMax;
    if (m == 0)
        return m_si.nMin - 1;
    return m_si.nMin + ::MulDiv(m_si.nMax - m_si.nMin - std::max(nPage - 1, 0), nPixel - s, m);
}

CRect CXTPMarkupScrollBar::GetPartRect(int nCode) const
{
    const CLayout& l = m_layout;
    int nFrom = 0, nTo = 0;
    switch (nCode)
    {
    case hitLineUp:
        nFrom = l.nStart, nTo = l.nFirstArrowEnd;
        break;
    case hitLineDown:
        nFrom = l.nSecondArrowStart, nTo = l.nEnd;
        break;
    case hitPageUp:
        // Empty while the thumb stands at the track's start; drawing then skips it and no point
        // lies in it.
        nFrom = l.nTrackStart, nTo = l.nThumbStart;
        break;
    case hitPageDown:
        nFrom = l.nThumbEnd, nTo = l.nSecondArrowStart;
        break;
    case hitThumb:
        nFrom = l.nThumbStart, nTo = l.nThumbEnd;
        break;
    default:
        return CRect();
    }
    return l.bVertical ? CRect(l.nCrossStart, nFrom, l.nCrossEnd, nTo) : CRect(nFrom, l.nCrossStart, nTo, l.nCrossEnd);
}

void CXTPMarkupScrollBar::SendCommand(int nCommand, int nTrackPosition)
{
    // The viewer is looked up for each command, because it may drop the bar while the loop runs;
    // the command is then lost without harm to the loop.
    if (CXTPMarkupScrollViewer* pViewer = GetScrollViewer())
        pViewer->Scroll(m_nOrientation, nCommand, nTrackPosition);
}

void CXTPMarkupScrollBar::OnMouseLeftButtonDown(CXTPMarkupMouseEventArgs* pArgs)
{
    // Marked before Track, which returns only when the whole drag or repeat is over. A disabled
    // bar takes the press too.
    pArgs->SetHandled();
    if (IsEnabled())
        Track(pArgs->GetPosition(this), ::GetKeyState(VK_SHIFT) < 0);
}

void CXTPMarkupScrollBar::OnMouseMove(CXTPMarkupMouseEventArgs* pArgs)
{
    const CPoint point = pArgs->GetPosition(this);
    const int nHot = HitTest(point.x, point.y);
    // Repaints only when the pointer crosses into another part, not on each move.
    if (nHot != m_nHotCode)
    {
        m_nHotCode = nHot;
        InvalidateVisual();
    }
}

void CXTPMarkupScrollBar::OnMouseLeave(CXTPMarkupMouseEventArgs* pArgs)
{
    CXTPMarkupControl::OnMouseLeave(pArgs);
    if (m_nHotCode != hitNone)
    {
        m_nHotCode = hitNone;
        InvalidateVisual();
    }
}

void CXTPMarkupScrollBar::Track(CPoint point, BOOL /*bShift*/)
{
    // Shift changes nothing: a press pages, steps or drags the same way with it or without it.
    const HWND hWnd = m_pMarkupContext ? m_pMarkupContext->GetOwnerWindow() : NULL;
    // The capture and the timer need a window, and a running loop must not be entered again, since
    // m_pTracking holds only one.
    if (!hWnd || m_pTracking || !IsEnabled())
        return;
    const int nCode = HitTest(point.x, point.y);
    CXTPMarkupScrollViewer* pViewer = GetScrollViewer();
    if (nCode == hitNone || !pViewer)
        return;

    // The loop dispatches messages: a handler may rebuild or release the tree meanwhile. The bar
    // and its viewer stay alive until the loop is over.
    AddRef();
    pViewer->AddRef();
    CTracking tracking;
    tracking.nCode = nCode;
    // Points into this stack frame, so it has to be cleared before Track returns.
    m_pTracking = &tracking;
    ::SetCapture(hWnd);

    if (nCode == hitThumb)
    {
        tracking.bOver = TRUE;
        // Keeps the thumb from jumping to the pointer: a thumb starting at 45 and pressed at 50
        // gives -5, which TrackTo adds to each later pixel.
        tracking.nGrabOffset = m_layout.nThumbStart - (m_layout.bVertical ? point.y : point.x);
        tracking.nStartPosition = m_si.nPos;
    }
    else
    {
        // The first step is taken at once and the next waits four fifths of the double-click time,
        // 400 ms for 500, so a short press steps once.
        tracking.bOver = GetPartRect(nCode).PtInRect(point);
        if (tracking.bOver)
            SendCommand(nCode - hitLineUp);
        ::SetTimer(hWnd, kRepeatTimer, ::GetDoubleClickTime() * 4 / 5, nullptr);
    }
    InvalidateVisual();

    for (;;)
    {
        // Checked on each round, since dispatched messages may destroy the window, take the
        // capture or make the viewer drop the bar, which clears its logical parent.
        if (!::IsWindow(hWnd) || ::GetCapture() != hWnd || !GetLogicalParent())
            break;
        MSG msg;
        // Paint messages come last in the queue, so a stream of mouse moves would hold back the
        // redraw; they are fetched first here to let the content follow the drag.
        for (int i = 0; i < kMaxPaintsPerPass && ::PeekMessage(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
            ::DispatchMessage(&msg);
        // Painting ran foreign code. Without this second check GetMessage could wait for input
        // that no longer comes to this window.
        if (!::IsWindow(hWnd) || ::GetCapture() != hWnd)
            break;
        if (!::GetMessage(&msg, NULL, 0, 0))
        {
            ::PostQuitMessage((int)msg.wParam);
            // The quit message has been posted again, so the outer message loop also gets to see
            // it and end.
            break;
        }
        if (msg.hwnd == hWnd && msg.message == WM_TIMER && msg.wParam == kRepeatTimer)
        {
            // A timer message carries no mouse position, so the cursor is read and turned into the
            // owner's client coordinates.
            POINT ptCursor;
            ::GetCursorPos(&ptCursor);
            ::ScreenToClient(hWnd, &ptCursor);
            // Read anew each time, because a layout during the loop may have moved the bar within
            // the window.
            const CPoint ptOrigin = m_pMarkupContext ? m_pMarkupContext->GetElementRect(this).TopLeft() : CPoint();
            TrackTo(CPoint(ptCursor) - ptOrigin, TRUE);
            continue;
        }
        if (msg.hwnd == hWnd && msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
        {
            if (msg.message == WM_LBUTTONUP)
                break;
            // Swallowed: a wheel message holds screen coordinates, unlike the client coordinates
            // the lines below expect.
            if (msg.message == WM_MOUSEWHEEL)
                continue;
            // Ends the drag when the button is up although its release never arrived here.
            if (nCode == hitThumb && !(msg.wParam & MK_LBUTTON))
                break;
            const CPoint ptOrigin = m_pMarkupContext ? m_pMarkupContext->GetElementRect(this).TopLeft() : CPoint();
            TrackTo(CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)) - ptOrigin, FALSE);
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }

    if (::IsWindow(hWnd))
        ::KillTimer(hWnd, kRepeatTimer);
    // Released only if still held by this window, so a capture someone else has taken since stays
    // theirs.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    // Cleared before the repaint is asked for, so the part is drawn unpressed and no pointer to
    // the ended frame remains.
    m_pTracking = nullptr;
    InvalidateVisual();
    pViewer->Release();
    // May destroy the bar, so no member may be touched after it.
    Release();
}

void CXTPMarkupScrollBar::TrackTo(CPoint point, BOOL bTimer)
{
    // Called only from the loop in Track, where m_pTracking is set.
    CTracking& t = *m_pTracking;
    const int p = m_layout.bVertical ? point.y : point.x;
    if (t.nCode == hitThumb)
    {
        if (bTimer)
            return;
        const CRect& rc = m_layout.rcBar;
        const int nThickness = m_layout.nCrossEnd - m_layout.nCrossStart;
        const int nThumbMetric = ::GetSystemMetrics(m_layout.bVertical ? SM_CYVTHUMB : SM_CXHTHUMB);
        // How far the pointer may stray before the drag snaps back to its start. A vertical bar 17
        // wide allows 8 * 17 = 136 pixels to each side, and two thumb metrics beyond its ends.
        CRect rcTolerance = rc;
        if (m_layout.bVertical)
            rcTolerance.InflateRect(8 * nThickness, 2 * nThumbMetric);
        else
            rcTolerance.InflateRect(2 * nThumbMetric, 8 * nThickness);
        int nPosition = t.nStartPosition;
        if (rcTolerance.PtInRect(point))
        {
            // The max keeps the upper bound from falling below the lower one on a short bar, which
            // std::clamp does not allow.
            const int nPixel = std::clamp(p + t.nGrabOffset, m_layout.nTrackStart,
                                          m_layout.nTrackStart + std::max(0, m_layout.nMovement));
            nPosition = PixelToPosition(nPixel);
        }
        SendCommand(SB_THUMBTRACK, nPosition);
        return;
    }

    // Taken from the current layout: after each page the thumb has moved, and once it reaches the
    // pointer the point is outside and the repeat pauses.
    const BOOL bOver = GetPartRect(t.nCode).PtInRect(point);
    const BOOL bCameOver = bOver && !t.bOver;
    if (bOver != t.bOver)
    {
        t.bOver = bOver;
        InvalidateVisual();
    }
    // Steps on a tick, or at once when the pointer comes back to the part; moves within it add no
    // steps. Setting the same timer again replaces the first delay with the repeat rate, 50 ms for
    // a double-click time of 500.
    if (bOver && (bTimer || bCameOver))
    {
        ::SetTimer(m_pMarkupContext->GetOwnerWindow(), kRepeatTimer, ::GetDoubleClickTime() / 10, nullptr);
        SendCommand(t.nCode - hitLineUp);
    }
}

int CXTPMarkupScrollBar::PartState(int nCode) const
{
    // The theme's state order: 1 normal, 2 hot, 3 pressed, 4 disabled. Callers add a base to it
    // for the arrows.
    if (!IsEnabled())
        return 4;
    if (m_pTracking && m_pTracking->nCode == nCode && m_pTracking->bOver)
        return 3;
    return m_nHotCode == nCode ? 2 : 1;
}

void CXTPMarkupScrollBar::OnRender(CXTPMarkupDrawingContext* pDC)
{
    // Before the first arrangement there is no layout to draw.
    if (m_layout.rcBar.IsRectEmpty())
        return;
    if (m_themeScrollBar.GetThemeHandle() && m_themeScrollBar.IsAppThemed())
        RenderThemed(pDC);
    else
        RenderClassic(pDC);
}

void CXTPMarkupScrollBar::RenderThemed(CXTPMarkupDrawingContext* pDC)
{
    HDC hDC = pDC->GetSafeHdc();
    const BOOL bVertical = m_layout.bVertical;
    // Arrow states: up 1-4, down 5-8, left 9-12, right 13-16.
    const int nFirstBase = bVertical ? 0 : 8, nSecondBase = bVertical ? 4 : 12;
    const CRect rcFirst = GetPartRect(hitLineUp), rcSecond = GetPartRect(hitLineDown);
    m_themeScrollBar.DrawThemeBackground(hDC, 1, nFirstBase + PartState(hitLineUp), &rcFirst, nullptr);
    // For example, a hot down arrow is 4 + 2 = 6 and a pressed right arrow 12 + 3 = 15.
    m_themeScrollBar.DrawThemeBackground(hDC, 1, nSecondBase + PartState(hitLineDown), &rcSecond, nullptr);
    // A disabled bar has no thumb to split the track, so the space between the arrows is drawn in
    // one piece.
    if (!IsEnabled())
    {
        const CRect rcTrack = bVertical ? CRect(m_layout.nCrossStart, rcFirst.bottom, m_layout.nCrossEnd, rcSecond.top)
                                        : CRect(rcFirst.right, m_layout.nCrossStart, rcSecond.left, m_layout.nCrossEnd);
        if (!rcTrack.IsRectEmpty())
            m_themeScrollBar.DrawThemeBackground(hDC, bVertical ? 6 : 4, 4, &rcTrack, nullptr);
        return;
    }
    const CRect rcBefore = GetPartRect(hitPageUp), rcAfter = GetPartRect(hitPageDown), rcThumb = GetPartRect(hitThumb);
    if (!rcBefore.IsRectEmpty())
        m_themeScrollBar.DrawThemeBackground(hDC, bVertical ? 6 : 4, PartState(hitPageUp), &rcBefore, nullptr);
    if (!rcAfter.IsRectEmpty())
        m_themeScrollBar.DrawThemeBackground(hDC, bVertical ? 7 : 5, PartState(hitPageDown), &rcAfter, nullptr);
    m_themeScrollBar.DrawThemeBackground(hDC, bVertical ? 3 : 2, PartState(hitThumb), &rcThumb, nullptr);
    if (m_layout.nThumbLength > kMinGripperThumb)
        m_themeScrollBar.DrawThemeBackground(hDC, bVertical ? 9 : 8, PartState(hitThumb), &rcThumb, nullptr);
}

void CXTPMarkupScrollBar::RenderClassic(CXTPMarkupDrawingContext* pDC)
{
    HDC hDC = pDC->GetSafeHdc();
    const BOOL bVertical = m_layout.bVertical;
    const BOOL bEnabled = IsEnabled();
    // A pressed part looks released while the pointer is off it.
    const int nPressed = m_pTracking && m_pTracking->bOver ? m_pTracking->nCode : hitNone;

    RECT rcFirst = GetPartRect(hitLineUp), rcSecond = GetPartRect(hitLineDown);
    const UINT nInactive = bEnabled ? 0 : DFCS_INACTIVE;
    ::DrawFrameControl(hDC, &rcFirst, DFC_SCROLL,
                       (bVertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | nInactive |
                           (nPressed == hitLineUp ? DFCS_PUSHED : 0));
    ::DrawFrameControl(hDC, &rcSecond, DFC_SCROLL,
                       (bVertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | nInactive |
                           (nPressed == hitLineDown ? DFCS_PUSHED : 0));

    // The track takes the brush the desktop answers for scroll bars, over these colours.
    const COLORREF clrOldBk = ::SetBkColor(hDC, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // A monochrome pattern brush is painted in the context's text and background colours, so both
    // are set before the brush is asked for and restored at the end.
    const COLORREF clrOldText = ::SetTextColor(hDC, ::GetSysColor(COLOR_BTNFACE));
    HBRUSH hbrTrack = (HBRUSH)::SendMessage(::GetDesktopWindow(), WM_CTLCOLORSCROLLBAR, (WPARAM)hDC,
                                            m_pMarkupContext ? (LPARAM)m_pMarkupContext->GetOwnerWindow() : 0);
    if (!hbrTrack)
        hbrTrack = ::GetSysColorBrush(COLOR_SCROLLBAR);
    if (!bEnabled)
    {
        const RECT rcTrack = bVertical ? CRect(m_layout.nCrossStart, rcFirst.bottom, m_layout.nCrossEnd, rcSecond.top)
                                       : CRect(rcFirst.right, m_layout.nCrossStart, rcSecond.left, m_layout.nCrossEnd);
        if (!::IsRectEmpty(&rcTrack))
            ::FillRect(hDC, &rcTrack, hbrTrack);
    }
    else
    {
        for (int nCode : {hitPageUp, hitPageDown})
        {
            const RECT rc = GetPartRect(nCode);
            if (::IsRectEmpty(&rc))
                continue;
            ::FillRect(hDC, &rc, hbrTrack);
            // The classic look shows a pressed page area as inverted track.
            if (nPressed == nCode)
                ::InvertRect(hDC, &rc);
        }
        RECT rcThumb = GetPartRect(hitThumb);
        // Filled first, because BF_ADJUST makes the edge call below shrink rcThumb.
        pDC->FillSolidRect(rcThumb, ::GetSysColor(COLOR_BTNFACE));
        ::DrawEdge(hDC, &rcThumb, EDGE_RAISED, BF_RECT | BF_ADJUST);
    }
    ::SetBkColor(hDC, clrOldBk);
    ::SetTextColor(hDC, clrOldText);
}

void CXTPMarkupScrollBarGripper::ArrangeCore(CRect rcFinalRect)
{
    CXTPMarkupUIElement::ArrangeCore(rcFinalRect);
    // Without the offset the corner would be drawn at the viewer's origin; OnRender paints from
    // (0, 0).
    m_ptVisualOffset = rcFinalRect.TopLeft();
}

void CXTPMarkupScrollBarGripper::OnRender(CXTPMarkupDrawingContext* pDC)
{
    pDC->FillSolidRect(CRect(CPoint(0, 0), GetRenderSize()), ::GetSysColor(COLOR_BTNFACE));
}
