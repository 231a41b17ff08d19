// Rectangles, the non-client model, positioning, showing, minimising and maximising, hit testing
// and window regions.
#include "platform/kernel/Clock.h"
#include "platform/win/UserInternal.h"
#include "platform/win/UserSettings.h"

#include <algorithm>
#include <set>

namespace plat::user
{

namespace
{

// Set in WM_WINDOWPOSCHANGED when the window was minimised, maximised or restored, so that
// DefWindowProc sends WM_SIZE even when the client size stayed the same.
constexpr UINT kSwpStateChanged = 0x8000;

RegionHooks& Regions()
{
    static RegionHooks* h = new RegionHooks;
    return *h;
}

// Shrinks a rectangle by a margin for each side without ever inverting it. A width of 10 inset by
// 8 on both sides gives left 8 and right 2, which is then raised to 8.
RECT Inset(RECT r, int l, int t, int rr, int b)
{
    r.left += l;
    r.top += t;
    r.right -= rr;
    r.bottom -= b;
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

} // namespace

// Lays out the parts of a window from the outside in, relative to the window's own top-left
// corner. Each part is cut from what the previous ones left in inner: frame, caption, menu bar,
// edge, scroll bars. What remains is the client area, so changing the order moves everything after
// it.
NonClientLayout ComputeNonClient(DWORD style, DWORD exStyle, bool hasMenu, RECT windowRect, bool withScrollBars)
{
    NonClientLayout l;
    const int width = windowRect.right - windowRect.left;
    const int height = windowRect.bottom - windowRect.top;
    l.window = RECT{0, 0, width, height};
    l.thickFrame = style & WS_THICKFRAME;
    l.toolWindow = exStyle & WS_EX_TOOLWINDOW;
    // At most one frame width applies, and the thickest style wins. The edges below, in contrast,
    // add up when both styles are set.
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    int edge = 0;
    if (exStyle & WS_EX_CLIENTEDGE)
        edge += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE)
        edge += GetSystemMetrics(SM_CXBORDER);
    l.border = frame;
    RECT inner = Inset(l.window, frame, frame, frame, frame);
    // WS_CAPTION consists of two bits, one of them WS_BORDER, so the whole mask has to match; a
    // plain bit test would give every bordered window a caption.
    if ((style & WS_CAPTION) == WS_CAPTION)
    {
        int captionHeight = GetSystemMetrics(l.toolWindow ? SM_CYSMCAPTION : SM_CYCAPTION);
        // The min keeps the caption inside a window too low to hold it, so inner.top never passes
        // inner.bottom.
        l.caption = RECT{inner.left, inner.top, inner.right, std::min(inner.bottom, inner.top + captionHeight)};
        inner.top = l.caption.bottom;
        // Buttons are placed from the right. With a caption ending at x = 296 and a buttonWidth of
        // 16, close covers 278 to 294, maximise 260 to 276 and minimise 244 to 260.
        const int buttonWidth = GetSystemMetrics(l.toolWindow ? SM_CXSMSIZE : SM_CXSIZE) - 2;
        const RECT& c = l.caption;
        const int top = c.top + 2, bottom = std::max<int>(top, c.bottom - 3);
        if (style & WS_SYSMENU)
        {
            l.closeButton = RECT{c.right - 2 - buttonWidth, top, c.right - 2, bottom};
            if (!l.toolWindow)
            {
                // The icon area is a square inset by one pixel: a caption 22 high gives 20 by 20.
                l.sysMenu = RECT{c.left + 1, c.top + 1, c.left + 1 + (c.bottom - c.top - 2), c.bottom - 1};
                // Either box style reserves room for both buttons, since the rectangles do not
                // tell which of the two is enabled.
                if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))
                {
                    l.maxButton = RECT{l.closeButton.left - 2 - buttonWidth, top, l.closeButton.left - 2, bottom};
                    l.minButton = RECT{l.maxButton.left - buttonWidth, top, l.maxButton.left, bottom};
                }
            }
        }
    }
    // A child window has no menu bar, whatever the caller passes in hasMenu.
    if (hasMenu && !(style & WS_CHILD))
    {
        l.menuBar =
            RECT{inner.left, inner.top, inner.right, std::min(inner.bottom, inner.top + GetSystemMetrics(SM_CYMENU))};
        inner.top = l.menuBar.bottom;
    }
    l.edge = edge;
    inner = Inset(inner, edge, edge, edge, edge);
    // A minimised window has an empty client area, placed at the corner where the client area
    // would have begun.
    if (style & WS_MINIMIZE)
        inner = RECT{inner.left, inner.top, inner.left, inner.top};
    else if (withScrollBars)
    {
        // The vertical bar is cut first, and the horizontal one spans only the remaining width. In
        // a 200 by 100 area with bars 17 thick, the vertical bar covers x 183 to 200 and the
        // horizontal one x 0 to 183, y 83 to 100. A bar that does not fit is left out and its
        // rectangle stays empty.
        const int cxv = GetSystemMetrics(SM_CXVSCROLL), cyh = GetSystemMetrics(SM_CYHSCROLL);
        if ((style & WS_VSCROLL) && inner.right - inner.left >= cxv)
        {
            l.vScroll = RECT{inner.right - cxv, inner.top, inner.right, inner.bottom};
            inner.right -= cxv;
        }
        if ((style & WS_HSCROLL) && inner.bottom - inner.top >= cyh)
        {
            l.hScroll = RECT{inner.left, inner.bottom - cyh, inner.right, inner.bottom};
            inner.bottom -= cyh;
            // When both bars are present the vertical one is shortened too, so the bottom right
            // corner belongs to neither of them.
            if (l.vScroll.right > l.vScroll.left)
                l.vScroll.bottom = inner.bottom;
        }
    }
    l.client = inner;
    return l;
}

