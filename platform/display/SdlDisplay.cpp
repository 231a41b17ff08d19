// The desktop back end on SDL2. One display thread owns SDL and the X connection: it mirrors the
// platform's visible top-level windows (DesktopMirror) in borderless SDL windows and turns the
// desktop's input into the platform's raw input (plat::input), exactly where synthetic input enters.
// The platform's threads never wait on SDL: GetMessage waits on the platform's own queue, which the
// display thread fills and wakes, and on the platform's timers.
#include "platform/display/DesktopKeys.h"
#include "platform/display/DesktopMirror.h"
#include "platform/display/DesktopX11.h"
#include "platform/display/Display.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Kernel.h"
#include "platform/win/UserServices.h"
#include "platform/win/UserSettings.h"
#include "platform/win/UserTesting.h"
#include "platform/win/WinUser.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <future>
#include <map>
#include <optional>
#include <thread>
#include <utility>

namespace plat::display
{

namespace
{

using namespace std::chrono_literals;

constexpr size_t kEchoes = 16;

class SdlDesktop
{
public:
    // Opens the display on a new thread; the monitors it has, or nothing when it cannot be opened.
    std::optional<std::vector<MonitorSpec>> Start();
    void Stop();
    void Wake();
    // Runs fn on the display thread: Post does not wait; Call waits up to `limit` and says whether
    // it ran.
    void Post(std::function<void()> fn);
    bool Call(std::function<void()> fn, std::chrono::milliseconds limit);
    const std::shared_ptr<DesktopMirror>& Mirror() const { return m_mirror; }

private:
    // One platform window as the desktop shows it.
    struct Real
    {
        SDL_Window* window = nullptr;
        MirroredWindow info;
        std::vector<uint32_t> image; // what the window shows, rect-sized, X R G B
        bool surfaceLost = true;     // the SDL surface must get the whole image
        std::vector<SDL_Rect> dirty;
        // Positions and sizes we asked for, whose notices are not news (a few: the desktop may
        // drop notices that match what it already knows).
        std::deque<POINT> moveEchoes;
        std::deque<SIZE> sizeEchoes;
    };

    void Main(std::promise<std::optional<std::vector<MonitorSpec>>>& started);
    void Apply();
    void ApplyWindows(const std::vector<MirroredWindow>& windows);
    void ApplyPatch(const Patch& patch);
    void ApplyActive();
    void GiveFocus(Real& real);
    void ApplyCursor(const CursorImage& image);
    void Restack(const std::vector<MirroredWindow>& windows);
    void Upload(Real& real);
    void Handle(const SDL_Event& e);
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void FollowPointer(Uint32 windowId, int x, int y);
    void DrainOwnQueue();
    Real* RealOf(Uint32 windowId, HWND* hwnd);

    std::shared_ptr<DesktopMirror> m_mirror;
    std::thread m_thread;
    std::thread::id m_threadId;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_wakePending{false};
    // The wake-up event, 0 while SDL's event queue is not there: a platform thread still presenting
    // at exit must not push into a queue SDL_Quit is taking down.
    std::mutex m_wakeLock;
    Uint32 m_wakeEvent = 0;
    std::mutex m_taskLock;
    std::deque<std::function<void()>> m_tasks;

