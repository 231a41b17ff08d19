// Regions as banded rectangle lists, their scan conversion, and the DC's clipping calls.
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <cmath>

namespace plat
{
namespace
{

using Spans = std::vector<std::pair<int, int>>;
struct Band
{
    int top, bottom;
    Spans spans;
};

std::vector<Band> ToBands(const std::vector<RECT>& rects)
{
    std::vector<Band> bands;
    for (const RECT& r : rects)
    {
        if (bands.empty() || bands.back().top != r.top)
            bands.push_back({int(r.top), int(r.bottom), {}});
        bands.back().spans.emplace_back(r.left, r.right);
    }
    return bands;
}

// Sorts and merges overlapping or touching spans.
void Normalize(Spans& s)
{
    std::sort(s.begin(), s.end());
    Spans out;
    for (auto& sp : s)
    {
        if (sp.first >= sp.second)
            continue;
        if (!out.empty() && sp.first <= out.back().second)
            out.back().second = std::max(out.back().second, sp.second);
        else
            out.push_back(sp);
    }
    s.swap(out);
}

Spans CombineSpans(const Spans& a, const Spans& b, int mode)
{
    // Sweep the edges of both lists; the output is inside where the operation holds.
    std::vector<int> xs;
    for (auto& s : a)
    {
        xs.push_back(s.first);
        xs.push_back(s.second);
    }
    for (auto& s : b)
    {
        xs.push_back(s.first);
        xs.push_back(s.second);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    Spans out;
    size_t ia = 0, ib = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i)
    {
        int x = xs[i];
        while (ia < a.size() && a[ia].second <= x)
            ++ia;
        while (ib < b.size() && b[ib].second <= x)
            ++ib;
        bool inA = ia < a.size() && a[ia].first <= x;
        bool inB = ib < b.size() && b[ib].first <= x;
        bool in = mode == RGN_AND   ? (inA && inB)
                  : mode == RGN_OR  ? (inA || inB)
                  : mode == RGN_XOR ? (inA != inB)
                                    : (inA && !inB);
        if (!in)
            continue;
        if (!out.empty() && out.back().second == x)
            out.back().second = xs[i + 1];
        else
            out.emplace_back(x, xs[i + 1]);
    }
    return out;
}

void AppendBand(std::vector<RECT>& rects, int top, int bottom, const Spans& spans)
{
    if (spans.empty())
        return;
    // Merge with the band above when it touches and has the same spans.
    if (!rects.empty() && rects.back().bottom == top)
    {
        size_t n = 0;
        while (n < rects.size() && rects[rects.size() - 1 - n].top == rects.back().top)
            ++n;
        bool same = n == spans.size();
        for (size_t i = 0; i < n && same; ++i)
        {
            const RECT& r = rects[rects.size() - n + i];
            same = r.left == spans[i].first && r.right == spans[i].second;
        }
        if (same)
        {
            for (size_t i = 0; i < n; ++i)
                rects[rects.size() - n + i].bottom = bottom;
            return;
        }
    }
    for (auto& s : spans)
        rects.push_back({s.first, top, s.second, bottom});
}

// The extent of one row of the ellipse inscribed in `box`, by the pixel-centre rule; false when
// the row has no pixel. Exact integer arithmetic keeps the shape symmetric.
bool EllipseRow(const RECT& box, int y, int& x0, int& x1)
{
    long long w = box.right - box.left, h = box.bottom - box.top;
    if (w <= 0 || h <= 0)
        return false;
    long long Y2 = 2LL * y + 1 - (box.top + box.bottom);
    __int128 lim = (__int128)w * w * (h * h - Y2 * Y2);
    if (lim < 0)
        return false;
    // The largest k with k^2 * h^2 <= lim.
    long long k = (long long)std::sqrt((long double)lim / (long double)(h * h));
    while (k > 0 && (__int128)k * k * h * h > lim)
        --k;
    while ((__int128)(k + 1) * (k + 1) * h * h <= lim)
        ++k;
    // X2 = 2x + 1 - (l + r) has the parity of l + r + 1.
    long long parity = (box.left + box.right + 1) & 1;
    if ((k & 1) != parity)
        --k;
    if (k < 0)
        return false;
    long long s = box.left + box.right - 1;
    x0 = int((-k + s) / 2);
    x1 = int((k + s) / 2) + 1;
    return true;
}

} // namespace

void Region::SetRect(const RECT& r)
{
    m_rects.clear();
    RECT c{ClampCoord(std::min(r.left, r.right)), ClampCoord(std::min(r.top, r.bottom)),
           ClampCoord(std::max(r.left, r.right)), ClampCoord(std::max(r.top, r.bottom))};
    if (c.left < c.right && c.top < c.bottom)
        m_rects.push_back(c);
}

Region Region::FromSpans(int top, const std::vector<Spans>& rows)
{
    Region out;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        Spans s = rows[i];
        Normalize(s);
        AppendBand(out.m_rects, top + int(i), top + int(i) + 1, s);
    }
    return out;
}

