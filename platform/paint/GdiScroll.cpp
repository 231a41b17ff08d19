// Scrolling pixels: ScrollDC moves what a DC shows and reports what it uncovered; ScrollWindowEx
// does so for a client area, carrying the window's update region and its children along; and
// PrintWindow, which renders a window and copies its pixels.
#include "platform/paint/GdiWindows.h"

#include <algorithm>

using namespace plat;
using namespace plat::paint;

namespace
{

// Scrolls the pixels of dc (device coordinates) and answers the uncovered area, in device
// coordinates: the part of scroll∩clip no visible source pixel landed on.
Region ScrollPixels(DcObject& dc, int dx, int dy, const RECT& scroll, const RECT& clip)
{
    Surface* s = dc.Pixels();
    const RECT extent{0, 0, dc.Width(), dc.Height()};
    const RECT area = IntersectRects(IntersectRects(scroll, clip), extent);
    if (!s || IsEmptyRect(area))
        return Region();
    // Where drawing may land, back in device coordinates.
    Region visible = dc.Clip();
    visible.Offset(-dc.origin.x, -dc.origin.y);
    Region source = Region::Combine(Region(IntersectRects(scroll, extent)), visible, RGN_AND);
    Region landed = source;
    landed.Offset(dx, dy);
    landed = Region::Combine(landed.Intersect(area), visible, RGN_AND);
    Region onSurface = landed;
    onSurface.Offset(dc.origin.x, dc.origin.y);
    MovePixels(*s, onSurface, dx, dy);
    return Region::Combine(Region(area), landed, RGN_DIFF);
}

void SetRegionOut(HRGN h, const Region& r)
{
    if (auto o = FindRegion(h))
        o->rgn = r;
}

} // namespace

BOOL ScrollDC(HDC hDC, int dx, int dy, const RECT* lprcScroll, const RECT* lprcClip, HRGN hrgnUpdate, LPRECT lprcUpdate)
{
    auto dc = FindDC(hDC);
    if (!dc)
        return FALSE;
    dx = ClampCoord(dx);
    dy = ClampCoord(dy);
    const RECT all{-kCoordLimit, -kCoordLimit, kCoordLimit, kCoordLimit};
    auto device = [&](const RECT* r)
    {
        return r ? dc->ToDeviceRect(ClampCoord(r->left), ClampCoord(r->top), ClampCoord(r->right),
                                    ClampCoord(r->bottom))
                 : all;
    };
    Region uncovered = ScrollPixels(*dc, dx, dy, device(lprcScroll), device(lprcClip));
    // Back to logical coordinates (scrolling is defined for unscaled mappings).
    const POINT o = dc->FromDevice(0, 0);
    uncovered.Offset(o.x, o.y);
    SetRegionOut(hrgnUpdate, uncovered);
    if (lprcUpdate)
        *lprcUpdate = uncovered.Empty() ? RECT{0, 0, 0, 0} : uncovered.Box();
    return TRUE;
}

int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags)
{
    Placement p;
    if (!GetPlacement(hWnd, p))
        return ERROR;
    dx = ClampCoord(dx);
    dy = ClampCoord(dy);
    const RECT client{0, 0, p.client.right - p.client.left, p.client.bottom - p.client.top};
    const RECT scroll = prcScroll ? IntersectRects(*prcScroll, client) : client;
    const RECT clip = prcClip ? IntersectRects(*prcClip, client) : client;
    const bool children = (flags & SW_SCROLLCHILDREN) != 0;

    HDC hdc = WindowDC(hWnd, nullptr, DCX_CACHE | DCX_USESTYLE | (children ? 0 : DCX_CLIPCHILDREN));
    Region uncovered;
    if (auto dc = FindDC(hdc))
        uncovered = ScrollPixels(*dc, dx, dy, scroll, clip);
    ReleaseDC(hWnd, hdc);

    // The invalid part of the scrolled area moves with its pixels.
    const RECT inWindow{p.client.left - p.window.left, p.client.top - p.window.top, 0, 0};
    {
        std::lock_guard<RecursiveLock> g(StateLock());
        WindowState& st = State(hWnd);
        Region area(IntersectRects(scroll, clip));
        area.Offset(inWindow.left, inWindow.top);
        Region moving = Region::Combine(st.update, area, RGN_AND);
        if (!moving.Empty())
        {
            st.update = Region::Combine(st.update, moving, RGN_DIFF);
            moving.Offset(dx, dy);
            st.update = Region::Combine(st.update, moving.Intersect(area.Box()), RGN_OR);
        }
    }

    if (children)
    {
        for (HWND c = GetWindow(hWnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        {
            RECT r{};
            GetWindowRect(c, &r);
            MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&r), 2);
            RECT hit{};
            if (!prcScroll || IntersectRect(&hit, &r, &scroll))
                SetWindowPos(c, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    if (flags & SW_INVALIDATE)
    {
        Region area = uncovered;
        area.Offset(inWindow.left, inWindow.top);
        Invalidate(hWnd, area, RDW_INVALIDATE | (flags & SW_ERASE ? RDW_ERASE : 0) | RDW_ALLCHILDREN);
    }
    SetRegionOut(hrgnUpdate, uncovered);
    if (prcUpdate)
        *prcUpdate = uncovered.Empty() ? RECT{0, 0, 0, 0} : uncovered.Box();
    return uncovered.Complexity();
}

BOOL ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect)
{
    // Without a rectangle the whole client area scrolls, children with it.
    const UINT flags = SW_INVALIDATE | SW_ERASE | (lpRect ? 0 : SW_SCROLLCHILDREN);
    return ScrollWindowEx(hWnd, XAmount, YAmount, lpRect, lpClipRect, nullptr, nullptr, flags) != ERROR;
}

BOOL PrintWindow(HWND hwnd, HDC hdcBlt, UINT nFlags)
{
    Placement p;
    if (!FindDC(hdcBlt) || !GetPlacement(hwnd, p))
        return FALSE;
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const RECT area = (nFlags & PW_CLIENTONLY) ? p.client : p.window;
    HDC src = CreateSurfaceDC(RootSurface(p.root), POINT{area.left, area.top}, area.right - area.left,
                              area.bottom - area.top, nullptr);
    BOOL ok = BitBlt(hdcBlt, 0, 0, area.right - area.left, area.bottom - area.top, src, 0, 0, SRCCOPY);
    DeleteDC(src);
    return ok;
}
