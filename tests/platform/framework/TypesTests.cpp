/*
 * Checks the arithmetic of rectangles, points and sizes on fixed coordinates, without making a
 * window. The set operations are table-driven: a row gives two source rectangles, the expected
 * return value and the expected result, and the loop prints the row's name when a check fails.
 * Intersection and union are checked through both the method and the operator, which must agree.
 * The moving and resizing test instead carries one rectangle through a chain of steps, so each
 * expectation there depends on the steps before it.
 */
#include "platform/framework/core/Types.h"
#include "tests/support/platform/FrameworkPrinters.h"

#include <gtest/gtest.h>

namespace
{

TEST(Rect, RightAndBottomEdgesAreExclusive)
{
    const CRect rc(10, 20, 30, 40);
    EXPECT_TRUE(rc.PtInRect(CPoint(10, 20)));
    EXPECT_TRUE(rc.PtInRect(CPoint(29, 39)));
    EXPECT_FALSE(rc.PtInRect(CPoint(30, 39)));
    EXPECT_FALSE(rc.PtInRect(CPoint(29, 40)));
    EXPECT_EQ(rc.Width(), 20);
    EXPECT_EQ(rc.Size(), CSize(20, 20));
    EXPECT_EQ(rc.CenterPoint(), CPoint(20, 30));
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    // The width 5..8 is fine, but bottom 2 lies above top 9: one inverted axis is enough to be
    // empty, while null needs four zero coordinates.
    EXPECT_TRUE(CRect(5, 9, 8, 2).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 9, 8, 2).IsRectNull());
    EXPECT_TRUE(CRect().IsRectNull());
}

struct RectOpCase
{
    const char* name;
    RECT a;
    RECT b;
    BOOL expectResult;
    RECT expect;
};

TEST(Rect, IntersectionOfDisjointOrTouchingRectsIsAllZero)
{
    const RectOpCase cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 20, 20}, TRUE, {5, 5, 10, 10}},
        {"touching edge", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}},
        {"touching corner", {0, 0, 10, 10}, {10, 10, 20, 20}, FALSE, {0, 0, 0, 0}},
        {"disjoint", {0, 0, 10, 10}, {50, 50, 60, 60}, FALSE, {0, 0, 0, 0}},
        {"one empty", {0, 0, 10, 10}, {2, 2, 2, 8}, FALSE, {0, 0, 0, 0}},
        {"contained", {0, 0, 10, 10}, {2, 3, 4, 5}, TRUE, {2, 3, 4, 5}},
    };
    for (const auto& c : cases)
    {
        // Starts non-zero, so a failed intersection has to write zeros and cannot pass by leaving
        // the target alone.
        CRect r(99, 99, 99, 99);
        EXPECT_EQ(r.IntersectRect(&c.a, &c.b), c.expectResult) << c.name;
        EXPECT_EQ(r, CRect(c.expect)) << c.name;
        EXPECT_EQ(CRect(c.a) & c.b, CRect(c.expect)) << c.name;
    }
}

TEST(Rect, UnionIgnoresEmptyRects)
{
    const RectOpCase cases[] = {
        {"both", {0, 0, 10, 10}, {20, 5, 30, 8}, TRUE, {0, 0, 30, 10}},
        {"second empty far away", {0, 0, 10, 10}, {100, 100, 100, 200}, TRUE, {0, 0, 10, 10}},
        {"first empty far away", {-50, -50, -60, -40}, {1, 2, 3, 4}, TRUE, {1, 2, 3, 4}},
        {"both empty", {5, 5, 5, 5}, {7, 7, 1, 1}, FALSE, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        CRect r;
        EXPECT_EQ(r.UnionRect(&c.a, &c.b), c.expectResult) << c.name;
        EXPECT_EQ(r, CRect(c.expect)) << c.name;
        EXPECT_EQ(CRect(c.a) | c.b, CRect(c.expect)) << c.name;
    }
}

// The second rectangle must span the first in one direction and reach one of its edges. The left
// strip covers x up to 4 over the full height and leaves 4..10; the middle band would leave two
// pieces, so the source comes back whole, still with TRUE.
TEST(Rect, SubtractOnlyCutsWhenTheRestIsARectangle)
{
    const RectOpCase cases[] = {
        {"left strip", {0, 0, 10, 10}, {-5, -1, 4, 11}, TRUE, {4, 0, 10, 10}},
        {"right strip", {0, 0, 10, 10}, {6, 0, 12, 10}, TRUE, {0, 0, 6, 10}},
        {"top strip", {0, 0, 10, 10}, {0, -3, 10, 2}, TRUE, {0, 2, 10, 10}},
        {"bottom strip", {0, 0, 10, 10}, {-1, 7, 11, 20}, TRUE, {0, 0, 10, 7}},
        {"middle hole", {0, 0, 10, 10}, {2, 2, 8, 8}, TRUE, {0, 0, 10, 10}},
        {"corner", {0, 0, 10, 10}, {5, 5, 20, 20}, TRUE, {0, 0, 10, 10}},
        {"middle band", {0, 0, 10, 10}, {3, -1, 6, 11}, TRUE, {0, 0, 10, 10}},
        {"disjoint", {0, 0, 10, 10}, {20, 20, 30, 30}, TRUE, {0, 0, 10, 10}},
        {"covered", {0, 0, 10, 10}, {-1, -1, 11, 11}, FALSE, {0, 0, 0, 0}},
        {"source empty", {3, 3, 3, 10}, {0, 0, 1, 1}, FALSE, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        CRect r(99, 99, 99, 99);
        EXPECT_EQ(r.SubtractRect(&c.a, &c.b), c.expectResult) << c.name;
        EXPECT_EQ(r, CRect(c.expect)) << c.name;
    }
}

TEST(Rect, MovesInflatesAndNormalises)
{
    CRect rc(10, 10, 20, 30);
    rc.MoveToXY(0, 5);
    EXPECT_EQ(rc, CRect(0, 5, 10, 25));
    rc.InflateRect(1, 2);
    EXPECT_EQ(rc, CRect(-1, 3, 11, 27));
    rc.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(rc, CRect(0, 5, 8, 23));
    const CRect margins(1, 1, 2, 2);
    // Margins push each edge outwards: 0-1, 5-1, 8+2 and 23+2 give (-1, 4, 10, 25).
    EXPECT_EQ(rc + &margins, CRect(-1, 4, 10, 25));
    EXPECT_EQ(rc - &margins, CRect(1, 6, 6, 21));
    EXPECT_EQ(rc + CPoint(10, 100), CRect(10, 105, 18, 123));
    EXPECT_EQ(rc - CSize(1, 1), CRect(-1, 4, 7, 22));
    rc += CPoint(1, 1);
    EXPECT_EQ(rc.TopLeft(), CPoint(1, 6));
    EXPECT_EQ(rc.BottomRight(), CPoint(9, 24));

    CRect flipped(10, 20, 0, 5);
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, CRect(0, 5, 10, 20));

    EXPECT_EQ(CPoint(5, 7) - CPoint(1, 2), CSize(4, 5));
    EXPECT_EQ(CPoint(5, 7) - CSize(1, 2), CPoint(4, 5));
    // The low word holds -3 as 0xFFFD, so each half must be sign-extended; otherwise x would read
    // 65533.
    EXPECT_EQ(CPoint(MAKELPARAM(-3, 4)), CPoint(-3, 4));
    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
}

} // namespace
