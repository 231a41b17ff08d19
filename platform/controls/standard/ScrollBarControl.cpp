// Scroll-bar controls (class "ScrollBar"), and the model, geometry, painting and mouse tracking that
// the scroll bars of windows share with them.
#include "platform/controls/common/CommonControlsSupport.h"
#include "platform/controls/standard/ScrollBarInternal.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/kernel/Clock.h"

#include <algorithm>
#include <memory>

namespace plat::controls
{

// ---------------------------------------------------------------------------------------------
// The model
// ---------------------------------------------------------------------------------------------

int ScrollModel::MaxPos() const
{
    // The sum is done in 64 bits because max - (page - 1) can leave the int range when max is very
    // low and page is large. With max 100 and page 10 the top is 100 - 9 = 91, the position that
    // shows 91..100. Pages 0 and 1 both give max itself, and the outer std::max stops a page as
    // large as the range from pushing the result below min.
    const int64_t top = int64_t(max) - std::max<int64_t>(int64_t(page) - 1, 0);
    return int(std::max<int64_t>(min, top));
}

bool ScrollModel::CanScroll() const
{
    // With min 0, max 9 and page 10, MaxPos() is 0, so the bar cannot scroll; page 9 raises it to
    // 1 and it can.
    return MaxPos() > min;
}

int ScrollModel::Apply(const SCROLLINFO& info)
{
    // The order matters: the page is trimmed against the new range, and the position is then
    // clamped by a MaxPos() that depends on both. One call may therefore set all three in any
    // combination.
    if (info.fMask & SIF_RANGE)
    {
        min = info.nMin;
        // An nMax below nMin collapses the range to the single position nMin, so the range
        // computed below is at least 1.
        max = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE)
        page = info.nPage;
    // The page never exceeds the range.
    const int64_t range = int64_t(max) - min + 1;
    // The trimmed page is what gets stored. With 0..100 there are 101 positions, so a page of 200
    // becomes 101 and MaxPos() drops to 0; widening the range later does not bring the 200 back.
    // The cast cannot lose bits, as range is smaller than a UINT here.
    if (int64_t(page) > range)
        page = UINT(range);
    if (info.fMask & SIF_POS)
        pos = info.nPos;
    // This runs even when SIF_POS is absent, since a new range or page can leave the old position
    // outside: at position 80, a change to 0..50 with page 0 moves it to 50. std::clamp needs its
    // bounds in order, which MaxPos() guarantees by never going below min.
    pos = std::clamp(pos, min, MaxPos());
    return pos;
}

void ScrollModel::Fill(SCROLLINFO& info) const
{
    // Fields that fMask does not name are left as the caller had them.
    if (info.fMask & SIF_RANGE)
    {
        info.nMin = min;
        info.nMax = max;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = page;
    if (info.fMask & SIF_POS)
        info.nPos = pos;
    // Outside a drag trackPos may be left over from an earlier one, so the current position is
    // reported instead.
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = tracking ? trackPos : pos;
}

// ---------------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------------

namespace
{

// The smallest thumb a proportional page gives, so that it stays easy to grab.
constexpr int kMinThumb = 8;

// Turns two distances from the bar's leading edge into a rectangle across its full thickness,
// which lets the layout be worked out once for both directions.
RECT AlongAxis(const RECT& bar, bool vertical, int from, int to)
{
    return vertical ? RECT{bar.left, bar.top + from, bar.right, bar.top + to}
                    : RECT{bar.left + from, bar.top, bar.left + to, bar.bottom};
}

bool ArrowEnabled(const ScrollModel& m, bool enabled, UINT disableBit)
{
    // Painting and TrackScrollBar both ask this function, so an arrow drawn inactive is also one
    // that ignores a press. A bar with nothing to scroll disables both arrows whatever
    // disabledArrows says.
    return enabled && m.CanScroll() && !(m.disabledArrows & disableBit);
}

} // namespace

ScrollLayout LayOutScrollBar(const RECT& bar, bool vertical, const ScrollModel& m, bool enabled)
{
    ScrollLayout l;
    l.vertical = vertical;
    l.bar = bar;
    const int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
    // An empty bar keeps its empty part rectangles, in which HitScrollPart finds nothing.
    if (length <= 0)
        return l;
    int arrow = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    // On a short bar the two arrows share the length: with 20 pixels and a metric of 16, each gets
    // 10 and the track is left with 0.
    if (2 * arrow > length)
        arrow = length / 2;
    l.lineUp = AlongAxis(bar, vertical, 0, arrow);
    l.lineDown = AlongAxis(bar, vertical, length - arrow, length);
    l.trackStart = arrow;
    l.trackEnd = length - arrow;
    const int track = l.trackEnd - l.trackStart;
    const bool thumb = enabled && m.CanScroll() && (m.disabledArrows & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH;
    if (!thumb || track < kMinThumb)
    {
        // Without a thumb the whole track goes into pageUp so that it still gets painted. It
        // cannot be pressed, because HitScrollPart gives up on an empty thumb before it looks at
        // the page areas.
        l.pageUp = AlongAxis(bar, vertical, l.trackStart, l.trackEnd);
        return l;
    }
    const int64_t range = int64_t(m.max) - m.min + 1;
    // The thumb takes the same share of the track as the page takes of the range: a track of 200,
    // a range of 100 positions and a page of 25 give 50 pixels. A page of 0 carries no proportion,
    // so the system's thumb size is used. The product is 64-bit because track * page can overflow
    // an int.
    int size = m.page ? int(int64_t(track) * m.page / range) : GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    size = std::clamp(size, std::min(kMinThumb, track), track);
    const int64_t span = int64_t(m.MaxPos()) - m.min;
    // During a drag the thumb follows trackPos, so it stays with the mouse even if the application
    // leaves pos alone until the end.
    const int at = m.tracking ? m.trackPos : m.pos;
    // The distance from min is scaled to the pixels the thumb can move. With the 200-pixel track,
    // the 50-pixel thumb and positions 0..75, position 30 gives 30 * 150 / 75 = 60; behind a
    // 16-pixel arrow the thumb then starts at 76. A span of 0 would divide by zero and is given
    // offset 0.
    const int offset = span > 0 ? int((int64_t(std::clamp(at, m.min, m.MaxPos())) - m.min) * (track - size) / span) : 0;
    l.thumbLength = size;
    const int start = l.trackStart + offset;
    l.pageUp = AlongAxis(bar, vertical, l.trackStart, start);
    l.thumb = AlongAxis(bar, vertical, start, start + size);
    l.pageDown = AlongAxis(bar, vertical, start + size, l.trackEnd);
    return l;
}

int HitScrollPart(const ScrollLayout& l, POINT pt)
{
    if (!PtInRect(&l.bar, pt))
        return kPartNone;
    // The arrows are tested before the thumb because they exist on bars that have none. PtInRect
    // leaves out the right and bottom edges, so a point on the border of two neighbouring parts
    // belongs to just one of them.
    if (PtInRect(&l.lineUp, pt))
        return kPartLineUp;
    if (PtInRect(&l.lineDown, pt))
        return kPartLineDown;
    if (IsRectEmpty(&l.thumb))
        return kPartNone;
    if (PtInRect(&l.thumb, pt))
        return kPartThumb;
    if (PtInRect(&l.pageUp, pt))
        return kPartPageUp;
    if (PtInRect(&l.pageDown, pt))
        return kPartPageDown;
    return kPartNone;
}

int PositionFromThumb(const ScrollLayout& l, const ScrollModel& m, int thumbStart)
{
    const int free = l.trackEnd - l.trackStart - l.thumbLength;
    // A thumb that fills the track has nowhere to go, and free is the divisor below.
    if (free <= 0)
        return m.min;
    const int64_t span = int64_t(m.MaxPos()) - m.min;
    // Clamping lets the mouse run past either end of the track while the thumb stays at that end.
    const int64_t offset = std::clamp(thumbStart - l.trackStart, 0, free);
    // This inverts the offset in LayOutScrollBar, and adding half of free rounds to the nearest
    // position. With arrow 16, free 150 and span 75, a start of 76 gives (60 * 75 + 75) / 150 =
    // 30, and a start of 77 gives 31.
    return int(m.min + (offset * span + free / 2) / free);
}

void DrawScrollBar(HDC hdc, const ScrollLayout& l, const ScrollModel& m, bool enabled, HBRUSH track)
{
    const bool v = l.vertical;
    // The rectangle is taken by value because DrawFrameControl wants a pointer it may write
    // through, while the layout is const. A disabled arrow is drawn inactive even if it is the
    // pressed part.
    auto arrow = [&](RECT r, UINT kind, int part, UINT disableBit)
    {
        if (IsRectEmpty(&r))
            return;
        UINT state = kind;
        if (!ArrowEnabled(m, enabled, disableBit))
            state |= DFCS_INACTIVE;
        else if (m.pressed == part)
            state |= DFCS_PUSHED | DFCS_FLAT;
        DrawFrameControl(hdc, &r, DFC_SCROLL, state);
    };
    arrow(l.lineUp, v ? DFCS_SCROLLUP : DFCS_SCROLLLEFT, kPartLineUp, ESB_DISABLE_LTUP);
    arrow(l.lineDown, v ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT, kPartLineDown, ESB_DISABLE_RTDN);
    for (auto [r, part] : {std::pair{l.pageUp, kPartPageUp}, std::pair{l.pageDown, kPartPageDown}})
    {
        if (IsRectEmpty(&r))
            continue;
        // A page area held by the mouse is darkened whether or not there is a track brush.
        if (m.pressed == part)
            FillRect(hdc, &r, GetSysColorBrush(COLOR_3DDKSHADOW));
        else if (track)
            FillRect(hdc, &r, track);
    }
    if (!IsRectEmpty(&l.thumb))
    {
        RECT t = l.thumb;
        FillRect(hdc, &t, GetSysColorBrush(COLOR_3DFACE));
        DrawEdge(hdc, &t, EDGE_RAISED, BF_RECT);
    }
}

// ---------------------------------------------------------------------------------------------
// Tracking
// ---------------------------------------------------------------------------------------------

void SendScrollRequest(const ScrollTrackTarget& target, int code, int pos)
{
    // MAKEWPARAM keeps only the low 16 bits of pos, so 70000 arrives as 4464; during a drag the
    // full value is available through SIF_TRACKPOS. SendMessage returns after the handler has run,
    // so the bar may have been changed or destroyed by then.
    SendMessage(target.notify, target.vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos),
                reinterpret_cast<LPARAM>(target.control));
}

namespace
{

// The thumb has no code of its own here, and TrackScrollBar uses the -1 to tell a drag from a
// press that repeats. The same codes serve horizontal bars, where SB_LINEUP and SB_LINELEFT have
// the same value.
int LineOrPageCode(int part)
{
    switch (part)
    {
    case kPartLineUp:
        return SB_LINEUP;
    case kPartLineDown:
        return SB_LINEDOWN;
    case kPartPageUp:
        return SB_PAGEUP;
    case kPartPageDown:
        return SB_PAGEDOWN;
    }
    return -1;
}

// Tracking lays the bar out with its corner at 0,0, so a screen point has to lose the bar's origin
// before it is compared with the layout.
POINT ToBar(POINT screen, const RECT& bar)
{
    return POINT{screen.x - bar.left, screen.y - bar.top};
}

RECT BarRect(const RECT& screenBar)
{
    return RECT{0, 0, screenBar.right - screenBar.left, screenBar.bottom - screenBar.top};
}

} // namespace

void TrackScrollBar(const ScrollTrackTarget& target, POINT screen)
{
    RECT screenBar;
    ScrollModel m;
    bool enabled = false;
    if (!target.read || !target.read(screenBar, m, enabled) || !enabled)
        return;
    ScrollLayout l = LayOutScrollBar(BarRect(screenBar), target.vertical, m, enabled);
    const int part = HitScrollPart(l, ToBar(screen, screenBar));
    if (part == kPartNone)
        return;
    // A press on an inactive arrow ends here, before the capture is taken, so it sends neither a
    // scroll request nor SB_ENDSCROLL.
    if ((part == kPartLineUp && !ArrowEnabled(m, enabled, ESB_DISABLE_LTUP)) ||
        (part == kPartLineDown && !ArrowEnabled(m, enabled, ESB_DISABLE_RTDN)))
        return;

    // The thumb follows the mouse by the offset at which it was grabbed.
    const int grab =
        target.vertical ? screen.y - screenBar.top - l.thumb.top : screen.x - screenBar.left - l.thumb.left;
    // Capture must be held before the loop starts, as the loop runs only while this window has it.
    SetCapture(target.capture);
    // The thumb has no pushed look, so a drag is recorded in tracking instead of pressed.
    m.pressed = part == kPartThumb ? kPartNone : part;
    if (part == kPartThumb)
    {
        m.tracking = true;
        // Starting from the current position keeps the thumb in place until the mouse moves.
        m.trackPos = m.pos;
    }
    // The state is stored before the redraw because the control paints from its own stored model,
    // not from this copy.
    target.write(m);
    target.redraw();
    const int code = LineOrPageCode(part);
    if (code >= 0)
        SendScrollRequest(target, code);
    // The clock is read after the first request has returned, so a slow handler does not use up
    // the longer first delay.
    uint64_t nextRepeat = Clock::NowMs() + kScrollFirstRepeatMs;
    POINT cursor = screen;

    // Whether the held part is still under the cursor; a page area stops once the thumb reaches it.
    auto held = [&]() -> bool
    {
        // Reading into the shared m, enabled and l refreshes them for the rest of the loop too. A
        // failed read or a disabled bar counts as not held.
        if (!target.read(screenBar, m, enabled) || !enabled)
            return false;
        l = LayOutScrollBar(BarRect(screenBar), target.vertical, m, enabled);
        return HitScrollPart(l, ToBar(cursor, screenBar)) == part;
    };
    auto showPressed = [&](bool pressed)
    {
        const int want = pressed ? part : int(kPartNone);
        // Painting only on a change keeps the repeats, which call this each time, from redrawing
        // the same look.
        if (m.pressed != want)
        {
            m.pressed = want;
            target.write(m);
            target.redraw();
        }
    };

    MSG msg;
    // Any dispatched message or scroll request can move the capture or destroy the window, so both
    // are checked on each round.
    while (GetCapture() == target.capture && IsWindow(target.capture))
    {
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            // A drag has nothing to repeat, so it sleeps until the next message.
            if (code < 0)
            {
                WaitMessage();
                continue;
            }
            const uint64_t now = Clock::NowMs();
            if (now < nextRepeat)
            {
                // Sleeps for the rest of the interval but wakes early for input: if the repeat is
                // due at 1250 and it is now 1100, the wait is at most 150 ms. The test above keeps
                // the unsigned difference from wrapping.
                MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(nextRepeat - now), QS_ALLINPUT);
                continue;
            }
            // The next repeat is counted from now, not from the time the last was due, so slow
            // handlers do not build up a burst of late requests. The interval also runs on while
            // the cursor is off the part, and scrolling resumes when it returns.
            nextRepeat = now + kScrollRepeatMs;
            const bool on = held();
            showPressed(on);
            if (on)
                SendScrollRequest(target, code);
            continue;
        }
        if (msg.message == WM_QUIT)
        {
            // PeekMessage has removed the quit message, so it is posted again for the outer
            // message loop to end on.
            PostQuitMessage(int(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP)
            break;
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE)
        {
            // msg.pt is in screen coordinates for client and non-client moves alike, so neither
            // needs converting.
            cursor = msg.pt;
            if (part == kPartThumb)
            {
                if (!target.read(screenBar, m, enabled))
                    break;
                l = LayOutScrollBar(BarRect(screenBar), target.vertical, m, enabled);
                const int along = target.vertical ? cursor.y - screenBar.top : cursor.x - screenBar.left;
                // Taking off grab turns the mouse position into the thumb's leading edge. If the
                // thumb starts at 76 and is pressed at 86, grab is 10; moving the mouse to 96 asks
                // for the position of a thumb starting at 86.
                const int pos = PositionFromThumb(l, m, along - grab);
                if (pos != m.trackPos)
                {
                    m.trackPos = pos;
                    // The new track position is stored before the request goes out, so a handler
                    // that asks for SIF_TRACKPOS gets this value. Moves too small to change the
                    // position send nothing.
                    target.write(m);
                    target.redraw();
                    SendScrollRequest(target, SB_THUMBTRACK, pos);
                }
            }
            else
            {
                // Leaving a held arrow or page area lets it pop up, and coming back pushes it in
                // again; the request itself waits for the next repeat.
                showPressed(held());
            }
            continue;
        }
        // Other input belongs to the loop while it runs; everything else is handled as usual.
        if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
            (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
            (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK))
            continue;
        // Paint, timer and other messages still reach their windows, so the application stays
        // alive during the loop.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // If another window has taken the capture meanwhile, it must keep it.
    if (GetCapture() == target.capture)
        ReleaseCapture();
    // Kept in case the read below fails, so that the closing request still has the last dragged
    // position.
    int finalPos = m.trackPos;
    if (target.read(screenBar, m, enabled))
    {
        finalPos = m.tracking ? m.trackPos : finalPos;
        // Tracking ends before SB_THUMBPOSITION is sent, so the thumb is drawn at pos again. It
        // stays at the old position unless the application sets the new one in answer to a
        // request.
        m.pressed = kPartNone;
        m.tracking = false;
        target.write(m);
        target.redraw();
    }
    // The window to notify may have gone during the loop even if the bar's own window has not.
    if (!IsWindow(target.notify))
        return;
    if (part == kPartThumb)
        SendScrollRequest(target, SB_THUMBPOSITION, finalPos);
    SendScrollRequest(target, SB_ENDSCROLL);
}

// ---------------------------------------------------------------------------------------------
// The "ScrollBar" class
// ---------------------------------------------------------------------------------------------

namespace
{

struct ScrollBarControl : ControlBase
{
    explicit ScrollBarControl(HWND hwnd) : ControlBase(hwnd) {}
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Here pos changes only through Apply, in answer to the SBM_ messages. Mouse and keys merely
    // send requests, and the bar moves when the application sets a position.
    ScrollModel model;
};

ScrollBarControl* Data(HWND hwnd)
{
    // Gives null when the window's model is missing or of another type, and the callers test for
    // that.
    return dynamic_cast<ScrollBarControl*>(ModelOf(hwnd));
}

bool IsVertical(HWND hwnd)
{
    return GetWindowLong(hwnd, GWL_STYLE) & SBS_VERT;
}

bool IsSizeBox(HWND hwnd)
{
    return GetWindowLong(hwnd, GWL_STYLE) & (SBS_SIZEBOX | SBS_SIZEGRIP);
}

HBRUSH TrackBrush(HWND hwnd, HDC hdc)
{
    HWND parent = GetParent(hwnd);
    // The parent may choose the track's brush, and may set up the DC while doing so. Without a
    // parent, or when it answers null, the system scroll-bar colour is used; the brush is not
    // freed here.
    HBRUSH b = parent
                   ? reinterpret_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(hdc),
                                                          reinterpret_cast<LPARAM>(hwnd)))
                   : nullptr;
    return b ? b : GetSysColorBrush(COLOR_SCROLLBAR);
}

void Paint(HWND hwnd, HDC hdc)
{
    RECT client;
    GetClientRect(hwnd, &client);
    if (IsSizeBox(hwnd))
    {
        FillRect(hdc, &client, GetSysColorBrush(COLOR_3DFACE));
        RECT grip = client;
        // The grip is the largest square that fits, set in the bottom-right corner: a 20 by 16
        // client area gives a 16-pixel grip starting at x 4, y 0.
        const int size = std::min(grip.right - grip.left, grip.bottom - grip.top);
        grip.left = grip.right - size;
        grip.top = grip.bottom - size;
        DrawFrameControl(hdc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
        return;
    }
    ScrollBarControl* d = Data(hwnd);
    if (!d)
        return;
    const bool enabled = IsWindowEnabled(hwnd);
    DrawScrollBar(hdc, LayOutScrollBar(client, IsVertical(hwnd), d->model, enabled), d->model, enabled,
                  TrackBrush(hwnd, hdc));
}

void Redraw(HWND hwnd)
{
    // Paints straight to the window instead of invalidating it, so a change shows at once, also
    // between two steps of the tracking loop. A hidden bar is skipped.
    if (!IsWindowVisible(hwnd))
        return;
    HDC hdc = GetDC(hwnd);
    Paint(hwnd, hdc);
    ReleaseDC(hwnd, hdc);
}

ScrollTrackTarget TargetOf(HWND hwnd)
{
    // The callbacks hold the window handle, not a pointer to the control, and look the control up
    // on each call. That way they can still be called after the application has destroyed the bar
    // from a scroll handler.
    ScrollTrackTarget t;
    t.capture = hwnd;
    t.notify = GetParent(hwnd);
    t.control = hwnd;
    t.vertical = IsVertical(hwnd);
    t.read = [hwnd](RECT& bar, ScrollModel& m, bool& enabled)
    {
        ScrollBarControl* d = IsWindow(hwnd) ? Data(hwnd) : nullptr;
        if (!d)
            return false;
        GetClientRect(hwnd, &bar);
        // Treats the RECT as two points and maps both to screen coordinates, which is what
        // TrackScrollBar compares the mouse with.
        MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&bar), 2);
        // The application's changes count; the loop's own state (pressed part, tracking) is kept.
        const ScrollModel own = m;
        m = d->model;
        // On the first read the loop's model is still in its default state, so tracking starts
        // with nothing pressed.
        m.pressed = own.pressed;
        m.tracking = own.tracking;
        m.trackPos = own.trackPos;
        enabled = IsWindowEnabled(hwnd);
        return true;
    };
    t.write = [hwnd](const ScrollModel& m)
    {
        if (ScrollBarControl* d = IsWindow(hwnd) ? Data(hwnd) : nullptr)
        {
            // Only the three tracking fields are written back. Copying the whole model would undo
            // a range, page or position the application has set since the last read.
            d->model.pressed = m.pressed;
            d->model.tracking = m.tracking;
            d->model.trackPos = m.trackPos;
        }
    };
    t.redraw = [hwnd]
    {
        if (IsWindow(hwnd))
            Redraw(hwnd);
    };
    return t;
}

