// Enabling, keyboard focus, activation (active and foreground window) and mouse capture.
#include "platform/kernel/Clock.h"
#include "platform/win/UserInternal.h"

namespace plat::user
{

namespace
{

// Keeps the active window, the keyboard focus and the mouse capture in the shared State, and sends
// the messages that go with a change. State is read and written under Lock(), while messages and
// hooks run after the guard is gone, so a handler can call back in, change the state or destroy
// windows; hence the repeated Find and IsWindow checks. SetFocus first activates the root of its
// window, activation drops a focus left outside the new window, and disabling or destroying a
// window goes through these same functions.
bool CanActivate(const Window* w)
{
    return w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && !(w->exStyle & WS_EX_NOACTIVATE);
}

void SendActivateApp(uint32_t thread, BOOL active, uint32_t otherThread)
{
    // Handles are copied under the lock and messaged without it. A handler may destroy a window
    // later in the list, so each is checked again just before its send.
    std::vector<HWND> targets;
    {
        Guard g(Lock());
        for (HWND h : Find(S().desktop)->children)
            if (Find(h)->thread == thread)
                targets.push_back(h);
    }
    for (HWND h : targets)
        if (IsWindow(h))
            SendMessage(h, WM_ACTIVATEAPP, active, otherThread);
}

} // namespace

// Activates the top-level window hwnd (nullptr deactivates): the old window hears WM_NCACTIVATE and
// WM_ACTIVATE(WA_INACTIVE), the new one comes to the top, hears WM_ACTIVATEAPP when the active thread
// changes, then WM_NCACTIVATE and WM_ACTIVATE, whose default handling gives it the focus.
bool ActivateWindow(HWND hwnd, int how)
{
    HWND old;
    uint32_t oldThread = 0, newThread = 0;
    bool atTop = true, minimized = false;
    {
        Guard g(Lock());
        State& s = S();
        if (hwnd)
        {
            // A child handle stands for its top-level window from here on.
            hwnd = RootOf(hwnd);
            Window* w = Find(hwnd);
            if (!w || IsRoot(hwnd) || (w->style & WS_DISABLED))
                return false;
            newThread = w->thread;
            minimized = w->style & WS_MINIMIZE;
            const auto& top = Find(s.desktop)->children;
            for (HWND h : top)
            {
                if (h == hwnd)
                    break;
                // A window counts as lying above hwnd if it is visible, in the same topmost or
                // normal band, and not owned by hwnd. A normal window covered just by its own
                // dialog and a topmost palette is therefore still at the top and needs no raise.
                if ((Find(h)->exStyle & WS_EX_TOPMOST) == (w->exStyle & WS_EX_TOPMOST) &&
                    (Find(h)->style & WS_VISIBLE) && Find(h)->owner != hwnd)
                    atTop = false;
            }
        }
        old = Find(s.active) ? s.active : nullptr;
        if (old)
            oldThread = Find(old)->thread;
        // Activating the window that is already active succeeds here, before any hook or message.
        if (old == hwnd)
            return true;
    }
    if (HasHook(WH_CBT) && hwnd)
    {
        CBTACTIVATESTRUCT cbt{how == WA_CLICKACTIVE, old};
        // A nonzero hook result refuses the activation while nothing has been sent or stored yet.
        if (CallHooks(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt)))
            return false;
    }
    if (old)
    {
        // The old window can keep the activation by answering FALSE, but that answer is ignored
        // when hwnd is null.
        if (!SendMessage(old, WM_NCACTIVATE, FALSE, 0) && hwnd)
            return false;
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old)), reinterpret_cast<LPARAM>(hwnd));
    }
    {
        Guard g(Lock());
        State& s = S();
        // Stored after the old window was told and before the new one hears anything, so handlers
        // of the messages below already see the new active window.
        s.active = hwnd;
        if (Window* w = Find(hwnd); w && w->owner)
            if (Window* o = Find(w->owner))
                o->lastActivePopup = hwnd;
    }
    if (!hwnd)
    {
        if (oldThread)
            SendActivateApp(oldThread, FALSE, 0);
        if (GetFocus())
            SetFocus(nullptr);
        // Activation moves nothing (a raise above told the painting layer itself): the display alone
        // shows which window is active.
        NotifyDisplayOnly(old);
        return true;
    }
    // SWP_NOACTIVATE keeps the raise from starting another activation inside this one.
    if (!atTop)
        SetWindowPosInternal(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (oldThread != newThread)
    {
        if (oldThread)
            SendActivateApp(oldThread, FALSE, newThread);
        SendActivateApp(newThread, TRUE, oldThread);
    }
    // The sends above may have destroyed the window.
    if (!IsWindow(hwnd))
        return false;
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(how, minimized), reinterpret_cast<LPARAM>(old));
    // The focus belongs inside the active window; if the new window did not take it, nobody has it.
    HWND focus;
    {
        Guard g(Lock());
        focus = S().focus;
    }
    // If a handler has meanwhile activated some other window, the focus belongs to that activation
    // and is left alone.
    if (focus && RootOf(focus) != hwnd && GetActiveWindow() == hwnd)
        SetFocus(nullptr);
    NotifyDisplayOnly(hwnd);
    return true;
}

