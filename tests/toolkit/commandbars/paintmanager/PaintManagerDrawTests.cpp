// The paint manager's drawing primitives, marks and glyphs, in pixels with the palette-coded
// colour table (each colour index its own colour).
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "tests/support/platform/GdiTestSupport.h"
#include "tests/support/toolkit/FakeUxTheme.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"

#include <set>
#include <utility>

using namespace cbtest;
using vextest::Color;

namespace
{

// Draws with the paint manager onto small white canvases held in memory and compares the pixels
// with expected sets, shapes or a reference drawing. The fixture fetches the manager once the base
// set-up has run, and the tests reach it through that one pointer. Some tests switch flags on the
// manager before they draw, so what they expect depends on the order of their steps. Helpers turn
// a canvas into a set of points, build the points of strokes, or test for a filled triangle. A
// test that draws several times on one canvas fills it white in between, because leftover ink
// would count against the next check.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(10, 20, 30);

class PaintManagerDraw : public CommandBarsTest
{
protected:
    // The base set-up runs first, so the manager fetched here is the one that belongs to the
    // prepared environment. The drop-down glyph test later relies on it being a CTestTheme.
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        m_pPaintManager = XTPPaintManager();
    }
    void TearDown() override
    {
        CommandBarsTest::TearDown();
        // The fake goes last, so anything the base tear-down still releases finds it in place.
        // This runs after each test, including those that did not install the fake.
        fake_uxtheme::Uninstall();
    }
    // FromHandle gives a wrapper that does not own the handle: the canvas keeps its DC, and the
    // result is meant for immediate use in a call, not for storing.
    CDC* DC(gditest::Canvas& canvas) { return CDC::FromHandle(canvas.dc()); }

    CXTPPaintManager* m_pPaintManager = nullptr;
};

using Points = std::set<std::pair<int, int>>;

// Matches the colour exactly, so a blended or neighbouring shade is left out. The set makes the
// order of drawing and pixels drawn twice irrelevant, which lets the result be compared directly
// with Strokes.
Points Inked(const gditest::Canvas& canvas, COLORREF ink)
{
    Points points;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.At(x, y) == ink)
                points.insert({x, y});
    return points;
}

// A filled triangle in one colour is a solid wedge: inked exactly on the points of the closed
// triangle (its outline and all it encloses), nothing else.
::testing::AssertionResult Wedge(const gditest::Canvas& canvas, COLORREF ink, POINT a, POINT b, POINT c)
{
    // Cross product of the edge p to q with the vector from p to the point: its sign tells the
    // side, and zero means on the line. From (2, 2) to (12, 2), the point (7, 4) gives 10 x 2 - 0
    // x 5 = 20.
    auto side = [](POINT p, POINT q, int x, int y) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    return canvas.Covers(ink,
                         [&](int x, int y)
                         {
                             const int s0 = side(a, b, x, y), s1 = side(b, c, x, y), s2 = side(c, a, x, y);
                             // Accepting either sign for all three makes the winding of the
                             // corners irrelevant, and zero counts as inside, so the outline
                             // belongs to the wedge. For (2, 2), (12, 2), (7, 7), the point (7, 4)
                             // gives 20, 15, 15 and is in; (7, 1) gives -10 and 30 and is out.
                             return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
                         });
}

// The pixels of polyline strokes (end points left out), each repeated at the given y offsets.
Points Strokes(std::initializer_list<std::pair<int, int>> corners, std::initializer_list<int> dys)
{
    Points points;
    const std::vector<std::pair<int, int>> c(corners);
    for (int dy : dys)
    {
        // Written as i + 1 < size because size() is unsigned: size() - 1 would wrap round for an
        // empty list. Fewer than two corners give no points.
        for (size_t i = 0; i + 1 < c.size(); ++i)
        {
            auto [x0, y0] = c[i];
            auto [x1, y1] = c[i + 1];
            // One step per pixel along the longer axis, so strokes have no gaps. Two equal corners
            // give n = 0 and the loop is skipped, so there is no division by zero.
            const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
            // Stopping before n leaves out the end corner; an inner corner comes back as the start
            // of the next segment. {4, 7}, {6, 9}, {11, 4} gives (4, 7), (5, 8), then (6, 9) to
            // (10, 5), without (11, 4): seven points for each y offset.
            for (int k = 0; k < n; ++k)
                points.insert({x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n + dy});
        }
    }
    return points;
}

