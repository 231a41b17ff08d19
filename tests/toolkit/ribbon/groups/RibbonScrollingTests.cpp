// The scrolling of ribbon groups shared by the bars that show them: the held scroll button's loop on
// the virtual clock and its ends, scrolling a control into view, and the group the mouse lights up.
#include "tests/toolkit/ribbon/RibbonTestSupport.h"

#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/hooks/XTPMouseManager.h"

#include <functional>
#include <string>
#include <vector>

namespace ribbontest
{
namespace
{

const CRect kBarRect(100, 100, 500, 193); // the bar's window on the screen

// A command bar carrying the scrolling mix-in: its steps are recorded with their time; the groups
// rectangle and the group under the mouse are the case's.
class CScrollingBar : public CXTPCommandBar, public CXTPRibbonScrollableBar
{
public:
    CScrollingBar() { InitScrolling(this); }

    void ScrollGroups(BOOL bLeft) override
    {
        m_steps.push_back((bLeft ? "left " : "right ") + std::to_string(plat::Clock::NowMs() - m_nStart));
        if (m_onScroll)
            m_onScroll();
    }
    CRect GetGroupsRect() const override { return m_rcGroups; }
    CXTPRibbonGroup* HitTestGroup(CPoint /*point*/) const override { return m_pGroupUnderMouse; }
    void OnRecalcLayout() override { ++m_nLayouts; }
    // As the group-showing popups do.
    void MouseMove(CPoint point)
    {
        OnMouseMoveBar(0, point);
        TrackGroupHighlight(HitTestGroup(point));
    }

    using CXTPRibbonScrollableBar::m_nGroupsScrollPos;
    uint64_t m_nStart = 0;
    std::vector<std::string> m_steps;
    std::function<void()> m_onScroll;
    CRect m_rcGroups = CRect(0, 0, 300, 93);
    CXTPRibbonGroup* m_pGroupUnderMouse = nullptr;
    int m_nLayouts = 0;
};

class RibbonScrolling : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        m_pBar = new CScrollingBar;
        m_pBar->SetCommandBars(CommandBars());
        ASSERT_TRUE(cbtest::CreateBarWindow(*m_pBar, kBarRect));
        // Both buttons shown, as a layout with overflow on either side leaves them.
        m_pBar->GetScrollButtonLeft()->SetRect(CRect(-1, 0, 12, 93));
        m_pBar->GetScrollButtonRight()->SetRect(CRect(288, 0, 301, 93));
    }
    void TearDown() override
    {
        if (m_pBar)
        {
            m_pBar->DestroyBar();
            m_pBar->InternalRelease();
        }
        RibbonTest::TearDown();
    }

    // Holds the left mouse button down over the bar, away from its buttons.
    void PressOverBar()
    {
        plat::input::MoveMouse(kBarRect.left + 150, kBarRect.top + 40);
        plat::input::Press();
        plat::PumpMessages();
        m_pBar->m_nStart = plat::Clock::NowMs();
    }

    CScrollingBar* m_pBar = nullptr;
};