void ActivateOtherWindow(HWND leaving)
{
    HWND next = nullptr;
    {
        Guard g(Lock());
        State& s = S();
        // When the leaving window is not the active one there is nothing to hand over.
        if (s.active != leaving)
            return;
        Window* w = Find(leaving);
        Window* owner = w ? Find(w->owner) : nullptr;
        // The owner comes first, even if minimized or a tool window; otherwise the highest window
        // in z-order that passes the stricter test below is taken. If none does, next stays null
        // and the call at the end deactivates.
        if (CanActivate(owner))
            next = owner->hwnd;
        else
        {
            for (HWND h : Find(s.desktop)->children)
            {
                Window* c = Find(h);
                if (h != leaving && CanActivate(c) && !(c->exStyle & WS_EX_TOOLWINDOW) && !(c->style & WS_MINIMIZE))
                {
                    next = h;
                    break;
                }
            }
        }
    }
    ActivateWindow(next, WA_ACTIVE);
}

void OnWindowDestroying(HWND hwnd)
{
    HWND capture, active;
    {
        Guard g(Lock());
        State& s = S();
        capture = s.capture;
        active = s.active;
    }
    if (capture && IsDescendant(hwnd, capture))
        ReleaseCapture();
    if (active && IsDescendant(hwnd, active))
        ActivateOtherWindow(active);
    // The focus is read afresh here because the activation above may already have moved it.
    Guard g(Lock());
    State& s = S();
    if (s.focus && IsDescendant(hwnd, s.focus))
        s.focus = nullptr; // a dying window hears nothing more about focus
}

} // namespace plat::user

using namespace plat;
using namespace plat::user;

// Returns whether the window was disabled before the call. Asking for the state it already has
// sends nothing.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    bool wasDisabled, scrollBars;
    {
        Guard g(Lock());
        Window* w = FindOrFail(hwnd);
        if (!w)
            return FALSE;
        wasDisabled = w->style & WS_DISABLED;
        scrollBars = w->style & (WS_HSCROLL | WS_VSCROLL);
        if (enable && wasDisabled)
            w->style &= ~WS_DISABLED;
    }
    // The window's own scroll bars, in its frame, are drawn greyed while it is disabled.
    auto exposeScrollBars = [&]
    {
        if (scrollBars)
            ExposeFrame(hwnd);
    };
    if (enable && wasDisabled)
    {
        SendMessage(hwnd, WM_ENABLE, TRUE, 0);
        exposeScrollBars();
        NotifyDisplayOnly(hwnd);
    }
    else if (!enable && !wasDisabled)
    {
        // Sent while the window still counts as enabled, so it can end a mode such as a drag
        // first. Its handler may destroy the window, hence the second lookup below.
        SendMessage(hwnd, WM_CANCELMODE, 0, 0);
        bool hadFocus;
        {
            Guard g(Lock());
            Window* w = Find(hwnd);
            if (!w)
                return FALSE;
            w->style |= WS_DISABLED;
            hadFocus = S().focus && IsDescendant(hwnd, S().focus);
        }
        if (hadFocus)
            SetFocus(nullptr);
        SendMessage(hwnd, WM_ENABLE, FALSE, 0);
        exposeScrollBars();
        NotifyDisplayOnly(hwnd);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    DWORD style = 0;
    // Looks at the window's own style bit; a disabled parent does not make the result false.
    return ReadWindow(hwnd, [&](const Window& w) { style = w.style; }) && !(style & WS_DISABLED);
}

