// The flat tab strip: its styles and what each builds, the navigation buttons and their commands,
// the gripper, the owner's say over a tab click, the page's horizontal scroll bar, hot tracking
// and the painted band.
//
// Labels are in the fixed test face (8 pixels a character, 16 high), so the tab height is 20, a
// button 16 wide, tabs overlap by 10 and a label of n characters makes a tab 8n + 30 wide.
#include <string>
#include <vector>

#include "platform/framework/controls/ListCtrl.h"
#include "platform/win/UserTesting.h"
#include "tests/support/toolkit/TestSystem.h"
#include "tests/toolkit/tabs/ToolkitControlTest.h"
#include "toolkit/common/system/XTAuxData.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/tabs/classic/XTScrollTabStrip.h"

namespace tabtest
{
namespace
{

constexpr UINT kStripId = 300;
constexpr int kTabHeight = 20, kButton = 16, kOverlap = 10;

COLORREF Clr(int nIndex)
{
    return XTPColorManager()->GetColor(nIndex);
}

class ScrollTabStrip : public ToolkitControlTest
{
protected:
    CXTScrollTabStrip& Make(DWORD dwStyle, const CRect& rc = CRect(0, 0, 400, 100))
    {
        m_strip = std::make_unique<CXTScrollTabStrip>();
        EXPECT_TRUE(m_strip->Create(WS_VISIBLE | dwStyle, rc, Parent(), kStripId));
        return *m_strip;
    }
    // Tabs with plain child windows as pages.
    void AddTabs(std::initializer_list<const char*> labels)
    {
        for (const char* label : labels)
        {
            m_pages.push_back(MakePlainWindow(m_strip.get(), CRect(0, 0, 10, 10)));
            m_strip->AddTab(label, m_pages.back().get());
        }
    }
    // Ten tabs "T0" to "T9", 46 pixels each, one every 36.
    void AddTenTabs() { AddTabs({"T0", "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9"}); }
    CPoint Centre(const CRect& rc) const { return rc.CenterPoint(); }
    // A click at a point of the strip's client area, with the double-click time waited out first.
    void ClickStrip(CPoint point)
    {
        Click(m_strip->m_hWnd, point.x, point.y);
        PumpFramework();
    }
    std::vector<UINT> ButtonIds()
    {
        std::vector<UINT> ids;
        for (int i = 0; i < m_strip->GetNavButtonCount(); ++i)
            ids.push_back(m_strip->GetButtonAt(i).nID);
        return ids;
    }
    bool Enabled(CXTScrollTabStrip::NavButton nButton)
    {
        const CXTScrollTabStrip::NAVBUTTON* pButton = m_strip->GetNavButton(nButton);
        return pButton && pButton->bEnabled;
    }
    void Command(UINT nID)
    {
        m_strip->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
        PumpFramework();
    }