    // Display thread only.
    SDL_Window* m_wakeWindow = nullptr; // hidden: SDL_WaitEvent blocks on the X connection through it
    bool m_hasWindowManager = false;
    std::map<HWND, Real> m_real;
    std::vector<HWND> m_stack; // the order last given to the desktop, topmost first
    HWND m_active = nullptr;
    std::map<SDL_Window*, int> m_focusEchoes; // focus we gave, whose notices are not news
    DesktopKeyReplays m_replays;              // which key presses are SDL's replays
    bool m_refocus = false;                   // the active window must take the focus back
    bool m_focusLost = false;
    std::map<UINT, UINT> m_keysDown; // virtual key -> scan code of the keys held
    SDL_Cursor* m_cursor = nullptr;
    DesktopWheel m_wheel;
    POINT m_root{};            // the screen position of the last pointer event from X
    bool m_rootValid = false;  // not yet used by the SDL event made from it
    bool m_movedFromX = false; // the platform has the move SDL may still make an event of
};

SdlDesktop& Desktop()
{
    static auto* desktop = new SdlDesktop; // the display thread may outlive static destruction
    return *desktop;
}

std::optional<std::vector<MonitorSpec>> SdlDesktop::Start()
{
    m_mirror = std::make_shared<DesktopMirror>([this] { Wake(); });
    std::promise<std::optional<std::vector<MonitorSpec>>> started;
    auto result = started.get_future();
    m_thread = std::thread([this, &started] { Main(started); });
    m_threadId = m_thread.get_id();
    auto monitors = result.get();
    if (!monitors)
        m_thread.join();
    return monitors;
}

void SdlDesktop::Stop()
{
    if (!m_thread.joinable())
        return;
    m_stop = true;
    m_wakePending = false;
    Wake();
    m_thread.join();
}

void SdlDesktop::Wake()
{
    if (m_wakePending.exchange(true))
        return;
    std::lock_guard<std::mutex> g(m_wakeLock);
    SDL_Event e{};
    e.type = m_wakeEvent;
    // A wake-up that never reached the queue (none yet or any more, or a full queue) must not hold
    // back the next one.
    if (!e.type || SDL_PushEvent(&e) != 1)
        m_wakePending = false;
}

void SdlDesktop::Post(std::function<void()> fn)
{
    {
        std::lock_guard<std::mutex> g(m_taskLock);
        m_tasks.push_back(std::move(fn));
    }
    m_wakePending = false; // a task must not wait behind a wake that was already taken
    Wake();
}

bool SdlDesktop::Call(std::function<void()> fn, std::chrono::milliseconds limit)
{
    if (std::this_thread::get_id() == m_threadId)
    {
        fn();
        return true;
    }
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    Post(
        [fn = std::move(fn), done]
        {
            fn();
            done->set_value();
        });
    return finished.wait_for(limit) == std::future_status::ready;
}

void SdlDesktop::Main(std::promise<std::optional<std::vector<MonitorSpec>>>& started)
{
    // The platform needs one screen with global coordinates: X11 (also under XWayland).
    if (!std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The platform decides what a click on an inactive window does (WM_MOUSEACTIVATE).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Window surfaces go straight to X: no GL renderer behind them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Before SDL starts: it puts its own X error handler in front of the one it finds, and puts that
    // one back as it quits, while the last wake-ups may still meet destroyed windows.
    X11TolerateStaleWakeUps();
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "display: cannot open the desktop (%s); running headless\n", SDL_GetError());
        started.set_value(std::nullopt);
        return;
    }
    // Characters come from TranslateMessage alone: the desktop's text input stays off.
    SDL_StopTextInput();
    SDL_EventState(SDL_TEXTINPUT, SDL_IGNORE);
    SDL_EventState(SDL_TEXTEDITING, SDL_IGNORE);
    // The X events themselves, for the pointer's screen position at each one.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    {
        std::lock_guard<std::mutex> g(m_wakeLock);
        m_wakeEvent = SDL_RegisterEvents(1);
    }
    m_wakeWindow = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);

    m_hasWindowManager = X11HasWindowManager(m_wakeWindow);

    std::vector<MonitorSpec> monitors;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i)
    {
        SDL_Rect bounds, usable;
        if (SDL_GetDisplayBounds(i, &bounds) != 0)
            continue;
        if (SDL_GetDisplayUsableBounds(i, &usable) != 0)
            usable = bounds;
        MonitorSpec m;
        m.rect = RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
        m.work = RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
        m.primary = monitors.empty();
        m.device = "\\\\.\\DISPLAY" + std::to_string(monitors.size() + 1);
        monitors.push_back(m);
    }
    if (monitors.empty())
        monitors = DefaultMonitors();
    started.set_value(monitors);

    while (!m_stop)
    {
        SDL_Event e;
        if (SDL_WaitEvent(&e))
            Handle(e);
        while (!m_stop && SDL_PollEvent(&e))
            Handle(e);
        if (m_focusLost && !SDL_GetKeyboardFocus())
        {
            // Keys released while another program has the keyboard are never seen: let them go.
            for (auto [vk, scan] : m_keysDown)
                input::KeyUp(vk, scan);
            m_keysDown.clear();
        }
        m_focusLost = false;
        Apply();
        DrainOwnQueue();
    }
    for (auto& [hwnd, real] : m_real)
        SDL_DestroyWindow(real.window);
    m_real.clear();
    if (m_cursor)
        SDL_FreeCursor(m_cursor);
    if (m_wakeWindow)
        SDL_DestroyWindow(m_wakeWindow);
    {
        std::lock_guard<std::mutex> g(m_wakeLock);
        m_wakeEvent = 0;
    }
    SDL_Quit();
}

