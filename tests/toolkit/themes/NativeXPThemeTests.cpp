// The Native XP theme through the recording visual-styles stand-in: which class, part and state each
// operation draws (call-log tables), the colours it reads, and its fall-back to the classic look
// when a class is not themed.
#include "tests/support/toolkit/FakeUxTheme.h"

#include <functional>

#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/themes/XTPNativeXPTheme.h"

namespace themetest
{
namespace
{

using cbtest::PaletteColor;

// A recorded drawing without its rectangle.
struct Draw
{
    std::wstring cls;
    int part;
    int state;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of drawings, so a missing,
    // extra or reordered call fails a test.
    bool operator==(const Draw&) const = default;
};

// GoogleTest prints a Draw through this operator when a comparison fails, for example as
// TOOLBAR/1/5. Copying character by character to a narrow string suits the plain ASCII class names
// used here.
std::ostream& operator<<(std::ostream& os, const Draw& d)
{
    return os << std::string(d.cls.begin(), d.cls.end()) << "/" << d.part << "/" << d.state;
}

// Returns what was recorded since the list was last cleared, in drawing order. The rectangles are
// dropped, so tests that need them index the recorder's own list.
std::vector<Draw> Draws()
{
    std::vector<Draw> draws;
    for (const auto& d : fake_uxtheme::Fake().draws)
        draws.push_back({d.themeClass, d.part, d.state});
    return draws;
}

class NativeXPTheme : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        fake_uxtheme::Install();
        ASSERT_NE(::LoadLibraryA("UXTHEME.DLL"), nullptr);
        ::SystemParametersInfo(SPI_GETFLATMENU, 0, &m_bOldFlatMenu, 0);
    }
    void TearDown() override
    {
        for (auto& pBar : m_bars)
            pBar->DestroyWindow();
        m_bars.clear();
        ::SystemParametersInfo(SPI_SETFLATMENU, 0, (PVOID)(INT_PTR)m_bOldFlatMenu, 0);
        ThemeTest::TearDown();
        fake_uxtheme::Uninstall();
    }
    // The theme, made (and refreshed) with the stand-in as it stands now.
    CXTPNativeXPTheme* Theme(BOOL bPalette = TRUE)
    {
        // The cast is unchecked; the first test below confirms that this theme value yields the
        // Native XP type.
        auto* pTheme = static_cast<CXTPNativeXPTheme*>(UseTheme(xtpThemeNativeXP, bPalette));
        // Anything recorded while the theme was being made is dropped, so a test sees only the
        // drawings it asks for.
        fake_uxtheme::Fake().draws.clear();
        return pTheme;
    }
    // A bar window of the position and type at rc of its parent (a top-level popup when none).
    cbtest::CTestBar* MakeBar(XTPBarPosition position, XTPBarType type, const CRect& rc, CWnd* pParent = nullptr)
    {
        // The bars are held by pointer, so the raw pointers handed out stay valid when the vector
        // grows. The fixture owns them, and tests must not delete them.
        m_bars.push_back(std::make_unique<cbtest::CTestBar>());
        cbtest::CTestBar* pBar = m_bars.back().get();
        // Position and type are set before the window is created, so code that runs during
        // creation already sees them.
        pBar->SetPosition(position);
        pBar->SetType(type);
        // With a parent, rc is in the parent's client coordinates; without one it is in screen
        // coordinates.
        const DWORD dwStyle = (pParent ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
        // EXPECT is used because ASSERT can only be used in functions returning void. A failed
        // creation is reported, but the bar is still returned.
        EXPECT_TRUE(pBar->CreateEx(0, AfxRegisterWndClass(0), "", dwStyle, rc, pParent, 0));
        return pBar;
    }

    BOOL m_bOldFlatMenu = FALSE;
    std::vector<std::unique_ptr<cbtest::CTestBar>> m_bars;
};

const std::wstring kToolbar = L"TOOLBAR";
const std::wstring kRebar = L"REBAR";
const std::wstring kMenu = L"MENU";
const std::wstring kWindow = L"WINDOW";
const std::wstring kSpin = L"SPIN";
const std::wstring kCombo = L"COMBOBOX";

TEST_F(NativeXPTheme, IsCreatedForItsThemeValueAndOpensItsClassesForTheMainWindow)
{
    CXTPNativeXPTheme* pTheme = Theme();
    ASSERT_EQ(pTheme->GetThemeType(), xtpThemeNativeXP);
    EXPECT_TRUE(pTheme->IsThemeOpen());
    const std::vector<std::wstring>& opened = fake_uxtheme::Fake().opened;
    // Only the presence of each class is checked, neither the order of opening nor how often a
    // class was opened.
    for (const std::wstring& cls :
         {kToolbar, kRebar, kCombo, kWindow, kSpin, kMenu, std::wstring(L"STATUS"), std::wstring(L"BUTTON")})
        EXPECT_NE(std::find(opened.begin(), opened.end(), cls), opened.end()) << std::string(cls.begin(), cls.end());
    // These four settings are the ones the last test copies onto the Default theme to get the same
    // picture.
    EXPECT_TRUE(pTheme->m_bFadedIcons);
    EXPECT_TRUE(pTheme->m_bPopupFullRowHighlight);
    EXPECT_TRUE(pTheme->m_bThickCheckMark);
    EXPECT_EQ(pTheme->m_nPopupTextColor, COLOR_MENUTEXT);
}

TEST_F(NativeXPTheme, ButtonFacesChooseTheirToolBarState)
{
    struct Case
    {
        const char* name;
        int nSelected, nPressed;
        BOOL bEnabled;
        int nChecked;
        BOOL bPopuped;
        int nState;
    };
    // The rows fix which input wins. A press of 1 counts only together with hot, while 2 and 3
    // count alone. Pressing beats checked, so checked, hot and pressed gives 3 and not 6. A check
    // value of 2 is ignored while the button is enabled, but when disabled it gives 3, as a
    // checked button does, instead of 4.
    const Case cases[] = {
        {"idle", 0, 0, TRUE, 0, FALSE, 1},
        {"hot", 1, 0, TRUE, 0, FALSE, 2},
        {"hot and pressed", 1, 1, TRUE, 0, FALSE, 3},
        {"pressed in (2)", 0, 2, TRUE, 0, FALSE, 3},
        {"pressed in (3)", 0, 3, TRUE, 0, FALSE, 3},
        {"pressed alone", 0, 1, TRUE, 0, FALSE, 1},
        {"popped up", 0, 0, TRUE, 0, TRUE, 3},
        {"checked", 0, 0, TRUE, 1, FALSE, 5},
        {"checked and hot", 1, 0, TRUE, 1, FALSE, 6},
        {"checked, hot and pressed", 1, 1, TRUE, 1, FALSE, 3},
        {"disabled", 0, 0, FALSE, 0, FALSE, 4},
        {"disabled and checked", 0, 0, FALSE, 1, FALSE, 3},
        {"indeterminate and disabled", 0, 0, FALSE, 2, FALSE, 3},
        {"indeterminate counts as unchecked", 0, 0, TRUE, 2, FALSE, 1},
        {"indeterminate and hot", 1, 0, TRUE, 2, FALSE, 2},
    };
    CXTPNativeXPTheme* pTheme = Theme();
    tktest::MemoryDC dc(40, 30);
    for (const Case& c : cases)
    {
        // The recorder accumulates, so it is emptied before each row; otherwise the comparison
        // would also see the drawings of earlier rows.
        fake_uxtheme::Fake().draws.clear();
        pTheme->DrawControlFace(dc.dc(), CRect(2, 2, 30, 24), c.nSelected, c.nPressed, c.bEnabled, c.nChecked,
                                c.bPopuped, xtpBarTypeNormal, xtpBarTop);
        // Exactly one drawing is allowed per face: part 1 of the tool-bar class in the expected
        // state.
        EXPECT_EQ(Draws(), (std::vector<Draw>{{kToolbar, 1, c.nState}})) << c.name;
    }
}

TEST_F(NativeXPTheme, PopupItemFacesUseTheMenuClassOrTheHighlightWithout)
{
    CXTPNativeXPTheme* pTheme = Theme();
    tktest::MemoryDC dc(40, 30);
    const CRect rc(2, 2, 30, 24);
    // Draws one popup item face on an emptied recorder and returns the calls. It captures pTheme
    // by reference, so it follows the theme made later in this test.
    auto face = [&](int nSelected, BOOL bEnabled, int nChecked)
    {
        fake_uxtheme::Fake().draws.clear();
        pTheme->DrawControlFace(dc.dc(), rc, nSelected, FALSE, bEnabled, nChecked, FALSE, xtpBarTypePopup, xtpBarPopup);
        return Draws();
    };
    // An item that is neither selected nor checked has no face at all.
    EXPECT_EQ(face(0, TRUE, 0), std::vector<Draw>{});
    EXPECT_EQ(face(1, TRUE, 0), (std::vector<Draw>{{kMenu, 14, 2}}));
    // Checked items use another part than selected ones, and the state tells enabled (2) from
    // disabled (1).
    EXPECT_EQ(face(0, TRUE, 1), (std::vector<Draw>{{kMenu, 12, 2}}));
    EXPECT_EQ(face(0, FALSE, 1), (std::vector<Draw>{{kMenu, 12, 1}}));

    // Without the menu class: the highlight frame around the menu highlight, and checked items
    // fall to the tool-bar button.
    fake_uxtheme::Fake().refusedClass = kMenu;
    // The class is refused before the theme is made again, since the existing theme has already
    // opened it. Assigning to pTheme also switches the lambda to the new theme.
    pTheme = Theme();
    // The fall-back highlight does not go through the visual styles, so nothing is recorded and
    // the pixels are checked instead: x = 2 lies on the frame, x = 15 inside it.
    EXPECT_EQ(face(1, TRUE, 0), std::vector<Draw>{});
    EXPECT_EQ(PaletteIndexAt(dc, rc.left, 10), COLOR_HIGHLIGHT);
    EXPECT_EQ(PaletteIndexAt(dc, 15, 10), COLOR_MENUHILIGHT);
    EXPECT_EQ(face(0, TRUE, 1), (std::vector<Draw>{{kToolbar, 1, 5}}));
}

TEST_F(NativeXPTheme, SplitButtonPartsTakeTheirStates)
{
    struct Case
    {
        const char* name;
        int nSelected, nPressed;
        BOOL bEnabled;
        BOOL bChecked, bPopuped;
        int nCommand, nDropDown;
    };
    // The two halves can differ. While its popup is open, the command half shows 2 and the
    // drop-down half 3. An enabled value of 4 disables only the drop-down: the hot command half
    // stays at 2 while the other takes 4.
    const Case cases[] = {
        {"idle", 0, 0, TRUE, FALSE, FALSE, 1, 1},
        {"hot", 1, 0, TRUE, FALSE, FALSE, 2, 2},
        {"pressed", 1, 1, TRUE, FALSE, FALSE, 3, 3},
        {"checked", 0, 0, TRUE, TRUE, FALSE, 5, 5},
        {"popped up", 0, 0, TRUE, FALSE, TRUE, 2, 3},
        {"disabled", 0, 0, FALSE, FALSE, FALSE, 4, 4},
        {"drop-down disabled (4)", 1, 0, 4, FALSE, FALSE, 2, 4},
    };
    CXTPNativeXPTheme* pTheme = Theme();
    cbtest::CTestBar* pBar = MakeBar(xtpBarTop, xtpBarTypeNormal, CRect(0, 0, 200, 30));
    CStateControl* pControl = AddStateControl(*pBar, xtpControlSplitButtonPopup, _T("Split"));
    tktest::MemoryDC dc(60, 30);
    for (const Case& c : cases)
    {
        // The states are written straight into the control, with no mouse input. Each row sets all
        // five, because the same control serves every row and would otherwise keep values from the
        // row before.
        pControl->m_nSelectedState = c.nSelected;
        pControl->m_nPressedState = c.nPressed;
        pControl->m_bPopupedState = c.bPopuped;
        pControl->SetEnabled(c.bEnabled);
        pControl->SetChecked(c.bChecked);
        fake_uxtheme::Fake().draws.clear();
        pTheme->DrawSplitButtonFrame(dc.dc(), pControl, CRect(0, 0, 40, 22));
        EXPECT_EQ(Draws(), (std::vector<Draw>{{kToolbar, 3, c.nCommand}, {kToolbar, 4, c.nDropDown}})) << c.name;
        // The comparison above does not stop the test when it fails, so the count is asserted
        // before the list is indexed.
        ASSERT_EQ(fake_uxtheme::Fake().draws.size(), 2u);
        // The drop-down half takes the rightmost 12 pixels, so a button 40 wide splits at 28.
        EXPECT_EQ(CRect(fake_uxtheme::Fake().draws[0].rect), CRect(0, 0, 28, 22));
        EXPECT_EQ(CRect(fake_uxtheme::Fake().draws[1].rect), CRect(28, 0, 40, 22));
    }
}

TEST_F(NativeXPTheme, ComboFrameColourAndDropDownButton)
{
    // The key is class, part, state and property. Only state 1 gets a colour, which leaves the
    // disabled frame further down without one.
    fake_uxtheme::Fake().colors[{kCombo, 1, 1, TMT_BORDERCOLOR}] = RGB(10, 20, 30);
    CXTPNativeXPTheme* pTheme = Theme();
    tktest::MemoryDC dc(60, 30);
    pTheme->DrawEditFieldFrame(dc.dc(), CRect(2, 2, 50, 22), TRUE, FALSE);
    EXPECT_EQ(dc.Pixel(2, 10), RGB(10, 20, 30));
    // Right and bottom are exclusive, so (49, 21) is the last pixel inside (2, 2, 50, 22) and
    // shows that the frame closes at that corner.
    EXPECT_EQ(dc.Pixel(49, 21), RGB(10, 20, 30));
    // The disabled state's colour is missing: colour 16.
    pTheme->DrawEditFieldFrame(dc.dc(), CRect(2, 2, 50, 22), FALSE, FALSE);
    EXPECT_EQ(PaletteIndexAt(dc, 2, 10), COLOR_3DSHADOW);

    struct Case
    {
        BOOL bEnabled, bSelected, bPopuped;
        int nState;
    };
    // The later conditions win: popped up (3) over selected (2), and disabled (4) over both.
    for (const Case& c : {Case{TRUE, FALSE, FALSE, 1}, Case{TRUE, TRUE, FALSE, 2}, Case{TRUE, TRUE, TRUE, 3},
                          Case{FALSE, TRUE, TRUE, 4}})
    {
        fake_uxtheme::Fake().draws.clear();
        pTheme->DrawComboDropDownButton(dc.dc(), CRect(30, 2, 50, 22), c.bEnabled, c.bSelected, c.bPopuped);
        ASSERT_EQ(Draws(), (std::vector<Draw>{{kCombo, 1, c.nState}}));
        // The button is drawn two pixels further left than the rectangle passed in and one pixel
        // inside it on the other three sides: 30 becomes 28, 2 becomes 3, 50 becomes 49 and 22
        // becomes 21.
        EXPECT_EQ(CRect(fake_uxtheme::Fake().draws[0].rect), CRect(28, 3, 49, 21));
    }
}

TEST_F(NativeXPTheme, SpinHalvesFollowTheEditsSelectedAndPressedStates)
{
    struct Case
    {
        const char* name;
        BOOL bEnabled;
        int nSelected, nPressed;
        int nUp, nDown;
    };
    // A selected or pressed value of 4 means the upper half and 5 the lower; the half not meant
    // stays at state 1. Disabled overrides both, so the last row gives 4 twice although its upper
    // half is marked as pressed.
    const Case cases[] = {
        {"idle", TRUE, 0, 0, 1, 1},          {"upper hot", TRUE, 4, 0, 2, 1},     {"lower hot", TRUE, 5, 0, 1, 2},
        {"upper pressed", TRUE, 4, 4, 3, 1}, {"lower pressed", TRUE, 5, 5, 1, 3}, {"disabled", FALSE, 4, 4, 4, 4},
    };
    CXTPNativeXPTheme* pTheme = Theme();
    cbtest::CTestBar* pBar = MakeBar(xtpBarTop, xtpBarTypeNormal, CRect(0, 0, 200, 30));
    CStateControl* pEdit = AddStateControl(*pBar, xtpControlEdit, _T("Edit"));
    pEdit->SetRect(CRect(10, 2, 110, 24));
    tktest::MemoryDC dc(120, 30);
    for (const Case& c : cases)
    {
        pEdit->SetEnabled(c.bEnabled);
        pEdit->m_nSelectedState = c.nSelected;
        pEdit->m_nPressedState = c.nPressed;
        fake_uxtheme::Fake().draws.clear();
        pTheme->DrawEditSpinButtons(dc.dc(), pEdit);
        ASSERT_EQ(Draws(), (std::vector<Draw>{{kSpin, 1, c.nUp}, {kSpin, 2, c.nDown}})) << c.name;
        // The buttons take the rightmost 18 pixels of the edit, 110 - 18 = 92. Its height of 22 is
        // halved at 2 + 11 = 13, so the two halves meet without a gap.
        EXPECT_EQ(CRect(fake_uxtheme::Fake().draws[0].rect), CRect(92, 2, 110, 13));
        EXPECT_EQ(CRect(fake_uxtheme::Fake().draws[1].rect), CRect(92, 13, 110, 24));
    }
}

TEST_F(NativeXPTheme, MenuMarksGutterAndIconColumn)
{
    CXTPNativeXPTheme* pTheme = Theme();
    cbtest::CTestBar* pPopup = MakeBar(xtpBarPopup, xtpBarTypePopup, CRect(0, 0, 150, 100));
    tktest::MemoryDC dc(150, 100);
    const CRect rc(2, 2, 20, 20);
    // Draws both marks in both states and then the gutter, always in this order, so one vector
    // describes all five calls. The lambda uses whichever theme pTheme points to when it is
    // called.
    auto marks = [&]()
    {
        fake_uxtheme::Fake().draws.clear();
        pTheme->DrawMenuCheckMark(dc.dc(), rc, 0, TRUE);
        pTheme->DrawMenuCheckMark(dc.dc(), rc, 0, FALSE);
        pTheme->DrawMenuRadioMark(dc.dc(), rc, 0, TRUE);
        pTheme->DrawMenuRadioMark(dc.dc(), rc, 0, FALSE);
        pTheme->FillPopupBarGripper(dc.dc(), 3, 3, 20, 40, FALSE);
        return Draws();
    };
    // Both marks share part 11 and differ by state: the check mark takes 1 and 2, the radio mark 3
    // and 4, with the lower number when the last argument is TRUE.
    EXPECT_EQ(marks(),
              (std::vector<Draw>{{kMenu, 11, 1}, {kMenu, 11, 2}, {kMenu, 11, 3}, {kMenu, 11, 4}, {kMenu, 13, 0}}));
    // The width is kept now because pTheme is replaced before the comparison.
    const int nThemedColumn = pTheme->GetPopupBarGripperWidth(pPopup);

    fake_uxtheme::Fake().refusedClass = kMenu;
    pTheme = Theme();
    EXPECT_EQ(marks(), std::vector<Draw>{});
    // The menu class makes the icon column three pixels wider. Without it the theme falls back to
    // the width the Default theme gives, checked below.
    EXPECT_EQ(nThemedColumn, pTheme->GetPopupBarGripperWidth(pPopup) + 3);
    // This installs another theme in place of the Native XP one, so it comes last and pTheme is
    // not used after it.
    CXTPPaintManager* pDefault = UseTheme(xtpThemeDefault);
    EXPECT_EQ(nThemedColumn, pDefault->GetPopupBarGripperWidth(pPopup) + 3);
}

TEST_F(NativeXPTheme, PopupBarsFillWithTheMenuBordersOrTheClassicFrames)
{
    CXTPNativeXPTheme* pTheme = Theme();
    cbtest::CTestBar* pPopup = MakeBar(xtpBarPopup, xtpBarTypePopup, CRect(0, 0, 100, 80));
    tktest::MemoryDC dc(100, 80);
    pTheme->FillCommandBar(dc.dc(), pPopup);
    // The order matters here: part 10 is drawn first and part 9 over it, inset by three pixels on
    // each side, which turns 100 by 80 into (3, 3, 97, 77).
    ASSERT_EQ(Draws(), (std::vector<Draw>{{kMenu, 10, 0}, {kMenu, 9, 0}}));
    EXPECT_EQ(CRect(fake_uxtheme::Fake().draws[1].rect), CRect(3, 3, 97, 77));

    // No menu class: flat menus give a one-pixel colour-16 frame around colour 4; without them the
    // double 3-D frame.
    fake_uxtheme::Fake().refusedClass = kMenu;
    ::SystemParametersInfo(SPI_SETFLATMENU, 0, (PVOID)TRUE, 0);
    // The theme is made again after each change of the system setting, so that it reads the new
    // value.
    pTheme = Theme();
    // The pixel checks make sense only if the setting has reached the theme, so the test stops
    // here when it has not.
    ASSERT_TRUE(pTheme->m_bFlatMenus);
    pTheme->FillCommandBar(dc.dc(), pPopup);
    EXPECT_EQ(PaletteIndexAt(dc, 0, 40), COLOR_3DSHADOW);
    EXPECT_EQ(PaletteIndexAt(dc, 1, 40), COLOR_MENU);
    EXPECT_EQ(PaletteIndexAt(dc, 99, 79), COLOR_3DSHADOW);

    ::SystemParametersInfo(SPI_SETFLATMENU, 0, (PVOID)FALSE, 0);
    pTheme = Theme();
    ASSERT_FALSE(pTheme->m_bFlatMenus);
    pTheme->FillCommandBar(dc.dc(), pPopup);
    // At the left the frame goes from face to highlight, at the right from shadow to dark shadow.
    // Columns 98 and 99 are the last two of a bar 100 wide, and x = 50 lies well inside the fill.
    EXPECT_EQ(PaletteIndexAt(dc, 0, 40), COLOR_3DFACE);
    EXPECT_EQ(PaletteIndexAt(dc, 1, 40), COLOR_3DHIGHLIGHT);
    EXPECT_EQ(PaletteIndexAt(dc, 98, 40), COLOR_3DSHADOW);
    EXPECT_EQ(PaletteIndexAt(dc, 99, 40), COLOR_3DDKSHADOW);
    EXPECT_EQ(PaletteIndexAt(dc, 50, 40), COLOR_MENU);
}

TEST_F(NativeXPTheme, FloatingBarsHaveTheSmallCaptionAndFrameEdges)
{
    CXTPNativeXPTheme* pTheme = Theme();
    cbtest::CTestBar* pBar = MakeBar(xtpBarFloating, xtpBarTypeNormal, CRect(0, 0, 120, 60));
    pBar->SetTitle(_T("Tools"));
    tktest::MemoryDC dc(120, 60);
    pTheme->FillCommandBar(dc.dc(), pBar);
    // The background comes first, then the left, right and bottom edges, each three pixels thick.
    // In a bar of 120 by 60 the right edge starts at 117 and the bottom one at 57. The sides run
    // the full height, so the bottom edge overlaps them in the corners.
    ASSERT_EQ(Draws(), (std::vector<Draw>{{kToolbar, 0, 0}, {kWindow, 10, 1}, {kWindow, 11, 1}, {kWindow, 12, 1}}));
    EXPECT_EQ(CRect(fake_uxtheme::Fake().draws[1].rect), CRect(0, 0, 3, 60));
    EXPECT_EQ(CRect(fake_uxtheme::Fake().draws[2].rect), CRect(117, 0, 120, 60));
    EXPECT_EQ(CRect(fake_uxtheme::Fake().draws[3].rect), CRect(0, 57, 120, 60));

    fake_uxtheme::Fake().draws.clear();
    const CSize szMeasured = pTheme->DrawCommandBarGripper(dc.dc(), pBar, FALSE);
    // Measuring must record nothing. This works only because the drawings of the fill were cleared
    // just before.
    EXPECT_TRUE(fake_uxtheme::Fake().draws.empty());
    const CSize szCaption = pTheme->DrawCommandBarGripper(dc.dc(), pBar, TRUE);
    EXPECT_EQ(szCaption, szMeasured);
    EXPECT_EQ(szCaption.cx, 120);
    EXPECT_GE(szCaption.cy, 15);
    ASSERT_EQ(Draws(), (std::vector<Draw>{{kWindow, 2, 1}}));
    // The caption is drawn three pixels taller than the size returned: a height of 15 would be
    // drawn down to 18.
    EXPECT_EQ(CRect(fake_uxtheme::Fake().draws[0].rect), CRect(0, 0, 120, szCaption.cy + 3));
    // The title is drawn over the caption in the floating caption's text colour.
    BOOL bTitle = FALSE;
    // One pixel in the title's colour is enough, so both loops stop at the first hit and the test
    // does not depend on the font's exact glyph shapes.
    for (int x = 5; x < 60 && !bTitle; ++x)
        for (int y = 3; y < szCaption.cy + 3 && !bTitle; ++y)
            bTitle = dc.Pixel(x, y) == (COLORREF)pTheme->m_clrFloatingCaptionText;
    EXPECT_TRUE(bTitle);
}

TEST_F(NativeXPTheme, DockedBarsShowTheRebarBandGrippersAndEdges)
{
    // The two colours differ so that the edges can be told apart below: 3806 appears at the right
    // edge of the bar and 3805 at the left.
    fake_uxtheme::Fake().colors[{kRebar, 3, 0, 3806}] = RGB(0, 0, 90);
    fake_uxtheme::Fake().colors[{kRebar, 3, 0, 3805}] = RGB(0, 0, 250);
    CXTPNativeXPTheme* pTheme = Theme();
    tktest::MemoryDC dc(200, 200);
    struct Case
    {
        XTPBarPosition position;
        std::vector<Draw> fill;
        Draw gripper;
        CRect rcGripper;
        CSize szGripper;
    };
    // Only the top bar draws the rebar background before the band. Grippers use part 1 on
    // horizontal bars and part 2 on vertical ones. Each starts 2 pixels in and is 6 thick, so the
    // returned size is 8 along the bar and 0 across it.
    const Case cases[] = {
        {xtpBarTop, {{kRebar, 0, 0}, {kRebar, 3, 0}}, {kRebar, 1, 1}, CRect(2, 0, 8, 26), CSize(8, 0)},
        {xtpBarBottom, {{kRebar, 3, 0}}, {kRebar, 1, 1}, CRect(2, 0, 8, 26), CSize(8, 0)},
        {xtpBarLeft, {{kRebar, 3, 0}}, {kRebar, 2, 1}, CRect(0, 2, 100, 8), CSize(0, 8)},
    };
    for (const Case& c : cases)
    {
        // Each row gets its own bar, and the earlier ones stay alive until TearDown.
        cbtest::CTestBar* pBar = MakeBar(c.position, xtpBarTypeNormal, CRect(0, 0, 100, 26));
        fake_uxtheme::Fake().draws.clear();
        pTheme->FillCommandBar(dc.dc(), pBar);
        EXPECT_EQ(Draws(), c.fill) << c.position;
        // Not a flat bar: the rebar's edge colours frame it.
        EXPECT_EQ(dc.Pixel(0, 10), RGB(0, 0, 250));
        EXPECT_EQ(dc.Pixel(99, 10), RGB(0, 0, 90));
        fake_uxtheme::Fake().draws.clear();
        EXPECT_EQ(pTheme->DrawCommandBarGripper(dc.dc(), pBar, TRUE), c.szGripper);
        ASSERT_EQ(Draws(), std::vector<Draw>{c.gripper});
        EXPECT_EQ(CRect(fake_uxtheme::Fake().draws[0].rect), c.rcGripper);
    }
}

TEST_F(NativeXPTheme, TopDockedBarAndItsDockBarShareOneRebarBackground)
{
    CXTPNativeXPTheme* pTheme = Theme();
    CXTPDockBar dockBar;
    // The style is set directly on the object before the window exists, so the dock bar counts as
    // top-aligned when it is created and filled.
    dockBar.m_dwStyle = CBRS_ALIGN_TOP;
    ASSERT_TRUE(
        dockBar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(10, 20, 410, 80), nullptr, 0));
    cbtest::CTestBar* pBar = MakeBar(xtpBarTop, xtpBarTypeNormal, CRect(30, 4, 230, 30), &dockBar);
    tktest::MemoryDC dc(400, 60);
    pTheme->FillDockBar(dc.dc(), &dockBar);
    pTheme->FillCommandBar(dc.dc(), pBar);
    // This is a reference to the recorder's live list, so the list must not be cleared while it is
    // in use.
    const auto& draws = fake_uxtheme::Fake().draws;
    // At least two, because filling the bar may draw more than its background; only the first
    // drawing of each fill matters here.
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(Draw({draws[0].themeClass, draws[0].part, draws[0].state}), Draw({kRebar, 0, 0}));
    EXPECT_EQ(Draw({draws[1].themeClass, draws[1].part, draws[1].state}), Draw({kRebar, 0, 0}));
    // Both backgrounds span the dock bar: the bar's is the dock bar's rectangle seen from the bar.
    EXPECT_EQ(CRect(draws[0].rect), CRect(0, 0, 400, 60));
    // The bar sits at (30, 4) in a dock bar of 400 by 60. Seen from the bar, the left is 0 - 30 =
    // -30, the right 400 - 30 = 370, the top 0 - 4 = -4 and the bottom 60 - 4 = 56. Any other
    // offset would make the pattern jump at the bar's border.
    EXPECT_EQ(CRect(draws[1].rect), CRect(-30, -4, 370, 56));
    // The dock bar is a local, so its window goes before the object does. Windows destroys the
    // child bar's window with it, while the bar object stays in m_bars until TearDown.
    dockBar.DestroyWindow();
}