RECT Region::Box() const
{
    if (m_rects.empty())
        return {0, 0, 0, 0};
    RECT b = m_rects.front();
    for (const RECT& r : m_rects)
    {
        b.left = std::min(b.left, r.left);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::Contains(int x, int y) const
{
    for (const RECT& r : m_rects)
    {
        if (r.top > y)
            break;
        if (y < r.bottom && x >= r.left && x < r.right)
            return true;
    }
    return false;
}

bool Region::Intersects(const RECT& q) const
{
    for (const RECT& r : m_rects)
        if (r.left < q.right && q.left < r.right && r.top < q.bottom && q.top < r.bottom)
            return true;
    return false;
}

void Region::Offset(int dx, int dy)
{
    for (RECT& r : m_rects)
    {
        r.left = ClampCoord((long long)r.left + dx);
        r.right = ClampCoord((long long)r.right + dx);
        r.top = ClampCoord((long long)r.top + dy);
        r.bottom = ClampCoord((long long)r.bottom + dy);
    }
    // Clamping may have collapsed rectangles at the limit; rebuild to keep the invariants.
    bool degenerate = std::any_of(m_rects.begin(), m_rects.end(),
                                  [](const RECT& r) { return r.left >= r.right || r.top >= r.bottom; });
    if (degenerate)
    {
        Region copy;
        for (const RECT& r : m_rects)
            if (r.left < r.right && r.top < r.bottom)
                copy = Combine(copy, Region(r), RGN_OR);
        *this = copy;
    }
}

bool Region::operator==(const Region& o) const
{
    if (m_rects.size() != o.m_rects.size())
        return false;
    for (size_t i = 0; i < m_rects.size(); ++i)
        if (std::memcmp(&m_rects[i], &o.m_rects[i], sizeof(RECT)) != 0)
            return false;
    return true;
}

Region Region::Combine(const Region& a, const Region& b, int mode)
{
    if (mode == RGN_AND && (a.Empty() || b.Empty()))
        return {};
    if ((mode == RGN_OR || mode == RGN_XOR) && b.Empty())
        return a;
    if ((mode == RGN_OR || mode == RGN_XOR) && a.Empty())
        return b;
    if (mode == RGN_DIFF && (a.Empty() || b.Empty()))
        return a;
    std::vector<Band> ba = ToBands(a.m_rects), bb = ToBands(b.m_rects);
    std::vector<int> ys;
    for (auto& x : ba)
    {
        ys.push_back(x.top);
        ys.push_back(x.bottom);
    }
    for (auto& x : bb)
    {
        ys.push_back(x.top);
        ys.push_back(x.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    Region out;
    size_t ia = 0, ib = 0;
    static const Spans kNone;
    for (size_t i = 0; i + 1 < ys.size(); ++i)
    {
        int y0 = ys[i], y1 = ys[i + 1];
        while (ia < ba.size() && ba[ia].bottom <= y0)
            ++ia;
        while (ib < bb.size() && bb[ib].bottom <= y0)
            ++ib;
        const Spans& sa = ia < ba.size() && ba[ia].top <= y0 ? ba[ia].spans : kNone;
        const Spans& sb = ib < bb.size() && bb[ib].top <= y0 ? bb[ib].spans : kNone;
        if (sa.empty() && sb.empty())
            continue;
        AppendBand(out.m_rects, y0, y1, CombineSpans(sa, sb, mode));
    }
    return out;
}

Region PolygonRegion(const std::vector<std::vector<POINT>>& polys, int fillMode)
{
    struct Edge
    {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    long long minY = LLONG_MAX, maxY = LLONG_MIN;
    for (auto& poly : polys)
    {
        size_t n = poly.size();
        for (size_t i = 0; i < n && n >= 2; ++i)
        {
            POINT a = poly[i], b = poly[(i + 1) % n];
            a = {ClampCoord(a.x), ClampCoord(a.y)};
            b = {ClampCoord(b.x), ClampCoord(b.y)};
            if (a.y == b.y)
                continue;
            edges.push_back({double(a.x), double(a.y), double(b.x), double(b.y), b.y > a.y ? 1 : -1});
            minY = std::min<long long>(minY, std::min(a.y, b.y));
            maxY = std::max<long long>(maxY, std::max(a.y, b.y));
        }
    }
    if (edges.empty())
        return {};
    std::vector<Spans> rows(size_t(maxY - minY));
    std::vector<std::pair<double, int>> xs;
    for (long long y = minY; y < maxY; ++y)
    {
        double yc = double(y) + 0.5;
        xs.clear();
        for (const Edge& e : edges)
        {
            double lo = std::min(e.y0, e.y1), hi = std::max(e.y0, e.y1);
            if (yc < lo || yc >= hi)
                continue;
            xs.emplace_back(e.x0 + (e.x1 - e.x0) * (yc - e.y0) / (e.y1 - e.y0), e.dir);
        }
        std::sort(xs.begin(), xs.end());
        Spans& row = rows[size_t(y - minY)];
        int wind = 0;
        for (size_t i = 0; i + 1 < xs.size(); ++i)
        {
            wind += xs[i].second;
            bool inside = fillMode == WINDING ? wind != 0 : (i % 2) == 0;
            if (!inside)
                continue;
            // Pixels whose centres x + 0.5 lie in [xa, xb).
            int x0 = int(std::ceil(xs[i].first - 0.5)), x1 = int(std::ceil(xs[i + 1].first - 0.5));
            if (x0 < x1)
                row.emplace_back(x0, x1);
        }
    }
    return Region::FromSpans(int(minY), rows);
}

Region EllipseRegion(const RECT& r)
{
    RECT box{ClampCoord(std::min(r.left, r.right)), ClampCoord(std::min(r.top, r.bottom)),
             ClampCoord(std::max(r.left, r.right)), ClampCoord(std::max(r.top, r.bottom))};
    std::vector<Spans> rows(static_cast<size_t>(std::max<LONG>(box.bottom - box.top, 0)));
    for (int y = box.top; y < box.bottom; ++y)
    {
        int x0, x1;
        if (EllipseRow(box, y, x0, x1))
            rows[size_t(y - box.top)].emplace_back(x0, x1);
    }
    return Region::FromSpans(box.top, rows);
}

Region RoundRectRegion(const RECT& r, int cw, int ch)
{
    RECT box{ClampCoord(std::min(r.left, r.right)), ClampCoord(std::min(r.top, r.bottom)),
             ClampCoord(std::max(r.left, r.right)), ClampCoord(std::max(r.top, r.bottom))};
    int w = box.right - box.left, h = box.bottom - box.top;
    cw = std::clamp(std::abs(cw), 0, w);
    ch = std::clamp(std::abs(ch), 0, h);
    if (cw < 2 || ch < 2)
        return Region(box);
    std::vector<Spans> rows(static_cast<size_t>(h));
    for (int y = box.top; y < box.bottom; ++y)
    {
        int x0 = box.left, x1 = box.right;
        RECT corner{};
        if (y < box.top + ch / 2)
            corner = {box.left, box.top, box.left + cw, box.top + ch};
        else if (y >= box.bottom - ch / 2)
            corner = {box.left, box.bottom - ch, box.left + cw, box.bottom};
        if (corner.right > corner.left)
        {
            int cx0, cx1;
            if (!EllipseRow(corner, y, cx0, cx1))
                continue;
            x0 = cx0;
            x1 = box.right - (cx0 - box.left); // the right corner mirrors the left one
        }
        rows[size_t(y - box.top)].emplace_back(x0, x1);
    }
    return Region::FromSpans(box.top, rows);
}

// A logical region on a DC's surface.
Region LogicalRegionToSurface(DcObject& dc, const Region& rgn)
{
    const DcState& st = dc.st;
    if (st.mapMode == MM_TEXT && !dc.Mirrored())
    {
        Region out = rgn;
        out.Offset(st.viewportOrg.x - st.windowOrg.x + dc.origin.x, st.viewportOrg.y - st.windowOrg.y + dc.origin.y);
        return out;
    }
    Region out;
    for (const RECT& r : rgn.Rects())
        out = Region::Combine(out, Region(DeviceToSurface(dc, dc.ToDeviceRect(r.left, r.top, r.right, r.bottom))),
                              RGN_OR);
    return out;
}

} // namespace plat

using namespace plat;

namespace
{

HRGN NewRegion(Region r)
{
    auto o = std::make_shared<RegionObject>();
    o->rgn = std::move(r);
    return static_cast<HRGN>(AddObject(o));
}

// The clip a DC has, or its whole extent when it has none (ExtSelectClipRgn's starting point).
Region CurrentClipOrExtent(DcObject& dc)
{
    if (dc.st.clip)
        return *dc.st.clip;
    return Region(RECT{0, 0, dc.Width(), dc.Height()});
}

int SetClip(DcObject& dc, std::optional<Region> clip)
{
    dc.st.clip = std::move(clip);
    dc.ClipChanged();
    return dc.Clip().Complexity();
}

} // namespace

HRGN CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return NewRegion(Region(RECT{x1, y1, x2, y2}));
}
HRGN CreateRectRgnIndirect(const RECT* lprect)
{
    return lprect ? CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom) : nullptr;
}
HRGN CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h)
{
    return NewRegion(RoundRectRegion({x1, y1, x2, y2}, w, h));
}
HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return NewRegion(EllipseRegion({x1, y1, x2, y2}));
}
HRGN CreateEllipticRgnIndirect(const RECT* lprect)
{
    return lprect ? CreateEllipticRgn(lprect->left, lprect->top, lprect->right, lprect->bottom) : nullptr;
}

