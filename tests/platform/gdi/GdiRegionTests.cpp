// Regions and clipping, checked against a pixel-set model.
#include "tests/support/platform/GdiTestSupport.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <set>

using namespace gditest;

namespace
{

// Checks regions and clip regions against answers worked out without region code: sets of pixels,
// an array of flags per pixel, or a predicate on x and y. The random tests carry out each
// operation twice, once on region handles and once on the model, then read the region back through
// PtInRegion and compare. A second check looks at the rectangle list itself, because a region can
// hold the right pixels in badly formed bands. The generators have fixed seeds, so a failing round
// comes back on the next run. The tests share no state: each one creates the handles it needs and
// deletes them at its end.
constexpr int kGrid = 24;
using Pixels = std::set<std::pair<int, int>>;

// Asks PtInRegion about each pixel from -2 to kGrid + 1 on both axes. The margin of two shows a
// region that spills over the grid, and it just holds the largest rectangle used here: a box of
// 0..24 grown by 2 runs from -2 to 26, whose last pixel is 25.
Pixels PixelsOf(HRGN rgn)
{
    Pixels p;
    for (int y = -2; y < kGrid + 2; ++y)
        for (int x = -2; x < kGrid + 2; ++x)
            if (PtInRegion(rgn, x, y))
                p.insert({x, y});
    return p;
}

// The model of CombineRgn. Only pixels of a or b are visited, since a pixel in neither is outside
// for all four modes. The last branch is the difference a minus b and also takes any mode not
// named before it, so pass only AND, OR, XOR or DIFF.
Pixels Apply(const Pixels& a, const Pixels& b, int mode)
{
    Pixels out;
    Pixels all = a;
    all.insert(b.begin(), b.end());
    for (auto& px : all)
    {
        bool inA = a.count(px), inB = b.count(px);
        bool in = mode == RGN_AND   ? inA && inB
                  : mode == RGN_OR  ? inA || inB
                  : mode == RGN_XOR ? inA != inB
                                    : inA && !inB;
        if (in)
            out.insert(px);
    }
    return out;
}

// The banded form is canonical: equal pixel sets give EqualRgn, and the rectangles never overlap.
void ExpectWellFormed(HRGN rgn)
{
    // With a null buffer GetRegionData returns the bytes it needs. The second call must return the
    // same number, or the rectangles read below would not be there; the ASSERT then leaves this
    // helper only, not the test that called it.
    DWORD size = GetRegionData(rgn, 0, nullptr);
    std::vector<char> buf(size);
    auto* data = reinterpret_cast<RGNDATA*>(buf.data());
    ASSERT_EQ(GetRegionData(rgn, size, data), size);
    const RECT* rects = reinterpret_cast<const RECT*>(buf.data() + sizeof(RGNDATAHEADER));
    for (DWORD i = 0; i < data->rdh.nCount; ++i)
    {
        EXPECT_LT(rects[i].left, rects[i].right);
        EXPECT_LT(rects[i].top, rects[i].bottom);
        if (i > 0)
        {
            // Rectangles come sorted by band, then from left to right. Within a band the left edge
            // must lie strictly beyond the previous right edge, because touching rectangles belong
            // in one: 0..5 followed by 5..9 fails, as 5 > 5 is false. A new band may start exactly
            // where the last one ended.
            bool sameBand = rects[i].top == rects[i - 1].top;
            EXPECT_TRUE(sameBand ? rects[i].left > rects[i - 1].right && rects[i].bottom == rects[i - 1].bottom
                                 : rects[i].top >= rects[i - 1].bottom);
        }
    }
}

} // namespace