// Fills in the limits a window has before its procedure is asked. If the window is gone, info is
// left as it was.
void DefaultMinMaxInfo(HWND hwnd, MINMAXINFO* info)
{
    Guard g(Lock());
    Window* w = Find(hwnd);
    if (!w)
        return;
    // Only border and edge are taken from this layout, and they depend on the styles, not on the
    // 1000 by 1000 rectangle.
    NonClientLayout l = ComputeNonClient(w->style & ~WS_MINIMIZE, w->exStyle, false, RECT{0, 0, 1000, 1000}, false);
    int frame = l.border + l.edge;
    RECT area;
    // A child is maximised into its parent's client area, in the parent's client coordinates;
    // other windows use the primary monitor's work area.
    if (w->style & WS_CHILD)
    {
        Window* p = Find(w->parent);
        area = RECT{0, 0, p->rcClient.right - p->rcClient.left, p->rcClient.bottom - p->rcClient.top};
    }
    else
        area = PrimaryWorkArea();
    // A maximised window's frame lies just outside the area.
    info->ptMaxSize = POINT{area.right - area.left + 2 * frame, area.bottom - area.top + 2 * frame};
    // With a work area of 1920 by 1040 at 0, 0 and a frame of 4, the size is 1928 by 1048 and the
    // position -4, -4.
    info->ptMaxPosition = POINT{area.left - frame, area.top - frame};
    info->ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info->ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    // A maxPos of -1, -1 means that none was set. One coordinate that differs from -1 is enough to
    // replace the computed position.
    if (w->maxPos.x != -1 || w->maxPos.y != -1)
        info->ptMaxPosition = w->maxPos;
}

void GetMinMaxInfo(HWND hwnd, MINMAXINFO* info)
{
    *info = MINMAXINFO{};
    // The defaults go in first so that a window procedure may change single fields and leave the
    // rest. The message is sent without a lock taken here.
    DefaultMinMaxInfo(hwnd, info);
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(info));
}

// Runs the paint layer's placement hook before the display notice, where they are set.
// NotifyDisplayOnly gives the notice alone.
void NotifyDisplay(HWND hwnd)
{
    if (const auto& placementChanged = GetPaintHooks().placementChanged)
        placementChanged(hwnd);
    NotifyDisplayOnly(hwnd);
}

void NotifyDisplayOnly(HWND hwnd)
{
    if (const auto& notice = GetDisplayNotices().windowChanged)
        notice(hwnd);
}

void ReleaseWindowRegion(HRGN region)
{
    if (region && Regions().release)
        Regions().release(region);
}