HRGN CreatePolygonRgn(const POINT* pptl, int cPoint, int iMode)
{
    if (!pptl || cPoint < 0 || (iMode != ALTERNATE && iMode != WINDING))
        return nullptr;
    return NewRegion(PolygonRegion({std::vector<POINT>(pptl, pptl + cPoint)}, iMode));
}

HRGN CreatePolyPolygonRgn(const POINT* pptl, const INT* pc, int cPoly, int iMode)
{
    if (!pptl || !pc || cPoly < 0 || (iMode != ALTERNATE && iMode != WINDING))
        return nullptr;
    std::vector<std::vector<POINT>> polys;
    const POINT* p = pptl;
    for (int i = 0; i < cPoly; ++i)
    {
        if (pc[i] < 0)
            return nullptr;
        polys.emplace_back(p, p + pc[i]);
        p += pc[i];
    }
    return NewRegion(PolygonRegion(polys, iMode));
}

int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode)
{
    auto d = FindRegion(hrgnDst), a = FindRegion(hrgnSrc1);
    if (!d || !a || iMode < RGN_AND || iMode > RGN_COPY)
        return ERROR;
    if (iMode == RGN_COPY)
    {
        d->rgn = a->rgn;
        return d->rgn.Complexity();
    }
    auto b = FindRegion(hrgnSrc2);
    if (!b)
        return ERROR;
    d->rgn = Region::Combine(a->rgn, b->rgn, iMode);
    return d->rgn.Complexity();
}

BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom)
{
    auto r = FindRegion(hrgn);
    if (!r)
        return FALSE;
    r->rgn.SetRect({left, top, right, bottom});
    return TRUE;
}

int OffsetRgn(HRGN hrgn, int x, int y)
{
    auto r = FindRegion(hrgn);
    if (!r)
        return ERROR;
    r->rgn.Offset(x, y);
    return r->rgn.Complexity();
}

BOOL PtInRegion(HRGN hrgn, int x, int y)
{
    auto r = FindRegion(hrgn);
    return r && r->rgn.Contains(x, y);
}

BOOL RectInRegion(HRGN hrgn, const RECT* lprect)
{
    auto r = FindRegion(hrgn);
    if (!r || !lprect)
        return FALSE;
    RECT q{std::min(lprect->left, lprect->right), std::min(lprect->top, lprect->bottom),
           std::max(lprect->left, lprect->right), std::max(lprect->top, lprect->bottom)};
    return r->rgn.Intersects(q);
}

int GetRgnBox(HRGN hrgn, LPRECT lprc)
{
    auto r = FindRegion(hrgn);
    if (!r || !lprc)
        return ERROR;
    *lprc = r->rgn.Box();
    return r->rgn.Complexity();
}

BOOL EqualRgn(HRGN hrgn1, HRGN hrgn2)
{
    auto a = FindRegion(hrgn1), b = FindRegion(hrgn2);
    if (!a || !b)
        return ERROR;
    return a->rgn == b->rgn;
}