TEST(GdiRegions, CombineRgnMatchesThePixelModelForRandomRectangleSets)
{
    std::mt19937 rng(7);
    // Both ends are included, so edges run from 0 to 24 and a rectangle may have them equal or in
    // reverse order.
    std::uniform_int_distribution<int> coord(0, kGrid);
    for (int round = 0; round < 60; ++round)
    {
        HRGN a = CreateRectRgn(0, 0, 0, 0), b = CreateRectRgn(0, 0, 0, 0);
        Pixels pa, pb;
        for (int k = 0; k < 4; ++k)
        {
            RECT ra{coord(rng), coord(rng), coord(rng), coord(rng)}, rb{coord(rng), coord(rng), coord(rng), coord(rng)};
            HRGN ta = CreateRectRgnIndirect(&ra), tb = CreateRectRgnIndirect(&rb);
            // The target is also the first operand, so this covers combining in place as well. XOR
            // on even steps cuts holes into a where rectangles overlap, which OR alone would not
            // do.
            CombineRgn(a, a, ta, k % 2 ? RGN_OR : RGN_XOR);
            CombineRgn(b, b, tb, RGN_OR);
            // The model takes its pixels from ta, not from the numbers in ra, so empty and
            // reversed rectangles need no special case and only the combining is under test.
            pa = Apply(pa, PixelsOf(ta), k % 2 ? RGN_OR : RGN_XOR);
            pb = Apply(pb, PixelsOf(tb), RGN_OR);
            DeleteObject(ta);
            DeleteObject(tb);
        }
        // Stops here if an operand is already wrong, since all four modes below would then fail
        // for a reason that is not theirs.
        ASSERT_EQ(PixelsOf(a), pa);
        for (int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF})
        {
            // CombineRgn writes into an existing region, so the target has to be created first,
            // even if empty.
            HRGN d = CreateRectRgn(0, 0, 0, 0);
            int type = CombineRgn(d, a, b, mode);
            Pixels expect = Apply(pa, pb, mode);
            EXPECT_EQ(PixelsOf(d), expect) << "round " << round << " mode " << mode;
            // An empty result must be NULLREGION. For any other result both SIMPLEREGION and
            // COMPLEXREGION pass, while NULLREGION and ERROR fail; the exact type is checked by
            // the tests with fixed rectangles.
            EXPECT_EQ(type, expect.empty() ? NULLREGION : type == SIMPLEREGION ? SIMPLEREGION : COMPLEXREGION);
            ExpectWellFormed(d);
            DeleteObject(d);
        }
        DeleteObject(a);
        DeleteObject(b);
    }
}

// A rectangle against a region, either way round: one that holds the other's box, one within it,
// one that cuts it, and two rectangles.
TEST(GdiRegions, CombineRgnWithOneRectangleMatchesThePixelModel)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coord(0, kGrid), grow(0, 2);
    for (int round = 0; round < 40; ++round)
    {
        HRGN a = CreateRectRgn(0, 0, 0, 0);
        const int parts = round % 4 == 0 ? 1 : 3; // every fourth round two plain rectangles
        for (int k = 0; k < parts; ++k)
        {
            HRGN t = CreateRectRgn(coord(rng), coord(rng), coord(rng), coord(rng));
            CombineRgn(a, a, t, RGN_OR);
            DeleteObject(t);
        }
        RECT box;
        GetRgnBox(a, &box);
        // The first rectangle holds the box, sharing an edge wherever grow gives 0. The second
        // lies one pixel within it, and the third falls anywhere. A box only one pixel wide, say
        // 5..6, makes the second one reversed, 6..5; the model follows because it reads its pixels
        // from the region made of it.
        const RECT rects[] = {
            {box.left - grow(rng), box.top - grow(rng), box.right + grow(rng), box.bottom + grow(rng)},
            {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1},
            {coord(rng), coord(rng), coord(rng), coord(rng)},
        };
        for (const RECT& rc : rects)
        {
            HRGN r = CreateRectRgnIndirect(&rc);
            const Pixels pa = PixelsOf(a), pr = PixelsOf(r);
            for (int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF})
                for (bool rectFirst : {false, true})
                {
                    // The order of the operands changes the answer for RGN_DIFF only. The other
                    // modes must give the same pixels both ways, whichever side the single
                    // rectangle is on.
                    HRGN d = CreateRectRgn(0, 0, 0, 0);
                    CombineRgn(d, rectFirst ? r : a, rectFirst ? a : r, mode);
                    const Pixels expect = rectFirst ? Apply(pr, pa, mode) : Apply(pa, pr, mode);
                    EXPECT_EQ(PixelsOf(d), expect)
                        << "round " << round << " mode " << mode << " rectangle first " << rectFirst;
                    // Starts from reversed extremes so that the first pixel sets all four edges.
                    // Right and bottom are exclusive, hence the + 1: the lone pixel 3,4 gives the
                    // box 3,4,4,5.
                    RECT bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN}, got;
                    for (auto [x, y] : expect)
                        bounds = {std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                                  std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
                    // With no pixels the loop leaves the extremes in place, while an empty region
                    // reports a box of zeros.
                    if (expect.empty())
                        bounds = {0, 0, 0, 0};
                    GetRgnBox(d, &got);
                    EXPECT_TRUE(got.left == bounds.left && got.top == bounds.top && got.right == bounds.right &&
                                got.bottom == bounds.bottom)
                        << "round " << round << " mode " << mode;
                    ExpectWellFormed(d);
                    DeleteObject(d);
                }
            DeleteObject(r);
        }
        DeleteObject(a);
    }
}

