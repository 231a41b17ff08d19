// The Default theme on its pixels, with the palette-coded colour table: the face decisions probed
// at the four edges and the centre, the checked face's dither, text colours, icons, grippers,
// separators, the tear-off strip, the resize gripper's dots and the popup item's marks.
#include "tests/toolkit/themes/ThemeTestSupport.h"

#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/themes/XTPDefaultTheme.h"

namespace themetest
{
namespace
{

using cbtest::PaletteColor;

// A probe result: a colour index, none (the canvas untouched), or the dither of colours 15 and 20.
constexpr int kNone = -1;
// Not read from a single pixel: ProbeFace puts it in nCentre after comparing four of them.
constexpr int kDither = 100;

// Installs the theme after the base's own set-up. Tests change fields of the theme directly, such
// as m_nPopupTextColor or m_nControlHeight, and so set the ones they depend on before they draw.
class DefaultTheme : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        m_pTheme = UseTheme(xtpThemeDefault);
    }

    // The fixture does not delete it. The test that installs a recording theme works through a
    // pointer of its own and leaves this one alone.
    CXTPPaintManager* m_pTheme = nullptr;
};

// The face rectangle's probes: left, top, right and bottom edges, centre.
const CRect kFace(4, 4, 28, 24);
// The order of the members matters, since the expected values are written as plain lists: left,
// top, right, bottom, centre.
struct Probes
{
    int nLeft, nTop, nRight, nBottom, nCentre;
};

// Reads five pixels of a face drawn at kFace. CRect's right and bottom lie outside the rectangle,
// hence the - 1: the probes are (4, 14), (16, 4), (27, 14), (16, 23) and (16, 14). The centre
// alone cannot tell a dither from a plain fill, so it is settled by a 2 x 2 block.
Probes ProbeFace(tktest::MemoryDC& dc)
{
    auto at = [&](int x, int y) { return PaletteIndexAt(dc, x, y); };
    Probes probes{at(kFace.left, 14), at(16, kFace.top), at(kFace.right - 1, 14), at(16, kFace.bottom - 1), at(16, 14)};
    // Two neighbours of the centre that alternate 20 and 15, and swap on the next row, are the dither.
    if (at(16, 14) == COLOR_3DHIGHLIGHT && at(17, 14) == COLOR_3DFACE && at(16, 15) == COLOR_3DFACE &&
        at(17, 15) == COLOR_3DHIGHLIGHT)
        probes.nCentre = kDither;
    return probes;
}

// Each case draws one face on a new canvas and compares the five probes. The canvas is 4 pixels
// larger than kFace on each side, so an edge missing from the face shows as kNone.
TEST_F(DefaultTheme, FaceDecisionsFollowTheStateArguments)
{
    struct Case
    {
        const char* name;
        int nSelected, nPressed;
        BOOL bEnabled;
        int nChecked;
        BOOL bPopuped;
        XTPBarType barType;
        XTPBarPosition barPosition;
        BOOL bFullRow;
        Probes expected;
    };
    // Index 20 is the highlight and 16 the shadow. Raised has light at the left and top and shadow
    // at the right and bottom; sunken swaps them, and neither fills the centre. Checked is the
    // sunken edge around the dither, and index 13 is the selection colour over the whole face.
    constexpr Probes raised{20, 20, 16, 16, kNone};
    constexpr Probes sunken{16, 16, 20, 20, kNone};
    constexpr Probes checked{16, 16, 20, 20, kDither};
    constexpr Probes none{kNone, kNone, kNone, kNone, kNone};
    constexpr Probes highlight{13, 13, 13, 13, 13};
    const XTPBarType tb = xtpBarTypeNormal;
    const XTPBarType pb = xtpBarTypePopup;
    // On a tool bar, hot or pressed alone raises the face, while both together, or a pressed state
    // of 2 or 3, sink it. A check gives the dither until the control is also hot or pressed.
    // Disabling removes the face unless the control is checked or keyboard-selected (2). In a
    // popup the selection fills the item, and a checked item that is selected is sunken, except
    // with the full-row highlight, which keeps the dither.
    const Case cases[] = {
        {"idle", 0, 0, TRUE, 0, FALSE, tb, xtpBarTop, FALSE, none},
        {"hot", 1, 0, TRUE, 0, FALSE, tb, xtpBarTop, FALSE, raised},
        {"pressed alone", 0, 1, TRUE, 0, FALSE, tb, xtpBarTop, FALSE, raised},
        {"hot and pressed", 1, 1, TRUE, 0, FALSE, tb, xtpBarTop, FALSE, sunken},
        {"pressed in (2)", 0, 2, TRUE, 0, FALSE, tb, xtpBarTop, FALSE, sunken},
        {"pressed in (3)", 1, 3, TRUE, 0, FALSE, tb, xtpBarLeft, FALSE, sunken},
        {"keyboard-selected alone", 2, 0, TRUE, 0, FALSE, tb, xtpBarTop, FALSE, raised},
        {"popped up", 0, 0, TRUE, 0, TRUE, tb, xtpBarTop, FALSE, sunken},
        {"checked", 0, 0, TRUE, 1, FALSE, tb, xtpBarTop, FALSE, checked},
        {"indeterminate", 0, 0, TRUE, 2, FALSE, tb, xtpBarTop, FALSE, checked},
        {"checked and hot", 1, 0, TRUE, 1, FALSE, tb, xtpBarTop, FALSE, sunken},
        {"checked and pressed", 0, 1, TRUE, 1, FALSE, tb, xtpBarTop, FALSE, sunken},
        {"disabled", 1, 1, FALSE, 0, FALSE, tb, xtpBarTop, FALSE, none},
        {"disabled, checked", 0, 0, FALSE, 1, FALSE, tb, xtpBarTop, FALSE, sunken},
        {"disabled, keyboard-selected", 2, 0, FALSE, 0, FALSE, tb, xtpBarTop, FALSE, sunken},
        {"popup item, selected", 1, 0, TRUE, 0, FALSE, pb, xtpBarPopup, FALSE, highlight},
        {"popup item, pressed", 0, 1, FALSE, 0, FALSE, pb, xtpBarPopup, FALSE, highlight},
        {"popup item, idle", 0, 0, TRUE, 0, FALSE, pb, xtpBarPopup, FALSE, none},
        {"popup item, checked", 0, 0, TRUE, 1, FALSE, pb, xtpBarPopup, FALSE, checked},
        {"popup item, checked and selected", 1, 0, TRUE, 1, FALSE, pb, xtpBarPopup, FALSE, sunken},
        {"full-row popup item, checked and selected", 1, 0, TRUE, 1, FALSE, pb, xtpBarPopup, TRUE, checked},
        {"full-row popup item, disabled and checked", 0, 0, FALSE, 1, FALSE, pb, xtpBarPopup, TRUE, checked},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set for each case, as the theme object is shared by the whole loop and would otherwise
        // carry the last value over.
        m_pTheme->m_bPopupFullRowHighlight = c.bFullRow;
        tktest::MemoryDC dc(32, 28, kProbeBackground);
        m_pTheme->DrawControlFace(dc.dc(), kFace, c.nSelected, c.nPressed, c.bEnabled, c.nChecked, c.bPopuped,
                                  c.barType, c.barPosition);
        const Probes probes = ProbeFace(dc);
        // Compared one by one so that a failure names the edge that differs.
        EXPECT_EQ(probes.nLeft, c.expected.nLeft);
        EXPECT_EQ(probes.nTop, c.expected.nTop);
        EXPECT_EQ(probes.nRight, c.expected.nRight);
        EXPECT_EQ(probes.nBottom, c.expected.nBottom);
        EXPECT_EQ(probes.nCentre, c.expected.nCentre);
    }
}

