// The painting protocol: update regions, WM_PAINT/WM_NCPAINT/WM_ERASEBKGND, and the invalidation
// that showing, moving, sizing and restacking windows cause.
#include "platform/paint/GdiWindows.h"
#include "platform/win/UserServices.h"

#include <algorithm>
#include <atomic>

namespace plat::paint
{

namespace
{

// LockWindowUpdate's window: changed under StateLock(), read without it by every window DC made.
std::atomic<HWND> g_locked{nullptr};

// The client area in window coordinates.
RECT ClientInWindow(const Placement& p)
{
    RECT c = p.client;
    OffsetRect(&c, -p.window.left, -p.window.top);
    return c;
}

RECT Size(const RECT& r)
{
    return RECT{0, 0, r.right - r.left, r.bottom - r.top};
}

// The part of area (window coordinates) within r that the window has pixels for: its region cuts
// it where it has one.
Region WithinWindow(const Placement& p, const Region& area, const RECT& r)
{
    Region part = area.Intersect(r);
    if (!part.Empty())
        if (auto rgn = WindowRegion(p))
            part = Region::Combine(part, *rgn, RGN_AND);
    return part;
}

bool NeedsPaint(const WindowState& st)
{
    return !st.update.Empty() || st.internal;
}

void SyncQueue(HWND hwnd)
{
    bool needs;
    {
        std::lock_guard<RecursiveLock> g(StateLock());
        WindowState* st = FindState(hwnd);
        needs = st && NeedsPaint(*st);
    }
    SetWindowNeedsPaint(hwnd, needs);
}

// The whole window in window coordinates, or its client area.
Region Whole(const Placement& p, UINT flags)
{
    return Region((flags & RDW_FRAME) ? Size(p.window) : ClientInWindow(p));
}

// A region in window coordinates as a new HRGN in screen coordinates.
HRGN ScreenRegion(const Placement& p, Region r)
{
    r.Offset(p.rootScreen.x + p.window.left, p.rootScreen.y + p.window.top);
    HRGN h = CreateRectRgn(0, 0, 0, 0);
    if (auto o = FindRegion(h))
        o->rgn = r;
    return h;
}

std::vector<HWND> Children(HWND hwnd)
{
    std::vector<HWND> out;
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        out.push_back(c);
    return out;
}

// Adds area (window coordinates) to, or removes it from, the update regions of the window and, as
// the flags say, its children.
void Apply(const Placement& p, const Region& area, UINT flags)
{
    if ((flags & (RDW_INVALIDATE | RDW_INTERNALPAINT)) && !p.visible)
        return; // hidden windows (and those with redraw off) collect no invalid area
    const RECT client = ClientInWindow(p);
    bool needs;
    {
        std::lock_guard<RecursiveLock> g(StateLock());
        WindowState& st = State(p.hwnd);
        if (flags & RDW_INVALIDATE)
        {
            Region part = WithinWindow(p, area, (flags & RDW_FRAME) ? Size(p.window) : client);
            if (!part.Empty())
            {
                st.update = st.update.Empty() ? std::move(part) : Region::Combine(st.update, part, RGN_OR);
                if (flags & RDW_ERASE)
                    st.erase = true;
            }
        }
        else if (flags & RDW_VALIDATE)
        {
            st.update = Region::Combine(st.update, area, RGN_DIFF);
            // RDW_NOFRAME drops the pending WM_NCPAINT too.
            if (flags & RDW_NOFRAME)
                st.update = st.update.Intersect(client);
        }
        if (flags & RDW_INTERNALPAINT)
            st.internal = true;
        if (flags & RDW_NOINTERNALPAINT)
            st.internal = false;
        if (flags & RDW_NOERASE)
            st.erase = false;
        if (st.update.Empty())
            st.erase = false;
        needs = NeedsPaint(st);
    }
    SetWindowNeedsPaint(p.hwnd, needs);

    // Children share the parent's pixels unless the caller says otherwise or the parent clips them.
    const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(p.style & WS_CLIPCHILDREN));
    if (!children || !p.firstChild)
        return;
    Region inClient = area.Intersect(client);
    if (inClient.Empty())
        return;
    // Nothing here sends a message, so the sibling list holds still while it is walked.
    Placement cp;
    for (HWND c = p.firstChild; c && GetPlacement(c, cp); c = cp.below)
    {
        if (!(cp.style & WS_VISIBLE))
            continue;
        Region childArea = inClient;
        childArea.Offset(p.window.left - cp.window.left, p.window.top - cp.window.top);
        // A child's frame lies in its parent's client area, so it is redrawn with it.
        Apply(cp, childArea, flags | RDW_FRAME);
    }
}

// WM_NCPAINT for the frame part of the update region, which it validates. True when it sent the
// message (after which the window may have moved or gone).
bool PaintFrame(const Placement& p)
{
    const RECT client = ClientInWindow(p);
    Region frame;
    {
        std::lock_guard<RecursiveLock> g(StateLock());
        WindowState* st = FindState(p.hwnd);
        if (!st || st->update.Empty() || Holds(client, st->update.Box()))
            return false;
        frame = Region::Combine(st->update, Region(client), RGN_DIFF);
        if (frame.Empty())
            return false;
        st->update = st->update.Intersect(client);
    }
    SyncQueue(p.hwnd);
    HRGN rgn = ScreenRegion(p, frame);
    SendMessage(p.hwnd, WM_NCPAINT, reinterpret_cast<WPARAM>(rgn), 0);
    DeleteObject(rgn);
    return true;
}

void PaintFrame(HWND hwnd)
{
    Placement p;
    if (GetPlacement(hwnd, p))
        PaintFrame(p);
}

// The client part of the window's update region in root coordinates.
Region InRoot(const Placement& p, Region area)
{
    area.Offset(p.window.left, p.window.top);
    return area;
}

// WM_ERASEBKGND now, for RDW_ERASENOW; the update region stays.
void EraseNow(HWND hwnd)
{
    Placement p;
    if (!GetPlacement(hwnd, p))
        return;
    Region area;
    {
        std::lock_guard<RecursiveLock> g(StateLock());
        WindowState& st = State(hwnd);
        if (!st.erase)
            return;
        st.erase = false;
        area = InRoot(p, st.update.Intersect(ClientInWindow(p)));
    }
    HDC hdc = WindowDC(p, &area, DCX_USESTYLE | DCX_INTERSECTRGN);
    SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    ReleaseDC(hwnd, hdc);
}

void UpdateNow(HWND hwnd, UINT flags)
{
    if (!IsWindowVisible(hwnd))
        return;
    bool needs;
    {
        std::lock_guard<RecursiveLock> g(StateLock());
        WindowState* st = FindState(hwnd);
        needs = st && NeedsPaint(*st);
    }
    if ((flags & RDW_UPDATENOW) && needs)
    {
        SendMessage(hwnd, WM_PAINT, 0, 0);
        // A window that did not validate is validated, so that its paint cannot repeat forever.
        if (IsWindow(hwnd) && WindowNeedsPaint(hwnd))
            GetPaintHooks().defaultPaint(hwnd);
    }
    else if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
    {
        PaintFrame(hwnd);
        EraseNow(hwnd);
    }
    if (flags & RDW_NOCHILDREN)
        return;
    for (HWND c : Children(hwnd))
        UpdateNow(c, flags);
}

} // namespace

