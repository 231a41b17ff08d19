// The platform's side of the desktop display: what the visible top-level windows are and show, kept
// up to date by the platform's threads (window changes, painting, cursor, capture) and taken in
// batches by the display thread, which mirrors it in real windows. No SDL here, so it is tested
// headless.
#pragma once

#include "platform/display/Display.h"
#include "platform/win/WinUser.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat::display
{

// How the desktop should treat a window (its window-manager type).
enum class WindowKind
{
    Normal,
    Utility,   // tool windows
    PopupMenu, // menus and the owned pop-ups that act as menus: no decoration, no focus from the desktop
    Tooltip,
};

struct MirroredWindow
{
    HWND hwnd = nullptr;
    RECT rect{}; // screen coordinates
    std::string title;
    WindowKind kind = WindowKind::Normal;
    bool topmost = false;
    bool operator==(const MirroredWindow& o) const
    {
        return hwnd == o.hwnd && EqualRect(&rect, &o.rect) && title == o.title && kind == o.kind &&
               topmost == o.topmost;
    }
};

// Pixels to show in a window: `area` in window coordinates, rows of B G R X words.
struct Patch
{
    HWND hwnd = nullptr;
    RECT area{};
    std::vector<uint32_t> pixels;
};

struct CursorImage
{
    bool shown = false; // false: no cursor (null, or hidden by ShowCursor)
    int width = 0, height = 0;
    POINT hotspot{};
    std::vector<uint32_t> argb; // straight alpha, A R G B words
};

struct MirrorChanges
{
    std::optional<std::vector<MirroredWindow>> windows; // the whole list, topmost first, when it changed
    std::vector<Patch> patches;                         // in the order painting made them
    std::optional<HWND> active;
    std::optional<HWND> capture;
    std::optional<CursorImage> cursor;
};

WindowKind KindOf(HWND topLevel);
// The cursor's picture as the desktop shows it: drawn on black and on white, the difference gives
// each pixel's alpha, so masks, inverted pixels and alpha cursors all come out right.
CursorImage CursorImageOf(HCURSOR cursor, bool shown);

class DesktopMirror : public Backend
{
public:
    // `wake` is called (on a platform thread, no lock held) when there is something new to take.
    explicit DesktopMirror(std::function<void()> wake);

    void WindowChanged(HWND hwnd) override;
    void Present(HWND topLevel, RECT changed) override;
    void CursorChanged(HCURSOR cursor, bool shown) override;
    void CaptureChanged(HWND capture) override;

    // The display thread's side: everything new since the last call.
    MirrorChanges TakeChanges();

private:
    // The pixels of a window as the display has them (or will, once it takes what is pending), so
    // that a repaint sends only the rows and columns whose pixels changed. Kept for opaque windows;
    // layered and shaped ones are sent whole.
    struct Shadow
    {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
    };
    void Remember(HWND hwnd, const Surface* image); // m_shadowLock held; null: keep nothing
    std::vector<Patch> ChangedParts(HWND hwnd, const Surface& image, RECT area);

    std::function<void()> m_wake;
    std::mutex m_lock;
    std::vector<MirroredWindow> m_windows;
    HWND m_active = nullptr;
    MirrorChanges m_pending;
    std::mutex m_shadowLock; // taken before m_lock when both are
    std::unordered_map<HWND, Shadow> m_shadows;
};

} // namespace plat::display