// The plain and mirrored rows call the glyph function directly, while the thick row goes through
// DrawMenuCheckMark, which takes its thickness from a flag on the manager. A thick mark is the
// plain one with a third stroke one row lower, 21 points instead of 14.
TEST_F(PaintManagerDraw, TheCheckMarkGlyphPlainMirroredAndThick)
{
    // Around the centre (8, 8) of a 16 x 16 rectangle.
    struct Case
    {
        const char* name;
        BOOL bMirrored;
        BOOL bThick;
        Points expected;
    } cases[] = {
        {"plain", FALSE, FALSE, Strokes({{4, 7}, {6, 9}, {11, 4}}, {0, 1})},
        {"mirrored", TRUE, FALSE, Strokes({{4, 5}, {8, 9}, {11, 6}}, {0, 1})},
        {"thick", FALSE, TRUE, Strokes({{4, 7}, {6, 9}, {11, 4}}, {0, 1, 2})},
    };
    for (const Case& c : cases)
    {
        gditest::Canvas canvas(20, 20);
        if (c.bThick)
        {
            m_pPaintManager->m_bThickCheckMark = TRUE;
            m_pPaintManager->DrawMenuCheckMark(DC(canvas), CRect(0, 0, 16, 16), kInk, TRUE);
            // The manager is shared by the rows, so the flag is put back and a row's result does
            // not depend on its place in the table.
            m_pPaintManager->m_bThickCheckMark = FALSE;
        }
        else
        {
            m_pPaintManager->DrawCheckMarkGlyph(DC(canvas), CRect(0, 0, 16, 16), kInk, c.bMirrored);
        }
        EXPECT_EQ(Inked(canvas, kInk), c.expected) << c.name << "\n" << canvas.Picture(kInk);
    }
}

TEST_F(PaintManagerDraw, RectangleFillsAndFramesByIndexSkippingMinusOne)
{
    // A pen of -1 leaves no frame, and the brush then reaches the edge; a brush of -1 leaves the
    // inside as it was. The last row passes a colour, not an index, as the pen: RGB(1, 2, 3) is
    // 0x030201, and the frame is expected in that very colour.
    struct Case
    {
        int nPen, nBrush;
        COLORREF edge, inside;
    } cases[] = {
        {COLOR_3DSHADOW, COLOR_3DFACE, PaletteColor(COLOR_3DSHADOW), PaletteColor(COLOR_3DFACE)},
        {COLOR_3DSHADOW, -1, PaletteColor(COLOR_3DSHADOW), kWhite},
        {-1, COLOR_3DFACE, PaletteColor(COLOR_3DFACE), PaletteColor(COLOR_3DFACE)},
        {-1, -1, kWhite, kWhite},
        {COLOR_3DFACE, COLOR_3DFACE, PaletteColor(COLOR_3DFACE), PaletteColor(COLOR_3DFACE)},
        {(int)RGB(1, 2, 3), COLOR_WINDOW, RGB(1, 2, 3), PaletteColor(COLOR_WINDOW)},
    };
    for (const Case& c : cases)
    {
        gditest::Canvas canvas(12, 12);
        m_pPaintManager->Rectangle(DC(canvas), CRect(2, 2, 10, 10), c.nPen, c.nBrush);
        // The rectangle's right and bottom are exclusive: 2 to 10 covers pixels 2 to 9. So (2, 2)
        // and (9, 9) are its extreme corners, and (1, 1) and (10, 10) lie just outside.
        EXPECT_EQ(Color(canvas.At(2, 2)), Color(c.edge)) << c.nPen << " " << c.nBrush;
        EXPECT_EQ(Color(canvas.At(9, 9)), Color(c.edge)) << c.nPen << " " << c.nBrush;
        EXPECT_EQ(Color(canvas.At(5, 5)), Color(c.inside)) << c.nPen << " " << c.nBrush;
        EXPECT_EQ(Color(canvas.At(1, 1)), Color(kWhite));
        EXPECT_EQ(Color(canvas.At(10, 10)), Color(kWhite));
    }
}