// Moves, sizes, shows, hides and reorders a window in the sequence its procedure expects:
// WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, the stored state, painting, activation,
// WM_WINDOWPOSCHANGED. The lock is held only around reads and writes of the window, never across a
// message, so the window must be looked up again after each stage that can run foreign code.
// Coordinates are relative to the parent's client area.
BOOL SetWindowPosInternal(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags)
{
    WINDOWPOS wp{};
    RECT oldWindow, oldClient;
    bool wasVisible, childActivate;
    {
        Guard g(Lock());
        Window* w = FindOrFail(hwnd);
        if (!w || IsRoot(hwnd))
            return FALSE;
        // The old rectangles are copied because everything below compares against them after the
        // lock has been released.
        oldWindow = w->rcWindow;
        oldClient = w->rcClient;
        wasVisible = w->style & WS_VISIBLE;
        // Leave out what would not change, as the platform does before anyone sees the request.
        if (flags & SWP_NOMOVE)
            x = oldWindow.left, y = oldWindow.top;
        if (flags & SWP_NOSIZE)
            cx = oldWindow.right - oldWindow.left, cy = oldWindow.bottom - oldWindow.top;
        // A negative size counts as zero. This comes before the comparison, so that asking for -5
        // on a window of width 0 is seen as no change.
        cx = std::max(cx, 0);
        cy = std::max(cy, 0);
        if (x == oldWindow.left && y == oldWindow.top)
            flags |= SWP_NOMOVE;
        if (cx == oldWindow.right - oldWindow.left && cy == oldWindow.bottom - oldWindow.top)
            flags |= SWP_NOSIZE;
        // Only the flag that would really change the visibility survives, so showing a visible
        // window does not count as showing.
        if (wasVisible)
            flags &= ~SWP_SHOWWINDOW;
        else
            flags &= ~SWP_HIDEWINDOW;
        // A window cannot be placed behind itself, so this request leaves the order alone.
        if (after == hwnd)
            flags |= SWP_NOZORDER;
        // A child cannot be active; "activating" it tells it so with WM_CHILDACTIVATE.
        childActivate = (w->style & WS_CHILD) && !(flags & SWP_NOACTIVATE);
        if (w->style & WS_CHILD)
            flags |= SWP_NOACTIVATE;
    }
    wp = WINDOWPOS{hwnd, after, x, y, cx, cy, flags};
    // The procedure may edit wp in place, flags included. From here on wp is used and not the
    // parameters.
    if (!(flags & SWP_NOSENDCHANGING))
        SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));

    if (!IsWindow(hwnd)) // WM_WINDOWPOSCHANGING may destroy it
        return FALSE;
    RECT newWindow = RECT{wp.x, wp.y, wp.x + std::max(wp.cx, 0), wp.y + std::max(wp.cy, 0)};
    // While SWP_NOMOVE is still set the old position wins, even if the procedure wrote other
    // coordinates; to move the window it must clear the flag as well. The same holds for
    // SWP_NOSIZE and the size.
    if (wp.flags & SWP_NOMOVE)
        OffsetRect(&newWindow, oldWindow.left - newWindow.left, oldWindow.top - newWindow.top);
    if (wp.flags & SWP_NOSIZE)
    {
        newWindow.right = newWindow.left + (oldWindow.right - oldWindow.left);
        newWindow.bottom = newWindow.top + (oldWindow.bottom - oldWindow.top);
    }
    // Compared by rectangle and not by flag, since the procedure may have changed either of them.
    const bool sizeChanged = (newWindow.right - newWindow.left) != (oldWindow.right - oldWindow.left) ||
                             (newWindow.bottom - newWindow.top) != (oldWindow.bottom - oldWindow.top);
    RECT newClient = oldClient;
    // In a pure move the client area travels along: a window going from 10, 10 to 30, 15 shifts it
    // by 20, 5, and no WM_NCCALCSIZE is needed.
    OffsetRect(&newClient, newWindow.left - oldWindow.left, newWindow.top - oldWindow.top);
    if (sizeChanged || (wp.flags & SWP_FRAMECHANGED))
    {
        // On entry the first rectangle is the proposed window; on return it is the client area.
        // The other two carry the old window and old client. The procedure sees a copy of wp, so
        // edits made at this stage do not alter the move.
        NCCALCSIZE_PARAMS p{};
        p.rgrc[0] = newWindow;
        p.rgrc[1] = oldWindow;
        p.rgrc[2] = oldClient;
        WINDOWPOS copy = wp;
        p.lppos = &copy;
        SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&p));
        newClient = p.rgrc[0];
    }

    bool becameVisible = false, becameHidden = false, wasActive = false;
    // SWP_NOREDRAW leaves invalidation to the caller. A window under a hidden ancestor has nothing on
    // the screen to expose: the ancestor's showing exposes it with all its descendants.
    bool onScreen;
    {
        Guard g(Lock());
        // The handler of WM_NCCALCSIZE may have destroyed the window, so the earlier pointer must
        // not be reused.
        Window* w = Find(hwnd);
        if (!w)
            return FALSE;
        w->rcWindow = newWindow;
        w->rcClient = newClient;
        if ((wp.flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE))
        {
            w->style |= WS_VISIBLE;
            becameVisible = true;
        }
        if ((wp.flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE))
        {
            w->style &= ~WS_VISIBLE;
            becameHidden = true;
            // Noted together with the hiding, because activation is handed on further down, after
            // the lock is released.
            wasActive = S().active == hwnd;
        }
        if (!(wp.flags & SWP_NOZORDER))
            ZOrderInsert(w, wp.hwndInsertAfter, !(wp.flags & SWP_NOOWNERZORDER));
        // The normal rectangle follows the window only in its normal state. Otherwise the icon's
        // or the maximised rectangle would overwrite the place to restore to.
        if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
            w->normalRect = newWindow;
        const Window* parent = Find(w->parent);
        // Asks about the ancestors only. The window's own visibility is covered by becameVisible
        // and by the paint calls below.
        onScreen = !parent || IsVisibleChain(parent);
    }
    // These two flags report what happened to the client area, which can differ from what happened
    // to the window: a changed frame may resize the client while the window keeps its size.
    UINT changedFlags = wp.flags;
    if (newClient.right - newClient.left == oldClient.right - oldClient.left &&
        newClient.bottom - newClient.top == oldClient.bottom - oldClient.top)
        changedFlags |= SWP_NOCLIENTSIZE;
    if (newClient.left == oldClient.left && newClient.top == oldClient.top)
        changedFlags |= SWP_NOCLIENTMOVE;

    // An empty set of hooks stands in when nothing should be painted, so each test of paint.expose
    // below simply fails.
    static const PaintHooks noHooks;
    const PaintHooks& paint = (wp.flags & SWP_NOREDRAW) || !onScreen ? noHooks : GetPaintHooks();
    // Showing takes precedence over resizing, so the two are not both reported. A changed frame is
    // reported in addition.
    if (becameVisible && paint.expose)
        paint.expose(hwnd, ExposeReason::Shown);
    else if (!(changedFlags & SWP_NOCLIENTSIZE) && paint.expose)
        paint.expose(hwnd, ExposeReason::Resized);
    if ((wp.flags & SWP_FRAMECHANGED) && paint.expose)
        paint.expose(hwnd, ExposeReason::FrameChanged);

    // Activation waits until the new state is stored, because it may run window procedures that
    // ask for it. A window hidden by this call is not activated.
    if (!(wp.flags & SWP_NOACTIVATE) && !becameHidden && IsWindowVisible(hwnd))
        ActivateWindow(hwnd, WA_ACTIVE);
    if (wasActive)
        ActivateOtherWindow(hwnd);

    // The message carries the rectangle that was applied, with negative sizes and ignored
    // coordinates already resolved.
    WINDOWPOS done = wp;
    done.x = newWindow.left;
    done.y = newWindow.top;
    done.cx = newWindow.right - newWindow.left;
    done.cy = newWindow.bottom - newWindow.top;
    done.flags = changedFlags;
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    // childActivate was taken from the caller's flags before SWP_NOACTIVATE was forced on for
    // children; testing wp.flags here would miss it.
    if (childActivate && IsWindowVisible(hwnd))
        SendMessage(hwnd, WM_CHILDACTIVATE, 0, 0);
    NotifyDisplay(hwnd);
    return TRUE;
}

