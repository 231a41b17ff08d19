// Shapes: the point text and its bounds, the sizes shapes want, their drawing on pixels (fills,
// stroke bands, gradients drawn black by GDI figures, stretched polylines), the ellipse's and the
// line's hit tests, and input at the limits.
#include "tests/toolkit/markup/MarkupCanvas.h"
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/markup/shapes/XTPMarkupPolygon.h"
#include "toolkit/markup/shapes/XTPMarkupShape.h"
#include "toolkit/markup/values/XTPMarkupInt.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace mktest;

namespace
{

// Build parses markup, lays it out and hands back a raw pointer. The fixture keeps the root's
// reference in m_arrRoots until TearDown, so a test releases only what it creates with new.
class MarkupShapes : public MarkupElementTest
{
protected:
    void TearDown() override
    {
        // The roots go first, while the base fixture that owns the parsing context is still set
        // up.
        for (CXTPMarkupUIElement* pRoot : m_arrRoots)
            pRoot->Release();
        MarkupElementTest::TearDown();
    }
    // Gives null both when the markup does not parse and when the root is not a T. In the first
    // case m_strError tells why; in the second the root is still kept for release.
    template <class T = CXTPMarkupUIElement>
    T* Build(const std::string& strMarkup, CSize szAvailable = CSize(100, 100))
    {
        CXTPMarkupUIElement* pRoot = m_pContext->Parse(strMarkup.c_str());
        // Copied on each call, since the tests put it in their failure messages after Build has
        // returned.
        m_strError = m_pContext->GetLastParseError();
        if (!pRoot)
            return nullptr;
        m_arrRoots.push_back(pRoot);
        Layout(pRoot, szAvailable);
        return MarkupDynamicCast<T>(pRoot);
    }

    std::vector<CXTPMarkupUIElement*> m_arrRoots;
    std::string m_strError;
};

} // namespace

TEST_F(MarkupShapes, PointTextGivesPointsWithBoundsOrFailsAsAWhole)
{
    // Commas and spaces both separate numbers, but a space before a comma fails, as do an odd
    // count of numbers, a fraction and a value one past INT_MAX. An empty text is valid and gives
    // no points.
    const struct
    {
        const char* lpszPoints;
        bool bConverts;
        std::vector<POINT> arrPoints;
    } cases[] = {
        {"0,0 10,20", true, {{0, 0}, {10, 20}}},
        {"0 0 10 20", true, {{0, 0}, {10, 20}}},
        {"0,0,10,20", true, {{0, 0}, {10, 20}}},
        {"  0,0   10,20  ", true, {{0, 0}, {10, 20}}},
        {"-5,-5 10,10", true, {{-5, -5}, {10, 10}}},
        {"", true, {}},
        {"0,0 10 , 20", false, {}},
        {"0,0 10", false, {}},
        {"0,a", false, {}},
        {"0,-", false, {}},
        {"1.5,2", false, {}},
        {"2147483647,-2147483648", true, {{INT_MAX, INT_MIN}}},
        {"2147483648,0", false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lpszPoints);
        CXTPMarkupPolygon* pPolygon =
            Build<CXTPMarkupPolygon>(std::string("<Polygon Points='") + c.lpszPoints + "' Fill='Red'/>");
        // Checks both directions: a good text must build a polygon and a bad one must give null,
        // not a polygon with the points read so far.
        ASSERT_EQ(pPolygon != nullptr, c.bConverts) << m_strError;
        if (!pPolygon)
            continue;
        const std::vector<POINT>& arrPoints = pPolygon->GetPoints()->GetPoints();
        ASSERT_EQ(arrPoints.size(), c.arrPoints.size());
        for (size_t i = 0; i < arrPoints.size(); ++i)
            EXPECT_TRUE(arrPoints[i].x == c.arrPoints[i].x && arrPoints[i].y == c.arrPoints[i].y) << i;
    }
    // Counted from 1, position 30 is the slash just after the attribute's closing quote, not the
    // place of the bad comma.
    EXPECT_EQ(Build("<Polygon Points='0,0 10 , 20'/>"), nullptr);
    EXPECT_EQ(m_strError, "Cannot convert string in attribute 'Points' to object of type "
                          "'CXTPMarkupPointCollection'. Line 1, position 30");

    // Negative corners never widen the bounds; an empty text draws nothing and takes no room.
    CXTPMarkupPolygon* pNegative = Build<CXTPMarkupPolygon>("<Polygon Points='-5,-5 10,10' Fill='Red'/>");
    // The bounds run from the origin to the largest x and y, so these points give a width of 10,
    // not 15.
    EXPECT_EQ(pNegative->GetPoints()->GetBounds(), CRect(0, 0, 10, 10));
    EXPECT_EQ(pNegative->GetDesiredSize(), CSize(10, 10));
    CXTPMarkupPolygon* pEmpty = Build<CXTPMarkupPolygon>("<Polygon Points='' Fill='Red' Stroke='Red'/>");
    EXPECT_EQ(pEmpty->GetDesiredSize(), CSize(0, 0));
    CCanvas canvas(20, 20);
    // Given real room, so that a blank canvas is not merely the result of an empty rectangle.
    pEmpty->Arrange(CRect(0, 0, 20, 20));
    canvas.Draw(pEmpty);
    EXPECT_TRUE(canvas.IsFilled({0, 0, 20, 20}, RGB(255, 255, 255)));
}

