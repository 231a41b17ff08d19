/*
 * Lays out a scroll bar that another control draws, tells which of its parts lies under a point,
 * and follows a press in a message loop of its own until the button goes up. CalcScrollBar asks
 * the embedding control for the rectangle and the range and fills m_spi, so it has to run before
 * HitTest, CanScroll or TrackScrollBar give useful answers. During a press ButtonTrack and
 * ContinueRepeat serve the arrows and the track, and ThumbTrack serves the thumb. They share one
 * TRACKINFO and report through DoScroll and RedrawScrollBar.
 */
#include "toolkit/commandbars/controls/XTPScrollBase.h"

#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/commandbars/paintmanager/XTPScrollBarPaintManager.h"

#include <algorithm>

// The state of one press. TrackScrollBar creates it and frees it before returning, and m_pTracking
// points to it meanwhile, which is what IsTracking tests.
struct CXTPScrollBase::TRACKINFO
{
    CRect rcTrack;         // the pressed part (the widened bar while on the thumb)
    BOOL bInside = FALSE;  // the pointer lies in rcTrack
    int cmdSB = -1;        // the part's scroll command
    UINT_PTR hTimerSB = 0; // the auto-repeat timer, 0 while not armed
    int dpxThumb = 0;      // thumb start minus the pointer at the grab
    int pxOld = 0;         // the thumb's last pixel position
    int posOld = 0;        // the position at the start
    int posNew = 0;        // the position while tracking
    HWND hWnd = nullptr;
    BOOL bThumbTracking = FALSE;
    BOOL bTracking = TRUE; // FALSE once the loop must end
    CPoint ptLast;         // the pointer as the loop's mouse messages last placed it
    SCROLLBARPOSINFO* pSBInfo = nullptr;
};

CXTPScrollBase::CXTPScrollBase()
{
    m_spi.fVert = 1;
}

CXTPScrollBase::~CXTPScrollBase()
{
    delete m_pTracking;
}

int CXTPScrollBase::GetScrollBarStyle() const
{
    if (m_nScrollBarStyle != xtpScrollStyleDefault)
        return m_nScrollBarStyle;
    // Without a paint manager the theme counts as 0.
    CXTPScrollBarPaintManager* pScrollBarPaintManager = GetScrollBarPaintManager();
    CXTPPaintManager* pPaintManager = pScrollBarPaintManager ? pScrollBarPaintManager->GetPaintManager() : nullptr;
    const int nTheme = pPaintManager ? (int)pPaintManager->GetThemeType() : 0;
    if (nTheme == xtpThemeDefault)
        return xtpScrollStyleFlat;
    if (nTheme == xtpThemeOffice2007 || nTheme == xtpThemeRibbon)
        return xtpScrollStyleOffice2007;
    return xtpScrollStyleSystem;
}

void CXTPScrollBase::CalcScrollBar()
{
    CRect rc;
    GetScrollBarRect(rc);
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(&si);
    CalcScrollBarInfo(&rc, &m_spi, &si);
}