// ---- The platform's windows on the desktop ------------------------------------------------------

void SdlDesktop::Apply()
{
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> g(m_taskLock);
        tasks.swap(m_tasks);
    }
    for (auto& task : tasks)
        task();

    MirrorChanges changes = m_mirror->TakeChanges();
    if (changes.active)
        m_active = *changes.active;
    if (changes.windows)
        ApplyWindows(*changes.windows);
    for (const Patch& patch : changes.patches)
        ApplyPatch(patch);
    for (auto& [hwnd, real] : m_real)
        Upload(real);
    if (changes.active || m_refocus)
        ApplyActive();
    m_refocus = false;
    if (changes.capture)
        SDL_CaptureMouse(*changes.capture ? SDL_TRUE : SDL_FALSE);
    if (changes.cursor)
        ApplyCursor(*changes.cursor);
}

Uint32 FlagsOf(const MirroredWindow& w)
{
    // Resizable: SDL pins a fixed-size window's size hints and raises it on every resize.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE;
    switch (w.kind)
    {
    case WindowKind::Tooltip:
        flags |= SDL_WINDOW_TOOLTIP | SDL_WINDOW_SKIP_TASKBAR;
        break;
    case WindowKind::PopupMenu:
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
        break;
    case WindowKind::Utility:
        flags |= SDL_WINDOW_UTILITY | SDL_WINDOW_SKIP_TASKBAR;
        break;
    case WindowKind::Normal:
        break;
    }
    if (w.topmost && (w.kind == WindowKind::Normal || w.kind == WindowKind::Utility))
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    return flags;
}

