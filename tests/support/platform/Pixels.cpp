/*
 * Reads colours back by three routes: a top-level window's surface, a memory DC that a window is
 * asked to paint into, and the bits of a bitmap. PrintedUnlikeShown captures a window both from
 * its window DC and through WM_PRINT, compares the two as pixel arrays and charges each difference
 * to the window that DeepestAt finds there. UnlikeShownWithEachWindowRedrawnAlone repeats that
 * comparison after repainting each visible descendant and joins the descriptions.
 */
#include "tests/support/platform/Pixels.h"

#include "platform/display/Display.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/paint/WinPaint.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <sstream>

namespace vextest
{

namespace
{

COLORREF ToColor(uint32_t p)
{
    return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
}

// The pixel at (x, y) of the top-level window's surface, in that window's coordinates.
COLORREF SurfacePixel(HWND top, int x, int y)
{
    return ToColor(plat::SurfacePixel(*plat::display::GetWindowImage(top).pixels, x, y));
}

// The deepest visible window under a screen point, from hwnd down (the top of each z-order first).
HWND DeepestAt(HWND hwnd, POINT p)
{
    // The first match in z-order wins and the search never returns to a sibling below it. PtInRect
    // leaves out the right and bottom edges, so adjoining siblings do not both claim a pixel. With
    // no match the result is hwnd itself, whether or not it contains the point.
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        RECT r;
        GetWindowRect(child, &r);
        if (IsWindowVisible(child) && PtInRect(&r, p))
            return DeepestAt(child, p);
    }
    return hwnd;
}

} // namespace

COLORREF ScreenPixel(HWND hwnd, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    HWND top = GetAncestor(hwnd, GA_ROOT);
    RECT r;
    GetWindowRect(top, &r);
    // The surface starts at the window's corner, frame included, hence the detour through the
    // screen. With the window at (100, 50) and its client area at (104, 74), client point (2, 3)
    // is screen (106, 77) and surface (6, 27).
    return SurfacePixel(top, p.x - r.left, p.y - r.top);
}

COLORREF FramePixel(HWND hwnd, int x, int y)
{
    HWND top = GetAncestor(hwnd, GA_ROOT);
    RECT w, t;
    GetWindowRect(hwnd, &w);
    GetWindowRect(top, &t);
    return SurfacePixel(top, w.left - t.left + x, w.top - t.top + y);
}

Image PrintClient(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    Image img;
    img.width = rc.right;
    img.height = rc.bottom;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and one compatible with
    // it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, img.width, img.height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessage(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    // Row by row, the order in which Image::At computes its index.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return img;
}

HBITMAP PrintWindowImage(HWND hWnd, int cx, int cy)
{
    // One missing size replaces both: 200 by 0 gives the window's own size, not 200 wide.
    if (cx <= 0 || cy <= 0)
    {
        RECT rc;
        ::GetWindowRect(hWnd, &rc);
        cx = rc.right - rc.left;
        cy = rc.bottom - rc.top;
    }
    HDC hdcScreen = ::GetDC(nullptr);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, cx, cy);
    ::ReleaseDC(nullptr, hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    ::PrintWindow(hWnd, hdc, 0);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return hbm;
}

// A bitmap can be selected into only one DC at a time, so the caller must not have it selected
// elsewhere.
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

std::vector<uint32_t> BitmapPixels(HBITMAP bitmap, int& width, int& height)
{
    // If GetObject cannot read the handle, bm stays zero, so both sizes come back 0 and the result
    // is empty.
    BITMAP bm{};
    GetObject(bitmap, sizeof(bm), &bm);
    width = bm.bmWidth;
    height = bm.bmHeight;
    std::vector<uint32_t> out(size_t(width) * size_t(height));
    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC dc = CreateCompatibleDC(nullptr);
    GetDIBits(dc, bitmap, 0, UINT(height), out.data(), &bmi, DIB_RGB_COLORS);
    DeleteDC(dc);
    // Clears the top byte so that whole values can be compared without alpha making a difference.
    for (auto& p : out)
        p &= 0x00FFFFFF;
    return out;
}

