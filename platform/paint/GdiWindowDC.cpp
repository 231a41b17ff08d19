// Window DCs: each top-level window keeps a 32-bit surface the size of its window rectangle, and
// every window DC draws on the surface of its top-level ancestor, clipped to what of the window is
// visible there.
#include "platform/paint/GdiWindows.h"
#include "platform/paint/PaintServices.h"
#include "platform/win/UserServices.h"

#include <algorithm>
#include <unordered_map>

namespace plat::paint
{

namespace
{

struct DcRecord
{
    HWND hwnd = nullptr;
    HWND root = nullptr;
    bool own = false;        // a CS_OWNDC window's DC: ReleaseDC keeps it
    HRGN ownedRgn = nullptr; // DCX_INTERSECTRGN/EXCLUDERGN: the system owns the region
};

std::map<HDC, DcRecord>& DcRecords()
{
    static auto* m = new std::map<HDC, DcRecord>;
    return *m;
}

std::unordered_map<HWND, WindowState>& States()
{
    static auto* m = new std::unordered_map<HWND, WindowState>;
    return *m;
}

RECT ToRoot(RECT screen, POINT rootScreen)
{
    OffsetRect(&screen, -rootScreen.x, -rootScreen.y);
    return screen;
}

RECT ScreenWindowRect(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// The window's own region in root coordinates, or its rectangle.
Region Shape(HWND hwnd, const RECT& windowInRoot)
{
    Region shape(windowInRoot);
    if (auto rgn = WindowRegion(hwnd))
    {
        Region moved = *rgn;
        moved.Offset(windowInRoot.left, windowInRoot.top);
        shape = Region::Combine(shape, moved, RGN_AND);
    }
    return shape;
}

// Removes from vis the visible windows in [first, stop) of a sibling list (window handles in
// z-order); positions are taken relative to rootScreen.
void ExcludeWindows(Region& vis, HWND first, HWND stop, POINT rootScreen)
{
    for (HWND h = first; h && h != stop; h = GetWindow(h, GW_HWNDNEXT))
        if (GetWindowLong(h, GWL_STYLE) & WS_VISIBLE)
            vis = Region::Combine(vis, Shape(h, ToRoot(ScreenWindowRect(h), rootScreen)), RGN_DIFF);
}

} // namespace

bool GetPlacement(HWND hwnd, Placement& out)
{
    WindowGeometry g;
    if (!GetWindowGeometry(hwnd, g))
        return false;
    out = Placement{};
    out.hwnd = hwnd;
    out.style = g.style;
    out.exStyle = g.exStyle;
    if (hwnd == GetDesktopWindow())
    {
        auto s = ScreenSurface();
        out.root = hwnd;
        out.desktop = true;
        out.visible = true;
        out.window = out.client = RECT{0, 0, s->width, s->height};
        return true;
    }
    out.root = g.root;
    out.rootScreen = POINT{g.rootWindow.left, g.rootWindow.top};
    out.window = ToRoot(g.window, out.rootScreen);
    out.client = ToRoot(g.client, out.rootScreen);
    out.visible = g.visible;
    return true;
}

std::optional<Region> WindowRegion(HWND hwnd)
{
    HRGN tmp = CreateRectRgn(0, 0, 0, 0);
    std::optional<Region> out;
    if (GetWindowRgn(hwnd, tmp) != ERROR)
        if (auto r = FindRegion(tmp))
            out = r->rgn;
    DeleteObject(tmp);
    return out;
}

Region VisibleRegion(const Placement& p, DWORD flags)
{
    if (!p.visible)
        return Region();
    if (p.desktop)
        return Region(p.window);
    const bool useStyle = (flags & DCX_USESTYLE) != 0;
    HWND desktop = GetDesktopWindow();

    if ((flags & DCX_PARENTCLIP) && (p.style & WS_CHILD))
    {
        // The parent's visible client area, children included, as CS_PARENTDC windows draw.
        Placement parent;
        HWND ph = GetAncestor(p.hwnd, GA_PARENT);
        if (ph && ph != desktop && GetPlacement(ph, parent))
            return VisibleRegion(parent, (parent.style & WS_CLIPSIBLINGS) ? DCX_CLIPSIBLINGS : 0);
    }

    Region vis = (flags & DCX_WINDOW) ? Shape(p.hwnd, p.window)
                                      : Region::Combine(Region(p.client), Shape(p.hwnd, p.window), RGN_AND);
    // Each ancestor's client area (and region) bounds its children; siblings above a window with
    // WS_CLIPSIBLINGS cover it.
    HWND child = p.hwnd;
    bool clipSiblings = (flags & DCX_CLIPSIBLINGS) || (useStyle && (p.style & WS_CLIPSIBLINGS));
    while (child && child != p.root)
    {
        HWND parent = GetAncestor(child, GA_PARENT);
        if (!parent || parent == desktop)
            break;
        if (clipSiblings)
            ExcludeWindows(vis, GetWindow(child, GW_HWNDFIRST), child, p.rootScreen);
        Placement pp;
        if (!GetPlacement(parent, pp))
            return Region();
        vis = Region::Combine(vis, Region(pp.client), RGN_AND);
        vis = Region::Combine(vis, Shape(parent, pp.window), RGN_AND);
        clipSiblings = (pp.style & WS_CLIPSIBLINGS) != 0;
        child = parent;
    }
    if ((flags & DCX_CLIPCHILDREN) || (useStyle && (p.style & WS_CLIPCHILDREN)))
        ExcludeWindows(vis, GetWindow(p.hwnd, GW_CHILD), nullptr, p.rootScreen);
    return vis;
}

std::shared_ptr<Surface> RootSurface(HWND root)
{
    if (root == GetDesktopWindow())
        return ScreenSurface();
    RECT r = ScreenWindowRect(root);
    const int w = std::max<int>(r.right - r.left, 0), h = std::max<int>(r.bottom - r.top, 0);
    std::lock_guard<RecursiveLock> g(StateLock());
    WindowState& st = State(root);
    if (st.surface && st.surface->width == w && st.surface->height == h)
        return st.surface;
    // A new surface object, so DCs made before the resize keep drawing safely on the old one. Its
    // memory waits for the first drawing: a window measured on before it is sized and shown (a popup
    // laid out) takes none at its first size.
    const bool keep = st.surface && !st.surface->deferred;
    auto fresh = keep ? NewSurface(w, h, 32) : NewDeferredSurface(w, h);
    if (keep)
        for (int y = 0; y < std::min(h, st.surface->height); ++y)
            std::memcpy(fresh->Row32(y), st.surface->Row32(y), size_t(std::min(w, st.surface->width)) * 4);
    st.surface = fresh;
    return fresh;
}

RecursiveLock& StateLock()
{
    static auto* m = new RecursiveLock;
    return *m;
}

WindowState& State(HWND hwnd)
{
    return States()[hwnd];
}

WindowState* FindState(HWND hwnd)
{
    auto it = States().find(hwnd);
    return it == States().end() ? nullptr : &it->second;
}

void ForgetWindow(HWND hwnd)
{
    // DCs a caller still holds stay valid until released (they draw on the old surface); the own DC
    // goes with the window.
    HDC own = nullptr;
    {
        std::lock_guard<RecursiveLock> g(StateLock());
        if (WindowState* st = FindState(hwnd))
            own = st->ownDC;
        States().erase(hwnd);
        DcRecords().erase(own);
    }
    if (own)
        DeleteDC(own);
}

// Points an existing window DC at the window's surface, origin and visible region.
void Retarget(HDC hdc, const Placement& p, DWORD flags, HRGN clip)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return;
    const RECT& area = (flags & DCX_WINDOW) ? p.window : p.client;
    Region vis = VisibleRegion(p, flags);
    if (auto r = FindRegion(clip))
    {
        // The caller's region is in screen coordinates.
        Region moved = r->rgn;
        moved.Offset(-p.rootScreen.x, -p.rootScreen.y);
        if (flags & DCX_INTERSECTRGN)
            vis = Region::Combine(vis, moved, RGN_AND);
        else if (flags & DCX_EXCLUDERGN)
            vis = Region::Combine(vis, moved, RGN_DIFF);
    }
    // A window locked by LockWindowUpdate draws nothing unless the caller asks for the lock's DC.
    if (UpdateLocked(p.hwnd) && !(flags & DCX_LOCKWINDOWUPDATE))
        vis.Clear();
    vis.Offset(-area.left, -area.top);
    dc->target = RootSurface(p.root);
    dc->origin = POINT{area.left, area.top};
    dc->width = area.right - area.left;
    dc->height = area.bottom - area.top;
    dc->visible = vis;
    dc->ClipChanged();
}

HDC WindowDC(HWND hwnd, HRGN clip, DWORD flags)
{
    Placement p;
    if (!GetPlacement(hwnd ? hwnd : GetDesktopWindow(), p))
        return nullptr;
    // A DC on the screen composes nothing until it reads or draws pixels (the drawing layer asks the
    // display then).
    if (p.desktop)
        flags |= DCX_WINDOW;
    // Class DC styles: CS_OWNDC keeps one DC with its state; CS_CLASSDC and CS_PARENTDC act as
    // cache DCs (the latter clipped by the parent).
    const UINT classStyle = UINT(GetClassLong(p.hwnd, GCL_STYLE));
    if ((classStyle & CS_PARENTDC) && !(flags & DCX_WINDOW))
        flags |= DCX_PARENTCLIP;
    const bool own = (classStyle & CS_OWNDC) && !(flags & (DCX_CACHE | DCX_WINDOW));
    HDC hdc = nullptr;
    if (own)
    {
        std::lock_guard<RecursiveLock> g(StateLock());
        hdc = State(p.hwnd).ownDC;
    }
    if (!hdc)
    {
        hdc = CreateSurfaceDC(RootSurface(p.root), POINT{0, 0}, 0, 0, nullptr);
        if (own)
        {
            std::lock_guard<RecursiveLock> g(StateLock());
            State(p.hwnd).ownDC = hdc;
        }
    }
    Retarget(hdc, p, flags, clip);
    std::lock_guard<RecursiveLock> g(StateLock());
    DcRecord& rec = DcRecords()[hdc];
    rec.hwnd = p.hwnd;
    rec.root = p.root;
    rec.own = own;
    rec.ownedRgn = (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) && FindRegion(clip) ? clip : nullptr;
    return hdc;
}

Presenter& ThePresenter()
{
    static auto* p = new Presenter;
    return *p;
}

} // namespace plat::paint

