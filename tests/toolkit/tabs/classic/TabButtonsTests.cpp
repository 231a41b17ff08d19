// The Office themes' scroll buttons: where they sit, when they replace the common control's
// arrows, their press loop on the virtual clock (one tab per tick, never faster for mouse
// movement), the close button's command, and their look.
#include "tests/toolkit/tabs/classic/TabTestSupport.h"

#include <functional>

#include "platform/win/UserTesting.h"
#include "tests/support/platform/ThreadTimers.h"
#include "toolkit/common/drawing/XTPColorManager.h"

namespace tabtest
{
namespace
{

// A thread timer, which the press loop dispatches: the test's hands while the loop runs.
using vextest::After;

class TabButtons : public TabTest
{
protected:
    // An Office XP row of twelve tabs, 52 pixels each, in a control 300 wide.
    std::unique_ptr<TabHost> MakeRow(int nTheme = xtTabThemeOfficeXP,
                                     const HostOptions& options = {0, {10, 10, 310, 210}})
    {
        UseTheme(nTheme);
        auto host = std::make_unique<TabHost>(HostKind::Frame, options);
        for (int i = 1; i <= 12; ++i)
            host->AddPage(("Tab " + std::to_string(i % 10)).c_str());
        host->Tabs().SetActiveTab(0);
        plat::PumpMessages();
        return host;
    }
    CXTTabCtrlButtons& Buttons(TabHost& host) { return *host.Tabs().GetNavButtons(); }
    CPoint ScreenPoint(CWnd& wnd, const CRect& rc)
    {
        CPoint point = rc.CenterPoint();
        wnd.ClientToScreen(&point);
        return point;
    }
    // The centre of a button as it is laid out now, on the screen.
    CPoint At(CXTTabCtrlButtons& buttons, CXTTabCtrlButton& button)
    {
        buttons.LayoutButtons();
        return ScreenPoint(buttons, button.m_rc);
    }
    // The first tab whose left edge is in view.
    int FirstVisible(TabHost& host)
    {
        for (int i = 0; i < host.Tabs().GetItemCount(); ++i)
        {
            CRect rc;
            host.Tabs().GetItemRect(i, &rc);
            if (rc.left >= 0)
                return i;
        }
        return -1;
    }
};

TEST_F(TabButtons, TheButtonsTakeTheCommonControlsArrowsAtTheRightEndOfTheRow)
{
    auto host = MakeRow();
    CProbeTabCtrl& tabs = host->Tabs();
    CXTTabCtrlButtons& buttons = Buttons(*host);
    HWND hUpDown = ::GetDlgItem(tabs.m_hWnd, 1);
    ASSERT_NE(hUpDown, nullptr);
    EXPECT_EQ(buttons.m_hWnd, hUpDown);
    EXPECT_EQ(CWnd::FromHandlePermanent(hUpDown), &buttons);
    EXPECT_TRUE(buttons.IsWindowVisible());
    CRect rcButtons, rcRow;
    buttons.GetWindowRect(&rcButtons);
    tabs.ScreenToClient(&rcButtons);
    tabs.GetItemRect(0, &rcRow);
    EXPECT_EQ(rcButtons, CRect(300 - 38, rcRow.top, 300, rcRow.bottom + 1));
    // The common control moving its arrows does not move the buttons.
    ::SetWindowPos(hUpDown, nullptr, 0, 0, 10, 10, SWP_NOZORDER);
    buttons.GetWindowRect(&rcButtons);
    tabs.ScreenToClient(&rcButtons);
    EXPECT_EQ(rcButtons.left, 300 - 38);
    // With the close button the window is 14 pixels wider.
    buttons.SetShownButtons(xtTabShowArrows | xtTabShowClose);
    buttons.GetWindowRect(&rcButtons);
    EXPECT_EQ(rcButtons.Width(), 52);
    // Both arrows are laid out 14 x 15 before the close button.
    buttons.LayoutButtons();
    EXPECT_EQ(buttons.m_btnClose.m_rc.right, 52 - 5);
    EXPECT_EQ(buttons.m_btnRight.m_rc,
              CRect(52 - 19 - 14, buttons.m_btnRight.m_rc.top, 52 - 19, buttons.m_btnRight.m_rc.top + 15));
    EXPECT_EQ(buttons.m_btnLeft.m_rc.right, buttons.m_btnRight.m_rc.left);
    EXPECT_FALSE(buttons.m_btnLeft.IsEnabled());
    EXPECT_TRUE(buttons.m_btnRight.IsEnabled());
}

TEST_F(TabButtons, HoldingTheRightArrowScrollsOneTabPerTickUntilItDisables)
{
    auto host = MakeRow();
    CXTTabCtrlButtons& buttons = Buttons(*host);
    const CPoint right = At(buttons, buttons.m_btnRight);
    std::vector<int> seen;
    // The press scrolls once; every 150 ms tick once more.
    for (UINT at : {75u, 225u, 375u, 525u})
        After(at, [&] { seen.push_back(FirstVisible(*host)); });
    After(5000, [] { plat::input::Release(); });
    plat::input::MoveMouse(right.x, right.y);
    plat::input::Press();
    plat::PumpMessages();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    // It stopped where the last tab is in view, and the arrow went off.
    buttons.LayoutButtons();
    EXPECT_FALSE(buttons.m_btnRight.IsEnabled());
    EXPECT_TRUE(buttons.m_btnLeft.IsEnabled());
    CRect rcLast;
    host->Tabs().GetItemRect(11, &rcLast);
    EXPECT_LE(rcLast.right, 300 - 38);
    // Each step was one scroll message and nothing was sent once the arrow was off.
    EXPECT_EQ(host->Tabs().m_nHScrolls, FirstVisible(*host));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(buttons.m_btnRight.IsPressed());
}

TEST_F(TabButtons, MovingTheMouseWhileHoldingDoesNotScrollFaster)
{
    auto host = MakeRow();
    CXTTabCtrlButtons& buttons = Buttons(*host);
    const CPoint right = At(buttons, buttons.m_btnRight);
    After(50,
          [&]
          {
              for (int i = 0; i < 10; ++i)
                  plat::input::MoveMouse(right.x + (i % 3) - 1, right.y + (i % 2));
          });
    After(100, [] { plat::input::Release(); });
    plat::input::MoveMouse(right.x, right.y);
    plat::input::Press();
    plat::PumpMessages();
    EXPECT_EQ(FirstVisible(*host), 1);
    EXPECT_EQ(host->Tabs().m_nHScrolls, 1);
}

TEST_F(TabButtons, HoldingOffTheButtonDoesNotScrollAndTheLeftArrowGoesBack)
{
    auto host = MakeRow();
    CXTTabCtrlButtons& buttons = Buttons(*host);
    const CPoint right = At(buttons, buttons.m_btnRight);
    // Off the button after the press: the ticks do nothing until it comes back.
    After(10, [&] { plat::input::MoveMouse(right.x, right.y + 40); });
    After(500, [&] { plat::input::MoveMouse(right.x, right.y); });
    After(560, [] { plat::input::Release(); });
    plat::input::MoveMouse(right.x, right.y);
    plat::input::Press();
    plat::PumpMessages();
    // The press scrolled; the ticks at 150, 300 and 450 found the cursor off the button.
    EXPECT_EQ(FirstVisible(*host), 1);
    const CPoint left = At(buttons, buttons.m_btnLeft);
    plat::input::Click(left.x, left.y);
    plat::PumpMessages();
    EXPECT_EQ(FirstVisible(*host), 0);
}

TEST_F(TabButtons, AMissedHitTestScrollsNowhere)
{
    auto host = MakeRow();
    CProbeTabCtrl& tabs = host->Tabs();
    tabs.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3));
    ASSERT_EQ(FirstVisible(*host), 3);
    const int nScrolls = tabs.m_nHScrolls;
    CXTTabCtrlButtons& buttons = Buttons(*host);
    buttons.LayoutButtons();
    // No tab where the row starts: there is nothing to scroll from (and not to tab 0).
    tabs.m_bMissHitTest = TRUE;
    for (CXTTabCtrlButton* pArrow : {&buttons.m_btnRight, &buttons.m_btnLeft})
    {
        const CPoint point = ScreenPoint(buttons, pArrow->m_rc);
        plat::input::Click(point.x, point.y);
        plat::PumpMessages();
    }
    tabs.m_bMissHitTest = FALSE;
    EXPECT_EQ(FirstVisible(*host), 3);
    EXPECT_EQ(tabs.m_nHScrolls, nScrolls);
}

