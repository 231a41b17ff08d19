// Device contexts: creation, selection, saved states, attributes and coordinate mapping.
//
// A DC is a target surface (the selected bitmap of a memory DC, or a window's or the screen's
// surface), the DC's origin on it, its extent, an optional visible region (window DCs), the
// application's clip region and the drawing state. Coordinates pass logical -> device (window and
// viewport mapping, then right-to-left mirroring of x across the extent) -> surface (+ origin).
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <new>

namespace plat
{
namespace
{

// Built on the first call and shared from then on; the static's initialiser runs once even if
// several threads arrive together.
HBITMAP DefaultBitmap()
{
    // Every new memory DC holds the same 1x1 mono bitmap, as on the platform.
    static HBITMAP h = []
    {
        HBITMAP b = NewBitmap(1, 1, 1, false, false, nullptr);
        // The stock mark makes SetBitmapOwner pass this bitmap by, so it gets no owner there and
        // SelectObject's one-DC rule does not stop many DCs from holding it at once.
        FindBitmap(b)->stock = true;
        return b;
    }();
    return h;
}

// Computes v * num / den, rounded to nearest with halves away from zero: 7 * 1 / 2 gives (7 + 1) /
// 2 = 4 and -7 * 1 / 2 gives (-7 - 1) / 2 = -4. A zero den returns v unscaled.
int MulDivRound(int v, int num, int den)
{
    if (den == 0)
        return v;
    // The 64-bit product holds two ints of whatever size, so only the quotient needs limiting.
    long long p = (long long)v * num;
    // Half of |den| is added in the direction of the product's sign, because integer division cuts
    // towards zero. Using |den| keeps this right for the negative extents that flip an axis.
    long long q = p >= 0 ? (p + std::llabs(den) / 2) / den : (p - std::llabs(den) / 2) / den;
    // What an int cannot hold stops at its limit rather than wrapping to a small or negative value.
    return int(std::clamp<long long>(q, INT_MIN, INT_MAX));
}

// Records which DC a bitmap is selected into; a null owner frees it for another DC. SelectObject
// reads this mark to refuse a bitmap that is in use elsewhere.
void SetBitmapOwner(const std::shared_ptr<BitmapObject>& b, HDC owner)
{
    if (b && !b->stock)
        b->selectedInto = owner;
}

// The calling thread's last DCs. Plain storage (trivially destroyed), so that it stays usable
// after the thread's exit released it: from then on lookups go to the table.
struct DcCache
{
    static constexpr int kEntries = 4;
    DcCacheEntry entries[kEntries];
    // Where CacheDC starts looking for an entry to reuse. It moves on by one for each entry tried,
    // so entries are replaced in turn.
    int next = 0;
    bool armed = false;  // the releaser below is registered
    bool exited = false; // released at thread exit: no more caching
};
thread_local DcCache t_dcCache;

// Views the entry's raw storage as the shared_ptr that CacheDC builds there. It is valid only from
// that placement new until DropCachedDC destroys the pointer, so an entry with a null `dc` must
// not be passed here, except within DropCachedDC itself.
std::shared_ptr<DcObject>& Owner(DcCacheEntry& e)
{
    return *std::launder(reinterpret_cast<std::shared_ptr<DcObject>*>(e.owner));
}

// Its destructor runs at thread exit and gives up the thread's shares, which the trivially
// destroyed cache would not do by itself. Pinned entries are skipped because a call still uses
// them.
struct DcCacheReleaser
{
    ~DcCacheReleaser()
    {
        DcCache& c = t_dcCache;
        // Set before the entries are dropped, so that a lookup made while a DC is being destroyed
        // cannot fill an entry again.
        c.exited = true;
        for (DcCacheEntry& e : c.entries)
            if (e.dc && !e.pins)
                DropCachedDC(e);
    }
};

// Puts a DC in the calling thread's cache; null (leaving `dc` as it was) when every entry is in
// use by the calls under way, or the thread is ending.
DcCacheEntry* CacheDC(HDC h, std::shared_ptr<DcObject>&& dc)
{
    DcCache& c = t_dcCache;
    if (c.exited)
        return nullptr;
    // A function-level thread_local is constructed when control first reaches it, and that
    // registers its destructor for this thread. Threads that cache no DC therefore register
    // nothing.
    if (!c.armed)
    {
        c.armed = true;
        static thread_local DcCacheReleaser releaser;
        (void)releaser;
    }
    // Tries each entry at most once. A pinned one is passed over, since replacing it would pull
    // the DC from under a running call.
    for (int i = 0; i < DcCache::kEntries; ++i)
    {
        DcCacheEntry& e = c.entries[c.next];
        c.next = (c.next + 1) % DcCache::kEntries;
        if (e.pins)
            continue;
        if (e.dc)
            DropCachedDC(e);
        e.handle = h;
        // The raw pointer has to be read before the next statement moves `dc` away. That move is
        // also the only one in the function, which is why a null result leaves the caller's
        // pointer intact.
        e.dc = dc.get();
        new (e.owner) std::shared_ptr<DcObject>(std::move(dc));
        return &e;
    }
    return nullptr;
}

} // namespace

// The table is given the DC first, then this function's own share moves to the cache. A null
// result from CacheDC can be ignored, because FindDC falls back on the table.
HDC AddDC(std::shared_ptr<DcObject> dc)
{
    HDC h = static_cast<HDC>(AddObject(dc));
    CacheDC(h, std::move(dc));
    return h;
}

// Gives the caller a share of its own that outlasts this reference, whether the DC is held through
// a cache entry or directly.
std::shared_ptr<DcObject> DcRef::Share() const
{
    return m_entry ? Owner(*m_entry) : m_owned;
}

// Frees an entry that holds a DC. The share moves to a local first, so if it is the last one, the
// DcObject is destroyed on return, when the entry already reads as empty and can be reused.
void DropCachedDC(DcCacheEntry& e)
{
    std::shared_ptr<DcObject> gone = std::move(Owner(e));
    Owner(e).~shared_ptr();
    e.handle = nullptr;
    e.dc = nullptr;
}

// Looks in the thread's cache first and in the object table after that. The result is empty for a
// null, unknown or no longer valid handle, so callers test it before use.
DcRef FindDC(HDC h)
{
    // Dropped entries have a null handle, so without this test a null `h` would match one of them.
    if (!h)
        return {};
    DcCache& c = t_dcCache;
    for (DcCacheEntry& e : c.entries)
        if (e.handle == h)
        {
            // An entry that no longer holds its DC means the handle has gone: the lookup fails
            // without asking the table, and the entry is dropped unless a call still has it
            // pinned.
            if (e.Holds())
                return DcRef(e);
            if (!e.pins)
                DropCachedDC(e);
            return {};
        }
    auto dc = Find<DcObject>(h, OBJ_DC);
    if (!dc)
        return {};
    // If no entry could be taken, `dc` was not moved from, and the reference carries the share
    // itself.
    DcCacheEntry* e = CacheDC(h, std::move(dc));
    return e ? DcRef(*e) : DcRef(std::move(dc));
}

// Reaches only the calling thread's cache. Entries in other threads are tested with Holds() when
// FindDC next meets them.
void ForgetCachedDC(HDC h)
{
    for (DcCacheEntry& e : t_dcCache.entries)
        if (e.handle == h && !e.pins)
            DropCachedDC(e);
}

// Returns the drawable area in surface coordinates: the DC's extent, cut to the surface, then to
// the visible region and the application's clip region. The result is kept until ClipChanged, so
// code that changes one of these inputs must call that, as SetDCVisibleRegion and RestoreDC do.
const Region& DcObject::Clip()
{
    if (m_clipValid)
        return m_clip;
    RECT ext{origin.x, origin.y, origin.x + Width(), origin.y + Height()};
    Surface* s = Target();
    // With origin (10, 20), extent 100 x 50 and a surface of 80 x 60, {10, 20, 110, 70} becomes
    // {10, 20, 80, 60}. Without a surface the area is empty.
    if (s)
        ext = {std::max<LONG>(ext.left, 0), std::max<LONG>(ext.top, 0), std::min<LONG>(ext.right, s->width),
               std::min<LONG>(ext.bottom, s->height)};
    else
        ext = {0, 0, 0, 0};
    m_clip = Region(ext);
    auto apply = [&](const Region& r)
    {
        // Both regions are kept relative to the DC's origin. A copy is shifted to surface
        // coordinates, so the stored region stays as it was.
        Region moved = r;
        moved.Offset(origin.x, origin.y);
        m_clip = Region::Combine(m_clip, moved, RGN_AND);
    };
    if (visible)
        apply(*visible);
    if (st.clip)
        apply(*st.clip);
    m_clipValid = true;
    return m_clip;
}

// Scales a length by viewport extent over window extent, without the origins: extents of 200 over
// 100 turn 7 into 14. MM_TEXT skips the arithmetic, as one unit is one pixel.
int DcObject::ScaleX(int v) const
{
    return st.mapMode == MM_TEXT ? v : MulDivRound(v, st.viewportExt.cx, st.windowExt.cx);
}
int DcObject::ScaleY(int v) const
{
    return st.mapMode == MM_TEXT ? v : MulDivRound(v, st.viewportExt.cy, st.windowExt.cy);
}

// Maps a point as a pixel, so mirroring counts from the last column: in a DC 100 wide, x = 0
// becomes 99.
POINT DcObject::ToDevice(int x, int y) const
{
    POINT p{ScaleX(x - st.windowOrg.x) + st.viewportOrg.x, ScaleY(y - st.windowOrg.y) + st.viewportOrg.y};
    if (Mirrored())
        p.x = Width() - 1 - p.x;
    return p;
}

// Maps a rectangle's edges and returns them in order.
RECT DcObject::ToDeviceRect(int l, int t, int r, int b) const
{
    RECT d{ScaleX(l - st.windowOrg.x) + st.viewportOrg.x, ScaleY(t - st.windowOrg.y) + st.viewportOrg.y,
           ScaleX(r - st.windowOrg.x) + st.viewportOrg.x, ScaleY(b - st.windowOrg.y) + st.viewportOrg.y};
    if (Mirrored())
    {
        // Edges mirror as edges: the pixel columns [l, r) become [W - r, W - l).
        LONG nl = Width() - d.right, nr = Width() - d.left;
        // Both new edges were computed from the old ones before either is overwritten: with W =
        // 100, [10, 30) becomes [70, 90).
        d.left = nl;
        d.right = nr;
    }
    // Extents of opposite sign, or a rectangle passed in reversed, leave the edges swapped; the
    // code that uses the result may rely on left <= right and top <= bottom.
    if (d.left > d.right)
        std::swap(d.left, d.right);
    if (d.top > d.bottom)
        std::swap(d.top, d.bottom);
    return d;
}

// Undoes ToDevice in reverse order: mirroring, viewport origin, scale, window origin. Rounding can
// lose detail in the scalable modes: with a window extent of 3 over a viewport extent of 1,
// logical 1 maps to device 0 and comes back as 0.
POINT DcObject::FromDevice(int x, int y) const
{
    if (Mirrored())
        x = Width() - 1 - x;
    POINT p{x - st.viewportOrg.x, y - st.viewportOrg.y};
    if (st.mapMode != MM_TEXT)
    {
        p.x = MulDivRound(p.x, st.windowExt.cx, st.viewportExt.cx);
        p.y = MulDivRound(p.y, st.windowExt.cy, st.viewportExt.cy);
    }
    return {p.x + st.windowOrg.x, p.y + st.windowOrg.y};
}

// Makes a DC that draws on a given surface and keeps a share of it. Negative sizes count as zero,
// and a null surface gives a null handle.
HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, int width, int height, HRGN visible)
{
    if (!surface)
        return nullptr;
    auto dc = std::make_shared<DcObject>();
    InitDcState(dc->st);
    dc->target = std::move(surface);
    dc->origin = origin;
    dc->width = std::max(width, 0);
    dc->height = std::max(height, 0);
    // The region is copied, so the caller's handle can change or go without affecting the DC. If
    // the handle names no region, visibility stays unrestricted.
    if (auto r = FindRegion(visible))
        dc->visible = r->rgn;
    return AddDC(std::move(dc));
}