PrintDifference PrintedUnlikeShown(HWND hwnd, const std::vector<HWND>& leftOut)
{
    RECT window{};
    GetWindowRect(hwnd, &window);
    const int cx = window.right - window.left, cy = window.bottom - window.top;
    HDC screen = GetDC(nullptr);
    HDC shown = CreateCompatibleDC(screen), printed = CreateCompatibleDC(screen);
    HBITMAP shownBitmap = CreateCompatibleBitmap(screen, cx, cy);
    HBITMAP printedBitmap = CreateCompatibleBitmap(screen, cx, cy);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldShown = SelectObject(shown, shownBitmap), oldPrinted = SelectObject(printed, printedBitmap);
    // A window DC has its origin at the window's corner, frame included, so the same (x, y) means
    // the same spot in both bitmaps.
    HDC windowDC = GetWindowDC(hwnd);
    BitBlt(shown, 0, 0, cx, cy, windowDC, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, windowDC);
    SendMessage(hwnd, WM_PRINT, reinterpret_cast<WPARAM>(printed),
                PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    // GetDIBits requires that the bitmap is not selected into a DC, so both are released before
    // BitmapPixels reads them.
    SelectObject(shown, oldShown);
    SelectObject(printed, oldPrinted);
    DeleteDC(shown);
    DeleteDC(printed);
    int width = 0, height = 0;
    const std::vector<uint32_t> a = BitmapPixels(shownBitmap, width, height);
    const std::vector<uint32_t> b = BitmapPixels(printedBitmap, width, height);
    DeleteObject(shownBitmap);
    DeleteObject(printedBitmap);

    std::vector<RECT> skipped;
    for (HWND h : leftOut)
    {
        RECT r;
        GetWindowRect(h, &r);
        skipped.push_back(r);
    }
    // Outside the window's own region the screen shows what lies below it.
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    // ERROR means that the window has no region, and then no pixel is left out on that account.
    // The region is relative to the window's corner, so x and y are tested as they are.
    const bool shaped = GetWindowRgn(hwnd, shape) != ERROR;
    PrintDifference diff;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const size_t i = size_t(y) * width + x;
            if (a[i] == b[i] || (shaped && !PtInRegion(shape, x, y)))
                continue;
            // The rectangles in leftOut and those DeepestAt tests are in screen coordinates,
            // unlike the bitmap's x and y.
            const POINT p{window.left + x, window.top + y};
            if (std::any_of(skipped.begin(), skipped.end(), [&](const RECT& r) { return PtInRect(&r, p) != 0; }))
                continue;
            PrintDifference::Where& where = diff.byWindow[DeepestAt(hwnd, p)];
            // A new map entry starts at zero, so its first pixel in row order is the one kept.
            if (where.count++ == 0)
                where.first = {x, y};
            ++diff.count;
        }
    DeleteObject(shape);
    return diff;
}

namespace
{

void RedrawEachAlone(HWND top, HWND parent, const std::vector<HWND>& leftOut, std::string& faults)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        // Skips the whole subtree, since the children of a hidden window are not shown either.
        if (!IsWindowVisible(child))
            continue;
        // RDW_UPDATENOW paints before the call returns, so the comparison sees the result without
        // pumping messages. Only this child and its descendants are invalidated, so a sibling it
        // painted over is not asked to repaint and the damage stays visible.
        RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // Compares all of the top window, because the damage may lie outside the child just
        // repainted.
        const PrintDifference diff = PrintedUnlikeShown(top, leftOut);
        if (diff.count)
        {
            char cls[64] = {};
            GetClassName(child, cls, sizeof cls);
            faults += std::string("after ") + cls + " " + std::to_string(GetDlgCtrlID(child)) + " repainted:\n" +
                      diff.Describe();
        }
        RedrawEachAlone(top, child, leftOut, faults);
    }
}

} // namespace

std::string UnlikeShownWithEachWindowRedrawnAlone(HWND hwnd, const std::vector<HWND>& leftOut)
{
    std::string faults;
    // The first argument is the window compared and the second the one whose children are walked;
    // hwnd itself is never redrawn.
    RedrawEachAlone(hwnd, hwnd, leftOut, faults);
    return faults;
}

std::string PrintDifference::Describe() const
{
    std::ostringstream out;
    // Lines follow the map's handle order, not z-order. Class and id are read now, so the windows
    // must still exist when this is called.
    for (const auto& [hwnd, where] : byWindow)
    {
        char cls[64] = {};
        GetClassName(hwnd, cls, sizeof cls);
        out << cls << " " << GetDlgCtrlID(hwnd) << ": " << where.count << " pixels, the first at " << where.first.x
            << ", " << where.first.y << "\n";
    }
    return out.str();
}

} // namespace vextest