// Leaves fVert, ht and pxPopup as they are, so an orientation, a pressed part or an end limit set
// earlier survives each new layout.
void CXTPScrollBase::CalcScrollBarInfo(LPRECT lprc, SCROLLBARPOSINFO* pSBInfo, SCROLLINFO* pSI)
{
    pSBInfo->rc = *lprc;
    const BOOL bVert = pSBInfo->fVert;
    if (bVert)
    {
        pSBInfo->pxTop = lprc->top;
        pSBInfo->pxBottom = lprc->bottom;
        pSBInfo->pxLeft = lprc->left;
        pSBInfo->pxRight = lprc->right;
    }
    else
    {
        pSBInfo->pxTop = lprc->left;
        pSBInfo->pxBottom = lprc->right;
        pSBInfo->pxLeft = lprc->top;
        pSBInfo->pxRight = lprc->bottom;
    }

    CXTPScrollBarPaintManager* pPaintManager = GetScrollBarPaintManager();
    const int cpxArrowSize = pPaintManager ? (bVert ? pPaintManager->m_cyVScroll : pPaintManager->m_cxHScroll) : 0;
    const int nFixedThumb = pPaintManager ? pPaintManager->m_nThumbWidth : 0;

    pSBInfo->posMin = pSI->nMin;
    pSBInfo->posMax = pSI->nMax;
    pSBInfo->pos = pSI->nPos;
    const int nRange = std::max(pSI->nMax - pSI->nMin + 1, 0);
    // A page longer than the range would make a thumb longer than the space for it and a negative
    // track; the page is the whole range then, as nothing is left to scroll.
    pSBInfo->page = std::clamp((int)pSI->nPage, 0, nRange);

    // On a short bar the arrows share the length evenly: 20 pixels with an arrow size of 17 give
    // two arrows of 10 that meet in the middle and leave no track.
    const int cpxArrow = std::min((pSBInfo->pxBottom - pSBInfo->pxTop) / 2, cpxArrowSize);
    pSBInfo->pxUpArrow = pSBInfo->pxTop + cpxArrow;
    pSBInfo->pxDownArrow = pSBInfo->pxBottom - cpxArrow;

    if (pSBInfo->page != 0 && nRange != 0)
    {
        // The thumb takes the page's share of the space between the arrows, but at least half an
        // arrow. A bar from 0 to 100 with arrows of 17 has 66 pixels between them; a page of 20 in
        // a range of 0 to 99 gives a thumb of 13.
        pSBInfo->cpxThumb =
            std::max(cpxArrowSize / 2, MulDiv(pSBInfo->pxDownArrow - pSBInfo->pxUpArrow, pSBInfo->page, nRange));
    }
    else
        pSBInfo->cpxThumb = cpxArrowSize;
    if (nFixedThumb > 0)
        pSBInfo->cpxThumb = nFixedThumb;

    pSBInfo->pxStart = pSBInfo->pxTop + cpxArrow;
    // The distance the thumb's start can travel. In the example above it is 100 - 13 - 17 - 17 =
    // 53, so the thumb starts between 17 and 70, and at 70 it ends at 83, where the second arrow
    // begins.
    pSBInfo->cpx = pSBInfo->pxBottom - pSBInfo->cpxThumb - pSBInfo->pxStart - cpxArrow;

    // A page of 0 scrolls like a page of 1, so the last position is posMax. When everything fits,
    // the proportion below would divide by zero or less; the thumb instead starts one pixel early,
    // which leaves no pixel that HitTest could take for the track before it.
    const int nPage = std::max(pSBInfo->page, 1);
    if (nRange <= nPage)
        pSBInfo->pxThumbTop = pSBInfo->pxStart - 1;
    else
        pSBInfo->pxThumbTop = pSBInfo->pxStart + MulDiv(pSBInfo->pos - pSBInfo->posMin, pSBInfo->cpx, nRange - nPage);
    pSBInfo->pxThumbBottom = pSBInfo->pxThumbTop + pSBInfo->cpxThumb;
}

BOOL CXTPScrollBase::CanScroll() const
{
    const int nRange = m_spi.posMax - m_spi.posMin + 1;
    return nRange > std::max(m_spi.page, 1);
}

int CXTPScrollBase::HitTest(CPoint pt) const
{
    // The tests below run in order along the axis, and each relies on the earlier ones having
    // failed. The popup limit has to come before the second arrow, because a point beyond it also
    // lies past pxDownArrow.
    if (!m_spi.rc.PtInRect(pt))
        return XTP_HTNONE;
    const int c = m_spi.fVert ? pt.y : pt.x;
    if (c < m_spi.pxUpArrow)
        return XTP_HTSCROLLUP;
    if (m_spi.pxPopup > 0 && c > m_spi.pxPopup)
        return XTP_HTSCROLLPOPUP;
    if (c >= m_spi.pxDownArrow)
        return XTP_HTSCROLLDOWN;
    if (c < m_spi.pxThumbTop)
        return XTP_HTSCROLLUPPAGE;
    if (c < m_spi.pxThumbBottom)
        return XTP_HTSCROLLTHUMB;
    return XTP_HTSCROLLDOWNPAGE;
}

namespace
{

// The rectangle from along-axis a to b across the bar.
CRect AlongRect(const SCROLLBARPOSINFO& spi, int a, int b)
{
    return spi.fVert ? CRect(spi.pxLeft, a, spi.pxRight, b) : CRect(a, spi.pxLeft, b, spi.pxRight);
}

} // namespace

