// The headless screen: top-level windows' images composed in z-order, layered windows, and PNG
// output of windows and of the screen.
#include "platform/display/Compositor.h"
#include "platform/display/Display.h"
#include "platform/display/WinDisplay.h"
#include "platform/paint/GdiWindows.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>

using namespace plat;
using namespace plat::paint;

namespace plat::display
{

WindowImage GetWindowImage(HWND topLevel)
{
    WindowImage image;
    {
        std::lock_guard<RecursiveLock> g(StateLock());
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
    if (image.pixels && image.pixels->deferred)
        EnsurePixels(*image.pixels); // never drawn on: the readers see it as it starts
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

// Lays one top-level window on `target`, which shows the screen from `origin` on, only within
// `within` (target coordinates) when given.
void ComposeWindow(Surface& target, POINT origin, HWND hwnd, const Region* within = nullptr)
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
    if (within)
        shape = Region::Combine(shape, *within, RGN_AND);
    const Surface& src = *image.pixels;
    const bool keyed = image.layeredFlags & LWA_COLORKEY;
    const uint32_t key = ColorToPixel(image.colorKey) & 0xFFFFFF;
    const uint32_t alpha = (image.layeredFlags & LWA_ALPHA) ? image.alpha : 255;
    const bool opaque = !image.premultiplied && !keyed && alpha == 255;
    for (const RECT& band : shape.Rects())
        for (LONG y = band.top; y < band.bottom; ++y)
        {
            uint32_t* out = target.Row32(y);
            const uint32_t* in = src.Row32(y - r.top);
            if (opaque)
            {
                for (LONG x = band.left; x < band.right; ++x)
                    out[x] = in[x - r.left] | 0xFF000000u;
                continue;
            }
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

uint32_t DesktopPixel()
{
    return ColorToPixel(GetSysColor(COLOR_DESKTOP)) | 0xFF000000u;
}

void FillDesktop(Surface& target, const RECT& area)
{
    const uint32_t desktop = DesktopPixel();
    for (int y = area.top; y < area.bottom; ++y)
        std::fill(target.Row32(y) + area.left, target.Row32(y) + area.right, desktop);
}

void FillDesktop(Surface& target)
{
    FillDesktop(target, RECT{0, 0, target.width, target.height});
}

} // namespace

namespace plat
{

std::shared_ptr<Surface> display::ComposeWindowOnScreen(HWND topLevel)
{
    RECT r{};
    if (!IsWindow(topLevel) || !GetWindowRect(topLevel, &r) || IsRectEmpty(&r))
        return nullptr;
    auto out = NewUnclearedSurface(r.right - r.left, r.bottom - r.top);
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

// A picture of the screen kept up to date by damage: what changed since it was composed last (the
// rectangles painted, the windows changed, and what the window DCs still held may have drawn) is
// composed again, nothing else. Two are kept: the screen surface, which GetDC(NULL) also draws on,
// and the screenshot's, which shows the windows alone.
struct Shown
{
    HWND hwnd;
    RECT rect; // on the screen
};

class ScreenPicture
{
public:
    // Guarded by DamageLock().
    void Painted(const RECT& r)
    {
        if (m_whole || IsRectEmpty(&r))
            return;
        // Past a few hundred rectangles the box costs less to compose than the list to merge.
        if (m_painted.size() >= 256)
        {
            RECT box = m_painted.front();
            for (const RECT& p : m_painted)
                UnionRect(&box, &box, &p);
            m_painted.assign(1, box);
        }
        m_painted.push_back(r);
    }
    void Changed(HWND hwnd)
    {
        if (m_whole)
            return;
        // Handles are never reused, so windows that come and go while nothing reads the screen
        // would grow the set without end: past this many, composing whole costs less anyway.
        if (m_changed.size() >= kMostChanged)
        {
            m_whole = true;
            m_changed.clear();
            m_painted.clear();
            return;
        }
        m_changed.insert(hwnd);
    }

    // Brings `target` up to date; the first time, or on another surface, it is composed whole.
    void ComposeOn(const std::shared_ptr<Surface>& target);

private:
    static constexpr size_t kMostChanged = 1024;
    std::vector<RECT> m_painted;
    std::unordered_set<HWND> m_changed;
    bool m_whole = true;
    std::weak_ptr<Surface> m_target;
    std::vector<Shown> m_shown; // as composed last, topmost first
    uint32_t m_desktop = 0;
};

std::mutex& DamageLock()
{
    static auto* m = new std::mutex;
    return *m;
}

// Whether a picture has been composed, so that damage counts. Until then each is composed whole
// when first asked for and every notice would be dropped under the lock; headless runs that never
// read the screen (every benchmark, most tests) skip the lock. Set under DamageLock() by the first
// composition, which then fences before it reads the windows; a notice fences after its change and
// before it reads this. With both fences sequentially consistent, either the notice sees the flag
// and records its damage, or the composition reads the windows as the change left them.
std::atomic<bool> g_damageCounts{false};

bool DamageCounts()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
    return g_damageCounts.load(std::memory_order_relaxed);
}

// The picture on the screen surface, and the screenshot's.
ScreenPicture& ScreenPic()
{
    static auto* p = new ScreenPicture;
    return *p;
}
ScreenPicture& ShotPic()
{
    static auto* p = new ScreenPicture;
    return *p;
}

std::vector<Shown> ShownWindows()
{
    std::vector<Shown> out;
    for (HWND h : display::VisibleTopLevelWindows())
    {
        RECT r{};
        GetWindowRect(h, &r);
        out.push_back(Shown{h, r});
    }
    return out;
}

const Shown* FindShown(const std::vector<Shown>& list, HWND hwnd)
{
    for (const Shown& s : list)
        if (s.hwnd == hwnd)
            return &s;
    return nullptr;
}

void ScreenPicture::ComposeOn(const std::shared_ptr<Surface>& target)
{
    std::vector<RECT> painted;
    std::unordered_set<HWND> changed;
    bool whole;
    {
        std::lock_guard<std::mutex> g(DamageLock());
        whole = m_whole || m_target.lock() != target;
        painted.swap(m_painted);
        changed.swap(m_changed);
        m_whole = false;
        m_target = target;
        g_damageCounts.store(true, std::memory_order_relaxed);
    }
    std::atomic_thread_fence(std::memory_order_seq_cst);
    const RECT screen{0, 0, target->width, target->height};
    if (target->deferred)
    {
        // Composed whole now: nothing to zero first.
        whole = true;
        const Region all(screen);
        EnsurePixels(*target, &all);
    }
    std::vector<Shown> shown = ShownWindows();
    const uint32_t desktop = DesktopPixel();
    std::vector<RECT> damage;
    if (whole || desktop != m_desktop)
    {
        damage.push_back(screen);
    }
    else
    {
        damage = std::move(painted);
        // A window changed (moved, sized, shown, hidden, restacked, reshaped, blended, destroyed):
        // where it was and where it is.
        for (HWND h : changed)
        {
            if (const Shown* was = FindShown(m_shown, h))
                damage.push_back(was->rect);
            if (const Shown* is = FindShown(shown, h))
                damage.push_back(is->rect);
        }
        // Whatever else moved or came and went, and the windows whose order changed, though no
        // notice named them.
        for (const Shown& is : shown)
            if (const Shown* was = FindShown(m_shown, is.hwnd); !was || !EqualRect(&was->rect, &is.rect))
            {
                damage.push_back(is.rect);
                if (was)
                    damage.push_back(was->rect);
            }
        for (const Shown& was : m_shown)
            if (!FindShown(shown, was.hwnd))
                damage.push_back(was.rect);
        std::vector<HWND> before, after;
        for (const Shown& s : m_shown)
            if (FindShown(shown, s.hwnd))
                before.push_back(s.hwnd);
        for (const Shown& s : shown)
            if (FindShown(m_shown, s.hwnd))
                after.push_back(s.hwnd);
        size_t first = 0, last = before.size();
        while (first < last && before[first] == after[first])
            ++first;
        while (last > first && before[last - 1] == after[last - 1])
            --last;
        for (size_t i = first; i < last; ++i)
        {
            damage.push_back(FindShown(shown, before[i])->rect);
            damage.push_back(FindShown(shown, after[i])->rect);
        }
        // Window DCs not released yet may have drawn without telling.
        for (const auto& [root, box] : LiveWindowDCAreas())
            if (const Shown* s = FindShown(shown, root))
            {
                RECT r = box;
                OffsetRect(&r, s->rect.left, s->rect.top);
                damage.push_back(r);
            }
    }
    m_shown = std::move(shown);
    m_desktop = desktop;
    const Region area = Region::FromRects(std::move(damage)).Intersect(screen);
    if (area.Empty())
        return;
    for (const RECT& r : area.Rects())
        FillDesktop(*target, r);
    for (auto it = m_shown.rbegin(); it != m_shown.rend(); ++it)
        if (area.Intersects(it->rect))
            ComposeWindow(*target, POINT{0, 0}, it->hwnd, &area);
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

// The screenshot's picture: the windows alone, on a surface of its own (the screen surface may
// carry what was drawn on the screen itself).
std::shared_ptr<Surface> ComposeShot()
{
    static std::mutex lock;
    static std::shared_ptr<Surface> surface;
    std::lock_guard<std::mutex> g(lock);
    const SIZE size = display::ScreenSize();
    if (!surface || surface->width != size.cx || surface->height != size.cy)
        surface = NewUnclearedSurface(size.cx, size.cy);
    ShotPic().ComposeOn(surface);
    return surface;
}

} // namespace

void display::NoteWindowChanged(HWND hwnd)
{
    if (!DamageCounts())
        return;
    std::lock_guard<std::mutex> g(DamageLock());
    ScreenPic().Changed(hwnd);
    ShotPic().Changed(hwnd);
}

void display::NoteWindowPainted(HWND topLevel, RECT changed)
{
    if (!DamageCounts())
        return;
    RECT window{};
    if (!GetWindowRect(topLevel, &window))
        return;
    OffsetRect(&changed, window.left, window.top);
    std::lock_guard<std::mutex> g(DamageLock());
    ScreenPic().Painted(changed);
    ShotPic().Painted(changed);
}

void ComposeScreen()
{
    const SIZE size = display::ScreenSize();
    if (ScreenSurface()->width != size.cx || ScreenSurface()->height != size.cy)
        SetScreenSize(size.cx, size.cy);
    ScreenPic().ComposeOn(ScreenSurface());
}

bool SaveWindowPng(HWND hwnd, const std::string& path, bool clientOnly)
{
    Placement p;
    if (!GetPlacement(hwnd, p))
        return false;
    const RECT area = clientOnly ? p.client : p.window;
    if (IsRectEmpty(&area))
        return false;
    auto src = p.desktop ? ComposeShot() : display::GetWindowImage(p.root).pixels;
    auto out = NewSurface(area.right - area.left, area.bottom - area.top, 32);
    for (int y = 0; y < out->height; ++y)
        for (int x = 0; x < out->width; ++x)
            if (src->Contains(area.left + x, area.top + y))
                out->Row32(y)[x] = src->Row32(area.top + y)[area.left + x];
    return SavePng(*out, path);
}

bool SaveScreenPng(const std::string& path)
{
    return SavePng(*ComposeShot(), path);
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
    // A copy of its own: the windows may be gone by the time it is written.
    auto shot = ComposeShot();
    if (!kept.surface || kept.surface->width != shot->width || kept.surface->height != shot->height)
        kept.surface = NewUnclearedSurface(shot->width, shot->height);
    for (int y = 0; y < shot->height; ++y)
        std::memcpy(kept.surface->Row32(y), shot->Row32(y), size_t(shot->width) * 4);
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
        std::lock_guard<RecursiveLock> g(StateLock());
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
    std::lock_guard<RecursiveLock> g(StateLock());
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
        image = NewUnclearedSurface(size.cx, size.cy);
        const bool perPixel = (dwFlags & ULW_ALPHA) && pblend && pblend->AlphaFormat == AC_SRC_ALPHA;
        const uint32_t constant = (dwFlags & ULW_ALPHA) && pblend ? pblend->SourceConstantAlpha : 255;
        const uint32_t key = ColorToPixel(crKey) & 0xFFFFFF;
        const bool keyed = (dwFlags & ULW_COLORKEY) != 0;
        const bool opaque = !perPixel || (dwFlags & ULW_OPAQUE);
        for (int y = 0; y < size.cy; ++y)
        {
            const uint32_t* in = src->Row32(from.y + y) + from.x;
            uint32_t* out = image->Row32(y);
            // A premultiplied image at full strength (a shadow's, a fading window's last step)
            // is taken as it is.
            if (!keyed && !opaque && constant == 255)
            {
                std::memcpy(out, in, size_t(size.cx) * 4);
                continue;
            }
            for (int x = 0; x < size.cx; ++x)
            {
                uint32_t p = in[x];
                if (keyed && (p & 0xFFFFFF) == key)
                    p = 0;
                else if (opaque)
                    p |= 0xFF000000u;
                if (constant != 255)
                {
                    uint32_t q = 0;
                    for (int shift = 0; shift < 32; shift += 8)
                        q |= (((p >> shift & 0xFF) * constant + 127) / 255) << shift;
                    p = q;
                }
                out[x] = p;
            }
        }
    }
    {
        std::lock_guard<RecursiveLock> g(StateLock());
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