TEST_F(PaintManagerDraw, LinesAndTrianglesInTheirColour)
{
    gditest::Canvas canvas(20, 20);
    // The 8 is an end coordinate that is itself left out, not a length: x runs from 2 to 7, six
    // pixels. The vertical line below follows the same rule, with y from 1 to 5.
    m_pPaintManager->HorizontalLine(DC(canvas), 2, 3, 8, kInk);
    EXPECT_TRUE(canvas.Covers(kInk, [](int x, int y) { return y == 3 && x >= 2 && x < 8; }));

    canvas.Fill(kWhite);
    m_pPaintManager->VerticalLine(DC(canvas), 4, 1, 6, kInk);
    EXPECT_TRUE(canvas.Covers(kInk, [](int x, int y) { return x == 4 && y >= 1 && y < 6; }));

    canvas.Fill(kWhite);
    // This call takes a colour index where the two before took a colour, hence the palette lookup
    // in the check. The end point (6, 1) stays blank.
    m_pPaintManager->DrawLine(DC(canvas), 1, 1, 6, 1, COLOR_3DSHADOW);
    EXPECT_TRUE(canvas.Covers(PaletteColor(COLOR_3DSHADOW), [](int x, int y) { return y == 1 && x >= 1 && x < 6; }));

    canvas.Fill(kWhite);
    // Both colours are indexes: the first goes to the top left, the second to the bottom right.
    // With an exclusive right and bottom of 5, the far corner pixel is (4, 4).
    m_pPaintManager->Draw3dRect(DC(canvas), CRect(1, 1, 5, 5), COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
    EXPECT_EQ(Color(canvas.At(1, 1)), Color(PaletteColor(COLOR_3DSHADOW)));
    EXPECT_EQ(Color(canvas.At(4, 4)), Color(PaletteColor(COLOR_3DHIGHLIGHT)));

    // Filled and outlined in one colour: a solid wedge.
    canvas.Fill(kWhite);
    m_pPaintManager->Triangle(DC(canvas), CPoint(2, 2), CPoint(12, 2), CPoint(7, 7), kInk);
    EXPECT_TRUE(Wedge(canvas, kInk, {2, 2}, {12, 2}, {7, 7}));
}

TEST_F(PaintManagerDraw, BlendPixelsWeighsEachColourByteAndLeavesTheFourthAlone)
{
    // Two pixels of four bytes each. The fourth bytes of dest, 42 and 43, differ from those in
    // both sources, so a copied or blended fourth byte would show.
    const BYTE a[8] = {0, 100, 255, 7, 255, 255, 255, 0};
    const BYTE b[8] = {255, 200, 0, 9, 255, 0, 255, 255};
    BYTE dest[8] = {1, 1, 1, 42, 1, 1, 1, 43};
    CXTPPaintManager::BlendPixels(dest, a, 2, 1, b, 255);
    // (a (255 - w) + b w) >> 8: 255 with weight 255 gives 254, as the shift makes it.
    const BYTE expected255[8] = {254, 199, 0, 42, 254, 0, 254, 43};
    EXPECT_EQ(std::vector<BYTE>(dest, dest + 8), std::vector<BYTE>(expected255, expected255 + 8));

    // The same two pixels, now as one column of two rows. Weight 128 gives (0 x 127 + 255 x 128)
    // >> 8 = 127 and (100 x 127 + 200 x 128) >> 8 = 149. The old content of dest does not enter
    // the result.
    CXTPPaintManager::BlendPixels(dest, a, 1, 2, b, 128);
    const BYTE expected128[8] = {127, 149, 126, 42, 254, 126, 254, 43};
    EXPECT_EQ(std::vector<BYTE>(dest, dest + 8), std::vector<BYTE>(expected128, expected128 + 8));

    CXTPPaintManager::BlendPixels(dest, a, 0, 5, b, 0); // nothing to blend
    EXPECT_EQ(std::vector<BYTE>(dest, dest + 8), std::vector<BYTE>(expected128, expected128 + 8));
}

TEST_F(PaintManagerDraw, SetOpaqueAlphaMakesTheAreaOpaqueAndNothingElse)
{
    gditest::Canvas canvas(8, 8);
    // Each pixel gets its own colour from x and y, with a top byte of 0, so a moved or altered
    // pixel can be told apart. The largest part is 7 x 16 = 112, which fits its byte without
    // spilling into the next.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            canvas.Raw(x, y) = 0x00000000u | (uint32_t)(x * 16) << 16 | (uint32_t)(y * 16);
    m_pPaintManager->SetOpaqueAlpha(DC(canvas), CRect(2, 3, 6, 5));
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            // Right and bottom are exclusive, so 4 x 2 = 8 pixels turn opaque. The low three bytes
            // are checked everywhere, inside the area as well.
            const bool bInside = x >= 2 && x < 6 && y >= 3 && y < 5;
            EXPECT_EQ(canvas.Raw(x, y) >> 24, bInside ? 0xFFu : 0u) << x << "," << y;
            EXPECT_EQ(canvas.Raw(x, y) & 0xFFFFFF, (uint32_t)(x * 16) << 16 | (uint32_t)(y * 16)) << x << "," << y;
        }
    }
}

