// Raster operations: brush realisation, pattern fills, PatBlt, BitBlt, StretchBlt and MaskBlt.
//
// StretchBlt samples the nearest source pixel by one rule: destination column dx (0-based within
// the destination rectangle) reads source column srcX + floor((2*dx + 1) * srcW / (2 * dstW)), and
// rows likewise. Negative extents flip. In HALFTONE mode an axis that shrinks averages instead: the
// column reads the mean of source columns [srcX + floor(dx * srcW / dstW), srcX + floor((dx + 1) *
// srcW / dstW)) (each channel, alpha too, rounded to nearest; columns outside the source left out),
// between 32-bit surfaces. Every other mode, and HALFTONE on an axis that grows, samples as
// COLORONCOLOR does.
//
// Everything runs row by row: the clip's bands that meet the destination are walked once, the
// source, pattern and mask of each row are brought to words in the destination's format, and one
// kernel per raster operation (GdiRowOps.h) combines them. Copies within one surface run their rows
// in the order that reads every source row before it is overwritten. The plain per-pixel loops stay
// as the reference the row paths must match (UseGenericRaster).
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/GdiRowOps.h"

#include <algorithm>

namespace plat
{
namespace
{

std::atomic<bool> g_genericRaster{false};

// 8x8 hatch patterns, one byte per row, MSB = leftmost pixel.
const uint8_t kHatch[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}, // HS_HORIZONTAL
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01}, // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // HS_BDIAGONAL
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF}, // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // HS_DIAGCROSS
};

int Mod(long long a, int m)
{
    return int(((a % m) + m) % m);
}

// A paint laid out along rows: for the columns [x0, x1), the value of every pixel of a row and,
// for paints with transparent cells, an opacity word (0 or all ones). A pattern's rows are built
// once per pattern row and kept, unless the pattern is too tall for that to pay.
class PatternRows
{
public:
    PatternRows(const Paint& p, LONG x0, LONG x1) : m_p(p), m_x0(x0), m_w(std::max<LONG>(x1 - x0, 0))
    {
        if (!p.pw)
            return;
        m_keep = size_t(p.ph) * size_t(m_w) <= (size_t(1) << 20);
        m_values.rows.resize(m_keep ? size_t(p.ph) : 1);
        if (!p.opaque.empty())
            m_opacity.rows.resize(m_values.rows.size());
    }
    bool Transparent() const { return !m_opacity.rows.empty(); }
    const uint32_t* Row(int y)
    {
        if (m_p.pw)
            return Build(m_values, m_p.pattern, y);
        if (m_solid.empty())
            m_solid.assign(size_t(m_w), m_p.solid);
        return m_solid.data();
    }
    const uint32_t* Opaque(int y) { return Build(m_opacity, m_p.opaque, y); }

private:
    struct Cache
    {
        std::vector<std::vector<uint32_t>> rows;
        int last = -1; // the pattern row held when only one is kept
    };
    template <class T>
    const uint32_t* Build(Cache& cache, const std::vector<T>& cells, int y)
    {
        const int py = Mod((long long)y - m_p.org.y, m_p.ph);
        std::vector<uint32_t>& row = cache.rows[m_keep ? size_t(py) : 0];
        if (!row.empty() && (m_keep || cache.last == py))
            return row.data();
        row.resize(size_t(m_w));
        const T* line = cells.data() + size_t(py) * size_t(m_p.pw);
        int px = Mod((long long)m_x0 - m_p.org.x, m_p.pw);
        for (LONG i = 0; i < m_w; ++i)
        {
            if constexpr (sizeof(T) == 1)
                row[size_t(i)] = line[px] ? ~0u : 0u;
            else
                row[size_t(i)] = line[px];
            if (++px == m_p.pw)
                px = 0;
        }
        cache.last = py;
        return row.data();
    }

    const Paint& m_p;
    LONG m_x0, m_w;
    bool m_keep = false;
    std::vector<uint32_t> m_solid;
    Cache m_values, m_opacity;
};

// One band of a region, as a row sees it: the band's rectangles that meet the area walked.
struct BandSpans
{
    const RECT *first, *last;
};

// Every row of a region's bands that meet `area`, top to bottom or bottom to top: f(band, y).
template <class F>
void ForEachRow(const Region& rgn, const RECT& area, bool bottomUp, F&& f)
{
    struct Band
    {
        LONG top, bottom;
        BandSpans spans;
    };
    std::vector<Band> bands;
    rgn.ForEachBand(area,
                    [&](LONG t, LONG b, const RECT* first, const RECT* last) {
                        bands.push_back({t, b, {first, last}});
                    });
    if (bottomUp)
    {
        for (auto b = bands.rbegin(); b != bands.rend(); ++b)
            for (LONG y = b->bottom - 1; y >= b->top; --y)
                f(b->spans, y);
        return;
    }
    for (const Band& b : bands)
        for (LONG y = b.top; y < b.bottom; ++y)
            f(b.spans, y);
}

// Word rows of a drawing: scratch space that lives for one call.
struct RowBuffers
{
    std::vector<uint32_t> dst, src, fore;
    void Size(size_t n)
    {
        for (auto* v : {&dst, &src, &fore})
            if (v->size() < n)
                v->resize(n);
    }
};

// The reference: one pixel at a time through the surface's Get and Set.
void FillRectGeneric(Surface& s, const RECT& r, const Paint& p, uint8_t rop)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (p.OpaqueAt(x, y))
                s.Set(x, y, Rop3(rop, p.At(x, y), 0, s.Get(x, y)));
}

} // namespace

