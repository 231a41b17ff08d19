// The Office 2003 family's drawing, in pixels: gradient faces by state and scheme, docked tool bars
// with rounded ends over a dock-bar shade that lines up across bars, plain right dock bars, the
// message bar, grippers, separators with and without their highlight, the status bar, the expand
// buttons, the Visual Studio 2008 popup selection and its corners. Colour tables are the palette
// (one pixel names the colour index) unless a case needs a scheme's own gradients.
#include "tests/support/toolkit/FakeUxTheme.h"
#include "tests/toolkit/themes/Office2003ThemeSupport.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/bars/XTPMessageBar.h"
#include "toolkit/commandbars/bars/XTPStatusBar.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"

using namespace office2003test;
using cbtest::PaletteColor;
using vextest::Color;

namespace
{

// White stands for "not painted" throughout: tests that expect nothing to be drawn, or a pixel
// left alone, compare with this colour, so a theme colour under test has to differ from it.
constexpr COLORREF kCanvas = RGB(255, 255, 255);

// A dock bar window (a frameless popup at the screen's origin) with tool bars as its children.
class DockScene
{
public:
    // The alignment style is stored in the member directly, before the window exists. It decides
    // whether FillDockBar shades the bar or fills it plain. Creation is checked with EXPECT
    // because the fatal ASSERT macros return from the function and cannot be used in a
    // constructor.
    DockScene(const CRect& rcDock, DWORD dwDockStyle = CBRS_ALIGN_TOP)
    {
        m_dockBar.m_dwStyle = dwDockStyle;
        EXPECT_TRUE(m_dockBar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, rcDock, nullptr, 0));
    }
    // Child windows go before their parent. Destroying the dock bar first would take the
    // children's windows with it while their C++ objects still stand in m_bars.
    ~DockScene()
    {
        for (auto& pBar : m_bars)
            pBar->DestroyWindow();
        m_dockBar.DestroyWindow();
    }
    // A tool bar at rc of the dock bar's client area.
    cbtest::CTestBar* AddBar(const CRect& rc, XTPBarPosition position)
    {
        // Each bar lives in its own heap object, so the pointer returned earlier stays valid when
        // a later AddBar makes the vector grow. The two-bar test holds such a pointer across a
        // second call. The scene keeps ownership, and callers must not use the bar after the scene
        // ends.
        m_bars.push_back(std::make_unique<cbtest::CTestBar>());
        cbtest::CTestBar* pBar = m_bars.back().get();
        pBar->SetPosition(position);
        pBar->SetType(xtpBarTypeNormal);
        // As a child window the bar is placed in the dock bar's client coordinates, so a test maps
        // a bar pixel to the dock bar by adding the bar's left and top.
        EXPECT_TRUE(pBar->CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, rc, &m_dockBar, 0));
        return pBar;
    }
    // Declared before m_bars, so it is destroyed after the bars that have it as their parent.
    CXTPDockBar m_dockBar;
    std::vector<std::unique_ptr<cbtest::CTestBar>> m_bars;
};

// A button on the bar with its rectangle and row.
CXTPControl* AddButton(CXTPCommandBar* pBar, int nId, const CRect& rc, const CRect& rcRow)
{
    // No layout runs in these tests: the control rectangle and the row rectangle are exactly what
    // the caller passes, in bar client coordinates. The row matters most for the fills, since its
    // far edge sets how deep the tool-bar shade runs.
    CXTPControl* pControl = pBar->GetControls()->Add(new CXTPControlButton, nId);
    pControl->SetRect(rc);
    pControl->SetRowRect(rcRow);
    return pControl;
}

// The bar as the theme fills it, in a canvas of its client size.
std::unique_ptr<gditest::Canvas> Fill(CXTPPaintManager* pTheme, CXTPCommandBar* pBar)
{
    // Bar pixels start at (0, 0) in this canvas, wherever the bar lies in its parent. A bar with
    // an empty client area would ask for an empty canvas, which is why the tiny-bar test builds
    // its own.
    const CRect rc = CXTPClientRect(pBar);
    auto canvas = std::make_unique<gditest::Canvas>(rc.Width(), rc.Height(), kCanvas);
    pTheme->FillCommandBar(CDC::FromHandle(canvas->dc()), pBar);
    return canvas;
}

class Office2003Drawing : public Office2003FamilyTest
{
protected:
    // The base class cleans up while the substitute visual-style library is still in place, and
    // that library goes last. Uninstall also runs after tests that did not install it, so it has
    // to tolerate that.
    void TearDown() override
    {
        Office2003FamilyTest::TearDown();
        fake_uxtheme::Uninstall();
    }
    // Call this before making the theme that is to draw with the visual style, as both status-bar
    // tests do. The ASSERT inside leaves this helper only, so the calling test goes on after a
    // failure.
    void UseStatusStyle()
    {
        fake_uxtheme::Install();
        ASSERT_NE(::LoadLibraryA("UXTHEME.DLL"), nullptr);
    }
};

// ---- faces ----

TEST_F(Office2003Drawing, GradientFacesByStateWithTheSchemesColours)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    UsePalette(p.get());
    // The gradients depend on this flag. With it off the theme draws the plain Office faces, and
    // most rows below would fail for that one reason.
    ASSERT_TRUE(p->m_bLunaColors);
    const CRect rc(2, 2, 30, 22);

    // Inside this test the enum hides the Fill function above. Solid51 is the one painted face
    // without a gradient.
    enum Fill
    {
        None,
        Checked,
        Pressed,
        Selected,
        Popuped,
        Solid51
    };
    // The rows fix which state wins. Pressed without hot still looks hot (frame 32), while hot
    // with pressed, hot with checked, or a pressed value of 2 gives the pressed face (frame 50). A
    // disabled item ignores a selection of 1 but shows one of 2 or 3. Popped up beats hot. A frame
    // of -1 goes with None and is not read.
    struct Case
    {
        const char* name;
        int nSelected, nPressed;
        BOOL bEnabled;
        int nChecked;
        BOOL bPopuped;
        XTPBarPosition position;
        Fill fill;
        int nFrame;
    } cases[] = {
        {"idle", 0, 0, TRUE, 0, FALSE, xtpBarTop, None, -1},
        {"indeterminate", 0, 0, TRUE, 2, FALSE, xtpBarTop, Solid51, 50},
        {"checked", 0, 0, TRUE, 1, FALSE, xtpBarTop, Checked, 37},
        {"hot", 1, 0, TRUE, 0, FALSE, xtpBarTop, Selected, 32},
        {"pressed alone", 0, 1, TRUE, 0, FALSE, xtpBarTop, Selected, 32},
        {"hot and pressed", 1, 1, TRUE, 0, FALSE, xtpBarTop, Pressed, 50},
        {"pressed in", 0, 2, TRUE, 0, FALSE, xtpBarTop, Pressed, 50},
        {"hot and checked", 1, 0, TRUE, 1, FALSE, xtpBarTop, Pressed, 50},
        {"keyboard hot, disabled, checked", 2, 0, FALSE, 1, FALSE, xtpBarTop, Pressed, 50},
        {"keyboard hot, disabled", 3, 0, FALSE, 0, FALSE, xtpBarTop, Selected, 50},
        {"disabled checked", 0, 0, FALSE, 1, FALSE, xtpBarTop, Checked, 58},
        {"disabled", 1, 0, FALSE, 0, FALSE, xtpBarTop, None, -1},
        {"popped up", 1, 0, TRUE, 0, TRUE, xtpBarTop, Popuped, 43},
        {"hot on a left bar", 1, 0, TRUE, 0, FALSE, xtpBarLeft, Selected, 32},
        {"popped up on a left bar", 1, 0, TRUE, 0, TRUE, xtpBarLeft, Popuped, 43},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The canvas is two pixels larger than rc on each side, so the None rows also prove that
        // nothing is drawn around the rectangle.
        gditest::Canvas canvas(32, 24, kCanvas);
        p->DrawControlFace(DC(canvas), rc, c.nSelected, c.nPressed, c.bEnabled, c.nChecked, c.bPopuped,
                           xtpBarTypeNormal, c.position);
        if (c.fill == None)
        {
            EXPECT_TRUE(canvas.Covers(kCanvas, [](int, int) { return true; }));
            continue;
        }
        // The right and bottom of a CRect lie outside it, so the far corner of (2, 2)-(30, 22) is
        // pixel (29, 21).
        for (CPoint pt : {rc.TopLeft(), CPoint(rc.right - 1, rc.bottom - 1), CPoint(rc.left, rc.bottom - 1)})
            EXPECT_EQ(Color(canvas.At(pt.x, pt.y)), Color(PaletteColor(c.nFrame)));
        // Solid51 falls through to the popped-up gradient here, but that pointer is not followed:
        // the expected colour below tests for Solid51 first.
        const CXTPPaintManagerColorGradient* grc = c.fill == Checked    ? &p->m_grcChecked
                                                   : c.fill == Pressed  ? &p->m_grcPressed
                                                   : c.fill == Selected ? &p->m_grcSelected
                                                                        : &p->m_grcPopuped;
        // Across the thickness of the bar: left to right on vertical bars, except a popped-up face.
        const BOOL bHorz = c.position == xtpBarLeft && c.fill != Popuped;
        // The gradient is measured over the whole of rc, frame included, so the first pixel inside
        // the frame is already one step into it. Measuring over the inner rectangle would give
        // slightly different colours.
        for (CPoint pt : {CPoint(rc.left + 1, rc.top + 1), rc.CenterPoint(), CPoint(rc.right - 2, rc.bottom - 2)})
        {
            const COLORREF expected =
                c.fill == Solid51 ? PaletteColor(51) : GradientAt(p.get(), rc, *grc, bHorz, pt.x, pt.y);
            EXPECT_EQ(Color(canvas.At(pt.x, pt.y)), Color(expected)) << pt.x << "," << pt.y;
        }
    }
}

