// Input: the cursor and key states, the entry of raw mouse and keyboard events, and their cooking
// into window messages (targeting, hit testing, WM_SETCURSOR, WM_MOUSEACTIVATE, double-clicks, mouse
// tracking) when a thread takes them from its queue.
#include "platform/kernel/Clock.h"
#include "platform/win/UserInternal.h"
#include "platform/win/UserSettings.h"
#include "platform/win/UserTesting.h"

#include <array>
#include <cstdlib>

namespace plat::user
{

namespace
{

// Turns synthetic mouse and keyboard events into window messages in two stages. The functions in
// plat::input update the cursor and the asynchronous key state, then post a RawInput to the thread
// InputThread picks; CookInput later finds the window afresh and builds the message, or returns
// false when the event is used up. Key state per thread is kept apart, changed from messages by
// UpdateThreadKeyState. All of it sits in one InputState under Lock(), with atomics beside it so
// that the cursor position and the hover check can be read without the lock.
struct DoubleClickMemory
{
    HWND hwnd = nullptr;
    UINT message = 0; // the client-area form of the button-down message
    WORD xbutton = 0;
    bool client = false;
    POINT pt{};
    DWORD time = 0;
};

// There is one tracking record for all threads, so a request for another window replaces it. A
// null hwnd means nothing is tracked.
struct Tracking
{
    HWND hwnd = nullptr;
    DWORD flags = 0; // TME_LEAVE, TME_HOVER, TME_NONCLIENT
    UINT hoverTime = 0;
    bool hoverArmed = false;
    // A point in Clock::NowMs() time, moved forward when the cursor leaves the hover rectangle
    // around anchor.
    uint64_t hoverDue = 0;
    POINT anchor{};
    int hit = HTNOWHERE; // where the cursor last was, for WM_NCMOUSEHOVER
};

using KeyState = std::array<BYTE, 256>;

// Whether a hover may be armed, for the message loop's look on every pass without the lock: set
// under Lock() when one is armed, cleared under it by a look that finds none. A hover armed by
// another thread meanwhile is seen by the next pass, as it would be had it come a moment later.
std::atomic<bool> g_hoverMayBeArmed{false};
bool HoverMayBeArmed()
{
    return g_hoverMayBeArmed.load(std::memory_order_acquire);
}
void NoteHoverArmed(bool armed)
{
    g_hoverMayBeArmed.store(armed, std::memory_order_release);
}

// Guarded by Lock().
struct InputState
{
    POINT cursor{};
    bool cursorPlaced = false;
    // Indexed by virtual key and changed the moment an event enters, whereas threadKeys follows
    // the messages a thread has handled.
    std::array<bool, 256> asyncDown{};
    // In each byte 0x80 means the key is down and 0x01 is its toggle state.
    std::map<uint32_t, KeyState> threadKeys;
    DoubleClickMemory lastDown;
    Tracking tracking;
    HCURSOR cursorHandle = nullptr;
    int showCount = 0;
};

// The cursor's position as GetCursorPos reads it without the lock (every message retrieved carries
// it): x in the high half, y in the low; stored under Lock() wherever the position changes, once
// g_cursorPublished is set.
std::atomic<uint64_t> g_cursorAt{0};
// Stays false until In() has first placed the cursor; until then GetCursorPos takes the lock.
std::atomic<bool> g_cursorPublished{false};

void PublishCursor(POINT pt)
{
    // One 64-bit store keeps x and y together, so a reader cannot mix two positions. The casts to
    // uint32_t stop a negative y from spreading into x: (-1, 5) becomes 0xFFFFFFFF00000005.
    g_cursorAt.store((uint64_t(uint32_t(pt.x)) << 32) | uint32_t(pt.y), std::memory_order_relaxed);
    g_cursorPublished.store(true, std::memory_order_release);
}

// The caller holds Lock(), which also protects the first placement. On a primary monitor of 0,0 to
// 1920,1080 the cursor starts at (960, 540).
InputState& In()
{
    static auto* s = new InputState;
    if (!s->cursorPlaced)
    {
        // The cursor starts in the middle of the primary monitor.
        RECT r = PrimaryMonitorRect();
        s->cursor = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        s->cursorPlaced = true;
        PublishCursor(s->cursor);
    }
    return *s;
}

// A thread seen for the first time gets a zeroed table, that is, every key up and untoggled. The
// caller holds Lock().
KeyState& ThreadKeys(uint32_t thread)
{
    return In().threadKeys[thread];
}

bool IsButtonDown(UINT m)
{
    return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_XBUTTONDOWN;
}

// Shifts a client-area mouse message to its non-client twin, such as WM_LBUTTONDOWN 0x0201 to
// 0x00A1. The X buttons need their own base: 0x020B becomes 0x00AB and the double-click 0x020D
// becomes 0x00AD.
UINT NonClientForm(UINT m)
{
    if (m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK)
        return m - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    return m - WM_XBUTTONDOWN + 0x00AB; // WM_NCXBUTTONDOWN/UP/DBLCLK
}

UINT GenericKey(UINT vk)
{
    switch (vk)
    {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    }
    return vk;
}

// A key given without a side counts as the left one.
UINT SpecificKey(UINT vk)
{
    switch (vk)
    {
    case VK_SHIFT:
        return VK_LSHIFT;
    case VK_CONTROL:
        return VK_LCONTROL;
    case VK_MENU:
        return VK_LMENU;
    }
    return vk;
}

// Builds the MK_ flags from the asynchronous state; the caller holds Lock().
WORD MouseKeys()
{
    const auto& d = In().asyncDown;
    WORD mk = 0;
    mk |= d[VK_LBUTTON] ? MK_LBUTTON : 0;
    mk |= d[VK_RBUTTON] ? MK_RBUTTON : 0;
    mk |= d[VK_MBUTTON] ? MK_MBUTTON : 0;
    mk |= d[VK_XBUTTON1] ? MK_XBUTTON1 : 0;
    mk |= d[VK_XBUTTON2] ? MK_XBUTTON2 : 0;
    mk |= d[VK_SHIFT] ? MK_SHIFT : 0;
    mk |= d[VK_CONTROL] ? MK_CONTROL : 0;
    return mk;
}

// Position, time and key flags are fixed here, as the event enters, so they hold however late it
// is cooked. The high word carries the wheel delta or the X button number and is 0 otherwise.
void PostMouseRaw(UINT message, WORD high)
{
    RawInput raw;
    uint32_t thread;
    {
        Guard g(Lock());
        raw.message = message;
        raw.pt = In().cursor;
        raw.time = static_cast<DWORD>(Clock::NowMs());
        raw.wParam = MAKEWPARAM(MouseKeys(), high);
        // InputThread takes Lock() again, so this depends on the lock being re-entrant.
        thread = InputThread(raw.pt, true);
    }
    PostRawInput(thread, raw);
}

// Puts the cursor at (x, y), kept on the virtual screen; false when it stood there already.
bool PlaceCursor(int x, int y)
{
    Guard g(Lock());
    RECT screen = VirtualScreenRect();
    // The right and bottom edges lie outside the screen: with a right edge of 1920 the largest x
    // is 1919.
    x = std::clamp<int>(x, screen.left, screen.right - 1);
    y = std::clamp<int>(y, screen.top, screen.bottom - 1);
    InputState& s = In();
    if (s.cursor.x == x && s.cursor.y == y)
        return false;
    s.cursor = POINT{x, y};
    PublishCursor(s.cursor);
    return true;
}

// Double-click detection on a button-down: the same button on the same window and area, within the
// double-click time and rectangle. A class without CS_DBLCLKS gets a second down instead.
UINT DetectDoubleClick(HWND target, UINT down, WORD xbutton, bool client, POINT pt, DWORD time)
{
    Guard g(Lock());
    DoubleClickMemory& d = In().lastDown;
    const int cx = GetSystemMetrics(SM_CXDOUBLECLK), cy = GetSystemMetrics(SM_CYDOUBLECLK);
    // The unsigned subtraction survives a wrap of the millisecond count: a press at 5 after one at
    // 0xFFFFFFFB is 10 ms later. With a double-click width of 4, the second press may be up to 2
    // pixels to either side.
    const bool second = d.hwnd == target && d.message == down && d.xbutton == xbutton && d.client == client &&
                        time - d.time <= GetDoubleClickTime() && std::abs(pt.x - d.pt.x) <= cx / 2 &&
                        std::abs(pt.y - d.pt.y) <= cy / 2;
    if (!second)
    {
        d = DoubleClickMemory{target, down, xbutton, client, pt, time};
        return down;
    }
    // Forgetting the pair makes a third quick press a first one again, so four presses give down,
    // double, down, double.
    d = DoubleClickMemory{};
    Window* w = Find(target);
    // The class style matters in the client area alone; elsewhere the double-click message is sent
    // regardless.
    if (client && !(w && w->cls && (w->cls->style & CS_DBLCLKS)))
        return down;
    return down + 2; // WM_xBUTTONDBLCLK
}

// Mouse tracking follows the cursor: leaving the tracked window (or its tracked part) posts the leave
// message, moving out of the hover rectangle restarts the hover time.
void UpdateTracking(HWND target, int hit, POINT pt)
{
    HWND leave = nullptr;
    UINT leaveMsg = 0;
    {
        Guard g(Lock());
        Tracking& t = In().tracking;
        if (!t.hwnd)
            return;
        // The tracked window is gone, so the record is dropped and no leave message is posted.
        if (!Find(t.hwnd))
        {
            t = Tracking{};
            return;
        }
        const bool nonClient = t.flags & TME_NONCLIENT;
        // Moving from the client area to the frame of the same window also counts as leaving, and
        // the reverse holds for non-client tracking.
        const bool inside = target == t.hwnd && (nonClient ? hit != HTCLIENT : hit == HTCLIENT);
        if (!inside)
        {
            if (t.flags & TME_LEAVE)
            {
                leave = t.hwnd;
                leaveMsg = nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE;
            }
            // Tracking ends on leaving, whether or not a leave message was asked for; the window
            // must ask again.
            t = Tracking{};
        }
        else if (t.hoverArmed)
        {
            t.hit = hit;
            const auto& st = GetSystemSettings();
            // A hover width of 4 allows 2 pixels to either side. A larger move makes the current
            // point the new centre and starts the full hover time again.
            if (std::abs(pt.x - t.anchor.x) > static_cast<int>(st.mouseHoverWidth / 2) ||
                std::abs(pt.y - t.anchor.y) > static_cast<int>(st.mouseHoverHeight / 2))
            {
                t.anchor = pt;
                t.hoverDue = Clock::NowMs() + t.hoverTime;
            }
        }
    }
    if (leave)
        PostMessage(leave, leaveMsg, 0, 0);
}

// The thread was chosen when the event entered, and capture, focus or window order may have
// changed since. True means the event was passed on and the caller must drop it.
bool Repost(HWND target, const RawInput& raw)
{
    uint32_t t = ThreadOf(target);
    if (t && t != CurrentThreadId())
    {
        PostRawInput(t, raw); // it belongs to another thread's queue
        return true;
    }
    return false;
}

} // namespace

// Capture wins over the window under the point, and focus over the active window. With no target,
// or one with no thread recorded, the calling thread takes the event.
uint32_t InputThread(POINT screen, bool mouse)
{
    Guard g(Lock());
    State& s = S();
    HWND target = nullptr;
    if (mouse)
        target = Find(s.capture) ? s.capture : WindowAtPointQuiet(screen);
    else
        target = Find(s.focus) ? s.focus : Find(s.active) ? s.active : nullptr;
    Window* w = Find(target);
    return w && w->thread ? w->thread.Get() : CurrentThreadId();
}

// Fills out and returns true when there is a message to deliver. False means the event was passed
// on, swallowed or had no target. The steps send messages themselves, so the target is checked
// again along the way.
bool CookInput(const RawInput& raw, MSG* out)
{
    const UINT m = raw.message;
    if (m >= WM_KEYFIRST && m <= WM_KEYLAST)
    {
        HWND target;
        UINT message = m;
        {
            Guard g(Lock());
            State& s = S();
            target = Find(s.focus) ? s.focus : nullptr;
            if (!target)
            {
                // Without a focus window, keys go to the active window as system keys.
                target = Find(s.active) ? s.active : nullptr;
                // Just the plain down and up are changed; a message that is already a system key
                // passes as it is.
                if (message == WM_KEYDOWN)
                    message = WM_SYSKEYDOWN;
                else if (message == WM_KEYUP)
                    message = WM_SYSKEYUP;
            }
        }
        if (!target)
        {
            // A key that reaches no window still goes up or down for the thread that took it.
            UpdateThreadKeyState(MSG{nullptr, message, raw.wParam, raw.lParam, raw.time, raw.pt});
            return false;
        }
        if (Repost(target, raw))
            return false;
        *out = MSG{target, message, raw.wParam, raw.lParam, raw.time, raw.pt};
        return true;
    }

    const WORD mk = LOWORD(raw.wParam);
    const WORD high = HIWORD(raw.wParam);
    if (m == WM_MOUSEWHEEL || m == WM_MOUSEHWHEEL)
    {
        // The wheel goes to the focus window, or failing that the active one, not to the window
        // under the cursor. Its position stays in screen coordinates.
        HWND target = GetFocus();
        if (!target)
            target = GetActiveWindow();
        if (!target || Repost(target, raw))
            return false;
        *out = MSG{target, m, MAKEWPARAM(mk, high), MAKELPARAM(raw.pt.x, raw.pt.y), raw.time, raw.pt};
        return true;
    }

    HWND capture;
    {
        Guard g(Lock());
        capture = Find(S().capture) ? S().capture : nullptr;
    }
    HWND target;
    int hit;
    if (capture)
    {
        target = capture;
        hit = HTCLIENT; // with capture, every mouse message is a client-area message
    }
    else
    {
        PointHit ph = FindWindowAtPoint(raw.pt);
        target = ph.hwnd;
        hit = ph.hit;
    }
    if (!target)
    {
        // Being over no window counts as leaving the tracked one.
        UpdateTracking(nullptr, HTNOWHERE, raw.pt);
        return false;
    }
    if (Repost(target, raw))
        return false;
    if (!capture && (!IsWindowEnabled(target) || hit == HTERROR))
    {
        // A disabled window gets no mouse input; it is only asked for the error cursor.
        SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTERROR, m));
        return false;
    }
    const bool client = hit == HTCLIENT;
    UINT message = m;
    // Only message may become a double-click. The raw form stays in m, which the press tests and
    // the messages sent below rely on.
    if (IsButtonDown(m))
        message = DetectDoubleClick(target, m, high, client, raw.pt, raw.time);
    UpdateTracking(target, hit, raw.pt);
    if (IsButtonDown(m) && !capture)
    {
        HWND top = GetAncestor(target, GA_ROOT);
        // Asked just when the press falls in a top-level window that is not in the foreground, so
        // further clicks in the active window skip it.
        if (top && top != GetForegroundWindow())
        {
            LRESULT r = SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELPARAM(hit, m));
            if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT)
                ActivateWindow(top, WA_CLICKACTIVE);
            // An eaten press ends here: no cursor message, no notice to the parents and no button
            // message.
            if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT)
                return false;
        }
    }
    if (!capture && IsWindow(target))
        SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, m));
    // A press in a child window is announced to its parents before the child hears of it.
    if (IsButtonDown(m) && IsWindow(target))
        NotifyParents(target, m, &raw.pt, high);
    if (!IsWindow(target))
        return false;
    if (client)
    {
        // Converted after the sends above, so the result fits where the window is now.
        POINT c = raw.pt;
        ScreenToClient(target, &c);
        // For X buttons the high word tells which one it is; the other messages carry the key
        // flags alone.
        WPARAM wp = (m >= WM_XBUTTONDOWN && m <= WM_XBUTTONDBLCLK) ? MAKEWPARAM(mk, high) : mk;
        *out = MSG{target, message, wp, MAKELPARAM(c.x, c.y), raw.time, raw.pt};
    }
    else
    {
        // Outside the client area wParam holds the hit code in place of the key flags, and the
        // position stays in screen coordinates.
        WPARAM wp = (m >= WM_XBUTTONDOWN && m <= WM_XBUTTONDBLCLK) ? MAKEWPARAM(hit, high) : static_cast<WPARAM>(hit);
        *out = MSG{target, NonClientForm(message), wp, MAKELPARAM(raw.pt.x, raw.pt.y), raw.time, raw.pt};
    }
    return true;
}