namespace
{

// Whether a fill makes every 32-bit pixel one value (which it answers): the paint, its inverse,
// black or white.
bool StoresOneValue(const Surface& s, const Paint& p, uint8_t rop, uint32_t& value)
{
    const bool solid = !p.pw && p.opaque.empty();
    if (s.bpp != 32 || !solid || !(rop == 0xF0 || rop == 0x0F || rop == 0x00 || rop == 0xFF))
        return false;
    value = rop == 0xF0 ? p.solid : rop == 0x0F ? ~p.solid : rop == 0x00 ? 0u : 0xFFFFFFFFu;
    return true;
}

// Makes every pixel of r (on a 32-bit surface) the value.
void StoreRect(Surface& s, const RECT& r, uint32_t v)
{
    const int n = r.right - r.left;
    uint8_t* row = reinterpret_cast<uint8_t*>(s.Row32(r.top) + r.left);
    const ptrdiff_t stride = s.stride;
    if (n == 1) // the sides of edges and frames
        for (int y = r.top; y < r.bottom; ++y, row += stride)
            *reinterpret_cast<uint32_t*>(row) = v;
    else if (n <= 8) // short runs and glyphs
        for (int y = r.top; y < r.bottom; ++y, row += stride)
        {
            uint32_t* d = reinterpret_cast<uint32_t*>(row);
            for (int i = 0; i < n; ++i)
                d[i] = v;
        }
    else
        for (int y = r.top; y < r.bottom; ++y, row += stride)
            FillPixels(reinterpret_cast<uint32_t*>(row), n, v);
}

} // namespace

// Fills rectangles of one surface with a paint under a pattern/destination code, row by row.
class RectFiller
{
public:
    RectFiller(Surface& s, const Paint& p, uint8_t rop, LONG x0, LONG x1)
        : m_s(s), m_rows(p, x0, x1), m_x0(x0), m_fn(RopRow(rop))
    {
    }
    void Fill(const RECT& r)
    {
        const int n = r.right - r.left, o = r.left - m_x0;
        m_buf.Size(size_t(n));
        for (int y = r.top; y < r.bottom; ++y)
        {
            const uint32_t* pat = m_rows.Row(y) + o;
            uint32_t* d = m_s.bpp == 32 ? m_s.Row32(y) + r.left : m_buf.dst.data();
            if (m_s.bpp != 32)
                ExpandBits(m_s.Row(y), r.left, n, 0u, ~0u, d);
            if (m_rows.Transparent())
            {
                uint32_t* f = m_buf.fore.data();
                std::memcpy(f, d, size_t(n) * 4);
                m_fn(f, pat, pat, n);
                SelectRow(d, f, m_rows.Opaque(y) + o, n);
            }
            else
            {
                m_fn(d, pat, pat, n);
            }
            if (m_s.bpp != 32)
                PackBits(m_s.Row(y), r.left, n, d);
        }
    }

private:
    Surface& m_s;
    PatternRows m_rows;
    LONG m_x0;
    RopRowFn m_fn;
    RowBuffers m_buf;
};

namespace
{

// Fills the parts of area that forEachPart(fill) hands to fill: with plain stores where every pixel
// simply becomes one value (most fills: no filler to set up), else through a row filler.
template <typename ForEachPart>
void FillParts(Surface& s, const Paint& paint, uint8_t rop, const RECT& area, ForEachPart forEachPart)
{
    uint32_t value = 0;
    if (StoresOneValue(s, paint, rop, value))
    {
        forEachPart([&](const RECT& c) { StoreRect(s, c, value); });
        return;
    }
    RectFiller filler(s, paint, rop, area.left, area.right);
    forEachPart([&](const RECT& c) { filler.Fill(c); });
}

} // namespace

void UseGenericRaster(bool on)
{
    g_genericRaster.store(on, std::memory_order_relaxed);
}

bool GenericRaster()
{
    return g_genericRaster.load(std::memory_order_relaxed);
}

COLORREF PenColor(const DcObject& dc)
{
    if (!dc.st.pen)
        return 0;
    return dc.st.pen->dcPen ? dc.st.dcPenColor : dc.st.pen->color;
}

Paint SolidPaint(DcObject& dc, COLORREF c)
{
    Paint p;
    Surface* s = dc.Target();
    p.solid = s ? s->FromColor(c) : ColorToPixel(c);
    return p;
}

Paint RealizeBrush(DcObject& dc, const BrushObject* b)
{
    Paint p;
    Surface* s = dc.Target();
    if (!b || !s || b->style == BS_NULL)
    {
        p.none = true;
        return p;
    }
    p.org = {dc.st.brushOrg.x + dc.origin.x, dc.st.brushOrg.y + dc.origin.y};
    if (b->dcBrush)
        return SolidPaint(dc, dc.st.dcBrushColor);
    if (b->style == BS_SOLID)
        return SolidPaint(dc, b->Color());
    if (b->style == BS_HATCHED)
    {
        p.pw = p.ph = 8;
        p.pattern.resize(64);
        bool opaque = dc.st.bkMode == OPAQUE;
        if (!opaque)
            p.opaque.resize(64);
        uint32_t fg = s->FromColor(b->color), bg = s->FromColor(dc.st.bkColor);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                bool on = kHatch[b->hatch][y] >> (7 - x) & 1;
                p.pattern[y * 8 + x] = on ? fg : bg;
                if (!opaque)
                    p.opaque[y * 8 + x] = on;
            }
        return p;
    }
    // Pattern brush: a mono pattern takes the DC's colours (0 = text, 1 = background).
    const Surface& pat = *b->pattern;
    p.pw = pat.width;
    p.ph = pat.height;
    if (!p.pw || !p.ph)
    {
        p.none = true;
        return p;
    }
    p.pattern.resize(size_t(p.pw) * p.ph);
    uint32_t fg = s->FromColor(dc.st.textColor), bg = s->FromColor(dc.st.bkColor);
    for (int y = 0; y < p.ph; ++y)
        for (int x = 0; x < p.pw; ++x)
        {
            uint32_t v = pat.Get(x, y);
            if (pat.bpp == 1)
                v = v ? bg : fg;
            else if (s->bpp == 1)
                v = s->FromColor(PixelToColor(v));
            p.pattern[size_t(y) * p.pw + x] = v;
        }
    return p;
}