HWND SetFocus(HWND hwnd)
{
    HWND previous;
    {
        Guard g(Lock());
        State& s = S();
        previous = s.focus;
        if (hwnd)
        {
            Window* w = FindOrFail(hwnd);
            if (!w || IsRoot(hwnd))
                return nullptr;
            // Focus can go to a window of the calling thread or to one with no thread recorded.
            if (w->thread && w->thread != CurrentThreadId())
                return nullptr;
            if (hwnd == previous)
                return previous;
        }
        else if (!previous)
            return nullptr;
    }
    if (HasHook(WH_CBT) &&
        CallHooks(WH_CBT, HCBT_SETFOCUS, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(previous)))
        return nullptr;
    if (hwnd)
    {
        HWND root = RootOf(hwnd);
        if (root != GetActiveWindow())
        {
            // Activation may give hwnd the focus by itself, through the default handling of
            // WM_ACTIVATE, or destroy it.
            if (!ActivateWindow(root, WA_ACTIVE))
                return nullptr;
            if (!IsWindow(hwnd))
                return nullptr;
        }
    }
    HWND old;
    {
        Guard g(Lock());
        State& s = S();
        // Read again because activation may have moved the focus. If it already reached hwnd, the
        // messages have been sent and must not be repeated.
        old = s.focus;
        if (old == hwnd)
            return previous;
        s.focus = hwnd;
    }
    if (old && IsWindow(old))
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have set the focus elsewhere; then hwnd is not told it has it.
    if (hwnd && GetFocus() == hwnd && IsWindow(hwnd))
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return previous;
}

namespace
{

// The input state is the calling thread's view: another thread's windows do not show.
HWND OwnThreads(HWND hwnd)
{
    Window* w = Find(hwnd);
    // A window with no thread recorded shows to each thread, and a stale handle reads as null. The
    // caller holds Lock().
    return w && (!w->thread || w->thread == CurrentThreadId()) ? hwnd : nullptr;
}

} // namespace

HWND GetFocus()
{
    Guard g(Lock());
    return OwnThreads(S().focus);
}

HWND SetActiveWindow(HWND hwnd)
{
    HWND previous = GetActiveWindow();
    if (hwnd)
    {
        Guard g(Lock());
        Window* w = FindOrFail(hwnd);
        if (!w || (w->thread && w->thread != CurrentThreadId()))
            return nullptr;
    }
    if (!ActivateWindow(hwnd, WA_ACTIVE))
        return nullptr;
    return previous;
}

HWND GetActiveWindow()
{
    Guard g(Lock());
    return OwnThreads(S().active);
}

// Unlike SetActiveWindow, this has no thread check, so a window of another thread can be
// activated.
BOOL SetForegroundWindow(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    return ActivateWindow(hwnd, WA_ACTIVE) && GetForegroundWindow() == RootOf(hwnd);
}

HWND GetForegroundWindow()
{
    Guard g(Lock());
    // The same handle GetActiveWindow reads, but without the filter by calling thread.
    return Find(S().active) ? S().active : nullptr;
}

HWND SetCapture(HWND hwnd)
{
    HWND old;
    {
        Guard g(Lock());
        State& s = S();
        Window* w = FindOrFail(hwnd);
        if (!w)
            return nullptr;
        old = OwnThreads(s.capture);
        s.capture = hwnd;
    }
    // Taking the capture again for the same window sends no WM_CAPTURECHANGED.
    if (old && old != hwnd)
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    OnCaptureChanged(old, hwnd);
    return old;
}

BOOL ReleaseCapture()
{
    HWND old;
    {
        Guard g(Lock());
        old = S().capture;
        // Cleared before the message goes out, so GetCapture in the handler returns null.
        S().capture = nullptr;
    }
    if (old && IsWindow(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    if (old)
        OnCaptureChanged(old, nullptr);
    return TRUE;
}

HWND GetCapture()
{
    Guard g(Lock());
    return OwnThreads(S().capture);
}
