// The customise drag as scripted input: the modal loop on the site, the bar under the pointer told
// of the control entering, moving over and leaving, the three cursors, and the drop effects.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPCustomizeDropSource.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/system/XTAuxData.h"

#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"

#include <string>
#include <vector>

using namespace cbtest;

namespace
{

// A drop target that logs what the drag tells it ("enter", "over <cursor>", "leave", "drop <effect>",
// "paint"), prefixed with its name; the cursor at each "over" is 'n' (no drop), 'm' (move), 'c' (copy).
class CLoggingBar : public CXTPCommandBar
{
public:
    // The log is held by reference, so entries from several bars land in one sequence and a test
    // can check the order between bars. The vector must outlive the bar.
    CLoggingBar(const char* pszName, std::vector<std::string>& log) : m_strName(pszName), m_log(log) {}

    // The answer comes from m_bAccept, so a test can make the bar refuse the control. The call is
    // logged either way.
    BOOL OnCustomizeDragEnter(CXTPControl*, CPoint) override
    {
        m_log.push_back(m_strName + " enter");
        return m_bAccept;
    }
    void OnCustomizeDragOver(CXTPControl*, CPoint) override { m_log.push_back(m_strName + " over " + CursorName()); }
    void OnCustomizeDragLeave() override { m_log.push_back(m_strName + " leave"); }
    void OnCustomizeDrop(CXTPControl*, DROPEFFECT& effect, CPoint ptDrag, CPoint ptDrop) override
    {
        // The effect is logged as its number: DROPEFFECT_COPY gives "drop 1" and DROPEFFECT_MOVE
        // gives "drop 2".
        m_log.push_back(m_strName + " drop " + std::to_string(effect));
        m_ptDrag = ptDrag;
        m_ptDrop = ptDrop;
    }

    // Works by comparing the current cursor handle with the shared drag cursors. Any other cursor
    // gives "?", which no expected log contains, so a wrong cursor shows up as a log mismatch.
    static std::string CursorName()
    {
        const HCURSOR hCursor = ::GetCursor();
        if (hCursor == XTAuxData().hcurDragNone)
            return "n";
        if (hCursor == XTAuxData().hcurDragMove)
            return "m";
        if (hCursor == XTAuxData().hcurDragCopy)
            return "c";
        return "?";
    }

    BOOL m_bAccept = TRUE;
    BOOL m_bLogPaint = FALSE;
    CPoint m_ptDrag;
    CPoint m_ptDrop;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Paints are logged on request only, because most tests compare the whole log and a stray
        // repaint would break them.
        if (message == WM_PAINT && m_bLogPaint)
            m_log.push_back(m_strName + " paint");
        return CXTPCommandBar::WindowProc(message, wParam, lParam);
    }

private:
    std::string m_strName;
    std::vector<std::string>& m_log;
};