// The expected picture is drawn by a plain Office theme with the same arguments, so the test pins
// the two themes to each other and not to particular colour numbers. All three themes get the
// palette, otherwise their colours could not be compared.
TEST_F(Office2003Drawing, WithoutTheSchemesColoursAndOnPopupsTheOfficeFacesRemain)
{
    // Scheme 0: the Luna flag is off; popup items never take the gradients.
    auto pPlain = Make<CXTPOffice2003Theme>(xtpSystemThemeUnknown);
    UsePalette(pPlain.get());
    ThemePtr<CXTPOfficeTheme> pOffice(new CXTPOfficeTheme);
    UsePalette(pOffice.get());
    auto pBlue = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    UsePalette(pBlue.get());
    const CRect rc(0, 0, 24, 22);
    struct Case
    {
        CXTPPaintManager* pTheme;
        XTPBarType barType;
        XTPBarPosition position;
    } cases[] = {{pPlain.get(), xtpBarTypeNormal, xtpBarTop}, {pBlue.get(), xtpBarTypePopup, xtpBarPopup}};
    for (const Case& c : cases)
    {
        // Both rounds draw a hot item, first unchecked and then checked, since the checked state
        // takes a different face.
        for (int nChecked : {0, 1})
        {
            gditest::Canvas actual(24, 22, kCanvas), expected(24, 22, kCanvas);
            c.pTheme->DrawControlFace(DC(actual), rc, TRUE, FALSE, TRUE, nChecked, FALSE, c.barType, c.position);
            pOffice->DrawControlFace(DC(expected), rc, TRUE, FALSE, TRUE, nChecked, FALSE, c.barType, c.position);
            for (CPoint pt : {CPoint(0, 0), CPoint(12, 11), CPoint(23, 21)})
                EXPECT_EQ(Color(actual.At(pt.x, pt.y)), Color(expected.At(pt.x, pt.y))) << c.barType << nChecked;
        }
    }
}

// ---- icons ----

TEST_F(Office2003Drawing, IconsAreNeitherFadedNorShadowed)
{
    // The test icons have to be registered before the image manager is asked for one. The ASSERT
    // below stops the test from drawing with a null icon.
    themetest::AddTestIcons();
    CXTPImageManagerIcon* pIcon = XTPImageManager()->GetImage(themetest::kIconBlue, 16);
    ASSERT_NE(pIcon, nullptr);
    auto p2003 = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    ThemePtr<CXTPOfficeTheme> pOffice(new CXTPOfficeTheme);
    pOffice->RefreshMetrics();
    const COLORREF clrFill = RGB(40, 90, 200), clrEdge = RGB(20, 45, 100);
    for (BOOL bSelected : {FALSE, TRUE})
    {
        SCOPED_TRACE(bSelected);
        gditest::Canvas canvas(40, 40, kCanvas), office(40, 40, kCanvas);
        // The icon's origin is (10, 10), so the probes below are icon pixels (7, 7) for the fill,
        // (2, 2) for the edge, and (1, 1) and (14, 14) for the transparent margin. An icon lifted
        // up and left would paint the first margin pixel, and a shadow down and right the second.
        p2003->DrawControlImage(DC(canvas), CPoint(10, 10), CSize(16, 16), pIcon, bSelected, FALSE, TRUE, FALSE, FALSE,
                                TRUE);
        pOffice->DrawControlImage(DC(office), CPoint(10, 10), CSize(16, 16), pIcon, bSelected, FALSE, TRUE, FALSE,
                                  FALSE, TRUE);
        // In place and in its own colours, where the Office theme fades it or lifts it off its shadow.
        EXPECT_EQ(Color(canvas.At(17, 17)), Color(clrFill));
        EXPECT_EQ(Color(canvas.At(12, 12)), Color(clrEdge));
        EXPECT_EQ(Color(canvas.At(11, 11)), Color(kCanvas));
        EXPECT_EQ(Color(canvas.At(24, 24)), Color(kCanvas));
        // The comparison theme must differ at the same pixel, which shows that the probe can tell
        // the two treatments apart.
        EXPECT_NE(Color(office.At(12, 12)), Color(clrEdge));
    }
}

// ---- docked tool bars ----

TEST_F(Office2003Drawing, ADockedToolBarHasRoundedEndsOverTheDockBarShade)
{
    // The scheme's own colours are used here, without the palette, which is why the shadow line is
    // checked as a literal colour. The bar is 200 by 26 at (100, 2) of the dock bar.
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    DockScene scene(CRect(0, 0, 700, 30));
    cbtest::CTestBar* pBar = scene.AddBar(CRect(100, 2, 300, 28), xtpBarTop);
    AddButton(pBar, 1, CRect(10, 2, 33, 24), CRect(10, 2, 190, 24));

    // The dock bar is painted separately as the reference. The bar paints its share of that shade
    // itself, so a wrong offset to the parent shows up as a colour step at the bar's ends.
    gditest::Canvas dock(700, 30, kCanvas);
    p->FillDockBar(DC(dock), &scene.m_dockBar);
    auto bar = Fill(p.get(), pBar);

    // The first 3 columns and the body's corner pixels show the dock bar's shade where they lie.
    for (CPoint pt :
         {CPoint(0, 0), CPoint(2, 13), CPoint(1, 25), CPoint(3, 1), CPoint(199, 1), CPoint(3, 24), CPoint(199, 24)})
        EXPECT_EQ(Color(bar->At(pt.x, pt.y)), Color(dock.At(pt.x + 100, pt.y + 2))) << pt.x << "," << pt.y;
    // The body: the tool-bar shade top to bottom over the first row and one pixel more.
    const CRect rcShade(0, 0, 200, 25);
    // The first row ends at 24, so the shade is 25 deep and its last line is y = 24. The cut pixel
    // on the left is (3, 1) and not (3, 0), which still has the tool-bar shade.
    for (CPoint pt : {CPoint(3, 0), CPoint(4, 1), CPoint(100, 12), CPoint(198, 24)})
        EXPECT_EQ(Color(bar->At(pt.x, pt.y)), Color(GradientAt(p.get(), rcShade, p->m_grcToolBar, FALSE, pt.x, pt.y)))
            << pt.x << "," << pt.y;
    // The shadow line along the bottom from left + 5 to right - 2.
    EXPECT_EQ(Color(bar->At(5, 25)), Color(RGB(59, 97, 156)));
    // The right end is exclusive: 200 - 2 = 198, so 197 is the last pixel of the line and 198 is
    // already free of it.
    EXPECT_EQ(Color(bar->At(197, 25)), Color(RGB(59, 97, 156)));
    EXPECT_NE(Color(bar->At(4, 25)), Color(RGB(59, 97, 156)));
    EXPECT_NE(Color(bar->At(198, 25)), Color(RGB(59, 97, 156)));
}

TEST_F(Office2003Drawing, TheDockBarShadeIsContinuousAcrossBarsNarrowerThanHalfTheScreen)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    const int nHalf = ::GetSystemMetrics(SM_CXSCREEN) / 2;
    // The 200-pixel dock bar below must be narrower than half the screen, or the rule under test
    // would not come into play.
    ASSERT_GT(nHalf, 200);
    // A dock bar narrower than half the screen: its shade runs as if it were half the screen wide.
    DockScene scene(CRect(0, 0, 200, 30));
    cbtest::CTestBar* pLeft = scene.AddBar(CRect(0, 2, 90, 28), xtpBarTop);
    cbtest::CTestBar* pRight = scene.AddBar(CRect(90, 2, 200, 28), xtpBarTop);

    gditest::Canvas dock(200, 30, kCanvas);
    p->FillDockBar(DC(dock), &scene.m_dockBar);
    // One line is enough as a reference because the shade changes from left to right only. A shade
    // squeezed into the dock bar's 200 pixels would already reach its end colour at x = 199, where
    // this strip is still part of the way.
    gditest::Canvas wide(nHalf, 1, kCanvas);
    p->GradientFill(DC(wide), CRect(0, 0, nHalf, 1), p->m_grcDockBar, TRUE);
    for (int x : {0, 1, 2, 91, 92, 150, 199})
        EXPECT_EQ(Color(dock.At(x, 10)), Color(wide.At(x, 0))) << x;

    auto left = Fill(p.get(), pLeft);
    auto right = Fill(p.get(), pRight);
    for (int x : {0, 1, 2})
    {
        EXPECT_EQ(Color(left->At(x, 10)), Color(dock.At(x, 12))) << x;
        EXPECT_EQ(Color(right->At(x, 10)), Color(dock.At(x + 90, 12))) << x;
    }
}