// Takes the handle out of use and returns the object to a blank state, letting go of its surface.
// The caller must hold its own share of `dc`, since the table's share may go with the handle. If
// the handle is unknown, `dc` is left untouched.
bool RecycleSurfaceDC(HDC hdc, DcObject& dc)
{
    if (!RemoveObject(hdc))
        return false;
    InitDcState(dc.st);
    dc.saved.clear();
    dc.target.reset();
    dc.origin = POINT{0, 0};
    dc.width = dc.height = 0;
    dc.visible.reset();
    // Surface, origin, extent and regions have all changed, so a clip worked out earlier no longer
    // applies.
    dc.ClipChanged();
    return true;
}

HDC CreateScreenDC()
{
    auto screen = ScreenSurface();
    // The sizes are read in a statement of their own because the next one moves `screen` away, and
    // the order in which call arguments are evaluated is not fixed.
    const int width = SurfaceWidth(*screen), height = SurfaceHeight(*screen);
    return CreateSurfaceDC(std::move(screen), POINT{0, 0}, width, height, nullptr);
}

// Replaces the visible region with a copy. A handle that names no region, such as null, lifts the
// restriction.
void SetDCVisibleRegion(HDC hdc, HRGN visible)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return;
    auto r = FindRegion(visible);
    dc->visible = r ? std::optional<Region>(r->rgn) : std::nullopt;
    dc->ClipChanged();
}

