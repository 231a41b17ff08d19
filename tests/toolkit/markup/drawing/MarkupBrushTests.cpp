// Brushes: solid fills, linear gradients on their pixels (blend, stop order, the shortcuts, the
// clip), and the conversions from text.
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/drawing/XTPMarkupLinearGradientBrush.h"
#include "toolkit/markup/values/XTPMarkupPoint.h"
#include "toolkit/markup/core/XTPMarkupString.h"

#include <gtest/gtest.h>

#include <vector>

using namespace mktest;

namespace
{

using MarkupBrush = MarkupElementTest;

// The colour that the drawing surface starts with. Its three parts differ, so it can't be mistaken
// for one of the greys, and a pixel that still has it was not painted.
const COLORREF kPaper = RGB(1, 2, 3);

// The offset is the place of the colour along the gradient, from 0 at the start point to 1 at the
// end point.
struct Stop
{
    COLORREF clr;
    double dOffset;
};

// A gradient brush from text points, with its stops in the order given.
CXTPMarkupLinearGradientBrush* Gradient(LPCWSTR lpszStart, LPCWSTR lpszEnd, std::initializer_list<Stop> stops)
{
    // The caller owns the brush returned, and Fill takes that reference over.
    CXTPMarkupLinearGradientBrush* pBrush = new CXTPMarkupLinearGradientBrush();
    CXTPMarkupPoint converter;
    for (auto [pProperty, lpszPoint] : {std::pair{CXTPMarkupLinearGradientBrush::m_pStartPointProperty, lpszStart},
                                        std::pair{CXTPMarkupLinearGradientBrush::m_pEndPointProperty, lpszEnd}})
    {
        // A null text leaves the property unset, so the brush falls back on its default point.
        if (!lpszPoint)
            continue;
        CXTPMarkupString* pText = new CXTPMarkupString(lpszPoint);
        // The point made from the text goes straight to the brush, which takes it over. The text
        // is only needed for the conversion and is released next.
        pBrush->SetValue(pProperty, converter.ConvertFrom(pText));
        pText->Release();
    }
    // Stops go in as mark-up content does, in the order written and unsorted, so that any sorting
    // is left to the brush.
    for (const Stop& stop : stops)
        pBrush->SetContentObject(nullptr, new CXTPMarkupGradientStop(stop.clr, stop.dOffset));
    return pBrush;
}

// The pixels of a w x h fill with the brush, rows top first.
std::vector<std::vector<COLORREF>> Fill(CXTPMarkupBrush* pBrush, int w, int h)
{
    tktest::MemoryDC mem(w, h, kPaper);
    {
        // The context has a block of its own, so it is gone before the pixels are read.
        CXTPMarkupDrawingContext dc(mem.hdc());
        dc.FillRectangle(pBrush, CRect(0, 0, w, h));
    }
    // Fill takes over the caller's reference, so a new brush can be passed in directly. A brush
    // that is still needed must not be passed here.
    pBrush->Release();
    std::vector<std::vector<COLORREF>> rows((size_t)h, std::vector<COLORREF>((size_t)w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rows[y][x] = mem.Pixel(x, y);
    return rows;
}

COLORREF Grey(int n)
{
    return RGB(n, n, n);
}

} // namespace

TEST_F(MarkupBrush, AVerticalGradientBlendsRowByRowAndHalvesRoundUp)
{
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    // t is 0, 1/3 and 2/3 on the rows: 0, 85, 170.
    auto rows = Fill(Gradient(L"0,0", L"0,1", {{black, 0}, {white, 1}}), 1, 3);
    // A row takes its colour from its upper edge, t = y / height, so the last of three rows is at
    // 2/3 and pure white does not appear.
    EXPECT_EQ(rows[0][0], Grey(0));
    EXPECT_EQ(rows[1][0], Grey(85));
    EXPECT_EQ(rows[2][0], Grey(170));

    // Row 1 of 2 is t = 0.5: 127.5 becomes 128.
    rows = Fill(Gradient(L"0,0", L"0,1", {{black, 0}, {white, 1}}), 1, 2);
    EXPECT_EQ(rows[1][0], Grey(128));

    // Rows of one colour, whatever the width.
    rows = Fill(Gradient(L"0,0", L"0,1", {{black, 0}, {white, 1}}), 5, 4);
    // Each row is compared with a row made of its first pixel alone.
    for (const auto& row : rows)
        EXPECT_EQ(std::vector<COLORREF>(row.size(), row[0]), row);
}

TEST_F(MarkupBrush, AHorizontalGradientGivesColumnsOfOneColour)
{
    auto rows = Fill(Gradient(L"0,0", L"1,0", {{RGB(255, 0, 0), 0}, {RGB(0, 0, 255), 1}}), 4, 3);
    // The columns are at t = 0, 0.25, 0.5 and 0.75. At 0.25 red is 191.25 and blue 63.75, which
    // round to 191 and 64; at 0.5 both are 127.5 and become 128.
    const std::vector<COLORREF> expected = {RGB(255, 0, 0), RGB(191, 0, 64), RGB(128, 0, 128), RGB(64, 0, 191)};
    for (const auto& row : rows)
        EXPECT_EQ(row, expected);
}

TEST_F(MarkupBrush, ADiagonalGradientIsComputedPerPixelFromTheDefaultPoints)
{
    // From (0, 0) to (1, 1) of a 2 x 2 box: t = (x + y) / 4.
    auto rows = Fill(Gradient(nullptr, nullptr, {{Grey(0), 0}, {Grey(200), 1}}), 2, 2);
    EXPECT_EQ(rows[0][0], Grey(0));
    // Here x + y = 1, so t is 0.25 and a quarter of 200 is 50. The pixel below it has the same sum
    // and so the same grey.
    EXPECT_EQ(rows[0][1], Grey(50));
    EXPECT_EQ(rows[1][0], Grey(50));
    EXPECT_EQ(rows[1][1], Grey(100));
}

TEST_F(MarkupBrush, StopsAreDrawnAsSortedAndOfTwoAtOneOffsetTheLaterWinsAboveIt)
{
    // Written out of order: the same pixels as in order.
    auto sorted = Fill(Gradient(L"0,0", L"1,0", {{Grey(0), 0}, {Grey(100), 0.5}, {Grey(200), 1}}), 8, 1);
    // Whole rows are compared, so a wrong place for the middle stop would show on either side of
    // it.
    auto shuffled = Fill(Gradient(L"0,0", L"1,0", {{Grey(200), 1}, {Grey(0), 0}, {Grey(100), 0.5}}), 8, 1);
    EXPECT_EQ(sorted, shuffled);

    // Red then blue at 0.5: below it the blend into red, at and above it the blend out of blue.
    auto rows = Fill(
        Gradient(L"0,0", L"1,0", {{Grey(0), 0}, {RGB(255, 0, 0), 0.5}, {RGB(0, 0, 255), 0.5}, {Grey(0), 1}}), 4, 1);
    EXPECT_EQ(rows[0][0], Grey(0));
    // t = 0.25 is halfway from black to red, and 127.5 becomes 128. The next pixel is exactly at
    // 0.5, where blue applies, and the last is halfway from blue back to black.
    EXPECT_EQ(rows[0][1], RGB(128, 0, 0));
    EXPECT_EQ(rows[0][2], RGB(0, 0, 255));
    EXPECT_EQ(rows[0][3], RGB(0, 0, 128));
}

TEST_F(MarkupBrush, OneStopPaintsLikeASolidBrushAndEqualPointsPaintNothing)
{
    // With a single stop there is nothing to blend, so its offset of 0.3 makes no difference and
    // the whole box has its colour.
    auto gradient = Fill(Gradient(L"0,0", L"1,1", {{RGB(10, 20, 30), 0.3}}), 3, 2);
    auto solid = Fill(new CXTPMarkupSolidColorBrush(RGB(10, 20, 30)), 3, 2);
    EXPECT_EQ(gradient, solid);
    // Two fills that painted nothing would be equal as well, so one pixel is checked against the
    // real colour.
    EXPECT_EQ(solid[1][2], RGB(10, 20, 30));

    const std::vector<std::vector<COLORREF>> untouched(2, std::vector<COLORREF>(3, kPaper));
    // When start and end are the same point there is no direction to measure t along, and the
    // paper must stay as it was.
    EXPECT_EQ(Fill(Gradient(L"0.5,0.5", L"0.5,0.5", {{Grey(0), 0}, {Grey(255), 1}}), 3, 2), untouched);
    EXPECT_EQ(Fill(Gradient(L"0,0", L"0,1", {}), 3, 2), untouched) << "no stops";
    EXPECT_EQ(Fill(new CXTPMarkupSolidColorBrush(), 3, 2), untouched) << "a solid brush without a colour";
}

TEST_F(MarkupBrush, AGradientDrawsOnlyInsideTheClipBoxEvenOverAVastRectangle)
{
    tktest::MemoryDC mem(10, 10, kPaper);
    ::IntersectClipRect(mem.hdc(), 2, 2, 6, 6);
    {
        // The context is made after the clip is set and ends before the clip is lifted.
        CXTPMarkupDrawingContext dc(mem.hdc());
        // A box of 100,000 x 100,000: only the clipped 4 x 4 is computed and held.
        CXTPMarkupBrush* pBrush = Gradient(L"0,0", L"0,1", {{Grey(0), 0}, {Grey(255), 1}});
        dc.FillRectangle(pBrush, CRect(-50000, 0, 50000, 100000));
        pBrush->Release();
    }
    ::SelectClipRgn(mem.hdc(), NULL); // pixels are read outside the clip too
    EXPECT_EQ(mem.Pixel(1, 3), kPaper);
    // The right and bottom edges of a clip box are outside it: column 6 is still paper, while
    // pixel (5, 5) below is painted.
    EXPECT_EQ(mem.Pixel(6, 3), kPaper);
    EXPECT_EQ(mem.Pixel(3, 1), kPaper);
    // t is 2 / 100,000, and 255 times that is about 0.005, which rounds to 0. A gradient fitted to
    // the clip would have reached visible greys by row 5.
    EXPECT_EQ(mem.Pixel(2, 2), Grey(0)) << "row 2 of 100,000";
    EXPECT_EQ(mem.Pixel(5, 5), Grey(0));
}

TEST_F(MarkupBrush, AGradientStartsAtItsRectanglesCornerWhereverTheClipIs)
{
    // The same rows whether the whole box or only its lower half is visible.
    tktest::MemoryDC mem(1, 4, kPaper);
    ::IntersectClipRect(mem.hdc(), 0, 2, 1, 4);
    {
        CXTPMarkupDrawingContext dc(mem.hdc());
        CXTPMarkupBrush* pBrush = Gradient(L"0,0", L"0,1", {{Grey(0), 0}, {Grey(200), 1}});
        dc.FillRectangle(pBrush, CRect(0, 0, 1, 4));
        pBrush->Release();
    }
    ::SelectClipRgn(mem.hdc(), NULL);
    EXPECT_EQ(mem.Pixel(0, 1), kPaper);
    // Row 2 of 4 is t = 0.5, so 100, and row 3 is 150. Measured from the clip's top edge, row 2
    // would be 0 instead.
    EXPECT_EQ(mem.Pixel(0, 2), Grey(100));
    EXPECT_EQ(mem.Pixel(0, 3), Grey(150));
}

TEST_F(MarkupBrush, ContentThatIsNoStopIsDroppedWithoutAWord)
{
    CXTPMarkupLinearGradientBrush* pBrush = new CXTPMarkupLinearGradientBrush();
    // Unlike a class that throws for content it can't take, this brush ignores it. The builder may
    // be null here.
    EXPECT_NO_THROW(pBrush->SetContentObject(nullptr, new CXTPMarkupString(L"Red")));
    EXPECT_NO_THROW(pBrush->SetContentObject(nullptr, new CXTPMarkupSolidColorBrush(0)));
    EXPECT_FALSE(pBrush->HasContentObject());
    pBrush->SetContentObject(nullptr, new CXTPMarkupGradientStop(RGB(1, 1, 1), 0.25));
    ASSERT_EQ(pBrush->GetGradientStops()->GetCount(), 1);
    // 0.25 is exact in binary, so the two doubles can be compared directly.
    EXPECT_EQ(pBrush->GetGradientStops()->GetItem(0)->GetOffset(), 0.25);
    // The parent of a stop is the collection of stops and not the brush itself.
    EXPECT_EQ(pBrush->GetGradientStops()->GetItem(0)->GetLogicalParent(), pBrush->GetGradientStops());
    pBrush->Release();
}

TEST_F(MarkupBrush, ColourTextBecomesASolidBrushAndTwoNumbersAPoint)
{
    // An empty brush, used only for its conversion. It lives on the stack and is not released.
    CXTPMarkupBrush converter;
    // The second row has an alpha of 80, which does not show in the colour read back: only FF8000
    // is compared. The short form with three digits, the name Transparent and an empty text give
    // no brush.
    const struct
    {
        LPCWSTR lpszText;
        BOOL bBrush;
        COLORREF clr;
    } brushes[] = {{L"Red", TRUE, RGB(255, 0, 0)},
                   {L"#80FF8000", TRUE, RGB(255, 128, 0)},
                   {L"#F00", FALSE, 0},
                   {L"Transparent", FALSE, 0},
                   {L"", FALSE, 0}};
    for (const auto& row : brushes)
    {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(row.lpszText)));
        CXTPMarkupString* pText = new CXTPMarkupString(row.lpszText);
        CXTPMarkupObject* pBrush = converter.ConvertFrom(pText);
        // The text is released before the result is looked at, so the brush must not depend on it.
        pText->Release();
        ASSERT_EQ(pBrush != nullptr, row.bBrush);
        // The assertion above has already checked whether a brush was due, so null here is the
        // expected refusal and there is nothing more to compare.
        if (!pBrush)
            continue;
        ASSERT_NE(MarkupDynamicCast<CXTPMarkupSolidColorBrush>(pBrush), nullptr);
        EXPECT_EQ(static_cast<CXTPMarkupBrush*>(pBrush)->GetColor(), row.clr);
        CXTPMarkupSolidColorBrush* pSame = new CXTPMarkupSolidColorBrush(row.clr);
        EXPECT_TRUE(pBrush->IsEqual(pSame));
        EXPECT_EQ(pBrush->GetHashKey(), pSame->GetHashKey()) << "equal keys must meet in a dictionary";
        pSame->Release();
        pBrush->Release();
    }

