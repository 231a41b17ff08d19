// The headless screen: top-level windows' images composed in z-order, layered windows, and PNG
// output of windows and of the screen.
#include "platform/display/Display.h"
#include "platform/display/WinDisplay.h"
#include "platform/paint/GdiWindows.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

using namespace plat;
using namespace plat::paint;

namespace plat::display
{

WindowImage GetWindowImage(HWND topLevel)
{
    WindowImage image;
    {
        std::lock_guard<std::recursive_mutex> g(StateLock());
        if (WindowState* st = FindState(topLevel))
        {
            image.layeredFlags = st->layeredFlags;
            image.alpha = st->alpha;
            image.colorKey = st->colorKey;
            if (st->layeredImage)
            {
                image.pixels = st->layeredImage;
                image.premultiplied = true;
                return image;
            }
        }
    }
    image.pixels = RootSurface(topLevel);
    return image;
}

std::shared_ptr<Surface> ComposeWindowOnScreen(HWND topLevel);

} // namespace plat::display

namespace
{

// dst = src over dst, channel by channel, with src premultiplied; rounding to nearest.
inline uint32_t Over(uint32_t src, uint32_t dst)
{
    const uint32_t a = src >> 24;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        const uint32_t v = std::min<uint32_t>(255, s + (d * (255 - a) + 127) / 255);
        out |= v << shift;
    }
    return out;
}

// src blended with constant alpha a over dst (straight colours).
inline uint32_t Blend(uint32_t src, uint32_t dst, uint32_t a)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
    }
    return out | 0xFF000000u;
}

// Lays one top-level window on `target`, which shows the screen from `origin` on.
void ComposeWindow(Surface& target, POINT origin, HWND hwnd)
{
    display::WindowImage image = display::GetWindowImage(hwnd);
    if (!image.pixels)
        return;
    RECT r{};
    GetWindowRect(hwnd, &r);
    OffsetRect(&r, -origin.x, -origin.y);
    Region shape(RECT{0, 0, image.pixels->width, image.pixels->height});
    if (auto rgn = WindowRegion(hwnd))
        shape = Region::Combine(shape, *rgn, RGN_AND);
    shape.Offset(r.left, r.top);
    shape = shape.Intersect(RECT{0, 0, target.width, target.height});
    const Surface& src = *image.pixels;
    const bool keyed = image.layeredFlags & LWA_COLORKEY;
    const uint32_t key = ColorToPixel(image.colorKey) & 0xFFFFFF;
    const uint32_t alpha = (image.layeredFlags & LWA_ALPHA) ? image.alpha : 255;
    for (const RECT& band : shape.Rects())
        for (LONG y = band.top; y < band.bottom; ++y)
        {
            uint32_t* out = target.Row32(y);
            const uint32_t* in = src.Row32(y - r.top);
            for (LONG x = band.left; x < band.right; ++x)
            {
                const uint32_t p = in[x - r.left];
                if (image.premultiplied)
                    out[x] = Over(p, out[x]);
                else if (keyed && (p & 0xFFFFFF) == key)
                    continue;
                else
                    out[x] = alpha == 255 ? (p | 0xFF000000u) : Blend(p, out[x], alpha);
            }
        }
}

void FillDesktop(Surface& target)
{
    const uint32_t desktop = ColorToPixel(GetSysColor(COLOR_DESKTOP)) | 0xFF000000u;
    for (int y = 0; y < target.height; ++y)
        std::fill(target.Row32(y), target.Row32(y) + target.width, desktop);
}

} // namespace