std::shared_ptr<Surface> DCSurface(HDC hdc)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return nullptr;
    dc->Pixels(); // the caller reads or draws the pixels
    // A memory DC's surface is that of the bitmap selected into it; other DCs carry theirs in
    // `target`. The returned share keeps the surface alive even if the DC is deleted.
    return dc->memory ? (dc->st.bitmap ? dc->st.bitmap->surface : nullptr) : dc->target;
}

} // namespace plat

using namespace plat;

// A null `hdc` is accepted, but a handle that is not a DC fails.
HDC CreateCompatibleDC(HDC hdc)
{
    if (hdc && !FindDC(hdc))
        return nullptr;
    auto dc = std::make_shared<DcObject>();
    dc->memory = true;
    InitDcState(dc->st);
    dc->st.bitmapHandle = DefaultBitmap();
    dc->st.bitmap = FindBitmap(DefaultBitmap());
    // Only the layout is carried over; the other attributes keep their initial values. For a null
    // `hdc` the lookup is empty and the initial layout stays.
    if (auto src = FindDC(hdc))
        dc->st.layout = src->st.layout;
    return AddDC(std::move(dc));
}

// The driver name must match exactly, case included; the device, port and mode arguments are
// ignored.
HDC CreateDCA(LPCSTR pwszDriver, LPCSTR pwszDevice, LPCSTR pszPort, const void* pdm)
{
    // Only the display exists.
    if (!pwszDriver || std::strcmp(pwszDriver, "DISPLAY") != 0)
        return nullptr;
    auto s = ScreenSurface();
    return CreateSurfaceDC(s, {0, 0}, s->width, s->height, nullptr);
}