    std::unique_ptr<CXTScrollTabStrip> m_strip;
    std::vector<std::unique_ptr<CWnd>> m_pages;
};

// ---- Styles -------------------------------------------------------------------------------------

struct StyleCase
{
    DWORD dwStyle;
    DWORD dwStored;
    std::vector<UINT> buttons;
    bool tooltip;
    bool scrollBar;
};

std::string StyleName(const ::testing::TestParamInfo<StyleCase>& info)
{
    return "Style" + std::to_string(info.param.dwStyle);
}

class ScrollTabStripStyles : public ScrollTabStrip, public ::testing::WithParamInterface<StyleCase>
{
};

INSTANTIATE_TEST_SUITE_P(Styles, ScrollTabStripStyles,
                         ::testing::Values(StyleCase{0, 0, {}, false, false},
                                           StyleCase{XTS_TABS_ARROWS, 0x2, {100, 101}, false, false},
                                           StyleCase{XTS_TABS_HOMEEND, 0x6, {102, 100, 101, 103}, false, false},
                                           StyleCase{XTS_TABS_TOOLTIP, 0x8, {}, true, false},
                                           StyleCase{XTS_TABS_HSCROLL | XTS_TABS_TOP, 0x11, {}, false, true},
                                           StyleCase{0x1F, 0x1F, {102, 100, 101, 103}, true, true}),
                         StyleName);

TEST_P(ScrollTabStripStyles, EachStyleBuildsItsPartsAndTakingItAwayRemovesThem)
{
    const StyleCase& c = GetParam();
    CXTScrollTabStrip& strip = Make(c.dwStyle);
    EXPECT_EQ(strip.GetTabStyle(), c.dwStored);
    EXPECT_EQ(ButtonIds(), c.buttons);
    EXPECT_EQ(strip.GetButtonsWidth(), int(c.buttons.size()) * kButton);

    CToolTipCtrl& tip = strip.GetToolTip();
    ASSERT_EQ(::IsWindow(tip.m_hWnd) != FALSE, c.tooltip);
    if (c.tooltip)
    {
        CString text;
        tip.GetText(text, &strip);
        EXPECT_EQ(std::string(text), "Tip text");
        EXPECT_EQ(tip.GetMaxTipWidth(), 0x7FFF);
        EXPECT_EQ(tip.GetToolCount(), 1);
    }

    CScrollBar& bar = strip.GetScrollBar();
    ASSERT_EQ(::IsWindow(bar.m_hWnd) != FALSE, c.scrollBar);
    if (c.scrollBar)
    {
        EXPECT_EQ(bar.GetDlgCtrlID(), 0xEA00);
        EXPECT_EQ(::GetParent(bar.m_hWnd), strip.m_hWnd);
        EXPECT_EQ(strip.GetGripperPercent(), 60);
        EXPECT_EQ(strip.GetGripperPos(), 240);
        CRect rcBar;
        bar.GetWindowRect(&rcBar);
        strip.ScreenToClient(&rcBar);
        EXPECT_EQ(rcBar, strip.GetScrollBarRect());
    }

    // Taken away again: no tooltip, no scroll bar, and no button left to draw or hit.
    strip.SetTabStyle(0);
    EXPECT_FALSE(::IsWindow(tip.m_hWnd));
    EXPECT_FALSE(::IsWindow(bar.m_hWnd));
    EXPECT_TRUE(strip.GetScrollBarRect().IsRectEmpty());
    EXPECT_EQ(strip.GetNavButtonCount(), 0);
    EXPECT_EQ(strip.GetNavButton(CXTScrollTabStrip::navNext), nullptr);
    EXPECT_EQ(strip.HitTestButton(CPoint(kButton / 2, 10)), -1);
    EXPECT_EQ(strip.GetButtonsWidth(), 0);
}

// ---- Buttons and scrolling ----------------------------------------------------------------------

TEST_F(ScrollTabStrip, TheCommandsScrollTabByTabAndHomeAndEndFollowTheArrows)
{
    // 236 pixels of tabs in view out of 370.
    CXTScrollTabStrip& strip = Make(XTS_TABS_HOMEEND, CRect(0, 0, 300, 100));
    AddTenTabs();
    ASSERT_EQ(strip.GetTotalTabsWidth(), 10 * 46 - 9 * kOverlap);
    ASSERT_EQ(strip.GetVisibleTabsWidth(), 300 - 4 * kButton);

    struct Step
    {
        UINT nCommand;
        int nOffset;
        bool bBack, bOn;
    };
    const Step steps[] = {
        {XT_IDC_TABS_NEXT, 36, true, true},     // the second tab starts at the edge
        {XT_IDC_TABS_NEXT, 72, true, true},     //
        {XT_IDC_TABS_PREVIOUS, 36, true, true}, //
        {XT_IDC_TABS_END, 135, true, false},    // total - visible + 1: nothing more to the right
        {XT_IDC_TABS_PREVIOUS, 72, true, true}, // tab 3 was at the edge (108 <= 135 < 144)
        {XT_IDC_TABS_HOME, 0, false, true},     //
        {XT_IDC_TABS_PREVIOUS, 0, false, true}, // nothing before the first tab
    };
    EXPECT_FALSE(Enabled(CXTScrollTabStrip::navPrevious));
    EXPECT_TRUE(Enabled(CXTScrollTabStrip::navNext));
    for (const Step& step : steps)
    {
        Command(step.nCommand);
        EXPECT_EQ(strip.GetScrollOffset(), step.nOffset) << "after " << step.nCommand;
        EXPECT_EQ(Enabled(CXTScrollTabStrip::navPrevious), step.bBack) << "after " << step.nCommand;
        EXPECT_EQ(Enabled(CXTScrollTabStrip::navNext), step.bOn) << "after " << step.nCommand;
        EXPECT_EQ(Enabled(CXTScrollTabStrip::navHome), Enabled(CXTScrollTabStrip::navPrevious));
        EXPECT_EQ(Enabled(CXTScrollTabStrip::navEnd), Enabled(CXTScrollTabStrip::navNext));
    }

    // A click on an enabled button posts its command; a disabled one does nothing.
    ClickStrip(Centre(strip.GetNavButton(CXTScrollTabStrip::navNext)->rect));
    EXPECT_EQ(strip.GetScrollOffset(), 36);
    EXPECT_FALSE(strip.GetNavButton(CXTScrollTabStrip::navNext)->bPressed);
    EXPECT_EQ(::GetCapture(), nullptr);
    Command(XT_IDC_TABS_END);
    ClickStrip(Centre(strip.GetNavButton(CXTScrollTabStrip::navEnd)->rect));
    EXPECT_EQ(strip.GetScrollOffset(), 135);
    EXPECT_EQ(S().Commands().size(), 0u) << "the commands are the strip's own";
}

TEST_F(ScrollTabStrip, TheGripperStaysBetweenTheLeftEdgeAndTheButtonsRoomFromTheRight)
{
    // Four button widths and a tab height stay right of the gripper: at most 400 - 64 - 20.
    CXTScrollTabStrip& strip = Make(XTS_TABS_HSCROLL | XTS_TABS_HOMEEND);
    struct Case
    {
        int nPos;
        BOOL bPercent;
        int nPixels, nPercent;
    };
    const Case cases[] = {{50, TRUE, 200, 50},    {200, FALSE, 200, 50}, {-30, FALSE, 0, 0},
                          {1000, FALSE, 316, 79}, {100, TRUE, 316, 100}, {-5, TRUE, 0, 0}};
    for (const Case& c : cases)
    {
        strip.SetGripperPos(c.nPos, c.bPercent);
        EXPECT_EQ(strip.GetGripperPos(), c.nPixels) << c.nPos << (c.bPercent ? "%" : "px");
        EXPECT_EQ(strip.GetGripperPercent(), c.nPercent) << c.nPos << (c.bPercent ? "%" : "px");
        const CRect band = strip.GetStripRect();
        EXPECT_EQ(strip.GetGripperRect(), CRect(c.nPixels, band.top, c.nPixels + 6, band.bottom));
        // The bar runs from the gripper to a tab height short of the right, one pixel past the top.
        EXPECT_EQ(strip.GetScrollBarRect(), CRect(c.nPixels + 6, band.top - 1, 400 - kTabHeight, band.bottom));
        EXPECT_EQ(strip.GetVisibleTabsWidth(), c.nPixels - 4 * kButton);
    }

    // Narrower than the buttons' room: the gripper stays at the left edge, never left of it.
    strip.SetWindowPos(nullptr, 0, 0, 60, 100, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(strip.GetGripperPos(), 0);
    strip.SetGripperPos(30, FALSE);
    EXPECT_EQ(strip.GetGripperPos(), 0);
}

TEST_F(ScrollTabStrip, AGripperPlacedBeforeTheFirstSizeKeepsItsShare)
{
    // Made with no width: there is no share to compute yet, and no division by that width.
    CXTScrollTabStrip& strip = Make(XTS_TABS_HSCROLL, CRect(0, 0, 0, 100));
    EXPECT_EQ(strip.GetGripperPercent(), 60);
    strip.SetGripperPos(150, FALSE);
    EXPECT_EQ(strip.GetGripperPos(), 0);
    EXPECT_EQ(strip.GetGripperPercent(), 60);
    strip.SetWindowPos(nullptr, 0, 0, 400, 100, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(strip.GetGripperPos(), 240);
}

TEST_F(ScrollTabStrip, DraggingTheGripperFollowsTheCursorAndGivesTheFocusBack)
{
    auto pEdit = MakePlainWindow(Parent(), CRect(0, 200, 100, 220), WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    ::SetFocus(pEdit->m_hWnd);
    CXTScrollTabStrip& strip = Make(XTS_TABS_HSCROLL);
    const CPoint grip = Centre(strip.GetGripperRect());
    // Over the gripper the splitter cursor shows.
    plat::input::MoveMouse(grip.x, grip.y);
    PumpFramework();
    EXPECT_EQ(::GetCursor(), XTAuxData().hcurHSplitBar);

    plat::input::Press();
    plat::input::MoveMouse(grip.x - 40, grip.y + 30); // off the band: the drag goes on
    PumpFramework();
    EXPECT_TRUE(strip.IsDraggingGripper());
    EXPECT_EQ(::GetCapture(), strip.m_hWnd);
    EXPECT_EQ(::GetFocus(), strip.m_hWnd);
    EXPECT_EQ(strip.GetGripperPos(), 200);
    plat::input::MoveMouse(grip.x + 500, grip.y);
    PumpFramework();
    EXPECT_EQ(strip.GetGripperPos(), 400 - 4 * kButton - kTabHeight);
    plat::input::Release();
    PumpFramework();
    EXPECT_FALSE(strip.IsDraggingGripper());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(::GetFocus(), pEdit->m_hWnd);
}

// ---- Tabs ---------------------------------------------------------------------------------------

TEST_F(ScrollTabStrip, TheOwnerMayRefuseATabClickAndHearsOfEveryChange)
{
    CXTScrollTabStrip& strip = Make(0);
    AddTabs({"Main", "Globals", "Locals"});
    strip.SelectTab(0);
    PumpFramework();
    S().notes.clear();
    auto visible = [&]
    {
        std::vector<bool> shown;
        for (auto& page : m_pages)
            shown.push_back(page->IsWindowVisible() != FALSE);
        return shown;
    };
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false}));
    const int y = strip.GetTabRowTop() + kTabHeight / 2;
    const CRect second = strip.GetTabRect(1);
    const CPoint onSecond(second.left + kOverlap + 4, y);

    LRESULT answer = 1;
    S().answers[TCN_SELCHANGING] = [&](NMHDR*, std::string&) { return answer; };
    ClickStrip(onSecond);
    EXPECT_EQ(strip.GetSelectedTab(), 0);
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{UINT(TCN_SELCHANGING)}));

