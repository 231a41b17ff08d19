// The scroll bars of windows (WS_HSCROLL/WS_VSCROLL) and the scroll-bar functions, which reach a
// scroll-bar control through its SBM_ messages.
#include "platform/controls/standard/ScrollBarInternal.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/paint/PaintServices.h"
#include "platform/win/UserServices.h"

#include <map>
#include <mutex>

namespace plat::controls
{

namespace
{

// A window's two bars. A bar gets its model on first use; a standard bar's range starts at 0 to 100.
struct WindowBars
{
    // The bar number is the index itself: SB_HORZ is 0 and SB_VERT is 1. SB_CTL is 2 and would run
    // past the end, so the scroll functions below settle which bar is meant before they index.
    ScrollModel bars[2];
    bool autoDisabled[2] = {false, false}; // disabled by SIF_DISABLENOSCROLL, enabled again by it
};

struct Registry
{
    // Not recursive, and it guards both the map and the models in it. Code holding it must not
    // reach ReadModel, WithBars or RedrawBar, which would lock it a second time.
    std::mutex lock;
    std::map<HWND, WindowBars> windows;
};
Registry& R()
{
    // Allocated once and not deleted, so the registry stays usable for windows that are destroyed
    // while static objects are being torn down.
    static auto* r = new Registry;
    return *r;
}

WindowBars NewBars()
{
    WindowBars b;
    for (ScrollModel& m : b.bars)
        m.max = 100;
    return b;
}

DWORD StyleBit(int bar)
{
    return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
}

bool HasBarStyle(HWND hwnd, int bar)
{
    return GetWindowLong(hwnd, GWL_STYLE) & StyleBit(bar);
}

// The model of a window's bar, copied out; false when the window has never had that bar.
bool ReadModel(HWND hwnd, int bar, ScrollModel& m)
{
    // The style is read before the lock is taken, which keeps window calls out of the locked
    // section.
    const bool styled = HasBarStyle(hwnd, bar);
    std::lock_guard<std::mutex> g(R().lock);
    // One entry holds both bars. Once either bar has been set, the other reads successfully too,
    // with its starting values, even if the window lacks its style.
    auto it = R().windows.find(hwnd);
    if (it != R().windows.end())
    {
        m = it->second.bars[bar];
        return true;
    }
    if (!styled)
        return false;
    // A styled bar that nothing has set yet reads as the starting model without an entry being
    // made, so painting and queries do not grow the map.
    m = NewBars().bars[bar];
    return true;
}

// Runs fn on the window's bars under the lock, making them on first use.
template <class Fn>
auto WithBars(HWND hwnd, Fn fn)
{
    // The lock is held for the whole of fn, so fn should only touch the models. Callers carry
    // results out as a return value or captured flags, and show or redraw bars afterwards.
    std::lock_guard<std::mutex> g(R().lock);
    auto it = R().windows.find(hwnd);
    if (it == R().windows.end())
        it = R().windows.emplace(hwnd, NewBars()).first;
    return fn(it->second);
}

RECT BarArea(HWND hwnd, int bar)
{
    // The rectangles are relative to the window's top left corner, not to the client area or the
    // screen.
    const NonClientLayout l = GetNonClientLayout(hwnd);
    return bar == SB_HORZ ? l.hScroll : l.vScroll;
}

void PaintBar(HWND hwnd, HDC hdc, int bar, const RECT& area, bool fill)
{
    ScrollModel m;
    if (!ReadModel(hwnd, bar, m))
        return;
    if (fill)
        FillRect(hdc, &area, GetSysColorBrush(COLOR_SCROLLBAR));
    // This is the state of the whole window; arrows disabled on one bar are kept separately, in
    // the model.
    const bool enabled = IsWindowEnabled(hwnd);
    DrawScrollBar(hdc, LayOutScrollBar(area, bar == SB_VERT, m, enabled), m, enabled,
                  GetSysColorBrush(COLOR_SCROLLBAR));
}

void RedrawBar(HWND hwnd, int bar)
{
    if (!IsWindowVisible(hwnd) || !HasBarStyle(hwnd, bar))
        return;
    const RECT area = BarArea(hwnd, bar);
    if (IsRectEmpty(&area))
        return;
    // The bars lie outside the client area, so a DC for the whole window is needed. Its origin
    // matches the coordinates BarArea returns.
    HDC hdc = GetDCEx(hwnd, nullptr, DCX_WINDOW | DCX_CACHE);
    if (!hdc)
        return;
    PaintBar(hwnd, hdc, bar, area, true);
    ReleaseDC(hwnd, hdc);
}

// Connects the shared tracking code to a window's bar. The callbacks capture the handle and bar
// number by value and look everything up again on each call, because the window can be destroyed
// or its bar hidden while the mouse is held down.
ScrollTrackTarget WindowTarget(HWND hwnd, int bar)
{
    ScrollTrackTarget t;
    t.capture = hwnd;
    t.notify = hwnd;
    t.vertical = bar == SB_VERT;
    t.read = [hwnd, bar](RECT& screenBar, ScrollModel& m, bool& enabled)
    {
        if (!IsWindow(hwnd) || !HasBarStyle(hwnd, bar))
            return false;
        // The stored model supplies range, page and position, which the window may change while it
        // handles scroll messages. The three fields describing the drag belong to the tracker and
        // are put back after the read.
        const ScrollModel own = m;
        if (!ReadModel(hwnd, bar, m))
            return false;
        m.pressed = own.pressed;
        m.tracking = own.tracking;
        m.trackPos = own.trackPos;
        RECT window;
        GetWindowRect(hwnd, &window);
        screenBar = BarArea(hwnd, bar);
        // From window to screen coordinates: with the window at (200, 100), a bar whose left edge
        // is 380 ends up at 580.
        OffsetRect(&screenBar, window.left, window.top);
        enabled = IsWindowEnabled(hwnd);
        return !IsRectEmpty(&screenBar);
    };
    t.write = [hwnd, bar](const ScrollModel& m)
    {
        // WithBars would make a new entry for a destroyed window, after the destroy listener had
        // already erased the old one.
        if (!IsWindow(hwnd))
            return;
        // Only the drag fields are written back. Storing the whole model would undo a position or
        // range that the window set since the tracker's last read.
        WithBars(hwnd,
                 [&](WindowBars& b)
                 {
                     b.bars[bar].pressed = m.pressed;
                     b.bars[bar].tracking = m.tracking;
                     b.bars[bar].trackPos = m.trackPos;
                 });
    };
    t.redraw = [hwnd, bar] { RedrawBar(hwnd, bar); };
    return t;
}

bool IsWindowBar(int bar)
{
    return bar == SB_HORZ || bar == SB_VERT;
}

} // namespace

void InstallWindowScrollBars()
{
    // Passes false for fill, so this path does not lay down the background first; RedrawBar passes
    // true because it paints over the old bar on its own.
    SetScrollBarPainter([](HWND hwnd, HDC hdc, int bar, RECT area) { PaintBar(hwnd, hdc, bar, area, false); });
    SetScrollBarTracker([](HWND hwnd, int bar, POINT screen) { TrackScrollBar(WindowTarget(hwnd, bar), screen); });
    AddWindowDestroyedListener(
        [](HWND hwnd)
        {
            std::lock_guard<std::mutex> g(R().lock);
            R().windows.erase(hwnd);
        });
}

} // namespace plat::controls