class CustomizeDropSource : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        // The virtual clock stays in force until TearDown switches back to the real one.
        plat::Clock::UseVirtual();
        ASSERT_TRUE(m_site.CreateSite(CRect(0, 0, 400, 300)));
        m_commandBars.SetSite(&m_site);
        // Both bars join the same manager, the target after the source. The order matters where
        // bars overlap.
        for (CLoggingBar* pBar : {&m_source, &m_target})
        {
            pBar->SetCommandBars(&m_commandBars);
            pBar->SetPosition(xtpBarTop);
        }
        m_pControl = m_source.GetControls()->AddNew(xtpControlButton, 100);
        m_pControl->SetRect(CRect(0, 0, 20, 20));
        // Owned by the site, so that they stay above it when a press activates it.
        ASSERT_TRUE(CreateOwnedBar(m_source, CRect(10, 10, 110, 40)));
        ASSERT_TRUE(CreateOwnedBar(m_target, CRect(10, 100, 210, 130)));
        // CursorName tells cursors apart by handle, so equal handles would make its letters
        // meaningless.
        ASSERT_NE(XTAuxData().hcurDragMove, XTAuxData().hcurDragCopy);
        ASSERT_NE(XTAuxData().hcurDragNone, XTAuxData().hcurDragCopy);
        // The button is down when the drag starts (on the site: a press on a button runs its own loop).
        plat::input::MoveMouse(300, 60);
        plat::input::Press();
        plat::PumpMessages();
        // Drops whatever creating the windows and pressing the button logged, so that each test
        // starts from an empty log.
        m_log.clear();
    }
    void TearDown() override
    {
        // A negative key state means the button is still down, as after a cancelled drag. Left
        // alone, it would carry over into the next test.
        if (::GetKeyState(VK_LBUTTON) < 0)
        {
            plat::input::Release();
            plat::PumpMessages();
        }
        // The bars go before the site: it owns their windows, and Windows destroys owned windows
        // along with their owner.
        m_target.DestroyBar();
        m_source.DestroyBar();
        m_site.DestroyWindow();
        CommandBarsTest::TearDown();
        plat::Clock::UseReal();
    }
    BOOL CreateOwnedBar(CXTPCommandBar& bar, const CRect& rc)
    {
        return bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, rc, &m_site, 0);
    }
    // Moves the pointer as a move of its own: consecutive moves in the queue merge into the last.
    static void MoveApart(int x, int y)
    {
        // The keystroke sits between the two moves in the queue and keeps them from merging. Shift
        // has no effect on the expected cursor or drop effect.
        plat::input::Key(VK_SHIFT);
        plat::input::MoveMouse(x, y);
    }
    // Runs the modal loop and returns only when the drag is over, so a test queues all its input,
    // including what ends the drag, before calling this.
    DROPEFFECT Drag() { return m_commandBars.GetDropSource()->DoDragDrop(m_pControl); }

    // Declared before the bars, which keep a reference to it: members are built in this order and
    // destroyed in reverse.
    std::vector<std::string> m_log;
    CRecordingSite m_site;
    CXTPCommandBars m_commandBars;
    CLoggingBar m_source{"source", m_log};
    CLoggingBar m_target{"target", m_log};
    CXTPControl* m_pControl = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(CustomizeDropSource, ReleasingWithoutMovingCancelsAndTellsNoBar)
{
    // The release is already queued when the loop starts, so the drag ends before any move could
    // reach a bar.
    plat::input::Release();
    EXPECT_EQ(Drag(), CXTPCustomizeDropSource::kCancelled);
    EXPECT_EQ(m_log, Log{});
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_EQ(::GetCursor(), ::LoadCursor(NULL, IDC_ARROW));
    EXPECT_EQ(m_source.GetControlCount(), 1);
}

