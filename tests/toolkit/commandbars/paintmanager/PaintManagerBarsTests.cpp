// What the paint-manager base draws for every theme: status-bar panes, switch panes, borders,
// separators and the gripper; the message bar; keyboard tips; the floating bar's caption band; the
// dock bar and workspace fills. In pixels, with the palette-coded colour table, the test theme's
// coded faces and the fixed-metric test face (a character draws a block over columns [0, 5) and
// rows [1, 9) of its 11-pixel cell, 6 pixels apart).
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "tests/support/platform/GdiTestSupport.h"
#include "tests/support/toolkit/FakeUxTheme.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBarKeyboardTip.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/bars/XTPMessageBar.h"
#include "toolkit/commandbars/bars/XTPStatusBar.h"
#include "toolkit/common/images/XTPImageManager.h"

#include <set>

using namespace cbtest;
using vextest::Color;

namespace
{

// Each test paints on a canvas prefilled with this white and then reads pixels back, so a pixel
// still in this colour counts as untouched by the drawing code.
constexpr COLORREF kCanvas = RGB(255, 255, 255);
// Searched for as an exact value: an icon drawn in its disabled variant no longer contains it,
// which is how the tests tell the two variants apart.
constexpr COLORREF kIconColor = RGB(0, 200, 100);
constexpr UINT kIconId = 501;

// Fixture for the drawing tests. The theme paints into a canvas and at the same time records its
// calls in m_calls. A test can therefore check both the pixels and the arguments with which the
// base class asked for a face or a text colour.
class PaintManagerBars : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        // The call recorder and the style flags are reached through CTestTheme, so the current
        // paint manager has to be of that type. The pointer is borrowed: nothing in the fixture
        // deletes it.
        m_pTheme = dynamic_cast<CTestTheme*>(XTPPaintManager());
        // Drops whatever set-up recorded, because some tests count calls without clearing the list
        // first.
        m_pTheme->m_calls.clear();
    }
    // The fake theme library goes last, so that the base tear-down still runs with it in place.
    // Uninstall is also called after tests that did not install it.
    void TearDown() override
    {
        CommandBarsTest::TearDown();
        fake_uxtheme::Uninstall();
    }
    // FromHandle wraps the canvas's device context without owning it, so the pointer serves for
    // one call and is not kept.
    CDC* DC(gditest::Canvas& canvas) { return CDC::FromHandle(canvas.dc()); }
    // Switches the status bar to the visual style. The order matters: the fake and its library
    // come first, then the flag, then the refresh that acts on the flag. The method has to return
    // void, since ASSERT_NE leaves with a plain return.
    void UseStatusStyle()
    {
        fake_uxtheme::Install();
        // The paint manager was made before the fake existed: load the library as the program would.
        ASSERT_NE(::LoadLibraryA("UXTHEME.DLL"), nullptr);
        m_pTheme->m_bThemedStatusBar = TRUE;
        // Setting the flag opens nothing by itself; the style is opened by this refresh.
        m_pTheme->RefreshMetrics();
        m_pTheme->m_calls.clear();
    }

    static void AddIcon(UINT nId, COLORREF clr) { AddSolidIcon(nId, clr); }

    CTestTheme* m_pTheme = nullptr;
};

// Colours in the rectangle other than the ones given.
std::set<COLORREF> OtherColors(const gditest::Canvas& canvas, const CRect& rc, std::set<COLORREF> known)
{
    // A set folds repeated pixels into one entry, so the result compares directly with a set of
    // expected colours. The right and bottom edges of the rectangle are excluded.
    std::set<COLORREF> colors;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (!known.count(canvas.At(x, y)))
                colors.insert(canvas.At(x, y));
    return colors;
}

// The leftmost column holding that colour, -1 when none.
int LeftmostColumn(const gditest::Canvas& canvas, COLORREF clr)
{
    // Columns form the outer loop, so the first hit is the leftmost one whatever its row.
    for (int x = 0; x < canvas.width(); ++x)
        for (int y = 0; y < canvas.height(); ++y)
            if (canvas.At(x, y) == clr)
                return x;
    return -1;
}

// ---- status-bar panes ----

TEST_F(PaintManagerBars, APanesOwnBackgroundIsInsetUnlessItHasNoBorders)
{
    CXTPStatusBar statusBar;
    CXTPStatusBarPane pane(&statusBar);
    pane.SetRect(CRect(10, 10, 110, 31));
    pane.SetBackgroundColor(RGB(50, 60, 70));
    for (BOOL bBorders : {TRUE, FALSE})
    {
        // The fill depends on the style alone: the rectangle and the background colour stay the
        // same in both rounds.
        pane.SetStyle(bBorders ? SBPS_NORMAL : SBPS_NOBORDERS);
        gditest::Canvas canvas(120, 40, kCanvas);
        m_pTheme->DrawStatusBarPane(DC(canvas), &pane);
        // With borders the fill leaves a one-pixel rim for them, so (10, 10, 110, 31) shrinks to
        // (11, 11, 109, 30). Without borders it takes the whole pane.
        const CRect rcFill = bBorders ? CRect(11, 11, 109, 30) : CRect(10, 10, 110, 31);
        EXPECT_TRUE(canvas.Covers(RGB(50, 60, 70), [&](int x, int y) { return rcFill.PtInRect(CPoint(x, y)); }));
    }
}