BOOL DeleteDC(HDC hdc)
{
    auto dc = FindDC(hdc); // its cache entry goes as this call returns
    if (!dc)
        return FALSE;
    SetBitmapOwner(dc->st.bitmap, nullptr);
    for (auto& s : dc->saved)
        if (s.bitmap != dc->st.bitmap)
            SetBitmapOwner(s.bitmap, nullptr);
    return RemoveObject(hdc) ? TRUE : FALSE;
}

// Pushes a copy of the drawing state and returns its level, counted from 1, so 0 can mean failure.
// The origin, extent and visible region are not part of that state.
int SaveDC(HDC hdc)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->st);
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    // A negative number counts back from the newest state: with three saved, -1 is level 3, -3 is
    // level 1, and -4 gives 0, which is refused below.
    int level = nSavedDC < 0 ? int(dc->saved.size()) + nSavedDC + 1 : nSavedDC;
    if (level <= 0 || level > int(dc->saved.size()))
        return FALSE;
    auto oldBitmap = dc->st.bitmap;
    dc->st = dc->saved[size_t(level - 1)];
    // Drops the restored state together with those saved after it, so a level can be restored only
    // once. The copy above has to come first.
    dc->saved.resize(size_t(level - 1));
    if (oldBitmap != dc->st.bitmap)
    {
        SetBitmapOwner(oldBitmap, nullptr);
        SetBitmapOwner(dc->st.bitmap, hdc);
    }
    dc->ClipChanged();
    return TRUE;
}

