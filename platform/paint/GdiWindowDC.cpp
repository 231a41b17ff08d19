// Window DCs: each top-level window keeps a 32-bit surface the size of its window rectangle, and
// every window DC draws on the surface of its top-level ancestor, clipped to what of the window is
// visible there.
#include "platform/paint/GdiWindows.h"
#include "platform/paint/PaintServices.h"
#include "platform/win/UserServices.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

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

// The window DCs handed out and not yet released, and the own DCs, which are kept for good; guarded
// by StateLock(). Few DCs are out at once, so they sit in a short list that takes no allocation per
// DC; own DCs, one per CS_OWNDC window, are in a map.
class DcRecordTable
{
public:
    DcRecord* Find(HDC hdc)
    {
        for (auto& [h, rec] : m_out)
            if (h == hdc)
                return &rec;
        auto it = m_own.find(hdc);
        return it == m_own.end() ? nullptr : &it->second;
    }
    DcRecord& Add(HDC hdc, bool own)
    {
        if (DcRecord* rec = Find(hdc))
            return *rec;
        if (own)
            return m_own[hdc];
        return m_out.emplace_back(hdc, DcRecord{}).second;
    }
    void Erase(HDC hdc)
    {
        for (size_t i = 0; i < m_out.size(); ++i)
            if (m_out[i].first == hdc)
            {
                m_out[i] = m_out.back();
                m_out.pop_back();
                return;
            }
        m_own.erase(hdc);
    }
    template <class Fn>
    void ForEach(Fn fn) const
    {
        for (const auto& [h, rec] : m_out)
            fn(h, rec);
        for (const auto& [h, rec] : m_own)
            fn(h, rec);
    }

private:
    std::vector<std::pair<HDC, DcRecord>> m_out;
    std::unordered_map<HDC, DcRecord> m_own;
};

DcRecordTable& DcRecords()
{
    static auto* t = new DcRecordTable;
    return *t;
}

// Released window DCs kept for the next GetDC, as a window system keeps a few cache DCs: making and
// deleting a DC object per paint costs more than putting one back in its default state. A released
// DC leaves the handle table (its handle is unknown from then on, as handles are never reused) and
// comes back under a new handle. Guarded by StateLock().
constexpr size_t kCachedDCs = 8;
std::vector<std::shared_ptr<DcObject>>& DcCache()
{
    static auto* v = new std::vector<std::shared_ptr<DcObject>>;
    return *v;
}

// A cached DC, or null; StateLock() held.
std::shared_ptr<DcObject> TakeCachedDC()
{
    auto& cache = DcCache();
    if (cache.empty())
        return nullptr;
    auto dc = std::move(cache.back());
    cache.pop_back();
    return dc;
}