namespace
{

// One rectangle seen as a region (Box, ForEachIn), so that filling it makes no region.
struct RectShape
{
    RECT r;
    bool Empty() const { return IsEmptyRect(r); }
    RECT Box() const { return r; }
    template <class F>
    void ForEachIn(const RECT& area, F&& f) const
    {
        const RECT c = IntersectRects(r, area);
        if (!IsEmptyRect(c))
            f(c);
    }
    Region ToRegion() const { return Region(r); }
};

struct RegionShape
{
    const Region& rgn;
    bool Empty() const { return rgn.Empty(); }
    RECT Box() const { return rgn.Box(); }
    template <class F>
    void ForEachIn(const RECT& area, F&& f) const
    {
        rgn.ForEachIn(area, f);
    }
    const Region& ToRegion() const { return rgn; }
};

template <class Shape>
void FillShape(DcObject& dc, const Shape& shape, const Paint& paint, uint8_t rop)
{
    Surface* s = dc.Target();
    if (!s || paint.none || shape.Empty())
        return;
    const Region& clip = dc.Clip();
    // A fill that sets every pixel it reaches (no destination read, no transparent cells) is a
    // first drawing that a surface without memory yet need not zero under.
    const bool covers = ((rop >> 1) & 0x55) == (rop & 0x55) && paint.opaque.empty();
    if (covers && s->deferred)
    {
        const Region written = Region::Combine(shape.ToRegion(), clip, RGN_AND);
        dc.Pixels(&written);
    }
    else
        dc.Pixels();
    if (GenericRaster())
    {
        const Region visible = Region::Combine(shape.ToRegion(), clip, RGN_AND);
        for (const RECT& r : visible.Rects())
            FillRectGeneric(*s, r, paint, rop);
        return;
    }
    const RECT area = IntersectRects(shape.Box(), clip.Box());
    if (IsEmptyRect(area))
        return;
    FillParts(*s, paint, rop, area,
              [&](const auto& fill) { shape.ForEachIn(area, [&](const RECT& part) { clip.ForEachIn(part, fill); }); });
}

} // namespace

void FillRegion(DcObject& dc, const Region& rgn, const Paint& paint, uint8_t rop)
{
    FillShape(dc, RegionShape{rgn}, paint, rop);
}

ClipPainter::ClipPainter(DcObject& dc, const Paint& paint, uint8_t rop, const RECT* limit) : m_paint(paint)
{
    Surface* s = dc.Target();
    if (!s || paint.none)
        return;
    m_clip = &dc.Clip();
    m_box = limit ? IntersectRects(m_clip->Box(), *limit) : m_clip->Box();
    dc.Pixels(nullptr, &m_box); // nothing lands outside the box
    m_simple = m_clip->Rects().size() <= 1;
    if (IsEmptyRect(m_box))
        return;
    m_surface = s;
    m_top = s->top;
    m_stride = s->stride;
    // Plain stores of one value (text, lines) need no filler.
    m_store = StoresOneValue(*s, paint, rop, m_value);
    if (!m_store)
        m_filler = std::make_unique<RectFiller>(*s, m_paint, rop, m_box.left, m_box.right);
}

ClipPainter::~ClipPainter() = default;

void ClipPainter::Fill(const RECT& r)
{
    if (!m_store)
    {
        m_filler->Fill(r);
        return;
    }
    StoreRect(*m_surface, r, m_value);
}

void ClipPainter::Rect(const RECT& r)
{
    const RECT c = IntersectRects(r, m_box);
    if (IsEmptyRect(c) || (!m_store && !m_filler))
        return;
    if (m_simple)
    {
        Fill(c);
        return;
    }
    if (c.bottom - c.top != 1)
    {
        m_clip->ForEachIn(c, [&](const RECT& part) { Fill(part); });
        return;
    }
    const LONG y = c.top;
    if (y < m_bandTop || y >= m_bandBottom)
    {
        const RECT* const end = m_clip->Rects().end();
        const RECT* p =
            std::partition_point(m_clip->Rects().begin(), end, [y](const RECT& q) { return q.bottom <= y; });
        if (p == end || p->top > y)
        {
            m_bandFirst = m_bandEnd = nullptr;
            m_bandTop = y;
            m_bandBottom = p == end ? y + 1 : p->top;
        }
        else
        {
            const RECT* e = p + 1;
            while (e != end && e->top == p->top)
                ++e;
            m_bandFirst = p;
            m_bandEnd = e;
            m_bandTop = p->top;
            m_bandBottom = p->bottom;
        }
    }
    const RECT* q = std::partition_point(m_bandFirst, m_bandEnd, [&](const RECT& r) { return r.right <= c.left; });
    for (; q != m_bandEnd && q->left < c.right; ++q)
        Fill(RECT{std::max(q->left, c.left), y, std::min(q->right, c.right), y + 1});
}

