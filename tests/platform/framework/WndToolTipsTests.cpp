// The framework's tooltips: a window that turns them on names its tools through OnToolHitTest and
// its mouse messages reach the thread's tip window on their way through the pre-translation.
#include "platform/framework/Afx.h"
#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"

#include "tests/support/platform/TestShell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// Two tools side by side, (10, 10, 90, 90) and (110, 10, 190, 90), with a gap between them; it
// counts the texts it hands out.
class CToolWnd : public CWnd
{
public:
    // Answers with a code for the tool at a client point, or -1 where there is none. Children are
    // asked before the rectangles, so a child lying over a rectangle wins. The text is allocated
    // with malloc in both branches because the framework takes it over and frees it with free; a
    // literal or a new[] buffer would break that.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override
    {
        // A child window is a tool of its own, named by its handle.
        CPoint ptScreen = point;
        ::ClientToScreen(m_hWnd, &ptScreen);
        // WindowFromPoint wants screen coordinates, so only the copy is converted; point itself
        // stays in client coordinates for the rectangle test below.
        HWND hWndUnder = ::WindowFromPoint(ptScreen);
        if (hWndUnder && hWndUnder != m_hWnd && ::IsChild(m_hWnd, hWndUnder))
        {
            pTI->hwnd = m_hWnd;
            pTI->uId = (UINT_PTR)hWndUnder;
            // With this flag uId is read as a window handle and the tool's area is that window, so
            // no rect is filled in.
            pTI->uFlags = TTF_IDISHWND;
            pTI->lpszText = static_cast<char*>(std::malloc(6));
            std::strcpy(pTI->lpszText, "Child");
            ++m_nHitTests;
            // Differs from the 1 and 2 of the rectangles, so moving between a child and a
            // rectangle reads as a change of tool.
            return 3;
        }
        for (int i = 0; i < 2; ++i)
        {
            // i = 0 spans x 10 to 89 and i = 1 spans 110 to 189, since PtInRect leaves out the
            // right and bottom edges; x = 100 hits neither.
            const CRect rc(10 + 100 * i, 10, 90 + 100 * i, 90);
            if (!rc.PtInRect(point))
                continue;
            pTI->hwnd = m_hWnd;
            pTI->uId = (UINT_PTR)(i + 1);
            pTI->rect = rc;
            const char* text = i == 0 ? "Left" : "Right";
            pTI->lpszText = static_cast<char*>(std::malloc(std::strlen(text) + 1));
            std::strcpy(pTI->lpszText, text);
            ++m_nHitTests;
            return i + 1;
        }
        return -1;
    }
    // Mutable because the hit test is const. Misses do not count, so an unchanged value proves
    // something only while the pointer is over a tool.
    mutable int m_nHitTests = 0;
};

class WndToolTips : public vextest::WindowTest
{
protected:
    void SetUp() override
    {
        vextest::WindowTest::SetUp();
        // A borderless popup at the screen's origin makes client and screen coordinates equal, so
        // the tests can give positions straight from the tool rectangles.
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), "tools", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                   nullptr));
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        CWnd::DeleteTempMap();
        vextest::WindowTest::TearDown();
    }

    // Through the thread's pre-translation, as the application's loop runs them, then the tip's own
    // timers.
    void MoveAndWait(int x, int y)
    {
        // The move must be pumped before the time runs: the tip has to learn of the tool before
        // its delay can elapse.
        plat::input::MoveMouse(x, y);
        PumpThroughApp();
        plat::RunFor(1000);
    }
    void PumpThroughApp()
    {
        MSG msg;
        // Peeks without removing, because PumpMessage fetches the message itself and would block
        // on an empty queue.
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
            m_app.PumpMessage();
    }
    HWND Tip() const { return AfxGetThreadState()->m_hWndToolTip; }
    BOOL TipShown() const { return Tip() && ::IsWindowVisible(Tip()); }
    std::string TipText() const
    {
        char text[80] = {};
        TOOLINFO ti = {};
        // Tells the control which layout of the structure the caller uses. The text is written
        // into the local buffer, and with no current tool the message returns zero and the result
        // is an empty string.
        ti.cbSize = TTTOOLINFOA_V1_SIZE;
        ti.lpszText = text;
        if (!::SendMessage(Tip(), TTM_GETCURRENTTOOL, 0, (LPARAM)&ti))
            return "";
        return text;
    }

    // Declared before the window, so the application object is constructed first and destroyed
    // last.
    CWinApp m_app{"Vex Test"};
    CToolWnd m_wnd;
};