// Keeps a released window DC in its default state (default objects and attributes, no saved
// states, no surface), out of the handle table; one the cache has no room for goes with its last
// reference.
void CacheDC(HDC hdc, std::shared_ptr<DcObject> dc)
{
    if (!RecycleSurfaceDC(hdc, *dc))
        return; // deleted meanwhile
    std::lock_guard<RecursiveLock> g(StateLock());
    if (DcCache().size() < kCachedDCs)
        DcCache().push_back(std::move(dc));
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

// A window's own region moved to where its window rectangle lies (root coordinates).
std::optional<Region> ShapeRegion(HWND hwnd, bool hasRegion, const RECT& windowInRoot)
{
    if (!hasRegion)
        return std::nullopt;
    auto rgn = WindowRegion(hwnd);
    if (rgn)
        rgn->Offset(windowInRoot.left, windowInRoot.top);
    return rgn;
}

// What a window DC may touch, built from rectangles: the intersection of the window's and its
// ancestors' rectangles (cut by the regions of those that have one) less the windows that cover
// it. Intersections and differences are gathered apart, as (A - S) & B = (A & B) - S.
class Visibility
{
public:
    explicit Visibility(const RECT& box) : m_box(box) {}

    void Intersect(const RECT& r) { m_box = IntersectRects(m_box, r); }
    void IntersectShape(HWND hwnd, bool hasRegion, const RECT& windowInRoot)
    {
        Intersect(windowInRoot);
        if (auto shape = ShapeRegion(hwnd, hasRegion, windowInRoot))
            m_shape = m_shape ? Region::Combine(*m_shape, *shape, RGN_AND) : *shape;
    }
    // Takes away the visible windows from `first` on through the sibling list in the direction the
    // geometry's `next` field names (above or below), up to the end of the list.
    void ExcludeSiblings(HWND first, HWND WindowGeometry::*next, POINT rootScreen)
    {
        for (HWND h = first; h;)
        {
            WindowGeometry g;
            if (!GetWindowGeometry(h, g))
                break;
            if (g.style & WS_VISIBLE)
            {
                const RECT r = ToRoot(g.window, rootScreen);
                Region covered(r);
                if (auto shape = ShapeRegion(h, g.hasRegion, r))
                    covered = Region::Combine(covered, *shape, RGN_AND);
                m_covered = m_covered ? Region::Combine(*m_covered, covered, RGN_OR) : covered;
            }
            h = g.*next;
        }
    }
    Region Result() const
    {
        Region vis(m_box);
        if (m_shape && !vis.Empty())
            vis = Region::Combine(vis, *m_shape, RGN_AND);
        if (m_covered && !vis.Empty())
            vis = Region::Combine(vis, *m_covered, RGN_DIFF);
        return vis;
    }

private:
    RECT m_box;
    std::optional<Region> m_shape;
    std::optional<Region> m_covered;
};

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
    out.classStyle = g.classStyle;
    out.hasRegion = g.hasRegion;
    out.parent = g.parent;
    out.above = g.above;
    out.below = g.below;
    out.firstChild = g.firstChild;
    out.windowInParent = g.windowInParent;
    out.clientInParent = g.clientInParent;
    if (hwnd == GetDesktopWindow())
    {
        auto s = ScreenSurface();
        out.root = hwnd;
        out.desktop = true;
        out.visible = true;
        out.window = out.client = RECT{0, 0, s->width, s->height};
        out.rootSize = SIZE{s->width, s->height};
        return true;
    }
    out.root = g.root;
    out.rootScreen = POINT{g.rootWindow.left, g.rootWindow.top};
    out.rootSize = SIZE{g.rootWindow.right - g.rootWindow.left, g.rootWindow.bottom - g.rootWindow.top};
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

std::optional<Region> WindowRegion(const Placement& p)
{
    return p.hasRegion ? WindowRegion(p.hwnd) : std::nullopt;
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
        if (p.parent && p.parent != desktop && GetPlacement(p.parent, parent))
            return VisibleRegion(parent, (parent.style & WS_CLIPSIBLINGS) ? DCX_CLIPSIBLINGS : 0);
    }

    Visibility vis((flags & DCX_WINDOW) ? p.window : IntersectRects(p.client, p.window));
    vis.IntersectShape(p.hwnd, p.hasRegion, p.window);
    // Each ancestor's client area (and region) bounds its children; siblings above a window with
    // WS_CLIPSIBLINGS cover it.
    bool clipSiblings = (flags & DCX_CLIPSIBLINGS) || (useStyle && (p.style & WS_CLIPSIBLINGS));
    Placement at = p, up;
    while (at.hwnd != p.root)
    {
        if (!at.parent || at.parent == desktop)
            break;
        if (clipSiblings)
            vis.ExcludeSiblings(at.above, &WindowGeometry::above, p.rootScreen);
        if (!GetPlacement(at.parent, up))
            return Region();
        vis.Intersect(up.client);
        vis.IntersectShape(up.hwnd, up.hasRegion, up.window);
        clipSiblings = (up.style & WS_CLIPSIBLINGS) != 0;
        at = up;
    }
    if ((flags & DCX_CLIPCHILDREN) || (useStyle && (p.style & WS_CLIPCHILDREN)))
        vis.ExcludeSiblings(p.firstChild, &WindowGeometry::below, p.rootScreen);
    return vis.Result();
}