TEST(GdiRegions, RegionCallsReportTypesBoxesAndMembership)
{
    // The two squares overlap in 5..10 on both axes. AND leaves that one square, while DIFF leaves
    // an L shape whose box is still the whole of a.
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), d = CreateRectRgn(0, 0, 0, 0);
    struct Case
    {
        int mode;
        int type;
        RECT box;
    } cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}},  {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}}, {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}},
    };
    // The target d is used again without being cleared, so each case also shows that the result
    // replaces what the last one left there.
    for (const Case& c : cases)
    {
        EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.type) << c.mode;
        RECT box;
        EXPECT_EQ(GetRgnBox(d, &box), c.type);
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.top, c.box.top);
        EXPECT_EQ(box.right, c.box.right);
        EXPECT_EQ(box.bottom, c.box.bottom);
    }
    // Shares no pixel with a, so the intersection is empty.
    HRGN far = CreateRectRgn(50, 50, 60, 60);
    EXPECT_EQ(CombineRgn(d, a, far, RGN_AND), NULLREGION);
    // Moved to the coordinate limit (2^17) a region is cut there; moved past it, it is gone.
    EXPECT_EQ(OffsetRgn(far, (1 << 17) - 55, 0), SIMPLEREGION);
    RECT cut;
    GetRgnBox(far, &cut);
    // The left edge moves to 50 + 131072 - 55 = 131067, which is 5 short of the limit. The right
    // edge would land on 131077 and is cut to 131072, so five of the ten columns remain.
    EXPECT_EQ(cut.left, (1 << 17) - 5);
    EXPECT_EQ(cut.right, 1 << 17);
    EXPECT_EQ(OffsetRgn(far, 1 << 20, 0), NULLREGION);
    EXPECT_EQ(OffsetRgn(a, 3, 4), SIMPLEREGION);
    // From here on a covers 3..13 by 4..14. The checks below, and the XOR with b, use it in this
    // place.
    EXPECT_TRUE(PtInRegion(a, 3, 4));
    EXPECT_FALSE(PtInRegion(a, 13, 4)); // right edge excluded
    // Shares just one pixel with a, 12,13, which is its last. The next probe starts at 13,14 and
    // only touches the corner, which does not count as overlap.
    RECT probe{12, 13, 20, 20};
    EXPECT_TRUE(RectInRegion(a, &probe));
    probe = {13, 14, 20, 20};
    EXPECT_FALSE(RectInRegion(a, &probe));
    SetRectRgn(d, 3, 4, 13, 14);
    EXPECT_TRUE(EqualRgn(a, d));
    // Region data round-trips.
    CombineRgn(d, a, b, RGN_XOR);
    // The XOR is made of several rectangles, so the round trip carries more than a bounding box.
    // As before, the first call only asks for the size.
    DWORD size = GetRegionData(d, 0, nullptr);
    std::vector<char> buf(size);
    GetRegionData(d, size, reinterpret_cast<RGNDATA*>(buf.data()));
    HRGN back = ExtCreateRegion(nullptr, size, reinterpret_cast<RGNDATA*>(buf.data()));
    EXPECT_TRUE(EqualRgn(back, d));
    for (HRGN r : {a, b, d, far, back})
        DeleteObject(r);
}