TEST_F(MarkupShapes, PolylinesAndLinesMeasureToTheirPointsPlusTheStroke)
{
    // The size is the largest x and y, at least 0, plus the thickness when there is a Stroke.
    // Points up to (10, 20) with the default thickness of 1 give 11 x 21, and without a Stroke 10
    // x 20. A line from (10, 5) to the default (0, 0) with thickness 3 gives 13 x 8. From -10 to
    // -4 the largest x counts as 0. INT_MAX plus 9 must stop at INT_MAX instead of wrapping to a
    // negative size.
    const struct
    {
        const char* lpszMarkup;
        CSize szDesired;
    } cases[] = {
        {"<Polyline Points='0,0 10,20' Stroke='Red'/>", CSize(11, 21)},
        {"<Polyline Points='0,0 10,20' Stroke='Red' StrokeThickness='4'/>", CSize(14, 24)},
        {"<Polyline Points='0,0 10,20'/>", CSize(10, 20)},
        {"<Line X2='10' Y2='5' Stroke='Red'/>", CSize(11, 6)},
        {"<Line X1='10' Y1='5' Stroke='Red' StrokeThickness='3'/>", CSize(13, 8)},
        {"<Line Stroke='Red'/>", CSize(1, 1)},
        {"<Line X1='-10' X2='-4' Y2='2'/>", CSize(0, 2)},
        {"<Rectangle/>", CSize(0, 0)},
        // Shapes at the 32-bit limits stay in range.
        {"<Polyline Points='2147483647,2147483647' Stroke='Red' StrokeThickness='2147483647'/>",
         CSize(INT_MAX, INT_MAX)},
        {"<Line X2='2147483647' Y2='2147483647' Stroke='Red' StrokeThickness='9'/>", CSize(INT_MAX, INT_MAX)},
    };
    for (const auto& c : cases)
    {
        // Unlimited room, so the available size does not cut down the sizes at the limits.
        CXTPMarkupUIElement* pShape = Build(c.lpszMarkup, CSize(INT_MAX, INT_MAX));
        ASSERT_NE(pShape, nullptr) << c.lpszMarkup << ": " << m_strError;
        EXPECT_EQ(pShape->GetDesiredSize(), c.szDesired) << c.lpszMarkup;
    }
}