    // Exactly two numbers with a comma between them make a point. Blanks around the numbers are
    // allowed, but a blank can't stand in for the comma, and neither number may be missing.
    const struct
    {
        LPCWSTR lpszText;
        BOOL bPoint;
        double x, y;
    } points[] = {{L"0,1", TRUE, 0, 1},  {L" 0.5 , -2 ", TRUE, 0.5, -2}, {L"0 1", FALSE, 0, 0}, {L"1,2,3", FALSE, 0, 0},
                  {L"a,b", FALSE, 0, 0}, {L",1", FALSE, 0, 0},           {L"1,", FALSE, 0, 0}};
    CXTPMarkupPoint pointConverter;
    for (const auto& row : points)
    {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(row.lpszText)));
        CXTPMarkupString* pText = new CXTPMarkupString(row.lpszText);
        CXTPMarkupPoint* pPoint = static_cast<CXTPMarkupPoint*>(pointConverter.ConvertFrom(pText));
        pText->Release();
        ASSERT_EQ(pPoint != nullptr, row.bPoint);
        if (!pPoint)
            continue;
        // The numbers in the table are exact in binary, so no tolerance is needed.
        EXPECT_EQ(pPoint->x, row.x);
        EXPECT_EQ(pPoint->y, row.y);
        pPoint->Release();
    }
}
