// Polygons in pixels: the brush fill meets the pen's outline with no pixel between them on any side
// or slope, small arrow glyphs come out whole, and a polygon region covers what the fill does.
#include "tests/support/platform/GdiTestSupport.h"

#include <deque>
#include <random>
#include <string>
#include <vector>

using namespace gditest;

namespace
{

constexpr COLORREF kPen = kBlack, kBrush = kRed;

// Rows of the canvas joined by '/': '#' the pen, 'o' the brush, '.' the white background.
std::string Rows(const Canvas& c)
{
    std::string s;
    for (int y = 0; y < c.height(); ++y)
    {
        if (y)
            s += '/';
        for (int x = 0; x < c.width(); ++x)
            s += c.At(x, y) == kPen ? '#' : c.At(x, y) == kBrush ? 'o' : c.At(x, y) == kWhite ? '.' : '?';
    }
    return s;
}

// Draws with a black one-pixel pen (or none) and a red brush on white.
void DrawPolygon(Canvas& c, const std::vector<POINT>& pts, bool pen, int mode = ALTERNATE)
{
    Selected p(c.dc(), pen ? CreatePen(PS_SOLID, 1, kPen) : GetStockObject(NULL_PEN), pen);
    Selected b(c.dc(), CreateSolidBrush(kBrush));
    SetPolyFillMode(c.dc(), mode);
    Polygon(c.dc(), pts.data(), int(pts.size()));
}

TEST(GdiPolygon, ArrowGlyphsComeOutWholeWithAndWithoutAPen)
{
    // With a pen the outline's every pixel is drawn and the brush fills all it encloses, so an arrow
    // is the same shape whichever way it points. Without one the fill alone is half-open like a
    // rectangle's: a point on a left or top edge is in, on a right or bottom edge out.
    struct Case
    {
        const char* name;
        std::vector<POINT> pts;
        bool pen;
        const char* rows;
    } cases[] = {
        {"down 9x5", {{0, 0}, {8, 0}, {4, 4}}, true, "#########/.#ooooo#./..#ooo#../...#o#.../....#...."},
        {"down 9x5", {{0, 0}, {4, 4}, {8, 0}}, false, "oooooooo./.oooooo../..oooo.../...oo..../........."},
        {"up 9x5", {{0, 4}, {4, 0}, {8, 4}}, true, "....#..../...#o#.../..#ooo#../.#ooooo#./#########"},
        {"up 9x5", {{0, 4}, {4, 0}, {8, 4}}, false, "........./...oo..../..oooo.../.oooooo../........."},
        {"down 5x3", {{0, 0}, {4, 0}, {2, 2}}, true, "#####/.#o#./..#.."},
        {"down 5x3", {{0, 0}, {4, 0}, {2, 2}}, false, "oooo./.oo../....."},
        {"up 5x3", {{2, 0}, {4, 2}, {0, 2}}, true, "..#../.#o#./#####"},
        {"up 5x3", {{2, 0}, {4, 2}, {0, 2}}, false, "...../.oo../....."},
        {"left 3x5", {{2, 0}, {2, 4}, {0, 2}}, true, "..#/.##/#o#/.##/..#"},
        {"left 3x5", {{2, 0}, {2, 4}, {0, 2}}, false, ".../.o./oo./.o./..."},
        {"right 3x5", {{0, 0}, {2, 2}, {0, 4}}, true, "#../##./#o#/##./#.."},
        {"right 3x5", {{0, 0}, {2, 2}, {0, 4}}, false, ".../o../oo./o../..."},
        {"down 7x4", {{6, 0}, {0, 0}, {3, 3}}, true, "#######/.#ooo#./..#o#../...#..."},
        {"down 7x4", {{6, 0}, {0, 0}, {3, 3}}, false, "oooooo./.oooo../..oo.../......."},
        {"up 7x4", {{3, 0}, {6, 3}, {0, 3}}, true, "...#.../..#o#../.#ooo#./#######"},
        {"up 7x4", {{3, 0}, {6, 3}, {0, 3}}, false, "......./..oo.../.oooo../......."},
        {"left 4x7", {{3, 0}, {3, 6}, {0, 3}}, true, "...#/..##/.#o#/#oo#/.#o#/..##/...#"},
        {"left 4x7", {{3, 0}, {3, 6}, {0, 3}}, false, "..../..o./.oo./ooo./.oo./..o./...."},
        {"right 4x7", {{0, 6}, {0, 0}, {3, 3}}, true, "#.../##../#o#./#oo#/#o#./##../#..."},
        {"right 4x7", {{0, 6}, {0, 0}, {3, 3}}, false, "..../o.../oo../ooo./oo../o.../...."},
    };
    for (const Case& k : cases)
    {
        int w = 0, h = 0;
        for (POINT p : k.pts)
        {
            w = std::max(w, int(p.x) + 1);
            h = std::max(h, int(p.y) + 1);
        }
        Canvas c(w, h);
        DrawPolygon(c, k.pts, k.pen);
        EXPECT_EQ(Rows(c), k.rows) << k.name << (k.pen ? " with a pen" : " without a pen");
    }
}

// What a flood through 4-connected pixels of the given kinds reaches from the canvas's border and
// from the seeds.
std::vector<bool> Reached(const Canvas& c, const std::vector<POINT>& seeds, const std::function<bool(COLORREF)>& open)
{
    const int w = c.width(), h = c.height();
    std::vector<bool> seen(size_t(w * h));
    std::deque<POINT> todo;
    auto push = [&](int x, int y)
    {
        if (x >= 0 && y >= 0 && x < w && y < h && !seen[size_t(y * w + x)] && open(c.At(x, y)))
        {
            seen[size_t(y * w + x)] = true;
            todo.push_back({x, y});
        }
    };
    for (int i = 0; i < w; ++i)
    {
        push(i, 0);
        push(i, h - 1);
    }
    for (int i = 0; i < h; ++i)
    {
        push(0, i);
        push(w - 1, i);
    }
    for (POINT s : seeds)
        push(s.x, s.y);
    while (!todo.empty())
    {
        const POINT p = todo.front();
        todo.pop_front();
        push(p.x + 1, p.y);
        push(p.x - 1, p.y);
        push(p.x, p.y + 1);
        push(p.x, p.y - 1);
    }
    return seen;
}

// The outline fences the fill in: from outside (and from the holes' seeds) every white pixel is
// reached without crossing the pen, and no brush pixel is.
::testing::AssertionResult Fenced(const Canvas& c, const std::vector<POINT>& holes)
{
    const std::vector<bool> white = Reached(c, holes, [](COLORREF p) { return p == kWhite; });
    const std::vector<bool> open = Reached(c, holes, [](COLORREF p) { return p != kPen; });
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
        {
            const size_t i = size_t(y * c.width() + x);
            if (c.At(x, y) == kWhite && !white[i])
                return ::testing::AssertionFailure() << "unpainted pixel inside at " << x << "," << y << "\n"
                                                     << Rows(c);
            if (c.At(x, y) == kBrush && open[i])
                return ::testing::AssertionFailure() << "the brush outside the outline at " << x << "," << y << "\n"
                                                     << Rows(c);
        }
    return ::testing::AssertionSuccess();
}

struct Figure
{
    std::string name;
    std::vector<std::vector<POINT>> polys;
    std::vector<POINT> holes; // a point in each area the fill mode leaves out within the outline
};

// Triangles of every slope from one corner and fans of them traced both ways, concave shapes, a
// square with a hole and a five-pointed star, placed 2 pixels in from the canvas's edges.
std::vector<Figure> Figures()
{
    std::vector<Figure> out;
    std::vector<POINT> ring; // every second point round the border of a 17x17 box
    for (int i = 0; i < 16; i += 2)
        ring.push_back({2 + i, 2});
    for (int i = 0; i < 16; i += 2)
        ring.push_back({18, 2 + i});
    for (int i = 0; i < 16; i += 2)
        ring.push_back({18 - i, 18});
    for (int i = 0; i < 16; i += 2)
        ring.push_back({2, 18 - i});
    for (size_t i = 0; i < ring.size(); ++i)
        for (size_t j = i + 1; j < ring.size(); j += 3)
        {
            const std::string name = "triangle to " + std::to_string(ring[i].x) + "," + std::to_string(ring[i].y) +
                                     " and " + std::to_string(ring[j].x) + "," + std::to_string(ring[j].y);
            out.push_back({name, {{{10, 10}, ring[i], ring[j]}}, {}});
            out.push_back({name + " reversed", {{ring[j], ring[i], {10, 10}}}, {}});
        }
    std::mt19937 rng(3);
    for (int i = 0; i < 150; ++i)
    {
        std::vector<POINT> t(3);
        for (POINT& p : t)
            p = {LONG(2 + rng() % 17), LONG(2 + rng() % 17)};
        out.push_back({"random triangle " + std::to_string(i), {t}, {}});
    }
    out.push_back({"chevron", {{{2, 2}, {10, 8}, {18, 2}, {18, 8}, {10, 16}, {2, 8}}}, {}});
    out.push_back({"notched", {{{2, 2}, {18, 2}, {18, 18}, {12, 18}, {10, 6}, {8, 18}, {2, 18}}}, {}});
    out.push_back({"lean", {{{3, 2}, {18, 17}, {17, 18}, {2, 3}}}, {}});
    out.push_back({"square with a hole",
                   {{{2, 2}, {18, 2}, {18, 18}, {2, 18}}, {{7, 7}, {13, 7}, {13, 13}, {7, 13}}},
                   {{10, 10}}});
    out.push_back({"diamond with a hole",
                   {{{10, 2}, {18, 10}, {10, 18}, {2, 10}}, {{10, 6}, {14, 10}, {10, 14}, {6, 10}}},
                   {{10, 10}}});
    return out;
}

TEST(GdiPolygon, TheFillMeetsTheOutlineOnEverySideAndSlope)
{
    for (const Figure& f : Figures())
    {
        Canvas c(21, 21);
        Selected p(c.dc(), CreatePen(PS_SOLID, 1, kPen));
        Selected b(c.dc(), CreateSolidBrush(kBrush));
        std::vector<POINT> pts;
        std::vector<INT> counts;
        for (const auto& poly : f.polys)
        {
            pts.insert(pts.end(), poly.begin(), poly.end());
            counts.push_back(INT(poly.size()));
        }
        PolyPolygon(c.dc(), pts.data(), counts.data(), int(counts.size()));
        EXPECT_TRUE(Fenced(c, f.holes)) << f.name;
    }
    // A star whose middle is outside with ALTERNATE and inside with WINDING; its crossing strokes
    // lie over the fill.
    const std::vector<POINT> star{{10, 1}, {16, 19}, {1, 7}, {19, 7}, {4, 19}};
    for (int mode : {ALTERNATE, WINDING})
    {
        Canvas c(21, 21);
        DrawPolygon(c, star, true, mode);
        EXPECT_TRUE(Fenced(c, mode == ALTERNATE ? std::vector<POINT>{{10, 11}} : std::vector<POINT>{}))
            << (mode == ALTERNATE ? "ALTERNATE" : "WINDING");
        EXPECT_EQ(c.At(10, 11), mode == ALTERNATE ? kWhite : kBrush);
    }
}

TEST(GdiPolygon, ARegionOfThePointsCoversWhatTheFillDoes)
{
    // Callers clip by one and fill by the other: FillRgn of the region and the pen-less fill agree.
    std::vector<Figure> figures = Figures();
    figures.push_back({"star", {{{10, 1}, {16, 19}, {1, 7}, {19, 7}, {4, 19}}}, {}});
    for (const Figure& f : figures)
        for (int mode : {ALTERNATE, WINDING})
        {
            std::vector<POINT> pts;
            std::vector<INT> counts;
            for (const auto& poly : f.polys)
            {
                pts.insert(pts.end(), poly.begin(), poly.end());
                counts.push_back(INT(poly.size()));
            }
            Canvas filled(21, 21), region(21, 21);
            {
                Selected p(filled.dc(), GetStockObject(NULL_PEN), false);
                Selected b(filled.dc(), CreateSolidBrush(kBrush));
                SetPolyFillMode(filled.dc(), mode);
                PolyPolygon(filled.dc(), pts.data(), counts.data(), int(counts.size()));
            }
            HRGN rgn = counts.size() == 1 ? CreatePolygonRgn(pts.data(), int(pts.size()), mode)
                                          : CreatePolyPolygonRgn(pts.data(), counts.data(), int(counts.size()), mode);
            HBRUSH brush = CreateSolidBrush(kBrush);
            FillRgn(region.dc(), rgn, brush);
            DeleteObject(brush);
            DeleteObject(rgn);
            EXPECT_EQ(Rows(region), Rows(filled)) << f.name << (mode == WINDING ? " WINDING" : " ALTERNATE");
        }
}

TEST(GdiPolygon, ARectangleIsThePolygonThroughItsOutlinePixels)
{
    // Rectangle(l, t, r, b) outlines the pixels l..r-1 by t..b-1: the polygon through those corners
    // draws the same pixels, with a pen and without one (which leaves out the right and bottom).
    for (RECT r : {RECT{1, 1, 9, 6}, RECT{3, 2, 5, 9}, RECT{0, 0, 10, 10}, RECT{4, 4, 6, 6}})
        for (bool pen : {true, false})
        {
            Canvas rect(10, 10), poly(10, 10);
            {
                Selected p(rect.dc(), pen ? CreatePen(PS_SOLID, 1, kPen) : GetStockObject(NULL_PEN), pen);
                Selected b(rect.dc(), CreateSolidBrush(kBrush));
                Rectangle(rect.dc(), r.left, r.top, r.right, r.bottom);
            }
            DrawPolygon(poly,
                        {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}},
                        pen);
            EXPECT_EQ(Rows(poly), Rows(rect)) << r.left << "," << r.top << "," << r.right << "," << r.bottom
                                              << (pen ? " with a pen" : " without a pen");
        }
}

} // namespace