using namespace plat::controls;

BOOL ShowScrollBar(HWND hwnd, int wBar, BOOL bShow)
{
    if (!IsWindow(hwnd))
        return FALSE;
    // For SB_CTL the handle is the scroll-bar control itself, so the control is shown or hidden as
    // a window.
    if (wBar == SB_CTL)
    {
        ShowWindow(hwnd, bShow ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    DWORD bits = wBar == SB_HORZ   ? WS_HSCROLL
                 : wBar == SB_VERT ? WS_VSCROLL
                 : wBar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL)
                                   : 0;
    if (!bits)
        return FALSE;
    const DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
    const DWORD wanted = bShow ? (style | bits) : (style & ~bits);
    // A style change alone does not move the client area. SWP_FRAMECHANGED has the frame worked
    // out again, so that the bar gains or gives up its space; when the style already fits, nothing
    // is done.
    if (wanted != style)
    {
        SetWindowLong(hwnd, GWL_STYLE, LONG(wanted));
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return TRUE;
}

int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw)
{
    if (!lpsi || !IsWindow(hwnd))
        return 0;
    if (nBar == SB_CTL)
        return int(SendMessage(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(lpsi)));
    if (!IsWindowBar(nBar))
        return 0;
    const UINT mask = lpsi->fMask;
    bool canScroll = false, arrowsChanged = false;
    // The model changes under the lock and the outcome leaves through canScroll and arrowsChanged.
    // Showing and redrawing wait until the lock is released, since painting reads the model
    // through the same lock.
    const int pos = WithBars(hwnd,
                             [&](WindowBars& b)
                             {
                                 ScrollModel& m = b.bars[nBar];
                                 const int p = m.Apply(*lpsi);
                                 canScroll = m.CanScroll();
                                 if ((mask & (SIF_RANGE | SIF_PAGE)) && (mask & SIF_DISABLENOSCROLL))
                                 {
                                     // A bar that is already fully disabled is not marked as
                                     // automatic. One disabled through EnableScrollBar therefore
                                     // stays disabled when a later call gives it something to
                                     // scroll.
                                     if (!canScroll && m.disabledArrows != ESB_DISABLE_BOTH)
                                     {
                                         m.disabledArrows = ESB_DISABLE_BOTH;
                                         b.autoDisabled[nBar] = true;
                                         arrowsChanged = true;
                                     }
                                     else if (canScroll && b.autoDisabled[nBar])
                                     {
                                         m.disabledArrows = ESB_ENABLE_BOTH;
                                         b.autoDisabled[nBar] = false;
                                         arrowsChanged = true;
                                     }
                                 }
                                 return p;
                             });
    // A standard bar shows while there is something to scroll; SIF_DISABLENOSCROLL keeps it, disabled.
    const bool visible = HasBarStyle(hwnd, nBar);
    if (mask & (SIF_RANGE | SIF_PAGE))
    {
        // Without SIF_DISABLENOSCROLL, a range or page that leaves nothing to scroll hides the
        // bar, and one that can scroll brings it back. A call that sets only the position does not
        // get here.
        const bool show = canScroll || (mask & SIF_DISABLENOSCROLL);
        if (show != visible)
        {
            // The frame change takes care of the bar's appearance, so this path returns without a
            // separate redraw.
            ShowScrollBar(hwnd, nBar, show);
            return pos;
        }
    }
    // A change of the arrows is drawn even when the caller asked for no redraw.
    if (redraw || arrowsChanged)
        RedrawBar(hwnd, nBar);
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi)
{
    if (!lpsi || !IsWindow(hwnd))
        return FALSE;
    if (nBar == SB_CTL)
        return BOOL(SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpsi)));
    ScrollModel m;
    // The bar number is tested before ReadModel uses it as an index. A mask that asks for none of
    // the SIF_ALL fields fails and leaves the structure as it was.
    if (!IsWindowBar(nBar) || !ReadModel(hwnd, nBar, m) || !(lpsi->fMask & SIF_ALL))
        return FALSE;
    m.Fill(*lpsi);
    return TRUE;
}