// Puts an object into the slot for its type and returns the handle that was there. The state
// stores the object beside its handle: the shared pointer keeps the object alive, and the handle
// is what later calls report.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    auto dc = FindDC(hdc);
    auto o = FindObject(h);
    if (!dc || !o)
        return nullptr;
    DcState& st = dc->st;
    HGDIOBJ prev = nullptr;
    switch (o->type)
    {
    case OBJ_PEN:
        prev = st.penHandle;
        st.pen = std::static_pointer_cast<PenObject>(o);
        st.penHandle = h;
        return prev;
    case OBJ_BRUSH:
        prev = st.brushHandle;
        st.brush = std::static_pointer_cast<BrushObject>(o);
        st.brushHandle = h;
        return prev;
    case OBJ_FONT:
        prev = st.fontHandle;
        // The font already selected keeps its realisation: fonts do not change once made.
        if (st.font.get() != o.get())
        {
            st.font = std::static_pointer_cast<FontObject>(std::move(o));
            // The realised font was made for the previous font object, so it has to be made again
            // for the new one.
            st.fontInstance.reset();
        }
        st.fontHandle = h;
        return prev;
    case OBJ_BITMAP:
    {
        auto b = std::static_pointer_cast<BitmapObject>(o);
        if (!dc->memory)
            return nullptr;
        // Reselecting into the same DC is allowed, and so is taking a bitmap whose recorded owner
        // handle no longer exists.
        if (b->selectedInto && b->selectedInto != hdc && FindObject(b->selectedInto))
            return nullptr; // a bitmap lives in one DC at a time
        prev = st.bitmapHandle;
        // The old bitmap is released before the new one is claimed. When both are the same bitmap,
        // the later claim wins; the other order would leave it marked as free.
        SetBitmapOwner(st.bitmap, nullptr);
        st.bitmap = b;
        st.bitmapHandle = h;
        SetBitmapOwner(b, hdc);
        // The surface that bounds the clip is now the new bitmap's.
        dc->ClipChanged();
        return prev;
    }
    case OBJ_REGION:
    {
        // For a region the result is the region type returned by SelectClipRgn, cast to a handle,
        // and not a previous object.
        int type = SelectClipRgn(hdc, static_cast<HRGN>(h));
        return reinterpret_cast<HGDIOBJ>(intptr_t(type));
    }
    default:
        return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return nullptr;
    switch (type)
    {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        return dc->st.penHandle;
    case OBJ_BRUSH:
        return dc->st.brushHandle;
    case OBJ_FONT:
        return dc->st.fontHandle;
    case OBJ_BITMAP:
        // Window and screen DCs have no selected bitmap to report.
        return dc->memory ? dc->st.bitmapHandle : nullptr;
    default:
        return nullptr;
    }
}