    answer = 0;
    S().notes.clear();
    ClickStrip(onSecond);
    EXPECT_EQ(strip.GetSelectedTab(), 1);
    EXPECT_EQ(visible(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{UINT(TCN_SELCHANGING), UINT(TCN_SELCHANGE)}));
    for (const ctltest::Note& note : S().notes)
    {
        EXPECT_EQ(note.from, strip.m_hWnd);
        EXPECT_EQ(note.id, kStripId);
    }

    // The selected tab again, or the strip beside the tabs: nobody is asked.
    S().notes.clear();
    ClickStrip(onSecond);
    ClickStrip(CPoint(390, y));
    EXPECT_TRUE(S().notes.empty());
    // The pages fill the pane below the band.
    CRect rcPage;
    m_pages[1]->GetWindowRect(&rcPage);
    strip.ScreenToClient(&rcPage);
    EXPECT_EQ(rcPage, CRect(0, kTabHeight + 1, 400, 100));
}

// ---- The page's scroll bar ----------------------------------------------------------------------

struct SyncCase
{
    int nMin, nMax;
    UINT nPage;
    bool bEnabled;
};

class ScrollTabStripSync : public ScrollTabStrip, public ::testing::WithParamInterface<SyncCase>
{
};

std::string RangeName(const ::testing::TestParamInfo<SyncCase>& info)
{
    const SyncCase& c = info.param;
    return "From" + std::to_string(c.nMin) + "To" + std::to_string(c.nMax) + "Page" + std::to_string(c.nPage);
}