TEST_F(Office2003Drawing, RowsBelowTheFirstTakeTheToolBarShadesDarkColour)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    DockScene scene(CRect(0, 0, 300, 60));
    cbtest::CTestBar* pBar = scene.AddBar(CRect(0, 0, 150, 50), xtpBarTop);
    // The first row's bottom of 24 gives a shade 25 deep, whatever the number of rows. The second
    // row, from 24 to 46, has no say in it.
    AddButton(pBar, 1, CRect(10, 2, 33, 24), CRect(10, 2, 140, 24));
    AddButton(pBar, 2, CRect(10, 24, 33, 46), CRect(10, 24, 140, 46));
    auto bar = Fill(p.get(), pBar);
    EXPECT_EQ(Color(bar->At(50, 24)), Color(GradientAt(p.get(), CRect(0, 0, 150, 25), p->m_grcToolBar, FALSE, 50, 24)));
    for (int y : {25, 30, 48})
        EXPECT_EQ(Color(bar->At(50, y)), Color(RGB(129, 169, 226))) << y;
}

TEST_F(Office2003Drawing, AToolBarWithoutAVisibleControlIsShadedOverItsWholeBody)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    for (XTPBarPosition position : {xtpBarTop, xtpBarLeft})
    {
        SCOPED_TRACE(position);
        // The dock bar's alignment and the bar's position have to agree, and for a vertical bar
        // all rectangles and probes swap their axes.
        const BOOL bVert = position == xtpBarLeft;
        DockScene scene(CRect(0, 0, 300, 300), bVert ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP);
        const CRect rcBar = bVert ? CRect(0, 0, 26, 120) : CRect(0, 0, 120, 26);
        cbtest::CTestBar* pEmpty = scene.AddBar(rcBar, position);
        // Hidden and removed controls alike leave no row to size the shade by.
        CXTPControl* pHidden = AddButton(pEmpty, 1, CRect(0, 0, 0, 0), CRect(0, 0, 0, 0));
        // If this control's empty row were counted, the shade would be only 0 + 1 = 1 pixel deep
        // and the rest of the bar would be flat.
        pHidden->SetHideFlag(xtpHideGeneric, TRUE);
        auto bar = Fill(p.get(), pEmpty);
        // The shade takes the full thickness of 26 here, where a bar with a row ending at 24 would
        // take 25. The shadow line is then drawn over the last line of the shade.
        const CRect rcShade(0, 0, rcBar.Width(), rcBar.Height());
        for (int n : {4, 13, 23})
        {
            const CPoint pt = bVert ? CPoint(n, 60) : CPoint(60, n);
            EXPECT_EQ(Color(bar->At(pt.x, pt.y)),
                      Color(GradientAt(p.get(), rcShade, p->m_grcToolBar, bVert, pt.x, pt.y)))
                << n;
        }
        // The shadow line along the outer edge still.
        const CPoint ptShadow = bVert ? CPoint(25, 60) : CPoint(60, 25);
        EXPECT_EQ(Color(bar->At(ptShadow.x, ptShadow.y)), Color(RGB(59, 97, 156)));
    }
}

TEST_F(Office2003Drawing, ALeftBarIsTheTopBarTurned)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    UsePalette(p.get());
    DockScene scene(CRect(0, 0, 40, 300), CBRS_ALIGN_LEFT);
    cbtest::CTestBar* pBar = scene.AddBar(CRect(2, 0, 28, 200), xtpBarLeft);
    AddButton(pBar, 1, CRect(2, 10, 24, 33), CRect(2, 10, 24, 190));
    gditest::Canvas dock(40, 300, kCanvas);
    p->FillDockBar(DC(dock), &scene.m_dockBar);
    auto bar = Fill(p.get(), pBar);
    // These are the top bar's see-through pixels with x and y exchanged: the first three lines,
    // then the cut corners, so (3, 1) becomes (1, 3) and (199, 24) becomes (24, 199). Only x needs
    // an offset, since the bar starts at (2, 0) of the dock bar.
    for (CPoint pt : {CPoint(10, 0), CPoint(13, 2), CPoint(1, 3), CPoint(24, 3), CPoint(1, 199), CPoint(24, 199)})
        EXPECT_EQ(Color(bar->At(pt.x, pt.y)), Color(dock.At(pt.x + 2, pt.y))) << pt.x << "," << pt.y;
    const CRect rcShade(0, 0, 25, 200);
    // The row's right edge of 24 plus one gives a shade 25 wide, running left to right across the
    // bar's thickness.
    for (CPoint pt : {CPoint(0, 10), CPoint(12, 100), CPoint(24, 150)})
        EXPECT_EQ(Color(bar->At(pt.x, pt.y)), Color(GradientAt(p.get(), rcShade, p->m_grcToolBar, TRUE, pt.x, pt.y)));
    // The shadow runs down the outer edge, x = 25, from y = 5 to 197. These are the same ends as
    // on the top bar, counted down the bar.
    EXPECT_EQ(Color(bar->At(25, 5)), Color(p->m_clrToolBarShadow));
    EXPECT_EQ(Color(bar->At(25, 197)), Color(p->m_clrToolBarShadow));
    EXPECT_NE(Color(bar->At(25, 4)), Color(p->m_clrToolBarShadow));
}

TEST_F(Office2003Drawing, RightDockBarsAreFilledPlain)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    // Two styles count as right docking: the right alignment itself, and left alignment combined
    // with a left border. Plain CBRS_ALIGN_LEFT is shaded, as the test above shows.
    for (DWORD dwStyle : {(DWORD)CBRS_ALIGN_RIGHT, (DWORD)(CBRS_ALIGN_LEFT | CBRS_BORDER_LEFT)})
    {
        DockScene scene(CRect(0, 0, 30, 200), dwStyle);
        gditest::Canvas dock(30, 200, kCanvas);
        p->FillDockBar(DC(dock), &scene.m_dockBar);
        EXPECT_TRUE(dock.Covers(RGB(196, 218, 250), [](int, int) { return true; })) << dwStyle;

        // The see-through lines and corners of a bar docked here must follow the plain fill too. A
        // gradient there would stand out against the dock bar.
        cbtest::CTestBar* pBar = scene.AddBar(CRect(2, 0, 28, 100), xtpBarRight);
        auto bar = Fill(p.get(), pBar);
        for (CPoint pt : {CPoint(5, 0), CPoint(20, 2), CPoint(1, 3), CPoint(24, 99)})
            EXPECT_EQ(Color(bar->At(pt.x, pt.y)), Color(RGB(196, 218, 250)));
    }
}

TEST_F(Office2003Drawing, FlatAndFloatingBars)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    UsePalette(p.get());
    // A flat bar: the dock-bar shade only, lined up with its parent.
    p->m_bFlatToolBar = TRUE;
    DockScene scene(CRect(0, 0, 700, 30));
    cbtest::CTestBar* pFlat = scene.AddBar(CRect(300, 2, 400, 28), xtpBarTop);
    gditest::Canvas dock(700, 30, kCanvas);
    p->FillDockBar(DC(dock), &scene.m_dockBar);
    auto flat = Fill(p.get(), pFlat);
    // The probes cover the body as well as the ends, since a flat bar has no tool-bar shade of its
    // own. Only x is shifted to the parent: the dock-bar shade is the same on every line, so the
    // bar's top of 2 can be left out.
    for (int x : {0, 50, 99})
        EXPECT_EQ(Color(flat->At(x, 5)), Color(dock.At(x + 300, 5)));
    EXPECT_FALSE(p->IsCommandBarRounded(pFlat));
    // The floating bar below uses the same theme, and a flat theme would report it as not rounded.
    p->m_bFlatToolBar = FALSE;

    // A floating bar that keeps its alignment flags: rounded frame in colour 61, 30 inside.
    cbtest::CTestBar floating;
    floating.SetPosition(xtpBarFloating);
    ASSERT_TRUE(cbtest::CreateBarWindow(floating, CRect(0, 0, 120, 60)));
    // The same bar is asked first without and then with an alignment flag, which shows that
    // floating alone does not round a bar. The fill below relies on the flag still being set.
    floating.SetFlags(0, 0xF);
    EXPECT_FALSE(p->IsCommandBarRounded(&floating));
    floating.SetFlags(1); // aligned at the top
    EXPECT_TRUE(p->IsCommandBarRounded(&floating));
    AddButton(&floating, 1, CRect(4, 30, 27, 52), CRect(4, 30, 116, 52));
    auto bar = Fill(p.get(), &floating);
    // The frame is two pixels thick, so the inside is (2, 2)-(118, 58). Its corner pixels (2, 2)
    // and (117, 57) still have the frame's colour, which is what rounds it, and (3, 3) is the
    // first inner pixel on the diagonal.
    for (CPoint pt : {CPoint(0, 0), CPoint(1, 1), CPoint(119, 59), CPoint(2, 2), CPoint(117, 57)})
        EXPECT_EQ(Color(bar->At(pt.x, pt.y)), Color(PaletteColor(61))) << pt.x << "," << pt.y;
    EXPECT_EQ(Color(bar->At(3, 3)), Color(PaletteColor(30)));
    EXPECT_EQ(Color(bar->At(60, 56)), Color(PaletteColor(30))) << "below the rows";
    // The row's shade is widened from 4-116 to 2-118 to meet the frame, but keeps the row's own
    // height of 30 to 52. The extra pixel that a docked bar adds is absent here.
    EXPECT_EQ(Color(bar->At(60, 40)),
              Color(GradientAt(p.get(), CRect(2, 30, 118, 52), p->m_grcToolBar, FALSE, 60, 40)));
    floating.DestroyWindow();
}