void UpdateThreadKeyState(const MSG& msg)
{
    Guard g(Lock());
    KeyState& keys = ThreadKeys(CurrentThreadId());
    auto set = [&](UINT vk, bool down, bool toggle)
    {
        // From 0x00, successive presses and releases give 0x81, 0x01, 0x80, 0x00: the low bit
        // flips on each press and outlasts the release.
        if (toggle)
            keys[vk] ^= 0x01;
        keys[vk] = static_cast<BYTE>(down ? (keys[vk] | 0x80) : (keys[vk] & ~0x80));
    };
    switch (msg.message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    {
        const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
        const UINT vk = static_cast<UINT>(msg.wParam) & 0xFF;
        // Bit 30 says the key was already down, so auto-repeat does not flip the toggle.
        const bool toggle = down && !(msg.lParam & (1 << 30));
        // The message names just the generic key, so the side is worked out here: Shift by scan
        // code 0x36 for the right one, Ctrl and Alt by the extended bit. Both the generic and the
        // sided entry are updated.
        const UINT scan = (msg.lParam >> 16) & 0xFF;
        const bool extended = msg.lParam & (1 << 24);
        set(vk, down, toggle);
        if (vk == VK_SHIFT)
            set(scan == 0x36 ? VK_RSHIFT : VK_LSHIFT, down, toggle);
        else if (vk == VK_CONTROL)
            set(extended ? VK_RCONTROL : VK_LCONTROL, down, toggle);
        else if (vk == VK_MENU)
            set(extended ? VK_RMENU : VK_LMENU, down, toggle);
        break;
    }
    default:
    {
        UINT m = msg.message;
        // Moves and left, right and middle button messages in the frame are folded into their
        // client-area form, so one switch serves both.
        if (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK)
            m = m - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
        const WORD xb = HIWORD(msg.wParam);
        switch (m)
        {
        case WM_LBUTTONDOWN:
        // A double-click message stands in for the second press, so it must set the button down as
        // well.
        case WM_LBUTTONDBLCLK:
            set(VK_LBUTTON, true, true);
            break;
        case WM_LBUTTONUP:
            set(VK_LBUTTON, false, false);
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            set(VK_RBUTTON, true, true);
            break;
        case WM_RBUTTONUP:
            set(VK_RBUTTON, false, false);
            break;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            set(VK_MBUTTON, true, true);
            break;
        case WM_MBUTTONUP:
            set(VK_MBUTTON, false, false);
            break;
        case WM_XBUTTONDOWN:
        case WM_XBUTTONDBLCLK:
            set(xb == 2 ? VK_XBUTTON2 : VK_XBUTTON1, true, true);
            break;
        case WM_XBUTTONUP:
            set(xb == 2 ? VK_XBUTTON2 : VK_XBUTTON1, false, false);
            break;
        }
    }
    }
}