INSTANTIATE_TEST_SUITE_P(Ranges, ScrollTabStripSync,
                         ::testing::Values(SyncCase{0, 99, 40, true},   // scrolls
                                           SyncCase{0, 100, 100, true}, // by a single step
                                           SyncCase{0, 99, 100, false}, // everything in view
                                           SyncCase{0, 99, 0, false},   // no page
                                           SyncCase{10, 10, 1, false}),
                         RangeName);

TEST_P(ScrollTabStripSync, ThePagesOwnBarGoesAndTheStripsShowsItsRange)
{
    const SyncCase& c = GetParam();
    CXTScrollTabStrip& strip = Make(XTS_TABS_HSCROLL);
    m_pages.push_back(MakePlainWindow(&strip, CRect(0, 0, 100, 50), WS_CHILD | WS_VISIBLE | WS_HSCROLL));
    CWnd& page = *m_pages.back();
    SCROLLINFO si = {sizeof(si), SIF_ALL | SIF_DISABLENOSCROLL, c.nMin, c.nMax, c.nPage, c.nMin, 0};
    page.SetScrollInfo(SB_HORZ, &si);
    ASSERT_NE(page.GetStyle() & WS_HSCROLL, 0u);
    strip.AddTab("Page", &page);
    strip.SelectTab(0);

    EXPECT_EQ(page.GetStyle() & WS_HSCROLL, 0u);
    CScrollBar& bar = strip.GetScrollBar();
    EXPECT_EQ(bar.IsWindowEnabled() != FALSE, c.bEnabled);
    if (c.bEnabled)
    {
        SCROLLINFO shown = {sizeof(shown), SIF_ALL};
        ASSERT_TRUE(bar.GetScrollInfo(&shown));
        EXPECT_EQ(shown.nMin, c.nMin);
        EXPECT_EQ(shown.nMax, c.nMax);
        EXPECT_EQ(shown.nPage, c.nPage);
    }
}