// SBS_TOPALIGN/BOTTOMALIGN (horizontal) and LEFTALIGN/RIGHTALIGN (vertical) give the bar its standard
// thickness at that edge of the rectangle it was created with.
void AlignToEdge(HWND hwnd, const CREATESTRUCTA& cs)
{
    const DWORD style = cs.style;
    // SBS_LEFTALIGN and SBS_RIGHTALIGN have the same values as SBS_TOPALIGN and SBS_BOTTOMALIGN,
    // so this test covers vertical bars as well.
    if (style & (SBS_SIZEBOX | SBS_SIZEGRIP) || !(style & (SBS_TOPALIGN | SBS_BOTTOMALIGN)))
        return;
    int x = cs.x, y = cs.y, cx = cs.cx, cy = cs.cy;
    if (style & SBS_VERT)
    {
        const int w = GetSystemMetrics(SM_CXVSCROLL);
        // Moves the bar to the far edge before its width is cut: x 10 and width 100 with a
        // 17-pixel bar give x 93, so the right edge stays at 110.
        if (style & SBS_RIGHTALIGN)
            x += cx - w;
        cx = w;
    }
    else
    {
        const int h = GetSystemMetrics(SM_CYHSCROLL);
        if (style & SBS_BOTTOMALIGN)
            y += cy - h;
        cy = h;
    }
    SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Both pairs of arrow keys work on any bar, whichever way it runs. The -1 marks keys that scroll
// nothing.
int KeyCode(WPARAM vk)
{
    switch (vk)
    {
    case VK_UP:
    case VK_LEFT:
        return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT:
        return SB_LINEDOWN;
    case VK_PRIOR:
        return SB_PAGEUP;
    case VK_NEXT:
        return SB_PAGEDOWN;
    case VK_HOME:
        return SB_TOP;
    case VK_END:
        return SB_BOTTOM;
    }
    return -1;
}

LRESULT ScrollBarMessage(ScrollBarControl* d, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_CREATE:
        AlignToEdge(hwnd, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
        return 0;
    case WM_ERASEBKGND:
        // Paint covers the bar's parts itself, so erasing first would only add flicker.
        return TRUE;
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        // A caller may pass its own DC in wParam; BeginPaint and EndPaint are then both left out,
        // as they belong together.
        HDC hdc = wParam ? reinterpret_cast<HDC>(wParam) : BeginPaint(hwnd, &ps);
        Paint(hwnd, hdc);
        if (!wParam)
            EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(hwnd, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SIZE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETCURSOR:
        if (IsSizeBox(hwnd) && LOWORD(lParam) == HTCLIENT)
        {
            SetCursor(SystemCursor(int(reinterpret_cast<uintptr_t>(IDC_SIZENWSE))));
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick clicks arrives as this message.
    // Handling it as a press keeps fast clicking on an arrow from losing every other click.
    case WM_LBUTTONDBLCLK:
    {
        if (!d)
            return 0;
        if (IsSizeBox(hwnd))
        {
            // The size box sizes its parent from the bottom-right corner.
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(hwnd, &pt);
            // SC_SIZE with a WMSZ_ edge added starts the parent's own sizing from that corner, as
            // if its frame had been pressed there.
            if (HWND parent = GetParent(hwnd))
                SendMessage(parent, WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT, MAKELPARAM(pt.x, pt.y));
            return 0;
        }
        if (GetWindowLong(hwnd, GWL_STYLE) & WS_TABSTOP)
            SetFocus(hwnd);
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &pt);
        // Returns only when tracking is over. The control may have been destroyed by then, so d
        // must not be used after this call.
        TrackScrollBar(TargetOf(hwnd), pt);
        return 0;
    }
    case WM_GETDLGCODE:
        // Arrows scroll a focused bar instead of moving the dialog's focus.
        return IsSizeBox(hwnd) ? 0 : DLGC_WANTARROWS;
    case WM_KEYDOWN:
    {
        const int code = KeyCode(wParam);
        // Holding a key down brings repeated WM_KEYDOWN messages, each sending one request;
        // releasing it sends the closing SB_ENDSCROLL.
        if (code >= 0 && d && !IsSizeBox(hwnd))
            SendScrollRequest(TargetOf(hwnd), code);
        return 0;
    }
    case WM_KEYUP:
        if (KeyCode(wParam) >= 0 && d && !IsSizeBox(hwnd))
            SendScrollRequest(TargetOf(hwnd), SB_ENDSCROLL);
        return 0;
    case SBM_SETSCROLLINFO:
    {
        auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (!d || !info)
            return 0;
        // This message answers the position after clamping, unlike SBM_SETPOS and SBM_SETRANGE,
        // which answer the one before.
        const int pos = d->model.Apply(*info);
        if (wParam)
            Redraw(hwnd);
        return pos;
    }
    case SBM_GETSCROLLINFO:
    {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!d || !info)
            return FALSE;
        d->model.Fill(*info);
        return TRUE;
    }
    case SBM_SETPOS:
    {
        if (!d)
            return 0;
        const int old = d->model.pos;
        // The mask names only the position, so the zeros in the other fields are ignored.
        SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, int(wParam), 0};
        d->model.Apply(info);
        // The comparison uses the clamped position: asking for 500 on a bar already at its highest
        // position changes nothing and paints nothing.
        if (lParam && old != d->model.pos)
            Redraw(hwnd);
        return old;
    }
    case SBM_GETPOS:
        return d ? d->model.pos : 0;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
    {
        if (!d)
            return 0;
        const int old = d->model.pos;
        SCROLLINFO info{sizeof(info), SIF_RANGE, int(wParam), int(lParam), 0, 0, 0};
        // The page is kept unless it exceeds the new range, and the position is pulled inside it.
        d->model.Apply(info);
        if (msg == SBM_SETRANGEREDRAW)
            Redraw(hwnd);
        return old;
    }
    case SBM_GETRANGE:
        if (d)
        {
            // Either pointer may be null when the caller wants only the other bound.
            if (auto* lo = reinterpret_cast<LPINT>(wParam))
                *lo = d->model.min;
            if (auto* hi = reinterpret_cast<LPINT>(lParam))
                *hi = d->model.max;
        }
        return 0;
    case SBM_ENABLE_ARROWS:
    {
        if (!d)
            return FALSE;
        const UINT arrows = UINT(wParam) & ESB_DISABLE_BOTH;
        // FALSE tells the caller that nothing changed, and the redraw is saved.
        if (d->model.disabledArrows == arrows)
            return FALSE;
        d->model.disabledArrows = arrows;
        Redraw(hwnd);
        return TRUE;
    }
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT ScrollBarControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ScrollBarMessage(this, m_hwnd, msg, wParam, lParam);
}

} // namespace

void RegisterScrollBarClass()
{
    // The redraw styles repaint the whole bar when its size changes, since the arrows, track and
    // thumb all depend on its length.
    RegisterControlClass("ScrollBar", ControlProc<ScrollBarControl>, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    InstallWindowScrollBars();
}

} // namespace plat::controls