void OnCaptureChanged(HWND, HWND newCapture)
{
    HWND leave = nullptr;
    UINT leaveMsg = 0;
    {
        Guard g(Lock());
        Tracking& t = In().tracking;
        // Capture taken by another window ends tracking as if the cursor had left. Releasing the
        // capture, or the tracked window taking it, leaves tracking as it is.
        if (t.hwnd && newCapture && newCapture != t.hwnd)
        {
            if (t.flags & TME_LEAVE)
            {
                leave = t.hwnd;
                leaveMsg = (t.flags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE;
            }
            t = Tracking{};
        }
    }
    if (leave && IsWindow(leave))
        PostMessage(leave, leaveMsg, 0, 0);
    if (const auto& notice = GetDisplayNotices().captureChanged)
        notice(newCapture);
}

uint64_t NextHoverDue(uint32_t thread)
{
    if (!HoverMayBeArmed())
        return kNoDeadline;
    Guard g(Lock());
    const Tracking& t = In().tracking;
    // The hint is put right under the lock, so a leftover true costs one locked look and the next
    // pass returns early.
    NoteHoverArmed(t.hoverArmed);
    Window* w = Find(t.hwnd);
    // Just the thread owning the tracked window gets a deadline to wait for.
    if (!w || !t.hoverArmed || w->thread != thread)
        return kNoDeadline;
    return t.hoverDue;
}

bool TakeDueHover(uint32_t thread, MSG* out)
{
    if (!HoverMayBeArmed())
        return false;
    Guard g(Lock());
    Tracking& t = In().tracking;
    NoteHoverArmed(t.hoverArmed);
    Window* w = Find(t.hwnd);
    // A hover due exactly now is taken; a later one is left for another pass.
    if (!w || !t.hoverArmed || w->thread != thread || t.hoverDue > Clock::NowMs())
        return false;
    POINT pt = In().cursor;
    if (t.flags & TME_NONCLIENT)
        *out = MSG{t.hwnd, WM_NCMOUSEHOVER, static_cast<WPARAM>(t.hit), MAKELPARAM(pt.x, pt.y), 0, pt};
    else
    {
        POINT o = ClientOrigin(w);
        *out = MSG{t.hwnd, WM_MOUSEHOVER, MouseKeys(), MAKELPARAM(pt.x - o.x, pt.y - o.y), 0, pt};
    }
    // Hover tracking ends with its message; leave tracking goes on.
    t.hoverArmed = false;
    t.flags &= ~TME_HOVER;
    // A request for both hover and leave keeps its leave half; a request for hover alone is
    // finished and the record is cleared.
    if (!(t.flags & TME_LEAVE))
        t = Tracking{};
    return true;
}

// An installed provider decides the handle. Otherwise the id is added to a fixed base, so id
// 0x7F00 gives 0x7F007F00, a bare number with no object behind it.
HCURSOR SystemCursor(LPCSTR id)
{
    if (auto& provider = SystemCursorProviderSlot())
        return provider(id);
    // Without cursor objects: a distinct stable value per id.
    return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x7F000000u) + reinterpret_cast<uintptr_t>(id));
}