TEST_F(PaintManagerDraw, TheSmoothCircleStaysInsideItsRectangle)
{
    gditest::Canvas canvas(20, 20);
    m_pPaintManager->DrawSmoothCircle(DC(canvas), CRect(4, 6, 14, 16), RGB(0, 0, 0));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (x < 4 || x >= 14 || y < 6 || y >= 16)
            {
                EXPECT_EQ(Color(canvas.At(x, y)), Color(kWhite)) << x << "," << y;
            }
    EXPECT_EQ(Color(canvas.At(9, 11)), Color(RGB(0, 0, 0))) << "solid at the centre";
    EXPECT_EQ(Color(canvas.At(4, 6)), Color(kWhite)) << "the corners stay clear";
    const COLORREF edge = canvas.At(4, 11); // half covered
    // Black on white blends to grey, so the red part alone shows whether the edge pixel is a
    // mixture: strictly between 0 and 255 means neither untouched nor solid.
    EXPECT_GT(GetRValue(edge), 0);
    EXPECT_LT(GetRValue(edge), 255);

    canvas.Fill(kWhite);
    // The mark is centred in the 16 x 16 rectangle, not in the 20 x 20 canvas. Radius 3 around 8
    // spans pixels 5 to 10, and the centre falls where pixels 7 and 8 meet, so both are expected
    // solid.
    m_pPaintManager->DrawMenuRadioMark(DC(canvas), CRect(0, 0, 16, 16), RGB(0, 0, 0), TRUE);
    EXPECT_EQ(Color(canvas.At(8, 8)), Color(RGB(0, 0, 0))) << "radius 3 around the centre";
    EXPECT_EQ(Color(canvas.At(7, 7)), Color(RGB(0, 0, 0)));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (x < 5 || x >= 11 || y < 5 || y >= 11)
            {
                EXPECT_EQ(Color(canvas.At(x, y)), Color(kWhite)) << x << "," << y;
            }
}

TEST_F(PaintManagerDraw, TheComboExpandMarkAndTheDropDownGlyph)
{
    gditest::Canvas canvas(20, 20);
    // Width 16: half-width 4, pointing down from the centre's row less 2.
    m_pPaintManager->DrawComboExpandMark(DC(canvas), CRect(0, 0, 16, 16), kInk);
    EXPECT_TRUE(Wedge(canvas, kInk, {4, 6}, {12, 6}, {8, 10}));

    // Narrow: at least 2.
    canvas.Fill(kWhite);
    m_pPaintManager->DrawComboExpandMark(DC(canvas), CRect(0, 0, 6, 16), kInk);
    // The half-width is 2 here: the base runs from 1 to 5 around the centre 3, one row above the
    // centre's row 8, and the tip lies two rows below the base.
    EXPECT_TRUE(Wedge(canvas, kInk, {1, 7}, {5, 7}, {3, 9}));

    CXTPCommandBar bar;
    bar.SetPosition(xtpBarLeft);
    CXTPControlButton* pButton = new CXTPControlButton;
    // The button needs a bar, because the text colour is asked for with the bar's type and
    // position. It is handed to the bar's controls, and the test does not delete it.
    bar.GetControls()->AddControl(pButton);
    CTestTheme* pTheme = dynamic_cast<CTestTheme*>(m_pPaintManager);
    // Cleared so that the count below covers just the glyph's own question for a text colour.
    pTheme->m_calls.clear();

    canvas.Fill(kWhite);
    m_pPaintManager->DrawDropDownGlyph(DC(canvas), pButton, CPoint(10, 10), TRUE, FALSE, TRUE, FALSE);
    const COLORREF text = StateTextColor(1, 0, 1, 0, 0);
    EXPECT_TRUE(Wedge(canvas, text, {8, 9}, {12, 9}, {10, 11})) << "down: 5 wide, 3 high";
    // An assertion that ends the test, since the next line reads element 0.
    ASSERT_EQ(pTheme->CallsOf("GetStateTextColor").size(), 1u);
    EXPECT_EQ(pTheme->CallsOf("GetStateTextColor")[0].args,
              (std::vector<int>{1, 0, 1, 0, 0, xtpBarTypeNormal, xtpBarLeft}));

    canvas.Fill(kWhite);
    m_pPaintManager->DrawDropDownGlyph(DC(canvas), pButton, CPoint(10, 10), FALSE, TRUE, FALSE, TRUE);
    EXPECT_TRUE(Wedge(canvas, StateTextColor(0, 0, 0, 0, 1), {11, 8}, {11, 12}, {9, 10})) << "left: 3 wide, 5 high";
}