TEST_F(RibbonScrolling, AHeldButtonStepsAtOnceAfterFourFifthsOfTheDoubleClickTimeThenEveryTenth)
{
    using Steps = std::vector<std::string>;
    struct Case
    {
        const char* name;
        BOOL bLeft;
        uint64_t nReleaseAt; // 0: the button is never released
        size_t nHideAfter;   // the button hides after that many steps (0: never)
        BOOL bLoseCapture;   // something else takes the capture at 470 ms
        Steps expected;
    };
    const Case cases[] = {
        {"released at once", FALSE, 100, 0, FALSE, {"right 0"}},
        {"released after the repeat set in", FALSE, 520, 0, FALSE, {"right 0", "right 400", "right 450", "right 500"}},
        {"the left one", TRUE, 460, 0, FALSE, {"left 0", "left 400", "left 450"}},
        {"hides at the end", FALSE, 0, 3, FALSE, {"right 0", "right 400", "right 450"}},
        {"capture lost", FALSE, 0, 0, TRUE, {"right 0", "right 400", "right 450"}},
    };
    for (const Case& c : cases)
    {
        CXTPRibbonScrollableBar::CControlGroupsScroll* pButton =
            c.bLeft ? m_pBar->GetScrollButtonLeft() : m_pBar->GetScrollButtonRight();
        pButton->SetHideFlag(xtpHidePopup, FALSE);
        m_pBar->m_steps.clear();
        m_pBar->m_onScroll = [&]
        {
            if (c.nHideAfter && m_pBar->m_steps.size() == c.nHideAfter)
                pButton->SetHideFlag(xtpHidePopup, TRUE);
        };
        PressOverBar();
        // A loop that does not end keeps time running to the last step.
        std::vector<cbtest::CTimeline::Step> steps;
        if (c.bLoseCapture)
            steps.push_back({470, [this] { ::SetCapture(m_pHost->Frame()->GetSafeHwnd()); }});
        steps.push_back({c.nReleaseAt ? c.nReleaseAt : 2000, [] { plat::input::Release(); }});
        cbtest::CTimeline timeline;
        timeline.Start(steps);
        pButton->OnClick(FALSE, pButton->GetRect().CenterPoint());

        EXPECT_EQ(m_pBar->m_steps, c.expected) << c.name;
        EXPECT_EQ(pButton->GetPressed(), 0) << c.name;
        // Hidden, it is no longer selected either.
        if (c.nHideAfter)
        {
            EXPECT_EQ(pButton->GetSelected(), 0) << c.name;
        }
        EXPECT_NE(::GetCapture(), m_pBar->GetSafeHwnd()) << c.name;
        EXPECT_FALSE(::KillTimer(m_pBar->GetSafeHwnd(), CXTPRibbonScrollableBar::CControlGroupsScroll::kScrollTimer))
            << c.name;
        ::ReleaseCapture();
        if (::GetKeyState(VK_LBUTTON) < 0)
            plat::input::Release();
        plat::PumpMessages();
    }
    // Without the left mouse button down nothing happens.
    m_pBar->m_steps.clear();
    m_pBar->GetScrollButtonRight()->OnClick(TRUE, CPoint());
    EXPECT_TRUE(m_pBar->m_steps.empty());
}