TEST_F(TabButtons, TheCloseButtonSendsItsCommandOnAReleaseOverIt)
{
    auto host = MakeRow();
    CXTTabCtrlButtons& buttons = Buttons(*host);
    buttons.SetShownButtons(xtTabShowArrows | xtTabShowClose);
    const CPoint close = At(buttons, buttons.m_btnClose);
    // Pressed, dragged off and released there: nothing.
    plat::input::MoveMouse(close.x, close.y);
    plat::input::Press();
    plat::input::MoveMouse(close.x, close.y + 40);
    plat::input::Release();
    plat::PumpMessages();
    EXPECT_TRUE(Log().empty());
    plat::input::Click(close.x, close.y);
    plat::PumpMessages();
    EXPECT_EQ(Log(), std::vector<std::string>{"tabs: close"});
    EXPECT_EQ(FirstVisible(*host), 0);
    // Esc ends a press without a command.
    Log().clear();
    plat::input::MoveMouse(close.x, close.y);
    plat::input::Press();
    plat::input::Key(VK_ESCAPE);
    plat::input::Release();
    plat::PumpMessages();
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(::GetCapture(), nullptr);
}

struct NoArrowsCase
{
    const char* what;
    int theme;
    DWORD style;
    BOOL autoCondense;
};

const NoArrowsCase kNoArrows[] = {
    {"SeveralRows", xtTabThemeOfficeXP, TCS_MULTILINE, FALSE},
    {"SideTabs", xtTabThemeOffice2003, TCS_VERTICAL, FALSE},
    {"CondensedLabels", xtTabThemeOfficeXP, 0, TRUE},
    {"TheDefaultTheme", xtTabThemeDefault, 0, FALSE},
};