void MovePixels(Surface& s, const Region& landed, int dx, int dy)
{
    if (landed.Empty())
        return;
    if (GenericRaster())
    {
        // Through a snapshot of the sources.
        const RECT box = landed.Box();
        const int w = box.right - box.left, h = box.bottom - box.top;
        std::vector<uint32_t> copy(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const int sx = box.left + x - dx, sy = box.top + y - dy;
                copy[size_t(y) * w + x] = s.Contains(sx, sy) ? s.Get(sx, sy) : 0;
            }
        for (const RECT& r : landed.Rects())
            for (LONG y = r.top; y < r.bottom; ++y)
                for (LONG x = r.left; x < r.right; ++x)
                    if (s.Contains(x, y))
                        s.Set(x, y, copy[size_t(y - box.top) * w + (x - box.left)]);
        return;
    }
    std::vector<uint32_t> bits;
    // Rows run bottom to top when the picture moves down.
    ForEachRow(landed, landed.Box(), dy > 0,
               [&](const BandSpans& band, LONG y)
               {
                   const int n = int(band.last - band.first);
                   for (int k = 0; k < n; ++k)
                   {
                       // A row moving right within itself runs right to left.
                       const RECT& r = dy == 0 && dx > 0 ? band.last[-1 - k] : band.first[k];
                       const int len = r.right - r.left;
                       if (s.bpp == 32)
                       {
                           std::memmove(s.Row32(y) + r.left, s.Row32(y - dy) + (r.left - dx), size_t(len) * 4);
                           continue;
                       }
                       bits.resize(size_t(len));
                       ExpandBits(s.Row(y - dy), r.left - dx, len, 0u, ~0u, bits.data());
                       PackBits(s.Row(y), r.left, len, bits.data());
                   }
               });
}

void FillDeviceRect(DcObject& dc, RECT r, const Paint& paint, uint8_t rop)
{
    if (IsEmptyRect(r))
        return;
    FillShape(dc, RectShape{DeviceToSurface(dc, r)}, paint, rop);
}

void FillDeviceRects(DcObject& dc, const DeviceFill* fills, size_t n, const DeviceRing* covered)
{
    Surface* s = dc.Target();
    if (!s || n == 0)
        return;
    bool covers = covered != nullptr;
    for (size_t i = 0; i < n && covers; ++i)
        covers = !fills[i].paint->none && fills[i].paint->opaque.empty();
    // A first drawing on a surface without its memory yet goes piece by piece unless it says what
    // the pieces cover together; the reference raster always does.
    if ((s->deferred && !covers) || GenericRaster())
    {
        for (size_t i = 0; i < n; ++i)
            FillDeviceRect(dc, fills[i].r, *fills[i].paint, 0xF0);
        return;
    }
    const Region& clip = dc.Clip();
    const RECT box = clip.Box();
    if (IsEmptyRect(box))
        return;
    if (s->deferred)
    {
        Region written(DeviceToSurface(dc, covered->outside));
        if (!IsEmptyRect(covered->hole))
            written = Region::Combine(written, Region(DeviceToSurface(dc, covered->hole)), RGN_DIFF);
        written = Region::Combine(written, clip, RGN_AND);
        dc.Pixels(&written);
    }
    else
        dc.Pixels();
    for (size_t i = 0; i < n; ++i)
    {
        const Paint& paint = *fills[i].paint;
        const RECT area = IntersectRects(DeviceToSurface(dc, fills[i].r), box);
        if (paint.none || IsEmptyRect(area))
            continue;
        FillParts(*s, paint, 0xF0, area, [&](const auto& fill) { clip.ForEachIn(area, fill); });
    }
}

namespace
{

// A source read for a blit, converted to the destination's format.
struct BlitSource
{
    const Surface* s = nullptr;
    bool toMono = false, fromMono = false;
    uint32_t srcBk = 0;              // colour -> mono: source pixels equal to this give 1
    uint32_t monoFg = 0, monoBg = 0; // mono -> colour: 0 -> text colour, 1 -> background colour
    uint32_t Read(int x, int y) const
    {
        uint32_t v = s->Get(x, y);
        if (fromMono)
            return v ? monoBg : monoFg;
        if (toMono)
            return (v & 0x00FFFFFF) == srcBk ? 0xFFFFFFFFu : 0u;
        return v;
    }
    // What a 1-bit source's 0 and 1 become.
    uint32_t Zero() const { return fromMono ? monoFg : 0u; }
    uint32_t One() const { return fromMono ? monoBg : ~0u; }
};

struct BlitRequest
{
    RECT dst;           // destination in surface coordinates (normalised)
    int sx, sy, sw, sh; // source rectangle in source surface coordinates (sw, sh > 0)
    bool flipX, flipY;
};

// Where the columns (or rows) of a blit read: the nearest source pixel (-1 outside the source) and,
// when HALFTONE averages along this axis, the block [lo, hi) of source pixels. Only the offsets
// [first, end) that can be seen are mapped, however large the blit.
struct AxisMap
{
    int first = 0;
    std::vector<int> nearest, lo, hi;
    AxisMap(int s0, int sn, int dn, bool flip, int limit, bool average, int from, int end) : first(from)
    {
        const size_t count = size_t(std::max(end - from, 0));
        nearest.resize(count);
        lo.resize(average ? count : 0);
        hi.resize(average ? count : 0);
        for (int i = from; i < end; ++i)
        {
            const long long d = flip ? dn - 1LL - i : i;
            const long long n = s0 + ((2 * d + 1) * sn) / (2LL * dn);
            const size_t k = size_t(i - from);
            nearest[k] = n >= 0 && n < limit ? int(n) : -1;
            if (!average)
                continue;
            long long a = n, b = n + 1;
            if (sn > dn)
            {
                a = s0 + (d * sn) / dn;
                b = s0 + ((d + 1) * sn) / dn;
            }
            lo[k] = int(std::max(a, 0LL));
            hi[k] = int(std::min<long long>(b, limit));
        }
    }
    int Near(int i) const { return nearest[size_t(i - first)]; }
    int Lo(int i) const { return lo.empty() ? Near(i) : lo[size_t(i - first)]; }
    int Hi(int i) const { return hi.empty() ? Near(i) + 1 : hi[size_t(i - first)]; }
};

// The mean of a block of 32-bit pixels, each channel rounded to nearest.
uint32_t BlockMean(const Surface& s, int x0, int x1, int y0, int y1)
{
    unsigned long long sum[4] = {0, 0, 0, 0};
    for (int y = y0; y < y1; ++y)
    {
        const uint32_t* row = s.Row32(y);
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 4; ++c)
                sum[c] += row[x] >> (8 * c) & 0xFF;
    }
    const unsigned long long count = (unsigned long long)(x1 - x0) * (unsigned long long)(y1 - y0);
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c)
        out |= uint32_t((sum[c] + count / 2) / count) << (8 * c);
    return out;
}

