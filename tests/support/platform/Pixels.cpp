#include "tests/support/platform/Pixels.h"

#include "platform/display/Display.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/paint/WinPaint.h"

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

} // namespace

COLORREF ScreenPixel(HWND hwnd, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    HWND top = GetAncestor(hwnd, GA_ROOT);
    RECT r;
    GetWindowRect(top, &r);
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
    HBITMAP bitmap = CreateCompatibleBitmap(screen, img.width, img.height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessage(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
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
    for (auto& p : out)
        p &= 0x00FFFFFF;
    return out;
}

} // namespace vextest
