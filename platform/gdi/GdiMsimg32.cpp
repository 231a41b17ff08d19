// The msimg32 services: AlphaBlend, TransparentBlt and GradientFill.
//
// Both blits stretch by StretchBlt's nearest-pixel rule and work on 32-bit surfaces (a mono source
// of TransparentBlt is first turned to colour through the destination's text and background
// colours). AlphaBlend's rounding is documented in WinGdi.h. GradientFill interpolates the 16-bit
// channels linearly over the pixel positions 0..n-1 of a rectangle (so its first and last column or
// row get exactly the end colours) and writes the high byte of each channel, alpha included;
// triangles interpolate barycentrically at pixel centres and cover the pixels whose centres lie
// inside.
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/GdiRowOps.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace plat
{
namespace
{

// Column or row map of a stretch: destination offset i -> source coordinate
// src0 + (2i + 1) * srcN / (2 * dstN), for the offsets [from, end) that can be seen (from >= 0).
// The quotient is stepped with its remainder rather than divided anew for each offset.
std::vector<int> StretchMap(int src0, int srcN, int dstN, int from, int end)
{
    std::vector<int> m;
    if (end <= from)
        return m;
    m.reserve(size_t(end - from));
    const long long den = 2LL * dstN, step = 2LL * srcN;
    const long long num = (2LL * from + 1) * srcN;
    const long long dq = step / den, dr = step % den;
    long long q = num / den, r = num % den;
    for (int i = from; i < end; ++i)
    {
        m.push_back(src0 + int(q));
        q += dq;
        r += dr;
        if (r >= den)
        {
            ++q;
            r -= den;
        }
    }
    return m;
}

struct StretchJob
{
    DcObject* dd;
    DcObject* sd;
    RECT dst;                // surface coordinates
    RECT seen;               // the part of dst the clip's box leaves
    std::vector<int> xs, ys; // source surface coordinates per seen destination column / row
    bool identity = false;   // same size both sides: an offset maps, and xs and ys stay empty
    int dx = 0, dy = 0;      // the offset from destination to source
    int X(LONG x) const { return identity ? int(x) + dx : xs[size_t(x - seen.left)]; }
    int Y(LONG y) const { return identity ? int(y) + dy : ys[size_t(y - seen.top)]; }
};

// Validates and maps a blit whose source must lie inside the source bitmap.
bool PrepareStretch(HDC hdcDest, int xd, int yd, int wd, int hd, HDC hdcSrc, int xs, int ys, int ws, int hs,
                    StretchJob& job, DcRef& dHold, DcRef& sHold)
{
    dHold = FindDC(hdcDest);
    sHold = FindDC(hdcSrc);
    if (!dHold || !sHold || wd < 0 || hd < 0 || ws < 0 || hs < 0)
        return false;
    Surface* ds = dHold->Pixels();
    Surface* ss = sHold->Pixels();
    if (!ds || !ss || ds->bpp != 32)
        return false;
    RECT s = sHold->ToDeviceRect(FarEdge(xs, 0), FarEdge(ys, 0), FarEdge(xs, ws), FarEdge(ys, hs));
    s = {s.left + sHold->origin.x, s.top + sHold->origin.y, s.right + sHold->origin.x, s.bottom + sHold->origin.y};
    if (s.left < 0 || s.top < 0 || s.right > ss->width || s.bottom > ss->height)
        return false;
    job.dd = dHold.get();
    job.sd = sHold.get();
    job.dst =
        DeviceToSurface(*dHold, dHold->ToDeviceRect(FarEdge(xd, 0), FarEdge(yd, 0), FarEdge(xd, wd), FarEdge(yd, hd)));
    job.seen = IntersectRects(job.dst, dHold->Clip().Box());
    job.identity = s.right - s.left == job.dst.right - job.dst.left && s.bottom - s.top == job.dst.bottom - job.dst.top;
    if (job.identity)
    {
        job.dx = s.left - job.dst.left;
        job.dy = s.top - job.dst.top;
        return true;
    }
    job.xs = StretchMap(s.left, s.right - s.left, job.dst.right - job.dst.left, job.seen.left - job.dst.left,
                        job.seen.right - job.dst.left);
    job.ys = StretchMap(s.top, s.bottom - s.top, job.dst.bottom - job.dst.top, job.seen.top - job.dst.top,
                        job.seen.bottom - job.dst.top);
    return true;
}

template <class PixelFn>
void RunStretch(StretchJob& job, PixelFn fn)
{
    Surface& ds = *job.dd->Target();
    const Surface& ss = *job.sd->Target();
    job.dd->Clip().ForEachIn(job.dst,
                             [&](const RECT& c)
                             {
                                 for (int y = c.top; y < c.bottom; ++y)
                                 {
                                     int sy = job.Y(y);
                                     uint32_t* drow = ds.Row32(y);
                                     if (ss.bpp == 32)
                                     {
                                         const uint32_t* srow = ss.Row32(sy);
                                         for (int x = c.left; x < c.right; ++x)
                                             drow[x] = fn(srow[job.X(x)], drow[x]);
                                     }
                                     else
                                     {
                                         uint32_t fg = ColorToPixel(job.dd->st.textColor),
                                                  bg = ColorToPixel(job.dd->st.bkColor);
                                         for (int x = c.left; x < c.right; ++x)
                                             drow[x] = fn(ss.Get(job.X(x), sy) ? bg : fg, drow[x]);
                                     }
                                 }
                             });
}

// Same-size blits from a 32-bit source: row(dst, src, n) on each visible run.
template <class RowFn>
void RunRows(StretchJob& job, RowFn row)
{
    Surface& ds = *job.dd->Target();
    const Surface& ss = *job.sd->Target();
    job.dd->Clip().ForEachIn(job.dst,
                             [&](const RECT& c)
                             {
                                 for (int y = c.top; y < c.bottom; ++y)
                                     row(ds.Row32(y) + c.left, ss.Row32(job.Y(y)) + job.X(c.left), c.right - c.left);
                             });
}

// Stretched blits from a 32-bit source: each visible run's source pixels gathered into one row,
// then row(dst, gathered, n); consecutive rows from the same source row gather once.
template <class RowFn>
void RunGatheredRows(StretchJob& job, RowFn row)
{
    Surface& ds = *job.dd->Target();
    const Surface& ss = *job.sd->Target();
    std::vector<uint32_t> gathered;
    job.dd->Clip().ForEachIn(job.dst,
                             [&](const RECT& c)
                             {
                                 const int n = c.right - c.left;
                                 gathered.resize(size_t(n));
                                 int gatheredRow = -1;
                                 for (int y = c.top; y < c.bottom; ++y)
                                 {
                                     const int sy = job.Y(y);
                                     if (sy != gatheredRow)
                                     {
                                         const uint32_t* srow = ss.Row32(sy);
                                         for (int i = 0; i < n; ++i)
                                             gathered[size_t(i)] = srow[job.X(c.left + i)];
                                         gatheredRow = sy;
                                     }
                                     row(ds.Row32(y) + c.left, gathered.data(), n);
                                 }
                             });
}

inline uint32_t Div255(uint32_t v)
{
    return (v + 127) / 255;
}

// src + dst * inv / 255 on all four channels at once, two 16-bit lanes at a time, with the same
// rounding as Div255 ((t + 1 + (t >> 8)) >> 8 equals t / 255 for t < 65536) and each channel
// saturated at 255.
inline uint32_t OverPremultiplied(uint32_t s, uint32_t d, uint32_t inv)
{
    uint32_t rb = (d & 0x00FF00FF) * inv + 0x007F007F;
    uint32_t ag = ((d >> 8) & 0x00FF00FF) * inv + 0x007F007F;
    rb = ((rb + 0x00010001 + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    ag = ((ag + 0x00010001 + ((ag >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    rb += s & 0x00FF00FF;
    ag += (s >> 8) & 0x00FF00FF;
    uint32_t orb = rb & 0x01000100, oag = ag & 0x01000100;
    rb = (rb | (orb - (orb >> 8))) & 0x00FF00FF;
    ag = (ag | (oag - (oag >> 8))) & 0x00FF00FF;
    return rb | ag << 8;
}

// A row of OverPremultiplied with each pixel's own alpha. The vector forms do four (SSE2) or eight
// (AVX2) pixels at a time with the same arithmetic (16-bit lanes, the same division, saturating
// adds); a group whose pixels are all opaque is the source (the destination's share rounds to 0)
// and one whose pixels are all zero leaves the destination (its share rounds back to itself), so
// skin images, opaque over most of their area, are mostly copied.
#if defined(__SSE2__)
inline __m128i ScaleBySourceAlpha(__m128i dpx, __m128i spx)
{
    const __m128i k255 = _mm_set1_epi16(255), k127 = _mm_set1_epi16(127), k1 = _mm_set1_epi16(1);
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(spx, 0xFF), 0xFF);
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(dpx, _mm_sub_epi16(k255, alpha)), k127);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, k1), _mm_srli_epi16(t, 8)), 8);
}

// Four pixels from i on; the rest is left to the caller.
inline int BlendRowSse2(uint32_t* d, const uint32_t* s, int i, int n)
{
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi32(-1);
    for (; i + 4 <= n; i += 4)
    {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(sv, ones)) & 0x8888) == 0x8888)
        {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sv, zero)) == 0xFFFF)
            continue;
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i lo = ScaleBySourceAlpha(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(sv, zero));
        __m128i hi = ScaleBySourceAlpha(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(sv, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(sv, _mm_packus_epi16(lo, hi)));
    }
    return i;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define VEX_BLEND_AVX2 1