TEST_F(Office2003Drawing, PopupBarsAreFramedAndFilled)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    UsePalette(p.get());
    cbtest::CTestBar popup;
    popup.SetPosition(xtpBarPopup);
    popup.SetType(xtpBarTypePopup);
    ASSERT_TRUE(cbtest::CreateBarWindow(popup, CRect(0, 0, 80, 60)));
    auto bar = Fill(p.get(), &popup);
    // A popup's frame is one pixel thick at the probed edges and is not rounded: even the corner
    // pixel has colour 43.
    EXPECT_EQ(Color(bar->At(0, 0)), Color(PaletteColor(43)));
    EXPECT_EQ(Color(bar->At(79, 30)), Color(PaletteColor(43)));
    EXPECT_EQ(Color(bar->At(40, 30)), Color(PaletteColor(41)));
    popup.DestroyWindow();
}

// ---- message bar, borders ----

TEST_F(Office2003Drawing, TheMessageBarOverTheDockBarShade)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    UsePalette(p.get());
    for (BOOL bClose : {FALSE, TRUE})
    {
        SCOPED_TRACE(bClose);
        CXTPMessageBar messageBar;
        // The message bar needs no window here, as its client rectangle is given by hand.
        messageBar.SetClientRect(CRect(0, 0, 300, 30));
        if (bClose)
            messageBar.AddButton(SC_CLOSE, "");
        gditest::Canvas canvas(300, 30, kCanvas);
        p->FillMessageBar(DC(canvas), &messageBar);
        // The message area is inset by 3 on each side: 300 - 3 = 297. A close button takes another
        // 18 from the right, which leaves 279.
        const int nRight = bClose ? 297 - 18 : 297;
        // The message rectangle is read after FillMessageBar, because the fill is what works it
        // out for the current set of buttons.
        EXPECT_EQ(CRect(messageBar.GetMessageRect()), CRect(3, 3, nRight, 27));
        // This is the dock bar's rule again: the shade is as wide as the bar, but at least half
        // the screen, so a message bar lines up with the dock bars around it.
        const int nShade = std::max(300, ::GetSystemMetrics(SM_CXSCREEN) / 2);
        EXPECT_EQ(Color(canvas.At(1, 1)),
                  Color(GradientAt(p.get(), CRect(0, 0, nShade, 30), p->m_grcDockBar, TRUE, 1, 1)));
        EXPECT_EQ(Color(canvas.At(3, 3)), Color(p->m_clrToolBarShadow));
        EXPECT_EQ(Color(canvas.At(nRight - 1, 26)), Color(p->m_clrToolBarShadow));
        // One pixel inside the frame's lower right corner the tooltip background begins, so the
        // frame is a single pixel thick. The next check makes sure the frame stops short of the
        // close button's space.
        EXPECT_EQ(Color(canvas.At(nRight - 2, 25)), Color(PaletteColor(COLOR_INFOBK)));
        EXPECT_NE(Color(canvas.At(nRight, 15)), Color(p->m_clrToolBarShadow));
    }
}

TEST_F(Office2003Drawing, BordersOfDockedAndPopupBars)
{
    auto p2003 = Make<CXTPOffice2003Theme>(xtpSystemThemeUnknown);
    auto pVS = Make<CXTPVisualStudio2008Theme>(xtpSystemThemeUnknown);
    cbtest::CTestBar bar;
    // The CRect holds four border widths, left, top, right and bottom, and not a position.
    // Horizontal docked bars are wider on the left by two pixels, and the Visual Studio 2008 theme
    // differs from Office 2003 in the popup row only.
    struct Case
    {
        CXTPPaintManager* pTheme;
        XTPBarType type;
        XTPBarPosition position;
        CRect borders;
    } cases[] = {
        {p2003.get(), xtpBarTypeNormal, xtpBarTop, CRect(4, 2, 2, 2)},
        {p2003.get(), xtpBarTypeNormal, xtpBarBottom, CRect(4, 2, 2, 2)},
        {p2003.get(), xtpBarTypeNormal, xtpBarLeft, CRect(2, 2, 2, 2)},
        {p2003.get(), xtpBarTypePopup, xtpBarPopup, CRect(2, 2, 2, 2)},
        {pVS.get(), xtpBarTypePopup, xtpBarPopup, CRect(4, 3, 4, 3)},
        {pVS.get(), xtpBarTypeNormal, xtpBarTop, CRect(4, 2, 2, 2)},
    };
    for (const Case& c : cases)
    {
        bar.SetType(c.type);
        bar.SetPosition(c.position);
        EXPECT_EQ(c.pTheme->GetCommandBarBorders(&bar), c.borders) << c.type << " " << c.position;
    }
}

// ---- grippers ----

TEST_F(Office2003Drawing, DockedGrippersAreColumnsOfDots)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeUnknown);
    UsePalette(p.get());
    const COLORREF c38 = PaletteColor(38), c5 = PaletteColor(COLOR_WINDOW);
    for (XTPBarPosition position : {xtpBarTop, xtpBarLeft})
    {
        SCOPED_TRACE(position);
        const BOOL bVert = position == xtpBarLeft;
        cbtest::CTestBar bar;
        bar.SetPosition(position);
        const CRect rc = bVert ? CRect(0, 0, 26, 100) : CRect(0, 0, 100, 26);
        ASSERT_TRUE(cbtest::CreateBarWindow(bar, rc));
        gditest::Canvas canvas(rc.Width(), rc.Height(), kCanvas);
        // With the last argument FALSE the call only measures. The gripper takes 6 pixels of width
        // on a horizontal bar and 9 of height on a vertical one, and the other dimension is
        // reported as 0.
        EXPECT_EQ(p->DrawCommandBarGripper(DC(canvas), &bar, FALSE), bVert ? CSize(0, 9) : CSize(6, 0));
        EXPECT_TRUE(canvas.Covers(kCanvas, [](int, int) { return true; })) << "measuring draws nothing";
        p->DrawCommandBarGripper(DC(canvas), &bar, TRUE);
        // Dots at 8, 12, 16, 20 along the bar (the next would end within 7 pixels of its end).
        auto at = [&](int nAlong, int nAcross)
        { return bVert ? canvas.At(nAlong, nAcross) : canvas.At(nAcross, nAlong); };
        // The first index runs through the bar's thickness of 26, so it is y on a top bar and x on
        // a left one. A dot named n covers n - 3 to n - 1: for n = 8 that is two diagonal pixels
        // of colour 38 at 5 and 6, and the light one at 7. Pixel n itself is the gap before the
        // next dot.
        for (int n : {8, 12, 16, 20})
        {
            EXPECT_EQ(Color(at(n - 3, 6)), Color(c38)) << n;
            EXPECT_EQ(Color(at(n - 2, 7)), Color(c38)) << n;
            EXPECT_EQ(Color(at(n - 1, 8)), Color(c5)) << n;
            EXPECT_EQ(Color(at(n, 6)), Color(kCanvas)) << n;
        }
        // A fifth dot at 24 would begin at 24 - 3 = 21, so a clean pixel here shows that the row
        // stopped after 20.
        EXPECT_EQ(Color(at(21, 6)), Color(kCanvas));
        // The bar is a local object, so its window is destroyed before the object goes out of
        // scope at the end of the round.
        bar.DestroyWindow();
    }
}

TEST_F(Office2003Drawing, TheDialogBarGripperMeasuresAtLeast25)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeUnknown);
    cbtest::CTestBar bar;
    // The two heights lie on both sides of the minimum. The results fit a control height plus 6
    // with a floor of 25: 10 + 6 = 16 is raised to 25, and 30 + 6 = 36 stays. Measuring works
    // without a device context.
    p->m_nControlHeight = 10;
    EXPECT_EQ(p->DrawDialogBarGripper(nullptr, &bar, FALSE), CSize(8, 25));
    p->m_nControlHeight = 30;
    EXPECT_EQ(p->DrawDialogBarGripper(nullptr, &bar, FALSE), CSize(8, 36));
}