TEST_F(RibbonScrolling, TheLoopPostsAQuitAgainAndLeavesABarDestroyedMeanwhileAlone)
{
    // A quit arriving in the loop ends it and is posted again for the loop outside.
    PressOverBar();
    {
        cbtest::CTimeline timeline;
        timeline.Start({{420, [] { ::PostQuitMessage(7); }}});
        m_pBar->GetScrollButtonRight()->OnClick();
    }
    EXPECT_EQ(m_pBar->m_steps, (std::vector<std::string>{"right 0", "right 400"}));
    MSG msg;
    ASSERT_TRUE(::PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    plat::input::Release();
    plat::PumpMessages();

    // A message dispatched in the loop destroys the bar and drops the last reference but the loop's:
    // the loop ends without touching the bar (AddressSanitizer watches) and the bar goes with it.
    m_pBar->m_steps.clear();
    PressOverBar();
    CScrollingBar* pBar = m_pBar;
    m_pBar = nullptr;
    std::vector<std::string> steps;
    pBar->m_onScroll = [&] { steps = pBar->m_steps; };
    cbtest::CTimeline timeline;
    timeline.Start({{430, [pBar]
                     {
                         pBar->DestroyBar();
                         pBar->InternalRelease();
                     }}});
    pBar->GetScrollButtonRight()->OnClick();
    EXPECT_EQ(steps, (std::vector<std::string>{"right 0", "right 400"}));
    EXPECT_EQ(::GetCapture(), nullptr);
    plat::input::Release();
    plat::PumpMessages();
}

TEST_F(RibbonScrolling, EnsureGroupsVisibleScrollsAControlIntoViewBesideAShownButton)
{
    struct Case
    {
        const char* name;
        CRect rcGroups;
        BOOL bLeftShown, bRightShown;
        int nScrollPos;
        CRect rcControl;
        int nExpected; // -1: unchanged, no new layout
    };
    const Case cases[] = {
        {"under the left button", CRect(0, 0, 300, 93), TRUE, TRUE, 100, CRect(5, 3, 45, 69), 93},
        {"the left button hidden", CRect(0, 0, 300, 93), FALSE, TRUE, 100, CRect(5, 3, 45, 69), -1},
        {"past the right edge", CRect(0, 0, 300, 93), TRUE, TRUE, 0, CRect(280, 3, 320, 69), 32},
        {"the right button hidden", CRect(0, 0, 300, 93), TRUE, FALSE, 0, CRect(280, 3, 320, 69), -1},
        {"never below 0", CRect(0, 0, 300, 93), TRUE, TRUE, 5, CRect(2, 3, 42, 69), 0},
        {"in view", CRect(0, 0, 300, 93), TRUE, TRUE, 40, CRect(20, 3, 60, 69), -1},
        {"groups not at the bar's left", CRect(50, 0, 350, 93), TRUE, TRUE, 100, CRect(55, 3, 95, 69), 93},
        {"in view right of a moved start", CRect(50, 0, 350, 93), TRUE, TRUE, 100, CRect(62, 3, 95, 69), -1},
    };
    for (const Case& c : cases)
    {
        m_pBar->m_rcGroups = c.rcGroups;
        m_pBar->GetScrollButtonLeft()->SetHideFlag(xtpHidePopup, !c.bLeftShown);
        m_pBar->GetScrollButtonRight()->SetHideFlag(xtpHidePopup, !c.bRightShown);
        m_pBar->m_nGroupsScrollPos = c.nScrollPos;
        m_pBar->m_nLayouts = 0;
        m_pBar->EnsureGroupsVisible(c.rcControl);
        EXPECT_EQ(m_pBar->GetGroupsScrollPos(), c.nExpected == -1 ? c.nScrollPos : c.nExpected) << c.name;
        EXPECT_EQ(m_pBar->m_nLayouts, c.nExpected == -1 ? 0 : 1) << c.name;
    }
}

TEST_F(RibbonScrolling, AGroupLightsUpOnlyWhileNothingElseHasTheMouseAndRedrawsBothGroups)
{
    CXTPRibbonTab* pTab = AddTab(MakeRibbon(), _T("Home"));
    CXTPRibbonGroup* pFirst = AddGroup(pTab, _T("First"), 1);
    CXTPRibbonGroup* pSecond = AddGroup(pTab, _T("Second"), 2);
    pFirst->SetRect(CRect(4, 3, 60, 89));
    pSecond->SetRect(CRect(100, 3, 180, 89));
    CXTPControl* pButton = m_pBar->GetControls()->Add(new CXTPControlButton, 500);
    pButton->SetRect(CRect(200, 10, 222, 32));
    auto* pTheme = dynamic_cast<CXTPRibbonTheme*>(XTPPaintManager());
    ASSERT_NE(pTheme, nullptr);

    struct Case
    {
        const char* name;
        std::function<void()> arrange, undo;
        BOOL bLights;
        CPoint point = CPoint(20, 20);
    };
    const Case cases[] = {
        {"all clear", [] {}, [] {}, TRUE},
        {"the mouse captured", [] { XTPMouseManager()->LockMouseMove(); }, [] { XTPMouseManager()->UnlockMouseMove(); },
         FALSE},
        {"another window active", [this] { ::SetForegroundWindow(m_pHost->Frame()->GetSafeHwnd()); }, [] {}, FALSE},
        {"over a control, which is selected", [] {}, [this] { m_pBar->SetSelected(-1); }, FALSE, CPoint(210, 20)},
        {"another bar tracked", [this] { XTPMouseManager()->SetTrack(m_pRibbon); },
         [this] { XTPMouseManager()->RemoveTrack(m_pRibbon); }, FALSE},
        {"groups not lit up by the theme", [=] { pTheme->m_bHotTrackingGroups = FALSE; },
         [=] { pTheme->m_bHotTrackingGroups = TRUE; }, FALSE},
    };
    for (const Case& c : cases)
    {
        m_pBar->HighlightGroup(nullptr);
        ::SetForegroundWindow(m_pBar->GetSafeHwnd());
        c.arrange();
        m_pBar->m_pGroupUnderMouse = pFirst;
        m_pBar->MouseMove(c.point);
        EXPECT_EQ(m_pBar->GetHighlightedGroup(), c.bLights ? pFirst : nullptr) << c.name;
        c.undo();
    }

    // A change redraws exactly the group lit up before and the new one, and waits for the mouse to
    // leave the bar.
    ::SetForegroundWindow(m_pBar->GetSafeHwnd());
    m_pBar->m_pGroupUnderMouse = pFirst;
    m_pBar->MouseMove(CPoint(20, 20));
    ASSERT_EQ(m_pBar->GetHighlightedGroup(), pFirst);
    m_pBar->ValidateRect(nullptr);
    XTPMouseManager()->TrackMouseLeave(NULL);
    m_pBar->m_pGroupUnderMouse = pSecond;
    m_pBar->MouseMove(CPoint(120, 20));
    EXPECT_EQ(m_pBar->GetHighlightedGroup(), pSecond);
    EXPECT_EQ(XTPMouseManager()->GetMouseLeaveWindow(), m_pBar->GetSafeHwnd());
    CRgn rgnUpdate;
    rgnUpdate.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(m_pBar->GetUpdateRgn(&rgnUpdate), ERROR);
    CRgn rgnExpected;
    rgnExpected.CreateRectRgn(4, 3, 60, 89);
    CRgn rgnSecond;
    rgnSecond.CreateRectRgn(100, 3, 180, 89);
    rgnExpected.CombineRgn(&rgnExpected, &rgnSecond, RGN_OR);
    EXPECT_TRUE(rgnUpdate.EqualRgn(&rgnExpected));
    m_pBar->HighlightGroup(nullptr);
}

TEST_F(RibbonScrolling, TheScrollButtonsAreTheRibbonThemesPointingTheirWay)
{
    auto* pTheme = dynamic_cast<CXTPRibbonTheme*>(XTPPaintManager());
    ASSERT_NE(pTheme, nullptr);
    for (const BOOL bLeft : {TRUE, FALSE})
    {
        CXTPRibbonScrollableBar::CControlGroupsScroll* pButton =
            bLeft ? m_pBar->GetScrollButtonLeft() : m_pBar->GetScrollButtonRight();
        pButton->SetRect(CRect(0, 0, 13, 93));
        tktest::MemoryDC drawn(13, 93);
        pButton->Draw(drawn.dc());
        tktest::MemoryDC expected(13, 93);
        pTheme->DrawRibbonGroupsScrollButton(expected.dc(), pButton, bLeft);
        tktest::MemoryDC other(13, 93);
        pTheme->DrawRibbonGroupsScrollButton(other.dc(), pButton, !bLeft);
        BOOL bSame = TRUE;
        BOOL bOtherSame = TRUE;
        for (int y = 0; y < 93; ++y)
            for (int x = 0; x < 13; ++x)
            {
                bSame &= drawn.Pixel(x, y) == expected.Pixel(x, y);
                bOtherSame &= drawn.Pixel(x, y) == other.Pixel(x, y);
            }
        EXPECT_TRUE(bSame) << bLeft;
        EXPECT_FALSE(bOtherSame) << bLeft;
    }
}

} // namespace
} // namespace ribbontest