// Eight pixels from i on (the unpacks and the pack work within each 128-bit half, so each half is
// the SSE2 form).
__attribute__((target("avx2"))) int BlendRowAvx2(uint32_t* d, const uint32_t* s, int i, int n)
{
    const __m256i zero = _mm256_setzero_si256(), ones = _mm256_set1_epi32(-1), k255 = _mm256_set1_epi16(255),
                  k127 = _mm256_set1_epi16(127), k1 = _mm256_set1_epi16(1);
    auto scale = [&](__m256i dpx, __m256i spx) __attribute__((target("avx2")))
    {
        __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(spx, 0xFF), 0xFF);
        __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(dpx, _mm256_sub_epi16(k255, alpha)), k127);
        return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, k1), _mm256_srli_epi16(t, 8)), 8);
    };
    for (; i + 8 <= n; i += 8)
    {
        __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const unsigned nOpaque = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(sv, ones)));
        if ((nOpaque & 0x88888888u) == 0x88888888u)
        {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), sv);
            continue;
        }
        if (unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi32(sv, zero))) == 0xFFFFFFFFu)
            continue;
        __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        __m256i lo = scale(_mm256_unpacklo_epi8(dv, zero), _mm256_unpacklo_epi8(sv, zero));
        __m256i hi = scale(_mm256_unpackhi_epi8(dv, zero), _mm256_unpackhi_epi8(sv, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_adds_epu8(sv, _mm256_packus_epi16(lo, hi)));
    }
    return i;
}