class TabNoArrows : public TabButtons, public ::testing::WithParamInterface<NoArrowsCase>
{
};

INSTANTIATE_TEST_SUITE_P(Cases, TabNoArrows, ::testing::ValuesIn(kNoArrows),
                         [](const ::testing::TestParamInfo<NoArrowsCase>& info)
                         { return std::string(info.param.what); });

TEST_P(TabNoArrows, TheCommonControlKeepsItsOwnArrows)
{
    const NoArrowsCase& c = GetParam();
    UseTheme(c.theme);
    TabHost host(HostKind::Frame, HostOptions{c.style, {10, 10, 310, 210}, c.autoCondense});
    for (int i = 0; i < 20; ++i)
        host.AddPage("Tab");
    plat::PumpMessages();
    CXTTabCtrlButtons& buttons = Buttons(host);
    EXPECT_FALSE(buttons.m_hWnd && buttons.IsWindowVisible());
    HWND hUpDown = ::GetDlgItem(host.Tabs().m_hWnd, 1);
    if (c.style & (TCS_MULTILINE | TCS_VERTICAL))
    {
        EXPECT_EQ(hUpDown, nullptr); // the rows take every tab
        return;
    }
    ASSERT_NE(hUpDown, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hUpDown), nullptr);
    EXPECT_TRUE(::IsWindowVisible(hUpDown));
}

TEST_F(TabButtons, HotPressedAndDisabledButtonsLookTheirPart)
{
    auto host = MakeRow();
    CXTTabCtrlButtons& buttons = Buttons(*host);
    buttons.LayoutButtons();
    const CRect rcRight = buttons.m_btnRight.m_rc;
    const CRect rcLeft = buttons.m_btnLeft.m_rc;
    const COLORREF clrLight = XTPColorManager()->GetColor(COLOR_3DLIGHT);
    const COLORREF clrBand = XTPColorManager()->GetColor(48);
    auto pixel = [&](int x, int y) { return WindowPixel(&buttons, x, y); };
    // The buttons sit on the band's colour; the disabled left arrow is grey.
    EXPECT_EQ(pixel(1, 1), clrBand);
    EXPECT_EQ(pixel(rcLeft.left, rcLeft.top), clrBand);
    bool bGrey = false;
    for (int y = rcLeft.top; y < rcLeft.bottom; ++y)
        for (int x = rcLeft.left; x < rcLeft.right; ++x)
            bGrey |= pixel(x, y) == XTPColorManager()->GetColor(COLOR_GRAYTEXT);
    EXPECT_TRUE(bGrey);
    // Hot: raised.
    const CPoint right = ScreenPoint(buttons, rcRight);
    plat::input::MoveMouse(right.x, right.y);
    plat::PumpMessages();
    EXPECT_TRUE(buttons.m_btnRight.IsHot());
    EXPECT_EQ(pixel(rcRight.left, rcRight.top), clrLight);
    EXPECT_EQ(pixel(rcRight.right - 1, rcRight.bottom - 1), RGB(0, 0, 0));
    // Pressed: sunken, while the loop runs.
    COLORREF pressedTopLeft = 0, pressedBottomRight = 0;
    After(20,
          [&]
          {
              pressedTopLeft = pixel(rcRight.left, rcRight.top);
              pressedBottomRight = pixel(rcRight.right - 1, rcRight.bottom - 1);
          });
    After(40, [] { plat::input::Release(); });
    plat::input::Press();
    plat::PumpMessages();
    EXPECT_EQ(pressedTopLeft, RGB(0, 0, 0));
    EXPECT_EQ(pressedBottomRight, clrLight);
    // Leaving clears the hot look.
    plat::input::MoveMouse(right.x, right.y + 60);
    plat::PumpMessages();
    EXPECT_FALSE(buttons.m_btnRight.IsHot());
}

} // namespace
} // namespace tabtest