TEST_F(NativeXPTheme, SeparatorsByPositionAndWrapping)
{
    CXTPNativeXPTheme* pTheme = Theme();
    tktest::MemoryDC dc(200, 200);
    struct Case
    {
        XTPBarPosition position;
        XTPBarType type;
        BOOL bWrap;
        Draw line;
        CRect rcLine;
    };
    const CRect rcRow(0, 10, 180, 34);
    const CRect rcControl(40, 12, 80, 32);
    // Part 5 is the upright line and part 6 the level one. Without wrapping, the line fills the 6
    // pixels before the control: 34 to 40 on the top bar, 6 to 12 on the left bar. With wrapping,
    // it is 5 thick and lies at the edge of the row, starting 4 pixels in: above it at 5 to 10 on
    // the top bar, to its right at 180 to 185 on the right bar.
    const Case cases[] = {
        {xtpBarTop, xtpBarTypeNormal, FALSE, {kToolbar, 5, 0}, CRect(34, 10, 40, 34)},
        {xtpBarTop, xtpBarTypeNormal, TRUE, {kToolbar, 6, 0}, CRect(4, 5, 180, 10)},
        {xtpBarLeft, xtpBarTypeNormal, FALSE, {kToolbar, 6, 0}, CRect(0, 6, 180, 12)},
        {xtpBarRight, xtpBarTypeNormal, TRUE, {kToolbar, 5, 0}, CRect(180, 14, 185, 34)},
    };
    for (const Case& c : cases)
    {
        cbtest::CTestBar* pBar = MakeBar(c.position, c.type, CRect(0, 0, 180, 60));
        CXTPControl* pControl = pBar->GetControls()->Add(new CXTPControlButton, 1);
        pControl->SetRect(rcControl);
        pControl->SetRowRect(rcRow);
        pControl->SetFlags(c.bWrap ? xtpFlagWrapRow : 0);
        fake_uxtheme::Fake().draws.clear();
        // The returned size is empty for these bars even though a line is drawn, so the result
        // cannot be used to find out how much room the separator takes.
        EXPECT_EQ(pTheme->DrawCommandBarSeparator(dc.dc(), pBar, pControl, TRUE), CSize(0, 0));
        ASSERT_EQ(Draws(), std::vector<Draw>{c.line}) << c.position << " " << c.bWrap;
        EXPECT_EQ(CRect(fake_uxtheme::Fake().draws[0].rect), c.rcLine);
    }
    // A popup menu: the menu separator right of the icon column.
    cbtest::CTestBar* pPopup = MakeBar(xtpBarPopup, xtpBarTypePopup, CRect(0, 0, 180, 60));
    CXTPControl* pItem = pPopup->GetControls()->Add(new CXTPControlButton, 1);
    pItem->SetRect(CRect(3, 20, 170, 40));
    pItem->SetRowRect(CRect(3, 20, 170, 40));
    fake_uxtheme::Fake().draws.clear();
    pTheme->DrawCommandBarSeparator(dc.dc(), pPopup, pItem, TRUE);
    ASSERT_EQ(Draws(), (std::vector<Draw>{{kMenu, 15, 0}}));
    // The line is 6 high and ends 2 pixels above the item: with the item's top at 20 it runs from
    // 12 to 18. It starts 3 pixels past the width of the icon column and ends at the item's right
    // edge.
    EXPECT_EQ(CRect(fake_uxtheme::Fake().draws[0].rect),
              CRect(pTheme->GetPopupBarGripperWidth(pPopup) + 3, 12, 170, 18));
}