std::shared_ptr<Surface> RootSurface(HWND root)
{
    if (root == GetDesktopWindow())
        return ScreenSurface();
    RECT r = ScreenWindowRect(root);
    return RootSurface(root, SIZE{r.right - r.left, r.bottom - r.top});
}

namespace
{

// A top-level window's surface at the given size (see RootSurface); StateLock() held.
std::shared_ptr<Surface> SurfaceOf(WindowState& st, SIZE size)
{
    const int w = std::max<int>(size.cx, 0), h = std::max<int>(size.cy, 0);
    if (st.surface && st.surface->width == w && st.surface->height == h)
        return st.surface;
    // A new surface object, so DCs made before the resize keep drawing safely on the old one. Its
    // memory waits for the first drawing: a window measured on before it is sized and shown (a popup
    // laid out) takes none at its first size.
    if (st.surface && st.surface->deferred && st.surface->top)
        EnsurePixels(*st.surface); // drawn in part: the rest reads as zero
    const bool keep = st.surface && !st.surface->deferred;
    auto fresh = keep ? NewSurface(w, h, 32) : NewDeferredSurface(w, h);
    if (keep)
        for (int y = 0; y < std::min(h, st.surface->height); ++y)
            std::memcpy(fresh->Row32(y), st.surface->Row32(y), size_t(std::min(w, st.surface->width)) * 4);
    st.surface = fresh;
    return fresh;
}

} // namespace

std::shared_ptr<Surface> RootSurface(HWND root, SIZE size)
{
    if (root == GetDesktopWindow())
        return ScreenSurface();
    std::lock_guard<RecursiveLock> g(StateLock());
    return SurfaceOf(State(root), size);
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
        if (own)
            DcRecords().Erase(own);
    }
    if (own)
        DeleteDC(own);
}

namespace
{

// Points an existing window DC at the window's surface, origin and visible region; `clip` (root
// coordinates) cuts the visible region under DCX_INTERSECTRGN or DCX_EXCLUDERGN.
void Retarget(HDC hdc, const Placement& p, DWORD flags, const Region* clip, std::shared_ptr<Surface> surface)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return;
    const RECT& area = (flags & DCX_WINDOW) ? p.window : p.client;
    Region vis = VisibleRegion(p, flags);
    if (clip)
    {
        if (flags & DCX_INTERSECTRGN)
            vis = Region::Combine(vis, *clip, RGN_AND);
        else if (flags & DCX_EXCLUDERGN)
            vis = Region::Combine(vis, *clip, RGN_DIFF);
    }
    // A window locked by LockWindowUpdate draws nothing unless the caller asks for the lock's DC.
    if (UpdateLocked(p.hwnd) && !(flags & DCX_LOCKWINDOWUPDATE))
        vis.Clear();
    vis.Offset(-area.left, -area.top);
    dc->target = std::move(surface);
    dc->origin = POINT{area.left, area.top};
    dc->width = area.right - area.left;
    dc->height = area.bottom - area.top;
    dc->visible = std::move(vis);
    dc->ClipChanged();
}