// The DC is only checked for existence. The answers describe the screen, so a memory DC reports
// the screen's size and depth and not its bitmap's.
int GetDeviceCaps(HDC hdc, int index)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return 0;
    int bpp = ScreenBitsPerPixel();
    auto screen = ScreenSurface();
    switch (index)
    {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZRES:
    case DESKTOPHORZRES:
        return screen->width;
    case VERTRES:
    case DESKTOPVERTRES:
        return screen->height;
    case HORZSIZE:
        // One inch is 25.4 mm, so a pixel is 25.4 / 96 = 254 / 960 mm: 1920 pixels give 508.
        return screen->width * 254 / 960; // millimetres at 96 pixels per inch
    case VERTSIZE:
        return screen->height * 254 / 960;
    case BITSPIXEL:
        return bpp;
    case PLANES:
        return 1;
    case NUMCOLORS:
        // The palette answers hang together: RASTERCAPS, SIZEPALETTE and NUMRESERVED use the same
        // test of 8 bits or fewer and should change along with this one.
        return bpp <= 8 ? 20 : -1;
    case NUMBRUSHES:
    case NUMPENS:
        return -1;
    case NUMFONTS:
        return 0;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB |
               (bpp <= 8 ? RC_PALETTE : 0);
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case SIZEPALETTE:
        return bpp <= 8 ? 256 : 0;
    case NUMRESERVED:
        return bpp <= 8 ? 20 : 0;
    case COLORRES:
        return 24;
    case VREFRESH:
        return 60;
    case SHADEBLENDCAPS:
        return 0x3; // constant and per-pixel alpha
    default:
        return 0;
    }
}

HPALETTE SelectPalette(HDC hdc, HPALETTE hPal, BOOL bForceBkgd)
{
    return nullptr;
}
UINT RealizePalette(HDC hdc)
{
    return 0;
}

// Attribute setters: each returns the previous value, or the error value for an unknown DC.
#define VEX_DC_ATTR(Set, Get, Type, field, err)                                                                        \
    Type Set(HDC hdc, Type v)                                                                                          \
    {                                                                                                                  \
        auto dc = FindDC(hdc);                                                                                         \
        if (!dc)                                                                                                       \
            return err;                                                                                                \
        Type prev = dc->st.field;                                                                                      \
        dc->st.field = v;                                                                                              \
        return prev;                                                                                                   \
    }                                                                                                                  \
    Type Get(HDC hdc)                                                                                                  \
    {                                                                                                                  \
        auto dc = FindDC(hdc);                                                                                         \
        return dc ? dc->st.field : err;                                                                                \
    }

// Values are stored unchecked. Zero could not mark an error here, since it is black as a colour
// and a normal value for extra spacing.
VEX_DC_ATTR(SetTextColor, GetTextColor, COLORREF, textColor, CLR_INVALID)
VEX_DC_ATTR(SetBkColor, GetBkColor, COLORREF, bkColor, CLR_INVALID)
VEX_DC_ATTR(SetDCBrushColor, GetDCBrushColor, COLORREF, dcBrushColor, CLR_INVALID)
VEX_DC_ATTR(SetDCPenColor, GetDCPenColor, COLORREF, dcPenColor, CLR_INVALID)
VEX_DC_ATTR(SetTextCharacterExtra, GetTextCharacterExtra, int, charExtra, int(0x80000000))
#undef VEX_DC_ATTR

namespace
{
// Stores `v` if it lies in [lo, hi] and returns the old value; otherwise it changes nothing and
// returns 0. That is clear to callers because the modes set through it start at 1. `field` returns
// a reference, so a single lambda serves for reading and writing.
template <class F>
int SetRanged(HDC hdc, int v, int lo, int hi, F field)
{
    auto dc = FindDC(hdc);
    if (!dc || v < lo || v > hi)
        return 0;
    int& f = field(dc->st);
    int prev = f;
    f = v;
    return prev;
}
template <class F>
int GetField(HDC hdc, F field)
{
    auto dc = FindDC(hdc);
    return dc ? field(dc->st) : 0;
}
} // namespace