std::function<HCURSOR(LPCSTR)>& SystemCursorProviderSlot()
{
    static auto* f = new std::function<HCURSOR(LPCSTR)>;
    return *f;
}

} // namespace plat::user

using namespace plat;
using namespace plat::user;

namespace plat
{

// Passing an empty function brings back the plain numeric handles of SystemCursor.
void SetSystemCursorProvider(std::function<HCURSOR(LPCSTR id)> provider)
{
    SystemCursorProviderSlot() = std::move(provider);
}

namespace input
{

namespace
{

UINT ButtonMessage(Button b, bool down, WORD* xbutton, UINT* vk)
{
    *xbutton = 0;
    switch (b)
    {
    case Button::Left:
        *vk = VK_LBUTTON;
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Button::Right:
        *vk = VK_RBUTTON;
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Button::Middle:
        *vk = VK_MBUTTON;
        return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    case Button::X1:
        *vk = VK_XBUTTON1;
        *xbutton = 1;
        return down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
    case Button::X2:
        *vk = VK_XBUTTON2;
        *xbutton = 2;
        return down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
    }
    return 0;
}

void PressOrRelease(Button b, bool down)
{
    WORD xbutton = 0;
    UINT vk = 0;
    UINT message = ButtonMessage(b, down, &xbutton, &vk);
    {
        Guard g(Lock());
        // Set before posting, because PostMouseRaw builds the key flags from this state: a left
        // press carries MK_LBUTTON and its release does not.
        In().asyncDown[vk] = down;
    }
    PostMouseRaw(message, xbutton);
}

void KeyEvent(UINT vkIn, bool down, UINT scanIn)
{
    const UINT vk = GenericKey(vkIn & 0xFF);
    // VK_RCONTROL gives the pair VK_CONTROL and VK_RCONTROL, plain VK_CONTROL gives VK_CONTROL and
    // VK_LCONTROL, and a letter is the same in both.
    const UINT specific = (vkIn & 0xFF) == vk ? SpecificKey(vk) : (vkIn & 0xFF);
    RawInput raw;
    uint32_t thread;
    {
        Guard g(Lock());
        auto& d = In().asyncDown;
        const bool was = d[vk];
        // Taken before the update, since releasing Alt clears its state and the release must still
        // be seen as a system key.
        const bool altBefore = d[VK_MENU];
        d[vk] = down;
        d[specific] = down;
        const bool alt = d[VK_MENU], ctrl = d[VK_CONTROL];
        // Alt combinations (without Ctrl) and F10 are system keys.
        const bool sys = !ctrl && (down ? (alt || vk == VK_F10) : (altBefore || vk == VK_F10));
        UINT scan = scanIn ? scanIn : MapVirtualKey(specific, MAPVK_VK_TO_VSC_EX);
        // A scan code of 0xE01D keeps 0x1D in bits 16 to 23 and sets the extended bit 24.
        const bool extended = (scan & 0xFF00) == 0xE000;
        // Packs the fields of a key message. With scan code 0x1E and no Alt, the first press gives
        // 0x001E0001, a repeat 0x401E0001 and the release 0xC01E0001.
        LPARAM lp = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16) | (extended ? (1 << 24) : 0) |
                    ((down ? alt : altBefore) && vk != VK_MENU ? (1 << 29) : 0);
        if (vk == VK_MENU && down)
            lp |= 1 << 29;
        if (down && was)
            lp |= 1 << 30;
        if (!down)
            lp |= (1LL << 30) | (1LL << 31);
        raw.message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
        raw.wParam = vk;
        raw.lParam = static_cast<LPARAM>(static_cast<DWORD>(lp));
        raw.pt = In().cursor;
        raw.time = static_cast<DWORD>(Clock::NowMs());
        thread = InputThread(raw.pt, false);
    }
    PostRawInput(thread, raw);
}

} // namespace

void MoveMouse(int x, int y)
{
    // A move that ends on the same point after clamping posts nothing.
    if (PlaceCursor(x, y))
        PostMouseRaw(WM_MOUSEMOVE, 0);
}

void Press(Button button)
{
    PressOrRelease(button, true);
}
void Release(Button button)
{
    PressOrRelease(button, false);
}

void Click(int x, int y, Button button)
{
    MoveMouse(x, y);
    Press(button);
    Release(button);
}

void DoubleClick(int x, int y, Button button)
{
    // The second click posts no move. Whether its press becomes a double-click is settled in
    // DetectDoubleClick, from the times recorded as the events entered.
    Click(x, y, button);
    Click(x, y, button);
}

void Wheel(int delta)
{
    // Keeps the low 16 bits with their sign pattern: -120 travels as 0xFF88.
    PostMouseRaw(WM_MOUSEWHEEL, static_cast<WORD>(static_cast<SHORT>(delta)));
}

void KeyDown(UINT vk, UINT scan)
{
    KeyEvent(vk, true, scan);
}
void KeyUp(UINT vk, UINT scan)
{
    KeyEvent(vk, false, scan);
}

void Key(UINT vk)
{
    KeyDown(vk);
    KeyUp(vk);
}

// Plays each character as key events. One that VkKeyScan cannot map is skipped and makes the
// result false, but the rest is still typed.
bool Type(const std::string& text)
{
    bool all = true;
    for (char c : text)
    {
        SHORT scan = VkKeyScan(c);
        if (scan == -1)
        {
            all = false;
            continue;
        }
        const UINT vk = LOBYTE(scan);
        // Bit 1 is Shift, 2 is Ctrl and 4 is Alt. A capital A on a US layout becomes Shift down, A
        // down, A up, Shift up; modifiers are released in the reverse order of pressing.
        const BYTE shift = HIBYTE(scan);
        if (shift & 1)
            KeyDown(VK_SHIFT);
        if (shift & 2)
            KeyDown(VK_CONTROL);
        if (shift & 4)
            KeyDown(VK_MENU);
        Key(vk);
        if (shift & 4)
            KeyUp(VK_MENU);
        if (shift & 2)
            KeyUp(VK_CONTROL);
        if (shift & 1)
            KeyUp(VK_SHIFT);
    }
    return all;
}

void Wait(uint64_t ms)
{
    // With a real clock this returns at once and does not sleep.
    if (Clock::IsVirtual())
        Clock::Advance(ms);
}

} // namespace input
} // namespace plat