TEST_F(NativeXPTheme, RefreshMetricsReadsTheThemeColoursAndFlatMenus)
{
    auto& fake = fake_uxtheme::Fake();
    fake.colors[{kRebar, 3, 0, 3806}] = RGB(1, 1, 90);
    fake.colors[{kRebar, 3, 0, 3805}] = RGB(1, 1, 250);
    fake.colors[{kToolbar, 0, 0, 3803}] = RGB(7, 8, 9);
    ::SystemParametersInfo(SPI_SETFLATMENU, 0, (PVOID)FALSE, 0);
    // The theme is made without the palette here, because the expected values below come from
    // ::GetSysColor.
    CXTPNativeXPTheme* pTheme = Theme(FALSE);
    EXPECT_EQ(pTheme->m_clrEdgeShadowColor, RGB(1, 1, 90));
    EXPECT_EQ(pTheme->m_clrEdgeHighLightColor, RGB(1, 1, 250));
    EXPECT_EQ(pTheme->GetColor(COLOR_BTNTEXT), RGB(7, 8, 9));
    // Not flat by the system nor by the style: the menu highlight follows the highlight, custom too.
    EXPECT_FALSE(pTheme->m_bFlatMenus);
    pTheme->GetColorEntry(COLOR_HIGHLIGHT)->SetCustomValue(RGB(5, 6, 7));
    // The menu highlight is derived during a refresh, so changing the highlight takes effect on it
    // only after this call.
    pTheme->RefreshMetrics();
    EXPECT_EQ(pTheme->GetColor(COLOR_MENUHILIGHT), RGB(5, 6, 7));

    // The style says flat: the menu highlight keeps its own colour.
    fake.sysBools[{kRebar, 1001}] = TRUE;
    // The system setting is still off at this point, so the style's flag alone is enough to make
    // the menus flat.
    pTheme = Theme(FALSE);
    EXPECT_TRUE(pTheme->m_bFlatMenus);
    EXPECT_EQ(pTheme->GetColor(COLOR_MENUHILIGHT), ::GetSysColor(COLOR_MENUHILIGHT));

    // The colours missing from the style: the button shadow and highlight, the system's text.
    fake.colors.clear();
    pTheme = Theme(FALSE);
    EXPECT_EQ(pTheme->m_clrEdgeShadowColor, pTheme->GetColor(COLOR_3DSHADOW));
    EXPECT_EQ(pTheme->m_clrEdgeHighLightColor, pTheme->GetColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(pTheme->GetColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNTEXT));
}