// The inverse of the thumb placement in CalcScrollBarInfo. With a range of 0 to 99, a page of 20,
// a start of 17 and a travel of 53, pixel 27 gives MulDiv(10, 80, 53) = 15, and pixel 70 or more
// gives the last position, 80. The second test also catches a travel of 0 or less, so MulDiv gets
// a positive divisor.
int CXTPScrollBase::PosFromPixel(const SCROLLBARPOSINFO& spi, int px) const
{
    const int nRange = spi.posMax - spi.posMin + 1;
    const int nPage = std::max(spi.page, 1);
    if (px < spi.pxStart)
        return spi.posMin;
    if (px >= spi.pxStart + spi.cpx)
        return spi.posMax - (nPage - 1);
    return spi.posMin + MulDiv(px - spi.pxStart, nRange - nPage, spi.cpx);
}

void CXTPScrollBase::TrackScrollBar(CWnd* pWnd, CPoint point, SCROLLBARPOSINFO* pSBInfo, BOOL bClickMovesThumb)
{
    // One press at a time: a call made while the loop runs, for instance from DoScroll, returns at
    // once.
    if (!pWnd || !pWnd->GetSafeHwnd() || m_pTracking)
        return;
    const HWND hWnd = pWnd->GetSafeHwnd();

    TRACKINFO* pti = new TRACKINFO;
    m_pTracking = pti;
    TRACKINFO& ti = *pti;
    ti.hWnd = hWnd;
    ti.pSBInfo = pSBInfo;
    ti.posOld = pSBInfo->pos;
    ti.posNew = pSBInfo->pos;

    ti.ptLast = point;
    // HitTest and CanScroll read m_spi while the track parts come from pSBInfo, so both must
    // describe the same bar.
    int ht = HitTest(point);
    // With nothing to scroll only the arrows respond.
    if (!CanScroll() && ht != XTP_HTSCROLLUP && ht != XTP_HTSCROLLDOWN)
        ht = XTP_HTNONE;
    const BOOL bGrabMiddle = bClickMovesThumb && (ht == XTP_HTSCROLLUPPAGE || ht == XTP_HTSCROLLDOWNPAGE);
    if (bGrabMiddle)
        ht = XTP_HTSCROLLTHUMB;

    switch (ht)
    {
    case XTP_HTSCROLLUP:
        ti.cmdSB = SB_LINEUP;
        ti.rcTrack = AlongRect(*pSBInfo, pSBInfo->pxTop, pSBInfo->pxUpArrow);
        break;
    case XTP_HTSCROLLDOWN:
        ti.cmdSB = SB_LINEDOWN;
        ti.rcTrack =
            AlongRect(*pSBInfo, pSBInfo->pxDownArrow, pSBInfo->pxPopup > 0 ? pSBInfo->pxPopup : pSBInfo->pxBottom);
        break;
    case XTP_HTSCROLLUPPAGE:
        ti.cmdSB = SB_PAGEUP;
        ti.rcTrack = AlongRect(*pSBInfo, pSBInfo->pxUpArrow, pSBInfo->pxThumbTop);
        break;
    case XTP_HTSCROLLDOWNPAGE:
        ti.cmdSB = SB_PAGEDOWN;
        ti.rcTrack = AlongRect(*pSBInfo, pSBInfo->pxThumbBottom, pSBInfo->pxDownArrow);
        break;
    case XTP_HTSCROLLTHUMB:
        // A thumb that fills the space between the arrows can't be dragged. The command stays -1,
        // and the press ends below without taking the capture.
        if (pSBInfo->cpxThumb < pSBInfo->pxDownArrow - pSBInfo->pxUpArrow)
            ti.cmdSB = SB_THUMBPOSITION;
        break;
    default:
        break;
    }
    if (ti.cmdSB == -1)
    {
        m_pTracking = nullptr;
        delete pti;
        return;
    }
    pSBInfo->ht = ht;

    ::SetCapture(hWnd);
    if (ti.cmdSB == SB_THUMBPOSITION)
    {
        ti.bThumbTracking = TRUE;
        const int nThumbSize = pSBInfo->fVert ? ::GetSystemMetrics(SM_CYVTHUMB) : ::GetSystemMetrics(SM_CXHTHUMB);
        const int nThickness = pSBInfo->pxRight - pSBInfo->pxLeft;
        // The pointer may stray this far from the bar before the drag snaps back. InflateRect
        // widens both sides, so a vertical bar 17 pixels thick allows 136 pixels to its left and
        // to its right.
        ti.rcTrack = pSBInfo->rc;
        if (pSBInfo->fVert)
            ti.rcTrack.InflateRect(8 * nThickness, 2 * nThumbSize);
        else
            ti.rcTrack.InflateRect(2 * nThumbSize, 8 * nThickness);
        // Keeps the grabbed spot under the pointer. A thumb starting at 44 and pressed at 50 gives
        // -6, so a move to 60 puts its start at 54.
        ti.dpxThumb = bGrabMiddle ? -pSBInfo->cpxThumb / 2 : pSBInfo->pxThumbTop - (pSBInfo->fVert ? point.y : point.x);
        ti.pxOld = pSBInfo->pxThumbTop;
        ti.bInside = TRUE;
        DoScroll(SB_THUMBTRACK, ti.posNew);
        // The thumb jumps to the press at once. MK_LBUTTON must be passed, because ThumbTrack
        // takes a move without it as the end of the drag.
        if (bGrabMiddle)
            ThumbTrack(ti, WM_MOUSEMOVE, MK_LBUTTON, point);
    }
    else
    {
        ButtonTrack(ti, WM_LBUTTONDOWN, point);
    }
    RedrawScrollBar();

    // Ends on the button's release, when the window is destroyed, or when another window takes the
    // capture. Messages for other windows are still dispatched, so the rest of the program keeps
    // running.
    while (ti.bTracking && ::IsWindow(hWnd) && ::GetCapture() == hWnd)
    {
        MSG msg;
        if (!::GetMessage(&msg, NULL, 0, 0))
        {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == XTP_TID_SCROLLREPEAT)
        {
            ContinueRepeat(ti);
        }
        else if (msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == XTP_TID_SCROLLANIMATION)
        {
            OnAnimationTimer();
        }
        else if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST && msg.hwnd == hWnd)
        {
            // With the capture held, a pointer left of or above the window has negative
            // coordinates; without the casts to short, -5 would arrive as 65531.
            const CPoint pt((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam));
            // The wheel message carries screen coordinates, which would misplace the pointer for
            // the repeat and for the final hit test.
            if (msg.message != WM_MOUSEWHEEL)
                ti.ptLast = pt;
            OnTrackMessage(ti, msg.message, msg.wParam, pt);
        }
        else
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }

    // A scroll command may have destroyed the window, and then no closing commands are sent.
    const BOOL bWindowAlive = ::IsWindow(hWnd);
    const CPoint ptLast = ti.ptLast;
    if (bWindowAlive)
        EndTracking(ti);
    m_pTracking = nullptr;
    delete pti;
    pSBInfo->ht = 0;
    if (!bWindowAlive)
        return;

    // A drag leaves the thumb at the pointer's pixel; the new layout moves it to where the
    // position puts it.
    CalcScrollBar();
    m_nHotHit = HitTest(ptLast);
    RedrawScrollBar();

    // Keeps pumping messages after the release while m_bAnimation is set. Whoever sets the flag
    // has to clear it, or the call returns only on WM_QUIT or when the window goes.
    while (m_bAnimation && ::IsWindow(hWnd))
    {
        MSG msg;
        if (!::GetMessage(&msg, NULL, 0, 0))
        {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == XTP_TID_SCROLLANIMATION)
            OnAnimationTimer();
        else
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
}