void SdlDesktop::ApplyWindows(const std::vector<MirroredWindow>& windows)
{
    auto listed = [&](HWND h)
    { return std::any_of(windows.begin(), windows.end(), [&](const MirroredWindow& w) { return w.hwnd == h; }); };
    for (auto it = m_real.begin(); it != m_real.end();)
    {
        if (listed(it->first))
        {
            ++it;
            continue;
        }
        // While no window has the X server's focus it drops the keys typed: the focus goes to the
        // active window (or the topmost of ours that can hold it) before the window holding it goes.
        if (X11HasFocus(it->second.window) || SDL_GetKeyboardFocus() == it->second.window)
        {
            auto heir = m_real.end();
            for (const MirroredWindow& w : windows)
            {
                auto candidate = m_real.find(w.hwnd);
                if (candidate == m_real.end() || w.kind == WindowKind::PopupMenu || w.kind == WindowKind::Tooltip)
                    continue;
                if (heir == m_real.end() || w.hwnd == m_active)
                    heir = candidate;
            }
            if (heir != m_real.end())
                GiveFocus(heir->second);
        }
        m_focusEchoes.erase(it->second.window);
        SDL_DestroyWindow(it->second.window);
        it = m_real.erase(it);
    }

    for (const MirroredWindow& w : windows)
    {
        const int x = w.rect.left, y = w.rect.top;
        const int cx = w.rect.right - w.rect.left, cy = w.rect.bottom - w.rect.top;
        auto it = m_real.find(w.hwnd);
        std::vector<uint32_t> kept; // what a window made again shows until it paints
        if (it != m_real.end() && (it->second.info.kind != w.kind || it->second.info.topmost != w.topmost))
        {
            // The desktop takes a window's type only when the window is made.
            kept.swap(it->second.image); // used when the size is still the same
            m_focusEchoes.erase(it->second.window);
            SDL_DestroyWindow(it->second.window);
            m_real.erase(it);
            it = m_real.end();
        }
        if (it == m_real.end())
        {
            Real real;
            real.window = SDL_CreateWindow(w.title.c_str(), x, y, cx, cy, FlagsOf(w));
            if (!real.window)
            {
                std::fprintf(stderr, "display: cannot make a window for \"%s\": %s\n", w.title.c_str(), SDL_GetError());
                continue;
            }
            real.info = w;
            if (kept.size() == static_cast<size_t>(cx) * cy)
                real.image.swap(kept);
            else
                real.image.assign(static_cast<size_t>(cx) * cy, 0xFF000000u);
            SDL_ShowWindow(real.window);
            if (!m_hasWindowManager)
            {
                // Without a window manager SDL gives a window it shows the keyboard focus: the
                // platform's active window takes it back.
                m_focusEchoes[real.window] = 1;
                m_refocus = true;
            }
            m_stack.clear(); // a new window lands on top: restack
            m_real.emplace(w.hwnd, std::move(real));
            continue;
        }
        Real& real = it->second;
        const RECT& was = real.info.rect;
        if (was.right - was.left != cx || was.bottom - was.top != cy)
        {
            std::vector<uint32_t> image(static_cast<size_t>(cx) * cy, 0xFF000000u);
            const int oldCx = was.right - was.left;
            for (int row = 0; row < std::min<int>(cy, was.bottom - was.top); ++row)
                std::copy_n(&real.image[static_cast<size_t>(row) * oldCx], std::min(cx, oldCx),
                            &image[static_cast<size_t>(row) * cx]);
            real.image.swap(image);
            real.sizeEchoes.push_back(SIZE{cx, cy});
            if (real.sizeEchoes.size() > kEchoes)
                real.sizeEchoes.pop_front();
            SDL_SetWindowSize(real.window, cx, cy);
            real.surfaceLost = true;
            m_stack.clear(); // whatever the desktop did to the stacking, the platform's order holds
        }
        if (was.left != x || was.top != y)
        {
            real.moveEchoes.push_back(POINT{x, y});
            if (real.moveEchoes.size() > kEchoes)
                real.moveEchoes.pop_front();
            SDL_SetWindowPosition(real.window, x, y);
        }
        if (real.info.title != w.title)
            SDL_SetWindowTitle(real.window, w.title.c_str());
        real.info = w;
    }
    Restack(windows);
}

void SdlDesktop::Restack(const std::vector<MirroredWindow>& windows)
{
    std::vector<HWND> order;
    for (const MirroredWindow& w : windows)
        if (m_real.count(w.hwnd))
            order.push_back(w.hwnd);
    if (order == m_stack)
        return;
    m_stack = order;
    // Raising each window from the bottom up leaves them in the platform's order. Without a window
    // manager that is the whole story; with one, a managed window is raised through it (which also
    // activates it), so only the active one is.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
    {
        Real& real = m_real[*it];
        const bool managed =
            m_hasWindowManager && real.info.kind != WindowKind::PopupMenu && real.info.kind != WindowKind::Tooltip;
        if (managed)
        {
            if (*it == m_active)
                SDL_RaiseWindow(real.window);
        }
        else if (!X11Raise(real.window))
            SDL_RaiseWindow(real.window);
    }
    X11Flush(m_wakeWindow);
}