TEST_F(CustomizeDropSource, APlainDropMovesAndCtrlHeldAtTheReleaseCopies)
{
    struct Case
    {
        const char* name;
        BOOL bCtrl;
        DROPEFFECT effect;
        const char* cursor;
    } cases[] = {{"plain", FALSE, DROPEFFECT_MOVE, "m"}, {"ctrl", TRUE, DROPEFFECT_COPY, "c"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_log.clear();
        if (c.bCtrl)
            plat::input::KeyDown(VK_CONTROL);
        // The first move onto a bar yields only "enter". It takes the second, separate move to
        // yield "over", which is where the cursor is logged.
        plat::input::MoveMouse(50, 110);
        MoveApart(60, 112);
        plat::input::Release();
        EXPECT_EQ(Drag(), c.effect);
        // Ctrl is let go only after the drag has returned, since its state at the release decides
        // between copy and move.
        if (c.bCtrl)
            plat::input::KeyUp(VK_CONTROL);
        plat::PumpMessages();
        EXPECT_EQ(m_log, (Log{"target enter", std::string("target over ") + c.cursor,
                              "target drop " + std::to_string(c.effect)}));
        // The release is at (60, 112) on the screen and the target's corner is at (10, 100), which
        // leaves (50, 12).
        EXPECT_EQ(m_target.m_ptDrop, CPoint(50, 12)) << "the drop point in the target's client area";
        // The drop used up the press made in SetUp, so the next case needs a new one, again on the
        // site and away from both bars.
        plat::input::MoveMouse(300, 60);
        plat::input::Press();
        plat::PumpMessages();
    }
}

TEST_F(CustomizeDropSource, PressingAndReleasingCtrlSwitchesTheCursorEachTime)
{
    // The Ctrl events between the moves keep them apart, so MoveApart is not needed. The first
    // move enters, and the next three log c, m and c.
    plat::input::MoveMouse(50, 110);
    plat::input::KeyDown(VK_CONTROL);
    plat::input::MoveMouse(51, 110);
    plat::input::KeyUp(VK_CONTROL);
    plat::input::MoveMouse(52, 110);
    plat::input::KeyDown(VK_CONTROL);
    plat::input::MoveMouse(53, 110);
    plat::input::Release();
    EXPECT_EQ(Drag(), DROPEFFECT_COPY);
    plat::input::KeyUp(VK_CONTROL);
    plat::PumpMessages();
    EXPECT_EQ(m_log, (Log{"target enter", "target over c", "target over m", "target over c", "target drop 1"}));
}

TEST_F(CustomizeDropSource, EscAndTheRightButtonCancelAndTheTargetStillHearsItsLeave)
{
    for (int nWay = 0; nWay < 2; ++nWay)
    {
        SCOPED_TRACE(nWay == 0 ? "Esc" : "right button");
        m_log.clear();
        // The second round moves to x = 51, because the pointer is still at 50 from the first.
        // Neither round releases the left button, so the second drag starts with it still down.
        plat::input::MoveMouse(50 + nWay, 110);
        if (nWay == 0)
            plat::input::Key(VK_ESCAPE);
        else
            plat::input::Press(plat::input::Button::Right);
        EXPECT_EQ(Drag(), CXTPCustomizeDropSource::kCancelled);
        EXPECT_EQ(m_log, (Log{"target enter", "target leave"}));
        if (nWay == 1)
            plat::input::Release(plat::input::Button::Right);
        plat::PumpMessages();
        EXPECT_EQ(m_source.GetControlCount(), 1);
    }
}

TEST_F(CustomizeDropSource, MovingFromBarToBarLeavesOneAndEntersTheOtherAndNoBarGivesNoDrop)
{
    // The three points lie in the target, in the source, and on the bare site. Releasing over the
    // site gives no effect and no "drop" entry.
    plat::input::MoveMouse(50, 110);
    MoveApart(50, 20);
    MoveApart(300, 250);
    plat::input::Release();
    EXPECT_EQ(Drag(), DROPEFFECT_NONE);
    EXPECT_EQ(m_log, (Log{"target enter", "target leave", "source enter", "source leave"}));
}

TEST_F(CustomizeDropSource, ABarThatRefusesIsNoTarget)
{
    m_target.m_bAccept = FALSE;
    plat::input::MoveMouse(50, 110);
    MoveApart(51, 110);
    plat::input::Release();
    EXPECT_EQ(Drag(), DROPEFFECT_NONE);
    // A refused bar is asked again at the next move, hence two "enter" entries. As it never became
    // the target, it hears no "over", "leave" or "drop".
    EXPECT_EQ(m_log, (Log{"target enter", "target enter"}));
}

TEST_F(CustomizeDropSource, OfTwoOverlappingRegisteredBarsTheLaterWins)
{
    // A bar inside the target: the window under the pointer belongs to both.
    CLoggingBar inner("inner", m_log);
    // Joining the manager here puts the inner bar after the target. It covers the target's screen
    // area from x = 10 to 110, so the point (50, 110) lies in both.
    inner.SetCommandBars(&m_commandBars);
    ASSERT_TRUE(
        inner.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 30), &m_target, 0));
    for (BOOL bInnerLater : {TRUE, FALSE})
    {
        SCOPED_TRACE(bInnerLater ? "inner registered later" : "target registered later");
        if (!bInnerLater)
        {
            // Taking the target out and registering it again moves it behind the inner bar, which
            // reverses the winner without touching the windows.
            m_commandBars.UnregisterDropTarget(&m_target);
            m_commandBars.RegisterDropTarget(&m_target);
        }
        m_log.clear();
        plat::input::MoveMouse(50, 110);
        plat::input::Release();
        EXPECT_EQ(Drag(), DROPEFFECT_MOVE);
        const std::string strWinner = bInnerLater ? "inner" : "target";
        EXPECT_EQ(m_log, (Log{strWinner + " enter", strWinner + " drop 2"}));
        plat::input::MoveMouse(300, 60);
        plat::input::Press();
        plat::PumpMessages();
    }
    // The inner bar is a local object whose window is a child of the target, so its window has to
    // go before the object leaves scope.
    inner.DestroyBar();
}