namespace plat
{

std::shared_ptr<Surface> display::ComposeWindowOnScreen(HWND topLevel)
{
    RECT r{};
    if (!IsWindow(topLevel) || !GetWindowRect(topLevel, &r) || IsRectEmpty(&r))
        return nullptr;
    auto out = NewSurface(r.right - r.left, r.bottom - r.top, 32);
    const POINT origin{r.left, r.top};
    if (!(GetWindowLong(topLevel, GWL_EXSTYLE) & WS_EX_LAYERED) && !WindowRegion(topLevel))
    {
        // An opaque rectangular window shows its own image; the others let what is beneath through.
        ComposeWindow(*out, origin, topLevel);
        return out;
    }
    FillDesktop(*out);
    auto windows = display::VisibleTopLevelWindows();
    if (std::find(windows.begin(), windows.end(), topLevel) == windows.end())
        return out;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    {
        ComposeWindow(*out, origin, *it);
        if (*it == topLevel)
            break;
    }
    return out;
}

namespace
{

void ComposeScreenOn(Surface& screen)
{
    FillDesktop(screen);
    auto windows = display::VisibleTopLevelWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        ComposeWindow(screen, POINT{0, 0}, *it);
}

// The screen at the last idle moment, for VEXEDIT_SCREENSHOT.
struct KeptScreen
{
    std::mutex lock;
    std::shared_ptr<Surface> surface;
    uint64_t generation = 0;
};

KeptScreen& Kept()
{
    static auto* kept = new KeptScreen;
    return *kept;
}

const char* ScreenshotPath()
{
    const char* path = std::getenv("VEXEDIT_SCREENSHOT");
    return path && *path ? path : nullptr;
}

} // namespace

void ComposeScreen()
{
    const SIZE size = display::ScreenSize();
    if (ScreenSurface()->width != size.cx || ScreenSurface()->height != size.cy)
        SetScreenSize(size.cx, size.cy);
    ComposeScreenOn(*ScreenSurface());
}

bool SaveWindowPng(HWND hwnd, const std::string& path, bool clientOnly)
{
    Placement p;
    if (!GetPlacement(hwnd, p))
        return false;
    const RECT area = clientOnly ? p.client : p.window;
    if (IsRectEmpty(&area))
        return false;
    auto src = p.desktop ? ScreenSurface() : display::GetWindowImage(p.root).pixels;
    auto out = NewSurface(area.right - area.left, area.bottom - area.top, 32);
    for (int y = 0; y < out->height; ++y)
        for (int x = 0; x < out->width; ++x)
            if (src->Contains(area.left + x, area.top + y))
                out->Row32(y)[x] = src->Row32(area.top + y)[area.left + x];
    return SavePng(*out, path);
}

bool SaveScreenPng(const std::string& path)
{
    ComposeScreen();
    return SavePng(*ScreenSurface(), path);
}

void KeepScreenshotIfRequested()
{
    if (!ScreenshotPath())
        return;
    KeptScreen& kept = Kept();
    std::lock_guard<std::mutex> g(kept.lock);
    const uint64_t generation = display::ScreenGeneration();
    const SIZE size = display::ScreenSize();
    if (kept.surface && kept.generation == generation && kept.surface->width == size.cx &&
        kept.surface->height == size.cy)
        return;
    // A surface of its own: the screen surface is what GetDC(NULL) draws on.
    auto surface = NewSurface(size.cx, size.cy, 32);
    ComposeScreenOn(*surface);
    kept.surface = surface;
    kept.generation = generation;
}

void WriteScreenshotIfRequested()
{
    const char* path = ScreenshotPath();
    if (!path)
        return;
    std::shared_ptr<Surface> surface;
    {
        std::lock_guard<std::mutex> g(Kept().lock);
        surface = Kept().surface;
    }
    if (surface)
        SavePng(*surface, path);
    else
        SaveScreenPng(path);
}

} // namespace plat

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags)
{
    if (!IsWindow(hwnd) || !(GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) ||
        (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        return FALSE;
    {
        std::lock_guard<std::recursive_mutex> g(StateLock());
        WindowState& st = State(hwnd);
        st.layeredFlags = dwFlags & (LWA_ALPHA | LWA_COLORKEY);
        st.alpha = bAlpha;
        st.colorKey = crKey;
        st.layeredImage.reset(); // the window paints itself again
    }
    paint::PlacementChanged(hwnd);
    display::WindowChanged(hwnd);
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* pcrKey, BYTE* pbAlpha, DWORD* pdwFlags)
{
    if (!IsWindow(hwnd) || !(GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED))
        return FALSE;
    std::lock_guard<std::recursive_mutex> g(StateLock());
    WindowState& st = State(hwnd);
    if (st.layeredImage)
        return FALSE; // the window is driven by UpdateLayeredWindow
    if (pcrKey)
        *pcrKey = st.colorKey;
    if (pbAlpha)
        *pbAlpha = st.alpha;
    if (pdwFlags)
        *pdwFlags = st.layeredFlags;
    return TRUE;
}

BOOL UpdateLayeredWindow(HWND hWnd, HDC /*hdcDst: the screen, implied*/, POINT* pptDst, SIZE* psize, HDC hdcSrc,
                         POINT* pptSrc, COLORREF crKey, BLENDFUNCTION* pblend, DWORD dwFlags)
{
    if (!IsWindow(hWnd) || !(GetWindowLong(hWnd, GWL_EXSTYLE) & WS_EX_LAYERED) ||
        (GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD))
        return FALSE;
    RECT r{};
    GetWindowRect(hWnd, &r);
    SIZE size = psize ? *psize : SIZE{r.right - r.left, r.bottom - r.top};
    if (size.cx < 0 || size.cy < 0)
        return FALSE;
    std::shared_ptr<Surface> image;
    if (hdcSrc)
    {
        auto src = DCSurface(hdcSrc);
        auto dc = FindDC(hdcSrc);
        if (!src || !dc || src->bpp != 32)
            return FALSE;
        const POINT from = pptSrc ? dc->ToDevice(pptSrc->x, pptSrc->y) : POINT{0, 0};
        if (from.x < 0 || from.y < 0 || from.x + size.cx > src->width || from.y + size.cy > src->height)
            return FALSE;
        image = NewSurface(size.cx, size.cy, 32);
        const bool perPixel = (dwFlags & ULW_ALPHA) && pblend && pblend->AlphaFormat == AC_SRC_ALPHA;
        const uint32_t constant = (dwFlags & ULW_ALPHA) && pblend ? pblend->SourceConstantAlpha : 255;
        const uint32_t key = ColorToPixel(crKey) & 0xFFFFFF;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
            {
                uint32_t p = src->Row32(from.y + y)[from.x + x];
                if ((dwFlags & ULW_COLORKEY) && (p & 0xFFFFFF) == key)
                    p = 0;
                else if (!perPixel || (dwFlags & ULW_OPAQUE))
                    p |= 0xFF000000u;
                if (constant != 255)
                {
                    uint32_t q = 0;
                    for (int shift = 0; shift < 32; shift += 8)
                        q |= (((p >> shift & 0xFF) * constant + 127) / 255) << shift;
                    p = q;
                }
                image->Row32(y)[x] = p;
            }
    }
    {
        std::lock_guard<std::recursive_mutex> g(StateLock());
        WindowState& st = State(hWnd);
        st.layeredFlags = 0;
        if (image)
            st.layeredImage = image;
    }
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!pptDst)
        flags |= SWP_NOMOVE;
    if (!psize)
        flags |= SWP_NOSIZE;
    if (pptDst || psize)
        SetWindowPos(hWnd, nullptr, pptDst ? pptDst->x : 0, pptDst ? pptDst->y : 0, size.cx, size.cy, flags);
    paint::PlacementChanged(hWnd);
    display::WindowChanged(hWnd);
    return TRUE;
}