TEST_F(NativeXPTheme, TextColoursOfMenuItemsAndTheFlatMenuBar)
{
    CXTPNativeXPTheme* pTheme = Theme();
    // The two calls differ only in their third argument, and FALSE there gives the grey text.
    EXPECT_EQ(pTheme->GetStateTextColor(TRUE, FALSE, TRUE, FALSE, FALSE, xtpBarTypePopup, xtpBarPopup),
              PaletteColor(COLOR_MENUTEXT));
    EXPECT_EQ(pTheme->GetStateTextColor(TRUE, FALSE, FALSE, FALSE, FALSE, xtpBarTypePopup, xtpBarPopup),
              PaletteColor(COLOR_GRAYTEXT));

    // The flag is set by hand on the finished theme, and no refresh follows before it is used.
    pTheme->m_bFlatMenuBar = TRUE;
    cbtest::CTestBar* pMenuBar = MakeBar(xtpBarTop, xtpBarTypeMenuBar, CRect(0, 0, 200, 24));
    CStateControl* pItem = AddStateControl(*pMenuBar, xtpControlPopup, _T("&File"));
    pItem->SetRect(CRect(4, 2, 40, 22));
    // The DC starts out in the face colour, so the first check shows that an unselected item
    // leaves that colour at the sampled point.
    tktest::MemoryDC dc(200, 24, PaletteColor(COLOR_3DFACE));
    pTheme->DrawControlEntry(dc.dc(), pItem);
    EXPECT_EQ(PaletteIndexAt(dc, 20, 10), COLOR_3DFACE);
    pItem->m_nSelectedState = TRUE;
    pTheme->DrawControlEntry(dc.dc(), pItem);
    EXPECT_EQ(PaletteIndexAt(dc, 20, 10), COLOR_HIGHLIGHT);
    EXPECT_EQ(pTheme->GetControlTextColor(pItem), PaletteColor(COLOR_HIGHLIGHTTEXT));
    // Neither drawing of the item went through the visual styles; the recorder has been empty
    // since Theme() cleared it.
    EXPECT_TRUE(fake_uxtheme::Fake().draws.empty());
}