TEST_F(PaintManagerBars, APanesTextColourByItsStateAndSettings)
{
    CXTPStatusBar statusBar;
    CXTPStatusBarPane pane(&statusBar);
    pane.SetRect(CRect(10, 10, 110, 31));
    pane.SetText("AB");

    // The order of precedence the cases pin down: a disabled pane is grey even with its own
    // colour, an own colour comes before the hot state, a hot or pressed button asks the theme,
    // and the rest use the button text colour.
    struct Case
    {
        const char* name;
        BOOL bEnabled;
        // -1 stands for no own colour, and the pane then falls back to its state.
        COLORREF own;
        BOOL bButton, bHot, bPressed;
        BOOL bDrawDisabledText;
        std::set<COLORREF> expected; // the colours drawn besides the canvas and the button's face
    } cases[] = {
        {"plain", TRUE, (COLORREF)-1, FALSE, FALSE, FALSE, TRUE, {PaletteColor(COLOR_BTNTEXT)}},
        {"own colour", TRUE, RGB(1, 2, 3), FALSE, FALSE, FALSE, TRUE, {RGB(1, 2, 3)}},
        {"own colour beats hot", TRUE, RGB(1, 2, 3), TRUE, TRUE, FALSE, TRUE, {RGB(1, 2, 3)}},
        {"hot button", TRUE, (COLORREF)-1, TRUE, TRUE, FALSE, TRUE, {StateTextColor(1, 0, 1, 0, 0)}},
        {"pressed button", TRUE, (COLORREF)-1, TRUE, FALSE, TRUE, TRUE, {StateTextColor(0, 1, 1, 0, 0)}},
        {"idle button", TRUE, (COLORREF)-1, TRUE, FALSE, FALSE, TRUE, {PaletteColor(COLOR_BTNTEXT)}},
        {"disabled", FALSE, RGB(1, 2, 3), FALSE, FALSE, FALSE, TRUE, {PaletteColor(COLOR_GRAYTEXT)}},
        {"disabled without text", FALSE, (COLORREF)-1, FALSE, FALSE, FALSE, FALSE, {}},
    };
    for (const Case& c : cases)
    {
        pane.SetEnabled(c.bEnabled);
        pane.SetTextColor(c.own);
        pane.SetButton(c.bButton);
        pane.SetPressed(c.bPressed);
        // The hot state is kept by the bar as its one highlighted pane, so it is set there, and
        // null clears what the previous case left.
        statusBar.SetHighlightedPane(c.bHot ? &pane : nullptr);
        statusBar.SetDrawDisabledText(c.bDrawDisabledText);
        gditest::Canvas canvas(120, 40, kCanvas);
        m_pTheme->m_calls.clear();
        m_pTheme->DrawStatusBarPane(DC(canvas), &pane);
        // Computed for every case, including those that draw no face; there the colour simply does
        // not occur on the canvas.
        const COLORREF face = FaceColor(c.bHot, c.bPressed, TRUE, FALSE, FALSE);
        // The whole canvas is scanned, not just the pane, so text or colour spilling outside the
        // pane would fail here too. An empty expected set means that no text may appear.
        EXPECT_EQ(OtherColors(canvas, CRect(0, 0, 120, 40), {kCanvas, face}), c.expected) << c.name;
        if (c.bButton && (c.bHot || c.bPressed) && c.own == (COLORREF)-1)
        {
            // Asserted before element 0 is read, since an empty list has no such element.
            ASSERT_EQ(m_pTheme->CallsOf("GetStateTextColor").size(), 1u) << c.name;
            // The arguments begin with hot, pressed and enabled and end with the bar type and
            // position. Status-bar panes report the bottom position, whereas switch panes report
            // the top.
            EXPECT_EQ(m_pTheme->CallsOf("GetStateTextColor")[0].args,
                      (std::vector<int>{c.bHot, c.bPressed, TRUE, 0, 0, xtpBarTypeNormal, xtpBarBottom}))
                << c.name;
        }
    }
}