namespace
{

// True if the point is inside the window and, where a region test is set, inside its region. The
// test takes coordinates relative to the window: a window at 100, 50 tests the screen point 110,
// 70 as 10, 20.
bool HitsWindow(const Window* w, POINT screen)
{
    RECT r = WindowRectScreen(w);
    if (!PtInRect(&r, screen))
        return false;
    return !w->regionTest || w->regionTest(screen.x - r.left, screen.y - r.top);
}

// The deepest visible, enabled window under the point without asking any window procedure.
HWND Descend(HWND parent, POINT screen, const std::set<HWND>& skip)
{
    Window* p = Find(parent);
    // Siblings are tried in list order and the first hit wins, so an earlier sibling covers the
    // later ones.
    for (HWND h : p->children)
    {
        Window* c = Find(h);
        if (!c || skip.count(h) || !(c->style & WS_VISIBLE) || !HitsWindow(c, screen))
            continue;
        // A disabled child is passed over with its whole subtree, and the search goes on behind
        // it. A disabled top-level window is still found.
        if ((c->style & WS_DISABLED) && (c->style & WS_CHILD))
            continue;
        RECT client = ClientRectScreen(c);
        // Children are searched only when the point lies in the client area; on the frame or
        // caption the window itself is the answer.
        if (!(c->style & WS_MINIMIZE) && PtInRect(&client, screen))
        {
            if (HWND deeper = Descend(h, screen, skip))
                return deeper;
        }
        return h;
    }
    return nullptr;
}

} // namespace

// Sends no messages, so it can be called where running a window procedure is not wanted. A window
// that would answer HTTRANSPARENT is returned like the others.
HWND WindowAtPointQuiet(POINT screen)
{
    Guard g(Lock());
    return Descend(S().desktop, screen, {});
}

// A window of another thread counts as HTCLIENT without being asked, so the caller does not wait
// for that thread. MAKELPARAM keeps 16 bits of each coordinate.
int HitTestAt(HWND hwnd, POINT screen)
{
    uint32_t t = ThreadOf(hwnd);
    if (t && t != CurrentThreadId())
        return HTCLIENT;
    return static_cast<int>(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
}

PointHit FindWindowAtPoint(POINT screen)
{
    // Windows that answered HTTRANSPARENT are collected, and the search restarts without them.
    // Each round adds one more window, so the loop ends at a window that takes the hit or when
    // none is left. The lock is free while the procedure is asked.
    std::set<HWND> transparent;
    for (;;)
    {
        HWND candidate;
        {
            Guard g(Lock());
            candidate = Descend(S().desktop, screen, transparent);
        }
        if (!candidate)
            return {};
        int hit = HitTestAt(candidate, screen);
        if (hit != HTTRANSPARENT)
            return {candidate, hit};
        transparent.insert(candidate);
    }
}

} // namespace plat::user

using namespace plat;
using namespace plat::user;

// ---------------------------------------------------------------------------------------------
// Rectangles
// ---------------------------------------------------------------------------------------------

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (!rect)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect)
{
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT dst, const RECT* src)
{
    if (!dst || !src)
        return FALSE;
    *dst = *src;
    return TRUE;
}

// Negative values shrink the rectangle, and nothing stops it from turning inside out: a width of
// 10 with dx = -6 leaves right 2 less than left.
BOOL InflateRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left -= dx;
    rect->top -= dy;
    rect->right += dx;
    rect->bottom += dy;
    return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rect)
{
    return !rect || rect->left >= rect->right || rect->top >= rect->bottom;
}

// The result is built in a local first, so dst may be the same rectangle as a or b. Rectangles
// that merely touch do not intersect: 0..10 and 10..20 give an empty result and FALSE.
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r))
    {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

// An empty rectangle adds nothing, wherever it lies; without these cases one at 0, 0 would stretch
// the result to the origin. dst may be a or b.
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    if (IsRectEmpty(a))
        *dst = IsRectEmpty(b) ? RECT{} : *b;
    else if (IsRectEmpty(b))
        *dst = *a;
    else
        *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
    return !IsRectEmpty(dst);
}

// Taking 60..200 from 0..100 at the same height leaves 0..60. If b cuts out a corner or the
// middle, the remainder is no rectangle and a is returned whole. If b covers a, the result is
// empty and the answer FALSE.
BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    RECT r = *a;
    RECT inter;
    if (IntersectRect(&inter, a, b))
    {
        // Only a whole band cut from one side leaves a rectangle.
        if (inter.top == r.top && inter.bottom == r.bottom)
        {
            if (inter.left == r.left)
                r.left = inter.right;
            else if (inter.right == r.right)
                r.right = inter.left;
        }
        else if (inter.left == r.left && inter.right == r.right)
        {
            if (inter.top == r.top)
                r.top = inter.bottom;
            else if (inter.bottom == r.bottom)
                r.bottom = inter.top;
        }
    }
    if (IsRectEmpty(&r))
    {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// Left and top belong to the rectangle, right and bottom do not, so of two adjoining rectangles
// only one contains a point on their common edge.
BOOL PtInRect(const RECT* rect, POINT pt)
{
    return rect && pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top && pt.y < rect->bottom;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = WindowRectScreen(w);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    RECT client;
    // The first attempt takes no Lock() here and works on a snapshot of the client rectangle. If
    // it does not succeed, the locked lookup below decides, and it also handles a null rect.
    if (rect && ReadWindow(hwnd, [&](const Window& w) { client = w.rcClient.Snapshot(); }))
    {
        *rect = RECT{0, 0, client.right - client.left, client.bottom - client.top};
        return TRUE;
    }
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, w->rcClient.right - w->rcClient.left, w->rcClient.bottom - w->rcClient.top};
    return TRUE;
}