TEST_F(NativeXPTheme, PopupExcludeRectangleGrowsVerticallyAndShrinksSideways)
{
    CXTPNativeXPTheme* pTheme = Theme();
    cbtest::CTestBar* pPopup = MakeBar(xtpBarPopup, xtpBarTypePopup, CRect(0, 0, 100, 80));
    CXTPControl* pItem = pPopup->GetControls()->Add(new CXTPControlButton, 1);
    CRect rc(10, 10, 50, 30);
    pTheme->AdjustExcludeRect(rc, pItem, FALSE);
    // Each side moves by three pixels, left and right inwards (10 to 13, 50 to 47), top and bottom
    // outwards (10 to 7, 30 to 33).
    EXPECT_EQ(rc, CRect(13, 7, 47, 33));
}

// The shell's pixels as the installed theme draws it after the change.
std::vector<uint32_t> ShellPixels(const std::function<void(CXTPPaintManager*)>& change)
{
    // The change is applied before the shell is built, so it affects the layout of the controls as
    // well as their drawing.
    change(XTPPaintManager());
    CThemeShell shell;
    shell.Build();
    HBITMAP hBitmap = shell.Render();
    std::vector<uint32_t> pixels((size_t)CThemeShell::kWidth * CThemeShell::kHeight);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = CThemeShell::kWidth;
    // A negative height asks for rows from top to bottom, so the vector starts with the top-left
    // pixel.
    bmi.bmiHeader.biHeight = -CThemeShell::kHeight;
    bmi.bmiHeader.biPlanes = 1;
    // At 32 bits each pixel fills one element and the rows need no padding, so width times height
    // elements are enough.
    bmi.bmiHeader.biBitCount = 32;
    HDC hDC = ::CreateCompatibleDC(nullptr);
    // GetDIBits returns the number of rows copied. Anything less than the full height would leave
    // zeros in the vector and make the comparison meaningless.
    EXPECT_EQ(::GetDIBits(hDC, hBitmap, 0, CThemeShell::kHeight, pixels.data(), &bmi, DIB_RGB_COLORS),
              CThemeShell::kHeight);
    ::DeleteDC(hDC);
    ::DeleteObject(hBitmap);
    return pixels;
}