// One blit, prepared: the operations, the operands and the sampling of the source.
struct Blit
{
    Surface* ds = nullptr;
    const BlitRequest& q;
    const Surface* mask = nullptr;
    POINT maskOrg{0, 0};
    uint8_t fore = 0, back = 0;
    bool needSrc = false, needPat = false, halftone = false;
    BlitSource src;
    Paint pat;
    std::optional<AxisMap> xs, ys;
    explicit Blit(const BlitRequest& r) : q(r) {}

    uint32_t Read(int i, int j) const
    {
        if (halftone)
            return BlockMean(*src.s, xs->Lo(i), xs->Hi(i), ys->Lo(j), ys->Hi(j));
        return src.Read(xs->Near(i), ys->Near(j));
    }

    // The reference: every pixel through Get, Rop3 and Set.
    void RunGeneric(const Region& clip) const
    {
        clip.ForEachIn(q.dst,
                       [&](const RECT& c)
                       {
                           for (int y = c.top; y < c.bottom; ++y)
                           {
                               const int j = y - q.dst.top;
                               if (needSrc && ys->Near(j) < 0)
                                   continue;
                               for (int x = c.left; x < c.right; ++x)
                               {
                                   const int i = x - q.dst.left;
                                   if (needSrc && xs->Near(i) < 0)
                                       continue;
                                   uint8_t code = fore;
                                   if (mask)
                                   {
                                       const int mx = maskOrg.x + i, my = maskOrg.y + j;
                                       code = mask->Contains(mx, my) && mask->Get(mx, my) ? fore : back;
                                   }
                                   const uint32_t s = needSrc ? Read(i, j) : 0;
                                   const uint32_t p = needPat ? pat.At(x, y) : 0;
                                   ds->Set(x, y, Rop3(code, p, s, ds->Get(x, y)));
                               }
                           }
                       });
    }

    void RunRows(const Region& clip, bool sameSurface) const;

private:
    void SourceRow(int i0, int n, int j, bool sameSurface, uint32_t* buf, const uint32_t*& out) const;
};

// The source words of destination offsets [i0, i0 + n) of row j.
void Blit::SourceRow(int i0, int n, int j, bool sameSurface, uint32_t* buf, const uint32_t*& out) const
{
    const int sy = ys->Near(j);
    out = buf;
    if (halftone)
    {
        for (int k = 0; k < n; ++k)
            buf[k] = Read(i0 + k, j);
        return;
    }
    const int* map = xs->nearest.data() + (i0 - xs->first);
    const bool contiguous = !q.flipX && q.sw == q.dst.right - q.dst.left;
    if (src.s->bpp == 1)
    {
        if (contiguous)
        {
            ExpandBits(src.s->Row(sy), map[0], n, src.Zero(), src.One(), buf);
            return;
        }
        const uint8_t* row = src.s->Row(sy);
        const uint32_t zero = src.Zero(), one = src.One();
        for (int k = 0; k < n; ++k)
            buf[k] = (row[map[k] >> 3] >> (7 - (map[k] & 7)) & 1) ? one : zero;
        return;
    }
    const uint32_t* row = src.s->Row32(sy);
    if (src.toMono)
    {
        for (int k = 0; k < n; ++k)
            buf[k] = (row[map[k]] & 0x00FFFFFF) == src.srcBk ? 0xFFFFFFFFu : 0u;
        return;
    }
    if (contiguous)
    {
        // Read in place, unless the destination may overwrite these pixels first.
        if (sameSurface)
            std::memcpy(buf, row + map[0], size_t(n) * 4);
        else
            out = row + map[0];
        return;
    }
    for (int k = 0; k < n; ++k)
        buf[k] = row[map[k]];
}