void CXTPScrollBase::OnTrackMessage(TRACKINFO& ti, UINT message, WPARAM wParam, CPoint pt)
{
    if (ti.bThumbTracking)
        ThumbTrack(ti, message, wParam, pt);
    else
        ButtonTrack(ti, message, pt);
}

void CXTPScrollBase::ButtonTrack(TRACKINFO& ti, UINT message, CPoint pt)
{
    UINT nRepeat = 0;
    switch (message)
    {
    case WM_LBUTTONDOWN:
        // The first repeat waits longer than the later ones: a double-click time of 500 ms gives
        // 400 ms after the press and 50 ms after re-entering the part.
        nRepeat = ::GetDoubleClickTime() * 4 / 5;
        break;
    case WM_MOUSEMOVE:
        nRepeat = ::GetDoubleClickTime() / 10;
        break;
    case WM_LBUTTONUP:
        ti.bTracking = FALSE;
        return;
    default:
        return;
    }

    const BOOL bInside = ti.rcTrack.PtInRect(pt);
    // Only crossing the part's edge matters. The press itself must pass, as it sends the first
    // command and arms the timer.
    if (bInside == ti.bInside && message != WM_LBUTTONDOWN)
        return;
    ti.bInside = bInside;
    RedrawScrollBar();
    if (!bInside)
    {
        if (ti.hTimerSB)
        {
            ::KillTimer(ti.hWnd, XTP_TID_SCROLLREPEAT);
            ti.hTimerSB = 0;
        }
        return;
    }
    m_nRepeatDelay = nRepeat;
    ti.hTimerSB = ::SetTimer(ti.hWnd, XTP_TID_SCROLLREPEAT, nRepeat, nullptr);
    DoScroll(ti.cmdSB, 0);
}