TEST_F(Office2003Drawing, TheDialogBarGripperIsAShadedBandWithDots)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeUnknown);
    UsePalette(p.get());
    p->m_nControlHeight = 10;
    // The kind of bar selects this gripper: the call is the same DrawCommandBarGripper as for
    // docked tool bars, and the returned size of (8, 25) shows that the dialog-bar form was taken.
    themetest::CDialogBarStub bar;
    bar.SetPosition(xtpBarTop);
    ASSERT_TRUE(cbtest::CreateBarWindow(bar, CRect(0, 0, 100, 60)));
    gditest::Canvas canvas(100, 60, kCanvas);
    EXPECT_EQ(p->DrawCommandBarGripper(DC(canvas), &bar, TRUE), CSize(8, 25));
    // The band (3, 3)-(97, 25) in the tool-bar shade, dots from y = 7 every 4 while y < 20.
    const CRect rcBand(3, 3, 97, 25);
    EXPECT_EQ(Color(canvas.At(50, 10)), Color(GradientAt(p.get(), rcBand, p->m_grcToolBar, FALSE, 50, 10)));
    EXPECT_EQ(Color(canvas.At(50, 25)), Color(kCanvas));
    EXPECT_EQ(Color(canvas.At(2, 10)), Color(kCanvas));
    // A dot begins in the dark colour at (5, y) and ends in the light one two pixels further down
    // and right.
    for (int y : {7, 11, 15, 19})
    {
        EXPECT_EQ(Color(canvas.At(5, y)), Color(PaletteColor(38))) << y;
        EXPECT_EQ(Color(canvas.At(7, y + 2)), Color(PaletteColor(COLOR_WINDOW))) << y;
    }
    // The next dot would start at 23, still inside the band, but the limit of 20 ends the column
    // before it.
    EXPECT_NE(Color(canvas.At(5, 23)), Color(PaletteColor(38)));
    bar.DestroyWindow();
}

TEST_F(Office2003Drawing, TheTearOffStripIsNineHighWithARowOfDots)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeUnknown);
    UsePalette(p.get());
    // A colour set by hand tells the idle strip apart from the palette entries used when it is
    // selected.
    p->m_clrTearOff.SetCustomValue(RGB(9, 9, 9));
    for (BOOL bSelected : {FALSE, TRUE})
    {
        gditest::Canvas canvas(100, 9, kCanvas);
        EXPECT_EQ(p->DrawTearOffGripper(DC(canvas), CRect(0, 0, 100, 9), bSelected, TRUE), CSize(0, 9));
        EXPECT_EQ(Color(canvas.At(1, 1)), Color(PaletteColor(41)));
        EXPECT_EQ(Color(canvas.At(2, 2)), Color(bSelected ? PaletteColor(32) : RGB(9, 9, 9)));
        EXPECT_EQ(Color(canvas.At(5, 4)), Color(bSelected ? PaletteColor(31) : RGB(9, 9, 9)));
        // w = min(32, 100 / 2 - 10) = 32: dots from x = 50 - 32 + 3 = 21 every 4 pixels.
        EXPECT_EQ(Color(canvas.At(18, 4)), Color(PaletteColor(38)));
        // Dots are named as in the docked gripper: the one at 21 covers 18 to 20, with its light
        // pixel last, and the next one at 25 starts at 22.
        EXPECT_EQ(Color(canvas.At(20, 6)), Color(PaletteColor(COLOR_3DHIGHLIGHT)));
        EXPECT_EQ(Color(canvas.At(22, 4)), Color(PaletteColor(38)));
    }
}

// ---- separators ----

TEST_F(Office2003Drawing, SeparatorsWithTheirHighlightExceptInWhidbey)
{
    auto p2003 = Make<CXTPOffice2003Theme>(xtpSystemThemeUnknown);
    auto pWhidbey = Make<CXTPWhidbeyTheme>(xtpSystemThemeUnknown);
    UsePalette(p2003.get());
    UsePalette(pWhidbey.get());
    const COLORREF c39 = PaletteColor(39), c20 = PaletteColor(COLOR_3DHIGHLIGHT);

    // Each row gives the earlier control, then the one the separator precedes. In the first row
    // the line is at x = 40 - 4 = 36 from y = 2 + 4 = 6. Its highlight at x = 37 starts one pixel
    // later, at y = 7, so (37, 6) must stay clean. The other rows follow the same sums with the
    // axes or the row changed.
    struct Case
    {
        XTPBarPosition position;
        CRect rcFirst, rcRowFirst, rcControl, rcRow;
        CPoint ptLine, ptHighlight; // the highlight lies one pixel past the line
        CPoint ptNoHighlight;       // one pixel shorter at the start
    } cases[] = {
        // Not wrapped on a top bar: a vertical line at control left - 4 from row top + 4.
        {xtpBarTop, CRect(4, 2, 27, 24), CRect(4, 2, 200, 24), CRect(40, 2, 63, 24), CRect(4, 2, 200, 24),
         CPoint(36, 10), CPoint(37, 10), CPoint(37, 6)},
        // Wrapped on a top bar: a horizontal line at row top - 4 from row left + 4.
        {xtpBarTop, CRect(4, 2, 27, 24), CRect(4, 2, 200, 24), CRect(4, 30, 27, 52), CRect(4, 30, 200, 52),
         CPoint(20, 26), CPoint(20, 27), CPoint(8, 27)},
        // Not wrapped on a left bar: a horizontal line at control top - 4 from row left + 4.
        {xtpBarLeft, CRect(2, 4, 24, 27), CRect(2, 4, 24, 200), CRect(2, 40, 24, 63), CRect(2, 4, 24, 200),
         CPoint(10, 36), CPoint(10, 37), CPoint(6, 37)},
    };
    for (const Case& c : cases)
    {
        // The cast gives both list entries one type, which a braced list in a range-based for
        // needs.
        for (CXTPOffice2003Theme* p : {p2003.get(), (CXTPOffice2003Theme*)pWhidbey.get()})
        {
            SCOPED_TRACE(p->GetThemeType());
            cbtest::CTestBar bar;
            bar.SetPosition(c.position);
            AddButton(&bar, 1, c.rcFirst, c.rcRowFirst);
            CXTPControl* pControl = AddButton(&bar, 2, c.rcControl, c.rcRow);
            // Only the second case puts its control on another row. The theme is told of the break
            // by this flag, and the flag turns the separator from a line beside the control into a
            // line above the row.
            if (c.rcRow != c.rcRowFirst)
                pControl->SetFlags(xtpFlagWrapRow);
            gditest::Canvas canvas(220, 220, kCanvas);
            p->DrawCommandBarSeparator(DC(canvas), &bar, pControl, TRUE);
            EXPECT_EQ(Color(canvas.At(c.ptLine.x, c.ptLine.y)), Color(c39));
            // The expected colour follows the theme's own single-line flag, so the loop body
            // serves both themes. The line itself is checked in either case.
            EXPECT_EQ(Color(canvas.At(c.ptHighlight.x, c.ptHighlight.y)),
                      Color(p->m_bSingleLineSeparators ? kCanvas : c20));
            EXPECT_EQ(Color(canvas.At(c.ptNoHighlight.x, c.ptNoHighlight.y)), Color(kCanvas));
        }
    }
}

TEST_F(Office2003Drawing, FloatingToolBarsHaveNoSeparatorAtARowBreak)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeUnknown);
    cbtest::CTestBar bar;
    bar.SetPosition(xtpBarFloating);
    AddButton(&bar, 1, CRect(4, 2, 27, 24), CRect(4, 2, 100, 24));
    CXTPControl* pControl = AddButton(&bar, 2, CRect(4, 30, 27, 52), CRect(4, 30, 100, 52));
    pControl->SetFlags(xtpFlagWrapRow);
    // Measuring still reports the ordinary width of 6 for the separator at the break. The absence
    // shows in the drawing alone, which must leave the whole canvas clean.
    EXPECT_EQ(p->DrawCommandBarSeparator(nullptr, &bar, pControl, FALSE), CSize(6, 0));
    gditest::Canvas canvas(120, 60, kCanvas);
    p->DrawCommandBarSeparator(DC(canvas), &bar, pControl, TRUE);
    EXPECT_TRUE(canvas.Covers(kCanvas, [](int, int) { return true; }));
}