TEST_F(NativeXPTheme, WithoutVisualStylesItDrawsAsTheDefaultThemeWithItsOwnFlags)
{
    fake_uxtheme::Uninstall();
    UseTheme(xtpThemeNativeXP, FALSE);
    const std::vector<uint32_t> nativeXP = ShellPixels([](CXTPPaintManager*) {});
    UseTheme(xtpThemeDefault, FALSE);
    // The constructor's differences: faded icons, the menu text colour, full-row highlight and the
    // thick check mark; the shell shows every one of them.
    const std::vector<uint32_t> plain = ShellPixels([](CXTPPaintManager*) {});
    // The check guards the one at the end: if the four settings left no trace in the picture,
    // equal pixels there would prove nothing.
    EXPECT_NE(nativeXP, plain);
    // The Default theme is still installed, so the four settings are the only difference from the
    // plain rendering.
    const std::vector<uint32_t> likeNativeXP = ShellPixels(
        [](CXTPPaintManager* p)
        {
            p->m_bFadedIcons = TRUE;
            p->m_nPopupTextColor = COLOR_MENUTEXT;
            p->m_bPopupFullRowHighlight = TRUE;
            p->m_bThickCheckMark = TRUE;
        });
    EXPECT_TRUE(nativeXP == likeNativeXP);
}

} // namespace
} // namespace themetest