TEST_F(PaintManagerBars, PaneButtonsShowAFaceOnlyWhileHotPressedOrPoppedOut)
{
    CXTPStatusBar statusBar;
    CXTPStatusBarPane pane(&statusBar);
    pane.SetRect(CRect(10, 10, 110, 31));
    pane.SetButton(TRUE);
    // Each case turns on one condition at a time, so a face can be traced to the condition that
    // caused it.
    struct Case
    {
        BOOL bHot, bPressed, bPopout;
        std::vector<int> face; // DrawControlFace's arguments, empty: none
    } cases[] = {
        {FALSE, FALSE, FALSE, {}},
        {TRUE, FALSE, FALSE, {1, 0, 1, 0, 0, xtpBarTypeNormal, xtpBarBottom}},
        {FALSE, TRUE, FALSE, {0, 1, 1, 0, 0, xtpBarTypeNormal, xtpBarBottom}},
        {FALSE, FALSE, TRUE, {0, 0, 1, 1, 0, xtpBarTypeNormal, xtpBarBottom}},
    };
    for (const Case& c : cases)
    {
        statusBar.SetHighlightedPane(c.bHot ? &pane : nullptr);
        pane.SetPressed(c.bPressed);
        // A popped-out pane comes through as the fourth argument, the same one a checked switch
        // uses.
        pane.SetStyle(c.bPopout ? SBPS_POPOUT : SBPS_NORMAL);
        // Cleared for each case, as the size check below expects the calls of one draw.
        m_pTheme->m_calls.clear();
        gditest::Canvas canvas(120, 40, kCanvas);
        m_pTheme->DrawStatusBarPane(DC(canvas), &pane);
        const std::vector<ThemeCall> faces = m_pTheme->CallsOf("DrawControlFace");
        if (c.face.empty())
        {
            EXPECT_TRUE(faces.empty());
            continue;
        }
        ASSERT_EQ(faces.size(), 1u);
        EXPECT_EQ(faces[0].args, c.face);
        // Unlike the pane's own background, the face covers the full rectangle with no one-pixel
        // inset.
        EXPECT_EQ(faces[0].rect, CRect(10, 10, 110, 31));
        // The corner pixel proves that the face was painted as well as requested. The expected
        // colour is built from the same arguments the case lists.
        EXPECT_EQ(Color(canvas.At(10, 10)), Color(FaceColor(c.face[0], c.face[1], 1, c.face[3], 0)));
    }
}

TEST_F(PaintManagerBars, APanesContentIsAlignedInsideItsPadding)
{
    CXTPStatusBar statusBar;
    CXTPStatusBarPane pane(&statusBar);
    pane.SetRect(CRect(10, 10, 110, 31));
    pane.SetPadding(CRect(4, 0, 6, 0)); // text between 14 and 104
    pane.SetText("AB");                 // 12 wide
    const COLORREF text = PaletteColor(COLOR_BTNTEXT);
    // The padding leaves 104 - 14 = 90 pixels for 12 pixels of text, so the text starts at 14, at
    // 14 + 39 = 53 or at 104 - 12 = 92.
    struct Case
    {
        int nAlignment;
        int nLeft;
    } cases[] = {{CXTPStatusBarPane::alignLeft, 14},
                 {CXTPStatusBarPane::alignCenter, 14 + (90 - 12) / 2},
                 {CXTPStatusBarPane::alignRight, 104 - 12}};
    for (const Case& c : cases)
    {
        pane.SetTextAlignment(c.nAlignment);
        gditest::Canvas canvas(120, 40, kCanvas);
        m_pTheme->DrawStatusBarPane(DC(canvas), &pane);
        // A character's block begins at the first column of its cell, so the leftmost text pixel
        // is exactly where the text starts.
        EXPECT_EQ(LeftmostColumn(canvas, text), c.nLeft) << c.nAlignment;
    }

    // Wider than the pane: from the left whatever the alignment.
    pane.SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // 26 characters take 156 pixels where 90 are free. Plain right alignment would start at 104 -
    // 156 = -52 and hide the beginning of the text.
    pane.SetTextAlignment(CXTPStatusBarPane::alignRight);
    gditest::Canvas canvas(120, 40, kCanvas);
    m_pTheme->DrawStatusBarPane(DC(canvas), &pane);
    EXPECT_EQ(LeftmostColumn(canvas, text), 14);
}