TEST_F(MarkupShapes, RectanglesFillAndStrokeThroughTheBrushWhileGdiFiguresDrawGradientsBlack)
{
    CXTPMarkupRectangle* pRect =
        Build<CXTPMarkupRectangle>("<Rectangle Width='20' Height='10' Fill='Yellow' Stroke='Blue' "
                                   "StrokeThickness='2'/>");
    CCanvas canvas(30, 30);
    canvas.Draw(pRect);
    // The stroke lies inside the 20 x 10 box: 2 pixels on each side, which leaves columns 2 to 17
    // and rows 2 to 7 for the fill.
    EXPECT_TRUE(canvas.IsFilled({0, 0, 20, 2}, RGB(0, 0, 255)));
    EXPECT_TRUE(canvas.IsFilled({0, 8, 20, 10}, RGB(0, 0, 255)));
    EXPECT_TRUE(canvas.IsFilled({0, 0, 2, 10}, RGB(0, 0, 255)));
    EXPECT_TRUE(canvas.IsFilled({18, 0, 20, 10}, RGB(0, 0, 255)));
    EXPECT_TRUE(canvas.IsFilled({2, 2, 18, 8}, RGB(255, 255, 0)));
    EXPECT_TRUE(canvas.IsFilled({20, 0, 30, 30}, RGB(255, 255, 255)));

    // Runs left to right from red to blue, so a pixel's colour tells its place in the gradient.
    const char* lpszGradient = "<LinearGradientBrush StartPoint='0,0' EndPoint='1,0'>"
                               "<GradientStop Color='#FF0000' Offset='0'/><GradientStop Color='#0000FF' "
                               "Offset='1'/></LinearGradientBrush>";
    CXTPMarkupRectangle* pGradient =
        Build<CXTPMarkupRectangle>(std::string("<Rectangle Width='30' Height='10'><Rectangle.Stroke>") + lpszGradient +
                                   "</Rectangle.Stroke></Rectangle>");
    ASSERT_NE(pGradient, nullptr) << m_strError;
    canvas.Clear(RGB(255, 255, 255));
    canvas.Draw(pGradient);
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(255, 0, 0));
    // Each band takes the gradient over its own box: the top one runs from red to blue.
    EXPECT_EQ(GetRValue(canvas.Pixel(29, 0)) < 16 && GetBValue(canvas.Pixel(29, 0)) > 239, true);
    // No Fill is set, so the middle keeps the canvas colour.
    EXPECT_EQ(canvas.Pixel(15, 5), RGB(255, 255, 255));

    CXTPMarkupEllipse* pEllipse = Build<CXTPMarkupEllipse>(
        std::string("<Ellipse Width='30' Height='20'><Ellipse.Stroke>") + lpszGradient + "</Ellipse.Stroke></Ellipse>");
    ASSERT_NE(pEllipse, nullptr) << m_strError;
    canvas.Clear(RGB(255, 255, 255));
    canvas.Draw(pEllipse);
    EXPECT_EQ(canvas.Pixel(15, 0), RGB(0, 0, 0));
    // At the left end the gradient itself would be red, so black here shows that the brush was not
    // used.
    EXPECT_EQ(canvas.Pixel(0, 10), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(15, 10), RGB(255, 255, 255)) << "no fill";
}