TEST(GdiRegions, EllipticRegionsAreSymmetricAndInsideTheirBox)
{
    // Odd and even sides, a box away from the origin, and a single pixel, the smallest ellipse
    // that has any.
    for (RECT box : {RECT{0, 0, 9, 9}, RECT{2, 3, 12, 9}, RECT{1, 1, 2, 2}, RECT{0, 0, 20, 7}})
    {
        HRGN e = CreateEllipticRgnIndirect(&box);
        RECT got;
        GetRgnBox(e, &got);
        EXPECT_EQ(got.left, box.left);
        EXPECT_EQ(got.right, box.right);
        EXPECT_EQ(got.top, box.top);
        EXPECT_EQ(got.bottom, box.bottom);
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
            {
                // The mirror image within a half-open box: for 2..12 the last column is 11, so x =
                // 2 maps to 2 + 12 - 1 - 2 = 11. Without the - 1 it would map to 12, outside the
                // box.
                int mx = box.left + box.right - 1 - x, my = box.top + box.bottom - 1 - y;
                EXPECT_EQ(PtInRegion(e, x, y), PtInRegion(e, mx, y)) << x << "," << y;
                EXPECT_EQ(PtInRegion(e, x, y), PtInRegion(e, x, my)) << x << "," << y;
            }
        // The centre is in, the corners are out (for boxes bigger than 2x2).
        EXPECT_TRUE(PtInRegion(e, (box.left + box.right) / 2, (box.top + box.bottom) / 2));
        // In the 1x1 box the corner is also the centre, which has just been required to be in. One
        // corner is enough for the others, since the symmetry checks above tie the remaining three
        // to it.
        if (box.right - box.left > 2)
        {
            EXPECT_FALSE(PtInRegion(e, box.left, box.top));
        }
        DeleteObject(e);
    }
    // The corners are rounded by a 4x4 ellipse, so 0,0 and the last pixel 9,9 are cut off, while
    // the middles of the straight sides stay in up to the edge.
    HRGN round = CreateRoundRectRgn(0, 0, 10, 10, 4, 4);
    EXPECT_FALSE(PtInRegion(round, 0, 0));
    EXPECT_TRUE(PtInRegion(round, 0, 5));
    EXPECT_TRUE(PtInRegion(round, 5, 0));
    EXPECT_FALSE(PtInRegion(round, 9, 9));
    DeleteObject(round);
}

TEST(GdiRegions, PolygonRegionsFollowTheFillMode)
{
    // Two overlapping squares traced in the same direction: the overlap is a hole with ALTERNATE
    // and filled with WINDING.
    POINT pts[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {3, 3}, {9, 3}, {9, 9}, {3, 9}};
    // Splits the eight points into two closed squares of four; the counts must add up to the
    // length of pts. At 4,4 both squares enclose the point: two crossings are even, so ALTERNATE
    // leaves it out, while the winding number is 2, not zero, so WINDING fills it.
    INT counts[] = {4, 4};
    HRGN alt = CreatePolyPolygonRgn(pts, counts, 2, ALTERNATE);
    HRGN wind = CreatePolyPolygonRgn(pts, counts, 2, WINDING);
    EXPECT_FALSE(PtInRegion(alt, 4, 4));
    EXPECT_TRUE(PtInRegion(wind, 4, 4));
    EXPECT_TRUE(PtInRegion(alt, 1, 1));
    EXPECT_TRUE(PtInRegion(alt, 8, 8));
    // A rectangle polygon covers exactly its half-open rectangle.
    POINT sq[] = {{2, 2}, {7, 2}, {7, 5}, {2, 5}};
    HRGN rect = CreatePolygonRgn(sq, 4, ALTERNATE);
    HRGN expect = CreateRectRgn(2, 2, 7, 5);
    EXPECT_TRUE(EqualRgn(rect, expect));
    for (HRGN r : {alt, wind, rect, expect})
        DeleteObject(r);
}

