// Lines, rectangles, ellipses, polygons, arcs and pixels.
//
// Pixel rules: rectangles are half open (right and bottom edges excluded). A one-pixel pen draws
// the outline on the box's edge pixels and the brush fills what is inside; without a pen the
// brush fills a box one pixel smaller on the right and bottom. A wider pen of width w is centred
// on the box's edge pixels (it reaches (w-1)/2 outside; PS_INSIDEFRAME keeps it inside). Lines
// leave out their end point; wide lines are round-capped and round-joined. Ellipses cover the
// pixels whose centres lie inside the ellipse inscribed in the box. A polygon's brush fills the
// pixels whose own point (x, y), the point a line through them passes, lies inside by the fill mode,
// a point on a left or top edge counting as inside and one on a right or bottom edge as outside (the
// rectangles' half-open rule); the pen then strokes the closed outline. Lines round each crossing to
// the nearest pixel and the fill starts at the first point at or right of it, so fill and outline
// always meet; without a pen the figure loses its right and bottom edges as a rectangle does: the
// arrow (0,0) (8,0) (4,4) fills rows of 8, 6, 4 and 2 pixels, and Rectangle(l, t, r, b) is the polygon
// (l,t) (r-1,t) (r-1,b-1) (l,b-1), with a pen or without. Polygon regions cover what the fill does.
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

namespace plat
{
namespace
{

// Collects pixels and spans row by row and builds a region of their union.
class SpanBuilder
{
public:
    void Add(int y, int x0, int x1)
    {
        if (x0 < x1)
            m_rows[y].emplace_back(x0, x1);
    }
    void Point(int x, int y) { Add(y, x, x + 1); }
    void AddRegion(const Region& r)
    {
        for (const RECT& rc : r.Rects())
            for (int y = rc.top; y < rc.bottom; ++y)
                Add(y, rc.left, rc.right);
    }
    Region Build() const
    {
        Region out;
        if (m_rows.empty())
            return out;
        int top = m_rows.begin()->first, bottom = m_rows.rbegin()->first + 1;
        std::vector<std::vector<std::pair<int, int>>> rows(static_cast<size_t>(bottom - top));
        for (auto& [y, spans] : m_rows)
            rows[size_t(y - top)] = spans;
        return Region::FromSpans(top, rows);
    }

private:
    std::map<int, std::vector<std::pair<int, int>>> m_rows;
};

// Dash patterns of one-pixel pens, in pixels: on, off, on, off...
const std::vector<int>& DashPattern(int style)
{
    static const std::vector<int> kDash{18, 6}, kDot{3, 3}, kDashDot{9, 6, 3, 6}, kDashDotDot{9, 3, 3, 3, 3, 3},
        kAlternate{1, 1}, kSolid{};
    switch (style)
    {
    case PS_DASH:
        return kDash;
    case PS_DOT:
        return kDot;
    case PS_DASHDOT:
        return kDashDot;
    case PS_DASHDOTDOT:
        return kDashDotDot;
    case PS_ALTERNATE:
        return kAlternate;
    default:
        return kSolid;
    }
}

// Whether drawing a pixel twice with a pattern/destination code leaves what drawing it once does,
// for either bit of the pattern.
bool Idempotent(uint8_t rop)
{
    for (uint32_t p : {0u, ~0u})
        for (uint32_t d : {0u, ~0u})
        {
            const uint32_t once = Rop3(rop, p, 0, d);
            if (Rop3(rop, p, 0, once) != once)
                return false;
        }
    return true;
}

// How a DC's pen draws: its colour, width and dashes, and where the style position stands.
// A thin solid pen whose code gives the same result drawn twice (every code but the inverting ones)
// paints each run of pixels straight through the clip as the line is walked; other pens gather
// their pixels into regions first, so that each pixel is drawn once.
struct Stroke
{
    DcObject& dc;
    bool none = false;
    int width = 1;
    const std::vector<int>* dashes = nullptr;
    int dashPos = 0;
    SpanBuilder on, off;
    std::optional<ClipPainter> direct;
    int runY = 0, runX0 = 0, runX1 = 0; // the run being walked (empty when runX0 == runX1)

