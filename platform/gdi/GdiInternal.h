// Internals of the drawing layer, shared by its sources only.
#pragma once
#include "platform/gdi/GdiPlatform.h"
#include "platform/gdi/WinGdi.h"
#include "platform/kernel/Locks.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat
{

struct DcObject;

// ---- Pixels ------------------------------------------------------------------------------------

// COLORREF 0x00BBGGRR <-> pixel 0xAARRGGBB (alpha 0, as fills and text write it).
inline uint32_t ColorToPixel(COLORREF c)
{
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF PixelToColor(uint32_t p)
{
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}
// A colour drawn on a 1-bit surface becomes the nearer of black and white.
inline bool ColorIsWhite(COLORREF c)
{
    return GetRValue(c) + GetGValue(c) + GetBValue(c) >= 384;
}

// One raster operation: bit i of `code` is the result for P = i>>2, S = (i>>1)&1, D = i&1,
// applied to each bit of the words.
inline uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d)
{
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (code >> i & 1)
            r |= (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
    return r;
}
// A ROP2 code (R2_*) as the ternary code that ignores the source: ROP2 bit index is P*2 + D.
inline uint8_t Rop2ToRop3(int rop2)
{
    int t = (rop2 - 1) & 15;
    uint8_t code = 0;
    for (int i = 0; i < 8; ++i)
    {
        int p = i >> 2 & 1, d = i & 1;
        if (t >> (p * 2 + d) & 1)
            code |= uint8_t(1 << i);
    }
    return code;
}
inline bool RopUsesSource(uint8_t c)
{
    return ((c >> 2) & 0x33) != (c & 0x33);
}
inline bool RopUsesPattern(uint8_t c)
{
    return ((c >> 4) & 0x0F) != (c & 0x0F);
}

// The memory of a surface's pixels. Large blocks come from a small pool of blocks freed lately, by
// size, so that a window or buffer made again at the same size (a popup opened again) finds its
// memory already mapped instead of faulting fresh pages in. The contents of a block are undefined.
class SurfaceMemory
{
public:
    SurfaceMemory() = default;
    explicit SurfaceMemory(size_t bytes);
    SurfaceMemory(SurfaceMemory&& o) noexcept : m_data(o.m_data), m_size(o.m_size)
    {
        o.m_data = nullptr;
        o.m_size = 0;
    }
    SurfaceMemory& operator=(SurfaceMemory&& o) noexcept;
    SurfaceMemory(const SurfaceMemory&) = delete;
    SurfaceMemory& operator=(const SurfaceMemory&) = delete;
    ~SurfaceMemory() { Release(); }
    uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // The bytes the pool holds for reuse now, and the most it may hold.
    static size_t PooledBytes();
    static constexpr size_t kPoolLimit = size_t(24) << 20;

private:
    void Release();
    uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

// Runs the screen composer (GdiPlatform.h) before the screen's pixels are used.
void ComposeScreenForPixels();
struct Surface;
class Region;
// Brings a deferred surface's pixels in for an access: its memory is taken at the first one, and
// what has never been drawn reads as zero. `written` (surface coordinates), when given, is what the
// caller covers next without reading it; `reach`, when given, bounds what the access touches at all
// (else the whole surface). What is neither written nor reached yet is zeroed only when an access
// first reaches it: a window's frame drawn first does not zero the client its erase covers next.
void EnsurePixels(Surface& s, const Region* written = nullptr, const RECT* reach = nullptr);

// A bitmap's pixels: 32-bit (B, G, R, A) or 1-bit (packed, MSB first). Rows are reached through
// `top` and a signed stride, so bottom-up DIB sections keep the caller's layout.
struct Surface
{
    int width = 0;
    int height = 0;
    int bpp = 32;
    uint8_t* top = nullptr;
    ptrdiff_t stride = 0;
    SurfaceMemory storage; // owned memory (empty when the bits live elsewhere)
    bool screen = false;   // the screen: composed before its pixels are read or drawn on
    // Some pixels are not brought in yet: all of them while the surface has no memory (`top` is
    // null), else those in `unzeroed`, which read as zero (EnsurePixels).
    bool deferred = false;
    std::unique_ptr<Region> unzeroed;
    int partialAccesses = 0; // accesses since the memory came that left part of it unzeroed
    std::unique_ptr<uint8_t[], void (*)(uint8_t*)> external{nullptr, [](uint8_t*) {}};

    uint32_t* Row32(int y) { return reinterpret_cast<uint32_t*>(top + y * stride); }
    const uint32_t* Row32(int y) const { return reinterpret_cast<const uint32_t*>(top + y * stride); }
    uint8_t* Row(int y) { return top + y * stride; }
    const uint8_t* Row(int y) const { return top + y * stride; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Pixel in the uniform form the raster code works on: 32-bit pixels as stored; 1-bit pixels
    // as all ones (white) or zero.
    uint32_t Get(int x, int y) const
    {
        if (bpp == 32)
            return Row32(y)[x];
        return (Row(y)[x >> 3] >> (7 - (x & 7)) & 1) ? 0xFFFFFFFFu : 0u;
    }
    void Set(int x, int y, uint32_t v)
    {
        if (bpp == 32)
        {
            Row32(y)[x] = v;
            return;
        }
        uint8_t& b = Row(y)[x >> 3];
        uint8_t m = uint8_t(0x80 >> (x & 7));
        b = (v & 1) ? (b | m) : (b & ~m);
    }
    // The pixel as a colour (1-bit: black or white).
    COLORREF GetColor(int x, int y) const
    {
        uint32_t v = Get(x, y);
        return bpp == 32 ? PixelToColor(v) : (v ? RGB(255, 255, 255) : 0);
    }
    uint32_t FromColor(COLORREF c) const { return bpp == 32 ? ColorToPixel(c) : (ColorIsWhite(c) ? 0xFFFFFFFFu : 0u); }
};

// Allocates a zeroed surface. 1-bit rows are padded to `align1` bytes (2 for device bitmaps,
// 4 for DIBs); 32-bit rows are width*4.
std::shared_ptr<Surface> NewSurface(int width, int height, int bpp, int align1 = 2);
// A 32-bit surface whose pixels are undefined, for a caller that writes every one before any is read.
std::shared_ptr<Surface> NewUnclearedSurface(int width, int height);
// A 32-bit surface that takes its memory when its pixels are first used (EnsurePixels), zeroed but
// for what that first drawing covers: a window's surface or a buffer, which reads as zeroed memory
// would, without writing the pixels its first fill or copy writes anyway (and without memory at all
// while a DC only measures on it).
std::shared_ptr<Surface> NewDeferredSurface(int width, int height);

// ---- Geometry ----------------------------------------------------------------------------------

// Coordinates are kept within this range so that region arithmetic never overflows and a scan
// conversion of absurd input stays bounded.
constexpr int kCoordLimit = 1 << 17;
inline int ClampCoord(long long v)
{
    return int(v < -kCoordLimit ? -kCoordLimit : v > kCoordLimit ? kCoordLimit : v);
}
// The far edge of an origin and an extent as the calls give them (x + cx), kept well inside int so
// that mapping it, or its distance from another such edge, cannot overflow: far beyond any surface
// either way. FarEdge(x, 0) keeps an origin in the same range.
inline int FarEdge(int origin, int extent)
{
    const long long e = (long long)origin + extent;
    return int(e < -(1LL << 29) ? -(1LL << 29) : e > (1LL << 29) ? (1LL << 29) : e);
}
inline bool IsEmptyRect(const RECT& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}
// The common part of two rectangles (all zero when they do not meet).
inline RECT IntersectRects(const RECT& a, const RECT& b)
{
    RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
           a.bottom < b.bottom ? a.bottom : b.bottom};
    return IsEmptyRect(r) ? RECT{0, 0, 0, 0} : r;
}

// ---- Regions -----------------------------------------------------------------------------------

// A region's rectangles: most regions are one or two rectangles (a window, a clip, a fill), which
// live in the list itself, so that making and copying them allocates nothing.
class RectList
{
public:
    RectList() = default;
    RectList(const RectList& o) { Append(o.begin(), o.size()); }
    RectList(RectList&& o) noexcept { Take(o); }
    RectList& operator=(const RectList& o)
    {
        if (this != &o)
        {
            clear();
            Append(o.begin(), o.size());
        }
        return *this;
    }
    RectList& operator=(RectList&& o) noexcept
    {
        if (this != &o)
        {
            Release();
            Take(o);
        }
        return *this;
    }
    ~RectList() { Release(); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    RECT* data() { return m_data; }
    const RECT* data() const { return m_data; }
    RECT* begin() { return m_data; }
    RECT* end() { return m_data + m_size; }
    const RECT* begin() const { return m_data; }
    const RECT* end() const { return m_data + m_size; }
    RECT& operator[](size_t i) { return m_data[i]; }
    const RECT& operator[](size_t i) const { return m_data[i]; }
    RECT& front() { return m_data[0]; }
    const RECT& front() const { return m_data[0]; }
    RECT& back() { return m_data[m_size - 1]; }
    const RECT& back() const { return m_data[m_size - 1]; }
    void clear() { m_size = 0; }
    void reserve(size_t n)
    {
        if (n > m_capacity)
            Grow(n);
    }
    void push_back(const RECT& r)
    {
        if (m_size == m_capacity)
            Grow(2 * m_capacity);
        m_data[m_size++] = r;
    }
    // Shrinks, or grows with empty rectangles.
    void resize(size_t n)
    {
        reserve(n);
        for (size_t i = m_size; i < n; ++i)
            m_data[i] = RECT{};
        m_size = n;
    }

private:
    static constexpr size_t kInline = 2;
    void Append(const RECT* from, size_t n)
    {
        reserve(m_size + n);
        std::copy(from, from + n, m_data + m_size);
        m_size += n;
    }
    void Grow(size_t n)
    {
        auto* more = new RECT[n];
        std::copy(m_data, m_data + m_size, more);
        const size_t size = m_size;
        Release();
        m_data = more;
        m_capacity = n;
        m_size = size;
    }
    void Release()
    {
        if (m_data != m_inline)
            delete[] m_data;
        m_data = m_inline;
        m_capacity = kInline;
        m_size = 0;
    }
    void Take(RectList& o)
    {
        if (o.m_data == o.m_inline)
            std::copy(o.m_inline, o.m_inline + o.m_size, m_inline);
        else
        {
            m_data = o.m_data;
            m_capacity = o.m_capacity;
            o.m_data = o.m_inline;
            o.m_capacity = kInline;
        }
        m_size = o.m_size;
        o.m_size = 0;
    }
    RECT m_inline[kInline];
    RECT* m_data = m_inline;
    size_t m_size = 0;
    size_t m_capacity = kInline;
};

// A set of pixels as y-x banded rectangles: rectangles sorted by top then left; all rectangles of a
// band share top and bottom, do not overlap or touch, and two vertically adjacent bands never have
// the same spans (they would be merged). Bands follow each other without overlapping, so the
// rectangles' bottoms never decrease either: the first band at a given row is a binary search away.
class Region
{
public:
    Region() = default;
    explicit Region(const RECT& r) { SetRect(r); }
    static Region FromSpans(int top, const std::vector<std::vector<std::pair<int, int>>>& rows);
    // The union of any rectangles (each normalised and clamped; empty ones count for nothing): sorted,
    // cut into runs that are already banded, and the runs merged pairwise, so n rectangles cost
    // about n log n.
    static Region FromRects(std::vector<RECT> rects);

    void SetRect(const RECT& r);
    void Clear()
    {
        m_rects.clear();
        m_box = {0, 0, 0, 0};
    }
    bool Empty() const { return m_rects.empty(); }
    const RectList& Rects() const { return m_rects; }
    RECT Box() const { return m_box; }
    int Complexity() const { return m_rects.empty() ? NULLREGION : m_rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION; }
    bool Contains(int x, int y) const;
    bool Intersects(const RECT& r) const;
    void Offset(int dx, int dy);
    bool operator==(const Region& o) const;
    // The pixel count, in 64 bits (a region may span the whole coordinate range).
    unsigned long long Area() const;

    // RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF.
    static Region Combine(const Region& a, const Region& b, int mode);
    Region Intersect(const RECT& r) const { return Combine(*this, Region(r), RGN_AND); }

    // The bands that meet `area`, top to bottom: f(top, bottom, first, last) with top and bottom
    // cut to the area and [first, last) the band's rectangles that meet it across (not cut).
    template <class F>
    void ForEachBand(const RECT& area, F&& f) const;
    // Every part of the region inside `area`, top to bottom and left to right: f(rect).
    template <class F>
    void ForEachIn(const RECT& area, F&& f) const
    {
        ForEachBand(area,
                    [&](LONG top, LONG bottom, const RECT* first, const RECT* last)
                    {
                        for (const RECT* r = first; r != last; ++r)
                            f(RECT{std::max(r->left, area.left), top, std::min(r->right, area.right), bottom});
                    });
    }

private:
    friend class RegionBuilder;
    RectList m_rects;
    RECT m_box{0, 0, 0, 0};
};

template <class F>
void Region::ForEachBand(const RECT& a, F&& f) const
{
    if (m_rects.empty() || a.left >= a.right || a.top >= a.bottom || a.left >= m_box.right || a.right <= m_box.left ||
        a.top >= m_box.bottom || a.bottom <= m_box.top)
        return;
    const RECT* const end = m_rects.data() + m_rects.size();
    const RECT* p = std::partition_point(m_rects.data(), end, [&](const RECT& r) { return r.bottom <= a.top; });
    while (p != end && p->top < a.bottom)
    {
        const LONG top = p->top;
        // The band's end: a few steps for short bands, a search for long ones.
        const RECT* bandEnd = p + 1;
        for (int k = 0; k < 8 && bandEnd != end && bandEnd->top == top; ++k)
            ++bandEnd;
        if (bandEnd != end && bandEnd->top == top)
            bandEnd = std::partition_point(bandEnd, end, [top](const RECT& r) { return r.top == top; });
        const RECT* first = std::partition_point(p, bandEnd, [&](const RECT& r) { return r.right <= a.left; });
        const RECT* last = first;
        while (last != bandEnd && last->left < a.right)
            ++last;
        if (first != last)
            f(std::max(top, a.top), std::min(p->bottom, a.bottom), first, last);
        p = bandEnd;
    }
}

// Which point of a pixel a polygon's edges are tested against. Polygon drawing and polygon regions
// test the pixel's own lattice point (x, y), the point a pen's line passes through, so that a fill
// meets its outline on every side; artwork scaled onto the pixel grid (symbol glyphs, icons,
// gradient triangles) tests the pixel's centre.
enum class PixelPoint
{
    Corner,
    Centre
};
// Scan conversion shared by polygon regions and polygon drawing: the pixels whose point lies inside
// the polygons by the fill mode; a point on a left or top edge is inside, on a right or bottom edge
// outside, so a rectangle's corners give its half-open rectangle.
Region PolygonRegion(const std::vector<std::vector<POINT>>& polys, int fillMode, PixelPoint at = PixelPoint::Corner);
// The extent [x0, x1) of row y of the ellipse inscribed in `box`, by the pixel-centre rule; false
// when the row has no pixel. Unlike the regions below it takes the box as it is, however large.
bool EllipseRow(const RECT& box, int y, int& x0, int& x1);
// Pixels whose centres lie inside the ellipse inscribed in r (right and bottom exclusive); only the
// rows in [fromRow, toRow) when a caller needs no more.
Region EllipseRegion(const RECT& r, int fromRow = INT_MIN, int toRow = INT_MAX);
// A rectangle with corners rounded by ellipses of size cw x ch, in the rows [fromRow, toRow).
Region RoundRectRegion(const RECT& r, int cw, int ch, int fromRow = INT_MIN, int toRow = INT_MAX);
// A region in a DC's logical coordinates, placed on its surface.
Region LogicalRegionToSurface(DcObject& dc, const Region& rgn);

// ---- Objects -----------------------------------------------------------------------------------

struct GdiObject
{
    explicit GdiObject(DWORD t) : type(t) {}
    GdiObject(const GdiObject& o) : type(o.type), stock(o.stock) {} // a copy is a new object
    GdiObject& operator=(const GdiObject&) = delete;
    virtual ~GdiObject() = default;
    DWORD type;
    bool stock = false;
    // The handle the table knows it by, null while it is out of the table (a DC the paint layer
    // keeps for reuse comes back under a new handle): see DcRef.
    std::atomic<HGDIOBJ> handle{nullptr};
};

struct PenObject : GdiObject
{
    PenObject() : GdiObject(OBJ_PEN) {}
    DWORD style = PS_SOLID; // full style word (type, end cap, join, line style)
    int width = 0;
    COLORREF color = 0;
    bool extended = false; // made by ExtCreatePen
    bool dcPen = false;    // DC_PEN: the DC's pen colour
    int LineStyle() const { return style & PS_STYLE_MASK; }
};

struct BrushObject : GdiObject
{
    BrushObject() : GdiObject(OBJ_BRUSH) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    std::shared_ptr<Surface> pattern; // BS_PATTERN: a copy of the bitmap
    bool dcBrush = false;             // DC_BRUSH: the DC's brush colour
    int sysColor = -1;                // a system colour brush: SysColor(sysColor) when drawn
    COLORREF Color() const { return sysColor >= 0 ? SysColor(sysColor) : color; }
};

class FontInstance;
struct FontObject : GdiObject
{
    FontObject() : GdiObject(OBJ_FONT) {}
    LOGFONTW lf{};
    // The font this LOGFONT realised to, while anything keeps it alive (a DC it is selected into,
    // or the font cache): selecting it again finds it without building the cache's key.
    ShortLock realizedLock; // held for the weak pointer's read or write only
    std::weak_ptr<FontInstance> realized;
};

struct BitmapObject : GdiObject
{
    BitmapObject() : GdiObject(OBJ_BITMAP) {}
    std::shared_ptr<Surface> surface;
    bool dib = false; // a DIB section (GetObject fills DIBSECTION; bmBits is live)
    bool bottomUp = false;
    HDC selectedInto = nullptr;
};

struct RegionObject : GdiObject
{
    RegionObject() : GdiObject(OBJ_REGION) {}
    Region rgn;
    // Rectangles that CombineRgn OR-ed into this region and that are not yet merged into `rgn`: a
    // region grown one rectangle at a time is built once, when it is next read (FindRegion merges
    // them). Only unions whose result is surely not one rectangle wait here, so CombineRgn still
    // answers the exact complexity.
    std::mutex pendingLock;
    std::atomic<bool> hasPending{false};
    std::vector<RECT> pending;
    unsigned long long areaBound = 0; // the region's area plus the pending rectangles' (overlaps counted twice)
    RECT pendingBox{0, 0, 0, 0};      // the box of the region and the pending rectangles
};
// Merges a region's pending rectangles into it.
void MergePendingUnion(RegionObject& r);

// The part of a DC that SaveDC saves.
struct DcState
{
    std::shared_ptr<PenObject> pen;
    std::shared_ptr<BrushObject> brush;
    std::shared_ptr<FontObject> font;
    std::shared_ptr<BitmapObject> bitmap;
    HGDIOBJ penHandle = nullptr, brushHandle = nullptr, fontHandle = nullptr, bitmapHandle = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    POINT brushOrg{0, 0};
    POINT curPos{0, 0};
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0}, viewportOrg{0, 0};
    SIZE windowExt{1, 1}, viewportExt{1, 1};
    DWORD layout = 0;
    UINT textAlign = TA_LEFT | TA_TOP;
    int charExtra = 0;
    COLORREF dcBrushColor = RGB(255, 255, 255);
    COLORREF dcPenColor = 0;
    int graphicsMode = GM_COMPATIBLE;
    std::optional<Region> clip; // the application clip region, in the DC's device coordinates
    // The selected font, realised on first use: a font selected into a live DC is never released
    // by the font cache.
    std::shared_ptr<FontInstance> fontInstance;
};

struct DcObject : GdiObject
{
    DcObject() : GdiObject(OBJ_DC) {}
    bool memory = false;
    std::shared_ptr<Surface> target; // window and screen DCs; memory DCs draw on state.bitmap
    POINT origin{0, 0};              // the DC's (0,0) on the surface
    int width = 0, height = 0;       // extent of window and screen DCs
    std::optional<Region> visible;   // window DCs: the visible part, in DC device coordinates
    DcState st;
    std::vector<DcState> saved;

    Surface* Target() const { return memory ? (st.bitmap ? st.bitmap->surface.get() : nullptr) : target.get(); }
    // The target for reading or drawing its pixels: the screen is brought up to date first (its
    // size and format, which Target() answers, never wait for that).
    // `written` and `reach` (surface coordinates), when given, are what the caller is about to cover
    // whole and the most it touches: see EnsurePixels.
    Surface* Pixels(const Region* written = nullptr, const RECT* reach = nullptr) const
    {
        Surface* s = Target();
        if (s && s->screen)
            ComposeScreenForPixels();
        if (s && s->deferred)
            EnsurePixels(*s, written, reach);
        return s;
    }
    int Width() const { return memory ? (st.bitmap ? st.bitmap->surface->width : 0) : width; }
    int Height() const { return memory ? (st.bitmap ? st.bitmap->surface->height : 0) : height; }
    // Where drawing may land, in surface coordinates: the extent, the visible region and the clip.
    const Region& Clip();
    void ClipChanged() { m_clipValid = false; }

    // Logical -> DC device coordinates (window/viewport mapping, then right-to-left mirroring).
    POINT ToDevice(int x, int y) const;
    // A logical rectangle to a normalised device rectangle, edges transformed as edges.
    RECT ToDeviceRect(int l, int t, int r, int b) const;
    POINT FromDevice(int x, int y) const;
    int ScaleX(int v) const;
    int ScaleY(int v) const;
    bool Mirrored() const { return (st.layout & LAYOUT_RTL) != 0; }

private:
    Region m_clip;
    bool m_clipValid = false;
};

// The handle table. Handles are never reused within a run, so a stale handle is simply unknown.
HGDIOBJ AddObject(std::shared_ptr<GdiObject> obj);
// Objects that live for the whole run (stock objects, system colour brushes): marked stock, never
// removed, with handles of their own that a lookup finds without the table's lock and hands out
// without a reference count (a shared pointer that owns nothing: the object outlives every user).
HGDIOBJ AddPermanentObject(std::shared_ptr<GdiObject> obj);
constexpr uintptr_t kPermanentFirst = 0x8000, kPermanentStep = 4, kPermanentCapacity = 64;
// Written once, before its handle is handed out; never cleared.
extern std::atomic<GdiObject*> g_permanentObjects[kPermanentCapacity];
std::shared_ptr<GdiObject> FindTableObject(HGDIOBJ h);
// A pointer to an object that outlives every user, without a reference count.
template <class T>
std::shared_ptr<T> Borrowed(T* o)
{
    return std::shared_ptr<T>(std::shared_ptr<T>(), o);
}
inline std::shared_ptr<GdiObject> FindObject(HGDIOBJ h)
{
    const uintptr_t n = reinterpret_cast<uintptr_t>(h) - kPermanentFirst;
    if (n < kPermanentCapacity * kPermanentStep)
    {
        GdiObject* o =
            n % kPermanentStep ? nullptr : g_permanentObjects[n / kPermanentStep].load(std::memory_order_acquire);
        return o ? Borrowed(o) : nullptr;
    }
    return FindTableObject(h);
}
template <class T>
std::shared_ptr<T> Find(HGDIOBJ h, DWORD type)
{
    auto o = FindObject(h);
    if (!o ||
        (o->type != type && !(type == OBJ_PEN && o->type == OBJ_EXTPEN) && !(type == OBJ_DC && o->type == OBJ_MEMDC)))
        return nullptr;
    return std::static_pointer_cast<T>(std::move(o));
}

// A DC found by its handle, for the length of one call on the thread that found it. Each thread
// keeps the DCs it used last, each held by a strong reference, so that drawing call after drawing
// call on one DC takes neither the table's lock nor a reference count; an entry in use (pinned by a
// DcRef) is never evicted. An entry holds while the DC is in the table under the entry's handle: a
// DC any thread removed answers as unknown by that handle, and the cache lets go of it as soon as
// no DcRef uses it.
struct DcCacheEntry
{
    HDC handle = nullptr;
    DcObject* dc = nullptr;
    int pins = 0;
    alignas(std::shared_ptr<DcObject>) unsigned char owner[sizeof(std::shared_ptr<DcObject>)]; // while dc is set
    bool Holds() const { return dc->handle.load(std::memory_order_acquire) == handle; }
};
void DropCachedDC(DcCacheEntry& e);
class DcRef
{
public:
    DcRef() = default;
    explicit DcRef(std::shared_ptr<DcObject> owned) : m_dc(owned.get()), m_owned(std::move(owned)) {}
    explicit DcRef(DcCacheEntry& e) : m_dc(e.dc), m_entry(&e) { ++e.pins; }
    DcRef(DcRef&& o) noexcept
        : m_dc(std::exchange(o.m_dc, nullptr)), m_entry(std::exchange(o.m_entry, nullptr)),
          m_owned(std::move(o.m_owned))
    {
    }
    DcRef& operator=(DcRef&& o) noexcept
    {
        if (this != &o)
        {
            Release();
            m_dc = std::exchange(o.m_dc, nullptr);
            m_entry = std::exchange(o.m_entry, nullptr);
            m_owned = std::move(o.m_owned);
        }
        return *this;
    }
    ~DcRef() { Release(); }

    DcObject* get() const { return m_dc; }
    // A reference of the caller's own, to keep the DC past this call.
    std::shared_ptr<DcObject> Share() const;
    DcObject* operator->() const { return m_dc; }
    DcObject& operator*() const { return *m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }

private:
    void Release()
    {
        if (m_entry && --m_entry->pins == 0 && !m_entry->Holds())
            DropCachedDC(*m_entry);
        m_entry = nullptr;
    }
    DcObject* m_dc = nullptr;
    DcCacheEntry* m_entry = nullptr;
    std::shared_ptr<DcObject> m_owned; // when the thread's cache could not take it
};
DcRef FindDC(HDC h);
// Registers a new DC (or one made again) under a new handle, cached for the calling thread, which is
// about to draw with it.
HDC AddDC(std::shared_ptr<DcObject> dc);
// Takes a surface DC (CreateSurfaceDC's kind) out of the handle table and returns it to the state
// CreateSurfaceDC makes, with no surface, for a cache that hands it out again through AddDC (under
// a new handle). False when the handle is no longer known (the DC was deleted meanwhile).
bool RecycleSurfaceDC(HDC hdc, DcObject& dc);
// Lets go of the calling thread's cached entry for a DC being removed.
void ForgetCachedDC(HDC h);
// A bitmap whose pixels the caller may read or write (a deferred one takes its memory now).
inline std::shared_ptr<BitmapObject> FindBitmap(HBITMAP h)
{
    auto b = Find<BitmapObject>(h, OBJ_BITMAP);
    if (b && b->surface && b->surface->deferred)
        EnsurePixels(*b->surface);
    return b;
}
inline std::shared_ptr<RegionObject> FindRegion(HRGN h)
{
    auto r = Find<RegionObject>(h, OBJ_REGION);
    if (r && r->hasPending.load(std::memory_order_acquire))
        MergePendingUnion(*r);
    return r;
}
inline std::shared_ptr<BrushObject> FindBrush(HBRUSH h)
{
    return Find<BrushObject>(h, OBJ_BRUSH);
}
bool RemoveObject(HGDIOBJ h);
void InitDcState(DcState& st);

// A new bitmap object of the given format, registered; returns its handle.
HBITMAP NewBitmap(int width, int height, int bpp, bool dib, bool bottomUp, void** bits);
HBITMAP CopyBitmap(HBITMAP src);

// ---- Painting ----------------------------------------------------------------------------------

// What a fill writes: a brush realised for one DC (solid colour or a tiled pattern, which may have
// transparent cells for hatched brushes in TRANSPARENT mode).
struct Paint
{
    bool none = false; // null brush / pen: nothing is drawn
    uint32_t solid = 0;
    int pw = 0, ph = 0;            // pattern size (0 = solid)
    std::vector<uint32_t> pattern; // pw*ph pixels
    std::vector<uint8_t> opaque;   // pw*ph; empty = all opaque
    POINT org{0, 0};               // brush origin in surface coordinates
    uint32_t At(int x, int y) const
    {
        if (!pw)
            return solid;
        int px = ((x - org.x) % pw + pw) % pw, py = ((y - org.y) % ph + ph) % ph;
        return pattern[py * pw + px];
    }
    bool OpaqueAt(int x, int y) const
    {
        if (opaque.empty())
            return true;
        int px = ((x - org.x) % pw + pw) % pw, py = ((y - org.y) % ph + ph) % ph;
        return opaque[py * pw + px] != 0;
    }
};
Paint RealizeBrush(DcObject& dc, const BrushObject* brush);
Paint SolidPaint(DcObject& dc, COLORREF c);
COLORREF PenColor(const DcObject& dc);

// The raster code's plain per-pixel loops, which every row path must match pixel for pixel: tests
// switch them on to compare the two on the same drawing.
void UseGenericRaster(bool on);
bool GenericRaster();

// Paints the region (surface coordinates; clipped to the DC here) with the pattern under `rop`
// (a ternary code that must not use the source).
void FillRegion(DcObject& dc, const Region& rgn, const Paint& paint, uint8_t rop);
void FillDeviceRect(DcObject& dc, RECT r, const Paint& paint, uint8_t rop); // DC device coordinates
// Copies of paints onto a few rectangles of one DC (DC device coordinates; empty ones are passed
// over), in order: an edge's or a frame's sides. The clip and the surface are taken once for all.
// `covered`, when given, is exactly what the rectangles cover together (DC device coordinates): its
// outside less its hole (none when empty), for a first drawing on a surface without pixels yet.
struct DeviceFill
{
    RECT r;
    const Paint* paint;
};
struct DeviceRing
{
    RECT outside, hole;
};
void FillDeviceRects(DcObject& dc, const DeviceFill* fills, size_t n, const DeviceRing* covered = nullptr);
// Paints many small pieces (a line's runs, a glyph's rows) straight into a DC's surface through its
// clip, with one paint under one pattern/destination code, without building a region. Pieces are in
// surface coordinates; `limit` (surface coordinates) cuts them further when given.
class RectFiller;
class ClipPainter
{
public:
    ClipPainter(DcObject& dc, const Paint& paint, uint8_t rop, const RECT* limit = nullptr);
    ~ClipPainter();
    ClipPainter(const ClipPainter&) = delete;
    ClipPainter& operator=(const ClipPainter&) = delete;
    // Pixels [x0, x1) of row y.
    void Span(int y, int x0, int x1)
    {
        if (y < m_box.top || y >= m_box.bottom)
            return;
        if (m_store && m_simple)
        {
            // A plain store under a rectangular clip: straight into the row.
            x0 = std::max<int>(x0, m_box.left);
            x1 = std::min<int>(x1, m_box.right);
            uint32_t* row = reinterpret_cast<uint32_t*>(m_top + y * m_stride);
            for (int x = x0; x < x1; ++x)
                row[x] = m_value;
            return;
        }
        Rect(RECT{x0, y, x1, y + 1});
    }
    void Rect(const RECT& r);
    // Where pieces can land at all (empty when nothing can).
    const RECT& Box() const { return m_box; }

private:
    // A rectangle inside the box and the clip.
    void Fill(const RECT& r);
    Paint m_paint;
    const Region* m_clip = nullptr;
    RECT m_box{0, 0, 0, 0};               // where anything can land: the clip's box (and the limit)
    bool m_simple = false;                // the clip is its box
    std::unique_ptr<RectFiller> m_filler; // unless every pixel simply becomes m_value
    bool m_store = false;                 // 32-bit pixels and a code that stores one value
    uint32_t m_value = 0;
    Surface* m_surface = nullptr;
    uint8_t* m_top = nullptr;
    ptrdiff_t m_stride = 0;
    // The clip's band of the last row painted, [m_bandFirst, m_bandEnd) over rows [m_bandTop,
    // m_bandBottom) (no rectangles: a gap): a glyph's runs come row after row, mostly in one band.
    const RECT* m_bandFirst = nullptr;
    const RECT* m_bandEnd = nullptr;
    LONG m_bandTop = 0, m_bandBottom = 0;
};

// Gives every pixel of `landed` (surface coordinates) the value the pixel dx, dy away from it had
// before: scrolling. Every such source pixel must lie on the surface. Rows run in the order that
// reads each source before it is overwritten.
void MovePixels(Surface& s, const Region& landed, int dx, int dy);
// Device (DC) coordinates -> surface coordinates.
inline RECT DeviceToSurface(const DcObject& dc, RECT r)
{
    return {r.left + dc.origin.x, r.top + dc.origin.y, r.right + dc.origin.x, r.bottom + dc.origin.y};
}

// ---- Fonts -------------------------------------------------------------------------------------

// One rendered glyph: its coverage mask, 1 byte per pixel (0 or 1), placed `left` pixels right of
// the pen and `top` rows above the baseline; and the same mask as runs of covered pixels along
// its rows, which text draws straight into the destination.
struct GlyphBitmap
{
    struct Run
    {
        int16_t y, x0, x1; // row and columns [x0, x1) within the mask
    };
    int advance = 0;
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> bits;
    std::vector<Run> runs;
};

// What a glyph takes without its mask: its advance, and a box its mask lies within (`left` pixels
// right of the pen, `top` rows above the baseline), which may be larger than the mask, never smaller;
// unbounded when not known without rendering.
struct GlyphExtent
{
    int advance = 0;
    int left = 0, top = 0, width = 0, height = 0;
    bool bounded = true;
};

// A font realised at one size and style: metrics and a cache of its glyphs. Shared by every
// LOGFONT that realises to the same face file, size and style; safe to use from several threads.
// The glyphs of the first 256 characters are found without a lock once rendered. Extents are
// cached apart from the glyphs: measuring text never renders it, nor does drawing a glyph that
// cannot reach the clip, which at the largest sizes costs far more than laying the text out.
class FontInstance
{
public:
    virtual ~FontInstance() = default;
    TEXTMETRICW tm{};
    std::wstring face;    // the name the caller asked for (GetTextFace)
    int underlineTop = 0; // rows below the baseline
    int lineThickness = 1;
    int strikeTop = 0; // rows above the baseline
    const GlyphBitmap& Glyph(char32_t c)
    {
        if (c < kDirect)
            if (const GlyphBitmap* g = m_direct[c].load(std::memory_order_acquire))
                return *g;
        return Cached(c);
    }
    // The advance is the same as Glyph(c).advance.
    const GlyphExtent& Extent(char32_t c)
    {
        if (c < kDirect)
            if (const GlyphExtent* e = m_directExtent[c].load(std::memory_order_acquire))
                return *e;
        return CachedExtent(c);
    }
    int Advance(char32_t c) { return Extent(c).advance; }

protected:
    virtual GlyphBitmap Render(char32_t c) = 0;
    // What Render(c) would give as its extent, found without drawing the glyph.
    virtual GlyphExtent Measure(char32_t c) = 0;

private:
    static constexpr char32_t kDirect = 256;
    const GlyphBitmap& Cached(char32_t c);
    const GlyphExtent& CachedExtent(char32_t c);
    std::mutex m_lock; // Render and Measure run under it
    std::map<char32_t, std::unique_ptr<GlyphBitmap>> m_glyphs;
    std::array<std::atomic<const GlyphBitmap*>, kDirect> m_direct{};
    std::map<char32_t, GlyphExtent> m_extents;
    std::array<std::atomic<const GlyphExtent*>, kDirect> m_directExtent{};
};

// The realised font of a LOGFONT (underline, strike-out and escapement stay with the LOGFONT).
// Realised fonts are cached, at most kFontCacheSize of them: beyond that the least recently used
// one that nothing else holds is released.
std::shared_ptr<FontInstance> RealizeFont(const LOGFONTW& lf);
constexpr size_t kFontCacheSize = 64;
// How many realised fonts the cache holds now.
size_t CachedFontCount();
// The file a face name maps to (for the regular style), or "" for the built-in faces.
std::string FontFileForFace(const std::wstring& face, bool bold, bool italic);
// The realised font of a DC's selected font; `hold` keeps it alive while the reference is used.
FontInstance& DcFont(DcObject& dc, std::shared_ptr<FontInstance>& hold);
// Advances of a string on a DC: glyph advance plus the character extra, or the caller's array.
std::vector<int> Advances(DcObject& dc, FontInstance& f, std::wstring_view text, const INT* dx);
// Face names the mapping table knows, for EnumFontFamiliesEx.
const std::vector<std::wstring>& KnownFaces();

// A PNG image as a 32-bit surface (straight alpha as stored), or null when the data is not a PNG.
std::shared_ptr<Surface> DecodePng(const uint8_t* data, size_t size);

// Text: the one drawing entry that the text code and DrawText share. `dx` may be null.
bool DrawTextRun(DcObject& dc, int x, int y, UINT options, const RECT* rect, std::wstring_view text, const INT* dx);
// The same for a caller that holds the DC's realised font and has measured the run: `width` is the
// sum of its advances (as Advances gives them).
bool DrawTextRun(DcObject& dc, FontInstance& font, int x, int y, UINT options, const RECT* rect, std::wstring_view text,
                 const INT* dx, int width);
std::wstring Utf8ToWide(const char* s, int len);
// Calls f with each character of 8-bit text (UTF-8; a byte that starts no valid sequence stands
// for itself as Latin-1), without building the wide string. len < 0: up to the terminator.
template <class F>
void ForEachUtf8(const char* s, int len, F&& f)
{
    if (!s)
        return;
    if (len < 0)
        len = int(std::strlen(s));
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    for (int i = 0; i < len;)
    {
        unsigned c = p[i];
        if (c < 0x80)
        {
            f(char32_t(c));
            ++i;
            continue;
        }
        int n = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        bool ok = n >= 0 && i + n < len;
        unsigned cp = n == 1 ? c & 0x1F : n == 2 ? c & 0x0F : c & 0x07;
        for (int k = 1; ok && k <= n; ++k)
        {
            if ((p[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = cp << 6 | (p[i + k] & 0x3F);
        }
        if (ok && (cp < (n == 1 ? 0x80u : n == 2 ? 0x800u : 0x10000u) || cp > 0x10FFFF))
            ok = false;
        if (!ok)
        {
            f(char32_t(c));
            ++i;
            continue;
        }
        f(char32_t(cp));
        i += n + 1;
    }
}
std::string WideToUtf8(const std::wstring& w);

} // namespace plat