void Blit::RunRows(const Region& clip, bool sameSurface) const
{
    const int dw = q.dst.right - q.dst.left;
    // What can be seen, and of that the columns that read inside the source: one run, as the map
    // is monotonic.
    RECT area = IntersectRects(q.dst, clip.Box());
    if (needSrc && !IsEmptyRect(area))
    {
        int vx0 = area.left - q.dst.left;
        const int end = area.right - q.dst.left;
        while (vx0 < end && xs->Near(vx0) < 0)
            ++vx0;
        int vx1 = vx0;
        while (vx1 < end && xs->Near(vx1) >= 0)
            ++vx1;
        area.left = q.dst.left + vx0;
        area.right = q.dst.left + vx1;
    }
    if (IsEmptyRect(area))
        return;
    const int width = area.right - area.left;
    const bool identity = needSrc && !q.flipX && !q.flipY && q.sw == dw && q.sh == q.dst.bottom - q.dst.top;
    // Within one surface the rows run bottom to top when the picture moves down, and a row that
    // moves right within itself runs its spans right to left.
    const bool bottomUp = sameSurface && q.sy < q.dst.top;
    const bool plainCopy = needSrc && fore == 0xCC && back == 0xCC && ds->bpp == 32 && src.s->bpp == 32 && !halftone;
    if (plainCopy && identity && !sameSurface)
    {
        // The same size from another surface (an off-screen buffer to its window): each visible
        // span of the rows that read inside the source, row after row.
        const int dx = q.sx - q.dst.left, dy = q.sy - q.dst.top;
        RECT rows = area;
        rows.top = std::max<LONG>(rows.top, -dy);
        rows.bottom = std::min<LONG>(rows.bottom, src.s->height - dy);
        clip.ForEachIn(rows,
                       [&](const RECT& r)
                       {
                           for (LONG y = r.top; y < r.bottom; ++y)
                               std::memmove(ds->Row32(y) + r.left, src.s->Row32(y + dy) + (r.left + dx),
                                            size_t(r.right - r.left) * 4);
                       });
        return;
    }
    std::optional<PatternRows> patRows;
    if (needPat)
        patRows.emplace(pat, area.left, area.right);
    // Scratch rows, which a plain copy (straight from row to row) never uses.
    RowBuffers buf;
    if (!plainCopy)
        buf.Size(size_t(width));
    const std::vector<uint32_t> none(plainCopy || (needSrc && needPat) ? 0 : size_t(width), 0u);
    const RopRowFn foreFn = RopRow(fore), backFn = RopRow(back);
    const bool masked = mask && fore != back;
    const bool foreReadsDst = ((fore >> 1) & 0x55) != (fore & 0x55);
    int lastY = INT_MIN, lastSy = -1;
    const RECT* lastBand = nullptr;
    ForEachRow(clip, area, bottomUp,
               [&](const BandSpans& band, int y)
               {
                   const int j = y - q.dst.top;
                   const int sy = needSrc ? ys->Near(j) : 0;
                   if (sy < 0)
                       return;
                   const LONG ux0 = std::max(band.first->left, area.left),
                              ux1 = std::min((band.last - 1)->right, area.right);
                   const int n = ux1 - ux0, i0 = ux0 - q.dst.left;
                   if (n <= 0)
                       return;
                   auto spans = [&](auto&& f)
                   {
                       const bool reverse = sameSurface && sy == y && q.sx + i0 < ux0;
                       for (int k = 0; k < band.last - band.first; ++k)
                       {
                           const RECT& r = reverse ? band.last[-1 - k] : band.first[k];
                           const LONG cl = std::max(r.left, area.left), cr = std::min(r.right, area.right);
                           if (cl < cr)
                               f(cl, cr);
                       }
                   };
                   if (plainCopy)
                   {
                       uint32_t* d = ds->Row32(y);
                       if (identity)
                       {
                           const uint32_t* from = src.s->Row32(sy);
                           spans([&](LONG cl, LONG cr)
                                 { std::memmove(d + cl, from + (q.sx + (cl - q.dst.left)), size_t(cr - cl) * 4); });
                       }
                       else if (lastBand == band.first && lastY == y - 1 && lastSy == sy)
                       {
                           // A stretched row that repeats the one above.
                           const uint32_t* above = ds->Row32(y - 1);
                           spans([&](LONG cl, LONG cr) { std::memcpy(d + cl, above + cl, size_t(cr - cl) * 4); });
                       }
                       else
                       {
                           const uint32_t* from = src.s->Row32(sy);
                           const int* map = xs->nearest.data();
                           spans(
                               [&](LONG cl, LONG cr)
                               {
                                   const int* m = map + (cl - q.dst.left - xs->first);
                                   uint32_t* out = d + cl;
                                   for (LONG k = 0; k < cr - cl; ++k)
                                       out[k] = from[m[k]];
                               });
                       }
                       lastBand = band.first;
                       lastY = y;
                       lastSy = sy;
                       return;
                   }
                   const uint32_t* s = none.data();
                   if (needSrc)
                       SourceRow(i0, n, j, sameSurface, buf.src.data(), s);
                   const uint32_t* p = needPat ? patRows->Row(y) + (ux0 - area.left) : none.data();
                   // The mask's row and the offsets [k0, k1) of this row it covers; the rest of
                   // the row takes the background.
                   const int my = maskOrg.y + j;
                   const uint8_t* maskRow = masked && my >= 0 && my < mask->height ? mask->Row(my) : nullptr;
                   const int k0 = std::clamp(-maskOrg.x - i0, 0, n),
                             k1 = std::clamp(mask ? mask->width - maskOrg.x - i0 : 0, 0, n);
                   uint32_t* d = ds->bpp == 32 ? ds->Row32(y) + ux0 : buf.dst.data();
                   if (ds->bpp != 32)
                       ExpandBits(ds->Row(y), ux0, n, 0u, ~0u, d);
                   spans(
                       [&](LONG cl, LONG cr)
                       {
                           const int o = cl - ux0, len = cr - cl;
                           if (!masked)
                           {
                               foreFn(d + o, s + o, p + o, len);
                           }
                           else
                           {
                               // The foreground's result aside (the source itself for a copy),
                               // the background's in place, then the mask's bits pick.
                               const int m0 = std::max(o, k0), m1 = std::min(o + len, k1);
                               const uint32_t* f = s + o;
                               if (fore != 0xCC && maskRow && m0 < m1)
                               {
                                   uint32_t* out = buf.fore.data() + o;
                                   if (foreReadsDst)
                                       std::memcpy(out, d + o, size_t(len) * 4);
                                   foreFn(out, s + o, p + o, len);
                                   f = out;
                               }
                               if (back != 0xAA)
                                   backFn(d + o, s + o, p + o, len);
                               if (maskRow && m0 < m1)
                                   SelectRowBits(d + m0, f + (m0 - o), maskRow, maskOrg.x + i0 + m0, m1 - m0);
                           }
                           if (ds->bpp != 32)
                               PackBits(ds->Row(y), cl, len, d + o);
                       });
               });
}