void SdlDesktop::ApplyPatch(const Patch& patch)
{
    auto it = m_real.find(patch.hwnd);
    if (it == m_real.end())
        return;
    Real& real = it->second;
    const int cx = real.info.rect.right - real.info.rect.left, cy = real.info.rect.bottom - real.info.rect.top;
    const int width = patch.area.right - patch.area.left;
    RECT area = patch.area, bounds{0, 0, cx, cy};
    if (!IntersectRect(&area, &area, &bounds))
        return;
    for (LONG y = area.top; y < area.bottom; ++y)
        std::copy_n(&patch.pixels[static_cast<size_t>(y - patch.area.top) * width + (area.left - patch.area.left)],
                    area.right - area.left, &real.image[static_cast<size_t>(y) * cx + area.left]);
    real.dirty.push_back(SDL_Rect{area.left, area.top, area.right - area.left, area.bottom - area.top});
}

void SdlDesktop::Upload(Real& real)
{
    if (!real.surfaceLost && real.dirty.empty())
        return;
    SDL_Surface* surface = SDL_GetWindowSurface(real.window);
    if (!surface)
        return;
    const int cx = real.info.rect.right - real.info.rect.left;
    const int cy = real.info.rect.bottom - real.info.rect.top;
    if (real.surfaceLost)
    {
        real.dirty.assign(1, SDL_Rect{0, 0, cx, cy});
        real.surfaceLost = false;
    }
    std::vector<SDL_Rect> shown;
    for (SDL_Rect r : real.dirty)
    {
        SDL_Rect bounds{0, 0, std::min(cx, surface->w), std::min(cy, surface->h)};
        if (!SDL_IntersectRect(&r, &bounds, &r))
            continue;
        const uint32_t* from = &real.image[static_cast<size_t>(r.y) * cx + r.x];
        auto* to = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(r.y) * surface->pitch +
                   static_cast<size_t>(r.x) * surface->format->BytesPerPixel;
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, from, cx * 4, surface->format->format, to,
                          surface->pitch);
        shown.push_back(r);
    }
    real.dirty.clear();
    if (!shown.empty())
        SDL_UpdateWindowSurfaceRects(real.window, shown.data(), static_cast<int>(shown.size()));
}

void SdlDesktop::ApplyActive()
{
    auto it = m_real.find(m_active);
    if (it == m_real.end())
        return;
    Real& real = it->second;
    // Menus and tooltips never take the desktop's focus, as on the platform.
    if (real.info.kind == WindowKind::PopupMenu || real.info.kind == WindowKind::Tooltip)
        return;
    if (SDL_GetKeyboardFocus() == real.window && !m_refocus)
        return;
    GiveFocus(real);
}

void SdlDesktop::GiveFocus(Real& real)
{
    m_focusEchoes[real.window] = 1;
    if (m_hasWindowManager)
        SDL_RaiseWindow(real.window);
    SDL_SetWindowInputFocus(real.window);
}

void SdlDesktop::ApplyCursor(const CursorImage& image)
{
    if (!image.shown || image.argb.empty())
    {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.argb.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotspot.x, image.hotspot.y);
    SDL_FreeSurface(surface);
    if (!cursor)
    {
        static bool told = false; // once: the desktop keeps its own cursor then
        if (!std::exchange(told, true))
            std::fprintf(stderr, "display: cannot show the cursor: %s\n", SDL_GetError());
        return;
    }
    SDL_SetCursor(cursor);
    SDL_ShowCursor(SDL_ENABLE);
    if (m_cursor)
        SDL_FreeCursor(m_cursor);
    m_cursor = cursor;
}

// ---- The desktop's input and window events -------------------------------------------------------

SdlDesktop::Real* SdlDesktop::RealOf(Uint32 windowId, HWND* hwnd)
{
    for (auto& [h, real] : m_real)
        if (SDL_GetWindowID(real.window) == windowId)
        {
            if (hwnd)
                *hwnd = h;
            return &real;
        }
    return nullptr;
}

void SdlDesktop::FollowPointer(Uint32 windowId, int x, int y)
{
    // Where the pointer was on the screen when the event happened: the X event's own root position
    // (seen just before SDL's event made from it). A window-relative position would be wrong for
    // events still in flight while the window moves under a dragging pointer.
    POINT at{x, y};
    if (std::exchange(m_rootValid, false))
        at = m_root;
    else if (SDL_Window* window = SDL_GetWindowFromID(windowId))
    {
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(window, &wx, &wy);
        at = POINT{wx + x, wy + y};
    }
    input::MoveMouse(at.x, at.y);
}