void InvalidateInClient(HWND hwnd, Region area, UINT flags)
{
    Placement p;
    if (!GetPlacement(hwnd, p))
        return;
    area.Offset(p.client.left - p.window.left, p.client.top - p.window.top);
    Invalidate(p, area, flags);
}

void Invalidate(HWND hwnd, const Region& area, UINT flags)
{
    Placement p;
    if (GetPlacement(hwnd, p))
        Invalidate(p, area, flags);
}

void Invalidate(const Placement& p, const Region& area, UINT flags)
{
    Apply(p, area, flags);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateNow(p.hwnd, flags);
}

bool UpdateLocked(HWND hwnd)
{
    const HWND locked = g_locked.load(std::memory_order_acquire);
    return locked && (hwnd == locked || IsChild(locked, hwnd));
}

} // namespace plat::paint

using namespace plat;
using namespace plat::paint;

namespace
{

// A client-coordinate rectangle or region (or the whole client area, or with RDW_FRAME the whole
// window, when both are null) in window coordinates.
bool AreaOf(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags, Placement& p, Region& area)
{
    if (!GetPlacement(hwnd, p))
        return false;
    const POINT c{p.client.left - p.window.left, p.client.top - p.window.top};
    if (rect)
    {
        area = Region(
            RECT{ClampCoord(rect->left), ClampCoord(rect->top), ClampCoord(rect->right), ClampCoord(rect->bottom)});
        area.Offset(c.x, c.y);
    }
    else if (auto r = FindRegion(rgn))
    {
        area = r->rgn;
        area.Offset(c.x, c.y);
    }
    else if (rgn)
    {
        return false;
    }
    else
    {
        area = Whole(p, flags);
    }
    return true;
}

} // namespace

BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags)
{
    if (!hWnd)
        hWnd = GetDesktopWindow();
    // A hidden window collects no invalid area and paints nothing now: the call only checks its
    // arguments (controls invalidate themselves often while their dialog is still being built).
    if ((flags & (RDW_INVALIDATE | RDW_INTERNALPAINT)) && !IsWindowVisible(hWnd) && IsWindow(hWnd))
        return lprcUpdate || !hrgnUpdate || FindRegion(hrgnUpdate) ? TRUE : FALSE;
    Placement p;
    Region area;
    if (!AreaOf(hWnd, lprcUpdate, hrgnUpdate, flags, p, area))
        return FALSE;
    Invalidate(p, area, flags);
    return TRUE;
}

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
    return RedrawWindow(hWnd, lpRect, nullptr, RDW_INVALIDATE | (bErase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase)
{
    return RedrawWindow(hWnd, nullptr, hRgn ? hRgn : nullptr, RDW_INVALIDATE | (bErase ? RDW_ERASE : 0));
}

// Validating the whole window (no rectangle or region) leaves no paint pending, frame included.
BOOL ValidateRect(HWND hWnd, const RECT* lpRect)
{
    return RedrawWindow(hWnd, lpRect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN | (lpRect ? 0 : RDW_NOFRAME));
}
BOOL ValidateRgn(HWND hWnd, HRGN hRgn)
{
    return RedrawWindow(hWnd, nullptr, hRgn, RDW_VALIDATE | RDW_NOCHILDREN | (hRgn ? 0 : RDW_NOFRAME));
}

BOOL UpdateWindow(HWND hWnd)
{
    if (!IsWindow(hWnd))
        return FALSE;
    UpdateNow(hWnd, RDW_UPDATENOW);
    return TRUE;
}

namespace
{

// The client part of the update region, in client coordinates.
Region ClientUpdate(HWND hwnd, Placement& p)
{
    if (!GetPlacement(hwnd, p))
        return Region();
    std::lock_guard<RecursiveLock> g(StateLock());
    WindowState* st = FindState(hwnd);
    if (!st)
        return Region();
    Region r = st->update.Intersect(ClientInWindow(p));
    r.Offset(p.window.left - p.client.left, p.window.top - p.client.top);
    return r;
}

} // namespace

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase)
{
    Placement p;
    Region r = ClientUpdate(hWnd, p);
    if (lpRect)
        *lpRect = r.Empty() ? RECT{0, 0, 0, 0} : r.Box();
    if (bErase && !r.Empty())
        UpdateNow(hWnd, RDW_ERASENOW | RDW_NOCHILDREN);
    return r.Empty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase)
{
    auto dst = FindRegion(hRgn);
    if (!dst || !IsWindow(hWnd))
        return ERROR;
    Placement p;
    dst->rgn = ClientUpdate(hWnd, p);
    if (bErase && !dst->rgn.Empty())
        UpdateNow(hWnd, RDW_ERASENOW | RDW_NOCHILDREN);
    return dst->rgn.Complexity();
}