TEST_F(PaintManagerBars, APanesIconSitsAtTheVerticalCentreTwoPixelsBeforeTheText)
{
    AddIcon(kIconId, kIconColor);
    CXTPStatusBar statusBar;
    CXTPStatusBarPane pane(&statusBar);
    // The blocks below share this pane and change it step by step, so each one depends on the
    // settings the earlier ones left.
    pane.SetRect(CRect(10, 10, 110, 31));
    pane.SetIconId(kIconId);
    pane.SetText("AB");
    const COLORREF text = PaletteColor(COLOR_BTNTEXT);
    {
        gditest::Canvas canvas(120, 40, kCanvas);
        m_pTheme->DrawStatusBarPane(DC(canvas), &pane);
        // The icon is 16 by 16. In a pane 21 pixels high, (21 - 16) / 2 gives 2 pixels above it,
        // hence rows 12 to 27.
        EXPECT_TRUE(canvas.Covers(kIconColor, [](int x, int y) { return x >= 10 && x < 26 && y >= 12 && y < 28; }));
        // 10 + 16 for the icon + 2 for the gap = 28.
        EXPECT_EQ(LeftmostColumn(canvas, text), 28);
    }
    {
        // Centred: icon, gap and text (30 pixels) in 100.
        pane.SetTextAlignment(CXTPStatusBarPane::alignCenter);
        gditest::Canvas canvas(120, 40, kCanvas);
        m_pTheme->DrawStatusBarPane(DC(canvas), &pane);
        // Icon and text are centred as one unit: 16 + 2 + 12 = 30, so the icon starts at 45 and
        // the text 18 pixels later, at 63.
        EXPECT_EQ(LeftmostColumn(canvas, kIconColor), 10 + (100 - 30) / 2);
        EXPECT_EQ(LeftmostColumn(canvas, text), 10 + (100 - 30) / 2 + 18);
    }
    {
        // A disabled pane shows the disabled variant.
        pane.SetEnabled(FALSE);
        gditest::Canvas canvas(120, 40, kCanvas);
        m_pTheme->DrawStatusBarPane(DC(canvas), &pane);
        EXPECT_EQ(LeftmostColumn(canvas, kIconColor), -1);
        // The pane is still centred from the block before, so column 45 is the icon's first column
        // and row 20 lies inside its rows 12 to 27.
        const COLORREF disabled = canvas.At(45, 20);
        EXPECT_NE(Color(disabled), Color(kCanvas));
        // The icon's own red and green are 0 and 200, so equal values show that the colour was
        // really converted.
        EXPECT_EQ(GetRValue(disabled), GetGValue(disabled)) << "grey";
    }
    {
        // An icon taller than the pane is left out.
        pane.SetEnabled(TRUE);
        pane.SetTextAlignment(CXTPStatusBarPane::alignLeft);
        // 10 pixels high, less than the 16 the icon needs.
        pane.SetRect(CRect(10, 10, 110, 20));
        gditest::Canvas canvas(120, 40, kCanvas);
        m_pTheme->DrawStatusBarPane(DC(canvas), &pane);
        EXPECT_EQ(LeftmostColumn(canvas, kIconColor), -1);
    }
}

TEST_F(PaintManagerBars, SwitchPanesAre18PixelsASwitchAndDrawFacesWithCentredIcons)
{
    AddIcon(kIconId, kIconColor);
    AddIcon(kIconId + 1, kIconColor);
    CXTPStatusBar statusBar;
    CXTPStatusBarSwitchPane pane(&statusBar);
    pane.AddSwitch(kIconId);
    pane.AddSwitch(kIconId + 1)->bChecked = TRUE;
    // No icon was registered under this third id, so the switch shows a face and nothing on it.
    pane.AddSwitch(kIconId + 2)->bHot = TRUE;
    // Without a device context the call just measures: it stores each switch's width and returns
    // the sum, 3 * 18 = 54.
    EXPECT_EQ(m_pTheme->DrawStatusBarSwitchPane(nullptr, CRect(), &pane), 54);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pane.GetSwitch(i)->nWidth, 18);
    // Indexes past either end give null instead of a switch.
    EXPECT_EQ(pane.GetSwitch(3), nullptr);
    EXPECT_EQ(pane.GetSwitch(-1), nullptr);

    gditest::Canvas canvas(100, 30, kCanvas);
    // The returned width is that of the switches, 54, and not the 70 pixels of the rectangle
    // passed in.
    EXPECT_EQ(m_pTheme->DrawStatusBarSwitchPane(DC(canvas), CRect(10, 2, 80, 24), &pane), 54);
    const std::vector<ThemeCall> faces = m_pTheme->CallsOf("DrawControlFace");
    // The list was not cleared after the measuring call, so a count of three also shows that
    // measuring asked for no face.
    ASSERT_EQ(faces.size(), 3u);
    EXPECT_EQ(faces[0].rect, CRect(10, 2, 28, 24));
    EXPECT_EQ(faces[1].rect, CRect(28, 2, 46, 24));
    EXPECT_EQ(faces[2].rect, CRect(46, 2, 64, 24));
    // An idle switch gets a face too, in contrast to an idle pane button, which has none.
    EXPECT_EQ(faces[0].args, (std::vector<int>{0, 0, 1, 0, 0, xtpBarTypeNormal, xtpBarTop}));
    // The checked switch is reported in the fourth argument, the hot one below in the first.
    EXPECT_EQ(faces[1].args, (std::vector<int>{0, 0, 1, 1, 0, xtpBarTypeNormal, xtpBarTop}));
    EXPECT_EQ(faces[2].args, (std::vector<int>{1, 0, 1, 0, 0, xtpBarTypeNormal, xtpBarTop}));
    // Drawing also stores each switch's place in rcButton, in the coordinates of the rectangle it
    // was given.
    EXPECT_EQ(pane.GetSwitch(1)->rcButton, CRect(28, 2, 46, 24));
    // A 16-pixel icon in an 18 by 22 cell has 1 pixel on either side and 3 above and below:
    // columns 11 to 26 and 29 to 44, rows 5 to 20.
    EXPECT_TRUE(canvas.Covers(kIconColor, [](int x, int y)
                              { return y >= 5 && y < 21 && ((x >= 11 && x < 27) || (x >= 29 && x < 45)); }))
        << "icons centred; the third has none";
    EXPECT_EQ(Color(canvas.At(50, 4)), Color(FaceColor(1, 0, 1, 0, 0)));

    // A disabled pane: disabled faces and grey icons.
    pane.SetEnabled(FALSE);
    m_pTheme->m_calls.clear();
    // Without the refill the coloured icons of the first draw would stay on the canvas wherever
    // the second draw left pixels alone.
    canvas.Fill(kCanvas);
    m_pTheme->DrawStatusBarSwitchPane(DC(canvas), CRect(10, 2, 80, 24), &pane);
    // The third argument is the enabled state. It comes from the pane and not from the switch.
    EXPECT_EQ(m_pTheme->CallsOf("DrawControlFace")[0].args[2], 0);
    EXPECT_EQ(LeftmostColumn(canvas, kIconColor), -1);
}