// Moves points from one client area to another; a null window stands for the screen. A source
// origin at 100, 50 and a target origin at 30, 20 add 70, 30 to each point.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    Guard g(Lock());
    POINT a{0, 0}, b{0, 0};
    if (from)
    {
        Window* w = FindOrFail(from);
        if (!w)
            return 0;
        a = ClientOrigin(w);
    }
    if (to)
    {
        Window* w = FindOrFail(to);
        if (!w)
            return 0;
        b = ClientOrigin(w);
    }
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i)
    {
        points[i].x += dx;
        points[i].y += dy;
    }
    // Two windows with the same origin also give 0, the value returned on failure. Clearing the
    // last error marks this as the successful case.
    SetLastError(0);
    return MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)), static_cast<WORD>(static_cast<SHORT>(dy)));
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    // The window is checked here because the return value of MapWindowPoints cannot tell a zero
    // offset from a failure.
    if (!point || !IsWindow(hwnd))
        return FALSE;
    MapWindowPoints(hwnd, nullptr, point, 1);
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    if (!point || !IsWindow(hwnd))
        return FALSE;
    MapWindowPoints(nullptr, hwnd, point, 1);
    return TRUE;
}

// Grows a wanted client rectangle to the window rectangle around it. Scroll bars are not counted,
// so a window that has them needs extra room.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    // The probe only measures the margins and is large enough that nothing gets clipped. With a
    // frame of 4 and a caption of 20, its client is 4, 24, 9996, 9996, so a rect of 0, 0, 200, 100
    // becomes -4, -24, 204, 104.
    const RECT probe{0, 0, 10000, 10000};
    NonClientLayout l = ComputeNonClient(style & ~WS_MINIMIZE, exStyle, menu, probe, false);
    rect->left -= l.client.left;
    rect->top -= l.client.top;
    rect->right += probe.right - l.client.right;
    rect->bottom += probe.bottom - l.client.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu)
{
    return AdjustWindowRectEx(rect, style, menu, 0);
}

namespace plat
{

// Returns the layout relative to the window's corner, or an empty one if the window is gone. For a
// child, idOrMenu does not count as a menu.
NonClientLayout GetNonClientLayout(HWND hwnd)
{
    Guard g(Lock());
    Window* w = Find(hwnd);
    if (!w)
        return {};
    NonClientLayout l =
        ComputeNonClient(w->style, w->exStyle, !(w->style & WS_CHILD) && w->idOrMenu, w->rcWindow, true);
    // A modal frame shows no icon in its caption unless one was given to the window (WM_SETICON); its
    // title then starts at the caption's left.
    if ((w->exStyle & WS_EX_DLGMODALFRAME) && !w->smallIcon && !w->bigIcon)
        l.sysMenu = {};
    // The client area is what WM_NCCALCSIZE answered, which a window may have changed.
    l.client = w->rcClient;
    // Both stored rectangles are relative to the parent, so subtracting the window's corner yields
    // the client area within the window.
    OffsetRect(&l.client, -w->rcWindow.left, -w->rcWindow.top);
    return l;
}

RECT CaptionTextRect(const NonClientLayout& l)
{
    RECT text = l.caption;
    text.left += 2;
    if (!IsRectEmpty(&l.sysMenu))
        text.left = l.sysMenu.right + 2;
    // The buttons are listed from left to right, so the first one present is the limit for the
    // text, and the loop stops there.
    for (const RECT* b : {&l.minButton, &l.maxButton, &l.closeButton})
        if (!IsRectEmpty(b))
        {
            text.right = std::min(text.right, b->left - 2);
            break;
        }
    return text;
}

void SetWindowRegionTest(HWND hwnd, RegionTest test)
{
    Guard g(Lock());
    if (Window* w = Find(hwnd))
        w->regionTest = std::move(test);
}

void SetRegionHooks(RegionHooks hooks)
{
    Regions() = std::move(hooks);
}

} // namespace plat

// ---------------------------------------------------------------------------------------------
// Positioning and showing
// ---------------------------------------------------------------------------------------------

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    // SetWindowPosInternal only ever adds these two result flags. If a caller's value got through,
    // a real change of the client area would be reported as none and not repainted.
    flags &= ~(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE);
    uint32_t t = ThreadOf(hwnd);
    if ((flags & SWP_ASYNCWINDOWPOS) && t && t != CurrentThreadId())
    {
        // TRUE here only means that the request was handed to the window's thread. The arguments
        // are captured by value, as the call may run after this function has returned.
        RunInThread(t, [=] { SetWindowPosInternal(hwnd, insertAfter, x, y, cx, cy, flags); });
        return TRUE;
    }
    return SetWindowPosInternal(hwnd, insertAfter, x, y, cx, cy, flags);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd)
{
    // SWP_NOACTIVATE is not set, so the window is activated as well as raised.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace
{

struct DeferInfo
{
    // Holds at most one entry per window, in the order in which the windows were first named.
    std::vector<WINDOWPOS> positions;
};
// An HDWP is the address of a DeferInfo. The set is searched by address before the pointer is
// followed, so null or an ended handle is turned away without being read.
std::set<DeferInfo*>& LiveDefers()
{
    static std::set<DeferInfo*>* s = new std::set<DeferInfo*>;
    return *s;
}

} // namespace

HDWP BeginDeferWindowPos(int count)
{
    if (count < 0)
    {
        SetLastError(kErrorInvalidParameter);
        return nullptr;
    }
    Guard g(Lock());
    auto* info = new DeferInfo;
    // The count is only a size hint; the list grows if more windows are added.
    info->positions.reserve(static_cast<size_t>(count));
    LiveDefers().insert(info);
    return reinterpret_cast<HDWP>(info);
}

// Adds a request to the batch and returns the same handle. On failure it returns null, but the
// batch stays registered, so the earlier handle still works.
HDWP DeferWindowPos(HDWP handle, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    Guard g(Lock());
    auto* info = reinterpret_cast<DeferInfo*>(handle);
    if (!LiveDefers().count(info) || !FindOrFail(hwnd))
        return nullptr;
    WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
    for (auto& p : info->positions)
    {
        if (p.hwnd != hwnd)
            continue;
        // A second request for the same window merges with the first.
        if (!(flags & SWP_NOMOVE))
            p.x = x, p.y = y, p.flags &= ~SWP_NOMOVE;
        if (!(flags & SWP_NOSIZE))
            p.cx = cx, p.cy = cy, p.flags &= ~SWP_NOSIZE;
        if (!(flags & SWP_NOZORDER))
            p.hwndInsertAfter = insertAfter, p.flags &= ~SWP_NOZORDER;
        // These flags accumulate. Others, such as SWP_NOACTIVATE, stay as the first request for
        // this window gave them.
        p.flags |= flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED);
        return handle;
    }
    info->positions.push_back(wp);
    return handle;
}

