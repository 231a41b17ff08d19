// The tab themes on their pixels: the Office XP band and its lines, the Office 2003 gradients per
// colour scheme, the selected tab drawn last and raised, the classic 3-D outlines, rotated labels
// of side tabs, and the visual-style path through the recording library.
#include "tests/toolkit/tabs/classic/TabTestSupport.h"

#include <cstdlib>

#include "platform/win/UserTesting.h"
#include "tests/support/toolkit/FakeUxTheme.h"
#include "toolkit/common/system/XTAuxData.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"

namespace tabtest
{
namespace
{

// Looks the index up at each call, both for system indexes such as COLOR_3DFACE and for the
// toolkit's own, such as 48, 52 and 36, so an expected colour is the one in force when the check
// runs.
COLORREF Clr(int nIndex)
{
    return XTPColorManager()->GetColor(nIndex);
}

// The theme's drawing of the whole control, into a bitmap of its client size.
std::unique_ptr<tktest::MemoryDC> Render(CProbeTabCtrl& tabs)
{
    // A client rectangle starts at (0, 0), so the bitmap's pixels and the control's client
    // coordinates are the same. The tests rely on it when they use item, band and page rectangles
    // directly as pixel positions.
    CRect rc;
    tabs.GetClientRect(&rc);
    auto dc = std::make_unique<tktest::MemoryDC>(rc.Width(), rc.Height());
    // The theme is called directly, without a paint message, so the result does not depend on
    // invalid regions or on pumping messages first.
    tabs.GetTabTheme()->DrawTabControl(dc->dc(), &tabs);
    return dc;
}

::testing::AssertionResult Near(COLORREF actual, COLORREF expected, int tolerance)
{
    // The BYTE channels are promoted to int before the subtraction, so a negative difference keeps
    // its sign until abs. The limit is inclusive and applies to each channel by itself: against
    // 162 with a tolerance of 6, 168 passes and 169 fails.
    const int d[] = {std::abs(GetRValue(actual) - GetRValue(expected)),
                     std::abs(GetGValue(actual) - GetGValue(expected)),
                     std::abs(GetBValue(actual) - GetBValue(expected))};
    if (d[0] <= tolerance && d[1] <= tolerance && d[2] <= tolerance)
        return ::testing::AssertionSuccess();
    char text[96];
    std::snprintf(text, sizeof text, "RGB(%d,%d,%d) is not within %d of RGB(%d,%d,%d)", GetRValue(actual),
                  GetGValue(actual), GetBValue(actual), tolerance, GetRValue(expected), GetGValue(expected),
                  GetBValue(expected));
    return ::testing::AssertionFailure() << text;
}

class TabDrawing : public TabTest
{
};

// ---- Office XP ----

struct SideCase
{
    const char* what;
    DWORD style;
};

// The side cases carry TCS_MULTILINE because the common control supports TCS_VERTICAL only
// together with it. TCS_RIGHT and TCS_BOTTOM are the same bit, so "right" is in effect the
// vertical and bottom bits combined; the tests below decode the side that way.
const SideCase kSides[] = {
    {"top", 0},
    {"bottom", TCS_BOTTOM},
    {"left", TCS_VERTICAL | TCS_MULTILINE},
    {"right", TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE},
};

TEST_F(TabDrawing, OfficeXpFillsTheBandInColourIndex48AndDrawsTheLineTowardsThePage)
{
    UseTheme(xtTabThemeOfficeXP);
    for (const SideCase& side : kSides)
    {
        SCOPED_TRACE(side.what);
        // A new host for each side, so that the style is there when the tabs are added and no
        // layout is carried over from the side before.
        TabHost host(HostKind::Frame, HostOptions{side.style});
        host.AddPages({"One", "Two"});
        CProbeTabCtrl& tabs = host.Tabs();
        auto dc = Render(tabs);
        CRect rcBand;
        tabs.GetTabTheme()->GetTabBandRect(rcBand, &tabs);
        // A point of the band past the last tab, and the line between band and page.
        CRect rcLast;
        tabs.GetItemRect(1, &rcLast);
        const bool bVert = (side.style & TCS_VERTICAL) != 0;
        // Three pixels in from the far end of the band: two short labels do not reach that far, so
        // the sample meets no tab. For side tabs the band runs downwards, hence bottom instead of
        // right.
        const int along = bVert ? rcBand.bottom - 3 : rcBand.right - 3;
        const CPoint inBand = bVert ? CPoint(rcBand.CenterPoint().x, along) : CPoint(along, rcBand.CenterPoint().y);
        EXPECT_EQ(dc->Pixel(inBand.x, inBand.y), Clr(48));
        // Masking with both bits gives four values: 0 is top, TCS_BOTTOM alone bottom,
        // TCS_VERTICAL alone left. Right has both bits set and falls to the default branch.
        switch (side.style & (TCS_BOTTOM | TCS_VERTICAL))
        {
        case 0:
            // The bottom of a rectangle is exclusive, so bottom - 1 is the band's last row. Top
            // tabs have two rows to check there: the light line next to the page and a row in the
            // face colour above it.
            EXPECT_EQ(dc->Pixel(along, rcBand.bottom - 1), Clr(COLOR_3DHILIGHT));
            EXPECT_EQ(dc->Pixel(along, rcBand.bottom - 2), Clr(COLOR_3DFACE));
            break;
        case TCS_BOTTOM:
            EXPECT_EQ(dc->Pixel(along, rcBand.top), Clr(COLOR_WINDOWFRAME));
            break;
        case TCS_VERTICAL:
            EXPECT_EQ(dc->Pixel(rcBand.right - 1, along), Clr(COLOR_3DHILIGHT));
            break;
        default:
            EXPECT_EQ(dc->Pixel(rcBand.left, along), Clr(COLOR_3DHILIGHT));
            break;
        }
        // The page area keeps the back colour.
        CRect rcChild;
        tabs.GetChildRect(rcChild);
        EXPECT_EQ(dc->Pixel(rcChild.CenterPoint().x, rcChild.CenterPoint().y), Clr(COLOR_3DFACE));
    }
}

TEST_F(TabDrawing, TheBandOfSeveralRowsEndsBelowTheLastRow)
{
    UseTheme(xtTabThemeOfficeXP);
    // The narrow control makes the six labels wrap; the assertion on the row count below makes
    // sure that they really take three rows or more.
    TabHost host(HostKind::Frame, HostOptions{TCS_MULTILINE, {10, 10, 170, 250}});
    host.AddPages({"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"});
    CProbeTabCtrl& tabs = host.Tabs();
    // The common control moves the row of the selected tab next to the page, so the index order
    // says nothing about which row is on top. The loop below therefore looks for the smallest top
    // among all the items.
    tabs.SetActiveTab(1);
    const int nRows = tabs.GetRowCount();
    ASSERT_GE(nRows, 3);
    int nFirstTop = INT_MAX;
    CRect rcItem;
    for (int i = 0; i < tabs.GetItemCount(); ++i)
    {
        tabs.GetItemRect(i, &rcItem);
        nFirstTop = std::min(nFirstTop, (int)rcItem.top);
    }
    // After the loop rcItem holds the last item, whose height serves for every row. With a first
    // top of 4, a height of 18, three rows and an edge of 2 pixels, the band ends at 4 + 54 + 4 =
    // 62, and its line is row 61.
    const int nBottom = nFirstTop + rcItem.Height() * nRows + 2 * ::GetSystemMetrics(SM_CXEDGE);
    CRect rcBand;
    tabs.GetTabTheme()->GetTabBandRect(rcBand, &tabs);
    EXPECT_EQ(rcBand.bottom, nBottom);
    auto dc = Render(tabs);
    // Left of the rows (x = 0): the band, its line, then the page.
    EXPECT_EQ(dc->Pixel(0, nBottom - 3), Clr(48));
    EXPECT_EQ(dc->Pixel(0, nBottom - 1), Clr(COLOR_3DHILIGHT));
    EXPECT_EQ(dc->Pixel(0, nBottom), Clr(COLOR_3DFACE));
    EXPECT_EQ(dc->Pixel(0, nBottom + 10), Clr(COLOR_3DFACE));
}

// ---- The selected tab ----

class TabSelectedDrawing : public TabTest, public ::testing::WithParamInterface<int>
{
};

INSTANTIATE_TEST_SUITE_P(OfficeThemes, TabSelectedDrawing, ::testing::Values(xtTabThemeOfficeXP, xtTabThemeOffice2003));

TEST_P(TabSelectedDrawing, TheSelectedTabIsDrawnLastAndRaisedAboveItsRow)
{
    const int nTheme = GetParam();
    UseTheme(nTheme);
    TabHost host(HostKind::Frame);
    host.AddPages({"One", "Two", "Three"});
    CProbeTabCtrl& tabs = host.Tabs();
    // The middle tab is selected so that it has a neighbour on both sides to overlap.
    tabs.SetActiveTab(1);
    auto dc = Render(tabs);
    CRect rcPrev, rcSel, rcNext;
    tabs.GetItemRect(0, &rcPrev);
    tabs.GetItemRect(1, &rcSel);
    tabs.GetItemRect(2, &rcNext);
    // The samples beside the selected tab only prove an overlap if the two item rectangles touch,
    // hence an assertion that stops the test.
    ASSERT_EQ(rcPrev.right, rcSel.left);
    if (nTheme == xtTabThemeOfficeXP)
    {
        // Its light outline lies over the separator the previous tab drew at its right edge.
        EXPECT_EQ(dc->Pixel(rcSel.left - 1, rcSel.top + 6), Clr(COLOR_3DHILIGHT));
        // The selected tab reaches two pixels above its item rectangle. The same height over the
        // next tab, checked below, still shows the band's colour 48, so only the selected one is
        // raised.
        EXPECT_EQ(dc->Pixel(rcSel.left + 5, rcSel.top - 2), Clr(COLOR_3DHILIGHT));
        // The right of the item is exclusive, so this column already belongs to the next tab.
        // Finding the dark outline there shows that the selected tab was drawn after its
        // neighbour.
        EXPECT_EQ(dc->Pixel(rcSel.right, rcSel.top + 6), Clr(COLOR_WINDOWFRAME));
        EXPECT_EQ(dc->Pixel(rcNext.left + 5, rcNext.top - 2), Clr(48));
        // Its face runs into the page.
        EXPECT_EQ(dc->Pixel(rcSel.left + 5, rcSel.bottom + 1), Clr(COLOR_3DFACE));
    }
    else
    {
        // The cast is unchecked and holds only because this branch runs for xtTabThemeOffice2003
        // alone. The outline is read from the theme since it varies with the colour scheme.
        auto* p2003 = static_cast<CXTTabBaseThemeOffice2003*>(tabs.GetTabTheme());
        EXPECT_EQ(dc->Pixel(rcSel.left + 5, rcSel.top - 2), (COLORREF)p2003->m_clrOutline);
        EXPECT_NE(dc->Pixel(rcNext.left + 5, rcNext.top - 2), (COLORREF)p2003->m_clrOutline);
    }
    // Whichever the theme, the row just below the two unselected tabs must look alike on both
    // sides of the selected one.
    EXPECT_EQ(dc->Pixel(rcNext.left + 5, rcNext.bottom + 1), dc->Pixel(rcPrev.left + 5, rcPrev.bottom + 1));
}

// Every look, every side: the band's line towards the page runs under the other tabs but not under
// the selected one, whose face goes on over it into the page.
class TabJoinsPage : public TabTest, public ::testing::WithParamInterface<int>
{
};

INSTANTIATE_TEST_SUITE_P(EveryTheme, TabJoinsPage,
                         ::testing::Values(xtTabThemeDefault, xtTabThemeOfficeXP, xtTabThemeOffice2003));

TEST_P(TabJoinsPage, TheSelectedTabHasNoLineUnderIt)
{
    UseTheme(GetParam());
    for (const SideCase& side : kSides)
    {
        SCOPED_TRACE(side.what);
        TabHost host(HostKind::Frame, HostOptions{side.style});
        host.AddPages({"One", "Two", "Three"});
        CProbeTabCtrl& tabs = host.Tabs();
        tabs.SetActiveTab(1);
        auto dc = Render(tabs);
        CRect rcBand, rcSel, rcOther;
        tabs.GetTabTheme()->GetTabBandRect(rcBand, &tabs);
        tabs.GetItemRect(1, &rcSel);
        tabs.GetItemRect(0, &rcOther);
        // The line's pixel across from a tab's middle, and the pixel one step back into the band.
        // The Office looks draw the line on the band's edge; the common control's own look (the
        // default theme without visual styles) just outside the tabs.
        const bool bVert = (side.style & TCS_VERTICAL) != 0;
        // One test serves the bottom and the right side, as the two styles share a bit. Far means
        // that the page lies before the tabs, so the line is on the band's low edge instead of its
        // high one.
        const bool bFar = side.style & (TCS_BOTTOM | TCS_RIGHT);
        // The item grown by one pixel puts the first row or column outside the tab on the edge of
        // rcEdge, so the formula for the line is the same for all the themes.
        const CRect rcEdge = GetParam() == xtTabThemeDefault
                                 ? CRect(rcOther.left - 1, rcOther.top - 1, rcOther.right + 1, rcOther.bottom + 1)
                                 : rcBand;
        // For top tabs of the default theme whose item ends at bottom 20, rcEdge ends at 21, the
        // line is row 20 and the step back is row 19. For bottom tabs starting at 180 the line is
        // row 179 and the step back row 180.
        const int nLine = bVert ? (bFar ? rcEdge.left : rcEdge.right - 1) : (bFar ? rcEdge.top : rcEdge.bottom - 1);
        const int nBack = bFar ? nLine + 1 : nLine - 1;
        auto at = [&](const CRect& rcTab, int nAcross)
        {
            const CPoint c = rcTab.CenterPoint();
            return bVert ? dc->Pixel(nAcross, c.y) : dc->Pixel(c.x, nAcross);
        };
        // The line's colour is sampled under an unselected tab instead of being named, so the
        // check needs no table of colours per theme. The tolerance of 6 below leaves room for one
        // step of a gradient in the tab's face.
        const COLORREF clrLine = at(rcOther, nLine);
        EXPECT_NE(at(rcSel, nLine), clrLine);
        EXPECT_TRUE(Near(at(rcSel, nLine), at(rcSel, nBack), 6)) << "the selected tab's face";
    }
}

TEST_P(TabSelectedDrawing, WithPageBordersTheOfficeThemesFrameThePage)
{
    UseTheme(GetParam());
    TabHost host(HostKind::Frame);
    host.AddPages({"One", "Two"});
    CProbeTabCtrl& tabs = host.Tabs();
    CRect rcPage;
    tabs.GetChildRect(rcPage);
    // The frame lies one pixel outside the page's rectangle, so the samples are taken on the
    // outermost pixels of the inflated one.
    rcPage.InflateRect(1, 1);
    const COLORREF clrFrame = GetParam() == xtTabThemeOfficeXP ? Clr(52) : XTPColorManager()->GetLunaColor(39);
    auto dc = Render(tabs);
    // The control is first drawn without the border: the frame colour must be absent, or finding
    // it afterwards would prove nothing.
    EXPECT_NE(dc->Pixel(rcPage.left, rcPage.CenterPoint().y), clrFrame);
    tabs.m_bPageBorder = TRUE;
    dc = Render(tabs);
    for (const CPoint& point : {CPoint(rcPage.left, rcPage.CenterPoint().y), CPoint(rcPage.right - 1, rcPage.top + 3),
                                CPoint(rcPage.CenterPoint().x, rcPage.bottom - 1)})
        EXPECT_EQ(dc->Pixel(point.x, point.y), clrFrame) << point.x << "," << point.y;
}

// ---- Office 2003 ----

struct SchemeCase
{
    const char* what;
    XTPSystemTheme scheme;
    // The band runs from band1 at its outer edge to band2 beside the line, which has the outline
    // colour. The last two are the fills that a selected and an unselected tab reach on the page
    // side.
    COLORREF band1, band2, outline, selected, normal;
};

TEST_F(TabDrawing, Office2003FillsTheBandWithTheGradientOfTheColourScheme)
{
    const COLORREF kUnset = CLR_INVALID;
    // Royale and Aero expect exactly the Luna blue colours. The first row only holds markers,
    // because its colours are worked out in the loop once its scheme is set.
    const SchemeCase cases[] = {
        {"no visual style: from the back colour", xtpSystemThemeUnknown, kUnset, kUnset, kUnset, kUnset, kUnset},
        {"Luna blue", xtpSystemThemeBlue, RGB(196, 218, 250), RGB(252, 253, 254), RGB(0, 53, 154), RGB(255, 194, 115),
         RGB(162, 192, 246)},
        {"Royale", xtpSystemThemeRoyale, RGB(196, 218, 250), RGB(252, 253, 254), RGB(0, 53, 154), RGB(255, 194, 115),
         RGB(162, 192, 246)},
        {"Aero", xtpSystemThemeAero, RGB(196, 218, 250), RGB(252, 253, 254), RGB(0, 53, 154), RGB(255, 194, 115),
         RGB(162, 192, 246)},
        {"Luna olive", xtpSystemThemeOlive, RGB(242, 241, 228), RGB(252, 254, 254), RGB(96, 119, 107),
         RGB(255, 194, 115), RGB(208, 222, 170)},
        {"Luna silver", xtpSystemThemeSilver, RGB(243, 243, 247), RGB(252, 254, 254), RGB(118, 116, 146),
         RGB(255, 194, 115), RGB(217, 217, 230)},
    };
    UseTheme(xtTabThemeOffice2003);
    for (const SchemeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The scheme has to be set before the theme refreshes its metrics and before the expected
        // colours are read from the manager; otherwise they would belong to the scheme of the
        // previous case.
        XTPColorManager()->SetCurrentSystemTheme(c.scheme);
        TabHost host(HostKind::Frame);
        host.AddPages({"One", "Two"});
        CProbeTabCtrl& tabs = host.Tabs();
        auto* pTheme = static_cast<CXTTabBaseThemeOffice2003*>(tabs.GetTabTheme());
        pTheme->RefreshMetrics();
        SchemeCase want = c;
        if (c.scheme == xtpSystemThemeUnknown)
        {
            const COLORREF clrBack = XTPColorManager()->grcGradient[1].clrDark;
            // The values follow the field order of SchemeCase. Here the band starts in the back
            // colour itself, and an unselected tab ends in that same colour.
            want = {c.what,
                    c.scheme,
                    clrBack,
                    CXTPColorManager::BlendColors(clrBack, Clr(COLOR_WINDOW), 205),
                    Clr(COLOR_3DDKSHADOW),
                    Clr(36),
                    clrBack};
        }
        auto dc = Render(tabs);
        CRect rcBand;
        pTheme->GetTabBandRect(rcBand, &tabs);
        const int x = rcBand.right - 3;
        const int nHeight = rcBand.Height();
        EXPECT_EQ(dc->Pixel(x, rcBand.top), want.band1);
        // The last row of the gradient, one above the line.
        const int tolerance = 3 + std::max({std::abs(GetRValue(want.band2) - GetRValue(want.band1)),
                                            std::abs(GetGValue(want.band2) - GetGValue(want.band1)),
                                            std::abs(GetBValue(want.band2) - GetBValue(want.band1))}) *
                                      2 / nHeight;
        EXPECT_TRUE(Near(dc->Pixel(x, rcBand.bottom - 2), want.band2, tolerance));
        EXPECT_EQ(dc->Pixel(x, rcBand.bottom - 1), want.outline);
        // Tabs run from their colour blended with white to the colour itself, towards the page.
        CRect rcSel, rcOther;
        // Adding pages leaves the last one selected, so the selection is tab 1 here and tab 0 is
        // an unselected one.
        tabs.GetItemRect(tabs.GetCurSel(), &rcSel);
        tabs.GetItemRect(0, &rcOther);
        const int nEdge = pTheme->m_iEdge;
        // The selected tab's fill goes on for m_iEdge pixels below its item, so its end colour is
        // looked for there, while an unselected tab ends with its item.
        EXPECT_TRUE(Near(dc->Pixel(rcSel.left + 6, rcSel.bottom + nEdge - 2), want.selected, 6));
        EXPECT_TRUE(Near(dc->Pixel(rcOther.left + 6, rcOther.bottom - 2), want.normal, 6));
        EXPECT_TRUE(Near(dc->Pixel(rcOther.left + 6, rcOther.top + 1),
                         CXTPColorManager::BlendColors(want.normal, RGB(255, 255, 255), 300), 6));
    }
}

// ---- Classic 3-D ----

TEST_F(TabDrawing, ClassicTabsAreOutlinedLightOnTheOuterSideAndDarkOnTheFarOne)
{
    UseTheme(xtTabThemeDefault);
    struct Case
    {
        const char* what;
        DWORD style;
        // Right and bottom are exclusive, so the far edges are at 79 and 49. The dark edge is on
        // the right for top and right tabs and at the bottom for the other two.
        CPoint light, dark, open;
    } const cases[] = {
        // The item is (20, 20, 80, 50); "open" lies on the page side, which has no edge.
        {"top", 0, {20, 40}, {79, 40}, {50, 49}},
        {"bottom", TCS_BOTTOM, {20, 30}, {50, 49}, {50, 20}},
        {"left", TCS_VERTICAL, {40, 20}, {40, 49}, {79, 35}},
        {"right", TCS_VERTICAL | TCS_RIGHT, {40, 20}, {79, 35}, {20, 35}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // No pages are needed: the shape is drawn into a given rectangle, and the host supplies
        // the control with the style to draw for.
        TabHost host(HostKind::Frame, HostOptions{c.style});
        // A background colour that no expected colour shares, so the check at (5, 5) shows that
        // nothing was drawn outside the item.
        tktest::MemoryDC dc(100, 100, RGB(1, 2, 3));
        CXTTabBaseTheme* pTheme = host.Tabs().GetTabTheme();
        ASSERT_FALSE(pTheme->IsThemedDrawing());
        pTheme->DrawItemShape(dc.dc(), &host.Tabs(), CRect(20, 20, 80, 50), FALSE);
        EXPECT_EQ(dc.Pixel(c.light.x, c.light.y), Clr(COLOR_3DHILIGHT));
        EXPECT_EQ(dc.Pixel(c.dark.x, c.dark.y), Clr(COLOR_3DDKSHADOW));
        EXPECT_EQ(dc.Pixel(c.open.x, c.open.y), Clr(COLOR_3DFACE));
        EXPECT_EQ(dc.Pixel(50, 35), Clr(COLOR_3DFACE));
        EXPECT_EQ(dc.Pixel(5, 5), RGB(1, 2, 3));
    }
}

TEST_F(TabDrawing, AChangeOfSystemColoursReachesTheTheme)
{
    UseTheme(xtTabThemeOfficeXP);
    TabHost host(HostKind::Frame);
    host.AddPages({"One"});
    CXTTabBaseTheme* pTheme = host.Tabs().GetTabTheme();
    EXPECT_EQ((COLORREF)pTheme->m_clrSelectedText, RGB(0, 0, 0));
    tktest::SetSysColors({{COLOR_BTNTEXT, RGB(0, 0, 128)}});
    // The message goes to the control, not to the theme, so this covers the control passing the
    // change on. The edge is compared as well, since it must come out of the refresh unchanged.
    host.Tabs().SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ((COLORREF)pTheme->m_clrSelectedText, RGB(0, 0, 128));
    EXPECT_EQ(pTheme->m_iEdge, 2 * ::GetSystemMetrics(SM_CXEDGE));
}

// ---- Labels ----

TEST_F(TabDrawing, PaddingForBoldAddsSpacesAlternatelyInFrontAndBehind)
{
    // A proportional face, whose bold is wider than its normal weight.
    tktest::SetMenuAndIconFonts("Tahoma", -11, "Tahoma", -11);
    TabHost host(HostKind::Frame);
    CXTAuxData& aux = XTAuxData();
    tktest::MemoryDC dc(1, 1);
    auto width = [&](CFont& font, const CString& text)
    {
        CXTPFontDC fontDC(dc.dc(), &font);
        return (int)dc.dc()->GetTextExtent(text).cx;
    };
    const CString strLabel = "Dedicated Server Console";
    CString strPadded = strLabel;
    host.Tabs().PadLabelForBold(strPadded);
    const int nBold = width(aux.fontBold, strLabel);
    // If bold were no wider than normal, no padding would be called for and the checks below would
    // say nothing.
    ASSERT_GT(nBold, width(aux.font, strLabel));
    EXPECT_GE(width(aux.font, strPadded), nBold);
    CString strTrimmed = strPadded;
    strTrimmed.Trim();
    EXPECT_EQ(strTrimmed, strLabel);
    const int nFront = strPadded.Find(strLabel);
    // With three added spaces the 24 characters become 27, with two in front and one behind. The
    // front gets the first space, so it has as many as the back or one more.
    const int nBack = strPadded.GetLength() - strLabel.GetLength() - nFront;
    EXPECT_GE(nFront, 1);
    EXPECT_TRUE(nFront == nBack || nFront == nBack + 1);
    CString strEmpty;
    host.Tabs().PadLabelForBold(strEmpty);
    EXPECT_TRUE(strEmpty.IsEmpty());
}

// The box of the pixels in the text colour inside a rectangle.
CRect InkBox(tktest::MemoryDC& dc, const CRect& rc, COLORREF clrText)
{
    // The box starts inside out, so the first matching pixel sets all four sides: a hit at (5, 7)
    // gives (5, 7, 6, 8). Without a hit it stays inverted, which IsRectEmpty reports as empty.
    // Only exact matches count, so blended edge pixels of the glyphs are left out.
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (dc.Pixel(x, y) == clrText)
                box = CRect(std::min((int)box.left, x), std::min((int)box.top, y), std::max((int)box.right, x + 1),
                            std::max((int)box.bottom, y + 1));
    return box;
}

TEST_F(TabDrawing, SideTabsDrawTheirLabelsTurnedToRunUpwards)
{
    UseTheme(xtTabThemeOfficeXP);
    for (const SideCase& side : kSides)
    {
        SCOPED_TRACE(side.what);
        TabHost host(HostKind::Frame, HostOptions{side.style});
        host.AddPages({"Labelled", "Two"});
        CProbeTabCtrl& tabs = host.Tabs();
        tabs.SetActiveTab(0);
        auto dc = Render(tabs);
        CRect rcItem;
        tabs.GetItemRect(0, &rcItem);
        // The selected label is in the selected text colour (black).
        const CRect ink = InkBox(*dc, rcItem, Clr(COLOR_BTNTEXT));
        ASSERT_FALSE(ink.IsRectEmpty());
        EXPECT_TRUE(rcItem.PtInRect(ink.CenterPoint()));
        // The long label makes the direction plain: the ink must be more than twice as long along
        // the text as across it.
        if (side.style & TCS_VERTICAL)
            EXPECT_GT(ink.Height(), 2 * ink.Width());
        else
            EXPECT_GT(ink.Width(), 2 * ink.Height());
    }
}

// ---- Visual styles ----

class TabVisualStyles : public TabTest
{
protected:
    void SetUp() override
    {
        // The recording library goes in after the base set-up and comes out before the base
        // tear-down. The hosts are locals of the tests, so they are gone by the time it is
        // removed.
        TabTest::SetUp();
        fake_uxtheme::Install();
    }
    void TearDown() override
    {
        fake_uxtheme::Uninstall();
        TabTest::TearDown();
    }
    std::vector<fake_uxtheme::DrawCall> ItemDraws()
    {
        // Part 1 of the class TAB is the tab item; other parts, such as the pane, are left out.
        // The calls are copied, so the result outlives a later clear of the recorder's list.
        std::vector<fake_uxtheme::DrawCall> draws;
        for (const auto& draw : fake_uxtheme::Fake().draws)
            if (draw.themeClass == L"TAB" && draw.part == 1)
                draws.push_back(draw);
        return draws;
    }
};

TEST_F(TabVisualStyles, TopTabsOfTheDefaultThemeAreTheCommonControlsOwn)
{
    UseTheme(xtTabThemeDefault);
    TabHost host(HostKind::Frame);
    host.AddPages({"One", "Two"});
    ASSERT_TRUE(host.Tabs().GetTabTheme()->IsThemedDrawing());
    // Creating and filling the host may already have drawn something, so the list is emptied just
    // before the drawing under test.
    fake_uxtheme::Fake().draws.clear();
    Render(host.Tabs());
    EXPECT_TRUE(fake_uxtheme::Fake().draws.empty());
}

TEST_F(TabVisualStyles, BottomAndSideTabsAreDrawnUprightByTheStyleAndTurned)
{
    UseTheme(xtTabThemeDefault);
    for (const SideCase& side : kSides)
    {
        if (side.style == 0)
            continue;
        SCOPED_TRACE(side.what);
        TabHost host(HostKind::Frame, HostOptions{side.style});
        host.AddPages({"One", "Two", "Three"});
        CProbeTabCtrl& tabs = host.Tabs();
        tabs.SetActiveTab(1);
        fake_uxtheme::Fake().draws.clear();
        auto dc = Render(tabs);
        const auto draws = ItemDraws();
        // The loop below indexes four draws, so a wrong count has to stop the test here.
        ASSERT_EQ(draws.size(), 4u);
        // Every tab in order, then the selected one again, last.
        const int states[] = {1, 3, 1, 3};
        const bool bVert = (side.style & TCS_VERTICAL) != 0;
        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE("draw " + std::to_string(i));
            EXPECT_EQ(draws[i].state, states[i]);
            CRect rcItem;
            tabs.GetItemRect(i == 3 ? 1 : i, &rcItem);
            // Drawn upright at the origin of its own bitmap: along the band is its width.
            const CRect rcDrawn(draws[i].rect);
            EXPECT_EQ(rcDrawn.TopLeft(), CPoint(0, 0));
            const int nAlong = bVert ? rcItem.Height() : rcItem.Width();
            // The selected tab is drawn two pixels longer: an item of 60 along the band gives 62.
            EXPECT_EQ(rcDrawn.Width(), nAlong + (states[i] == 3 ? 2 : 0));
        }
        // What the style drew lands in the tab.
        CRect rcItem;
        tabs.GetItemRect(2, &rcItem);
        EXPECT_EQ(dc->Pixel(rcItem.left + 3, rcItem.top + 3), fake_uxtheme::FillColor(L"TAB", 1, 1));
        // The band and the frame are the style's pane.
        const COLORREF clrPane = fake_uxtheme::FillColor(L"TAB", 9, 0);
        CRect rcBand;
        tabs.GetTabTheme()->GetTabBandRect(rcBand, &tabs);
        const CPoint farInBand = bVert ? CPoint(rcBand.CenterPoint().x, rcBand.bottom - 3)
                                       : CPoint(rcBand.right - 3, rcBand.CenterPoint().y);
        EXPECT_EQ(dc->Pixel(farInBand.x, farInBand.y), clrPane);
    }
}

TEST_F(TabVisualStyles, WithoutAThemedDesktopBottomTabsAreTheCommonControlsOwn)
{
    // Set before the theme is chosen and the host is made, so that both find the desktop unthemed
    // from the start.
    fake_uxtheme::Fake().appThemed = FALSE;
    UseTheme(xtTabThemeDefault);
    TabHost host(HostKind::Frame, HostOptions{TCS_BOTTOM});
    host.AddPages({"One", "Two"});
    ASSERT_FALSE(host.Tabs().GetTabTheme()->IsThemedDrawing());
    fake_uxtheme::Fake().draws.clear();
    Render(host.Tabs());
    EXPECT_TRUE(ItemDraws().empty());
}

} // namespace
} // namespace tabtest