void SdlDesktop::Handle(const SDL_Event& e)
{
    if (e.type == m_wakeEvent)
    {
        m_wakePending = false;
        return;
    }
    switch (e.type)
    {
    case SDL_SYSWMEVENT:
    {
        const XEventKind kind = X11EventKind(e.syswm.msg);
        m_replays.Announce(kind);
        m_movedFromX = false;
        int x = 0, y = 0;
        if (X11PointerEventRoot(e.syswm.msg, &x, &y))
        {
            m_root = POINT{x, y};
            m_rootValid = true;
            if (kind == XEventKind::Motion)
            {
                // SDL makes no event of a move that leaves the pointer where it was in its window (the
                // window followed the pointer in a caption drag): the platform takes every move here.
                FollowPointer(0, x, y);
                m_movedFromX = true;
            }
        }
        break;
    }
    case SDL_WINDOWEVENT:
        HandleWindowEvent(e.window);
        break;
    case SDL_MOUSEMOTION:
        if (!std::exchange(m_movedFromX, false) && RealOf(e.motion.windowID, nullptr))
            FollowPointer(e.motion.windowID, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (!RealOf(e.button.windowID, nullptr))
            break;
        input::Button button;
        switch (e.button.button)
        {
        case SDL_BUTTON_LEFT:
            button = input::Button::Left;
            break;
        case SDL_BUTTON_RIGHT:
            button = input::Button::Right;
            break;
        case SDL_BUTTON_MIDDLE:
            button = input::Button::Middle;
            break;
        case SDL_BUTTON_X1:
            button = input::Button::X1;
            break;
        case SDL_BUTTON_X2:
            button = input::Button::X2;
            break;
        default:
            return;
        }
        FollowPointer(e.button.windowID, e.button.x, e.button.y);
        // Double-clicks are the platform's to detect, by its own time and distance.
        if (e.type == SDL_MOUSEBUTTONDOWN)
            input::Press(button);
        else
            input::Release(button);
        break;
    }
    case SDL_MOUSEWHEEL:
    {
        if (!RealOf(e.wheel.windowID, nullptr))
            break;
        FollowPointer(e.wheel.windowID, e.wheel.mouseX, e.wheel.mouseY);
        if (const int delta = m_wheel.Take(e.wheel))
            input::Wheel(delta);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        // A key goes to the platform's focus, whichever of our windows the desktop gave it to (a
        // menu's, shown a moment ago); only SDL's replays of held keys are dropped (DesktopKeyReplays).
        const Real* to = RealOf(e.key.windowID, nullptr);
        const bool popup = to && (to->info.kind == WindowKind::PopupMenu || to->info.kind == WindowKind::Tooltip);
        if (e.type == SDL_KEYDOWN && m_replays.DropPress(e.key.windowID, popup))
            break;
        const DesktopKey key = KeyFromScancode(e.key.keysym.scancode, e.key.keysym.mod & KMOD_NUM);
        if (!key.vk)
            break;
        if (e.type == SDL_KEYDOWN)
        {
            m_keysDown[key.vk] = key.scan;
            input::KeyDown(key.vk, key.scan); // a held key repeats as further downs, as on the platform
        }
        else if (m_keysDown.erase(key.vk))
            input::KeyUp(key.vk, key.scan);
        break;
    }
    default:
        break;
    }
}