// The system's own DrawFrameControl draws the reference, so the test fixes the flags and not the
// look of the boxes. A check value of 2 and a disabled checked box both come out as checked and
// inactive.
TEST_F(PaintManagerDraw, CheckBoxesAndRadioButtonsWithTheFrameControlsFlags)
{
    struct Case
    {
        BOOL bHot, bPressed;
        int nChecked;
        BOOL bEnabled;
        UINT nFlags;
    } cases[] = {
        {FALSE, FALSE, 0, TRUE, 0},
        {TRUE, FALSE, 1, TRUE, DFCS_CHECKED},
        {TRUE, TRUE, 1, TRUE, DFCS_CHECKED | DFCS_PUSHED},
        {FALSE, FALSE, 2, TRUE, DFCS_CHECKED | DFCS_INACTIVE},
        {FALSE, FALSE, 1, FALSE, DFCS_CHECKED | DFCS_INACTIVE},
    };
    for (BOOL bRadio : {FALSE, TRUE})
    {
        for (const Case& c : cases)
        {
            gditest::Canvas canvas(16, 16), expected(16, 16);
            const CRect rc(1, 1, 14, 14);
            const CSize sz =
                bRadio
                    ? m_pPaintManager->DrawRadioButton(DC(canvas), rc, TRUE, c.bHot, c.bPressed, c.nChecked, c.bEnabled)
                    : m_pPaintManager->DrawCheckBox(DC(canvas), rc, TRUE, c.bHot, c.bPressed, c.nChecked, c.bEnabled);
            EXPECT_EQ(sz, CSize(13, 13));
            // DrawFrameControl takes a pointer to a rectangle it may change, so it gets a copy of
            // the constant one.
            CRect rcExpected = rc;
            ::DrawFrameControl(expected.dc(), &rcExpected, DFC_BUTTON,
                               (bRadio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | c.nFlags);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    ASSERT_EQ(Color(canvas.At(x, y)), Color(expected.At(x, y)))
                        << (bRadio ? "radio " : "check ") << c.nFlags << " at " << x << "," << y;
        }
        // Measuring draws nothing.
        gditest::Canvas canvas(16, 16);
        EXPECT_EQ(m_pPaintManager->DrawCheckBox(DC(canvas), CRect(1, 1, 14, 14), FALSE, TRUE, TRUE, 1, TRUE),
                  CSize(13, 13));
        EXPECT_TRUE(canvas.Covers(kWhite, [](int, int) { return true; }));
    }
}

TEST_F(PaintManagerDraw, ThemedCheckBoxesAndRadioButtonsDrawTheirPartsStates)
{
    fake_uxtheme::Install();
    // The paint manager was made before the fake existed: load the library as the program would.
    ASSERT_NE(::LoadLibraryA("UXTHEME.DLL"), nullptr);
    // The flag is set before RefreshMetrics, and both come after the fake is loaded, so the
    // refresh works with the fake library and the flag in place.
    m_pPaintManager->m_bThemedCheckBoxes = TRUE;
    m_pPaintManager->RefreshMetrics();
    struct Case
    {
        BOOL bHot, bPressed;
        int nChecked;
        BOOL bEnabled;
        // The rows fit 4 x nChecked plus 0 for normal, 1 for hot, 2 for hot and pressed, 3 for
        // disabled. Pressed without hot counts as normal, and disabled outweighs both: hot,
        // pressed, value 2, disabled gives 8 + 3 = 11, sent as state 12.
        int nState; // before the + 1
    } cases[] = {
        {FALSE, FALSE, 0, TRUE, 0},  {TRUE, FALSE, 0, TRUE, 1}, {TRUE, TRUE, 0, TRUE, 2},   {FALSE, TRUE, 0, TRUE, 0},
        {FALSE, FALSE, 0, FALSE, 3}, {TRUE, FALSE, 1, TRUE, 5}, {FALSE, FALSE, 2, TRUE, 8}, {TRUE, TRUE, 2, FALSE, 11},
    };
    for (BOOL bRadio : {FALSE, TRUE})
    {
        for (const Case& c : cases)
        {
            // The fake collects calls across rows, so the list is emptied to let the check for
            // exactly one draw hold for each row.
            fake_uxtheme::Fake().draws.clear();
            gditest::Canvas canvas(16, 16);
            if (bRadio)
                m_pPaintManager->DrawRadioButton(DC(canvas), CRect(1, 1, 14, 14), TRUE, c.bHot, c.bPressed, c.nChecked,
                                                 c.bEnabled);
            else
                m_pPaintManager->DrawCheckBox(DC(canvas), CRect(1, 1, 14, 14), TRUE, c.bHot, c.bPressed, c.nChecked,
                                              c.bEnabled);
            ASSERT_EQ(fake_uxtheme::Fake().draws.size(), 1u);
            const fake_uxtheme::DrawCall& call = fake_uxtheme::Fake().draws[0];
            EXPECT_EQ(call.themeClass, L"BUTTON");
            EXPECT_EQ(call.part, bRadio ? 2 : 3);
            EXPECT_EQ(call.state, c.nState + 1) << c.bHot << c.bPressed << c.nChecked << c.bEnabled;
            EXPECT_EQ(CRect(call.rect), CRect(1, 1, 14, 14));
        }
    }
}

TEST_F(PaintManagerDraw, EditBackgroundsBordersAndFlatBars)
{
    // Declared before the button and therefore destroyed after it, so the object that made the
    // action outlives the button that uses it.
    CXTPCommandBars commandBars;
    commandBars.EnableActions();
    CXTPControlButton button;
    EXPECT_EQ(Color(m_pPaintManager->GetControlEditBackColor(&button)), Color(PaletteColor(COLOR_WINDOW)));
    button.SetEnabled(FALSE);
    EXPECT_EQ(Color(m_pPaintManager->GetControlEditBackColor(&button)), Color(PaletteColor(COLOR_3DFACE)));
    CXTPControlAction* pAction = commandBars.CreateAction(100);
    button.SetAction(pAction);
    pAction->SetEnabled(FALSE);
    EXPECT_EQ(Color(m_pPaintManager->GetControlEditBackColor(&button)), Color(PaletteColor(COLOR_3DFACE)))
        << "the action's state";
    pAction->SetEnabled(TRUE);
    // The button itself was disabled above and has not been enabled directly since, so the window
    // colour shows that the attached action decides.
    EXPECT_EQ(Color(m_pPaintManager->GetControlEditBackColor(&button)), Color(PaletteColor(COLOR_WINDOW)));

    CXTPCommandBar bar;
    EXPECT_EQ(m_pPaintManager->GetCommandBarBorders(&bar), CRect(2, 2, 2, 2));
    m_pPaintManager->m_bFlatToolBar = TRUE;
    EXPECT_TRUE(m_pPaintManager->IsFlatCommandBar(&bar));
    bar.SetType(xtpBarTypeMenuBar);
    // The type selects the flag: the tool bar flag set above does not make a menu bar flat, which
    // needs m_bFlatMenuBar.
    EXPECT_FALSE(m_pPaintManager->IsFlatCommandBar(&bar));
    m_pPaintManager->m_bFlatMenuBar = TRUE;
    EXPECT_TRUE(m_pPaintManager->IsFlatCommandBar(&bar));
}

} // namespace
