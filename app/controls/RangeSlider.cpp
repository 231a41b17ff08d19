/*
 * Holds a selected range inside its limits, draws it as two thumbs and turns mouse drags and arrow
 * keys into new values. The setters store values, clamp them and ask for a repaint; they notify
 * the parent only when clamping had to move an end. Painting computes the channel length and both
 * thumb rectangles, and the mouse and key handlers rely on these, so input changes nothing until
 * the slider has been painted with room for a channel. Drags and accepted keys store the values
 * first and then notify the parent synchronously.
 */
#include "app/controls/RangeSlider.h"

#include "app/controls/MemDC.h"

#include <algorithm>
#include <cmath>

UINT RangeChangedMessage()
{
    // Windows gives the same number for the same string to every caller in the session, so the
    // parent can compare against this function's result. The static keeps the registration to one
    // call.
    static const UINT id = ::RegisterWindowMessage("RANGE_CHANGED{2E7439A4-12DB-42a2-BB95-3462B3EC39CE}CRangeSlider");
    return id;
}

BEGIN_MESSAGE_MAP(CRangeSlider, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CRangeSlider::CRangeSlider()
{
    // The class has to exist before any window names it, including one made from a dialog
    // template, so constructing the object is enough to prepare for either way of creation.
    RegisterWndClass();
}

void CRangeSlider::RegisterWndClass()
{
    const HINSTANCE hInst = AfxGetInstanceHandle();
    WNDCLASS wndcls = {};
    // Every constructor call comes through here, so an existing registration is simply accepted.
    if (::GetClassInfo(hInst, kClassName, &wndcls))
        return;
    // No background brush is set, so the window is not erased before OnPaint draws it.
    wndcls.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wndcls.lpfnWndProc = ::DefWindowProc;
    wndcls.hInstance = hInst;
    wndcls.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wndcls.lpszClassName = kClassName;
    if (!AfxRegisterClass(&wndcls))
        AfxThrowResourceException();
}

BOOL CRangeSlider::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(kClassName, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CRangeSlider::NotifyParent(WPARAM part)
{
    // Values may be set before the window exists; they are stored without any message.
    if (!m_hWnd)
        return;
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessage(parent, RangeChangedMessage(), part, reinterpret_cast<LPARAM>(this));
}

void CRangeSlider::Repaint()
{
    if (m_hWnd)
        Invalidate();
}

// The order of the four checks matters. With limits 0 to 10 and a range of 12 to 15, the right end
// drops to 10 and only then does the last check pull the left end down to 10. A range of -5 to -2
// is caught by the first two checks and becomes 0 to 0.
void CRangeSlider::ClampRange()
{
    if (m_Left < m_Min)
    {
        m_Left = m_Min;
        NotifyParent(partLeft);
    }
    if (m_Right < m_Left)
    {
        m_Right = m_Left;
        NotifyParent(partRight);
    }
    if (m_Right > m_Max)
    {
        m_Right = m_Max;
        NotifyParent(partRight);
    }
    if (m_Left > m_Right)
    {
        m_Left = m_Right;
        NotifyParent(partLeft);
    }
}

void CRangeSlider::SetMinMax(double a, double b)
{
    // The arguments may come in either order. In inverted mode they are plain values and are
    // negated here: 0 and 10 are held as -10 to 0, the swap keeping m_Min the smaller.
    const double lo = std::min(a, b), hi = std::max(a, b);
    m_Min = m_bInverted ? -hi : lo;
    m_Max = m_bInverted ? -lo : hi;
    ClampRange();
    Repaint();
}

void CRangeSlider::SetRange(double a, double b)
{
    const double lo = std::min(a, b), hi = std::max(a, b);
    m_Left = m_bInverted ? -hi : lo;
    m_Right = m_bInverted ? -lo : hi;
    ClampRange();
    Repaint();
}

void CRangeSlider::SetLeft(double v)
{
    // The value is taken in its held form, as GetLeft returns it. It stops at the right end
    // instead of pushing it: with the right end at 5, asking for 8 gives 5.
    m_Left = std::min(v, m_Right);
    ClampRange();
    Repaint();
}

void CRangeSlider::SetRight(double v)
{
    m_Right = std::max(v, m_Left);
    ClampRange();
    Repaint();
}

void CRangeSlider::SetVisualMinMax(double a, double b)
{
    double lo = m_bInverted ? -b : a;
    double hi = m_bInverted ? -a : b;
    if (lo > hi)
        std::swap(lo, hi);
    // std::clamp needs its lower bound not above its upper one, which the inner std::max ensures.
    // A visual range wholly outside the limits collapses: 12 to 20 within 0 to 10 becomes 10 to
    // 10, which VisualSpan treats as empty.
    m_VisualMin = std::clamp(lo, m_Min, std::max(m_Min, m_Max));
    m_VisualMax = std::clamp(hi, m_Min, std::max(m_Min, m_Max));
    Repaint();
}

void CRangeSlider::SetVisualMode(BOOL bVisual)
{
    if (!bVisual == !m_bVisualMode)
        return;
    m_bVisualMode = bVisual;
    Repaint();
}

void CRangeSlider::SetVerticalMode(BOOL bVertical)
{
    m_bHorizontal = !bVertical;
    Repaint();
}

void CRangeSlider::SetInvertedMode(BOOL bInverted)
{
    // Comparing the negations compares truth values, so 1 and 2 count as the same mode. Without
    // this return, setting the same mode twice would negate the values back.
    if (!bInverted == !m_bInverted)
        return;
    m_bInverted = bInverted;
    // Negating a range swaps its ends: 2 to 5 within 0 to 10 becomes -5 to -2 within -10 to 0. The
    // value 2 thus moves from a fifth of the way along the channel to four fifths. The parent is
    // not notified.
    const double left = m_Left;
    m_Left = -m_Right;
    m_Right = -left;
    const double min = m_Min;
    m_Min = -m_Max;
    m_Max = -min;
    const double vmin = m_VisualMin;
    m_VisualMin = -m_VisualMax;
    m_VisualMax = -vmin;
    Repaint();
}

int CRangeSlider::Position(double value) const
{
    const double span = m_Max - m_Min;
    // An empty range or missing channel would make the division meaningless, so every value then
    // lies at the start of the channel and the two thumbs meet there.
    if (span <= 0.0 || m_nChannelLength <= 0)
        return m_nThumbWidth;
    // With a thumb of 10, a channel of 200 and limits 0 to 10, the value 2.5 lies at 10 + 50 = 60.
    // The fraction of a pixel is cut off.
    return m_nThumbWidth + static_cast<int>((value - m_Min) / span * m_nChannelLength);
}

bool CRangeSlider::VisualSpan(int& from, int& to) const
{
    if (!m_bVisualMode || !(m_VisualMin < m_VisualMax))
        return false;
    // The highlight is cut to the selection: a visual range of 4 to 9 with a selection of 2 to 5
    // shows 4 to 5. If the two do not overlap, from is not below to and nothing is drawn.
    from = Position(std::max(m_VisualMin, m_Left));
    to = Position(std::min(m_VisualMax, m_Right));
    return from < to;
}

void CRangeSlider::PaintThumb(CDC* pDC, const CRect& rc, int nDirection)
{
    pDC->FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
    pDC->Draw3dRect(rc, ::GetSysColor(COLOR_3DHILIGHT), ::GetSysColor(COLOR_BTNSHADOW));

    // The triangle takes the middle third along the slider and two thirds across, its point
    // towards the range.
    const int third = m_nThumbWidth / 3;
    CBrush brush(::GetSysColor(COLOR_BTNTEXT));
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    POINT pts[3];
    if (m_bHorizontal)
    {
        const int cy = (rc.top + rc.bottom) / 2;
        // For a left thumb from 50 to 60, third is 3, so the base is at 53 and the tip at 56. A
        // right thumb from 100 to 110 has its base at 106 and its tip at 103.
        const int base = nDirection > 0 ? rc.left + third : rc.right - 1 - third;
        const int tip = base + nDirection * third;
        pts[0] = {base, cy - third};
        pts[1] = {base, cy + third};
        pts[2] = {tip, cy};
    }
    else
    {
        const int cx = (rc.left + rc.right) / 2;
        const int base = nDirection > 0 ? rc.top + third : rc.bottom - 1 - third;
        const int tip = base + nDirection * third;
        pts[0] = {cx - third, base};
        pts[1] = {cx + third, base};
        pts[2] = {cx, tip};
    }
    pDC->Polygon(pts, 3);
    // The old pen and brush go back before the local ones are destroyed.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CRangeSlider::PaintHorizontal(CDC* pDC, const CRect& rcClient)
{
    // This must come before the first call of Position, which divides the channel. A client 220
    // wide leaves 200; one narrower than two thumbs gives a negative length, which the other
    // methods treat as no channel.
    m_nChannelLength = rcClient.Width() - 2 * m_nThumbWidth;
    const int left = Position(m_Left), right = Position(m_Right);
    int from = 0, to = 0;
    if (VisualSpan(from, to))
        pDC->FillSolidRect(CRect(from, rcClient.top, to, rcClient.bottom), RGB(0xFF, 0xFF, 0x96));
    m_rcLeftThumb.SetRect(left - m_nThumbWidth, rcClient.top, left, rcClient.bottom);
    m_rcRightThumb.SetRect(right, rcClient.top, right + m_nThumbWidth, rcClient.bottom);
    PaintThumb(pDC, m_rcLeftThumb, +1);
    PaintThumb(pDC, m_rcRightThumb, -1);
}

void CRangeSlider::PaintVertical(CDC* pDC, const CRect& rcClient)
{
    m_nChannelLength = rcClient.Height() - 2 * m_nThumbWidth;
    // The left value is the upper end here, so values grow downwards.
    const int top = Position(m_Left), bottom = Position(m_Right);
    int from = 0, to = 0;
    if (VisualSpan(from, to))
        pDC->FillSolidRect(CRect(rcClient.left, from, rcClient.right, to), RGB(0xFF, 0xFF, 0x96));
    m_rcLeftThumb.SetRect(rcClient.left, top - m_nThumbWidth, rcClient.right, top);
    m_rcRightThumb.SetRect(rcClient.left, bottom, rcClient.right, bottom + m_nThumbWidth);
    PaintThumb(pDC, m_rcLeftThumb, +1);
    PaintThumb(pDC, m_rcRightThumb, -1);
}

void CRangeSlider::OnPaint()
{
    CPaintDC dc(this);
    CMemDC memDC(&dc);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (m_bHorizontal)
        PaintHorizontal(&memDC, rcClient);
    else
        PaintVertical(&memDC, rcClient);
    if (::GetFocus() == m_hWnd)
    {
        CRect rcFocus = rcClient;
        rcFocus.DeflateRect(3, 3);
        memDC.DrawFocusRect(rcFocus);
    }
}

void CRangeSlider::OnLButtonDown(UINT, CPoint point)
{
    SetFocus();
    Invalidate();
    if (m_bTracking)
        return;
    // The gap between the thumbs can be dragged too, less a pixel on each side: thumbs at 50 to 60
    // and 100 to 110 leave 61 to 99. When the thumbs meet, this rectangle is inverted and contains
    // no point.
    CRect rcMiddle;
    if (m_bHorizontal)
        rcMiddle.SetRect(m_rcLeftThumb.right + 1, m_rcLeftThumb.top, m_rcRightThumb.left - 1, m_rcLeftThumb.bottom);
    else
        rcMiddle.SetRect(m_rcLeftThumb.left, m_rcLeftThumb.bottom + 1, m_rcLeftThumb.right, m_rcRightThumb.top - 1);
    const CRect* grabbed = nullptr;
    if (m_rcLeftThumb.PtInRect(point))
    {
        m_TrackedPart = partLeft;
        grabbed = &m_rcLeftThumb;
    }
    else if (m_rcRightThumb.PtInRect(point))
    {
        m_TrackedPart = partRight;
        grabbed = &m_rcRightThumb;
    }
    else if (rcMiddle.PtInRect(point))
    {
        m_TrackedPart = partMiddle;
        grabbed = &rcMiddle;
    }
    if (!grabbed)
        return;
    m_bTracking = TRUE;
    const CPoint centre = grabbed->CenterPoint();
    // Remembering where the press fell relative to the part's centre keeps the part from jumping
    // under the mouse at the first move.
    m_ptDragOffset = CPoint(point.x - centre.x, point.y - centre.y);
    // Capture keeps the moves and the button release coming when the mouse leaves the window.
    SetCapture();
}

void CRangeSlider::OnMouseMove(UINT, CPoint point)
{
    // Before the first paint, or in a window too short for a channel, positions mean nothing.
    if (!m_bTracking || m_nChannelLength <= 0)
        return;
    const double p = m_bHorizontal ? point.x - m_ptDragOffset.x : point.y - m_ptDragOffset.y;
    const double span = m_Max - m_Min;
    const double length = m_nChannelLength;
    const int thumb = m_nThumbWidth;
    switch (m_TrackedPart)
    {
    case partLeft:
        // Here p is the thumb's centre, half a thumb before the value's position. With a thumb of
        // 10, a channel of 200 and limits 0 to 10, a centre at 55 gives 50 / 200 * 10 = 2.5, the
        // inverse of Position.
        m_Left = (p - thumb / 2) / length * span + m_Min;
        m_Left = std::max(std::min(m_Left, m_Right), m_Min);
        break;
    case partRight:
        // The right thumb's centre lies half a thumb beyond its value, hence one and a half thumbs
        // from the client's edge.
        m_Right = (p - 3 * thumb / 2) / length * span + m_Min;
        m_Right = std::min(std::max(m_Right, m_Left), m_Max);
        break;
    case partMiddle:
    {
        const double centre = (p - thumb) / length * span + m_Min;
        const double width = m_Right - m_Left;
        m_Left = centre - width / 2;
        m_Right = centre + width / 2;
        // At a limit the range is shifted, not shortened: a width of 3 centred on 1 would be -0.5
        // to 2.5 and becomes 0 to 3.
        if (m_Left < m_Min)
        {
            m_Left = m_Min;
            m_Right = m_Min + width;
        }
        if (m_Right > m_Max)
        {
            m_Right = m_Max;
            m_Left = m_Max - width;
        }
        break;
    }
    }
    NotifyParent(m_TrackedPart);
    Invalidate();
}

void CRangeSlider::OnLButtonUp(UINT, CPoint)
{
    m_bTracking = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Invalidate();
}

void CRangeSlider::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    Invalidate();
}

void CRangeSlider::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    Invalidate();
}

UINT CRangeSlider::OnGetDlgCode()
{
    // Inside a dialog the arrow keys would otherwise move the focus between controls and not reach
    // OnKeyDown.
    return DLGC_WANTARROWS;
}

void CRangeSlider::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const UINT down = m_bHorizontal ? VK_LEFT : VK_UP;
    const UINT up = m_bHorizontal ? VK_RIGHT : VK_DOWN;
    if ((nChar != down && nChar != up) || (::GetKeyState(VK_CONTROL) & 0x8000))
    {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (m_nChannelLength <= 0)
        return;
    // One key press moves by one pixel's worth: limits 0 to 10 over a channel of 200 give 0.05.
    // Equal limits give a step of 0, which must not reach the divisions below.
    const double step = (m_Max - m_Min) / m_nChannelLength;
    if (!(step > 0.0))
        return;
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // Adding 0.5 rounds to the nearest step, so a value left between steps by a drag joins the
    // grid: 2.52 is step 50, and the next key up gives 2.55.
    long long l = static_cast<long long>((m_Left - m_Min) / step + 0.5);
    long long r = static_cast<long long>((m_Right - m_Min) / step + 0.5);
    const int delta = nChar == up ? 1 : -1;
    // With Shift held the left step stays and only the right one moves, so the range grows or
    // shrinks.
    if (!shift)
        l += delta;
    r += delta;
    // A range that would leave the channel, or whose right end would pass its left, stays.
    if (l < 0 || r > m_nChannelLength || r < l)
        return;
    m_Left = l * step + m_Min;
    m_Right = r * step + m_Min;
    NotifyParent(shift ? partLeft : partMiddle);
    Invalidate();
}