bool RunBlit(DcObject& dd, const BlitRequest& q, DcObject* sd, DWORD rop, const Surface* mask, POINT maskOrg)
{
    Surface* ds = dd.Target();
    if (!ds)
        return false;
    Blit b(q);
    b.ds = ds;
    b.mask = mask;
    b.maskOrg = maskOrg;
    b.fore = uint8_t(rop >> 16);
    b.back = mask ? uint8_t(rop >> 24) : b.fore;
    b.needSrc = RopUsesSource(b.fore) || RopUsesSource(b.back);
    b.needPat = RopUsesPattern(b.fore) || RopUsesPattern(b.back);
    const int dw = q.dst.right - q.dst.left, dh = q.dst.bottom - q.dst.top;
    if (dw <= 0 || dh <= 0)
        return true;
    std::shared_ptr<Surface> copy;
    bool sameSurface = false;
    if (b.needSrc)
    {
        if (!sd || !sd->Pixels())
            return false;
        b.src.s = sd->Target();
        b.src.fromMono = b.src.s->bpp == 1 && ds->bpp == 32;
        b.src.toMono = b.src.s->bpp == 32 && ds->bpp == 1;
        b.src.srcBk = ColorToPixel(sd->st.bkColor);
        b.src.monoFg = ColorToPixel(dd.st.textColor);
        b.src.monoBg = ColorToPixel(dd.st.bkColor);
        b.halftone = dd.st.stretchMode == HALFTONE && b.src.s->bpp == 32 && ds->bpp == 32 && (q.sw > dw || q.sh > dh);
        const bool identity = !q.flipX && !q.flipY && q.sw == dw && q.sh == dh;
        sameSurface = b.src.s == ds;
        if (sameSurface && (GenericRaster() || !identity))
        {
            // Stretched or flipped copies within one surface read from a snapshot.
            copy = NewSurface(b.src.s->width, b.src.s->height, b.src.s->bpp);
            for (int y = 0; y < b.src.s->height; ++y)
                std::memcpy(copy->Row(y), b.src.s->Row(y), size_t(std::abs(b.src.s->stride)));
            b.src.s = copy.get();
            sameSurface = false;
        }
        const RECT seen = IntersectRects(q.dst, dd.Clip().Box());
        b.xs.emplace(q.sx, q.sw, dw, q.flipX, b.src.s->width, b.halftone && q.sw > dw, seen.left - q.dst.left,
                     seen.right - q.dst.left);
        b.ys.emplace(q.sy, q.sh, dh, q.flipY, b.src.s->height, b.halftone && q.sh > dh, seen.top - q.dst.top,
                     seen.bottom - q.dst.top);
    }
    if (b.needPat)
    {
        b.pat = RealizeBrush(dd, dd.st.brush.get());
        if (b.pat.none)
            b.pat = Paint{}; // a null brush acts as black in raster operations
    }
    // A copy that sets every pixel it reaches (no mask, no destination read, a source that holds
    // the whole rectangle, no transparent brush cells) is a first drawing that a destination without
    // memory yet need not zero under.
    const bool covers =
        !mask && ((b.fore >> 1) & 0x55) == (b.fore & 0x55) && (!b.needPat || b.pat.opaque.empty()) &&
        (!b.needSrc || (q.sx >= 0 && q.sy >= 0 && q.sx + q.sw <= b.src.s->width && q.sy + q.sh <= b.src.s->height));
    if (covers && ds->deferred)
    {
        const Region written = Region::Combine(Region(q.dst), dd.Clip(), RGN_AND);
        dd.Pixels(&written);
    }
    else
        dd.Pixels();
    if (GenericRaster())
        b.RunGeneric(dd.Clip());
    else
        b.RunRows(dd.Clip(), sameSurface);
    return true;
}

// Builds the request from logical coordinates of both DCs.
bool MakeRequest(DcObject& dd, int x, int y, int w, int h, DcObject* sd, int sx, int sy, int sw, int sh, DWORD rop,
                 BlitRequest& q)
{
    q.dst = DeviceToSurface(dd, dd.ToDeviceRect(FarEdge(x, 0), FarEdge(y, 0), FarEdge(x, w), FarEdge(y, h)));
    bool flipX = (w < 0) != (sw < 0);
    bool flipY = (h < 0) != (sh < 0);
    // A mirrored destination flips the picture too, unless told to keep bitmaps as they are.
    if (dd.Mirrored() && !(dd.st.layout & LAYOUT_BITMAPORIENTATIONPRESERVED) && !(rop & NOMIRRORBITMAP))
        flipX = !flipX;
    if (sd)
    {
        RECT s = sd->ToDeviceRect(FarEdge(sx, 0), FarEdge(sy, 0), FarEdge(sx, sw), FarEdge(sy, sh));
        q.sx = s.left + sd->origin.x;
        q.sy = s.top + sd->origin.y;
        q.sw = s.right - s.left;
        q.sh = s.bottom - s.top;
        if (sd->Mirrored())
            flipX = !flipX;
    }
    else
    {
        q.sx = q.sy = 0;
        q.sw = std::abs(w);
        q.sh = std::abs(h);
    }
    q.flipX = flipX;
    q.flipY = flipY;
    return q.sw > 0 && q.sh > 0;
}

} // namespace

} // namespace plat