BOOL EndDeferWindowPos(HDWP handle)
{
    std::vector<WINDOWPOS> positions;
    {
        // The batch is taken out and freed under the lock, then applied without it, since
        // SetWindowPos sends messages. The handle is dead from here on, even if a move fails.
        Guard g(Lock());
        auto* info = reinterpret_cast<DeferInfo*>(handle);
        if (!LiveDefers().erase(info))
            return FALSE;
        positions = std::move(info->positions);
        delete info;
    }
    // A failed move does not stop the rest; the result is TRUE only if all of them succeed.
    BOOL ok = TRUE;
    for (auto& p : positions)
        ok &= SetWindowPos(p.hwnd, p.hwndInsertAfter, p.x, p.y, p.cx, p.cy, p.flags);
    return ok;
}

namespace
{

enum class Target
{
    // Position, size and state stay as they are; at most visibility and activation change.
    Keep,
    Minimize,
    Maximize,
    Restore
};

// The caller holds Lock(). Without a position of its own, a child goes to the bottom left of its
// parent's client area: a client height of 600 and an icon height of 30 give y = 570. Other
// windows are put at -32000, off the screen.
RECT MinimizedRect(Window* w)
{
    int cx = GetSystemMetrics(SM_CXMINIMIZED), cy = GetSystemMetrics(SM_CYMINIMIZED);
    POINT p = w->minPos;
    if (p.x == -1 && p.y == -1)
    {
        if (w->style & WS_CHILD)
        {
            Window* parent = Find(w->parent);
            p = POINT{0, (parent->rcClient.bottom - parent->rcClient.top) - cy};
        }
        else
            p = POINT{-32000, -32000};
    }
    return RECT{p.x, p.y, p.x + cx, p.y + cy};
}

} // namespace