    explicit Stroke(DcObject& d) : dc(d)
    {
        const PenObject* pen = d.st.pen.get();
        none = !pen || pen->LineStyle() == PS_NULL;
        if (none)
            return;
        // However wide, the width stays an int: a width the mapping makes INT_MIN has no int magnitude.
        width = int(std::clamp<long long>(std::llabs((long long)d.ScaleX(pen->width)), 1, INT_MAX));
        if (!pen->width)
            width = 1;
        if (width > 1)
            m_reach = d.Clip().Box();
        dashes = width == 1 ? &DashPattern(pen->LineStyle()) : nullptr;
        const uint8_t rop = Rop2ToRop3(d.st.rop2);
        if (width == 1 && dashes->empty() && Idempotent(rop) && !GenericRaster())
            direct.emplace(d, SolidPaint(d, PenColor(d)), rop);
    }
    ~Stroke() { Flush(); }
    void Flush()
    {
        if (runX0 != runX1)
            direct->Span(runY, runX0, runX1);
        runX0 = runX1 = 0;
    }
    bool OnPixel()
    {
        if (!dashes || dashes->empty())
            return true;
        int total = 0;
        for (int v : *dashes)
            total += v;
        int pos = dashPos++ % total;
        for (size_t i = 0; i < dashes->size(); ++i)
        {
            if (pos < (*dashes)[i])
                return i % 2 == 0;
            pos -= (*dashes)[i];
        }
        return true;
    }
    // A segment in surface coordinates; the end point is left out unless includeEnd.
    void Segment(POINT a, POINT b, bool includeEnd)
    {
        if (none)
            return;
        a = {ClampCoord(a.x), ClampCoord(a.y)};
        b = {ClampCoord(b.x), ClampCoord(b.y)};
        long long dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
        int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
        long long err = dx + dy;
        int x = a.x, y = a.y;
        for (;;)
        {
            bool end = x == b.x && y == b.y;
            if (end && !includeEnd)
                break;
            if (direct)
                Run(x, y);
            else
                Plot(x, y);
            if (end)
                break;
            long long e2 = 2 * err;
            if (e2 >= dy)
            {
                err += dy;
                x += sx;
            }
            if (e2 <= dx)
            {
                err += dx;
                y += sy;
            }
        }
    }
    // Runs grow along a row in either direction.
    [[gnu::always_inline]] inline void Run(int x, int y)
    {
        if (runX0 != runX1 && y == runY && x == runX1)
            ++runX1;
        else if (runX0 != runX1 && y == runY && x == runX0 - 1)
            --runX0;
        else
        {
            Flush();
            runY = y;
            runX0 = x;
            runX1 = x + 1;
        }
    }
    void Plot(int x, int y)
    {
        if (direct)
        {
            Run(x, y);
            return;
        }
        if (width == 1)
        {
            (OnPixel() ? on : off).Point(x, y);
            return;
        }
        Stamp(x, y);
    }
    // A wide pen stamps a disc of its width, centred on the point, at every point of the line. Only
    // what falls inside the clip box can show, so each stamp is cut to it; and once one stamp covers
    // the whole box no other can change a pixel.
    void Stamp(int x, int y)
    {
        const RECT& c = m_reach;
        if (m_covered || c.left >= c.right || c.top >= c.bottom)
            return;
        const long long left = (long long)x - width / 2, top = (long long)y - width / 2;
        const long long r0 = std::max<long long>(0, c.top - top), r1 = std::min<long long>(width, c.bottom - top);
        if (r0 >= r1 || left + width <= c.left || left >= c.right)
            return;
        // The disc is convex and its rows share one centre, so holding the box's four corners it
        // holds the box.
        int x0, x1, y0, y1;
        if (c.top - top >= 0 && c.bottom - 1 - top < width && DiskRow(int(c.top - top), x0, x1) &&
            DiskRow(int(c.bottom - 1 - top), y0, y1) && left + std::max(x0, y0) <= c.left &&
            left + std::min(x1, y1) >= c.right)
        {
            m_covered = true;
            return;
        }
        for (long long r = r0; r < r1; ++r)
        {
            if (!DiskRow(int(r), x0, x1))
                continue;
            const long long a = std::max<long long>(left + x0, c.left), b = std::min<long long>(left + x1, c.right);
            if (a < b)
                on.Add(int(top + r), int(a), int(b));
        }
    }
    // Row r of the pen's disc: the circle inscribed in a width x width square. The rows a stroke
    // asks for are remembered, for pens no wider than any drawing can be.
    bool DiskRow(int r, int& x0, int& x1)
    {
        const RECT square{0, 0, width, width};
        if (width > kCoordLimit)
            return EllipseRow(square, r, x0, x1);
        if (m_diskRows.empty())
            m_diskRows.assign(size_t(width), {1, 0});
        auto& [a, b] = m_diskRows[size_t(r)];
        if (a > b && !EllipseRow(square, r, a, b))
            a = b = 0;
        x0 = a;
        x1 = b;
        return a < b;
    }
    void Paint()
    {
        if (none)
            return;
        if (direct)
        {
            Flush();
            return;
        }
        uint8_t rop = Rop2ToRop3(dc.st.rop2);
        FillRegion(dc, m_covered ? Region(m_reach) : on.Build(), SolidPaint(dc, PenColor(dc)), rop);
        // The gaps of a styled line take the background colour in OPAQUE mode.
        if (dc.st.bkMode == OPAQUE && dashes && !dashes->empty())
            FillRegion(dc, off.Build(), SolidPaint(dc, dc.st.bkColor), rop);
    }

private:
    RECT m_reach{};                              // the clip box, all a wide pen's stamps can reach
    bool m_covered = false;                      // a stamp covered all of it
    std::vector<std::pair<int, int>> m_diskRows; // [x0, x1) per row of the disc; x0 > x1 not yet known
};

POINT ToSurface(DcObject& dc, int x, int y)
{
    POINT p = dc.ToDevice(x, y);
    return {p.x + dc.origin.x, p.y + dc.origin.y};
}

RECT ToSurfaceRect(DcObject& dc, int l, int t, int r, int b)
{
    return DeviceToSurface(dc, dc.ToDeviceRect(l, t, r, b));
}

Region Erode(const Region& r, int n)
{
    Region out = r;
    for (auto [dx, dy] : {std::pair{n, 0}, {-n, 0}, {0, n}, {0, -n}})
    {
        Region m = r;
        m.Offset(dx, dy);
        out = Region::Combine(out, m, RGN_AND);
    }
    return out;
}

// Grows a box by a on its left and top and b on its right and bottom. Pens as wide as an int can
// say push the edges past what an int holds, so they stop far beyond any surface instead.
RECT Inflate(RECT r, long long a, long long b)
{
    auto edge = [](long long v) { return int(std::clamp<long long>(v, -(1LL << 30), 1LL << 30)); };
    return {edge(r.left - a), edge(r.top - a), edge(r.right + b), edge(r.bottom + b)};
}

// Fills and outlines a closed shape made by `shape(box, fromRow, toRow)` (Rectangle, Ellipse,
// RoundRect), by the rules at the top of this file.
template <class ShapeFn>
void DrawBoxShape(DcObject& dc, RECT box, ShapeFn shape)
{
    const PenObject* pen = dc.st.pen.get();
    Paint brush = RealizeBrush(dc, dc.st.brush.get());
    uint8_t rop = Rop2ToRop3(dc.st.rop2);
    Stroke stroke(dc);
    if (stroke.none)
    {
        FillRegion(dc, shape(RECT{box.left, box.top, box.right - 1, box.bottom - 1}, INT_MIN, INT_MAX), brush, rop);
        return;
    }
    int w = stroke.width;
    RECT outer = box;
    if (w > 1 && pen->LineStyle() != PS_INSIDEFRAME)
        outer = Inflate(box, (w - 1) / 2, (w - 1) / 2);
    // A wide pen's shape may be far larger than the surface: only the rows of the clip box (and one
    // either side, so that no edge there looks like the shape's) can show. A styled one-pixel
    // outline keeps all its rows, as its dashes run over them in order.
    int fromRow = INT_MIN, toRow = INT_MAX;
    if (w > 1)
    {
        const RECT clip = dc.Clip().Box();
        fromRow = clip.top - 1;
        toRow = clip.bottom + 1;
    }
    Region full = shape(outer, fromRow, toRow);
    // A pen as wide as the shape leaves no inside: its stroke covers everything.
    const RECT in = Inflate(outer, -(long long)w, -(long long)w);
    Region inner = w == 1                                     ? Erode(full, 1)
                   : in.left < in.right && in.top < in.bottom ? shape(in, fromRow, toRow)
                                                              : Region();
    inner = Region::Combine(inner, full, RGN_AND);
    FillRegion(dc, inner, brush, rop);
    Region ring = Region::Combine(full, inner, RGN_DIFF);
    if (stroke.dashes && !stroke.dashes->empty() && w == 1)
    {
        // Styled outlines follow the outline pixels in scan order, which is exact for rectangles
        // and a fair approximation for curves.
        for (const RECT& r : ring.Rects())
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    stroke.Plot(x, y);
        stroke.Paint();
        return;
    }
    FillRegion(dc, ring, SolidPaint(dc, PenColor(dc)), rop);
}

void StrokePolyline(DcObject& dc, const POINT* pts, int n, bool closed)
{
    Stroke s(dc);
    if (s.none || n < 2)
        return;
    bool wide = s.width > 1;
    for (int i = 0; i + 1 < n; ++i)
        s.Segment(ToSurface(dc, pts[i].x, pts[i].y), ToSurface(dc, pts[i + 1].x, pts[i + 1].y), wide);
    if (closed)
        s.Segment(ToSurface(dc, pts[n - 1].x, pts[n - 1].y), ToSurface(dc, pts[0].x, pts[0].y), wide);
    s.Paint();
}

std::vector<std::vector<POINT>> ToSurfacePolys(DcObject& dc, const POINT* apt, const INT* counts, int npoly)
{
    std::vector<std::vector<POINT>> polys;
    const POINT* p = apt;
    for (int i = 0; i < npoly; ++i)
    {
        std::vector<POINT> poly;
        for (int k = 0; k < counts[i]; ++k)
            poly.push_back(ToSurface(dc, p[k].x, p[k].y));
        p += counts[i];
        polys.push_back(std::move(poly));
    }
    return polys;
}

enum class ArcKind
{
    Arc,
    Pie,
    Chord
};

// Angle of a point about the centre, counter-clockwise on screen, in [0, 2*pi).
double ScreenAngle(double x, double y, double cx, double cy)
{
    double a = std::atan2(-(y - cy), x - cx);
    return a < 0 ? a + 2 * M_PI : a;
}

bool InSweep(double a, double from, double to)
{
    double span = to - from;
    if (span <= 0)
        span += 2 * M_PI;
    double d = a - from;
    if (d < 0)
        d += 2 * M_PI;
    return d <= span;
}

BOOL DrawArc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye, ArcKind kind)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    RECT box = ToSurfaceRect(*dc, l, t, r, b);
    POINT ps = ToSurface(*dc, xs, ys), pe = ToSurface(*dc, xe, ye);
    double cx = (box.left + box.right - 1) / 2.0, cy = (box.top + box.bottom - 1) / 2.0;
    double from = ScreenAngle(ps.x, ps.y, cx, cy), to = ScreenAngle(pe.x, pe.y, cx, cy);
    if (dc->Mirrored())
        std::swap(from, to);
    Region full = EllipseRegion(box);
    auto sector = [&](const Region& rg)
    {
        SpanBuilder sb;
        for (const RECT& rc : rg.Rects())
            for (int y = rc.top; y < rc.bottom; ++y)
                for (int x = rc.left; x < rc.right; ++x)
                    if (InSweep(ScreenAngle(x, y, cx, cy), from, to))
                        sb.Point(x, y);
        return sb.Build();
    };
    Region outline = Region::Combine(full, Erode(full, 1), RGN_DIFF);
    uint8_t rop = Rop2ToRop3(dc->st.rop2);
    // Where the arc starts and ends on the outline.
    double sx = cx + std::cos(from) * (box.right - box.left) / 2.0,
           sy = cy - std::sin(from) * (box.bottom - box.top) / 2.0;
    double ex = cx + std::cos(to) * (box.right - box.left) / 2.0, ey = cy - std::sin(to) * (box.bottom - box.top) / 2.0;
    if (kind != ArcKind::Arc)
    {
        Region fill;
        if (kind == ArcKind::Pie)
        {
            fill = sector(full);
        }
        else
        {
            // The chord keeps the side of the line start-end that holds the arc's middle.
            double mid = from + ((to > from ? to - from : to - from + 2 * M_PI) / 2);
            double mx = cx + std::cos(mid), my = cy - std::sin(mid);
            auto side = [&](double x, double y) { return (ex - sx) * (y - sy) - (ey - sy) * (x - sx); };
            bool midSide = side(mx, my) >= 0;
            SpanBuilder sb;
            for (const RECT& rc : full.Rects())
                for (int y = rc.top; y < rc.bottom; ++y)
                    for (int x = rc.left; x < rc.right; ++x)
                        if ((side(x, y) >= 0) == midSide)
                            sb.Point(x, y);
            fill = sb.Build();
        }
        FillRegion(*dc, fill, RealizeBrush(*dc, dc->st.brush.get()), rop);
    }
    Stroke s(*dc);
    if (s.none)
        return TRUE;
    Region arc = sector(outline);
    FillRegion(*dc, arc, SolidPaint(*dc, PenColor(*dc)), rop);
    POINT a{int(std::lround(sx)), int(std::lround(sy))}, e{int(std::lround(ex)), int(std::lround(ey))};
    POINT c{int(std::lround(cx)), int(std::lround(cy))};
    if (kind == ArcKind::Pie)
    {
        s.Segment(c, a, true);
        s.Segment(c, e, true);
    }
    else if (kind == ArcKind::Chord)
    {
        s.Segment(a, e, true);
    }
    s.Paint();
    return TRUE;
}

} // namespace
} // namespace plat