DWORD GetRegionData(HRGN hrgn, DWORD nCount, LPRGNDATA lpRgnData)
{
    auto r = FindRegion(hrgn);
    if (!r)
        return 0;
    const auto& rects = r->rgn.Rects();
    DWORD size = DWORD(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    if (!lpRgnData)
        return size;
    if (nCount < size)
        return 0;
    lpRgnData->rdh.dwSize = sizeof(RGNDATAHEADER);
    lpRgnData->rdh.iType = RDH_RECTANGLES;
    lpRgnData->rdh.nCount = DWORD(rects.size());
    lpRgnData->rdh.nRgnSize = DWORD(rects.size() * sizeof(RECT));
    lpRgnData->rdh.rcBound = r->rgn.Box();
    if (!rects.empty())
        std::memcpy(reinterpret_cast<char*>(lpRgnData) + sizeof(RGNDATAHEADER), rects.data(),
                    rects.size() * sizeof(RECT));
    return size;
}

HRGN ExtCreateRegion(const XFORM* lpx, DWORD nCount, const RGNDATA* lpData)
{
    // Only the identity transform is supported.
    if (!lpData || lpx || nCount < sizeof(RGNDATAHEADER) || lpData->rdh.iType != RDH_RECTANGLES ||
        lpData->rdh.dwSize < sizeof(RGNDATAHEADER) || nCount < lpData->rdh.dwSize + lpData->rdh.nCount * sizeof(RECT))
        return nullptr;
    Region out;
    const char* base = reinterpret_cast<const char*>(lpData) + lpData->rdh.dwSize;
    for (DWORD i = 0; i < lpData->rdh.nCount; ++i)
    {
        RECT r;
        std::memcpy(&r, base + i * sizeof(RECT), sizeof(RECT));
        out = Region::Combine(out, Region(r), RGN_OR);
    }
    return NewRegion(out);
}

BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr)
{
    auto dc = FindDC(hdc);
    auto r = FindRegion(hrgn);
    auto b = FindBrush(hbr);
    if (!dc || !r || !b)
        return FALSE;
    FillRegion(*dc, LogicalRegionToSurface(*dc, r->rgn), RealizeBrush(*dc, b.get()), 0xF0);
    return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN hrgn)
{
    auto dc = FindDC(hdc);
    auto r = FindRegion(hrgn);
    if (!dc || !r)
        return FALSE;
    FillRegion(*dc, LogicalRegionToSurface(*dc, r->rgn), RealizeBrush(*dc, dc->st.brush.get()),
               Rop2ToRop3(dc->st.rop2));
    return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN hrgn)
{
    auto dc = FindDC(hdc);
    auto r = FindRegion(hrgn);
    if (!dc || !r)
        return FALSE;
    FillRegion(*dc, LogicalRegionToSurface(*dc, r->rgn), Paint{}, 0x55);
    return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h)
{
    auto dc = FindDC(hdc);
    auto r = FindRegion(hrgn);
    auto b = FindBrush(hbr);
    if (!dc || !r || !b || w < 0 || h < 0)
        return FALSE;
    // The frame is the region minus the region shrunk by w horizontally and h vertically.
    Region inner = r->rgn;
    for (auto [dx, dy] : {std::pair{w, 0}, {-w, 0}, {0, h}, {0, -h}})
    {
        Region moved = r->rgn;
        moved.Offset(dx, dy);
        inner = Region::Combine(inner, moved, RGN_AND);
    }
    Region frame = Region::Combine(r->rgn, inner, RGN_DIFF);
    FillRegion(*dc, LogicalRegionToSurface(*dc, frame), RealizeBrush(*dc, b.get()), 0xF0);
    return TRUE;
}