int ExcludeUpdateRgn(HDC hDC, HWND hWnd)
{
    Placement p;
    Region r = ClientUpdate(hWnd, p);
    HRGN h = CreateRectRgn(0, 0, 0, 0);
    FindRegion(h)->rgn = r;
    int type = ExtSelectClipRgn(hDC, h, RGN_DIFF);
    DeleteObject(h);
    return type;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    Placement p;
    if (!lpPaint || !GetPlacement(hWnd, p))
        return nullptr;
    if (PaintFrame(p) && !GetPlacement(hWnd, p))
        return nullptr;
    Region area;
    bool erase;
    {
        std::lock_guard<RecursiveLock> g(StateLock());
        WindowState& st = State(hWnd);
        area = InRoot(p, st.update.Intersect(ClientInWindow(p)));
        erase = st.erase;
        st.update.Clear();
        st.erase = false;
        st.internal = false;
    }
    SetWindowNeedsPaint(hWnd, false);
    CaretPausedForPaint(hWnd, true);
    *lpPaint = PAINTSTRUCT{};
    HDC hdc = WindowDC(p, &area, DCX_USESTYLE | DCX_INTERSECTRGN);
    lpPaint->hdc = hdc;
    if (erase)
        lpPaint->fErase = SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    GetClipBox(hdc, &lpPaint->rcPaint);
    return hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint)
{
    if (!lpPaint)
        return FALSE;
    ReleaseDC(hWnd, lpPaint->hdc);
    CaretPausedForPaint(hWnd, false);
    return TRUE;
}