int SetBkMode(HDC hdc, int mode)
{
    return SetRanged(hdc, mode, TRANSPARENT, OPAQUE, [](DcState& s) -> int& { return s.bkMode; });
}
int GetBkMode(HDC hdc)
{
    return GetField(hdc, [](DcState& s) { return s.bkMode; });
}
int SetROP2(HDC hdc, int rop2)
{
    // The valid operations run from 1 to 16, so 17 returns 0 and keeps the current one.
    return SetRanged(hdc, rop2, R2_BLACK, R2_WHITE, [](DcState& s) -> int& { return s.rop2; });
}
int GetROP2(HDC hdc)
{
    return GetField(hdc, [](DcState& s) { return s.rop2; });
}
int SetStretchBltMode(HDC hdc, int mode)
{
    return SetRanged(hdc, mode, BLACKONWHITE, HALFTONE, [](DcState& s) -> int& { return s.stretchMode; });
}
int GetStretchBltMode(HDC hdc)
{
    return GetField(hdc, [](DcState& s) { return s.stretchMode; });
}
int SetPolyFillMode(HDC hdc, int mode)
{
    return SetRanged(hdc, mode, ALTERNATE, WINDING, [](DcState& s) -> int& { return s.polyFillMode; });
}
int GetPolyFillMode(HDC hdc)
{
    return GetField(hdc, [](DcState& s) { return s.polyFillMode; });
}
int SetGraphicsMode(HDC hdc, int iMode)
{
    return SetRanged(hdc, iMode, GM_COMPATIBLE, GM_ADVANCED, [](DcState& s) -> int& { return s.graphicsMode; });
}
int GetGraphicsMode(HDC hdc)
{
    return GetField(hdc, [](DcState& s) { return s.graphicsMode; });
}
int GetMapMode(HDC hdc)
{
    // Reports the mode as stored, so after a metric mode was set this returns MM_TEXT.
    return GetField(hdc, [](DcState& s) { return s.mapMode; });
}

// Does not use SetRanged, because 0 is a real alignment (left and top); failure has to be
// GDI_ERROR.
UINT SetTextAlign(HDC hdc, UINT align)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return GDI_ERROR;
    UINT prev = dc->st.textAlign;
    dc->st.textAlign = align;
    return prev;
}

UINT GetTextAlign(HDC hdc)
{
    auto dc = FindDC(hdc);
    return dc ? dc->st.textAlign : GDI_ERROR;
}

int SetMapMode(HDC hdc, int iMode)
{
    auto dc = FindDC(hdc);
    if (!dc || iMode < MM_TEXT || iMode > MM_ANISOTROPIC)
        return 0;
    int prev = dc->st.mapMode;
    // Only the pixel mode and the two scalable modes exist; the metric modes act as MM_TEXT.
    dc->st.mapMode = (iMode == MM_ISOTROPIC || iMode == MM_ANISOTROPIC) ? iMode : MM_TEXT;
    // Resetting the extents makes a later switch to a scalable mode start at one to one. Switching
    // between the two scalable modes keeps the extents.
    if (dc->st.mapMode == MM_TEXT)
    {
        dc->st.windowExt = {1, 1};
        dc->st.viewportExt = {1, 1};
    }
    return prev;
}