void CXTPScrollBase::ContinueRepeat(TRACKINFO& ti)
{
    if (!ti.hTimerSB)
        return;
    // The pointer may rest while the timer runs, so the place of the last mouse message counts.
    // Once paging has brought the thumb under it, the test below fails and the repeat stops.
    const CPoint pt = ti.ptLast;
    // The track parts end at the thumb, which the command moved.
    if (ti.cmdSB == SB_PAGEUP || ti.cmdSB == SB_PAGEDOWN)
    {
        CalcScrollBar();
        const SCROLLBARPOSINFO& spi = *ti.pSBInfo;
        ti.rcTrack = ti.cmdSB == SB_PAGEUP ? AlongRect(spi, spi.pxUpArrow, spi.pxThumbTop)
                                           : AlongRect(spi, spi.pxThumbBottom, spi.pxDownArrow);
    }
    if (!ti.rcTrack.PtInRect(pt))
    {
        ::KillTimer(ti.hWnd, XTP_TID_SCROLLREPEAT);
        ti.hTimerSB = 0;
        ti.bInside = FALSE;
        RedrawScrollBar();
        return;
    }
    m_nRepeatDelay = ::GetDoubleClickTime() / 10;
    // Setting the timer again under the same id replaces the longer first delay with the short
    // one.
    ti.hTimerSB = ::SetTimer(ti.hWnd, XTP_TID_SCROLLREPEAT, m_nRepeatDelay, nullptr);
    DoScroll(ti.cmdSB, 0);
}

void CXTPScrollBase::ThumbTrack(TRACKINFO& ti, UINT message, WPARAM wParam, CPoint pt)
{
    // A move without the left button means that its release went elsewhere, so the drag ends here
    // too.
    if (message == WM_LBUTTONUP || ((message == WM_MOUSEMOVE) && !(wParam & MK_LBUTTON)))
    {
        ti.bTracking = FALSE;
        return;
    }
    if (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN)
        return;

    SCROLLBARPOSINFO& spi = *ti.pSBInfo;
    CXTPScrollBarPaintManager* pPaintManager = GetScrollBarPaintManager();
    const BOOL bFixedThumb = pPaintManager && pPaintManager->m_nThumbWidth > 0;
    int px;
    int pos;
    if (!ti.rcTrack.PtInRect(pt) && !bFixedThumb)
    {
        // Outside the widened area the drag offers the starting position again, and px = -1 keeps
        // the thumb's pixels from following the pointer. A thumb of fixed width skips this and
        // stays clamped to the track.
        pos = ti.posOld;
        px = -1;
    }
    else
    {
        px = std::clamp((int)(spi.fVert ? pt.y : pt.x) + ti.dpxThumb, spi.pxStart, spi.pxStart + std::max(spi.cpx, 0));
        pos = PosFromPixel(spi, px);
    }
    if (ti.posNew != pos)
    {
        ti.posNew = pos;
        DoScroll(SB_THUMBTRACK, pos);
    }
    ti.pxOld = px >= 0 ? px : spi.pxThumbTop;
    if (px >= 0)
    {
        // The thumb follows the pointer pixel by pixel, even while several pixels stand for the
        // same position and no command is sent.
        spi.pxThumbTop = px;
        spi.pxThumbBottom = px + spi.cpxThumb;
    }
    RedrawScrollBar();
}

void CXTPScrollBase::EndTracking(TRACKINFO& ti)
{
    if (::GetCapture() == ti.hWnd)
        ::ReleaseCapture();
    if (ti.bThumbTracking)
    {
        // The final position goes out before SB_ENDSCROLL. A drag released outside the widened
        // area reports the position it started from.
        DoScroll(SB_THUMBPOSITION, ti.posNew);
        RedrawScrollBar();
        DoScroll(SB_ENDSCROLL, 0);
    }
    else
    {
        if (ti.hTimerSB)
            ::KillTimer(ti.hWnd, XTP_TID_SCROLLREPEAT);
        ti.hTimerSB = 0;
        DoScroll(SB_ENDSCROLL, 0);
    }
}