TEST_F(Office2003Drawing, VisualStudio2008PopupSeparatorsAreTwoLines)
{
    auto p = Make<CXTPVisualStudio2008Theme>(xtpSystemThemeUnknown);
    UsePalette(p.get());
    cbtest::CTestBar bar;
    bar.SetPosition(xtpBarPopup);
    bar.SetType(xtpBarTypePopup);
    // The items leave a gap from y = 25 to 30 for the separator, whose two lines lie at 30 - 2 =
    // 28 and 30 - 1 = 29.
    AddButton(&bar, 1, CRect(3, 3, 150, 25), CRect(3, 3, 150, 200));
    CXTPControl* pControl = AddButton(&bar, 2, CRect(3, 30, 150, 52), CRect(3, 3, 150, 200));
    gditest::Canvas canvas(200, 220, kCanvas);
    p->DrawCommandBarSeparator(DC(canvas), &bar, pControl, TRUE);
    // The line starts to the right of the icon column, so its first pixel is worked out from the
    // width that the theme reports. The pixel before x0 must be clean. At the other end the line
    // includes x = 150, one past the item's last pixel.
    const int x0 = p->GetPopupBarGripperWidth(&bar) + 10 + 3 - 1;
    EXPECT_EQ(Color(canvas.At(x0, 28)), Color(PaletteColor(39)));
    EXPECT_EQ(Color(canvas.At(x0, 29)), Color(PaletteColor(COLOR_3DHIGHLIGHT)));
    EXPECT_EQ(Color(canvas.At(150, 28)), Color(PaletteColor(39)));
    EXPECT_EQ(Color(canvas.At(x0 - 1, 28)), Color(kCanvas));
    EXPECT_EQ(Color(canvas.At(151, 28)), Color(kCanvas));

    // A new column: vertical lines at its left - 2 and - 1, from one above the row to one below.
    CXTPControl* pColumn = AddButton(&bar, 3, CRect(160, 3, 190, 25), CRect(160, 3, 190, 200));
    // On a popup the wrap flag means a new column and not a new row, so the separator stands
    // upright.
    pColumn->SetFlags(xtpFlagWrapRow);
    p->DrawCommandBarSeparator(DC(canvas), &bar, pColumn, TRUE);
    // The row runs from 3 to 200, so the lines cover y = 2 to 200 inclusive, and 1 and 201 are the
    // first clean pixels beyond them. The horizontal separator already on this canvas ends at 150
    // and does not touch these columns.
    for (int y : {2, 100, 200})
    {
        EXPECT_EQ(Color(canvas.At(158, y)), Color(PaletteColor(39))) << y;
        EXPECT_EQ(Color(canvas.At(159, y)), Color(PaletteColor(COLOR_3DHIGHLIGHT))) << y;
    }
    EXPECT_EQ(Color(canvas.At(158, 1)), Color(kCanvas));
    EXPECT_EQ(Color(canvas.At(158, 201)), Color(kCanvas));
}

// ---- icon column ----

TEST_F(Office2003Drawing, IconColumnsAreShadedAcross)
{
    auto p2003 = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    auto pVS = Make<CXTPVisualStudio2008Theme>(xtpSystemThemeOlive);
    UsePalette(pVS.get());
    for (BOOL bExpanded : {FALSE, TRUE})
    {
        gditest::Canvas canvas(40, 20, kCanvas);
        p2003->FillPopupBarGripper(DC(canvas), 2, 0, 24, 20, bExpanded);
        // Expanded and ordinary menus have separate gradients. Both run across the column's own
        // width from x = 2 to 2 + 24 = 26, so 25 is the last shaded pixel.
        const auto& grc = bExpanded ? p2003->m_grcIconColumn : p2003->m_grcIconColumnPlain;
        for (int x : {2, 13, 25})
            EXPECT_EQ(Color(canvas.At(x, 10)), Color(GradientAt(p2003.get(), CRect(2, 0, 26, 20), grc, TRUE, x, 10)));
        EXPECT_EQ(Color(canvas.At(26, 10)), Color(kCanvas));

        gditest::Canvas vs(40, 20, kCanvas);
        pVS->FillPopupBarGripper(DC(vs), 2, 0, 24, 20, bExpanded);
        // The Visual Studio 2008 column adds a two-pixel edge after its width, at 26 and 27. Code
        // that paints next to the column has to allow for it.
        EXPECT_EQ(Color(vs.At(26, 10)), Color(PaletteColor(39)));
        EXPECT_EQ(Color(vs.At(27, 10)), Color(PaletteColor(COLOR_3DHIGHLIGHT)));
        EXPECT_EQ(Color(vs.At(28, 10)), Color(kCanvas));
    }
}

// ---- status bar ----

TEST_F(Office2003Drawing, StatusPaneBordersInTheirOwnColour)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    CXTPStatusBar statusBar;
    CXTPStatusBarPane pane(&statusBar);
    gditest::Canvas canvas(60, 30, kCanvas);
    p->DrawStatusBarPaneBorder(DC(canvas), CRect(5, 5, 50, 25), &pane, FALSE);
    EXPECT_EQ(Color(canvas.At(5, 5)), Color(RGB(211, 211, 211)));
    EXPECT_EQ(Color(canvas.At(49, 24)), Color(RGB(211, 211, 211)));
    // Only the outline is drawn: the inside of the pane keeps whatever was there.
    EXPECT_EQ(Color(canvas.At(20, 15)), Color(kCanvas));

    // Themed status bars with the visual style open draw the style's pane.
    UseStatusStyle();
    // A new theme is made once the visual style is in place, since the first one was set up
    // without it.
    auto pThemed = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    pThemed->m_bThemedStatusBar = TRUE;
    // The metrics are refreshed after the flag is set, so that the refresh works with the new
    // value.
    pThemed->RefreshMetrics();
    gditest::Canvas themed(60, 30, kCanvas);
    pThemed->DrawStatusBarPaneBorder(DC(themed), CRect(5, 5, 50, 25), &pane, FALSE);
    // The substitute style paints each part in a colour of its own, so a single pixel names the
    // class, part and state that were drawn: the status bar's part 1, in state 0.
    EXPECT_EQ(Color(themed.At(20, 15)), Color(fake_uxtheme::FillColor(L"STATUS", 1, 0)));
}

TEST_F(Office2003Drawing, TheStatusGripperWithAndWithoutTheVisualStyle)
{
    {
        // The first theme is confined to this block, and the visual style is installed after it,
        // so the drawn grooves and the styled gripper cannot mix.
        auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeUnknown);
        UsePalette(p.get());
        gditest::Canvas canvas(40, 22, kCanvas);
        p->DrawStatusBarGripper(DC(canvas), CRect(0, 0, 40, 22));
        // Grooves 5 apart: shadow diagonals at 4, 9 and 14 from the corner, light ones inside them.
        for (int d : {4, 9, 14})
        {
            // The corner is pixel (39, 21) and d counts from it to the left and upwards. For d = 4
            // the shadow passes through (35, 21) and (39, 17), and the light diagonal starts one
            // pixel nearer the corner, at (36, 21).
            EXPECT_EQ(Color(canvas.At(39 - d, 21)), Color(PaletteColor(COLOR_3DSHADOW))) << d;
            EXPECT_EQ(Color(canvas.At(39, 21 - d)), Color(PaletteColor(COLOR_3DSHADOW))) << d;
            EXPECT_EQ(Color(canvas.At(39 - d + 1, 21)), Color(PaletteColor(COLOR_3DHIGHLIGHT))) << d;
        }
        // One step past the last groove, and the corner pixel itself, stay clean, which fixes the
        // size of the pattern.
        EXPECT_EQ(Color(canvas.At(39 - 15, 21)), Color(kCanvas));
        EXPECT_EQ(Color(canvas.At(39, 21)), Color(kCanvas));
    }
    UseStatusStyle();
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeUnknown);
    gditest::Canvas canvas(40, 22, kCanvas);
    p->DrawStatusBarGripper(DC(canvas), CRect(0, 0, 40, 22));
    const COLORREF clrGripper = fake_uxtheme::FillColor(L"STATUS", 3, 0);
    // The styled gripper is 40 - 22 = 18 pixels wide at the right end and covers the full height.
    // The pixel just left of it is untouched.
    EXPECT_TRUE(canvas.Covers(clrGripper, [](int x, int) { return x >= 22; }));
    EXPECT_EQ(Color(canvas.At(21, 10)), Color(kCanvas));
}

// ---- expand buttons ----

TEST_F(Office2003Drawing, TheToolBarExpandButtonIsA12PixelStripAtTheBarsEnd)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    UsePalette(p.get());
    for (XTPBarPosition position : {xtpBarTop, xtpBarLeft})
    {
        SCOPED_TRACE(position);
        const BOOL bVert = position == xtpBarLeft;
        cbtest::CTestBar bar;
        bar.SetPosition(position);
        const CRect rcBar = bVert ? CRect(0, 0, 26, 100) : CRect(0, 0, 100, 26);
        ASSERT_TRUE(cbtest::CreateBarWindow(bar, rcBar));
        CXTPControl* pHidden = AddButton(&bar, 2, CRect(0, 0, 0, 0), CRect(0, 0, 0, 0));
        // The button is given its bar as parent but is not added to the bar's controls. It is
        // declared after the bar, so it is destroyed first.
        CXTPControlButton expand;
        expand.SetParent(&bar);
        // Measuring returns an empty size, but it also places the button, and the rectangle read
        // next comes from that. The measuring call therefore has to precede drawing.
        EXPECT_EQ(p->DrawSpecialControl(nullptr, xtpButtonExpandToolbar, &expand, &bar, FALSE), CSize(0, 0));
        const CRect rc = expand.GetRect();
        // The strip takes the last 12 pixels of the bar, 100 - 12 = 88, over its full thickness.
        EXPECT_EQ(rc, bVert ? CRect(0, 88, 26, 100) : CRect(88, 0, 100, 26));

        // One bar serves both rounds, with the other control first shown and then hidden by
        // wrapping. The canvas is new each time, so chevrons from one round cannot be seen in the
        // other.
        for (BOOL bHidden : {FALSE, TRUE})
        {
            pHidden->SetHideFlag(xtpHideWrap, bHidden);
            gditest::Canvas canvas(rcBar.Width(), rcBar.Height(), kCanvas);
            p->DrawSpecialControl(DC(canvas), xtpButtonExpandToolbar, &expand, &bar, TRUE);
            // The outer corners are left to what lies beneath.
            const CPoint corners[2] = {bVert ? CPoint(0, 99) : CPoint(99, 0), CPoint(rc.right - 1, rc.bottom - 1)};
            for (CPoint pt : corners)
                EXPECT_EQ(Color(canvas.At(pt.x, pt.y)), Color(kCanvas));
            const CPoint ptFace(rc.left + 1, rc.top + 1);
            EXPECT_EQ(Color(canvas.At(ptFace.x, ptFace.y)),
                      Color(GradientAt(p.get(), rc, p->m_grcExpandButton, bVert, ptFace.x, ptFace.y)));
            // The glyph in colour 46 over its colour-20 shadow one pixel down and right.
            const CPoint c = rc.CenterPoint();
            // For the top bar the strip's centre is (94, 13), so the glyph's line is probed at
            // (92, 16), and its shadow at (97, 17), where the glyph does not cover it. The left
            // bar gives the same points with the axes exchanged.
            const CPoint ptLine = bVert ? CPoint(rc.right - 10, c.y - 2) : CPoint(c.x - 2, rc.bottom - 10);
            EXPECT_EQ(Color(canvas.At(ptLine.x, ptLine.y)), Color(PaletteColor(46)));
            const CPoint ptShadow = bVert ? CPoint(rc.right - 9, c.y + 3) : CPoint(c.x + 3, rc.bottom - 9);
            EXPECT_EQ(Color(canvas.At(ptShadow.x, ptShadow.y)), Color(PaletteColor(COLOR_3DHIGHLIGHT)));
            // The chevrons only while controls are hidden.
            const CPoint ptChevron = bVert ? CPoint(rc.left + 6, rc.top + 3) : CPoint(rc.left + 3, rc.top + 6);
            // BOOL is an integer type, so it is converted to bool to match the result of the
            // comparison.
            EXPECT_EQ(canvas.At(ptChevron.x, ptChevron.y) == PaletteColor(46), (bool)bHidden);
        }
        bar.DestroyWindow();
    }
}