// ---------------------------------------------------------------------------------------------
// The public input state
// ---------------------------------------------------------------------------------------------

BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    if (g_cursorPublished.load(std::memory_order_acquire))
    {
        // A single load gives a matching pair, and the casts through int32_t bring back negative
        // coordinates on monitors left of or above the primary one.
        const uint64_t at = g_cursorAt.load(std::memory_order_relaxed);
        *point = POINT{LONG(int32_t(uint32_t(at >> 32))), LONG(int32_t(uint32_t(at)))};
        return TRUE;
    }
    Guard g(Lock());
    *point = In().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    // Unlike a synthetic move, setting the cursor where it already is still tells the window under
    // it (a fresh WM_MOUSEMOVE), which code relies on to make that window look at the mouse again.
    PlaceCursor(x, y);
    PostMouseRaw(WM_MOUSEMOVE, 0);
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old;
    bool shown;
    {
        Guard g(Lock());
        old = In().cursorHandle;
        In().cursorHandle = cursor;
        // Whether the cursor shows is read together with the change, so the notice, called without
        // the lock, gets values that belong together.
        shown = In().showCount >= 0;
    }
    const auto& notice = GetDisplayNotices().cursorChanged;
    if (old != cursor && notice)
        notice(cursor, shown);
    return old;
}