namespace
{
// Shared by the window, viewport and brush origins, chosen by member pointer. With `offset`, x and
// y are added to the current value instead of replacing it. `prev` may be null.
BOOL SetPointField(HDC hdc, int x, int y, LPPOINT prev, POINT DcState::*field, bool offset)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    POINT& f = dc->st.*field;
    if (prev)
        *prev = f;
    f = offset ? POINT{f.x + x, f.y + y} : POINT{x, y};
    return TRUE;
}
// Unlike the optional `prev` of the setter, a null `out` is a failure here.
BOOL GetPointField(HDC hdc, LPPOINT out, POINT DcState::*field)
{
    auto dc = FindDC(hdc);
    if (!dc || !out)
        return FALSE;
    *out = dc->st.*field;
    return TRUE;
}
BOOL SetExtField(HDC hdc, int x, int y, LPSIZE prev, SIZE DcState::*field)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    // Written before the checks, so the caller gets the current extent even when the new one is
    // ignored or refused.
    if (prev)
        *prev = dc->st.*field;
    // Extents only count in the scalable modes, and never as zero.
    if (dc->st.mapMode == MM_TEXT)
        return TRUE;
    // Extents serve as divisors in the mapping and in the adjustment below, so a zero on either
    // axis rejects the pair.
    if (x == 0 || y == 0)
        return FALSE;
    dc->st.*field = {x, y};
    if (dc->st.mapMode == MM_ISOTROPIC)
    {
        // Equal units on both axes: the viewport extent shrinks on the axis with the larger scale.
        SIZE& w = dc->st.windowExt;
        SIZE& v = dc->st.viewportExt;
        // Compares the scales |v.cx / w.cx| and |v.cy / w.cy| by cross-multiplying, which avoids
        // fractions. A window of 100 x 100 with a viewport of 200 x 100 gives 20000 against 10000,
        // so v.cx is cut to 100. The sign is kept because it gives the axis direction. As the
        // viewport only shrinks, set the window extent first.
        long long sx = std::abs((long long)v.cx * w.cy), sy = std::abs((long long)v.cy * w.cx);
        if (sx > sy)
            v.cx = LONG((v.cx < 0 ? -1 : 1) * std::abs((long long)w.cx * v.cy / w.cy));
        else if (sy > sx)
            v.cy = LONG((v.cy < 0 ? -1 : 1) * std::abs((long long)w.cy * v.cx / w.cx));
    }
    return TRUE;
}
BOOL GetExtField(HDC hdc, LPSIZE out, SIZE DcState::*field)
{
    auto dc = FindDC(hdc);
    if (!dc || !out)
        return FALSE;
    *out = dc->st.*field;
    return TRUE;
}
} // namespace

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    return SetPointField(hdc, x, y, lppt, &DcState::windowOrg, false);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT lppoint)
{
    return GetPointField(hdc, lppoint, &DcState::windowOrg);
}
BOOL OffsetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    return SetPointField(hdc, x, y, lppt, &DcState::windowOrg, true);
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    return SetPointField(hdc, x, y, lppt, &DcState::viewportOrg, false);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppoint)
{
    return GetPointField(hdc, lppoint, &DcState::viewportOrg);
}
BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    return SetPointField(hdc, x, y, lppt, &DcState::viewportOrg, true);
}
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    return SetPointField(hdc, x, y, lppt, &DcState::brushOrg, false);
}
BOOL GetBrushOrgEx(HDC hdc, LPPOINT lppt)
{
    return GetPointField(hdc, lppt, &DcState::brushOrg);
}
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT lppt)
{
    return GetPointField(hdc, lppt, &DcState::curPos);
}
BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz)
{
    // In MM_ISOTROPIC this can change the viewport extent too.
    return SetExtField(hdc, x, y, lpsz, &DcState::windowExt);
}
BOOL GetWindowExtEx(HDC hdc, LPSIZE lpsize)
{
    return GetExtField(hdc, lpsize, &DcState::windowExt);
}
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz)
{
    return SetExtField(hdc, x, y, lpsz, &DcState::viewportExt);
}
BOOL GetViewportExtEx(HDC hdc, LPSIZE lpsize)
{
    return GetExtField(hdc, lpsize, &DcState::viewportExt);
}

// Converts in place. A count of zero or less succeeds without touching the array, which may then
// be null. Points mirror as pixels, not as edges: in a mirrored DC 100 wide, x = 10 and 30 become
// 89 and 69, where ToDeviceRect would give [70, 90).
BOOL LPtoDP(HDC hdc, LPPOINT lppt, int c)
{
    auto dc = FindDC(hdc);
    if (!dc || (!lppt && c > 0))
        return FALSE;
    for (int i = 0; i < c; ++i)
        lppt[i] = dc->ToDevice(lppt[i].x, lppt[i].y);
    return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT lppt, int c)
{
    auto dc = FindDC(hdc);
    if (!dc || (!lppt && c > 0))
        return FALSE;
    for (int i = 0; i < c; ++i)
        lppt[i] = dc->FromDevice(lppt[i].x, lppt[i].y);
    return TRUE;
}

// The flags are stored unchecked. Zero is a valid layout (left to right), so failure is GDI_ERROR.
DWORD SetLayout(HDC hdc, DWORD l)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return GDI_ERROR;
    DWORD prev = dc->st.layout;
    dc->st.layout = l;
    return prev;
}

DWORD GetLayout(HDC hdc)
{
    auto dc = FindDC(hdc);
    return dc ? dc->st.layout : GDI_ERROR;
}