TEST_F(Office2003Drawing, TheExpandButtonsFaceFollowsItsState)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    UsePalette(p.get());
    cbtest::CTestBar bar;
    bar.SetPosition(xtpBarTop);
    ASSERT_TRUE(cbtest::CreateBarWindow(bar, CRect(0, 0, 100, 26)));
    class CHotButton : public CXTPControlButton
    {
    public:
        // The hot state is supplied by overriding the query, since there is no mouse to move over
        // the button.
        int GetSelected() const override { return m_nHot; }
        int m_nHot = 1;
    } expand;
    expand.SetParent(&bar);
    // Measured first to give the button its rectangle, (88, 0)-(100, 26). The second theme further
    // down draws with the same rectangle without measuring again.
    p->DrawSpecialControl(nullptr, xtpButtonExpandToolbar, &expand, &bar, FALSE);
    const CRect rc = expand.GetRect();
    gditest::Canvas canvas(100, 26, kCanvas);
    p->DrawSpecialControl(DC(canvas), xtpButtonExpandToolbar, &expand, &bar, TRUE);
    EXPECT_EQ(Color(canvas.At(rc.left + 1, 3)),
              Color(GradientAt(p.get(), rc, p->m_grcSelected, FALSE, rc.left + 1, 3)));
    // The glyph also changes with the state: colour 45 when hot, where the idle button in the test
    // above has 46.
    EXPECT_EQ(Color(canvas.At(rc.CenterPoint().x - 2, rc.bottom - 10)), Color(PaletteColor(45)));

    // Without the scheme's colours: plain colour 31.
    auto pPlain = Make<CXTPOffice2003Theme>(xtpSystemThemeUnknown);
    UsePalette(pPlain.get());
    // This paints over the earlier picture on the same canvas. The probe lies on the face, which
    // is filled anew, so the old gradient does not show through.
    pPlain->DrawSpecialControl(DC(canvas), xtpButtonExpandToolbar, &expand, &bar, TRUE);
    EXPECT_EQ(Color(canvas.At(rc.left + 1, 3)), Color(PaletteColor(31)));
    bar.DestroyWindow();
}

TEST_F(Office2003Drawing, ThePopupExpandButtonShowsTheBubbleAndAChevron)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    p->m_grcBubble.SetCustomValue(RGB(250, 250, 250), RGB(10, 20, 30));
    // The bubble is kept as an image made from the gradient's two colours, so it has to be rebuilt
    // after they change.
    p->RefreshBubbleImage();
    cbtest::CTestBar bar;
    bar.SetPosition(xtpBarPopup);
    bar.SetType(xtpBarTypePopup);
    CXTPControlButton expand;
    expand.SetParent(&bar);
    EXPECT_EQ(p->DrawSpecialControl(nullptr, xtpButtonExpandMenu, &expand, &bar, FALSE), CSize(0, 18));
    // Unlike the tool-bar button, this one is placed by hand, using the height of 18 just
    // measured: 10 + 18 = 28.
    expand.SetRect(CRect(0, 10, 100, 28));
    gditest::Canvas canvas(100, 40, kCanvas);
    p->DrawSpecialControl(DC(canvas), xtpButtonExpandMenu, &expand, &bar, TRUE);
    // The bubble at (centre - 7, top + 1): its intensity-0 pixel (13, 12) is the dark colour.
    EXPECT_EQ(Color(canvas.At(50 - 7 + 13, 11 + 12)), Color(RGB(10, 20, 30)));
    // The black chevrons: (c - 2, t + 5) to (c, t + 7) to (c + 3, t + 4), and 1 and 4 pixels lower.
    for (int dy : {0, 1, 4, 5})
        EXPECT_EQ(Color(canvas.At(50, 10 + 7 + dy)), Color(RGB(0, 0, 0))) << dy;
}

// ---- Visual Studio 2008 ----