TEST_F(ScrollTabStrip, TheStripsBarScrollsAListViewPage)
{
    CXTScrollTabStrip& strip = Make(XTS_TABS_HSCROLL);
    auto pList = std::make_unique<CListCtrl>();
    ASSERT_TRUE(pList->Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 10, 10), &strip, 1));
    pList->InsertColumn(0, "Name", LVCFMT_LEFT, 500);
    pList->InsertColumn(1, "Value", LVCFMT_LEFT, 500);
    pList->InsertItem(0, "row");
    strip.AddTab("List", pList.get());
    strip.SelectTab(0);
    PumpFramework();
    CScrollBar& bar = strip.GetScrollBar();
    ASSERT_TRUE(bar.IsWindowEnabled());
    EXPECT_EQ(bar.GetScrollPos(), 0);

    // A line: the page scrolls itself, and the strip's bar follows it.
    strip.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), (LPARAM)bar.m_hWnd);
    const int nAfterLine = pList->GetScrollPos(SB_HORZ);
    EXPECT_GT(nAfterLine, 0);
    EXPECT_EQ(bar.GetScrollPos(), nAfterLine);
    // The thumb: the page is moved by the difference.
    strip.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 250), (LPARAM)bar.m_hWnd);
    EXPECT_EQ(pList->GetScrollPos(SB_HORZ), 250);
    EXPECT_EQ(bar.GetScrollPos(), 250);
    strip.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100), (LPARAM)bar.m_hWnd);
    EXPECT_EQ(pList->GetScrollPos(SB_HORZ), 100);
    EXPECT_EQ(bar.GetScrollPos(), 100);
}

// ---- Hot tracking -------------------------------------------------------------------------------