using namespace plat;

namespace
{

// FillRect and friends take a system colour index + 1 in place of a brush.
std::shared_ptr<BrushObject> BrushOrSysColor(HBRUSH hbr)
{
    auto v = reinterpret_cast<uintptr_t>(hbr);
    constexpr int kIndexes = 31;
    if (v >= 1 && v <= kIndexes)
    {
        static BrushObject* const brushes = []
        {
            auto* b = new BrushObject[kIndexes]; // for the whole run
            for (int i = 0; i < kIndexes; ++i)
                b[i].sysColor = i;
            return b;
        }();
        return Borrowed(&brushes[v - 1]);
    }
    return FindBrush(hbr);
}

} // namespace

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    auto dc = FindDC(hDC);
    auto b = BrushOrSysColor(hbr);
    if (!dc || !lprc || !b)
        return 0;
    if (lprc->left >= lprc->right || lprc->top >= lprc->bottom)
        return 1; // an inverted rectangle is empty
    FillDeviceRect(*dc, dc->ToDeviceRect(lprc->left, lprc->top, lprc->right, lprc->bottom), RealizeBrush(*dc, b.get()),
                   0xF0);
    return 1;
}

int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    auto dc = FindDC(hDC);
    auto b = BrushOrSysColor(hbr);
    if (!dc || !lprc || !b)
        return 0;
    if (lprc->left >= lprc->right || lprc->top >= lprc->bottom)
        return 1;
    const RECT r = dc->ToDeviceRect(lprc->left, lprc->top, lprc->right, lprc->bottom);
    const Paint paint = RealizeBrush(*dc, b.get());
    // The four sides, apart: top and bottom rows whole, the columns between them.
    const DeviceFill sides[] = {{{r.left, r.top, r.right, r.top + 1}, &paint},
                                {{r.left, std::max(r.top + 1, r.bottom - 1), r.right, r.bottom}, &paint},
                                {{r.left, r.top + 1, r.left + 1, r.bottom - 1}, &paint},
                                {{std::max(r.left + 1, r.right - 1), r.top + 1, r.right, r.bottom - 1}, &paint}};
    const DeviceRing ring{r, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}};
    FillDeviceRects(*dc, sides, std::size(sides), &ring);
    return 1;
}

BOOL InvertRect(HDC hDC, const RECT* lprc)
{
    auto dc = FindDC(hDC);
    if (!dc || !lprc)
        return FALSE;
    if (lprc->left < lprc->right && lprc->top < lprc->bottom)
        FillDeviceRect(*dc, dc->ToDeviceRect(lprc->left, lprc->top, lprc->right, lprc->bottom), Paint{}, 0x55);
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    uint8_t code = uint8_t(rop >> 16);
    if (RopUsesSource(code))
        return FALSE;
    Paint p = RopUsesPattern(code) ? RealizeBrush(*dc, dc->st.brush.get()) : Paint{};
    if (p.none)
        return TRUE;
    FillDeviceRect(*dc, dc->ToDeviceRect(FarEdge(x, 0), FarEdge(y, 0), FarEdge(x, w), FarEdge(y, h)), p, code);
    return TRUE;
}

BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop)
{
    auto dd = FindDC(hdcDest);
    if (!dd)
        return FALSE;
    uint8_t code = uint8_t(rop >> 16);
    auto sd = FindDC(hdcSrc);
    if (RopUsesSource(code) && !sd)
        return FALSE;
    BlitRequest q;
    if (!MakeRequest(*dd, xDest, yDest, wDest, hDest, RopUsesSource(code) ? sd.get() : nullptr, xSrc, ySrc, wSrc, hSrc,
                     rop, q))
        return FALSE;
    return RunBlit(*dd, q, sd.get(), rop & 0x00FFFFFF, nullptr, {}) ? TRUE : FALSE;
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    // Negative sizes of a plain blit are normalised, not flips.
    if (cx < 0)
    {
        x = FarEdge(x, cx);
        cx = cx == INT_MIN ? INT_MAX : -cx;
    }
    if (cy < 0)
    {
        y = FarEdge(y, cy);
        cy = cy == INT_MIN ? INT_MAX : -cy;
    }
    return StretchBlt(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop);
}

BOOL MaskBlt(HDC hdcDest, int xDest, int yDest, int width, int height, HDC hdcSrc, int xSrc, int ySrc, HBITMAP hbmMask,
             int xMask, int yMask, DWORD rop)
{
    if (!hbmMask)
        return BitBlt(hdcDest, xDest, yDest, width, height, hdcSrc, xSrc, ySrc, rop & 0x00FFFFFF);
    auto dd = FindDC(hdcDest);
    auto mask = FindBitmap(hbmMask);
    if (!dd || !mask || mask->surface->bpp != 1 || width < 0 || height < 0)
        return FALSE;
    auto sd = FindDC(hdcSrc);
    uint8_t fore = uint8_t(rop >> 16), back = uint8_t(rop >> 24);
    bool needSrc = RopUsesSource(fore) || RopUsesSource(back);
    if (needSrc && !sd)
        return FALSE;
    BlitRequest q;
    if (!MakeRequest(*dd, xDest, yDest, width, height, needSrc ? sd.get() : nullptr, xSrc, ySrc, width, height, 0, q))
        return FALSE;
    return RunBlit(*dd, q, sd.get(), rop, mask->surface.get(), {xMask, yMask}) ? TRUE : FALSE;
}