TEST_F(PaintManagerBars, PaneBordersSeparatorsAndTheGripperInTheClassicForm)
{
    CXTPStatusBar statusBar;
    CXTPStatusBarPane pane(&statusBar);
    const COLORREF shadow = PaletteColor(COLOR_3DSHADOW), light = PaletteColor(COLOR_3DHIGHLIGHT);
    {
        gditest::Canvas canvas(40, 30, kCanvas);
        m_pTheme->DrawStatusBarPaneBorder(DC(canvas), CRect(5, 5, 30, 20), &pane, FALSE);
        // Shadow runs along the left and top, light along the right and bottom. The two shared
        // corners, (29, 5) and (5, 19), belong to the light lines, so the shadow ranges stop one
        // pixel short.
        EXPECT_TRUE(canvas.Covers(shadow, [](int x, int y)
                                  { return (x == 5 && y >= 5 && y < 19) || (y == 5 && x >= 5 && x < 29); }));
        EXPECT_TRUE(canvas.Covers(light, [](int x, int y)
                                  { return (x == 29 && y >= 5 && y < 20) || (y == 19 && x >= 5 && x < 30); }));
    }
    {
        pane.SetButton(TRUE);
        gditest::Canvas canvas(40, 30, kCanvas);
        m_pTheme->DrawStatusBarPaneBorder(DC(canvas), CRect(5, 5, 30, 20), &pane, FALSE);
        EXPECT_TRUE(canvas.Covers(kCanvas, [](int, int) { return true; })) << "a button pane has none";
    }
    {
        gditest::Canvas canvas(40, 30, kCanvas);
        m_pTheme->DrawStatusBarPaneSeparator(DC(canvas), CRect(10, 5, 30, 20), &pane);
        // The separator lies outside the rectangle, in the two columns before its left edge at 10:
        // shadow at 8, light at 9.
        EXPECT_EQ(Color(canvas.At(8, 10)), Color(shadow));
        EXPECT_EQ(Color(canvas.At(9, 10)), Color(light));
        EXPECT_EQ(Color(canvas.At(10, 10)), Color(kCanvas));
        EXPECT_EQ(Color(canvas.At(7, 10)), Color(kCanvas));
    }
    {
        // Three pairs of shadow lines, each after a light line, four pixels apart, across the corner.
        gditest::Canvas canvas(30, 30, kCanvas);
        m_pTheme->DrawStatusBarGripper(DC(canvas), CRect(0, 0, 30, 30));
        // Tells whether a pixel is on the diagonal d pixels in from the corner pixel (29, 29). For
        // d = 1 these are (28, 29) and (29, 28); for d = 11 they are the 12 pixels from (18, 29)
        // to (29, 18).
        auto onDiagonal = [](int x, int y, std::initializer_list<int> ds)
        {
            for (int d : ds)
                if (x + y == 29 + 29 - d && x >= 29 - d && y >= 29 - d)
                    return true;
            return false;
        };
        EXPECT_TRUE(canvas.Covers(light, [&](int x, int y) { return onDiagonal(x, y, {1, 5, 9}); }));
        EXPECT_TRUE(canvas.Covers(shadow, [&](int x, int y) { return onDiagonal(x, y, {2, 3, 6, 7, 10, 11}); }));
    }
}