// The dither is an 8 x 8 pattern aligned to the device's origin, so neighbouring faces line up;
// the DC gets its brush and text colour back (the frame drawn after it sets the background colour,
// as every solid fill does).
TEST_F(DefaultTheme, CheckedFaceDitherIsAlignedToTheOriginAndRestoresTheDC)
{
    // The second face starts at the odd column 19, which tells the two possible origins apart. At
    // (21, 4) a pattern counted from the device gives 25, odd, so the face colour; counted from
    // the face's own left edge it would be (2, 4), even, and give the highlight.
    tktest::MemoryDC dc(40, 20, kProbeBackground);
    dc.dc()->SetTextColor(RGB(9, 8, 7));
    // The handle is kept and compared at the end, so a brush left selected by the dither fill
    // would show.
    HGDIOBJ hBrush = ::GetCurrentObject(dc.hdc(), OBJ_BRUSH);
    m_pTheme->DrawControlFace(dc.dc(), CRect(0, 0, 20, 20), 0, 0, TRUE, 1, FALSE, xtpBarTypeNormal, xtpBarTop);
    m_pTheme->DrawControlFace(dc.dc(), CRect(19, 0, 40, 20), 0, 0, TRUE, 1, FALSE, xtpBarTypeNormal, xtpBarTop);
    // Columns 2 and 3 lie in the first face, 21 to 23 in the second, all clear of the frames. Two
    // rows are read because the colours swap from one row to the next.
    for (int x : {2, 3, 21, 22, 23})
    {
        for (int y : {4, 5})
            EXPECT_EQ(PaletteIndexAt(dc, x, y), (x + y) % 2 == 0 ? COLOR_3DHIGHLIGHT : COLOR_3DFACE) << x << ", " << y;
    }
    EXPECT_EQ(dc.dc()->GetTextColor(), RGB(9, 8, 7));
    EXPECT_EQ(::GetCurrentObject(dc.hdc(), OBJ_BRUSH), hBrush);
}

// The expected values follow an order of precedence. Disabled wins over everything and gives grey.
// Next, a selected, unchecked item of a popup-type bar takes the highlight's text colour. Then a
// popup position gives the popup text colour, and what remains takes the button text colour.
TEST_F(DefaultTheme, TextColoursByBarAndState)
{
    // None of the other expected colours in the table has this index, so a match shows that the
    // field was read.
    m_pTheme->m_nPopupTextColor = 7;
    struct Case
    {
        BOOL bSelected;
        BOOL bEnabled;
        BOOL bChecked;
        XTPBarType barType;
        XTPBarPosition barPosition;
        int nExpected;
    };
    // The fourth row pairs with the first face table: a checked and selected popup item has no
    // filled highlight there, so its text keeps the popup colour. The row with a normal bar at the
    // popup position shows that the type decides on the highlight colour and the position on the
    // popup colour.
    const Case cases[] = {
        {1, FALSE, 0, xtpBarTypePopup, xtpBarPopup, COLOR_GRAYTEXT},
        {0, FALSE, 0, xtpBarTypeNormal, xtpBarTop, COLOR_GRAYTEXT},
        {1, TRUE, 0, xtpBarTypePopup, xtpBarPopup, COLOR_HIGHLIGHTTEXT},
        {1, TRUE, 1, xtpBarTypePopup, xtpBarPopup, 7},
        {0, TRUE, 0, xtpBarTypePopup, xtpBarPopup, 7},
        {1, TRUE, 0, xtpBarTypeNormal, xtpBarPopup, 7},
        {1, TRUE, 0, xtpBarTypeNormal, xtpBarTop, COLOR_BTNTEXT},
        {0, TRUE, 1, xtpBarTypeMenuBar, xtpBarFloating, COLOR_BTNTEXT},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(
            m_pTheme->GetStateTextColor(c.bSelected, FALSE, c.bEnabled, c.bChecked, FALSE, c.barType, c.barPosition),
            PaletteColor(c.nExpected))
            << "selected " << c.bSelected << ", enabled " << c.bEnabled << ", checked " << c.bChecked << ", type "
            << c.barType << ", position " << c.barPosition;
    }
}