bool HasAvx2()
{
    static const bool bAvx2 = __builtin_cpu_supports("avx2");
    return bAvx2;
}
#endif

void BlendRowPremultiplied(uint32_t* d, const uint32_t* s, int n)
{
    int i = 0;
#if defined(VEX_BLEND_AVX2)
    if (HasAvx2())
        i = BlendRowAvx2(d, s, i, n);
#endif
#if defined(__SSE2__)
    i = BlendRowSse2(d, s, i, n);
#endif
    for (; i < n; ++i)
    {
        if (s[i] >= 0xFF000000u)
            d[i] = s[i];
        else if (s[i] != 0)
            d[i] = OverPremultiplied(s[i], d[i], 255 - (s[i] >> 24));
    }
}

} // namespace

const std::map<std::string, void*>& Msimg32Procs()
{
    static const std::map<std::string, void*> procs = {
        {"AlphaBlend", reinterpret_cast<void*>(&::AlphaBlend)},
        {"TransparentBlt", reinterpret_cast<void*>(&::TransparentBlt)},
        {"GradientFill", reinterpret_cast<void*>(&::GradientFill)},
    };
    return procs;
}

} // namespace plat

using namespace plat;

BOOL AlphaBlend(HDC hdcDest, int xoriginDest, int yoriginDest, int wDest, int hDest, HDC hdcSrc, int xoriginSrc,
                int yoriginSrc, int wSrc, int hSrc, BLENDFUNCTION ftn)
{
    if (ftn.BlendOp != AC_SRC_OVER)
        return FALSE;
    StretchJob job;
    DcRef dh, sh;
    if (!PrepareStretch(hdcDest, xoriginDest, yoriginDest, wDest, hDest, hdcSrc, xoriginSrc, yoriginSrc, wSrc, hSrc,
                        job, dh, sh))
        return FALSE;
    bool perPixel = (ftn.AlphaFormat & AC_SRC_ALPHA) != 0;
    if (perPixel && job.sd->Target()->bpp != 32)
        return FALSE;
    const uint32_t sc = ftn.SourceConstantAlpha;
    if (perPixel && sc == 255)
    {
        // The common case: a premultiplied image at full strength (its source is 32-bit, checked above).
        if (job.identity)
            RunRows(job, BlendRowPremultiplied);
        else
            RunGatheredRows(job, BlendRowPremultiplied);
        return TRUE;
    }
    RunStretch(job,
               [sc, perPixel](uint32_t s, uint32_t d) -> uint32_t
               {
                   uint32_t sp[4], out = 0;
                   for (int i = 0; i < 4; ++i)
                       sp[i] = Div255(((s >> (8 * i)) & 0xFF) * sc);
                   uint32_t inv = 255 - (perPixel ? sp[3] : sc);
                   for (int i = 0; i < 4; ++i)
                   {
                       uint32_t v = sp[i] + Div255(((d >> (8 * i)) & 0xFF) * inv);
                       out |= std::min<uint32_t>(v, 255) << (8 * i);
                   }
                   return out;
               });
    return TRUE;
}