BOOL LockWindowUpdate(HWND hWndLock)
{
    HWND unlocked = nullptr;
    {
        std::lock_guard<RecursiveLock> g(StateLock());
        if (hWndLock && g_locked)
            return FALSE; // one window at a time
        if (hWndLock && !IsWindow(hWndLock))
            return FALSE;
        unlocked = g_locked.load(std::memory_order_relaxed);
        g_locked.store(hWndLock, std::memory_order_release);
    }
    // What was drawn while locked went nowhere: the unlocked window paints itself again.
    if (unlocked && IsWindow(unlocked))
        RedrawWindow(unlocked, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

namespace plat::paint
{

void PlacementChanged(HWND hwnd)
{
    Placement p;
    if (!GetPlacement(hwnd, p) || p.desktop)
        return;
    const HWND parent = p.parent;
    const RECT window = p.windowInParent, client = p.clientInParent;
    const bool visible = p.visible;
    const HWND above = p.above;
    bool known, wasVisible;
    RECT oldWindow;
    HWND oldAbove;
    {
        std::lock_guard<RecursiveLock> g(StateLock());
        WindowState& st = State(hwnd);
        known = st.known;
        wasVisible = st.lastVisible;
        oldWindow = st.lastWindow;
        oldAbove = st.lastAbove;
        st.known = true;
        // Its own style, not whether its ancestors show: a child made under a hidden parent is on
        // the parent's pixels once the parent shows, though no notice of its own told it so.
        st.lastVisible = (p.style & WS_VISIBLE) != 0;
        st.lastWindow = window;
        st.lastClient = client;
        st.lastAbove = above;
    }
    // Top-level windows have surfaces of their own: the composition follows them. A window under a
    // hidden ancestor leaves nothing to repaint in its parent, which is hidden too (or repaints whole
    // as it shows).
    if (!known || !wasVisible || !(p.style & WS_CHILD) || parent == GetDesktopWindow())
        return;
    if (!visible && (p.style & WS_VISIBLE))
        return;
    const bool moved = window.left != oldWindow.left || window.top != oldWindow.top;
    const bool resized = !moved && !EqualRect(&window, &oldWindow);
    const bool restacked = above != oldAbove;
    // What the window covered in its parent and siblings: all of it when it went away, moved or
    // went down the z-order; when it only changed size, what it no longer covers (its own new strips
    // come from the resize itself).
    Region uncovered(oldWindow);
    if (resized && visible && !restacked)
        uncovered = Region::Combine(uncovered, Region(window), RGN_DIFF);
    if (!visible || moved || resized || restacked)
        InvalidateInClient(parent, uncovered, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    // No pixels are carried along: a moved or raised window paints itself again.
    if (visible && (moved || restacked))
        Invalidate(p, Region(Size(p.window)), RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

namespace
{

void Expose(HWND hwnd, ExposeReason reason)
{
    Placement p;
    // Every exposure invalidates, and hidden windows (or under a hidden ancestor) collect no invalid area.
    if (!GetPlacement(hwnd, p) || !p.visible)
        return;
    switch (reason)
    {
    case ExposeReason::Shown:
        Invalidate(p, Region(Size(p.window)), RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        break;
    case ExposeReason::Resized:
    {
        RECT old{};
        bool known;
        {
            std::lock_guard<RecursiveLock> g(StateLock());
            WindowState& st = State(hwnd);
            known = st.known;
            old = st.lastClient;
        }
        const RECT now = ClientInWindow(p);
        const LONG w = now.right - now.left, h = now.bottom - now.top;
        const LONG ow = old.right - old.left, oh = old.bottom - old.top;
        const UINT cls = p.classStyle;
        Region area(Size(p.window));
        // Without CS_HREDRAW/CS_VREDRAW only the frame and the newly uncovered strips repaint.
        if (known && !((cls & CS_HREDRAW) && w != ow) && !((cls & CS_VREDRAW) && h != oh))
        {
            Region kept(RECT{now.left, now.top, now.left + std::min(w, ow), now.top + std::min(h, oh)});
            area = Region::Combine(area, kept, RGN_DIFF);
        }
        Invalidate(p, area, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_NOCHILDREN);
        break;
    }
    case ExposeReason::FrameChanged:
    {
        Region frame = Region::Combine(Region(Size(p.window)), Region(ClientInWindow(p)), RGN_DIFF);
        Invalidate(p, frame, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
        break;
    }
    }
}

BOOL EraseBackground(HWND hwnd, HDC hdc, HBRUSH brush)
{
    if (!brush)
        return FALSE;
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, brush);
    return TRUE;
}

void CtlColorDc(HDC hdc, int type)
{
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    // Edit fields and lists sit on the window colour; the rest on the face colour.
    const bool onWindow = type == CTLCOLOR_EDIT || type == CTLCOLOR_LISTBOX;
    SetBkColor(hdc, GetSysColor(onWindow ? COLOR_WINDOW : COLOR_3DFACE));
}

void WindowDestroyed(HWND hwnd)
{
    bool wasVisible;
    RECT old;
    {
        std::lock_guard<RecursiveLock> g(StateLock());
        WindowState* st = FindState(hwnd);
        wasVisible = st && st->lastVisible;
        old = st ? st->lastWindow : RECT{};
    }
    // A child showing on its parent leaves its place to the parent; under a hidden ancestor (a
    // dialog's controls as the dialog goes) it leaves nothing.
    if (wasVisible && IsWindowVisible(hwnd) && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        if (HWND parent = GetAncestor(hwnd, GA_PARENT); parent && parent != GetDesktopWindow())
            InvalidateInClient(parent, Region(old), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    ForgetWindow(hwnd);
}

} // namespace

void InstallPaintHooks()
{
    PaintHooks hooks;
    hooks.expose = Expose;
    hooks.defaultPaint = [](HWND hwnd)
    {
        PAINTSTRUCT ps;
        if (BeginPaint(hwnd, &ps))
            EndPaint(hwnd, &ps);
    };
    hooks.eraseBackground = EraseBackground;
    hooks.ctlColorDc = CtlColorDc;
    hooks.windowDestroyed = WindowDestroyed;
    hooks.placementChanged = PlacementChanged;
    hooks.defaultMessage = DefPaintMessage;
    SetPaintHooks(std::move(hooks));
}

} // namespace plat::paint