int SelectClipRgn(HDC hdc, HRGN hrgn)
{
    return ExtSelectClipRgn(hdc, hrgn, RGN_COPY);
}

int ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode)
{
    auto dc = FindDC(hdc);
    if (!dc || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    auto r = FindRegion(hrgn);
    if (!r)
    {
        if (hrgn || mode != RGN_COPY)
            return ERROR;
        return SetClip(*dc, std::nullopt);
    }
    if (mode == RGN_COPY)
        return SetClip(*dc, r->rgn);
    return SetClip(*dc, Region::Combine(CurrentClipOrExtent(*dc), r->rgn, mode));
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return ERROR;
    return SetClip(*dc, CurrentClipOrExtent(*dc).Intersect(dc->ToDeviceRect(left, top, right, bottom)));
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return ERROR;
    return SetClip(
        *dc, Region::Combine(CurrentClipOrExtent(*dc), Region(dc->ToDeviceRect(left, top, right, bottom)), RGN_DIFF));
}

int OffsetClipRgn(HDC hdc, int x, int y)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return ERROR;
    if (!dc->st.clip)
        return SIMPLEREGION;
    Region moved = *dc->st.clip;
    moved.Offset(dc->Mirrored() ? -dc->ScaleX(x) : dc->ScaleX(x), dc->ScaleY(y));
    return SetClip(*dc, moved);
}

int GetClipBox(HDC hdc, LPRECT lprect)
{
    auto dc = FindDC(hdc);
    if (!dc || !lprect)
        return ERROR;
    const Region& clip = dc->Clip();
    RECT b = clip.Box();
    if (clip.Empty())
    {
        *lprect = {0, 0, 0, 0};
        return NULLREGION;
    }
    // Back to logical coordinates: the box's corners, mirrored edges as edges.
    b = {b.left - dc->origin.x, b.top - dc->origin.y, b.right - dc->origin.x, b.bottom - dc->origin.y};
    POINT p0 = dc->FromDevice(dc->Mirrored() ? b.right - 1 : b.left, b.top);
    POINT p1 = dc->FromDevice(dc->Mirrored() ? b.left - 1 : b.right, b.bottom);
    *lprect = {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x), std::max(p0.y, p1.y)};
    return clip.Complexity();
}

int GetClipRgn(HDC hdc, HRGN hrgn)
{
    auto dc = FindDC(hdc);
    auto r = FindRegion(hrgn);
    if (!dc || !r)
        return -1;
    if (!dc->st.clip)
        return 0;
    r->rgn = *dc->st.clip;
    return 1;
}

BOOL RectVisible(HDC hdc, const RECT* lprect)
{
    auto dc = FindDC(hdc);
    if (!dc || !lprect)
        return FALSE;
    RECT d = DeviceToSurface(*dc, dc->ToDeviceRect(lprect->left, lprect->top, lprect->right, lprect->bottom));
    return dc->Clip().Intersects(d);
}

BOOL PtVisible(HDC hdc, int x, int y)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    POINT p = dc->ToDevice(x, y);
    return dc->Clip().Contains(p.x + dc->origin.x, p.y + dc->origin.y);
}