HCURSOR GetCursor()
{
    Guard g(Lock());
    return In().cursorHandle;
}

int ShowCursor(BOOL show)
{
    int count;
    HCURSOR cursor;
    {
        Guard g(Lock());
        count = show ? ++In().showCount : --In().showCount;
        cursor = In().cursorHandle;
    }
    // The cursor shows while the count is not negative.
    const auto& notice = GetDisplayNotices().cursorChanged;
    // Visibility changes between 0 and -1, so other counts need no notice. Going from 1 to 0 also
    // gives one, repeating that the cursor shows.
    if ((count == 0 || count == -1) && notice)
        notice(cursor, count >= 0);
    return count;
}

SHORT GetKeyState(int vk)
{
    if (vk < 0 || vk > 255)
        return 0;
    Guard g(Lock());
    BYTE b = ThreadKeys(CurrentThreadId())[static_cast<size_t>(vk)];
    // A key that is down gives a negative result: state 0x81 returns 0xFF81, which is -127. This
    // is the calling thread's table, not the state at this instant.
    return static_cast<SHORT>(((b & 0x80) ? 0xFF80 : 0) | (b & 0x01));
}

SHORT GetAsyncKeyState(int vk)
{
    if (vk < 0 || vk > 255)
        return 0;
    Guard g(Lock());
    // Reads the state as events entered, shared by all threads. Just the top bit is used; presses
    // since the last call are not reported.
    return static_cast<SHORT>(In().asyncDown[static_cast<size_t>(vk)] ? 0x8000 : 0);
}