TEST_F(PaintManagerBars, PaneBordersTheGripperAndTheFillInTheStatusStyle)
{
    UseStatusStyle();
    CXTPStatusBar statusBar;
    // FillStatusBar takes its area from the bar's client rectangle, while the border and gripper
    // calls are given theirs.
    statusBar.SetClientRect(CRect(0, 0, 200, 24));
    CXTPStatusBarPane pane(&statusBar);
    pane.SetButton(TRUE); // the style draws even a button pane's border
    gditest::Canvas canvas(220, 30, kCanvas);
    m_pTheme->DrawStatusBarPaneBorder(DC(canvas), CRect(5, 2, 50, 20), &pane, FALSE);
    m_pTheme->DrawStatusBarPaneBorder(DC(canvas), CRect(60, 2, 100, 20), &pane, TRUE);
    m_pTheme->DrawStatusBarGripper(DC(canvas), CRect(0, 0, 200, 24));
    // A reference to the fake's own list, so it follows the clear and the later draws below
    // without being fetched again.
    const auto& draws = fake_uxtheme::Fake().draws;
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].themeClass, L"STATUS");
    EXPECT_EQ(draws[0].part, 1);
    EXPECT_EQ(CRect(draws[0].rect), CRect(5, 2, 50, 20));
    EXPECT_EQ(draws[1].part, 2) << "the gripper pane";
    EXPECT_EQ(draws[2].part, 3);
    // The gripper keeps its width and sits at the right end: 200 - 18 = 182.
    EXPECT_EQ(CRect(draws[2].rect), CRect(182, 0, 200, 24)) << "18 pixels wide at the corner";
    EXPECT_EQ(Color(canvas.At(190, 10)), Color(fake_uxtheme::FillColor(L"STATUS", 3, 0)));

    fake_uxtheme::Fake().draws.clear();
    m_pTheme->FillStatusBar(DC(canvas), &statusBar);
    ASSERT_EQ(draws.size(), 1u);
    // With the style open, the background is one themed draw over the whole client area.
    EXPECT_EQ(CRect(draws[0].rect), CRect(0, 0, 200, 24));

    m_pTheme->m_bThemedStatusBar = FALSE;
    // The refresh closes the style; the fill then falls back to the flat face colour.
    m_pTheme->RefreshMetrics();
    m_pTheme->FillStatusBar(DC(canvas), &statusBar);
    EXPECT_EQ(Color(canvas.At(100, 10)), Color(PaletteColor(COLOR_3DFACE)));
}

// ---- message bar ----

TEST_F(PaintManagerBars, TheMessageBarFramesItsMessageAreaLessTheCloseButtonsRoom)
{
    CXTPMessageBar bar;
    bar.SetClientRect(CRect(0, 0, 200, 40));
    // A margin of 3 pixels on each side of the 200 by 40 client area.
    EXPECT_EQ(bar.GetMessageRect(), CRect(3, 3, 197, 37));
    // The button is taken for the close button by its SC_CLOSE id; its caption is empty. It costs
    // the message area 18 pixels on the right, 197 - 18 = 179.
    bar.AddButton(SC_CLOSE, "");
    EXPECT_EQ(bar.GetMessageRect(), CRect(3, 3, 179, 37));

    gditest::Canvas canvas(210, 50, kCanvas);
    m_pTheme->FillMessageBar(DC(canvas), &bar);
    const COLORREF face = PaletteColor(COLOR_3DFACE), frame = PaletteColor(COLOR_3DSHADOW),
                   info = PaletteColor(COLOR_INFOBK);
    EXPECT_EQ(Color(canvas.At(0, 0)), Color(face));
    // Column 190 is in the room kept for the close button, right of the frame, so it shows the
    // bar's face.
    EXPECT_EQ(Color(canvas.At(190, 20)), Color(face));
    EXPECT_EQ(Color(canvas.At(3, 3)), Color(frame));
    // The last pixel inside the message rectangle, as its right and bottom edges, 179 and 37, are
    // excluded. The info colour begins one pixel further in.
    EXPECT_EQ(Color(canvas.At(178, 36)), Color(frame));
    EXPECT_EQ(Color(canvas.At(4, 4)), Color(info));
    EXPECT_EQ(Color(canvas.At(177, 35)), Color(info));
    EXPECT_EQ(Color(canvas.At(200, 20)), Color(kCanvas));
}

