// The hooks the layers above install (painting, the display's notices, the shell's windows) and
// their defaults, which work without any of them.
#include "platform/win/UserInternal.h"

using namespace plat;
using namespace plat::user;

namespace
{

void MarkTree(HWND hwnd)
{
    SetWindowNeedsPaint(hwnd, true);
    std::vector<HWND> children;
    {
        Guard g(Lock());
        if (Window* w = Find(hwnd))
            children = w->children.Handles();
    }
    for (HWND c : children)
        if (GetWindowLong(c, GWL_STYLE) & WS_VISIBLE)
            MarkTree(c);
}

PaintHooks DefaultHooks()
{
    PaintHooks h;
    h.expose = [](HWND hwnd, ExposeReason reason)
    {
        if (reason == ExposeReason::Shown)
            MarkTree(hwnd);
        else
            SetWindowNeedsPaint(hwnd, true);
    };
    h.defaultPaint = [](HWND hwnd) { SetWindowNeedsPaint(hwnd, false); };
    return h;
}

PaintHooks& Hooks()
{
    static auto* h = new PaintHooks(DefaultHooks());
    return *h;
}

DisplayNotices& Notices()
{
    static auto* n = new DisplayNotices;
    return *n;
}

ShellWindows& Shell()
{
    static auto* s = new ShellWindows;
    return *s;
}

} // namespace

namespace plat
{

void SetPaintHooks(PaintHooks hooks)
{
    Hooks() = std::move(hooks);
}
const PaintHooks& GetPaintHooks()
{
    return Hooks();
}

void SetDisplayNotices(DisplayNotices notices)
{
    Notices() = std::move(notices);
}
const DisplayNotices& GetDisplayNotices()
{
    return Notices();
}

void SetShellWindows(ShellWindows windows)
{
    Shell() = std::move(windows);
}
const ShellWindows& GetShellWindows()
{
    return Shell();
}

namespace
{

using DestroyedListeners = std::vector<std::function<void(HWND)>>;
struct Listeners
{
    std::mutex lock;
    // Replaced whole when a listener is added, never changed in place: a notice holds the list it
    // took while the listeners run, and every window's destruction reads it without copying it.
    std::shared_ptr<const DestroyedListeners> destroyed = std::make_shared<DestroyedListeners>();
    ScrollBarTracker scrollTracker;
};
Listeners& L()
{
    static auto* l = new Listeners;
    return *l;
}

} // namespace

void AddWindowDestroyedListener(std::function<void(HWND)> listener)
{
    std::lock_guard<std::mutex> g(L().lock);
    auto more = std::make_shared<DestroyedListeners>(*L().destroyed);
    more->push_back(std::move(listener));
    L().destroyed = std::move(more);
}

void NotifyWindowDestroyed(HWND hwnd)
{
    std::shared_ptr<const DestroyedListeners> listeners;
    {
        std::lock_guard<std::mutex> g(L().lock);
        listeners = L().destroyed;
    }
    for (const auto& l : *listeners)
        l(hwnd);
}

void SetScrollBarTracker(ScrollBarTracker tracker)
{
    std::lock_guard<std::mutex> g(L().lock);
    L().scrollTracker = std::move(tracker);
}

ScrollBarTracker GetScrollBarTracker()
{
    std::lock_guard<std::mutex> g(L().lock);
    return L().scrollTracker;
}

} // namespace plat