int SetScrollPos(HWND hwnd, int nBar, int nPos, BOOL bRedraw)
{
    if (!IsWindow(hwnd))
        return 0;
    if (nBar == SB_CTL)
        return int(SendMessage(hwnd, SBM_SETPOS, WPARAM(nPos), bRedraw));
    if (!IsWindowBar(nBar))
        return 0;
    const int old = WithBars(hwnd,
                             [&](WindowBars& b)
                             {
                                 // Read before Apply replaces it, because the caller gets the
                                 // previous position back.
                                 const int before = b.bars[nBar].pos;
                                 SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, nPos, 0};
                                 b.bars[nBar].Apply(info);
                                 return before;
                             });
    if (bRedraw)
        RedrawBar(hwnd, nBar);
    return old;
}

int GetScrollPos(HWND hwnd, int nBar)
{
    if (nBar == SB_CTL)
        return IsWindow(hwnd) ? int(SendMessage(hwnd, SBM_GETPOS, 0, 0)) : 0;
    ScrollModel m;
    return IsWindow(hwnd) && IsWindowBar(nBar) && ReadModel(hwnd, nBar, m) ? m.pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    // The difference is taken in 64 bits because it can overflow an int: from -2000000000 to
    // 2000000000 it is 4000000000, above INT32_MAX, and the call is refused.
    if (!IsWindow(hwnd) || int64_t(nMaxPos) - nMinPos > INT32_MAX)
        return FALSE;
    if (nBar == SB_CTL)
    {
        SendMessage(hwnd, bRedraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, WPARAM(nMinPos), LPARAM(nMaxPos));
        return TRUE;
    }
    if (!IsWindowBar(nBar))
        return FALSE;
    WithBars(hwnd,
             [&](WindowBars& b)
             {
                 SCROLLINFO info{sizeof(info), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
                 b.bars[nBar].Apply(info);
                 return 0;
             });
    // Equal ends hide a standard bar; a real range shows it.
    const bool show = nMinPos != nMaxPos;
    // Only the ends decide here, not the page as in SetScrollInfo: 0 to 0 hides the bar, 0 to 10
    // shows it. The bar is redrawn directly only if its visibility stays the same.
    if (show != HasBarStyle(hwnd, nBar))
        ShowScrollBar(hwnd, nBar, show);
    else if (bRedraw)
        RedrawBar(hwnd, nBar);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos)
{
    if (!lpMinPos || !lpMaxPos)
        return FALSE;
    *lpMinPos = *lpMaxPos = 0;
    if (!IsWindow(hwnd))
        return FALSE;
    if (nBar == SB_CTL)
    {
        SendMessage(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(lpMinPos), reinterpret_cast<LPARAM>(lpMaxPos));
        return TRUE;
    }
    ScrollModel m;
    // Both outputs are already zero, so a bar the window does not have reads as 0 to 0 and the
    // call still succeeds.
    if (!IsWindowBar(nBar) || !ReadModel(hwnd, nBar, m))
        return TRUE;
    *lpMinPos = m.min;
    *lpMaxPos = m.max;
    return TRUE;
}

// Returns TRUE only if the arrows of at least one chosen bar really changed; asking for the state
// they already have returns FALSE and draws nothing.
BOOL EnableScrollBar(HWND hwnd, UINT wSBflags, UINT wArrows)
{
    if (!IsWindow(hwnd))
        return FALSE;
    wArrows &= ESB_DISABLE_BOTH;
    if (wSBflags == SB_CTL)
        return BOOL(SendMessage(hwnd, SBM_ENABLE_ARROWS, wArrows, 0));
    if (wSBflags != SB_HORZ && wSBflags != SB_VERT && wSBflags != SB_BOTH)
        return FALSE;
    bool changed = false;
    for (int bar : {SB_HORZ, SB_VERT})
    {
        if (wSBflags != SB_BOTH && int(wSBflags) != bar)
            continue;
        const bool c = WithBars(hwnd,
                                [&](WindowBars& b)
                                {
                                    // An explicit call takes over from SIF_DISABLENOSCROLL, even
                                    // if the arrows stay as they are, so SetScrollInfo will not
                                    // enable them again by itself.
                                    b.autoDisabled[bar] = false;
                                    if (b.bars[bar].disabledArrows == wArrows)
                                        return false;
                                    b.bars[bar].disabledArrows = wArrows;
                                    return true;
                                });
        if (c)
            RedrawBar(hwnd, bar);
        changed = changed || c;
    }
    return changed ? TRUE : FALSE;
}
