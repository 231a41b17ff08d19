// The mouse manager with fake tracked bars and synthetic input: outside clicks, trusted and
// input-method windows, duplicate moves, locked bars, the swallowed button-up, the capture count,
// the cursor refresh after the last bar, PreviewTrackLost, and mouse-leave on the virtual clock.
#include "tests/toolkit/common/hooks/HookTestSupport.h"
#include "toolkit/common/hooks/XTPMouseManager.h"

#include "platform/win/UserTesting.h"

#include <memory>
#include <string>
#include <vector>

using namespace tktest;
using Names = std::vector<std::string>;
namespace input = plat::input;

namespace
{

// Lays out three windows whose places the tests rely on: the menu across 0..300 by 0..20, the
// popup below it at 20..140 by 20..220, and another window apart at 400..700 by 100..400. So
// 60,100 is on the popup and 500,300 is outside both bars.
class MouseManager : public HookTest
{
protected:
    void SetUp() override
    {
        HookTest::SetUp();
        m_pMenu = std::make_unique<CFakeBar>("menu", CRect(0, 0, 300, 20));
        m_pPopup = std::make_unique<CFakeBar>("popup", CRect(20, 20, 140, 220));
        m_hOther = RecorderWindow("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(400, 100, 700, 400));
    }
    void TearDown() override
    {
        // The bars go while the base fixture is still set up, because destroying them destroys
        // their windows and touches the manager.
        m_pPopup.reset();
        m_pMenu.reset();
        HookTest::TearDown();
    }
    // The menu goes in first, and this order is the one in which the bars are later told that
    // tracking ended. The journal is cleared last, so entries from getting ready do not count.
    void TrackBoth()
    {
        XTPMouseManager()->SetTrack(m_pMenu.get());
        XTPMouseManager()->SetTrack(m_pPopup.get());
        Journal().clear();
    }
    // Input takes effect when messages are pumped, so each call is a finished step; press, move
    // and release can be checked one by one.
    static void Run(const std::function<void()>& fnInput)
    {
        fnInput();
        plat::PumpMessages();
    }

    std::unique_ptr<CFakeBar> m_pMenu, m_pPopup;
    HWND m_hOther = NULL;
};

// The bars that were told their tracking ended, in order.
Names TrackLost()
{
    Names names;
    for (const std::string& event : BarEvents())
    {
        // A click also moves the cursor, so the bars may have move entries as well; those are left
        // out here.
        if (event.find(":tracklost") != std::string::npos)
            names.push_back(event);
    }
    return names;
}

// A click at a screen point with one button, and whether it must end tracking.
struct ClickCase
{
    const char* what;
    CPoint point;
    input::Button button;
    bool bClosed;
};

// Each row starts with both bars tracked and clicks once. Being in the trusted list is not enough,
// since the window must also be visible, whereas the input-method window is excused without being
// listed.
TEST_F(MouseManager, AClickOutsideTheBarsClosesThemUnlessItLandsInAVisibleTrustedOrInputMethodWindow)
{
    const HWND hTrusted = RecorderWindow("list", WS_POPUP | WS_VISIBLE, CRect(150, 300, 250, 400));
    // Created without WS_VISIBLE inside the other window's area, so a click at 500,200 really
    // lands in the other window.
    const HWND hHiddenTrusted = RecorderWindow("hidden list", WS_POPUP, CRect(450, 150, 550, 250));
    // The last argument picks the class with CS_IME, which is the one thing that sets this window
    // apart from the other recorders.
    RecorderWindow("ime", WS_POPUP | WS_VISIBLE, CRect(300, 450, 380, 500), NULL, 0, true);
    XTPMouseManager()->AddTrustedWindow(hTrusted);
    XTPMouseManager()->AddTrustedWindow(hHiddenTrusted);
    const ClickCase cases[] = {
        {"the caption of another window", CPoint(500, 105), input::Button::Left, true},
        {"another window's client area", CPoint(500, 300), input::Button::Left, true},
        {"another window, right button", CPoint(500, 300), input::Button::Right, true},
        {"another window, middle button", CPoint(500, 300), input::Button::Middle, true},
        {"a visible trusted window", CPoint(200, 350), input::Button::Left, false},
        {"where a hidden trusted window stands", CPoint(500, 200), input::Button::Left, true},
        {"an input-method window", CPoint(340, 470), input::Button::Left, false},
        {"inside a tracked bar", CPoint(60, 100), input::Button::Left, false},
    };
    for (const ClickCase& c : cases)
    {
        TrackBoth();
        Run([&] { input::Click(c.point.x, c.point.y, c.button); });
        if (c.bClosed)
        {
            EXPECT_EQ(TrackLost(), (Names{"menu:tracklost", "popup:tracklost"})) << c.what;
            EXPECT_TRUE(XTPMouseManager()->GetTrackArray().IsEmpty()) << c.what;
        }
        else
        {
            EXPECT_TRUE(TrackLost().empty()) << c.what;
            EXPECT_EQ(XTPMouseManager()->GetTrackArray().GetSize(), 2) << c.what;
        }
        // Where the click closed nothing, the bars are still tracked; taking them out lets the
        // next row start from an empty array.
        XTPMouseManager()->RemoveTrack(m_pPopup.get());
        XTPMouseManager()->RemoveTrack(m_pMenu.get());
    }
    // The caption click still reached its window: the hook watches, it does not take.
    TrackBoth();
    // The point is 5 pixels below the window's top edge, in its caption, so the press arrives as a
    // non-client message.
    Run([] { input::Click(500, 105); });
    EXPECT_EQ(WhoSaw(WM_NCLBUTTONDOWN), Names{"other"});
}

// Checks two things while bars track: which bars hear of a move and in what coordinates, and that
// a move to an unchanged position is kept from the window. Once nothing is tracked, the repeated
// move gets through again.
TEST_F(MouseManager, MovesReachTheUnlockedBarsInClientPointsAndAMoveAtTheSameSpotReachesTheApplicationOnce)
{
    TrackBoth();
    m_pMenu->m_nLockRecurse = 1;
    Run([] { input::MoveMouse(500, 300); });
    // The popup's client area starts at 20,20 on the screen, so 500,300 becomes 480,280. The
    // result is not clipped to the bar, and it may lie far outside it.
    EXPECT_EQ(BarEvents(), Names{"popup:move 480,280"}) << "the locked bar ignores the mouse";
    EXPECT_EQ(WhoSaw(WM_MOUSEMOVE), Names{"other"});

    // SetCursorPos where the cursor is reports a move there again: swallowed while bars track.
    Journal().clear();
    Run([] { ::SetCursorPos(500, 300); });
    EXPECT_TRUE(WhoSaw(WM_MOUSEMOVE).empty());
    EXPECT_TRUE(BarEvents().empty());

    m_pMenu->m_nLockRecurse = 0;
    XTPMouseManager()->RemoveTrack(m_pPopup.get());
    XTPMouseManager()->RemoveTrack(m_pMenu.get()); // the cursor refresh: one more move
    // The refresh move is delivered and cleared here; left in the queue it would count as a second
    // move below.
    plat::PumpMessages();
    Journal().clear();
    Run([] { ::SetCursorPos(500, 300); });
    EXPECT_EQ(WhoSaw(WM_MOUSEMOVE), Names{"other"}) << "with nothing tracked every move goes through";
}

// Clicks are judged by the lock state of the bar they hit. On an unlocked bar nothing closes; on
// the locked menu the unlocked bars are told to go while the menu stays tracked.
TEST_F(MouseManager, AClickOnALockedBarClosesOnlyTheUnlockedBarsEachOnceAndAClickOnAnUnlockedBarNothing)
{
    // The first bar locked (a modal popup over the menu), three unlocked popups after it.
    auto pSub1 = std::make_unique<CFakeBar>("sub1", CRect(140, 40, 240, 140));
    auto pSub2 = std::make_unique<CFakeBar>("sub2", CRect(240, 60, 340, 160));
    TrackBoth();
    XTPMouseManager()->SetTrack(pSub1.get());
    XTPMouseManager()->SetTrack(pSub2.get());
    m_pMenu->m_nLockRecurse = 1;
    // Closing the popup closes the sub-popup it opened as well.
    m_pPopup->m_fnOnTrackLost = [&] { XTPMouseManager()->RemoveTrack(pSub1.get()); };

    // 200,100 lies within sub1, which spans 140..240 by 40..140.
    Run([] { input::Click(200, 100); }); // on sub1: unlocked, nothing happens
    EXPECT_TRUE(BarEvents().empty());
    Run([] { input::MoveMouse(50, 10); }); // a move over the locked bar: nothing either
    EXPECT_TRUE(BarEvents().empty());

    Run([] { input::Press(); }); // the press alone: its button-up would ask again
    // The array starts as menu, popup, sub1, sub2. Telling the popup removes sub1 and then the
    // popup itself, which leaves menu, sub2. Now sub2 has the popup's old index, so a walk that
    // simply stepped on would miss it.
    EXPECT_EQ(BarEvents(), (Names{"popup:tracklost", "sub2:tracklost"}))
        << "sub1 left with the popup; sub2 moved into its place and is not skipped";
    Run([] { input::Release(); });
    // ASSERT, because the next line reads element 0, which must exist.
    ASSERT_EQ(XTPMouseManager()->GetTrackArray().GetSize(), 1);
    EXPECT_EQ(XTPMouseManager()->GetTrackArray()[0], m_pMenu.get());
    m_pMenu->m_nLockRecurse = 0;
}

TEST_F(MouseManager, SendTrackLostTellsEachBarOnceOldestFirstAndTakesOutABarThatStays)
{
    // The last argument makes this bar stay in the array when it is told, so the manager has to
    // take it out itself.
    auto pStubborn = std::make_unique<CFakeBar>("stubborn", CRect(200, 200, 260, 260), false);
    TrackBoth();
    XTPMouseManager()->SetTrack(pStubborn.get());
    XTPMouseManager()->SendTrackLost();
    // "stubborn" is listed once: a loop that kept telling the first bar until the array was empty
    // would repeat it without end.
    EXPECT_EQ(BarEvents(), (Names{"menu:tracklost", "popup:tracklost", "stubborn:tracklost"}));
    EXPECT_TRUE(XTPMouseManager()->GetTrackArray().IsEmpty());
}

// After the last bar has left, the window under an unmoved cursor would hear nothing of it. The
// test leaves the cursor where it is and expects one move from the manager.
TEST_F(MouseManager, TheLastBarLeavingRefreshesTheCursorSoTheWindowNowUnderItHearsOfTheMouse)
{
    // The popup stands over the other window; closing it hides it and then leaves tracking, so the
    // fresh move goes to the window beneath.
    ::SetWindowPos(m_pPopup->m_hWnd, HWND_TOP, 450, 150, 100, 100, SWP_NOACTIVATE);
    // The cursor goes to 500,200, inside the popup's new place, and that move is delivered before
    // TrackBoth clears the journal.
    Run([] { input::MoveMouse(500, 200); });
    TrackBoth();
    // Runs before the bar leaves tracking, so the popup is already hidden when the fresh move
    // looks for its window.
    m_pPopup->m_fnOnTrackLost = [&] { ::ShowWindow(m_pPopup->m_hWnd, SW_HIDE); };
    XTPMouseManager()->SendTrackLost();
    plat::PumpMessages();
    EXPECT_EQ(WhoSaw(WM_MOUSEMOVE), Names{"other"});

    // Removing the last bar directly does the same; removing one of two does not.
    TrackBoth();
    // One bar remains, so no move may come; the check below would see it, because messages are
    // pumped first.
    XTPMouseManager()->RemoveTrack(m_pMenu.get());
    plat::PumpMessages();
    EXPECT_TRUE(WhoSaw(WM_MOUSEMOVE).empty());
    XTPMouseManager()->RemoveTrack(m_pPopup.get());
    plat::PumpMessages();
    EXPECT_EQ(WhoSaw(WM_MOUSEMOVE), Names{"other"});
}

// The flag lasts for one button-up. A press clears it, a swallowed release uses it up, and taking
// a bar out of tracking clears it as well.
TEST_F(MouseManager, TheSwallowFlagEatsTheButtonUpOfThePressThatOpenedAPopup)
{
    TrackBoth();
    // The bar sets the flag while it handles the press (the hook cleared it as the press came).
    XTPMouseManager()->SetSwallowButtonUp(TRUE);
    Run([] { input::MoveMouse(60, 100); });
    Run([] { input::Press(); });
    EXPECT_FALSE(XTPMouseManager()->IsSwallowButtonUp()) << "a press clears it";
    // Set between press and release, just as a bar would while handling the press; set earlier it
    // would not survive the press.
    XTPMouseManager()->SetSwallowButtonUp(TRUE);
    Run([] { input::Release(); });
    EXPECT_EQ(WhoSaw(WM_LBUTTONDOWN), Names{"popup"});
    EXPECT_TRUE(WhoSaw(WM_LBUTTONUP).empty());
    EXPECT_FALSE(XTPMouseManager()->IsSwallowButtonUp());

    // The flag is used up, so this release is delivered and is the first one in the journal.
    Run([] { input::Click(60, 100); });
    EXPECT_EQ(WhoSaw(WM_LBUTTONUP), Names{"popup"}) << "only the one button-up";
    XTPMouseManager()->SetSwallowButtonUp(TRUE);
    XTPMouseManager()->RemoveTrack(m_pPopup.get());
    EXPECT_FALSE(XTPMouseManager()->IsSwallowButtonUp()) << "leaving tracking clears it";
}

// The same drag, pressed on the popup and released over the other window, is done twice. With the
// count positive the release reaches the window and nothing closes; with the count back at zero
// the release ends tracking.
TEST_F(MouseManager, APositiveCaptureCountKeepsAButtonUpOutsideFromEndingTracking)
{
    TrackBoth();
    XTPMouseManager()->LockMouseMove();
    Run([] { input::MoveMouse(60, 100); });
    Run([] { input::Press(); });
    Run([] { input::MoveMouse(500, 300); });
    Run([] { input::Release(); }); // released over another window
    EXPECT_EQ(WhoSaw(WM_LBUTTONUP), Names{"other"});
    EXPECT_TRUE(TrackLost().empty());
    EXPECT_EQ(XTPMouseManager()->GetTrackArray().GetSize(), 2);

    XTPMouseManager()->UnlockMouseMove();
    Run([] { input::MoveMouse(60, 100); });
    Run([] { input::Press(); });
    Run([] { input::MoveMouse(500, 300); });
    // Cleared just before the release, so the two entries below come from the button-up and not
    // from the press or the move.
    Journal().clear();
    Run([] { input::Release(); });
    EXPECT_EQ(TrackLost(), (Names{"menu:tracklost", "popup:tracklost"}));
}

// Follows the selection, the lock counts and a bar's destruction through one manager. Clearing
// happens when the array goes from empty to one bar and a different bar is selected.
TEST_F(MouseManager, TheFirstBarTrackedClearsTheSelectionOfAnotherSelectedBar)
{
    XTPMouseManager()->SetSelected(m_pMenu.get());
    XTPMouseManager()->SetTrack(m_pMenu.get());
    EXPECT_TRUE(BarEvents().empty()) << "the selected bar itself starts tracking";
    XTPMouseManager()->RemoveTrack(m_pMenu.get());

    // The menu is still the selected bar here, so the popup as first bar clears it. Adding the
    // popup again changes nothing, and the menu comes second, which leaves two bars and one clear.
    XTPMouseManager()->SetTrack(m_pPopup.get());
    XTPMouseManager()->SetTrack(m_pPopup.get());
    XTPMouseManager()->SetTrack(m_pMenu.get());
    EXPECT_EQ(BarEvents(), Names{"menu:clear"}) << "once, as the first bar came";
    EXPECT_EQ(XTPMouseManager()->GetTrackArray().GetSize(), 2);

    EXPECT_FALSE(XTPMouseManager()->IsTrackedLock(m_pPopup.get()));
    // Asking with no bar counts as locked.
    EXPECT_TRUE(XTPMouseManager()->IsTrackedLock(nullptr));
    // Changes the lock count of the tracked bars by one, up with TRUE and down with FALSE, so the
    // two calls have to be paired.
    XTPMouseManager()->LockTrackRecurse(TRUE);
    EXPECT_TRUE(XTPMouseManager()->IsTrackedLock(m_pPopup.get()));
    EXPECT_EQ(m_pMenu->m_nLockRecurse, 1);
    XTPMouseManager()->LockTrackRecurse(FALSE);
    EXPECT_EQ(m_pPopup->m_nLockRecurse, 0);

    // A bar that goes leaves the manager with nothing pointing at it.
    auto pGone = std::make_unique<CFakeBar>("gone", CRect(500, 500, 600, 600));
    XTPMouseManager()->SetTrack(pGone.get());
    XTPMouseManager()->SetSelected(pGone.get());
    // The fake bar's own destructor just destroys its window; leaving the array and the selection
    // comes from its base class.
    pGone.reset();
    EXPECT_EQ(XTPMouseManager()->GetTrackArray().GetSize(), 2);
    EXPECT_EQ(XTPMouseManager()->GetSelected(), nullptr);
}

// The cursor position, the lock counts and the message that go into one question, and the answer
// expected.
struct PreviewCase
{
    const char* what;
    UINT message;
    CPoint cursor;
    bool bTracking;
    int nPopupLock;  // the lock count of the bar under the cursor (the popup)
    int nAskingLock; // the lock count of the bar that asks (the menu)
    bool bTrackLost;
};

// PreviewTrackLost is asked directly and no button is pressed, so the rows show its decision
// alone. A lock matters through the pair: on a locked bar, a locked asker keeps tracking and an
// unlocked one ends it.
TEST_F(MouseManager, PreviewTrackLostDecidesWhetherAPressEndsTracking)
{
    const HWND hTrusted = RecorderWindow("list", WS_POPUP | WS_VISIBLE, CRect(150, 300, 250, 400));
    XTPMouseManager()->AddTrustedWindow(hTrusted);
    RecorderWindow("ime", WS_POPUP | WS_VISIBLE, CRect(300, 450, 380, 500), NULL, 0, true);
    // One point for each kind of place. The last lies outside all windows created here.
    const CPoint onPopup(60, 100), onOther(500, 300), onTrusted(200, 350), onIme(340, 470), onNothing(1000, 800);
    const PreviewCase cases[] = {
        {"left press on another window", WM_LBUTTONDOWN, onOther, true, 0, 0, true},
        {"right press", WM_RBUTTONDOWN, onOther, true, 0, 0, true},
        {"middle press", WM_MBUTTONDOWN, onOther, true, 0, 0, true},
        {"non-client left press", WM_NCLBUTTONDOWN, onOther, true, 0, 0, true},
        {"non-client right press", WM_NCRBUTTONDOWN, onOther, true, 0, 0, true},
        {"non-client middle press", WM_NCMBUTTONDOWN, onOther, true, 0, 0, false},
        {"button release", WM_LBUTTONUP, onOther, true, 0, 0, false},
        {"move", WM_MOUSEMOVE, onOther, true, 0, 0, false},
        {"on an unlocked bar", WM_LBUTTONDOWN, onPopup, true, 0, 0, false},
        {"on a locked bar, asked by a locked bar", WM_LBUTTONDOWN, onPopup, true, 1, 1, false},
        {"on a locked bar, asked by an unlocked bar", WM_LBUTTONDOWN, onPopup, true, 1, 0, true},
        {"nothing tracked", WM_LBUTTONDOWN, onPopup, false, 0, 0, true},
        {"in a trusted window", WM_LBUTTONDOWN, onTrusted, true, 0, 0, false},
        {"in an input-method window", WM_LBUTTONDOWN, onIme, true, 0, 0, false},
        {"where no window is", WM_LBUTTONDOWN, onNothing, true, 0, 0, true},
    };
    for (const PreviewCase& c : cases)
    {
        // In the row without tracking the bars still exist and the cursor is on the popup, yet the
        // answer is TRUE: it is the track array that counts, not the window.
        if (c.bTracking)
            TrackBoth();
        m_pPopup->m_nLockRecurse = c.nPopupLock;
        m_pMenu->m_nLockRecurse = c.nAskingLock;
        // The call takes no point, so the cursor has to stand at the right place before the
        // question.
        Run([&] { input::MoveMouse(c.cursor.x, c.cursor.y); });
        EXPECT_EQ(XTPMouseManager()->PreviewTrackLost(m_pMenu.get(), c.message), c.bTrackLost) << c.what;
        // The bars outlive the row, so the counts go back to 0 for the next one.
        m_pPopup->m_nLockRecurse = m_pMenu->m_nLockRecurse = 0;
        XTPMouseManager()->RemoveTrack(m_pPopup.get());
        XTPMouseManager()->RemoveTrack(m_pMenu.get());
    }
}

// Clicks the same point twice and changes just the popup's answer, so the difference comes from
// IsPointInside and not from where the click lands.
TEST_F(MouseManager, ABarThatDefersToTheWindowUnderThePointOwnsItsChildWindows)
{
    // A bar that answers 0 leaves it to the window under the point: its own child windows count as
    // inside; one that answers -2 keeps even them out.
    const HWND hChild = RecorderWindow("child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 30, 30), m_pPopup->m_hWnd);
    ASSERT_TRUE(hChild);
    TrackBoth();
    m_pPopup->m_nInside = 0;
    Run([] { input::Click(30, 30); });
    EXPECT_TRUE(BarEvents().empty());
    m_pPopup->m_nInside = -2;
    Run([] { input::Click(30, 30); });
    EXPECT_EQ(TrackLost(), (Names{"menu:tracklost", "popup:tracklost"}));
}

// --- mouse-leave emulation ------------------------------------------------------------------------

TEST_F(MouseManager, SwitchingTheTrackedWindowGivesThePreviousOneItsLeaveAtOnce)
{
    // The two windows stand side by side and the cursor is in the first one, so it is already
    // outside the second when tracking switches.
    const HWND hA = RecorderWindow("a", WS_POPUP | WS_VISIBLE, CRect(0, 300, 100, 400));
    const HWND hB = RecorderWindow("b", WS_POPUP | WS_VISIBLE, CRect(100, 300, 200, 400));
    Run([] { input::MoveMouse(50, 350); });
    XTPMouseManager()->TrackMouseLeave(hA);
    XTPMouseManager()->TrackMouseLeave(hA); // the same window: nothing
    EXPECT_TRUE(WhoSaw(WM_MOUSELEAVE).empty());
    XTPMouseManager()->TrackMouseLeave(hB);
    EXPECT_EQ(WhoSaw(WM_MOUSELEAVE), Names{"a"}) << "sent, before any message is pumped";
    EXPECT_EQ(XTPMouseManager()->GetMouseLeaveWindow(), hB);
    // Ten ticks pass. The cursor was outside "b" from the start, so "b" gets its leave, and a
    // timer that went on afterwards would show as a repeated entry.
    plat::RunFor(500);
    EXPECT_EQ(WhoSaw(WM_MOUSELEAVE), (Names{"a", "b"})) << "a's timer went with it; b was left";
}

// Leaving is noticed by a periodic check, not by the move itself. The virtual clock lets the test
// stop one millisecond before a tick and then step onto it.
TEST_F(MouseManager, LeavingTheWindowPostsItsLeaveAtTheNextFiftyMillisecondTick)
{
    const HWND hA = RecorderWindow("a", WS_POPUP | WS_VISIBLE, CRect(0, 300, 100, 400));
    Run([] { input::MoveMouse(50, 350); });
    XTPMouseManager()->TrackMouseLeave(hA);
    plat::RunFor(120); // ticks at 50 and 100 find the cursor inside
    EXPECT_TRUE(WhoSaw(WM_MOUSELEAVE).empty());
    Run([] { input::MoveMouse(500, 600); });
    // 120 ms have run already, so 29 more make 149 and the single one after that reaches 150, the
    // third tick.
    plat::RunFor(29);
    EXPECT_TRUE(WhoSaw(WM_MOUSELEAVE).empty()) << "not before the tick at 150";
    plat::RunFor(1);
    EXPECT_EQ(WhoSaw(WM_MOUSELEAVE), Names{"a"});
    // Reporting the leave also ends the tracking, which is why the next 200 ms bring nothing more.
    EXPECT_EQ(XTPMouseManager()->GetMouseLeaveWindow(), nullptr);
    plat::RunFor(200);
    EXPECT_EQ(WhoSaw(WM_MOUSELEAVE), Names{"a"}) << "once";
}

// The cursor is over the child in both rounds; what differs is the active window. With another
// window active, the child gets its leave although the mouse never left it.
TEST_F(MouseManager, AChildCountsAsInsideOnlyWhileItsTopLevelWindowIsActive)
{
    for (const bool bActive : {true, false})
    {
        const HWND hTop = RecorderWindow("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 300, 200, 500));
        const HWND hChild = RecorderWindow("child", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110), hTop);
        ::SetForegroundWindow(bActive ? hTop : m_hOther);
        // The child starts 10 pixels into the client area and is 100 pixels high, so 60,380 stays
        // within it for a caption and frame of up to 70 pixels.
        Run([] { input::MoveMouse(60, 380); });
        Journal().clear();
        XTPMouseManager()->TrackMouseLeave(hChild);
        // 60 ms holds one tick, the one at 50, which is enough to decide.
        plat::RunFor(60);
        EXPECT_EQ(WhoSaw(WM_MOUSELEAVE), bActive ? Names{} : Names{"child"}) << "active: " << bActive;
        // Ends tracking before the window is destroyed, so the next round starts with no window
        // tracked.
        XTPMouseManager()->TrackMouseLeave(NULL);
        ::DestroyWindow(hTop);
    }
}

// Destroys the window while it is tracked. The ticks that follow find it gone and no leave is
// recorded, and tracking another window afterwards must work as if nothing had been tracked
// before.
TEST_F(MouseManager, ADestroyedWindowStopsTheTimer)
{
    const HWND hA = RecorderWindow("a", WS_POPUP | WS_VISIBLE, CRect(0, 300, 100, 400));
    const HWND hB = RecorderWindow("b", WS_POPUP | WS_VISIBLE, CRect(100, 300, 200, 400));
    Run([] { input::MoveMouse(50, 350); });
    XTPMouseManager()->TrackMouseLeave(hA);
    ::DestroyWindow(hA);
    Run([] { input::MoveMouse(500, 600); });
    // Four tick lengths with the cursor well away from the old place, so a leave would have had
    // time to come.
    plat::RunFor(200);
    EXPECT_TRUE(WhoSaw(WM_MOUSELEAVE).empty());
    XTPMouseManager()->TrackMouseLeave(hB);
    EXPECT_TRUE(WhoSaw(WM_MOUSELEAVE).empty()) << "nothing is sent to a window that is gone";
    // The cursor is at 500,600, outside "b", so the first tick after tracking began reports it.
    // This shows that the timer starts again.
    plat::RunFor(50);
    EXPECT_EQ(WhoSaw(WM_MOUSELEAVE), Names{"b"});
}

} // namespace