TEST_F(PaintManagerBars, MessageBarButtonsByStateAndTheCloseCross)
{
    CXTPMessageBar bar;
    CXTPMessageBarButton* pButton = bar.AddButton(100, "Enable");
    CXTPMessageBarButton* pClose = bar.AddButton(SC_CLOSE, "");
    // The rectangles are set by hand, since DrawMessageBarButton is called directly and draws
    // where the button says it is.
    pButton->SetRect(CRect(10, 10, 60, 30));
    pClose->SetRect(CRect(70, 10, 90, 30));
    struct Case
    {
        const char* name;
        BOOL bHot, bPressed;
        std::vector<int> face; // empty: none
    } cases[] = {
        {"idle", FALSE, FALSE, {}},
        {"hot", TRUE, FALSE, {1, 0, 1, 0, 0, xtpBarTypeNormal, xtpBarTop}},
        {"pressed", FALSE, TRUE, {0, 1, 1, 0, 0, xtpBarTypeNormal, xtpBarTop}},
        {"hot and pressed", TRUE, TRUE, {1, 1, 1, 0, 0, xtpBarTypeNormal, xtpBarTop}},
    };
    const COLORREF face = PaletteColor(COLOR_3DFACE), frame = PaletteColor(COLOR_3DSHADOW);
    const COLORREF cross = PaletteColor(COLOR_BTNTEXT);
    for (CXTPMessageBarButton* pWhich : {pButton, pClose})
    {
        for (const Case& c : cases)
        {
            // The bar keeps the hot and the pressed button separately, so one button can be both,
            // as in the last case. Passing null resets what the previous case set.
            bar.SetHighlightedButton(c.bHot ? pWhich : nullptr);
            bar.SetPressedButton(c.bPressed ? pWhich : nullptr);
            m_pTheme->m_calls.clear();
            gditest::Canvas canvas(100, 40, kCanvas);
            m_pTheme->DrawMessageBarButton(DC(canvas), pWhich);
            const CRect rc = pWhich->GetRect();
            const std::vector<ThemeCall> faces = m_pTheme->CallsOf("DrawControlFace");
            if (c.face.empty())
            {
                EXPECT_TRUE(faces.empty()) << c.name;
                // At rest an ordinary button is outlined in the shadow colour, while the close
                // button has no outline.
                EXPECT_EQ(Color(canvas.At(rc.left, rc.top)), Color(pWhich == pClose ? face : frame)) << c.name;
                EXPECT_EQ(Color(canvas.At(rc.left + 2, rc.top + 2)), Color(face)) << c.name;
            }
            else
            {
                ASSERT_EQ(faces.size(), 1u) << c.name;
                EXPECT_EQ(faces[0].args, c.face) << c.name;
                EXPECT_EQ(faces[0].rect, rc);
            }
            if (pWhich == pClose)
            {
                // (80, 20) is the centre: diagonals from (76, 17) to (83, 24) and from (76, 23) to
                // (83, 16), each again one pixel to the right.
                for (auto [x, y] :
                     {std::pair{76, 17}, {77, 17}, {82, 23}, {83, 23}, {76, 23}, {77, 23}, {82, 17}, {83, 17}})
                    EXPECT_EQ(Color(canvas.At(x, y)), Color(cross)) << c.name << " " << x << "," << y;
                // (88, 28) is plain button background in every state, so the two pixels match when
                // the diagonal stops before its end point.
                EXPECT_EQ(Color(canvas.At(84, 24)), Color(canvas.At(88, 28))) << "line ends are left out";
            }
            else
            {
                // The button's caption would show up as a further colour too, so this also pins
                // that the caption is not drawn by this call.
                EXPECT_EQ(OtherColors(canvas, rc, {face, frame, FaceColor(c.bHot, c.bPressed, 1, 0, 0)}),
                          std::set<COLORREF>{})
                    << c.name << ": no cross";
            }
        }
    }
}

// ---- keyboard tips, the caption band, fills ----

TEST_F(PaintManagerBars, KeyboardTipsOnTheInfoBackgroundGreyWhenDisabledAndNothingWithTheFlag)
{
    // A value of its own for the system's shadow colour, so that the frame can be told from the
    // palette's shadow colour in the table.
    tktest::SetSysColors({{COLOR_BTNSHADOW, RGB(90, 91, 92)}});
    CXTPCommandBarKeyboardTip tip(nullptr, nullptr, "&File", CPoint(0, 0), 0, TRUE);
    tip.m_strTip = "F";
    // The drawing call is given no rectangle: the tip's extent comes from its window, here 30 by
    // 21. The canvas is larger, so that painting beyond the tip would be noticed.
    ASSERT_TRUE(tip.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 30, 21), nullptr, 0));
    for (BOOL bEnabled : {TRUE, FALSE})
    {
        tip.m_bEnabled = bEnabled;
        gditest::Canvas canvas(40, 30, kCanvas);
        m_pTheme->DrawKeyboardTip(DC(canvas), &tip, FALSE);
        EXPECT_EQ(Color(canvas.At(0, 0)), Color(RGB(90, 91, 92))) << "framed in the system's shadow colour";
        EXPECT_EQ(Color(canvas.At(29, 20)), Color(RGB(90, 91, 92)));
        EXPECT_EQ(Color(canvas.At(2, 2)), Color(PaletteColor(COLOR_INFOBK)));
        const COLORREF text = PaletteColor(bEnabled ? COLOR_INFOTEXT : COLOR_GRAYTEXT);
        // One 6-pixel character centred in 30: its block at columns 12 to 16, rows 6 to 13.
        EXPECT_TRUE(canvas.Covers(text, [](int x, int y) { return x >= 12 && x < 17 && y >= 6 && y < 14; }))
            << (bEnabled ? "enabled" : "disabled");
        EXPECT_EQ(Color(canvas.At(35, 25)), Color(kCanvas));
    }
    gditest::Canvas canvas(40, 30, kCanvas);
    // The last argument is the flag that makes the call draw nothing, even though the tip has a
    // text and a window.
    m_pTheme->DrawKeyboardTip(DC(canvas), &tip, TRUE);
    EXPECT_TRUE(canvas.Covers(kCanvas, [](int, int) { return true; }));
    // Destroyed while the object is still complete, instead of being left to the CWnd destructor.
    tip.DestroyWindow();
}