TEST_F(Office2003Drawing, VisualStudio2008PopupSelectionHasBlendedCorners)
{
    auto p = Make<CXTPVisualStudio2008Theme>(xtpSystemThemeBlue);
    const COLORREF clrBorder = RGB(10, 200, 100), clrBack = RGB(250, 50, 0);
    // The border and background differ in all three channels, so a swapped channel or a reversed
    // blend changes the result.
    p->m_clrPopupSelectionBorder.SetCustomValue(clrBorder);
    const CRect rc(0, 0, 40, 20);
    // The canvas starts in the background colour because the corner pixels are mixed with what
    // already lies beneath them.
    gditest::Canvas canvas(40, 20, clrBack);
    // The fill runs over the rectangle inset by one pixel, (1, 1)-(39, 19), and not over the whole
    // of rc as the docked faces do.
    p->DrawControlFace(DC(canvas), rc, TRUE, FALSE, TRUE, FALSE, FALSE, xtpBarTypePopup, xtpBarPopup);
    // The alpha is the border's share out of 255, and adding 127 rounds to the nearest value. For
    // 120, red is (10 * 120 + 250 * 135 + 127) / 255 = 137, green 121 and blue 47.
    auto blend = [&](int nAlpha)
    {
        auto mix = [nAlpha](int a, int b) { return (a * nAlpha + b * (255 - nAlpha) + 127) / 255; };
        return RGB(mix(10, 250), mix(200, 50), mix(100, 0));
    };
    // Along an edge from the corner the border builds up as nothing, 60, 120, then full at the
    // fourth pixel, while (1, 1) closes the curve at full strength. The other corners mirror this:
    // with the last pixel at (39, 19), 39 - 2 = 37 gets 120 and 19 - 3 = 16 is full.
    struct Probe
    {
        CPoint pt;
        COLORREF expected;
    } probes[] = {
        {CPoint(0, 0), clrBack},     {CPoint(1, 1), clrBorder},    {CPoint(2, 0), blend(120)},
        {CPoint(1, 0), blend(60)},   {CPoint(0, 2), blend(120)},   {CPoint(0, 1), blend(60)},
        {CPoint(3, 0), clrBorder},   {CPoint(36, 0), clrBorder},   {CPoint(37, 0), blend(120)},
        {CPoint(38, 1), clrBorder},  {CPoint(39, 17), blend(120)}, {CPoint(39, 19), clrBack},
        {CPoint(38, 18), clrBorder}, {CPoint(0, 16), clrBorder},   {CPoint(1, 19), blend(60)},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(Color(canvas.At(probe.pt.x, probe.pt.y)), Color(probe.expected)) << probe.pt.x << "," << probe.pt.y;
    // Inside: the popup-selection gradient top to bottom.
    EXPECT_EQ(Color(canvas.At(20, 10)),
              Color(GradientAt(p.get(), CRect(1, 1, 39, 19), p->m_grcPopupSelection, FALSE, 20, 10)));
    // Its text colour, on selected enabled items only.
    p->m_clrPopupSelectionText.SetCustomValue(RGB(1, 2, 3));
    // From the selected state onwards the arguments have the same order as in DrawControlFace. The
    // second call differs in the enabled flag alone.
    EXPECT_EQ(Color(p->GetStateTextColor(TRUE, FALSE, TRUE, FALSE, FALSE, xtpBarTypePopup, xtpBarPopup)),
              Color(p->m_clrPopupSelectionText));
    EXPECT_NE(Color(p->GetStateTextColor(TRUE, FALSE, FALSE, FALSE, FALSE, xtpBarTypePopup, xtpBarPopup)),
              Color(p->m_clrPopupSelectionText));
}

TEST_F(Office2003Drawing, VisualStudio2008MenuBarAndPoppedUpFaces)
{
    auto p = Make<CXTPVisualStudio2008Theme>(xtpSystemThemeUnknown);
    UsePalette(p.get());
    const CRect rc(0, 0, 40, 20);
    {
        // A hot menu-bar item has two nested outlines: the outer one in the window colour with its
        // corner pixel left out, and the inner one in colour 32 with its corner at (1, 1) half
        // blended into the outer.
        gditest::Canvas canvas(40, 20, kCanvas);
        p->DrawControlFace(DC(canvas), rc, TRUE, FALSE, TRUE, FALSE, FALSE, xtpBarTypeMenuBar, xtpBarTop);
        EXPECT_EQ(Color(canvas.At(0, 0)), Color(kCanvas));
        EXPECT_EQ(Color(canvas.At(1, 0)), Color(PaletteColor(COLOR_WINDOW)));
        EXPECT_EQ(Color(canvas.At(0, 10)), Color(PaletteColor(COLOR_WINDOW)));
        EXPECT_EQ(Color(canvas.At(1, 1)),
                  Color(CXTPColorManager::BlendColors(PaletteColor(32), PaletteColor(COLOR_WINDOW), 50)));
        EXPECT_EQ(Color(canvas.At(2, 1)), Color(PaletteColor(32)));
        EXPECT_EQ(Color(canvas.At(20, 10)), Color(PaletteColor(31))) << "no scheme: colour 31";
    }
    {
        gditest::Canvas canvas(40, 20, kCanvas);
        // The popped-up face has square corners, so (0, 0) belongs to the frame. It takes its
        // gradient even without a scheme, where the hot face above falls back to a flat colour.
        p->DrawControlFace(DC(canvas), rc, FALSE, FALSE, TRUE, FALSE, TRUE, xtpBarTypeNormal, xtpBarTop);
        EXPECT_EQ(Color(canvas.At(0, 0)), Color(PaletteColor(32)));
        EXPECT_EQ(Color(canvas.At(20, 10)), Color(GradientAt(p.get(), rc, p->m_grcPopuped, FALSE, 20, 10)));
    }
}

TEST_F(Office2003Drawing, VisualStudio2008ExcludesPopupControlsOnePixelWider)
{
    auto p = Make<CXTPVisualStudio2008Theme>(xtpSystemThemeUnknown);
    cbtest::CTestBar popup, toolBar;
    popup.SetType(xtpBarTypePopup);
    popup.SetPosition(xtpBarPopup);
    toolBar.SetPosition(xtpBarTop);
    CXTPControl* pItem = AddButton(&popup, 1, CRect(3, 3, 50, 25), CRect(3, 3, 50, 25));
    CXTPControl* pButton = AddButton(&toolBar, 2, CRect(3, 3, 26, 25), CRect(3, 3, 26, 25));
    CRect rc(10, 10, 20, 20);
    // The rectangle is changed in place, so it is set again before the second control. A popup
    // item moves the left from 10 to 9 and the right from 20 to 21, while the top and bottom stay
    // as they are.
    p->AdjustExcludeRect(rc, pItem, FALSE);
    EXPECT_EQ(rc, CRect(9, 10, 21, 20));
    rc = CRect(10, 10, 20, 20);
    p->AdjustExcludeRect(rc, pButton, FALSE);
    EXPECT_EQ(rc, CRect(10, 10, 20, 20));
}

} // namespace

namespace
{

// Joining a menu to its item needs a real menu bar with an open popup, which the canvas tests
// above do not have, so this test builds a small shell.
class Office2003InShell : public themetest::ThemeTest
{
};

// A menu opened from a menu-bar item joins it: the overlapping strip of its frame takes the menu's
// own colour 41.
TEST_F(Office2003InShell, PopupMenuJoinsTheMenuBarItemInItsFillColour)
{
    CXTPPaintManager* pTheme = UseTheme(xtpThemeOffice2003);
    themetest::CThemeShell shell;
    shell.Build();
    // A fatal failure inside Build ends Build only. Without this check the test would go on with a
    // shell that is not complete.
    ASSERT_FALSE(HasFatalFailure());
    // The item's rectangle is in the menu bar's client coordinates and the popup's is in screen
    // coordinates, so the item is converted before the two are compared.
    CRect rcItem = shell.m_pFile->GetRect();
    shell.m_menuBar.ClientToScreen(&rcItem);
    CRect rcPopup;
    shell.m_pPopupBar->GetWindowRect(&rcPopup);
    ASSERT_EQ(rcPopup.top, rcItem.bottom - 1);

    tktest::MemoryDC dc(rcPopup.Width(), rcPopup.Height(), themetest::kProbeBackground);
    pTheme->FillCommandBar(dc.dc(), shell.m_pPopupBar);
    const int nLeft = rcItem.left - rcPopup.left;
    const int nRight = rcItem.right - rcPopup.left;
    EXPECT_EQ(themetest::PaletteIndexAt(dc, nLeft, 0), 43);
    EXPECT_EQ(themetest::PaletteIndexAt(dc, nLeft + 1, 0), 41);
    EXPECT_EQ(themetest::PaletteIndexAt(dc, nRight - 2, 0), 41);
    EXPECT_EQ(themetest::PaletteIndexAt(dc, nRight - 1, 0), 43);
    EXPECT_EQ(themetest::PaletteIndexAt(dc, nRight + 2, 0), 43);
}

} // namespace

namespace
{

// Bars and rectangles too small for their decoration draw what fits, and nothing outside.
TEST_F(Office2003Drawing, TinyBarsAndRectanglesDrawWithinBounds)
{
    auto p = Make<CXTPVisualStudio2008Theme>(xtpSystemThemeBlue);
    // The sizes go from an empty rectangle through ones smaller than a frame with its corners to
    // one that leaves only a little room inside. Widths worked out by subtraction can turn
    // negative here.
    for (int nSize : {0, 1, 3, 6})
    {
        SCOPED_TRACE(nSize);
        gditest::Canvas canvas(20, 20, kCanvas);
        // Starting at (5, 5) leaves a margin on all sides, so drawing to the left or above is
        // caught as well as drawing past the far edges.
        const CRect rc(5, 5, 5 + nSize, 5 + nSize);
        p->DrawControlFace(DC(canvas), rc, TRUE, FALSE, TRUE, FALSE, FALSE, xtpBarTypePopup, xtpBarPopup);
        p->DrawControlFace(DC(canvas), rc, TRUE, FALSE, TRUE, FALSE, FALSE, xtpBarTypeMenuBar, xtpBarTop);
        p->DrawTearOffGripper(DC(canvas), rc, TRUE, TRUE);
        p->DrawStatusBarGripper(DC(canvas), rc);
        p->FillPopupBarGripper(DC(canvas), rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
        // The Visual Studio 2008 icon column's edge lies two pixels past its width.
        const CRect rcAllowed(rc.left, rc.top, rc.right + 2, rc.bottom);
        // For size 0 the allowed rectangle is (5, 5)-(7, 5), which has no height and contains no
        // pixel, so the whole canvas must then be clean.
        for (int y = 0; y < 20; ++y)
        {
            for (int x = 0; x < 20; ++x)
            {
                if (!rcAllowed.PtInRect(CPoint(x, y)))
                {
                    // ASSERT stops at the first stray pixel, which the message names, where EXPECT
                    // could report hundreds.
                    ASSERT_EQ(Color(canvas.At(x, y)), Color(kCanvas)) << x << "," << y;
                }
            }
        }

        for (XTPBarPosition position : {xtpBarTop, xtpBarLeft, xtpBarFloating})
        {
            DockScene scene(CRect(0, 0, 40, 40));
            cbtest::CTestBar* pBar = scene.AddBar(CRect(0, 0, nSize, nSize), position);
            // The flag makes the floating bar an aligned one, so it goes through the rounded-frame
            // drawing as well.
            pBar->SetFlags(1);
            AddButton(pBar, 1, CRect(0, 0, nSize, nSize), CRect(0, 0, nSize, nSize));
            // A canvas needs at least one pixel each way, so size 0 draws an empty bar on a canvas
            // of 1 by 1. No pixels are compared in this part: the calls have to complete for each
            // size and position.
            gditest::Canvas bar(std::max(nSize, 1), std::max(nSize, 1), kCanvas);
            p->FillCommandBar(DC(bar), pBar);
            p->DrawCommandBarGripper(DC(bar), pBar, TRUE);
            CXTPControlButton expand;
            expand.SetParent(pBar);
            // The measuring call places the button at the end of the bar, and the drawing call
            // after it uses that rectangle, which here is larger than the bar itself.
            p->DrawSpecialControl(DC(bar), xtpButtonExpandToolbar, &expand, pBar, FALSE);
            p->DrawSpecialControl(DC(bar), xtpButtonExpandToolbar, &expand, pBar, TRUE);
        }
    }
}

} // namespace