// Each case sets its clip on a new canvas, and the whole canvas is then filled with black. The
// black pixels must be exactly those its predicate names, so a clip that lets through too much
// fails as well as one that lets through too little.
TEST(GdiRegions, EveryClipOperationLimitsAFillToItsRegion)
{
    struct Case
    {
        const char* name;
        std::function<void(HDC)> clip;
        std::function<bool(int, int)> inside;
    };
    // Makes a predicate for a half-open rectangle. It captures r by value because the returned
    // lambda outlives the call; by reference it would read a dead parameter.
    auto in = [](RECT r)
    { return [r](int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }; };
    HRGN a = CreateRectRgn(2, 2, 10, 10);
    HRGN b = CreateRectRgn(6, 6, 14, 14);
    Case cases[] = {
        {"select", [&](HDC dc) { SelectClipRgn(dc, a); }, in({2, 2, 10, 10})},
        {"and",
         [&](HDC dc)
         {
             SelectClipRgn(dc, a);
             ExtSelectClipRgn(dc, b, RGN_AND);
         },
         in({6, 6, 10, 10})},
        {"or",
         [&](HDC dc)
         {
             SelectClipRgn(dc, a);
             ExtSelectClipRgn(dc, b, RGN_OR);
         },
         [&](int x, int y) {
             return in({2, 2, 10, 10})(x, y) || in({6, 6, 14, 14})(x, y);
         }},
        {"xor",
         [&](HDC dc)
         {
             SelectClipRgn(dc, a);
             ExtSelectClipRgn(dc, b, RGN_XOR);
         },
         [&](int x, int y) {
             return in({2, 2, 10, 10})(x, y) != in({6, 6, 14, 14})(x, y);
         }},
        {"diff",
         [&](HDC dc)
         {
             SelectClipRgn(dc, a);
             ExtSelectClipRgn(dc, b, RGN_DIFF);
         },
         [&](int x, int y) {
             return in({2, 2, 10, 10})(x, y) && !in({6, 6, 14, 14})(x, y);
         }},
        {"copy then none",
         [&](HDC dc)
         {
             // RGN_COPY works with no clip selected before it. The null region afterwards removes
             // the clip rather than making it empty, so the whole canvas is painted.
             ExtSelectClipRgn(dc, a, RGN_COPY);
             SelectClipRgn(dc, nullptr);
         },
         in({0, 0, 16, 16})},
        {"intersect rect", [&](HDC dc) { IntersectClipRect(dc, 3, 4, 8, 12); }, in({3, 4, 8, 12})},
        {"exclude rect", [&](HDC dc) { ExcludeClipRect(dc, 3, 4, 8, 12); },
         [&](int x, int y) {
             return !in({3, 4, 8, 12})(x, y);
         }},
        {"offset",
         [&](HDC dc)
         {
             SelectClipRgn(dc, a);
             // Moves the clip 2..10 by 3 across and 1 up, giving 5..13 by 1..9.
             OffsetClipRgn(dc, 3, -1);
         },
         in({5, 1, 13, 9})},
        {"logical rect under an origin",
         [&](HDC dc)
         {
             // The rectangle is given in logical units: 0..3 under an origin of 2,2 becomes 2..5
             // on the canvas.
             SetViewportOrgEx(dc, 2, 2, nullptr);
             IntersectClipRect(dc, 0, 0, 3, 3);
         },
         in({2, 2, 5, 5})},
    };
    for (const Case& c : cases)
    {
        Canvas cv(16, 16);
        c.clip(cv.dc());
        // Puts the origin back so that the fill covers the canvas from 0,0. The clip is held in
        // device units and must stay where it was set: if it slid back to 0..3 with the origin,
        // the last case would fail.
        SetViewportOrgEx(cv.dc(), 0, 0, nullptr);
        RECT all{0, 0, 16, 16};
        FillRect(cv.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EXPECT_TRUE(cv.Covers(kBlack, c.inside)) << c.name;
    }
    DeleteObject(a);
    DeleteObject(b);
}

TEST(GdiRegions, ClipQueriesAnswerWhatIsVisible)
{
    Canvas c(16, 16);
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn answers 0 when no clip has been set, and 1 once there is one, which it then
    // copies into out.
    EXPECT_EQ(GetClipRgn(c.dc(), out), 0);
    RECT box;
    EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 16);
    EXPECT_EQ(IntersectClipRect(c.dc(), 2, 2, 6, 6), SIMPLEREGION);
    // Takes out the single pixel 3,3. The hole makes the clip complex but leaves its box at 2..6,
    // which is why the box checks below still see 2 and 6.
    EXPECT_EQ(ExcludeClipRect(c.dc(), 3, 3, 4, 4), COMPLEXREGION);
    EXPECT_EQ(GetClipRgn(c.dc(), out), 1);
    EXPECT_TRUE(PtInRegion(out, 2, 2));
    EXPECT_FALSE(PtInRegion(out, 3, 3));
    EXPECT_EQ(GetClipBox(c.dc(), &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.bottom, 6);
    EXPECT_TRUE(PtVisible(c.dc(), 2, 3));
    EXPECT_FALSE(PtVisible(c.dc(), 3, 3));
    // Touches the clip only at its exclusive corner, so nothing of it is visible. Starting at 5,5
    // instead, it shares that one pixel.
    RECT r{6, 6, 9, 9};
    EXPECT_FALSE(RectVisible(c.dc(), &r));
    r = {5, 5, 9, 9};
    EXPECT_TRUE(RectVisible(c.dc(), &r));
    // The pixel lies on the canvas but in the hole of the clip, and GetPixel answers CLR_INVALID
    // outside the clip.
    EXPECT_EQ(GetPixel(c.dc(), 3, 3), CLR_INVALID);
    // Intersecting adds to the clip already there: 2..6 and 10..12 have nothing in common.
    EXPECT_EQ(IntersectClipRect(c.dc(), 10, 10, 12, 12), NULLREGION);
    DeleteObject(out);
}

TEST(GdiRegions, RegionsOfManyRectanglesAreTheUnionWhicheverWayTheyAreBuilt)
{
    // Hundreds of rectangles (enough for the radix sort), overlapping or not, some inverted or
    // empty: ExtCreateRegion, OR-ing one at a time and the pixel model all agree, and hit tests
    // answer between the OR-ing (while unions wait to be merged).
    std::mt19937 rng(43);
    constexpr int kSide = 48;
    for (int round = 0; round < 12; ++round)
    {
        const int n = 200 + int(rng() % 400);
        // Sides are a remainder of this, so they run from 0 to 11 or from 0 to 3, and a side of 0
        // gives an empty rectangle.
        const int big = round % 3 == 0 ? 12 : 4; // some rounds overlap a lot
        std::vector<RECT> rects;
        std::vector<uint8_t> model(kSide * kSide, 0);
        for (int i = 0; i < n; ++i)
        {
            // Starts between -2 and 45, so some rectangles hang over the left and top of the model
            // and some over its right and bottom.
            int l = int(rng() % kSide) - 2, t = int(rng() % kSide) - 2;
            RECT r{l, t, l + int(rng() % big), t + int(rng() % big)};
            if (rng() % 8 == 0)
                std::swap(r.left, r.right);
            rects.push_back(r);
            // The model sorts the edges, so a reversed rectangle counts as the same area, and
            // clamps them to its square, since negative or large coordinates would index outside
            // the array. Equal edges mark nothing.
            for (int y = std::max(0, int(std::min(r.top, r.bottom)));
                 y < std::min<int>(kSide, std::max(r.top, r.bottom)); ++y)
                for (int x = std::max(0, int(std::min(r.left, r.right)));
                     x < std::min<int>(kSide, std::max(r.left, r.right)); ++x)
                    model[size_t(y * kSide + x)] = 1;
        }
        std::vector<char> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
        auto* rd = reinterpret_cast<RGNDATA*>(data.data());
        // The rectangles go in unsorted, overlapping and partly reversed, with a bounding box of
        // zeros in the header. The counts must match the buffer copied in below.
        rd->rdh = {sizeof(RGNDATAHEADER), RDH_RECTANGLES, DWORD(n), DWORD(n * sizeof(RECT)), {0, 0, 0, 0}};
        std::memcpy(data.data() + sizeof(RGNDATAHEADER), rects.data(), rects.size() * sizeof(RECT));
        HRGN made = ExtCreateRegion(nullptr, DWORD(data.size()), rd);
        HRGN grown = CreateRectRgn(0, 0, 0, 0), one = CreateRectRgn(0, 0, 0, 0);
        for (int i = 0; i < n; ++i)
        {
            const RECT& r = rects[size_t(i)];
            SetRectRgn(one, r.left, r.top, r.right, r.bottom);
            CombineRgn(grown, grown, one, RGN_OR);
            const LONG x0 = std::min(r.left, r.right), x1 = std::max(r.left, r.right);
            const LONG y0 = std::min(r.top, r.bottom), y1 = std::max(r.top, r.bottom);
            // Tests only now and then, so that many unions pile up between two hit tests. Empty
            // rectangles are skipped, as they have no pixel to ask about; for a width of 1 the
            // centre is x0 itself, which is in.
            if (i % 97 == 0 && x0 < x1 && y0 < y1)
            {
                EXPECT_TRUE(PtInRegion(grown, x0 + (x1 - x0) / 2, y0 + (y1 - y0) / 2));
            }
        }
        ExpectWellFormed(made);
        ExpectWellFormed(grown);
        // Compares the whole regions, including what lies outside the model's square; the loop
        // below checks just 0..47 on each axis.
        EXPECT_TRUE(EqualRgn(made, grown)) << "round " << round;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                ASSERT_EQ(PtInRegion(made, x, y) != 0, model[size_t(y * kSide + x)] != 0)
                    << "round " << round << " at " << x << "," << y;
        for (HRGN r : {made, grown, one})
            DeleteObject(r);
    }
}

TEST(GdiRegions, GrowingARegionAnswersTheExactTypeEachTime)
{
    // Unions that wait to be merged still report what the region has become.
    HRGN r = CreateRectRgn(0, 0, 0, 0), piece = CreateRectRgn(0, 0, 0, 0);
    struct Step
    {
        // The strips 0..10, 20..30 and 40..50 start apart. Filling 10..20 leaves a gap at 30..40,
        // so the region stays complex until the next step closes it into 0..50. The band below has
        // the same width and merges with it, the distant pixel breaks the shape up again, and the
        // last rectangle swallows everything.
        RECT add;
        int type;
    } steps[] = {
        {{0, 0, 10, 10}, SIMPLEREGION},    {{20, 0, 30, 10}, COMPLEXREGION}, {{40, 0, 50, 10}, COMPLEXREGION},
        {{10, 0, 20, 10}, COMPLEXREGION},  {{30, 0, 40, 10}, SIMPLEREGION},  {{0, 10, 50, 20}, SIMPLEREGION},
        {{60, 60, 61, 61}, COMPLEXREGION}, {{0, 0, 61, 61}, SIMPLEREGION},
    };
    for (const Step& s : steps)
    {
        SetRectRgn(piece, s.add.left, s.add.top, s.add.right, s.add.bottom);
        EXPECT_EQ(CombineRgn(r, r, piece, RGN_OR), s.type) << s.add.left << "," << s.add.top;
        // The piece is already part of r, so this second union changes no pixel and must report
        // the same type, now with the target as the second operand.
        EXPECT_EQ(CombineRgn(r, piece, r, RGN_OR), s.type) << "either operand order";
    }
    DeleteObject(piece);
    DeleteObject(r);
}