TEST_F(ScrollTabStrip, TheButtonUnderTheCursorTurnsHotOnTheNextTick)
{
    CXTScrollTabStrip& strip = Make(XTS_TABS_HOMEEND);
    AddTenTabs();
    PumpFramework();
    const CRect rcNext = strip.GetNavButton(CXTScrollTabStrip::navNext)->rect;
    plat::input::MoveMouse(rcNext.left + 3, rcNext.top + 3);
    PumpFramework();
    EXPECT_EQ(strip.GetHotButton(), -1) << "not before the timer";
    plat::RunFor(CXTScrollTabStrip::kHotTimerElapse);
    EXPECT_EQ(strip.GetHotButton(), 2);
    // Drawn raised: light at the top left, shadow at the bottom right.
    EXPECT_EQ(Pixel(strip.m_hWnd, rcNext.left, rcNext.top), Clr(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(Pixel(strip.m_hWnd, rcNext.right - 1, rcNext.bottom - 1), Clr(COLOR_3DSHADOW));

    // Off the buttons the next tick clears it, and the timer stops.
    plat::input::MoveMouse(300, rcNext.top + 3);
    PumpFramework();
    plat::RunFor(CXTScrollTabStrip::kHotTimerElapse);
    EXPECT_EQ(strip.GetHotButton(), -1);
    EXPECT_EQ(Pixel(strip.m_hWnd, rcNext.left, rcNext.top), Clr(COLOR_3DFACE));
    EXPECT_FALSE(::KillTimer(strip.m_hWnd, CXTScrollTabStrip::kHotTimer));
}

// ---- Painting -----------------------------------------------------------------------------------

TEST_F(ScrollTabStrip, TheSeparatorLineRunsAlongTheSideTheTabsHangFrom)
{
    for (DWORD dwTop : {DWORD(0), DWORD(XTS_TABS_TOP)})
    {
        CXTScrollTabStrip& strip = Make(dwTop);
        AddTabs({"Main"});
        const CRect band = strip.GetStripRect();
        EXPECT_EQ(band, dwTop ? CRect(0, 79, 400, 100) : CRect(0, 0, 400, 21));
        const int yLine = dwTop ? band.top : band.bottom - 1;
        const ctltest::Image image = Render(strip.m_hWnd);
        EXPECT_EQ(image.At(390, yLine), Clr(COLOR_3DSHADOW)) << dwTop;
        EXPECT_EQ(image.At(390, dwTop ? yLine + 1 : yLine - 1), Clr(COLOR_3DFACE)) << dwTop;
        EXPECT_EQ(Pixel(strip.m_hWnd, 390, yLine), Clr(COLOR_3DSHADOW)) << "on screen as printed";
        strip.DestroyWindow();
    }
}

TEST_F(ScrollTabStrip, TabsOverlapWithTheSelectedOneOnTop)
{
    // "AAAA" tabs are 62 wide at 0, 52 and 104; the second and third overlap over 104-113.
    CXTScrollTabStrip& strip = Make(XTS_TABS_TOP);
    AddTabs({"AAAA", "BBBB", "CCCC"});
    const int yLongEdge = strip.GetTabRowTop();
    struct Case
    {
        int nSelected;
        COLORREF clrAt104;
    };
    // Selected second tab: its white face covers the third's slanted side. Otherwise the later
    // third tab lies over the second.
    for (const Case& c : {Case{1, Clr(COLOR_WINDOW)}, Case{0, Clr(COLOR_3DSHADOW)}})
    {
        strip.SelectTab(c.nSelected);
        const ctltest::Image image = Render(strip.m_hWnd);
        EXPECT_EQ(image.At(104, yLongEdge), c.clrAt104) << "selected " << c.nSelected;
        EXPECT_EQ(image.At(113, yLongEdge), c.nSelected == 1 ? Clr(COLOR_3DSHADOW) : Clr(COLOR_3DFACE))
            << "the second tab's right side, selected " << c.nSelected;
    }
    // The short edge is outlined, the long one is left to the separator line.
    const ctltest::Image image = Render(strip.m_hWnd);
    EXPECT_EQ(image.At(30, yLongEdge + kTabHeight - 1), Clr(COLOR_3DSHADOW));
    EXPECT_EQ(image.At(30, yLongEdge), Clr(COLOR_WINDOW));
}

TEST_F(ScrollTabStrip, TheRowIsCopiedRightOfTheButtonsFromTheScrollOffset)
{
    CXTScrollTabStrip& strip = Make(XTS_TABS_ARROWS);
    AddTenTabs();
    strip.SelectTab(9);
    // Standing tabs: next to the long edge at the bottom each tab's left side is at its start.
    const int yLongEdge = strip.GetTabRowTop() + kTabHeight - 2;
    ctltest::Image image = Render(strip.m_hWnd);
    // Unscrolled, tab 1 (at 36 in the row, over tab 0's right side) follows the buttons at 32.
    EXPECT_EQ(image.At(2 * kButton + 36, yLongEdge), Clr(COLOR_3DSHADOW));
    EXPECT_EQ(image.At(2 * kButton + 35, yLongEdge), Clr(COLOR_3DFACE));
    Command(XT_IDC_TABS_NEXT);
    ASSERT_EQ(strip.GetScrollOffset(), 36);
    image = Render(strip.m_hWnd);
    EXPECT_EQ(image.At(2 * kButton, yLongEdge), Clr(COLOR_3DSHADOW)) << "tab 1 starts at the buttons";
    EXPECT_EQ(image.At(2 * kButton + 1, yLongEdge), Clr(COLOR_3DFACE));
    // The buttons are untouched by the row: the previous button's arrow is enabled and dark.
    EXPECT_TRUE(Enabled(CXTScrollTabStrip::navPrevious));
}

TEST_F(ScrollTabStrip, ANarrowBandShowsOnlyTheGripperWithItsFrame)
{
    for (int cx : {400, 50})
    {
        CXTScrollTabStrip& strip = Make(XTS_TABS_HOMEEND | XTS_TABS_HSCROLL, CRect(0, 0, cx, 100));
        AddTenTabs();
        strip.SelectTab(0);
        const CRect grip = strip.GetGripperRect();
        ASSERT_EQ(grip.left, cx == 400 ? 240 : 0);
        const ctltest::Image image = Render(strip.m_hWnd);
        const int y = grip.CenterPoint().y;
        EXPECT_EQ(image.At(grip.left, y), Clr(COLOR_3DHIGHLIGHT));
        EXPECT_EQ(image.At(grip.right - 1, y), Clr(COLOR_3DSHADOW));
        EXPECT_EQ(image.At(grip.left + 2, y), Clr(COLOR_3DFACE));
        EXPECT_EQ(image.At(grip.left + 1, grip.top), Clr(COLOR_3DHIGHLIGHT));
        EXPECT_EQ(image.At(grip.left + 1, grip.bottom - 1), Clr(COLOR_3DSHADOW));
        if (cx == 400)
        {
            EXPECT_EQ(image.At(4 * kButton + 9, strip.GetTabRowTop() + 10), Clr(COLOR_WINDOW)) << "tab 0's face";
        }
        strip.DestroyWindow();
    }
}

TEST_F(ScrollTabStrip, WithoutTabsTheBandIsPaintedEmpty)
{
    CXTScrollTabStrip& strip = Make(XTS_TABS_ARROWS);
    const ctltest::Image image = Render(strip.m_hWnd);
    EXPECT_EQ(image.At(200, 10), Clr(COLOR_3DFACE));
    EXPECT_EQ(image.At(200, 20), Clr(COLOR_3DSHADOW));
    // Erasing fills the whole client area while there is no tab, and nothing once there is one.
    tktest::MemoryDC dc(400, 100, RGB(1, 2, 3));
    EXPECT_TRUE(strip.SendMessage(WM_ERASEBKGND, (WPARAM)dc.hdc()));
    EXPECT_EQ(dc.Pixel(200, 80), Clr(COLOR_3DFACE));
    AddTabs({"Main"});
    tktest::MemoryDC after(400, 100, RGB(1, 2, 3));
    EXPECT_TRUE(strip.SendMessage(WM_ERASEBKGND, (WPARAM)after.hdc()));
    EXPECT_EQ(after.Pixel(200, 80), RGB(1, 2, 3));
}

} // namespace
} // namespace tabtest
