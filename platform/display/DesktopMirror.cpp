#include "platform/display/DesktopMirror.h"

#include "platform/paint/GdiWindows.h"
#include "platform/win/UserServices.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace plat::display
{

namespace
{

bool IsLayeredOrShaped(HWND hwnd)
{
    return (GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) || paint::WindowRegion(hwnd);
}

// Rows of `area` (window coordinates) from a window-sized surface.
std::vector<uint32_t> CopyArea(const Surface& from, RECT area)
{
    const int width = area.right - area.left;
    std::vector<uint32_t> out(static_cast<size_t>(width) * (area.bottom - area.top));
    for (LONG y = area.top; y < area.bottom; ++y)
        std::memcpy(&out[static_cast<size_t>(y - area.top) * width], from.Row32(y) + area.left, width * 4u);
    return out;
}

// A window's own pixels as the desktop shows them: opaque.
std::vector<uint32_t> OpaqueArea(const Surface& from, RECT area)
{
    std::vector<uint32_t> out = CopyArea(from, area);
    for (uint32_t& p : out)
        p |= 0xFF000000u;
    return out;
}

// Changed rows this close together go as one patch rather than several.
constexpr int kJoinRows = 8;

} // namespace

WindowKind KindOf(HWND hwnd)
{
    char name[64] = {};
    GetClassName(hwnd, name, sizeof name);
    if (std::strcmp(name, "tooltips_class32") == 0)
        return WindowKind::Tooltip;
    if (std::strcmp(name, "#32768") == 0)
        return WindowKind::PopupMenu;
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
    // Owned caption-less pop-ups above everything (menus and drop-downs of the command bars) are
    // menus to the desktop too; a window manager must not decorate, place or focus them.
    if ((style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION && GetWindow(hwnd, GW_OWNER) &&
        (exStyle & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST)))
        return WindowKind::PopupMenu;
    if (exStyle & WS_EX_TOOLWINDOW)
        return WindowKind::Utility;
    return WindowKind::Normal;
}

CursorImage CursorImageOf(HCURSOR cursor, bool shown)
{
    CursorImage image;
    ICONINFO info{};
    if (!shown || !cursor || !GetIconInfo(cursor, &info))
        return image;
    BITMAP mask{};
    GetObject(info.hbmMask, sizeof mask, &mask);
    const int width = mask.bmWidth, height = info.hbmColor ? mask.bmHeight : mask.bmHeight / 2;
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (width <= 0 || height <= 0)
        return image;

    auto drawOn = [&](COLORREF background)
    {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        RECT all{0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(background);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        DrawIconEx(dc, 0, 0, cursor, width, height, 0, nullptr, DI_NORMAL);
        std::vector<uint32_t> pixels(static_cast<const uint32_t*>(bits),
                                     static_cast<const uint32_t*>(bits) + static_cast<size_t>(width) * height);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
        return pixels;
    };
    const auto onBlack = drawOn(RGB(0, 0, 0));
    const auto onWhite = drawOn(RGB(255, 255, 255));
    image.shown = true;
    image.width = width;
    image.height = height;
    image.hotspot = POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
    image.argb.resize(onBlack.size());
    for (size_t i = 0; i < onBlack.size(); ++i)
    {
        // Over black a pixel reads c*a, over white c*a + (1-a)*255: the difference is 255 - a.
        const uint32_t b = onBlack[i], w = onWhite[i];
        const int diff = static_cast<int>(w >> 8 & 0xFF) - static_cast<int>(b >> 8 & 0xFF);
        const uint32_t a = static_cast<uint32_t>(std::clamp(255 - diff, 0, 255));
        if (a == 0)
        {
            image.argb[i] = 0;
            continue;
        }
        // Inverting pixels (white over black, black over white) show as black, as on most desktops.
        if (diff < 0)
        {
            image.argb[i] = 0xFF000000u;
            continue;
        }
        uint32_t px = a << 24;
        for (int shift = 0; shift < 24; shift += 8)
            px |= std::min<uint32_t>(255, ((b >> shift & 0xFF) * 255 + a / 2) / a) << shift;
        image.argb[i] = px;
    }
    return image;
}

DesktopMirror::DesktopMirror(std::function<void()> wake) : m_wake(std::move(wake)) {}

void DesktopMirror::WindowChanged(HWND hwnd)
{
    // Children reach the desktop only through the pixels their painting presents.
    if (IsWindow(hwnd) && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        return;

    std::vector<MirroredWindow> now;
    for (HWND h : VisibleTopLevelWindows())
    {
        MirroredWindow w;
        w.hwnd = h;
        GetWindowRect(h, &w.rect);
        if (IsRectEmpty(&w.rect))
            continue; // nothing a desktop window could show
        w.title = StoredWindowText(h);
        w.kind = KindOf(h);
        w.topmost = GetWindowLong(h, GWL_EXSTYLE) & WS_EX_TOPMOST;
        now.push_back(std::move(w));
    }
    const HWND active = GetForegroundWindow();

    // Windows that are new, resized or of another kind get all their pixels; so does a layered
    // window whenever anything about it changed (UpdateLayeredWindow presents nothing itself).
    std::vector<HWND> full;
    {
        std::lock_guard<std::mutex> g(m_lock);
        for (const MirroredWindow& w : now)
        {
            auto before = std::find_if(m_windows.begin(), m_windows.end(),
                                       [&](const MirroredWindow& b) { return b.hwnd == w.hwnd; });
            const bool whole = before == m_windows.end() || before->kind != w.kind ||
                               before->rect.right - before->rect.left != w.rect.right - w.rect.left ||
                               before->rect.bottom - before->rect.top != w.rect.bottom - w.rect.top;
            if (whole || (w.hwnd == hwnd && IsLayeredOrShaped(hwnd)))
                full.push_back(w.hwnd);
        }
    }
    // Their images, and (for opaque windows) what the desktop will show, to compare later frames with.
    std::vector<Patch> patches;
    std::vector<std::pair<HWND, std::shared_ptr<Surface>>> shown;
    for (HWND h : full)
    {
        if (auto image = ComposeWindowOnScreen(h))
            patches.push_back(Patch{h, RECT{0, 0, image->width, image->height},
                                    CopyArea(*image, RECT{0, 0, image->width, image->height})});
        shown.emplace_back(h, IsLayeredOrShaped(h) ? nullptr : GetWindowImage(h).pixels);
    }
    {
        std::lock_guard<std::mutex> g(m_shadowLock);
        std::unordered_set<HWND> listed;
        for (const MirroredWindow& w : now)
            listed.insert(w.hwnd);
        std::erase_if(m_shadows, [&](const auto& entry) { return !listed.count(entry.first); });
        for (const auto& [h, image] : shown)
            Remember(h, image.get());
    }

    bool changed = false;
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (now != m_windows)
        {
            m_windows = now;
            m_pending.windows = now;
            changed = true;
        }
        if (active != m_active)
        {
            m_active = active;
            m_pending.active = active;
            changed = true;
        }
        for (Patch& p : patches)
        {
            // A whole image replaces what was waiting for the same window.
            std::erase_if(m_pending.patches, [&](const Patch& q) { return q.hwnd == p.hwnd; });
            m_pending.patches.push_back(std::move(p));
            changed = true;
        }
    }
    if (changed && m_wake)
        m_wake();
}

void DesktopMirror::Present(HWND hwnd, RECT area)
{
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (std::none_of(m_windows.begin(), m_windows.end(), [&](const MirroredWindow& w) { return w.hwnd == hwnd; }))
            return; // not on the desktop (hidden, or not yet seen): its pixels come when it shows
    }
    std::vector<Patch> patches;
    if (IsLayeredOrShaped(hwnd))
    {
        // What shows depends on the whole image and on what is beneath.
        auto image = ComposeWindowOnScreen(hwnd);
        if (!image)
            return;
        const RECT all{0, 0, image->width, image->height};
        patches.push_back(Patch{hwnd, all, CopyArea(*image, all)});
        std::lock_guard<std::mutex> g(m_shadowLock);
        m_shadows.erase(hwnd);
    }
    else
    {
        WindowImage image = GetWindowImage(hwnd);
        if (!image.pixels)
            return;
        RECT bounds{0, 0, image.pixels->width, image.pixels->height};
        if (!IntersectRect(&area, &area, &bounds))
            return;
        // Only what differs from what the desktop already shows: a renderer's idle frames, drawn
        // again the same, send nothing.
        patches = ChangedParts(hwnd, *image.pixels, area);
        if (patches.empty())
            return;
    }
    {
        std::lock_guard<std::mutex> g(m_lock);
        // A window repainted faster than the display thread takes its pixels (a renderer's frames)
        // must not pile up copies: a pending patch that a new one covers is dropped.
        for (Patch& patch : patches)
        {
            std::erase_if(m_pending.patches,
                          [&](const Patch& p)
                          {
                              RECT both;
                              return p.hwnd == hwnd && UnionRect(&both, &p.area, &patch.area) &&
                                     EqualRect(&both, &patch.area);
                          });
            m_pending.patches.push_back(std::move(patch));
        }
    }
    if (m_wake)
        m_wake();
}

void DesktopMirror::Remember(HWND hwnd, const Surface* image)
{
    if (!image)
    {
        m_shadows.erase(hwnd);
        return;
    }
    Shadow& shadow = m_shadows[hwnd];
    shadow.width = image->width;
    shadow.height = image->height;
    shadow.pixels = CopyArea(*image, RECT{0, 0, shadow.width, shadow.height});
}

std::vector<Patch> DesktopMirror::ChangedParts(HWND hwnd, const Surface& image, RECT area)
{
    std::lock_guard<std::mutex> g(m_shadowLock);
    auto known = m_shadows.find(hwnd);
    if (known == m_shadows.end() || known->second.width != image.width || known->second.height != image.height)
    {
        // Nothing to compare with: the area goes as it is, and the whole image is kept from now on.
        Remember(hwnd, &image);
        return {Patch{hwnd, area, OpaqueArea(image, area)}};
    }
    Shadow& shadow = known->second;
    std::vector<Patch> out;
    RECT band{};
    bool open = false;
    auto close = [&]
    {
        if (open)
            out.push_back(Patch{hwnd, band, OpaqueArea(image, band)});
        open = false;
    };
    const int width = area.right - area.left;
    for (LONG y = area.top; y < area.bottom; ++y)
    {
        const uint32_t* now = image.Row32(y) + area.left;
        uint32_t* shown = &shadow.pixels[static_cast<size_t>(y) * shadow.width + area.left];
        if (std::memcmp(now, shown, width * 4u) == 0)
        {
            if (open && y - band.bottom >= kJoinRows)
                close();
            continue;
        }
        // Bounded: another thread may be drawing into the window meanwhile.
        int x0 = 0, x1 = width;
        while (x0 < width && now[x0] == shown[x0])
            ++x0;
        while (x1 > x0 && now[x1 - 1] == shown[x1 - 1])
            --x1;
        if (x0 == x1)
            continue;
        std::memcpy(shown + x0, now + x0, static_cast<size_t>(x1 - x0) * 4);
        if (!open)
            band = RECT{area.left + x0, y, area.left + x1, y + 1};
        band.left = std::min<LONG>(band.left, area.left + x0);
        band.right = std::max<LONG>(band.right, area.left + x1);
        band.bottom = y + 1;
        open = true;
    }
    close();
    return out;
}

void DesktopMirror::CursorChanged(HCURSOR cursor, bool shown)
{
    CursorImage image = CursorImageOf(cursor, shown);
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_pending.cursor = std::move(image);
    }
    if (m_wake)
        m_wake();
}

void DesktopMirror::CaptureChanged(HWND capture)
{
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_pending.capture = capture;
    }
    if (m_wake)
        m_wake();
}

MirrorChanges DesktopMirror::TakeChanges()
{
    std::lock_guard<std::mutex> g(m_lock);
    MirrorChanges out = std::move(m_pending);
    m_pending = MirrorChanges{};
    return out;
}

} // namespace plat::display