HDC MakeWindowDC(const Placement& p, const Region* clip, DWORD flags, HRGN ownedRgn)
{
    // A DC on the screen composes nothing until it reads or draws pixels (the drawing layer asks the
    // display then).
    if (p.desktop)
        flags |= DCX_WINDOW;
    // Class DC styles: CS_OWNDC keeps one DC with its state; CS_CLASSDC and CS_PARENTDC act as
    // cache DCs (the latter clipped by the parent).
    if ((p.classStyle & CS_PARENTDC) && !(flags & DCX_WINDOW))
        flags |= DCX_PARENTCLIP;
    const bool own = (p.classStyle & CS_OWNDC) && !(flags & (DCX_CACHE | DCX_WINDOW));
    HDC hdc = nullptr;
    std::shared_ptr<Surface> surface = p.desktop ? ScreenSurface() : nullptr;
    std::shared_ptr<DcObject> cached;
    {
        std::lock_guard<RecursiveLock> g(StateLock());
        if (own)
            hdc = State(p.hwnd).ownDC;
        else
            cached = TakeCachedDC();
        if (!p.desktop)
            surface = SurfaceOf(State(p.root), p.rootSize);
    }
    if (!hdc)
    {
        hdc = cached ? AddDC(std::move(cached)) : CreateSurfaceDC(surface, POINT{0, 0}, 0, 0, nullptr);
        if (own)
        {
            std::lock_guard<RecursiveLock> g(StateLock());
            State(p.hwnd).ownDC = hdc;
        }
    }
    Retarget(hdc, p, flags, clip, std::move(surface));
    std::lock_guard<RecursiveLock> g(StateLock());
    DcRecord& rec = DcRecords().Add(hdc, own);
    rec.hwnd = p.hwnd;
    rec.root = p.root;
    rec.own = own;
    rec.ownedRgn = ownedRgn;
    return hdc;
}

} // namespace

HDC WindowDC(HWND hwnd, HRGN clip, DWORD flags)
{
    Placement p;
    if (!GetPlacement(hwnd ? hwnd : GetDesktopWindow(), p))
        return nullptr;
    std::optional<Region> inRoot;
    if (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))
        if (auto r = FindRegion(clip))
        {
            // The caller's region is in screen coordinates.
            inRoot = r->rgn;
            inRoot->Offset(-p.rootScreen.x, -p.rootScreen.y);
        }
    return MakeWindowDC(p, inRoot ? &*inRoot : nullptr, flags, inRoot ? clip : nullptr);
}

HDC WindowDC(const Placement& p, const Region* clip, DWORD flags)
{
    return MakeWindowDC(p, clip, flags, nullptr);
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
        DcRecord* found = DcRecords().Find(hDC);
        if (!found)
            return 0;
        rec = *found;
        if (!rec.own)
            DcRecords().Erase(hDC);
        else
            found->ownedRgn = nullptr;
    }
    if (rec.ownedRgn)
        DeleteObject(rec.ownedRgn);
    // What the DC could reach may have changed: the display hears of it.
    const Presenter& present = ThePresenter();
    auto dc = FindDC(hDC);
    if (present && dc && dc->visible && !dc->visible->Empty())
    {
        RECT box = dc->visible->Box();
        OffsetRect(&box, dc->origin.x, dc->origin.y);
        present(rec.root, box);
    }
    if (!rec.own && dc)
        CacheDC(hDC, dc.Share());
    return 1;
}

std::vector<std::pair<HWND, RECT>> plat::paint::LiveWindowDCAreas()
{
    std::vector<std::pair<HWND, RECT>> out;
    const HWND desktop = GetDesktopWindow(); // before the lock: it is never held into the window manager
    std::lock_guard<RecursiveLock> g(StateLock());
    DcRecords().ForEach(
        [&](HDC hdc, const DcRecord& rec)
        {
            if (auto dc = FindDC(hdc); rec.root != desktop && dc && (!dc->visible || !dc->visible->Empty()))
            {
                RECT box = dc->visible ? dc->visible->Box() : RECT{0, 0, dc->width, dc->height};
                OffsetRect(&box, dc->origin.x, dc->origin.y);
                out.emplace_back(rec.root, box);
            }
        });
    return out;
}

bool plat::DrawsIntoWindowImage(HDC hdc)
{
    const HWND desktop = GetDesktopWindow(); // before the lock, as above
    std::lock_guard<RecursiveLock> g(StateLock());
    const DcRecord* rec = DcRecords().Find(hdc);
    return rec && rec->root != desktop;
}

HWND WindowFromDC(HDC hDC)
{
    std::lock_guard<RecursiveLock> g(StateLock());
    const DcRecord* rec = DcRecords().Find(hDC);
    return rec ? rec->hwnd : nullptr;
}