void plat::SetPresenter(Presenter presenter)
{
    paint::ThePresenter() = std::move(presenter);
}

using namespace plat;
using namespace plat::paint;

HDC GetDC(HWND hWnd)
{
    return WindowDC(hWnd, nullptr, DCX_USESTYLE);
}
HDC GetWindowDC(HWND hWnd)
{
    return WindowDC(hWnd, nullptr, DCX_WINDOW | DCX_USESTYLE);
}

HDC GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags)
{
    return WindowDC(hWnd, hrgnClip, flags);
}

int ReleaseDC(HWND hWnd, HDC hDC)
{
    DcRecord rec;
    {
        std::lock_guard<RecursiveLock> g(StateLock());
        auto it = DcRecords().find(hDC);
        if (it == DcRecords().end())
            return 0;
        rec = it->second;
        if (!rec.own)
            DcRecords().erase(it);
        else
            it->second.ownedRgn = nullptr;
    }
    if (rec.ownedRgn)
        DeleteObject(rec.ownedRgn);
    // What the DC could reach may have changed: the display hears of it.
    const Presenter& present = ThePresenter();
    if (auto dc = FindDC(hDC); present && dc && dc->visible && !dc->visible->Empty())
    {
        RECT box = dc->visible->Box();
        OffsetRect(&box, dc->origin.x, dc->origin.y);
        present(rec.root, box);
    }
    if (!rec.own)
        DeleteDC(hDC);
    return 1;
}

std::vector<std::pair<HWND, RECT>> plat::paint::LiveWindowDCAreas()
{
    std::vector<std::pair<HWND, RECT>> out;
    const HWND desktop = GetDesktopWindow(); // before the lock: it is never held into the window manager
    std::lock_guard<RecursiveLock> g(StateLock());
    for (const auto& [hdc, rec] : DcRecords())
        if (auto dc = FindDC(hdc); rec.root != desktop && dc && (!dc->visible || !dc->visible->Empty()))
        {
            RECT box = dc->visible ? dc->visible->Box() : RECT{0, 0, dc->width, dc->height};
            OffsetRect(&box, dc->origin.x, dc->origin.y);
            out.emplace_back(rec.root, box);
        }
    return out;
}

HWND WindowFromDC(HDC hDC)
{
    std::lock_guard<RecursiveLock> g(StateLock());
    auto it = DcRecords().find(hDC);
    return it == DcRecords().end() ? nullptr : it->second.hwnd;
}