void SdlDesktop::HandleWindowEvent(const SDL_WindowEvent& e)
{
    HWND hwnd = nullptr;
    Real* real = RealOf(e.windowID, &hwnd);
    if (!real)
        return;
    switch (e.event)
    {
    case SDL_WINDOWEVENT_EXPOSED:
        real->surfaceLost = true;
        Upload(*real);
        break;
    case SDL_WINDOWEVENT_MOVED:
    {
        const POINT at{e.data1, e.data2};
        auto echo = std::find_if(real->moveEchoes.begin(), real->moveEchoes.end(),
                                 [&](const POINT& p) { return p.x == at.x && p.y == at.y; });
        if (echo != real->moveEchoes.end())
        {
            real->moveEchoes.erase(real->moveEchoes.begin(), echo + 1);
            break;
        }
        if (at.x == real->info.rect.left && at.y == real->info.rect.top)
            break;
        // The desktop moved the window (its window manager): the platform follows.
        OffsetRect(&real->info.rect, at.x - real->info.rect.left, at.y - real->info.rect.top);
        RunInWindowThread(
            hwnd,
            [hwnd, at] { SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); });
        break;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    {
        real->surfaceLost = true;
        const SIZE size{e.data1, e.data2};
        auto echo = std::find_if(real->sizeEchoes.begin(), real->sizeEchoes.end(),
                                 [&](const SIZE& s) { return s.cx == size.cx && s.cy == size.cy; });
        if (echo != real->sizeEchoes.end())
        {
            real->sizeEchoes.erase(real->sizeEchoes.begin(), echo + 1);
            break;
        }
        const RECT& r = real->info.rect;
        if (size.cx == r.right - r.left && size.cy == r.bottom - r.top)
            break;
        RunInWindowThread(
            hwnd, [hwnd, size]
            { SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); });
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    {
        const bool given = m_focusEchoes.erase(real->window);
        m_replays.FocusGained(e.windowID, given);
        if (given)
            break;
        if (hwnd == m_active)
            break;
        // A person (or the window manager) chose the window: the platform activates it, or the
        // pop-up that keeps it disabled.
        RunInWindowThread(hwnd,
                          [hwnd]
                          {
                              if (!IsWindow(hwnd) || !IsWindowVisible(hwnd))
                                  return;
                              HWND target = IsWindowEnabled(hwnd) ? hwnd : GetLastActivePopup(hwnd);
                              if (target && GetForegroundWindow() != target)
                                  SetForegroundWindow(target);
                          });
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST:
        m_focusLost = true; // looked at once the events in hand are handled
        break;
    case SDL_WINDOWEVENT_LEAVE:
        // Off our windows: the platform's mouse tracking hears of the leave.
        FollowPointer(e.windowID, real->info.rect.left, real->info.rect.top);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (!IsIconic(hwnd))
            PostMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        if (IsIconic(hwnd))
            PostMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        break;
    default:
        break;
    }
}

void SdlDesktop::DrainOwnQueue()
{
    // Input with no window to go to lands in this thread's queue: looking at it hands what has a
    // window on to that window's thread and drops the rest.
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    {
    }
}

} // namespace

void StartDesktopIfWanted()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       if (WantsHeadless())
                           return;
                       SdlDesktop& desktop = Desktop();
                       auto monitors = desktop.Start();
                       if (!monitors)
                           return;
                       SetMonitors(*monitors);
                       SetExternalWakeSource(true);
                       SetBackend(desktop.Mirror());
                       ClipboardMirror clipboard;
                       clipboard.publish = [](const std::string& text)
                       { Desktop().Post([text] { SDL_SetClipboardText(text.c_str()); }); };
                       clipboard.fetch = []() -> std::optional<std::string>
                       {
                           // Shared: a call that timed out may still finish later.
                           auto text = std::make_shared<std::optional<std::string>>();
                           const bool answered = Desktop().Call(
                               [text]
                               {
                                   if (!SDL_HasClipboardText())
                                       return;
                                   if (char* t = SDL_GetClipboardText())
                                   {
                                       *text = std::string(t);
                                       SDL_free(t);
                                   }
                               },
                               2000ms);
                           return answered ? *text : std::nullopt;
                       };
                       SetClipboardMirror(std::move(clipboard));
                       std::atexit(
                           []
                           {
                               SetBackend(nullptr);
                               SetClipboardMirror({});
                               Desktop().Stop();
                           });
                   });
}

} // namespace plat::display