TEST_F(MarkupShapes, APolylineStretchesEachAxisOnItsOwnAndALineAtTheOriginDrawsNothing)
{
    // The three values must draw the same: none of them keeps the proportions.
    for (const char* lpszStretch : {"Fill", "Uniform", "UniformToFill"})
    {
        SCOPED_TRACE(lpszStretch);
        CXTPMarkupPolyline* pLine = Build<CXTPMarkupPolyline>(std::string("<Polyline Points='0,0 10,0 10,5' "
                                                                          "Stroke='Red' Stretch='") +
                                                              lpszStretch + "'/>");
        ASSERT_NE(pLine, nullptr) << m_strError;
        // The points span 10 x 5, so x is scaled by 20 / 10 = 2 and y by 20 / 5 = 4. The right
        // edge then runs down x = 20, just outside the arranged box, which is why the canvas is 30
        // wide.
        pLine->Arrange(CRect(0, 0, 20, 20));
        CCanvas canvas(30, 30);
        canvas.Draw(pLine);
        EXPECT_EQ(canvas.Pixel(10, 0), RGB(255, 0, 0));
        EXPECT_EQ(canvas.Pixel(20, 10), RGB(255, 0, 0)) << "down the right edge, scaled by 4";
        EXPECT_EQ(canvas.Pixel(10, 1), RGB(255, 255, 255));
    }
    CXTPMarkupPolyline* pPlain = Build<CXTPMarkupPolyline>("<Polyline Points='0,0 10,0 10,5' Stroke='Red'/>");
    pPlain->Arrange(CRect(0, 0, 20, 20));
    CCanvas plain(30, 30);
    plain.Draw(pPlain);
    // Without Stretch the right edge stays at x = 10 and runs from y = 0 to 5.
    EXPECT_EQ(plain.Pixel(10, 3), RGB(255, 0, 0));
    EXPECT_EQ(plain.Pixel(20, 10), RGB(255, 255, 255));

    // Both ends default to (0, 0). Such a line still measures to its stroke, as the size table
    // above shows, but must leave no dot on the canvas.
    CXTPMarkupLine* pNothing = Build<CXTPMarkupLine>("<Line Stroke='Red' StrokeThickness='5'/>");
    CCanvas empty(10, 10);
    empty.Draw(pNothing);
    EXPECT_TRUE(empty.IsFilled({0, 0, 10, 10}, RGB(255, 255, 255)));
    // X1 is given last on purpose of the check: the line must run from (1, 0) to (8, 0) whatever
    // the order of the attributes.
    CXTPMarkupLine* pDrawn = Build<CXTPMarkupLine>("<Line X2='8' Y2='0' Y1='0' X1='1' Stroke='Red'/>");
    empty.Draw(pDrawn);
    EXPECT_EQ(empty.Pixel(4, 0), RGB(255, 0, 0));

    // Scaled points near the limits are computed in 64 bits and clamped.
    CXTPMarkupPolyline* pHuge = Build<CXTPMarkupPolyline>(
        "<Polyline Points='0,0 2147483647,2147483647 -2147483648,5' Stroke='Red' Stretch='Fill'/>");
    ASSERT_NE(pHuge, nullptr) << m_strError;
    pHuge->Arrange(CRect(0, 0, 20, 20));
    empty.Draw(pHuge);
    // The first segment maps to the diagonal from (0, 0) to (20, 20), which passes through (5, 5).
    // In 32 bits 2147483647 * 20 would overflow. The canvas still holds the previous line, but
    // only in row 0.
    EXPECT_EQ(empty.Pixel(5, 5), RGB(255, 0, 0));
}