// Turns a show command into flags and a target state, then leaves the actual work to
// SetWindowPosInternal. The result tells whether the window was visible before, not whether the
// call succeeded.
BOOL ShowWindow(HWND hwnd, int cmd)
{
    bool wasVisible, isChild, minimized, maximized;
    {
        Guard g(Lock());
        Window* w = FindOrFail(hwnd);
        if (!w || IsRoot(hwnd))
            return FALSE;
        wasVisible = w->style & WS_VISIBLE;
        isChild = w->style & WS_CHILD;
        minimized = w->style & WS_MINIMIZE;
        maximized = w->style & WS_MAXIMIZE;
    }
    UINT flags = SWP_NOZORDER;
    bool show = true;
    Target target = Target::Keep;
    switch (cmd)
    {
    case SW_HIDE:
        if (!wasVisible)
            return FALSE;
        show = false;
        flags |= SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;
        break;
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
    case SW_FORCEMINIMIZE:
        flags |= SWP_SHOWWINDOW | SWP_NOACTIVATE;
        target = Target::Minimize;
        break;
    case SW_SHOWMINIMIZED:
        flags |= SWP_SHOWWINDOW;
        target = Target::Minimize;
        break;
    case SW_SHOWMAXIMIZED:
        flags |= SWP_SHOWWINDOW;
        target = Target::Maximize;
        break;
    case SW_SHOWNA:
        flags |= SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;
        break;
    case SW_SHOW:
        flags |= SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE;
        break;
    case SW_SHOWNOACTIVATE:
        flags |= SWP_SHOWWINDOW | SWP_NOACTIVATE;
        target = Target::Restore;
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
        flags |= SWP_SHOWWINDOW;
        target = Target::Restore;
        break;
    default:
        SetLastError(kErrorInvalidParameter);
        return FALSE;
    }
    // A state the window already has is not entered again, which also keeps the CBT hook from
    // being asked about it.
    if (target == Target::Minimize && minimized)
        target = Target::Keep;
    if (target == Target::Maximize && maximized)
        target = Target::Keep;
    if (target == Target::Restore && !minimized && !maximized)
        target = Target::Keep;
    // With Keep the rectangle r stays all zero, so both flags are essential: without them the
    // window would shrink to nothing at 0, 0.
    if (target == Target::Keep && !(flags & (SWP_NOMOVE)))
        flags |= SWP_NOMOVE | SWP_NOSIZE;

    // The hook is asked before anything is changed; a nonzero answer cancels the command,
    // visibility included.
    if (target != Target::Keep && HasHook(WH_CBT) &&
        CallHooks(WH_CBT, HCBT_MINMAX, reinterpret_cast<WPARAM>(hwnd), cmd))
        return wasVisible;

    // Sent only when the visibility is about to change. The handler may destroy the window, so it
    // is checked next.
    if (show != wasVisible)
        SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
    if (!IsWindow(hwnd))
        return wasVisible;

    RECT r{};
    bool wasActive = false;
    if (target != Target::Keep)
    {
        MINMAXINFO mmi{};
        // Restoring from the icon may turn into maximising below, so the limits are needed there
        // too. They must be fetched before the lock is taken, because GetMinMaxInfo sends a
        // message.
        if (target == Target::Maximize || (target == Target::Restore && minimized))
            GetMinMaxInfo(hwnd, &mmi);
        Guard g(Lock());
        Window* w = Find(hwnd);
        if (!w)
            return wasVisible;
        wasActive = S().active == hwnd;
        if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
            w->normalRect = w->rcWindow;
        // A window that was maximised before it was minimised returns to the maximised state
        // first; a second restore brings it back to normalRect.
        if (target == Target::Restore && minimized && w->restoreToMaximized)
            target = Target::Maximize;
        switch (target)
        {
        case Target::Minimize:
            // Must be read before the next line clears WS_MAXIMIZE.
            w->restoreToMaximized = w->style & WS_MAXIMIZE;
            w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
            r = MinimizedRect(w);
            break;
        case Target::Maximize:
            w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
            r = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
                     mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
            break;
        default:
            w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            w->restoreToMaximized = false;
            r = w->normalRect;
            break;
        }
        // SWP_FRAMECHANGED forces WM_NCCALCSIZE even if the size happens to be equal, since the
        // client area depends on the new state bits.
        flags |= SWP_FRAMECHANGED | kSwpStateChanged;
    }
    // The style bits are already updated, and SetWindowPosInternal relies on that: seeing
    // WS_MINIMIZE or WS_MAXIMIZE, it leaves normalRect alone.
    SetWindowPosInternal(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
    // A minimised window keeps no focus.
    if (target == Target::Minimize)
        if (HWND focus = GetFocus(); focus && (focus == hwnd || IsChild(hwnd, focus)))
            SetFocus(nullptr);
    // A window minimised without activation hands activation on; an active window coming back from
    // its icon takes the focus it could not have while minimised.
    if (target == Target::Minimize && (flags & SWP_NOACTIVATE) && wasActive && !isChild)
        ActivateOtherWindow(hwnd);
    else if (minimized && target != Target::Minimize && target != Target::Keep && GetActiveWindow() == hwnd &&
             !GetFocus())
        SetFocus(hwnd);
    return wasVisible;
}

// Runs directly if the window belongs to this thread or its thread is unknown. Otherwise the
// command is passed on, and TRUE says nothing about its outcome.
BOOL ShowWindowAsync(HWND hwnd, int cmd)
{
    uint32_t t = ThreadOf(hwnd);
    if (!t || t == CurrentThreadId())
        return ShowWindow(hwnd, cmd);
    RunInThread(t, [hwnd, cmd] { ShowWindow(hwnd, cmd); });
    return TRUE;
}

// As IsVisibleChain: the walk ends at a window below the message-only root or hidden, or at one with
// no parent (or a parent gone), visible.
BOOL IsWindowVisible(HWND hwnd)
{
    // Read once, so that the whole walk compares against the same root.
    const HWND messageRoot = plat::user::detail::g_messageRoot.load(std::memory_order_acquire);
    const auto step = [messageRoot](HWND cur, DWORD style, HWND)
    { return cur == messageRoot || !(style & WS_VISIBLE) ? Ancestry::No : Ancestry::Up; };
    return WalkAncestors(hwnd, step, [hwnd](HWND cur) { return cur != hwnd; });
}

// Collects a window's styles, rectangles, neighbours and visibility under one lock, so the values
// fit together. If the window is gone, out is left untouched.
bool plat::GetWindowGeometry(HWND hwnd, WindowGeometry& out)
{
    Guard g(Lock());
    Window* w = Find(hwnd);
    if (!w)
        return false;
    out = WindowGeometry{};
    out.style = w->style;
    out.exStyle = w->exStyle;
    out.classStyle = w->cls ? w->cls->style : 0;
    out.windowInParent = w->rcWindow;
    out.clientInParent = w->rcClient;
    out.hasRegion = w->region != nullptr;
    out.parent = IsRoot(hwnd) ? nullptr : w->parent.Get();
    // Neighbours are reported only if the parent's list really holds the window; otherwise above
    // and below stay null.
    if (const Window* p = Find(w->parent); p && p->children.Holds(w))
    {
        out.above = w->zPrev ? w->zPrev->hwnd.Get() : nullptr;
        out.below = w->zNext ? w->zNext->hwnd.Get() : nullptr;
    }
    out.firstChild = w->children.front();
    // A root has no ancestors to add up, so the general helpers serve, and it is its own root.
    if (IsRoot(hwnd))
    {
        out.root = hwnd;
        out.rootWindow = out.window = WindowRectScreen(w);
        out.client = ClientRectScreen(w);
        out.visible = IsVisibleChain(w);
        return true;
    }
    // One walk up the ancestors gives what RootOf, WindowRectScreen, ClientRectScreen and
    // IsVisibleChain would each walk for: the paint layer asks for this on every DC it makes.
    POINT origin{0, 0}; // the parent's client area's top-left on the screen
    const Window* root = w;
    bool visible = w->style & WS_VISIBLE;
    // Each ancestor's client origin is relative to its own parent, so the origins add up: a client
    // area at 4, 24 inside one at 100, 50 starts at 104, 74 on the screen.
    for (const Window* cur = Find(w->parent); cur; cur = Find(cur->parent))
    {
        // The walk stops at the root without adding its origin, so root keeps naming the top-level
        // window. Anything below the message-only root counts as invisible.
        if (IsRoot(cur->hwnd))
        {
            visible = visible && cur->hwnd != S().messageRoot && (cur->style & WS_VISIBLE);
            break;
        }
        visible = visible && (cur->style & WS_VISIBLE);
        origin.x += cur->rcClient.left;
        origin.y += cur->rcClient.top;
        root = cur;
    }
    out.root = root->hwnd;
    out.window = w->rcWindow;
    OffsetRect(&out.window, origin.x, origin.y);
    out.rootWindow = root == w ? out.window : root->rcWindow; // a top-level's parent is a root at 0, 0
    const LONG left = origin.x + w->rcClient.left, top = origin.y + w->rcClient.top;
    out.client =
        RECT{left, top, left + (w->rcClient.right - w->rcClient.left), top + (w->rcClient.bottom - w->rcClient.top)};
    out.visible = visible;
    return true;
}

BOOL IsIconic(HWND hwnd)
{
    Guard g(Lock());
    Window* w = Find(hwnd);
    return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd)
{
    Guard g(Lock());
    Window* w = Find(hwnd);
    return w && (w->style & WS_MAXIMIZE);
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement)
{
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    if (!w || !placement)
        return FALSE;
    placement->length = sizeof(WINDOWPLACEMENT);
    // The flag is reported only while the window is minimised, as only then does restoring lead to
    // the maximised state.
    placement->flags = (w->style & WS_MINIMIZE) && w->restoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    placement->showCmd = (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                         : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                    : SW_SHOWNORMAL;
    placement->ptMinPosition = w->minPos;
    placement->ptMaxPosition = w->maxPos;
    // In the normal state the current rectangle is the normal one; otherwise the rectangle
    // remembered for restoring is given.
    placement->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normalRect : w->rcWindow;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement)
{
    if (!placement)
        return FALSE;
    bool restored;
    {
        Guard g(Lock());
        Window* w = FindOrFail(hwnd);
        if (!w)
            return FALSE;
        // The values are stored before ShowWindow runs, because it reads normalRect, minPos and
        // restoreToMaximized when it changes the state. minPos needs its flag to be taken over;
        // maxPos is taken over without one.
        w->normalRect = placement->rcNormalPosition;
        if (placement->flags & WPF_SETMINPOSITION)
            w->minPos = placement->ptMinPosition;
        w->maxPos = placement->ptMaxPosition;
        w->restoreToMaximized = placement->flags & WPF_RESTORETOMAXIMIZED;
        restored = !(w->style & (WS_MINIMIZE | WS_MAXIMIZE));
    }
    const RECT& r = placement->rcNormalPosition;
    // Only a window in its normal state is moved now. A minimised or maximised one keeps its place
    // and uses the stored rectangle when it is restored.
    if (restored)
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hwnd, static_cast<int>(placement->showCmd));
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Hit testing and regions
// ---------------------------------------------------------------------------------------------

HWND WindowFromPoint(POINT point)
{
    return FindWindowAtPoint(point).hwnd;
}

// Looks at direct children only, with the point in the parent's client coordinates. Returns the
// parent if no child is hit, and null if the point is outside the parent.
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags)
{
    Guard g(Lock());
    Window* p = FindOrFail(parent);
    if (!p)
        return nullptr;
    RECT client{0, 0, p->rcClient.right - p->rcClient.left, p->rcClient.bottom - p->rcClient.top};
    // For an ordinary parent the frame counts as inside. Shifted into client coordinates, a window
    // whose client starts 4, 24 from its corner begins at -4, -24, so such negative points are
    // accepted.
    RECT window = p->rcWindow;
    OffsetRect(&window, -p->rcClient.left, -p->rcClient.top);
    if (!PtInRect(IsRoot(parent) ? &client : &window, point))
        return nullptr;
    POINT screen = point;
    POINT o = ClientOrigin(p);
    screen.x += o.x;
    screen.y += o.y;
    for (HWND h : p->children)
    {
        Window* c = Find(h);
        if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE))
            continue;
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED))
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT))
            continue;
        if (HitsWindow(c, screen))
            return h;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}