TEST_F(CustomizeDropSource, BarsRepaintDuringTheDrag)
{
    m_target.m_bLogPaint = TRUE;
    // Leaves a paint pending when the drag starts. It must be the first entry, ahead of the
    // "enter" caused by the queued move.
    m_target.Invalidate();
    plat::input::MoveMouse(50, 110);
    plat::input::Release();
    EXPECT_EQ(Drag(), DROPEFFECT_MOVE);
    ASSERT_GE(m_log.size(), 2u);
    EXPECT_EQ(m_log[0], "target paint") << "before the first input is taken";
}

TEST_F(CustomizeDropSource, AQuitMetInsideIsPostedAgainAndCancels)
{
    ::PostQuitMessage(7);
    EXPECT_EQ(Drag(), CXTPCustomizeDropSource::kCancelled);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    MSG msg;
    // Takes the quit message off the queue again, as it would otherwise end a later message loop.
    // The exit code 7 must have survived the reposting.
    ASSERT_TRUE(::PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(CustomizeDropSource, LosingTheCaptureCancels)
{
    // The timer message is dispatched to the site while the modal loop runs, so the capture is
    // lost in the middle of the drag.
    m_site.m_onMessage = [](UINT message, WPARAM, LPARAM, LRESULT*)
    {
        if (message == WM_TIMER)
            ::ReleaseCapture();
        return FALSE;
    };
    m_site.SetTimer(1, 10, nullptr);
    plat::input::MoveMouse(50, 110);
    // A wait of 20 is longer than the timer's period of 10, so a tick falls within the drag, after
    // the target has been entered.
    plat::input::Wait(20);
    EXPECT_EQ(Drag(), CXTPCustomizeDropSource::kCancelled);
    m_site.KillTimer(1);
    EXPECT_EQ(m_log, (Log{"target enter", "target leave"}));
}

TEST_F(CustomizeDropSource, WithoutASiteOrManagerNothingRuns)
{
    // This source was not obtained from a manager, so it has no site to run on. The second half
    // takes the site away from a real manager instead.
    CXTPCustomizeDropSource orphan;
    EXPECT_EQ(orphan.DoDragDrop(m_pControl), DROPEFFECT_NONE);
    m_commandBars.SetSite(nullptr);
    EXPECT_EQ(Drag(), DROPEFFECT_NONE);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

TEST_F(CustomizeDropSource, AControlFromOutsideShowsTheCopyCursorOverABar)
{
    plat::input::MoveMouse(50, 110);
    MoveApart(51, 110);
    plat::input::Release();
    // The second argument marks the control as coming from outside. It changes the cursor to copy,
    // while the returned and logged effect remains a move (2).
    EXPECT_EQ(m_commandBars.GetDropSource()->DoDragDrop(m_pControl, TRUE), DROPEFFECT_MOVE);
    EXPECT_EQ(m_log, (Log{"target enter", "target over c", "target drop 2"}));
}

} // namespace