// A disabled icon is embossed: colour 20 one pixel down and right, then colour 16 in place. The
// test icon's square covers (2, 2)-(14, 14) of its cell.
TEST_F(DefaultTheme, IconsAreEmbossedWhenDisabledAndMonoWhenIndeterminate)
{
    // Drawn at (10, 10), the icon's square covers pixels 12 to 23 each way, and the highlight
    // copy, one further, 13 to 24. So (23, 23) is shadow over highlight, and only at (24, 24) is
    // the highlight left showing.
    CXTPImageManagerIcon* pIcon = XTPImageManager()->GetImage(kIconBlue, 16);
    ASSERT_NE(pIcon, nullptr);
    // The expected pixels are those of an icon without an alpha channel, so another kind of icon
    // ends the test here.
    ASSERT_FALSE(pIcon->IsAlpha());
    const CPoint pt(10, 10);
    {
        tktest::MemoryDC dc(40, 40, kProbeBackground);
        m_pTheme->DrawControlImage(dc.dc(), pt, CSize(16, 16), pIcon, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE);
        EXPECT_EQ(PaletteIndexAt(dc, 12, 12), COLOR_3DSHADOW);
        EXPECT_EQ(PaletteIndexAt(dc, 23, 23), COLOR_3DSHADOW);
        EXPECT_EQ(PaletteIndexAt(dc, 24, 24), COLOR_3DHIGHLIGHT) << "the highlight copy shows below and right";
        EXPECT_EQ(dc.Pixel(11, 11), kProbeBackground);
    }
    {
        tktest::MemoryDC dc(40, 40, kProbeBackground);
        // Enabled, with the checked state 2 for indeterminate: the shape is drawn in the shadow
        // colour alone. Without a highlight copy, (24, 24) keeps the background.
        m_pTheme->DrawControlImage(dc.dc(), pt, CSize(16, 16), pIcon, FALSE, FALSE, TRUE, 2, FALSE, TRUE);
        EXPECT_EQ(PaletteIndexAt(dc, 12, 12), COLOR_3DSHADOW);
        EXPECT_EQ(PaletteIndexAt(dc, 18, 18), COLOR_3DSHADOW);
        EXPECT_EQ(dc.Pixel(24, 24), kProbeBackground);
    }
}