BOOL TransparentBlt(HDC hdcDest, int xoriginDest, int yoriginDest, int wDest, int hDest, HDC hdcSrc, int xoriginSrc,
                    int yoriginSrc, int wSrc, int hSrc, UINT crTransparent)
{
    StretchJob job;
    DcRef dh, sh;
    if (!PrepareStretch(hdcDest, xoriginDest, yoriginDest, wDest, hDest, hdcSrc, xoriginSrc, yoriginSrc, wSrc, hSrc,
                        job, dh, sh))
        return FALSE;
    uint32_t key = ColorToPixel(crTransparent & 0x00FFFFFF);
    RunStretch(job, [key](uint32_t s, uint32_t d) { return (s & 0x00FFFFFF) == key ? d : s; });
    return TRUE;
}

namespace
{

uint32_t VertexPixel(const TRIVERTEX& v)
{
    return uint32_t(v.Alpha >> 8) << 24 | uint32_t(v.Red >> 8) << 16 | uint32_t(v.Green >> 8) << 8 |
           uint32_t(v.Blue >> 8);
}

// Linear interpolation of the 16-bit channels at position i of n (0 and n-1 exact), high bytes.
uint32_t Lerp(const TRIVERTEX& a, const TRIVERTEX& b, long long i, long long n)
{
    if (n <= 1)
        return VertexPixel(a);
    auto ch = [&](COLOR16 ca, COLOR16 cb)
    { return uint32_t((ca * (n - 1 - i) + cb * i + (n - 1) / 2) / (n - 1)) >> 8; };
    return ch(a.Alpha, b.Alpha) << 24 | ch(a.Red, b.Red) << 16 | ch(a.Green, b.Green) << 8 | ch(a.Blue, b.Blue);
}

void PutPixel(DcObject& dc, const Region& clip, int x, int y, uint32_t v)
{
    if (clip.Contains(x, y))
        dc.Target()->Set(x, y, dc.Target()->bpp == 32 ? v : (ColorIsWhite(PixelToColor(v)) ? ~0u : 0u));
}

// A gradient rectangle row by row: across, one row of colours copied down every row; down, one
// colour per row.
void GradientRows(Surface& s, const Region& clip, const RECT& vis, const TRIVERTEX& a, const TRIVERTEX& b,
                  const RECT& r, long long n, bool horizontal)
{
    auto pixel = [&](uint32_t v) { return s.bpp == 32 ? v : (ColorIsWhite(PixelToColor(v)) ? ~0u : 0u); };
    std::vector<uint32_t> colours;
    if (horizontal)
    {
        colours.resize(size_t(std::max<LONG>(vis.right - vis.left, 0)));
        for (LONG x = vis.left; x < vis.right; ++x)
            colours[size_t(x - vis.left)] = pixel(Lerp(a, b, (long long)x - r.left, n));
    }
    clip.ForEachBand(vis,
                     [&](LONG top, LONG bottom, const RECT* first, const RECT* last)
                     {
                         for (LONG y = top; y < bottom; ++y)
                         {
                             const uint32_t v = horizontal ? 0u : pixel(Lerp(a, b, (long long)y - r.top, n));
                             for (const RECT* c = first; c != last; ++c)
                             {
                                 const LONG l = std::max(c->left, vis.left), rr = std::min(c->right, vis.right);
                                 if (l >= rr)
                                     continue;
                                 if (!horizontal && s.bpp == 32)
                                 {
                                     FillPixels(s.Row32(y) + l, rr - l, v);
                                     continue;
                                 }
                                 if (!horizontal)
                                     colours.assign(size_t(rr - l), v);
                                 const uint32_t* from = horizontal ? colours.data() + (l - vis.left) : colours.data();
                                 if (s.bpp == 32)
                                     std::memcpy(s.Row32(y) + l, from, size_t(rr - l) * 4);
                                 else
                                     PackBits(s.Row(y), l, rr - l, from);
                             }
                         }
                     });
}

} // namespace