BOOL GetKeyboardState(PBYTE state)
{
    if (!state)
        return FALSE;
    Guard g(Lock());
    const KeyState& k = ThreadKeys(CurrentThreadId());
    // The caller's buffer must hold 256 bytes, one for each virtual key.
    std::copy(k.begin(), k.end(), state);
    return TRUE;
}

BOOL SetKeyboardState(PBYTE state)
{
    if (!state)
        return FALSE;
    Guard g(Lock());
    KeyState& k = ThreadKeys(CurrentThreadId());
    // Replaces the calling thread's table alone; GetAsyncKeyState and the other threads do not see
    // the change.
    std::copy(state, state + 256, k.begin());
    return TRUE;
}

UINT GetDoubleClickTime()
{
    return GetSystemSettings().doubleClickTime;
}

BOOL SetDoubleClickTime(UINT ms)
{
    return SystemParametersInfo(SPI_SETDOUBLECLICKTIME, ms, nullptr, 0);
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT event)
{
    if (!event || event->cbSize != sizeof(TRACKMOUSEEVENT))
    {
        SetLastError(kErrorInvalidParameter);
        return FALSE;
    }
    const DWORD kinds = TME_LEAVE | TME_HOVER | TME_NONCLIENT;
    // A query is answered before the window handle is checked, so hwndTrack need not be set. A
    // tracked window that has since been destroyed is reported as no tracking.
    if (event->dwFlags & TME_QUERY)
    {
        Guard g(Lock());
        const Tracking& t = In().tracking;
        event->dwFlags = Find(t.hwnd) ? (t.flags & kinds) : 0;
        event->hwndTrack = event->dwFlags ? t.hwnd : nullptr;
        event->dwHoverTime = event->dwFlags ? t.hoverTime : 0;
        return TRUE;
    }
    HWND hwnd = event->hwndTrack;
    if (!IsWindow(hwnd))
    {
        SetLastError(kErrorInvalidWindowHandle);
        return FALSE;
    }
    if (event->dwFlags & TME_CANCEL)
    {
        Guard g(Lock());
        Tracking& t = In().tracking;
        if (t.hwnd == hwnd)
        {
            // Cancelling one kind keeps the other, and the record is cleared once neither is left.
            // Cancelling for a window that is not tracked changes nothing and still succeeds.
            t.flags &= ~(event->dwFlags & (TME_LEAVE | TME_HOVER));
            if (event->dwFlags & TME_HOVER)
                t.hoverArmed = false;
            if (!(t.flags & (TME_LEAVE | TME_HOVER)))
                t = Tracking{};
        }
        return TRUE;
    }
    const bool nonClient = event->dwFlags & TME_NONCLIENT;
    POINT cursor;
    GetCursorPos(&cursor);
    HWND capture = GetCapture();
    PointHit ph = capture ? PointHit{capture, HTCLIENT} : FindWindowAtPoint(cursor);
    // This must agree with the test in UpdateTracking, or a request accepted here would end at the
    // next mouse move. Capture counts as the client area in both places.
    const bool inside = ph.hwnd == hwnd && (nonClient ? ph.hit != HTCLIENT : ph.hit == HTCLIENT);
    if (!inside)
    {
        // Not over the window: it has left already.
        if (event->dwFlags & TME_LEAVE)
            PostMessage(hwnd, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    Guard g(Lock());
    Tracking& t = In().tracking;
    // A request for another window or the other area replaces the old one, with no leave message
    // for it.
    if (t.hwnd != hwnd || ((t.flags & TME_NONCLIENT) != 0) != nonClient)
        t = Tracking{};
    t.hwnd = hwnd;
    // Flags add up, so asking for hover later keeps a leave request already made.
    t.flags |= event->dwFlags & kinds;
    if (event->dwFlags & TME_HOVER)
    {
        t.hoverTime = event->dwHoverTime == HOVER_DEFAULT ? GetSystemSettings().mouseHoverTime : event->dwHoverTime;
        t.hoverArmed = true;
        // Without this the message loop would skip its locked look and the hover would not be
        // noticed.
        NoteHoverArmed(true);
        t.hoverDue = Clock::NowMs() + t.hoverTime;
        t.anchor = cursor;
        t.hit = ph.hit;
    }
    return TRUE;
}