using namespace plat;

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    if (lppt)
        *lppt = dc->st.curPos;
    dc->st.curPos = {x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    POINT pts[2] = {dc->st.curPos, {x, y}};
    StrokePolyline(*dc, pts, 2, false);
    dc->st.curPos = {x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* apt, int cpt)
{
    auto dc = FindDC(hdc);
    if (!dc || !apt || cpt < 2)
        return FALSE;
    StrokePolyline(*dc, apt, cpt, false);
    return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* apt, DWORD cpt)
{
    auto dc = FindDC(hdc);
    if (!dc || !apt)
        return FALSE;
    std::vector<POINT> pts{dc->st.curPos};
    pts.insert(pts.end(), apt, apt + cpt);
    StrokePolyline(*dc, pts.data(), int(pts.size()), false);
    if (cpt)
        dc->st.curPos = apt[cpt - 1];
    return TRUE;
}

BOOL PolyPolyline(HDC hdc, const POINT* apt, const DWORD* asz, DWORD csz)
{
    auto dc = FindDC(hdc);
    if (!dc || !apt || !asz)
        return FALSE;
    const POINT* p = apt;
    for (DWORD i = 0; i < csz; ++i)
    {
        StrokePolyline(*dc, p, int(asz[i]), false);
        p += asz[i];
    }
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    DrawBoxShape(*dc, ToSurfaceRect(*dc, left, top, right, bottom), [](RECT r, int, int) { return Region(r); });
    return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    int cw = std::abs(dc->ScaleX(width)), ch = std::abs(dc->ScaleY(height));
    DrawBoxShape(*dc, ToSurfaceRect(*dc, left, top, right, bottom),
                 [&](RECT r, int from, int to) { return RoundRectRegion(r, cw, ch, from, to); });
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    DrawBoxShape(*dc, ToSurfaceRect(*dc, left, top, right, bottom),
                 [](RECT r, int from, int to) { return EllipseRegion(r, from, to); });
    return TRUE;
}

BOOL PolyPolygon(HDC hdc, const POINT* apt, const INT* asz, int csz)
{
    auto dc = FindDC(hdc);
    if (!dc || !apt || !asz || csz <= 0)
        return FALSE;
    for (int i = 0; i < csz; ++i)
        if (asz[i] < 2)
            return FALSE;
    FillRegion(*dc, PolygonRegion(ToSurfacePolys(*dc, apt, asz, csz), dc->st.polyFillMode),
               RealizeBrush(*dc, dc->st.brush.get()), Rop2ToRop3(dc->st.rop2));
    const POINT* p = apt;
    for (int i = 0; i < csz; ++i)
    {
        StrokePolyline(*dc, p, asz[i], true);
        p += asz[i];
    }
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* apt, int cpt)
{
    INT n = cpt;
    return PolyPolygon(hdc, apt, &n, 1);
}

BOOL Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return DrawArc(hdc, x1, y1, x2, y2, x3, y3, x4, y4, ArcKind::Arc);
}
BOOL Pie(HDC hdc, int l, int t, int r, int b, int x1, int y1, int x2, int y2)
{
    return DrawArc(hdc, l, t, r, b, x1, y1, x2, y2, ArcKind::Pie);
}
BOOL Chord(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return DrawArc(hdc, x1, y1, x2, y2, x3, y3, x4, y4, ArcKind::Chord);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    auto dc = FindDC(hdc);
    if (!dc || !dc->Pixels())
        return CLR_INVALID;
    POINT p = ToSurface(*dc, x, y);
    if (!dc->Clip().Contains(p.x, p.y))
        return CLR_INVALID;
    Surface& s = *dc->Target();
    s.Set(p.x, p.y, s.FromColor(color));
    return s.GetColor(p.x, p.y);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color)
{
    return SetPixel(hdc, x, y, color) != CLR_INVALID;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    auto dc = FindDC(hdc);
    if (!dc || !dc->Pixels())
        return CLR_INVALID;
    POINT p = ToSurface(*dc, x, y);
    if (!dc->Clip().Contains(p.x, p.y))
        return CLR_INVALID;
    return dc->Target()->GetColor(p.x, p.y);
}

COLORREF GetNearestColor(HDC hdc, COLORREF color)
{
    auto dc = FindDC(hdc);
    if (!dc || !dc->Target())
        return CLR_INVALID;
    return dc->Target()->bpp == 1 ? (ColorIsWhite(color) ? RGB(255, 255, 255) : 0) : (color & 0x00FFFFFF);
}