TEST_F(PaintManagerBars, TheFloatingCaptionBandAndItsTitle)
{
    CXTPCommandBar bar;
    // A window 200 pixels wide: with 3 pixels off each side the band comes to 194.
    ASSERT_TRUE(CreateBarWindow(bar, CRect(100, 100, 300, 160)));
    bar.SetTitle("Tools");
    const COLORREF band = PaletteColor(COLOR_3DSHADOW), title = PaletteColor(COLOR_3DHIGHLIGHT);
    {
        gditest::Canvas canvas(200, 60, kCanvas);
        // The band belongs to floating bars. For one that is not floating, the size is empty and
        // nothing is drawn, although drawing was asked for.
        EXPECT_EQ(m_pTheme->DrawCommandBarGripper(DC(canvas), &bar, TRUE), CSize(0, 0)) << "not floating";
        EXPECT_TRUE(canvas.Covers(kCanvas, [](int, int) { return true; }));
    }
    bar.SetPosition(xtpBarFloating);
    {
        gditest::Canvas canvas(200, 60, kCanvas);
        // max(11, 15) + 3 high in the small-caption font, 3 pixels in from the left, top and right.
        EXPECT_EQ(m_pTheme->DrawCommandBarGripper(DC(canvas), &bar, FALSE), CSize(194, 18));
        EXPECT_TRUE(canvas.Covers(kCanvas, [](int, int) { return true; })) << "measuring draws nothing";
        EXPECT_EQ(m_pTheme->DrawCommandBarGripper(DC(canvas), &bar, TRUE), CSize(194, 18));
        EXPECT_EQ(Color(canvas.At(3, 3)), Color(band));
        // The band's last pixel: 3 + 194 - 1 = 196 across and 3 + 18 - 1 = 20 down. The two checks
        // after it look just outside the left and bottom edges.
        EXPECT_EQ(Color(canvas.At(196, 20)), Color(band));
        EXPECT_EQ(Color(canvas.At(2, 3)), Color(kCanvas));
        EXPECT_EQ(Color(canvas.At(3, 21)), Color(kCanvas));
        EXPECT_EQ(LeftmostColumn(canvas, title), 8) << "the title 5 pixels in";
        // Vertically centred: an 11-pixel cell in 18 starts at 6, its blocks at rows 7 to 14.
        EXPECT_TRUE(
            canvas.Covers(title, [](int x, int y) { return x >= 8 && x < 38 && (x - 8) % 6 < 5 && y >= 7 && y < 15; }));
    }
}

TEST_F(PaintManagerBars, DockBarsAndTheWorkspaceAreFilledFlat)
{
    CXTPDockBar dockBar;
    ASSERT_TRUE(dockBar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 50, 20), nullptr, 0));
    gditest::Canvas canvas(60, 30, kCanvas);
    // The area comes from the dock bar's 50 by 20 window, whereas FillWorkspace below is given its
    // rectangle.
    m_pTheme->FillDockBar(DC(canvas), &dockBar);
    EXPECT_TRUE(canvas.Covers(PaletteColor(COLOR_3DFACE), [](int x, int y) { return x < 50 && y < 20; }));
    m_pTheme->FillWorkspace(DC(canvas), CRect(5, 5, 25, 15));
    EXPECT_TRUE(canvas.Covers(PaletteColor(COLOR_APPWORKSPACE),
                              [](int x, int y) { return x >= 5 && x < 25 && y >= 5 && y < 15; }));
    dockBar.DestroyWindow();

    // The window is gone by now: the position is worked out from the alignment bits in m_dwStyle
    // alone.
    dockBar.m_dwStyle = CBRS_ALIGN_LEFT;
    EXPECT_EQ(dockBar.GetPosition(), xtpBarLeft);
    dockBar.m_dwStyle = CBRS_ALIGN_BOTTOM;
    EXPECT_EQ(dockBar.GetPosition(), xtpBarBottom);
}

} // namespace