// Candidates are gathered under the lock and asked for their hit test after it is released, since
// that may send messages. The first one in list order that is not transparent wins, else the
// parent.
HWND RealChildWindowFromPoint(HWND parent, POINT point)
{
    std::vector<HWND> candidates;
    POINT screen = point;
    {
        Guard g(Lock());
        Window* p = FindOrFail(parent);
        if (!p)
            return nullptr;
        POINT o = ClientOrigin(p);
        screen.x += o.x;
        screen.y += o.y;
        for (HWND h : p->children)
        {
            Window* c = Find(h);
            if ((c->style & WS_VISIBLE) && HitsWindow(c, screen))
                candidates.push_back(h);
        }
    }
    for (HWND h : candidates)
        if (HitTestAt(h, screen) != HTTRANSPARENT)
            return h;
    return parent;
}

// The window takes over the region handle: it keeps it until another replaces it, and the replaced
// one is released. A null region removes the shape.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw)
{
    HRGN old;
    {
        Guard g(Lock());
        Window* w = FindOrFail(hwnd);
        if (!w)
            return 0;
        old = w->region;
        w->region = region;
        // The test is stored with the window so that hit testing can call it without looking up
        // the region. Without a region or a hook it is empty, and the whole rectangle counts.
        w->regionTest = region && Regions().testFor ? Regions().testFor(region) : RegionTest{};
    }
    // Setting the same handle again must not release it, as the window still uses it.
    if (old && old != region)
        ReleaseWindowRegion(old);
    // Nothing moves; the call serves to recompute the client area and to repaint the frame, unless
    // redraw is off.
    SetWindowPosInternal(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                             (redraw ? 0 : SWP_NOREDRAW));
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region)
{
    HRGN own;
    {
        Guard g(Lock());
        Window* w = FindOrFail(hwnd);
        if (!w)
            return 0;
        own = w->region;
    }
    if (!own || !region || !Regions().copy)
        return 0; // ERROR: no region, or no region objects to copy into yet
    return Regions().copy(region, own);
}