TEST_F(MarkupShapes, EllipsesAndLinesAreHitOnlyWhereTheyAre)
{
    // Its bounds are empty, so only a direct call reaches the ellipse's own test.
    struct CThinEllipse : CXTPMarkupEllipse
    {
        using CXTPMarkupEllipse::HitTestCore;
    };
    // Made with new and not by Build, so it is not in m_arrRoots and is released by hand below.
    CThinEllipse* pThin = new CThinEllipse();
    pThin->SetValue(CXTPMarkupFrameworkElement::m_pWidthProperty, new CXTPMarkupInt(0));
    pThin->SetValue(CXTPMarkupFrameworkElement::m_pHeightProperty, new CXTPMarkupInt(10));
    Layout(pThin, CSize(100, 100));
    EXPECT_TRUE(pThin->GetBounds().IsRectEmpty());
    EXPECT_EQ(pThin->HitTestCore(CPoint(0, 0)), pThin);
    EXPECT_EQ(pThin->HitTestCore(CPoint(0, 5)), pThin);
    // The same point that the direct call accepts: the empty bounds stop the search before the
    // ellipse is asked.
    EXPECT_EQ(pThin->InputHitTest(CPoint(0, 5)), nullptr);
    pThin->Release();

    // A 1-pixel-wide ellipse has a half of 0: it is hit, not divided by zero.
    CXTPMarkupEllipse* pOne = Build<CXTPMarkupEllipse>("<Ellipse Width='1' Height='10' Fill='Red'/>");
    EXPECT_EQ(pOne->InputHitTest(CPoint(0, 5)), pOne);

    CXTPMarkupEllipse* pRound = Build<CXTPMarkupEllipse>("<Ellipse Width='20' Height='10' Fill='Red'/>");
    EXPECT_EQ(pRound->InputHitTest(CPoint(10, 5)), pRound);
    // Inside the bounds but outside the curve: with halves 10 and 5 around (10, 5), (9/10)² +
    // (4/5)² = 1.45, which is more than 1.
    EXPECT_EQ(pRound->InputHitTest(CPoint(1, 1)), nullptr);

    CXTPMarkupLine* pLine = Build<CXTPMarkupLine>("<Line X2='10' Y2='10' Stroke='Red' StrokeThickness='3'/>");
    // The stroke reaches 1.5 to either side. (5, 6) is about 0.7 from the diagonal and (5, 9)
    // about 2.8.
    EXPECT_EQ(pLine->InputHitTest(CPoint(5, 6)), pLine);
    EXPECT_EQ(pLine->InputHitTest(CPoint(5, 9)), nullptr);
    CXTPMarkupLine* pUpright = Build<CXTPMarkupLine>("<Line X1='4' X2='4' Y2='10' Stroke='Red' StrokeThickness='4'/>");
    // Half the thickness is 2, and a point exactly that far from x = 4 still counts. An upright
    // line has no finite slope, so it is checked apart from the diagonal.
    EXPECT_EQ(pUpright->InputHitTest(CPoint(6, 5)), pUpright);
    EXPECT_EQ(pUpright->InputHitTest(CPoint(7, 5)), nullptr);
    // Width and Height put (5, 5) inside the bounds and it lies on the line, so only the absent
    // Stroke can make it a miss.
    CXTPMarkupLine* pBare = Build<CXTPMarkupLine>("<Line X2='10' Y2='10' Width='10' Height='10'/>");
    EXPECT_EQ(pBare->InputHitTest(CPoint(5, 5)), nullptr);
}

TEST_F(MarkupShapes, AHundredThousandPointsAndSizesAtTheLimitStayBounded)
{
    std::string strPoints;
    // x runs over 0 to 49 and y over 0 to 39, so with the stroke of 1 the desired size below is 50
    // x 40.
    for (int i = 0; i < 100000; ++i)
        strPoints += std::to_string(i % 50) + "," + std::to_string((i * 7) % 40) + " ";
    CXTPMarkupPolyline* pLine =
        Build<CXTPMarkupPolyline>("<Polyline Stroke='Red' Stretch='Fill' Points='" + strPoints + "'/>");
    ASSERT_NE(pLine, nullptr) << m_strError;
    EXPECT_EQ(pLine->GetPoints()->GetPoints().size(), 100000u);
    EXPECT_EQ(pLine->GetDesiredSize(), CSize(50, 40));
    CCanvas canvas(64, 64);
    // No pixel is checked: drawing this many points only has to finish.
    canvas.Draw(pLine);

    // The largest Width and Height count as unset: the shape takes its own size.
    CXTPMarkupRectangle* pRect =
        Build<CXTPMarkupRectangle>("<Rectangle Width='2147483647' Height='2147483647' Fill='Red'/>");
    ASSERT_NE(pRect, nullptr) << m_strError;
    EXPECT_EQ(pRect->GetDesiredSize(), CSize(0, 0));
}