// Pressed icons move one pixel down and right; idle ones are not faded in this theme; hot ones are
// drawn in place without a shadow.
TEST_F(DefaultTheme, PressedIconsMoveDownAndRight)
{
    // The icon's corner is looked for at one exact pixel. At ptEdge the edge colour must stand,
    // one pixel further in the fill, and one pixel further out the background. The last probe also
    // rules out a shadow or a second copy up and left of the icon.
    CXTPImageManagerIcon* pIcon = XTPImageManager()->GetImage(kIconBlue, 16);
    ASSERT_NE(pIcon, nullptr);
    // The icon's own colours, unmixed; a faded icon would not match them exactly.
    const COLORREF clrEdge = RGB(20, 45, 100);
    const COLORREF clrFill = RGB(40, 90, 200);
    struct Case
    {
        const char* name;
        int nSelected, nPressed;
        CPoint ptEdge;
    };
    // The icon moves in states that sink a tool bar face in the face table: hot and pressed
    // together, or a pressed state of 2. The corner then goes from (12, 12) to (13, 13).
    const Case cases[] = {
        {"idle", 0, 0, CPoint(12, 12)},
        {"hot", 1, 0, CPoint(12, 12)},
        {"pressed", 1, 1, CPoint(13, 13)},
        {"pressed in", 0, 2, CPoint(13, 13)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tktest::MemoryDC dc(40, 40, kProbeBackground);
        m_pTheme->DrawControlImage(dc.dc(), CPoint(10, 10), CSize(16, 16), pIcon, c.nSelected, c.nPressed, TRUE, FALSE,
                                   FALSE, TRUE);
        EXPECT_EQ(dc.Pixel(c.ptEdge.x, c.ptEdge.y), clrEdge);
        EXPECT_EQ(dc.Pixel(c.ptEdge.x + 1, c.ptEdge.y + 1), clrFill);
        EXPECT_EQ(dc.Pixel(c.ptEdge.x - 1, c.ptEdge.y - 1), kProbeBackground);
    }
}

// With the last argument FALSE the drawing methods only measure. The bars here have no window, and
// the separators are measured with a null control.
TEST_F(DefaultTheme, MeasuredSizesOfGrippersSeparatorsAndStrips)
{
    cbtest::CTestBar top, left, floating, popup;
    top.SetPosition(xtpBarTop);
    left.SetPosition(xtpBarLeft);
    floating.SetPosition(xtpBarFloating);
    popup.SetType(xtpBarTypePopup);
    popup.SetPosition(xtpBarPopup);
    CDialogBarStub dialog;
    tktest::MemoryDC dc(8, 8);

    // Only the extent along the bar is given, 6 across for a horizontal bar and 8 down for a
    // vertical one; the other stays 0.
    EXPECT_EQ(m_pTheme->DrawCommandBarGripper(dc.dc(), &top, FALSE), CSize(6, 0));
    EXPECT_EQ(m_pTheme->DrawCommandBarGripper(dc.dc(), &left, FALSE), CSize(0, 8));
    EXPECT_EQ(m_pTheme->DrawCommandBarGripper(dc.dc(), &popup, FALSE), CSize(0, 0));
    // The height is the control height, at least 18, plus 4: 10 and 18 both give 22, 19 gives 23
    // and 30 gives 34. The general gripper method has to agree with the dialog bar's own for a
    // dialog bar.
    for (const auto& [nControlHeight, nExpected] : {std::pair{10, 22}, {18, 22}, {19, 23}, {30, 34}})
    {
        m_pTheme->m_nControlHeight = nControlHeight;
        EXPECT_EQ(m_pTheme->DrawDialogBarGripper(dc.dc(), &dialog, FALSE), CSize(6, nExpected)) << nControlHeight;
        EXPECT_EQ(m_pTheme->DrawCommandBarGripper(dc.dc(), &dialog, FALSE), CSize(6, nExpected)) << nControlHeight;
    }
    EXPECT_EQ(m_pTheme->DrawCommandBarSeparator(dc.dc(), &top, nullptr, FALSE), CSize(6, 6));
    EXPECT_EQ(m_pTheme->DrawCommandBarSeparator(dc.dc(), &left, nullptr, FALSE), CSize(6, 6));
    EXPECT_EQ(m_pTheme->DrawCommandBarSeparator(dc.dc(), &popup, nullptr, FALSE), CSize(8, 8));
    EXPECT_EQ(m_pTheme->DrawTearOffGripper(dc.dc(), CRect(), FALSE, FALSE), CSize(0, 8));
    EXPECT_EQ(m_pTheme->DrawTearOffGripper(dc.dc(), CRect(0, 0, 8, 8), TRUE, TRUE), CSize(0, 8));
    // The CRect holds four border widths here, not a position.
    EXPECT_EQ(m_pTheme->GetCommandBarBorders(&popup), CRect(3, 3, 3, 3));
    EXPECT_EQ(m_pTheme->GetCommandBarBorders(&top), CRect(2, 2, 2, 2));

    // The popup's icon box: the control height, or the icon and 4 pixels, each way.
    m_pTheme->m_nControlHeight = 19;
    popup.SetIconSize(CSize(16, 16));
    EXPECT_EQ(m_pTheme->GetPopupBarImageSize(&popup), CSize(20, 20));
    // With a control height of 19, the 16 x 16 icon above needs 20 each way and exceeds it. For 24
    // x 12 the two directions part: 24 + 4 = 28 wins across, while 12 + 4 = 16 falls short of 19
    // down.
    popup.SetIconSize(CSize(24, 12));
    EXPECT_EQ(m_pTheme->GetPopupBarImageSize(&popup), CSize(28, 19));
}

// Unlike the measuring test, this one draws, with the last argument TRUE, and gives both bars a
// window first. The size returned is the same as when measuring.
TEST_F(DefaultTheme, GrippersAreRaisedBarsAtTheBarsStart)
{
    cbtest::CTestBar top, left;
    top.SetPosition(xtpBarTop);
    left.SetPosition(xtpBarLeft);
    ASSERT_TRUE(cbtest::CreateBarWindow(top, CRect(0, 0, 60, 26)));
    ASSERT_TRUE(cbtest::CreateBarWindow(left, CRect(0, 30, 26, 90)));
    {
        // In the 26-pixel-high bar the gripper is the hollow rectangle (3, 3)-(6, 23), 3 pixels
        // clear of both ends. Light falls on column 3 and row 3, shadow on column 5 and row 22;
        // the middle column 4 stays unpainted.
        tktest::MemoryDC dc(60, 26, kProbeBackground);
        EXPECT_EQ(m_pTheme->DrawCommandBarGripper(dc.dc(), &top, TRUE), CSize(6, 0));
        EXPECT_EQ(PaletteIndexAt(dc, 3, 12), COLOR_3DHIGHLIGHT);
        EXPECT_EQ(PaletteIndexAt(dc, 4, 3), COLOR_3DHIGHLIGHT);
        EXPECT_EQ(PaletteIndexAt(dc, 5, 12), COLOR_3DSHADOW);
        EXPECT_EQ(PaletteIndexAt(dc, 4, 22), COLOR_3DSHADOW);
        EXPECT_EQ(dc.Pixel(4, 12), kProbeBackground);
        EXPECT_EQ(dc.Pixel(4, 23), kProbeBackground);
    }
    {
        // The same shape turned: rows 3 to 5, ending at column 22, so that column 23 is background
        // again.
        tktest::MemoryDC dc(26, 60, kProbeBackground);
        EXPECT_EQ(m_pTheme->DrawCommandBarGripper(dc.dc(), &left, TRUE), CSize(0, 8));
        EXPECT_EQ(PaletteIndexAt(dc, 12, 3), COLOR_3DHIGHLIGHT);
        EXPECT_EQ(PaletteIndexAt(dc, 12, 5), COLOR_3DSHADOW);
        EXPECT_EQ(PaletteIndexAt(dc, 22, 4), COLOR_3DSHADOW);
        EXPECT_EQ(dc.Pixel(23, 4), kProbeBackground);
    }
    top.DestroyWindow();
    left.DestroyWindow();
}

// Separators are sunken 2-pixel lines placed by the bar's kind and whether the control starts a
// new row.
TEST_F(DefaultTheme, SeparatorsArePlacedByBarKindAndWrap)
{
    // The points follow from the two rectangles. A tool bar's line lies 4 pixels before the
    // control, x = 40 - 4 = 36 or y = 30 - 4 = 26, and in a popup 5 before it, y = 25 or x = 35. A
    // wrapped control uses its row instead: 4 above the row's top, 28 - 4 = 24, or, in a vertical
    // bar, 2 past the row's right edge, 150 + 2 = 152.
    struct Case
    {
        const char* name;
        XTPBarType barType;
        XTPBarPosition barPosition;
        BOOL bWrapped;
        CPoint ptShadow; // the line's first pixel, colour 16
        CPoint ptLight;  // the pixel across from it, colour 20
    };
    // Control (40, 30)-(80, 52) in the row (10, 28)-(150, 54).
    const Case cases[] = {
        {"horizontal", xtpBarTypeNormal, xtpBarTop, FALSE, CPoint(36, 40), CPoint(37, 40)},
        {"horizontal, wrapped", xtpBarTypeNormal, xtpBarTop, TRUE, CPoint(60, 24), CPoint(60, 25)},
        {"vertical", xtpBarTypeNormal, xtpBarLeft, FALSE, CPoint(60, 26), CPoint(60, 27)},
        {"vertical, wrapped", xtpBarTypeNormal, xtpBarRight, TRUE, CPoint(152, 40), CPoint(153, 40)},
        {"popup", xtpBarTypePopup, xtpBarPopup, FALSE, CPoint(60, 25), CPoint(60, 26)},
        {"popup, new column", xtpBarTypePopup, xtpBarPopup, TRUE, CPoint(35, 40), CPoint(36, 40)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cbtest::CTestBar bar;
        bar.SetType(c.barType);
        bar.SetPosition(c.barPosition);
        CStateControl* pControl = AddStateControl(bar, xtpControlButton, "");
        pControl->SetRect(CRect(40, 30, 80, 52));
        pControl->SetRowRect(CRect(10, 28, 150, 54));
        // One flag serves all kinds of bar; in a popup it stands for a new column.
        pControl->SetFlags(c.bWrapped ? xtpFlagWrapRow : 0);
        tktest::MemoryDC dc(160, 60, kProbeBackground);
        // When drawing, the returned size is empty; the separator's width comes only from the
        // measuring call.
        EXPECT_EQ(m_pTheme->DrawCommandBarSeparator(dc.dc(), &bar, pControl, TRUE), CSize(0, 0));
        EXPECT_EQ(PaletteIndexAt(dc, c.ptShadow.x, c.ptShadow.y), COLOR_3DSHADOW);
        EXPECT_EQ(PaletteIndexAt(dc, c.ptLight.x, c.ptLight.y), COLOR_3DHIGHLIGHT);
    }
}

TEST_F(DefaultTheme, TearOffStripAndResizeGripperDots)
{
    {
        // The strip is 8 pixels high and its fill covers rows 0 to 6. The selected strip is then
        // drawn over the first on the same canvas, so the active caption colour must replace the
        // inactive one.
        tktest::MemoryDC dc(60, 10, kProbeBackground);
        m_pTheme->DrawTearOffGripper(dc.dc(), CRect(0, 0, 60, 8), FALSE, TRUE);
        EXPECT_EQ(PaletteIndexAt(dc, 30, 0), COLOR_INACTIVECAPTION);
        EXPECT_EQ(PaletteIndexAt(dc, 30, 6), COLOR_INACTIVECAPTION);
        EXPECT_EQ(dc.Pixel(30, 7), kProbeBackground) << "the strip's last row stays";
        m_pTheme->DrawTearOffGripper(dc.dc(), CRect(0, 0, 60, 8), TRUE, TRUE);
        EXPECT_EQ(PaletteIndexAt(dc, 30, 3), COLOR_ACTIVECAPTION);
    }
    {
        // Height only: a row of dots every 4 pixels from the centre - 8 to + 8.
        tktest::MemoryDC dc(40, 12, kProbeBackground);
        // Around the centre x = 20 the dots start at 12, 16, 20, 24 and 28. Each has its dark
        // pixels at x and x + 1 and a light one at x + 2, which leaves x + 3 free before the next
        // dot. The probes at 8 and 32 show that there is no sixth dot on either side.
        m_pTheme->DrawPopupBarResizeGripper(dc.dc(), CRect(0, 0, 40, 12), 2);
        for (int x : {12, 16, 20, 24, 28})
        {
            EXPECT_EQ(PaletteIndexAt(dc, x, 3), 38) << x;
            EXPECT_EQ(PaletteIndexAt(dc, x + 1, 4), 38) << x;
            EXPECT_EQ(PaletteIndexAt(dc, x + 2, 5), COLOR_WINDOW) << x;
            EXPECT_EQ(dc.Pixel(x + 3, 3), kProbeBackground) << x;
        }
        EXPECT_EQ(dc.Pixel(8, 3), kProbeBackground);
        EXPECT_EQ(dc.Pixel(32, 3), kProbeBackground);
    }
    {
        // Both ways: three dots in the corner.
        tktest::MemoryDC dc(40, 20, kProbeBackground);
        // The last argument chooses the kind of gripper, 1 here and 2 above. Each dot is probed on
        // its diagonal, dark up and left of the point and light down and right: for (37, 17) that
        // is (36, 16) and (38, 18).
        m_pTheme->DrawPopupBarResizeGripper(dc.dc(), CRect(0, 0, 40, 20), 1);
        for (const CPoint& pt : {CPoint(37, 17), CPoint(33, 17), CPoint(37, 13)})
        {
            EXPECT_EQ(PaletteIndexAt(dc, pt.x - 1, pt.y - 1), 38);
            EXPECT_EQ(PaletteIndexAt(dc, pt.x + 1, pt.y + 1), COLOR_WINDOW);
        }
        EXPECT_EQ(dc.Pixel(29, 17), kProbeBackground);
    }
}

// A theme that records the marks its popup items ask for.
class CMarkRecordingTheme : public CXTPDefaultTheme
{
public:
    // The request is noted first and then passed on with the same arguments, so the item is still
    // painted as the Default theme paints it.
    void DrawMenuCheckMark(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled) override
    {
        m_marks.push_back({"check", clr, bEnabled});
        CXTPDefaultTheme::DrawMenuCheckMark(pDC, rc, clr, bEnabled);
    }
    void DrawMenuRadioMark(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled) override
    {
        m_marks.push_back({"radio", clr, bEnabled});
        CXTPDefaultTheme::DrawMenuRadioMark(pDC, rc, clr, bEnabled);
    }
    // What was asked for: the kind of mark, its colour and the enabled state handed to the drawing
    // method.
    struct Mark
    {
        std::string kind;
        COLORREF clr;
        BOOL bEnabled;
    };
    std::vector<Mark> m_marks;
};

// Draws one checked popup item per case and looks at the recorded calls and not at pixels. An
// enabled item asks for its mark in the popup text colour, a disabled one in grey, and an item
// with an icon asks for none.
TEST_F(DefaultTheme, CheckedPopupItemsWithoutAnImageGetTheirMarkInTheTextColourOrGrey)
{
    auto* pTheme = new CMarkRecordingTheme;
    CXTPPaintManager::SetCustomTheme(pTheme);
    // The palette is installed on the new theme as well, because the expected colours come from
    // PaletteColor.
    InstallPalette(pTheme);
    pTheme->m_nPopupTextColor = 7;

    struct Case
    {
        XTPControlType type;
        BOOL bEnabled;
        UINT nIcon;
        const char* kind; // null: no mark
        int nColor;
    };
    const Case cases[] = {
        {xtpControlButton, TRUE, 0, "check", 7},         {xtpControlButton, FALSE, 0, "check", COLOR_GRAYTEXT},
        {xtpControlRadioButton, TRUE, 0, "radio", 7},    {xtpControlRadioButton, FALSE, 0, "radio", COLOR_GRAYTEXT},
        {xtpControlButton, TRUE, kIconBlue, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", enabled " << c.bEnabled << ", icon " << c.nIcon);
        CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
        CStateControl* pItem = AddStateControl(*pPopup, c.type, "Item", c.nIcon);
        pItem->SetChecked(TRUE);
        pItem->SetEnabled(c.bEnabled);
        pItem->SetRect(CRect(3, 3, 140, 23));
        // Cleared right before the drawing, so that exactly one entry means this item asked once.
        pTheme->m_marks.clear();
        tktest::MemoryDC dc(150, 30, kProbeBackground);
        pTheme->DrawPopupBarControl(dc.dc(), pItem, TRUE);
        if (!c.kind)
        {
            EXPECT_TRUE(pTheme->m_marks.empty());
        }
        else
        {
            ASSERT_EQ(pTheme->m_marks.size(), 1u);
            EXPECT_EQ(pTheme->m_marks[0].kind, c.kind);
            EXPECT_EQ(pTheme->m_marks[0].clr, PaletteColor(c.nColor));
            EXPECT_EQ(pTheme->m_marks[0].bEnabled, c.bEnabled);
        }
        // The popup is reference-counted and is given back by releasing it, not by delete.
        pPopup->InternalRelease();
    }
}

// The rectangle is changed in place, so each case starts from a fresh one. A tool bar's popup
// control grows by one pixel at both ends across the bar's face, (10, 10)-(30, 30) becoming 9 to
// 31 in x, or in y when vertical. In a popup bar it shrinks by one at the left and right, 11 to
// 29, and a combo box keeps its rectangle.
TEST_F(DefaultTheme, ExcludeRectanglesAndBorders)
{
    struct Case
    {
        const char* name;
        XTPBarType barType;
        XTPControlType type;
        BOOL bVertical;
        CRect expected;
    };
    const Case cases[] = {
        {"tool bar", xtpBarTypeNormal, xtpControlPopup, FALSE, CRect(9, 10, 31, 30)},
        {"vertical tool bar", xtpBarTypeNormal, xtpControlPopup, TRUE, CRect(10, 9, 30, 31)},
        {"popup bar", xtpBarTypePopup, xtpControlPopup, FALSE, CRect(11, 10, 29, 30)},
        {"combo box", xtpBarTypeNormal, xtpControlComboBox, FALSE, CRect(10, 10, 30, 30)},
    };
    for (const Case& c : cases)
    {
        cbtest::CTestBar bar;
        bar.SetType(c.barType);
        CStateControl* pControl = AddStateControl(bar, c.type, "");
        CRect rc(10, 10, 30, 30);
        m_pTheme->AdjustExcludeRect(rc, pControl, c.bVertical);
        EXPECT_EQ(rc, c.expected) << c.name;
    }
    // This control is never added to a bar, so there is no bar type to go by and the rectangle
    // must come back as it was.
    CStateControl loose;
    CRect rc(10, 10, 30, 30);
    m_pTheme->AdjustExcludeRect(rc, &loose, FALSE);
    EXPECT_EQ(rc, CRect(10, 10, 30, 30)) << "a control without a bar";
}

// The message area is the client less the margins, 18 pixels narrower with a close button.
TEST_F(DefaultTheme, MessageBarLeavesRoomForItsCloseButton)
{
    for (const BOOL bClose : {FALSE, TRUE})
    {
        CXTPMessageBar bar;
        bar.SetClientRect(CRect(0, 0, 100, 30));
        if (bClose)
            bar.AddButton(SC_CLOSE, "");
        tktest::MemoryDC dc(100, 30, kProbeBackground);
        m_pTheme->FillMessageBar(dc.dc(), &bar);
        // The margin is 3, so 100 - 3 = 97 without a button and 97 - 18 = 79 with one. Three
        // neighbouring pixels then pin the edge down: with the button, 77 is the fill, 78 the
        // area's frame and 79 the bar's face.
        const int nRight = bClose ? 79 : 97; // the message area's right edge
        EXPECT_EQ(PaletteIndexAt(dc, nRight - 2, 15), COLOR_INFOBK) << bClose;
        EXPECT_EQ(PaletteIndexAt(dc, nRight - 1, 15), COLOR_3DSHADOW) << bClose;
        EXPECT_EQ(PaletteIndexAt(dc, nRight, 15), COLOR_3DFACE) << bClose;
    }
}

TEST_F(DefaultTheme, FieldFramesDropDownButtonsAndSpinButtons)
{
    // The methods tested here are called on the concrete class; the cast holds because SetUp
    // installed xtpThemeDefault.
    CXTPDefaultTheme* pTheme = static_cast<CXTPDefaultTheme*>(m_pTheme);
    {
        struct Case
        {
            int nEnabled, nSelected;
            int nOuterLeft, nOuterRight, nInner;
        };
        // Only an enabled, selected field gets the sunken outer edge. In the other cases column 0
        // and column 39 stay untouched and only the inner frame is drawn; when disabled its colour
        // depends on the selected state, shadow for 2 and highlight for 1.
        const Case cases[] = {
            {TRUE, 1, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DFACE},
            {TRUE, 0, kNone, kNone, COLOR_3DFACE},
            {FALSE, 2, kNone, kNone, COLOR_3DSHADOW},
            {FALSE, 1, kNone, kNone, COLOR_3DHIGHLIGHT},
        };
        for (const Case& c : cases)
        {
            tktest::MemoryDC dc(40, 20, kProbeBackground);
            pTheme->DrawEditFieldFrame(dc.dc(), CRect(0, 0, 40, 20), c.nEnabled, c.nSelected);
            EXPECT_EQ(PaletteIndexAt(dc, 0, 10), c.nOuterLeft) << c.nEnabled << c.nSelected;
            EXPECT_EQ(PaletteIndexAt(dc, 39, 10), c.nOuterRight) << c.nEnabled << c.nSelected;
            EXPECT_EQ(PaletteIndexAt(dc, 1, 10), c.nInner) << c.nEnabled << c.nSelected;
            // Row 18 is the inner frame's bottom, one above the field's last row. The next probe
            // shows that the frame leaves the middle unfilled.
            EXPECT_EQ(PaletteIndexAt(dc, 20, 18), c.nInner) << c.nEnabled << c.nSelected;
            EXPECT_EQ(dc.Pixel(20, 10), kProbeBackground);
        }
    }
    {
        // The button moves 1 right and 2 down, its far edges 2 in: (1, 2)-(18, 18) of (0, 0)-(20, 20).
        struct Case
        {
            const char* name;
            BOOL bEnabled, bSelected, bPopuped;
            int nColumn, nLeft, nRight, nFill;
            CPoint ptArrow;
        };
        // Hot or open, the button also paints column 0 in the face colour. Open swaps its light
        // and shadow and moves the arrow by one pixel each way, from (9, 8) to (10, 9). Disabled
        // leaves just the arrow. The edges are read in row 15, inside the button and below the
        // arrow.
        const Case cases[] = {
            {"idle", TRUE, FALSE, FALSE, kNone, COLOR_3DHIGHLIGHT, COLOR_3DHIGHLIGHT, COLOR_3DFACE, CPoint(9, 8)},
            {"hot", TRUE, TRUE, FALSE, COLOR_3DFACE, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW, COLOR_3DFACE, CPoint(9, 8)},
            {"open", TRUE, TRUE, TRUE, COLOR_3DFACE, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DFACE, CPoint(10, 9)},
            {"disabled", FALSE, FALSE, FALSE, kNone, kNone, kNone, kNone, CPoint(9, 8)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            tktest::MemoryDC dc(20, 20, kProbeBackground);
            pTheme->DrawComboDropDownButton(dc.dc(), CRect(0, 0, 20, 20), c.bEnabled, c.bSelected, c.bPopuped);
            EXPECT_EQ(PaletteIndexAt(dc, 0, 15), c.nColumn);
            EXPECT_EQ(PaletteIndexAt(dc, 1, 15), c.nLeft);
            EXPECT_EQ(PaletteIndexAt(dc, 17, 15), c.nRight);
            EXPECT_EQ(PaletteIndexAt(dc, 4, 15), c.nFill);
            EXPECT_EQ(dc.Pixel(9, 1), kProbeBackground);
            EXPECT_EQ(dc.Pixel(19, 15), kProbeBackground);
            EXPECT_EQ(PaletteIndexAt(dc, c.ptArrow.x, c.ptArrow.y), COLOR_BTNTEXT) << "the arrow";
        }
    }
    {
        // The 18-pixel strip at the edit's right: (42, 0)-(60, 20), halves split at row 10.
        struct Case
        {
            const char* name;
            BOOL bEnabled;
            int nSelected, nPressed;
            int nUpperLeft, nLowerLeft, nStrip, nArrow;
        };
        // A pressed state of 4 sinks the upper button and 5 the lower, the other half staying
        // raised. Idle still draws both buttons but not the strip behind them, and disabled draws
        // only the arrows, in grey, even with a pressed state set.
        const Case cases[] = {
            {"hot", TRUE, 1, 0, COLOR_WINDOW, COLOR_WINDOW, COLOR_3DFACE, COLOR_BTNTEXT},
            {"upper pressed", TRUE, 1, 4, COLOR_3DSHADOW, COLOR_WINDOW, COLOR_3DFACE, COLOR_BTNTEXT},
            {"lower pressed", TRUE, 1, 5, COLOR_WINDOW, COLOR_3DSHADOW, COLOR_3DFACE, COLOR_BTNTEXT},
            {"idle", TRUE, 0, 0, COLOR_WINDOW, COLOR_WINDOW, kNone, COLOR_BTNTEXT},
            {"disabled", FALSE, 1, 4, kNone, kNone, kNone, COLOR_GRAYTEXT},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            CStateControl edit(xtpControlEdit);
            edit.SetRect(CRect(0, 0, 60, 20));
            edit.SetEnabled(c.bEnabled);
            edit.m_nSelectedState = c.nSelected;
            edit.m_nPressedState = c.nPressed;
            tktest::MemoryDC dc(60, 20, kProbeBackground);
            pTheme->DrawEditSpinButtons(dc.dc(), &edit);
            // Column 42 belongs to the strip's own face, so the buttons' left edges are read one
            // pixel further in, at 43.
            EXPECT_EQ(PaletteIndexAt(dc, 43, 5), c.nUpperLeft);
            EXPECT_EQ(PaletteIndexAt(dc, 43, 15), c.nLowerLeft);
            EXPECT_EQ(PaletteIndexAt(dc, 42, 0), c.nStrip);
            EXPECT_EQ(dc.Pixel(41, 10), kProbeBackground);
            EXPECT_EQ(PaletteIndexAt(dc, 51, 5), c.nArrow) << "up arrow";
            EXPECT_EQ(PaletteIndexAt(dc, 51, 14), c.nArrow) << "down arrow";
        }
    }
}

// An edit that shows spin buttons gets them with its field; one without gets none.
TEST_F(DefaultTheme, AnEditDrawsItsSpinButtonsWithItsField)
{
    for (BOOL bSpin : {TRUE, FALSE})
    {
        CStateEdit edit;
        edit.ShowSpinButtons(bSpin);
        edit.SetRect(CRect(0, 0, 60, 20));
        // The field must be selected: when idle the strip gets no face, as the spin button table
        // above shows, and the first probe would fail. Without spin buttons the same three pixels
        // show the field's window colour.
        edit.m_nSelectedState = 1;
        tktest::MemoryDC dc(60, 20, kProbeBackground);
        m_pTheme->DrawEdit(dc.dc(), &edit, TRUE);
        // The strip (42, 0)-(60, 20): its face, and the arrows' middles.
        EXPECT_EQ(PaletteIndexAt(dc, 42, 10), bSpin ? COLOR_3DFACE : COLOR_WINDOW) << bSpin;
        EXPECT_EQ(PaletteIndexAt(dc, 51, 5), bSpin ? COLOR_BTNTEXT : COLOR_WINDOW) << bSpin;
        EXPECT_EQ(PaletteIndexAt(dc, 51, 14), bSpin ? COLOR_BTNTEXT : COLOR_WINDOW) << bSpin;
    }
}

// A split button: the command part and the 12-pixel drop-down part each get a face; opened, the
// drop-down part is pressed in.
TEST_F(DefaultTheme, SplitButtonFaces)
{
    // In a 40-pixel button the drop-down part starts at 40 - 12 = 28, so the command part ends at
    // column 27. Those two neighbours, together with the outer columns 0 and 39, tell for each
    // part whether it is raised or sunken.
    struct Case
    {
        const char* name;
        int nSelected;
        BOOL bPopuped;
        int nCommandLeft, nCommandRight, nDropDownLeft, nDropDownRight;
    };
    const Case cases[] = {
        {"idle", 0, FALSE, kNone, kNone, kNone, kNone},
        {"hot", 1, FALSE, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW},
        {"open", 1, TRUE, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cbtest::CTestBar bar;
        bar.SetPosition(xtpBarTop);
        CStateControl* pSplit = AddStateControl(bar, xtpControlSplitButtonPopup, "", kIconBlue);
        pSplit->SetRect(CRect(0, 0, 40, 22));
        pSplit->m_nSelectedState = c.nSelected;
        pSplit->m_bPopupedState = c.bPopuped;
        tktest::MemoryDC dc(40, 22, kProbeBackground);
        m_pTheme->DrawSplitButtonFrame(dc.dc(), pSplit, CRect(0, 0, 40, 22));
        EXPECT_EQ(PaletteIndexAt(dc, 0, 5), c.nCommandLeft);
        EXPECT_EQ(PaletteIndexAt(dc, 27, 5), c.nCommandRight);
        EXPECT_EQ(PaletteIndexAt(dc, 28, 5), c.nDropDownLeft);
        EXPECT_EQ(PaletteIndexAt(dc, 39, 5), c.nDropDownRight);
        // The method draws frames only, so the command part's middle keeps the background.
        EXPECT_EQ(dc.Pixel(15, 11), kProbeBackground);
    }
}

} // namespace
} // namespace themetest