BOOL GradientFill(HDC hdc, PTRIVERTEX pVertex, ULONG nVertex, PVOID pMesh, ULONG nMesh, ULONG ulMode)
{
    auto dc = FindDC(hdc);
    if (!dc || !dc->Pixels() || !pVertex || !pMesh || ulMode > GRADIENT_FILL_TRIANGLE)
        return FALSE;
    const Region& clip = dc->Clip();
    auto dev = [&](const TRIVERTEX& v)
    {
        POINT p = dc->ToDevice(v.x, v.y);
        return POINT{p.x + dc->origin.x, p.y + dc->origin.y};
    };
    if (ulMode == GRADIENT_FILL_TRIANGLE)
    {
        auto* tris = static_cast<GRADIENT_TRIANGLE*>(pMesh);
        for (ULONG m = 0; m < nMesh; ++m)
        {
            const GRADIENT_TRIANGLE& t = tris[m];
            if (t.Vertex1 >= nVertex || t.Vertex2 >= nVertex || t.Vertex3 >= nVertex)
                return FALSE;
            const TRIVERTEX* v[3] = {&pVertex[t.Vertex1], &pVertex[t.Vertex2], &pVertex[t.Vertex3]};
            POINT p[3] = {dev(*v[0]), dev(*v[1]), dev(*v[2])};
            double den = double(p[1].y - p[2].y) * (p[0].x - p[2].x) + double(p[2].x - p[1].x) * (p[0].y - p[2].y);
            if (den == 0)
                continue;
            Region cover =
                Region::Combine(PolygonRegion({{p[0], p[1], p[2]}}, ALTERNATE, PixelPoint::Centre), clip, RGN_AND);
            for (const RECT& r : cover.Rects())
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x)
                    {
                        double px = x + 0.5, py = y + 0.5;
                        double w0 = ((p[1].y - p[2].y) * (px - p[2].x) + (p[2].x - p[1].x) * (py - p[2].y)) / den;
                        double w1 = ((p[2].y - p[0].y) * (px - p[2].x) + (p[0].x - p[2].x) * (py - p[2].y)) / den;
                        double w2 = 1 - w0 - w1;
                        auto ch = [&](COLOR16 a, COLOR16 b, COLOR16 c)
                        {
                            double val = a * w0 + b * w1 + c * w2;
                            return uint32_t(std::clamp(val, 0.0, 65535.0)) >> 8;
                        };
                        uint32_t pix = ch(v[0]->Alpha, v[1]->Alpha, v[2]->Alpha) << 24 |
                                       ch(v[0]->Red, v[1]->Red, v[2]->Red) << 16 |
                                       ch(v[0]->Green, v[1]->Green, v[2]->Green) << 8 |
                                       ch(v[0]->Blue, v[1]->Blue, v[2]->Blue);
                        PutPixel(*dc, clip, x, y, pix);
                    }
        }
        return TRUE;
    }
    auto* rects = static_cast<GRADIENT_RECT*>(pMesh);
    bool horizontal = ulMode == GRADIENT_FILL_RECT_H;
    for (ULONG m = 0; m < nMesh; ++m)
    {
        if (rects[m].UpperLeft >= nVertex || rects[m].LowerRight >= nVertex)
            return FALSE;
        const TRIVERTEX* a = &pVertex[rects[m].UpperLeft];
        const TRIVERTEX* b = &pVertex[rects[m].LowerRight];
        RECT r = DeviceToSurface(*dc, dc->ToDeviceRect(a->x, a->y, b->x, b->y));
        // The colour runs from the vertex on the left (top) side to the other one.
        POINT pa = dev(*a), pb = dev(*b);
        if (horizontal ? pa.x > pb.x : pa.y > pb.y)
            std::swap(a, b);
        // In 64 bits: a rectangle may span the whole coordinate range.
        long long n = horizontal ? (long long)r.right - r.left : (long long)r.bottom - r.top;
        RECT vis = IntersectRects(r, clip.Box());
        if (GenericRaster())
        {
            for (int y = vis.top; y < vis.bottom; ++y)
                for (int x = vis.left; x < vis.right; ++x)
                    PutPixel(*dc, clip, x, y,
                             Lerp(*a, *b, horizontal ? (long long)x - r.left : (long long)y - r.top, n));
            continue;
        }
        GradientRows(*dc->Target(), clip, vis, *a, *b, r, n, horizontal);
    }
    return TRUE;
}