TEST_F(WndToolTips, TheToolUnderThePointerShowsAfterTheDelayAndAnotherReplacesIt)
{
    MoveAndWait(50, 50);
    EXPECT_FALSE(TipShown()) << "off until turned on";
    EXPECT_EQ(m_wnd.m_nHitTests, 0);

    // The return value is the previous state: FALSE here, and TRUE when the next test turns the
    // tips off.
    EXPECT_FALSE(m_wnd.EnableToolTips(TRUE));
    EXPECT_TRUE(m_wnd.IsToolTipsEnabled());
    MoveAndWait(52, 50);
    ASSERT_TRUE(Tip());
    EXPECT_EQ(::GetWindow(Tip(), GW_OWNER), m_wnd.m_hWnd) << "owned by the window's top level";
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(TipText(), "Left");
    EXPECT_EQ(::SendMessage(Tip(), TTM_GETTOOLCOUNT, 0, 0), 1) << "only the tool under the pointer";

    MoveAndWait(150, 50);
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(TipText(), "Right");
    EXPECT_EQ(::SendMessage(Tip(), TTM_GETTOOLCOUNT, 0, 0), 1);

    // The gap between the tools: no tool, no tip.
    MoveAndWait(100, 50);
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(::SendMessage(Tip(), TTM_GETTOOLCOUNT, 0, 0), 0);
}

TEST_F(WndToolTips, APressOrAKeyPutsTheTipAwayAndTurningThemOffEndsTheRelay)
{
    m_wnd.EnableToolTips(TRUE);
    MoveAndWait(50, 50);
    ASSERT_TRUE(TipShown());
    plat::input::Press();
    // No time is run after the press, so it is the relayed message that hides the tip and not a
    // timer running out.
    PumpThroughApp();
    EXPECT_FALSE(TipShown());
    plat::input::Release();
    PumpThroughApp();

    MoveAndWait(150, 50);
    ASSERT_TRUE(TipShown());
    ::SetFocus(m_wnd.m_hWnd);
    plat::input::Key('A');
    PumpThroughApp();
    EXPECT_FALSE(TipShown());

    MoveAndWait(52, 52);
    ASSERT_TRUE(TipShown());
    CWnd::CancelToolTips();
    EXPECT_FALSE(TipShown());

    EXPECT_TRUE(m_wnd.EnableToolTips(FALSE));
    const int nHitTests = m_wnd.m_nHitTests;
    // This point lies in the right-hand tool, so the counter would rise if the window were still
    // asked.
    MoveAndWait(150, 52);
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(m_wnd.m_nHitTests, nHitTests);
    EXPECT_EQ(::SendMessage(Tip(), TTM_GETTOOLCOUNT, 0, 0), 0) << "the window's tool forgotten";
}

TEST_F(WndToolTips, AChildsMessagesReachTheToolsOfItsParent)
{
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "child", WS_CHILD | WS_VISIBLE, 100, 0, 100, 100,
                               m_wnd.m_hWnd, nullptr));
    m_wnd.EnableToolTips(TRUE);
    // The child covers x 100 to 199, so this point is also inside the "Right" rectangle. The mouse
    // message goes to the child, whose own tips were not turned on, and the parent's hit test
    // names the tool.
    MoveAndWait(150, 50);
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(TipText(), "Child");
    child.DestroyWindow();
}

} // namespace
