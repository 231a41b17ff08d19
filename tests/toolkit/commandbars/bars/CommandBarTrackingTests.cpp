// A tracking command bar: entering and leaving tracking, the keys it maps by direction, and the
// access-key search.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/hooks/XTPKeyboardManager.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "tests/support/platform/Pixels.h"

#include "platform/kernel/KernelTesting.h"
#include "platform/win/UserTesting.h"

#include <string>
#include <vector>

using namespace cbtest;

namespace
{

// A button that may hold the focus and records the wheel it is given.
class CWheelButton : public CXTPControlButton
{
public:
    // The test sets the answer directly, so the wheel rules can be tried without moving the real
    // focus.
    BOOL IsFocused() const override { return m_bFocused; }
    BOOL OnHookMouseWheel(UINT nFlags, short zDelta, CPoint pt) override
    {
        m_arrWheels.push_back({nFlags, zDelta, pt});
        return TRUE;
    }
    struct Wheel
    {
        UINT nFlags;
        short zDelta;
        CPoint pt;
    };
    BOOL m_bFocused = FALSE;
    std::vector<Wheel> m_arrWheels;
};

// There is no common SetUp: each test calls MakeBar with its own position and captions, and may do
// so again after destroying both the bar and the site.
class CommandBarTracking : public CommandBarsTest
{
protected:
    void TearDown() override
    {
        // The bar's window is owned by the site, so it is taken down first.
        m_bar.DestroyBar();
        m_site.DestroyWindow();
        CommandBarsTest::TearDown();
    }

    // The bar as a window owned by the site, its buttons side by side (or stacked) at 20 pixels.
    void MakeBar(XTPBarPosition position, std::vector<const char*> captions, DWORD dwExStyle = 0)
    {
        // The site needs its window first because the bar is created with it as owner. A failed
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(m_site.CreateSite());
        m_bar.SetPosition(position);
        const BOOL bVertical = position == xtpBarLeft || position == xtpBarRight;
        for (size_t i = 0; i < captions.size(); ++i)
        {
            // Ids run from 200 in the order of the captions, so \"command 203\" in the site's log
            // means the fourth button.
            CXTPControl* pControl = m_bar.GetControls()->AddNew(xtpControlButton, 200 + (int)i);
            pControl->SetCaption(captions[i]);
            const int n = (int)i * 20;
            // Button 2 gets x 40 to 60 in a row, or y 40 to 60 in a column.
            pControl->SetRect(bVertical ? CRect(0, n, 20, n + 20) : CRect(n, 0, n + 20, 20));
        }
        m_bar.SetSite(&m_site);
        // The reading order comes from the extended style given at creation, so a test that needs
        // another one has to build a new window.
        ASSERT_TRUE(m_bar.CreateEx(dwExStyle, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE,
                                   CRect(10, 10, 200, 200), &m_site, 0));
    }

    CRecordingSite m_site;
    CXTPCommandBar m_bar;
};

// Follows one bar through the whole cycle. The return value tells whether tracking really began or
// ended; the mode itself can change without that.
TEST_F(CommandBarTracking, EnteringAndLeavingRegistersWithTheThreadManagersAndSelectsTheFirstReachableControl)
{
    MakeBar(xtpBarTop, {"A", "B", "C"});
    m_bar.SetType(xtpBarTypeMenuBar);
    m_bar.GetControl(0)->SetFlags(xtpFlagSkipFocus);
    std::vector<UINT> arrMessages;
    // Counts only notices about this bar and returns FALSE, so the site listens without taking the
    // message.
    m_site.m_onMessage = [&](UINT message, WPARAM, LPARAM lParam, LRESULT*)
    {
        if (message == WM_XTP_INITMENUTRACKING && lParam == (LPARAM)&m_bar)
            arrMessages.push_back(message);
        return FALSE;
    };

    // The second argument asks for a selection at the start. Index 0 skips focus, so the search
    // moves on to 1.
    EXPECT_TRUE(m_bar.SetTrackingMode(1, TRUE, TRUE));
    EXPECT_EQ(m_bar.GetTrackingMode(), 1);
    EXPECT_EQ(arrMessages.size(), 1u) << "a menu bar tells the site once";
    EXPECT_EQ(m_bar.GetSelectedIndex(), 1) << "the control that skips focus is passed by";
    // 2 marks a selection made from the keyboard, where 1 would mean the mouse.
    EXPECT_EQ(m_bar.GetSelected()->GetSelected(), 2);
    EXPECT_TRUE(XTPMouseManager()->IsTracked(&m_bar));
    EXPECT_TRUE(XTPKeyboardManager()->IsHooked(&m_bar));

    EXPECT_FALSE(m_bar.SetTrackingMode(2)) << "already tracking: only the mode is stored";
    EXPECT_EQ(m_bar.GetTrackingMode(), 2);

    EXPECT_TRUE(m_bar.SetTrackingMode(0, TRUE));
    // Leaving twice is harmless: the second call finds nothing to end and reports FALSE.
    EXPECT_FALSE(m_bar.SetTrackingMode(0));
    EXPECT_EQ(m_bar.GetTrackingMode(), 0);
    EXPECT_EQ(m_bar.GetSelectedIndex(), -1);
    EXPECT_FALSE(XTPMouseManager()->IsTracked(&m_bar));
    EXPECT_FALSE(XTPKeyboardManager()->IsHooked(&m_bar));

    // Every control skipping focus: nothing to select.
    for (int i = 0; i < m_bar.GetControlCount(); ++i)
        m_bar.GetControl(i)->SetFlags(xtpFlagSkipFocus);
    // Tracking still begins and returns TRUE; having nothing to select is not a failure.
    EXPECT_TRUE(m_bar.SetTrackingMode(1, TRUE, TRUE));
    EXPECT_EQ(m_bar.GetSelectedIndex(), -1);
}

// One key press on a bar of four buttons: the selection before it and the selection expected after
// it.
struct KeyCase
{
    XTPBarPosition position;
    BOOL bRTL;
    UINT nKey;
    int nFrom;
    int nExpected;
};

TEST_F(CommandBarTracking, ArrowsHomeEndAndTabMoveTheSelectionByTheBarsDirection)
{
    // The arrows along the bar move by one and wrap, so LEFT from 0 gives 3. Right-to-left swaps
    // LEFT and RIGHT. Arrows across the bar leave the selection where it was, as DOWN at 1 does on
    // a top bar.
    const KeyCase cases[] = {
        {xtpBarTop, FALSE, VK_RIGHT, 0, 1}, {xtpBarTop, FALSE, VK_LEFT, 0, 3}, {xtpBarTop, TRUE, VK_LEFT, 0, 1},
        {xtpBarTop, TRUE, VK_RIGHT, 0, 3},  {xtpBarTop, FALSE, VK_DOWN, 1, 1}, {xtpBarTop, FALSE, VK_UP, 1, 1},
        {xtpBarLeft, FALSE, VK_DOWN, 0, 1}, {xtpBarLeft, FALSE, VK_UP, 0, 3},  {xtpBarLeft, FALSE, VK_RIGHT, 1, 1},
        {xtpBarTop, FALSE, VK_END, 1, 3},   {xtpBarTop, FALSE, VK_HOME, 2, 0}, {xtpBarLeft, FALSE, VK_TAB, 3, 0},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " rtl " << c.bRTL << " key " << c.nKey);
        MakeBar(c.position, {"A", "B", "C", "D"}, c.bRTL ? WS_EX_LAYOUTRTL : 0);
        ASSERT_TRUE(m_bar.SetTrackingMode(1, FALSE, TRUE));
        m_bar.SetSelected(c.nFrom, 2);
        // The answer is 1 even for the rows where the selection stays, so an arrow that moves
        // nothing is still used up by the bar.
        EXPECT_EQ(m_bar.OnHookKeyDown(c.nKey, 0), 1);
        EXPECT_EQ(m_bar.GetSelectedIndex(), c.nExpected);
        EXPECT_EQ(m_bar.GetPopupedIndex(), -1) << "buttons open nothing";
        EXPECT_EQ(m_bar.GetTrackingMode(), 1);
        // Both are destroyed in each round so that MakeBar can create them again. This also
        // empties the bar; otherwise the next four buttons would be added to the old ones.
        m_bar.DestroyBar();
        m_site.DestroyWindow();
    }

    // SHIFT+TAB goes back, from the first round to the last.
    MakeBar(xtpBarTop, {"A", "B", "C", "D"});
    ASSERT_TRUE(m_bar.SetTrackingMode(1, FALSE, TRUE));
    m_bar.SetSelected(1, 2);
    // The key call has no argument for SHIFT, so the key must be down in the thread's key state,
    // which the pump brings up to date.
    plat::input::KeyDown(VK_SHIFT);
    plat::PumpMessages();
    EXPECT_EQ(m_bar.OnHookKeyDown(VK_TAB, 0), 1);
    EXPECT_EQ(m_bar.GetSelectedIndex(), 0);
    // From 0 the way back wraps to 3, and without SHIFT the same key goes from 3 to 0 again.
    EXPECT_EQ(m_bar.OnHookKeyDown(VK_TAB, 0), 1);
    EXPECT_EQ(m_bar.GetSelectedIndex(), 3);
    plat::input::KeyUp(VK_SHIFT);
    plat::PumpMessages();
    EXPECT_EQ(m_bar.OnHookKeyDown(VK_TAB, 0), 1);
    EXPECT_EQ(m_bar.GetSelectedIndex(), 0);
}

TEST_F(CommandBarTracking, AccessKeysPreferMarkedLettersAndExecuteOnlyAUniqueMatch)
{
    // The captions cover each kind of match: O is marked twice, S once, and P is only a first
    // letter. \"Paste &Special\" does not count for P, because its marked letter takes the place
    // of the first one.
    MakeBar(xtpBarTop, {"&Open", "&Oops", "Print", "Paste &Special", "pAge"});
    ASSERT_TRUE(m_bar.SetTrackingMode(1, FALSE, TRUE));
    plat::ClearSoundRecords();

    // Two marked O's: the first is selected and nothing runs.
    EXPECT_EQ(m_bar.OnHookKeyDown('O', 0), 1);
    EXPECT_EQ(m_bar.GetSelectedIndex(), 0);
    // The search starts after the selection: O again reaches the second.
    EXPECT_EQ(m_bar.OnHookKeyDown('O', 0), 1);
    EXPECT_EQ(m_bar.GetSelectedIndex(), 1);
    // rfind with position 0 can match only at the start, so a result of 0 means that the entry
    // begins with \"command\".
    for (const std::string& entry : m_site.m_log)
        EXPECT_NE(entry.rfind("command", 0), 0u) << "an ambiguous key executes nothing";

    // P: a first letter twice (Print, pAge, case ignored), no marked P: the first from the selection.
    EXPECT_EQ(m_bar.OnHookKeyDown('P', 0), 1);
    // The search goes on from index 1, so Print at 2 is reached before pAge at 4. With two
    // candidates it is selected and not run.
    EXPECT_EQ(m_bar.GetSelectedIndex(), 2);

    // S: marked once, unique: executed, which ends the tracking.
    EXPECT_EQ(m_bar.OnHookKeyDown('S', 0), 1);
    ASSERT_FALSE(m_site.m_log.empty());
    // The caption with the marked S is the fourth, so its id is 200 + 3.
    EXPECT_EQ(m_site.m_log.back(), "command 203");
    EXPECT_FALSE(m_bar.IsTrackingMode());

    // A key nobody offers beeps once; SHIFT and CTRL never do.
    ASSERT_TRUE(m_bar.SetTrackingMode(1, FALSE, TRUE));
    // Cleared again so that the count below covers only the three keys that follow.
    plat::ClearSoundRecords();
    m_bar.OnHookKeyDown('Z', 0);
    m_bar.OnHookKeyDown(VK_SHIFT, 0);
    m_bar.OnHookKeyDown(VK_CONTROL, 0);
    // Only the beeps: the menu sound of the command run above arrives from its own thread.
    EXPECT_EQ(plat::MessageBeepCount(), 1u);
}

TEST_F(CommandBarTracking, ReturnClicksSpaceOpensTheWindowMenuOfAMenuBarAndRowsFollowTheOverlap)
{
    MakeBar(xtpBarTop, {"A", "B"});
    m_bar.SetType(xtpBarTypeMenuBar);
    std::vector<WPARAM> arrSysCommands;
    // Answering TRUE for WM_SYSCOMMAND keeps the site from opening its window menu for real, which
    // would wait for input. Only commands with a space in lParam are recorded.
    m_site.m_onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam, LRESULT*)
    {
        if (message == WM_SYSCOMMAND && lParam == ' ')
            arrSysCommands.push_back(wParam);
        return message == WM_SYSCOMMAND;
    };
    ASSERT_TRUE(m_bar.SetTrackingMode(1, FALSE, TRUE));
    m_bar.SetSelected(1, 2);
    EXPECT_EQ(m_bar.OnHookKeyDown(VK_RETURN, 0), 1);
    EXPECT_EQ(m_site.m_log.back(), "command 201") << "RETURN clicks from the keyboard";

    // Tracking has to be started again, and its success shows that the click by RETURN had ended
    // it.
    ASSERT_TRUE(m_bar.SetTrackingMode(1, FALSE, TRUE));
    EXPECT_EQ(m_bar.OnHookKeyDown(VK_SPACE, 0), 1);
    // SC_KEYMENU with a space is the request that opens a window's system menu, and it is sent
    // exactly once.
    EXPECT_EQ(arrSysCommands, std::vector<WPARAM>{SC_KEYMENU});
    EXPECT_FALSE(m_bar.IsTrackingMode());
    m_bar.DestroyBar();
    m_site.DestroyWindow();

    // A floating bar in two rows: UP and DOWN go to the control of the other row that overlaps.
    MakeBar(xtpBarFloating, {"A", "B", "C", "D", "E"});
    // The upper row has edges at 0, 30, 60 and 90, the lower one at 0, 45 and 90. The rows do not
    // line up, so the overlap decides the target and not the position within the row.
    const CRect rects[] = {{0, 0, 30, 20}, {30, 0, 60, 20}, {60, 0, 90, 20}, {0, 20, 45, 40}, {45, 20, 90, 40}};
    for (int i = 0; i < 5; ++i)
        m_bar.GetControl(i)->SetRect(rects[i]);
    ASSERT_TRUE(m_bar.SetTrackingMode(1, FALSE, TRUE));
    EXPECT_EQ(m_bar.OnHookKeyDown(VK_DOWN, 0), 1);
    EXPECT_EQ(m_bar.GetSelectedIndex(), 0) << "nothing selected: the first";
    m_bar.SetSelected(2, 2);
    // C spans 60 to 90. D ends at 45 and does not overlap it, so E at index 4 is chosen.
    m_bar.OnHookKeyDown(VK_DOWN, 0);
    EXPECT_EQ(m_bar.GetSelectedIndex(), 4);
    // E spans 45 to 90 and overlaps both B and C. B comes first, so going down and up again need
    // not return to the start.
    m_bar.OnHookKeyDown(VK_UP, 0);
    EXPECT_EQ(m_bar.GetSelectedIndex(), 1) << "the first of the row above that overlaps";
    m_bar.SetSelected(0, 2);
    // D now spans 40 to 50 and E starts at 45, so neither lies under A, which ends at 30. The last
    // control of the row is taken.
    m_bar.GetControl(3)->SetRect(CRect(40, 20, 50, 40));
    m_bar.OnHookKeyDown(VK_DOWN, 0);
    EXPECT_EQ(m_bar.GetSelectedIndex(), 4) << "no overlap: the end of the row";
}

// On a root bar the key back (UP on a floating bar) over an enabled popup control is taken as the key
// that opens it; over a disabled one it stays the key back, which on a floating bar moves to the row
// above.
TEST_F(CommandBarTracking, TheKeyBackOverADisabledPopupControlOfAFloatingBarGoesToTheRowAbove)
{
    MakeBar(xtpBarFloating, {"A", "B"});
    CXTPControl* pPopup = m_bar.GetControls()->AddNew(xtpControlPopup, 300);
    pPopup->SetCaption("Menu");
    // Two buttons above and the popup control below them across the full 80 pixels, so it overlaps
    // both and the first one, index 0, is expected.
    m_bar.GetControl(0)->SetRect(CRect(0, 0, 40, 20));
    m_bar.GetControl(1)->SetRect(CRect(40, 0, 80, 20));
    pPopup->SetRect(CRect(0, 20, 80, 40));
    // This is what the case turns on: an enabled popup control would take UP as the key that opens
    // it.
    pPopup->SetEnabled(FALSE);
    ASSERT_TRUE(m_bar.SetTrackingMode(1, FALSE, TRUE));
    m_bar.SetSelected(2, 2);
    EXPECT_EQ(m_bar.OnHookKeyDown(VK_UP, 0), 1);
    EXPECT_EQ(m_bar.GetSelectedIndex(), 0);
    EXPECT_EQ(m_bar.GetPopupedIndex(), -1);
}

TEST_F(CommandBarTracking, LeavingMovesTheFocusOffTheBarWindow)
{
    MakeBar(xtpBarTop, {"A"});
    // The bar holds the focus before tracking starts, so the check at the end shows that leaving
    // moved it and that it was not elsewhere all along.
    m_bar.SetFocus();
    ASSERT_EQ(::GetFocus(), m_bar.GetSafeHwnd());
    ASSERT_TRUE(m_bar.SetTrackingMode(1, TRUE, TRUE));
    EXPECT_TRUE(m_bar.SetTrackingMode(0));
    EXPECT_NE(::GetFocus(), m_bar.GetSafeHwnd());
}

TEST_F(CommandBarTracking, TrackingHidesTheCaretOfTheFocusOrTheSiteAndShowsItAgain)
{
    MakeBar(xtpBarTop, {"A"});
    // A caret in the site, outside the bar; it inverts the pixels it covers.
    const COLORREF clrBare = vextest::ScreenPixel(m_site, 5, 5);
    // Two pixels wide and ten high at (4, 2), so it covers the sampled point (5, 5). The bar's
    // window starts further in and does not hide that point.
    ASSERT_TRUE(::CreateCaret(m_site, NULL, 2, 10));
    ::SetCaretPos(4, 2);
    ::ShowCaret(m_site);
    const COLORREF clrCaret = vextest::ScreenPixel(m_site, 5, 5);
    // Without a visible difference the comparisons below would pass whatever the caret did.
    ASSERT_NE(clrCaret, clrBare);

    // The caret belongs to the site in both rounds. In the second no window has the focus, so the
    // bar has to find the caret through its site.
    for (const BOOL bSiteFocused : {TRUE, FALSE})
    {
        if (bSiteFocused)
            m_site.SetFocus();
        else
            ::SetFocus(NULL);
        ASSERT_TRUE(m_bar.SetTrackingMode(1, TRUE, TRUE));
        EXPECT_EQ(vextest::ScreenPixel(m_site, 5, 5), clrBare) << bSiteFocused;
        ASSERT_TRUE(m_bar.SetTrackingMode(0));
        // Hiding a caret adds up, and one show undoes one hide. The caret is back only if tracking
        // showed it as often as it had hidden it.
        EXPECT_EQ(vextest::ScreenPixel(m_site, 5, 5), clrCaret) << bSiteFocused;
    }
    ::DestroyCaret();
}

TEST_F(CommandBarTracking, WhileTrackingTheWheelGoesToAFocusedSelectionAndIsAlwaysConsumed)
{
    MakeBar(xtpBarTop, {"A"});
    auto* pButton = new CWheelButton;
    m_bar.GetControls()->AddControl(pButton);
    pButton->SetRect(CRect(20, 0, 40, 20));
    // Passes a message to the bar as the hook would, with a fresh result each time. The return
    // value says whether it was consumed: 1 for yes, 0 for passed on.
    auto hook = [&](UINT message, WPARAM wParam, LPARAM lParam)
    {
        LRESULT lResult = 0;
        return m_bar.OnHookMessage(m_bar, message, wParam, lParam, lResult);
    };
    // The low word holds the key flags and the high word the signed distance. The casts keep the
    // bits of the negative value, so the bar can read -WHEEL_DELTA back as a short.
    const WPARAM wWheel = MAKEWPARAM(MK_CONTROL, (WORD)(short)-WHEEL_DELTA);
    const LPARAM lPoint = MAKELPARAM(30, 15);

    EXPECT_EQ(hook(WM_MOUSEWHEEL, wWheel, lPoint), 0) << "not tracking";
    ASSERT_TRUE(m_bar.SetTrackingMode(1, FALSE, TRUE));
    m_bar.SetSelected(1, 2);
    // Consumed although nobody receives it, so the wheel cannot scroll something else while the
    // bar is tracking.
    EXPECT_EQ(hook(WM_MOUSEWHEEL, wWheel, lPoint), 1);
    EXPECT_TRUE(pButton->m_arrWheels.empty()) << "the selection has no focus";

    pButton->m_bFocused = TRUE;
    EXPECT_EQ(hook(WM_MOUSEWHEEL, wWheel, lPoint), 1);
    ASSERT_EQ(pButton->m_arrWheels.size(), 1u);
    // The bar unpacks the message before handing it on: flags, signed distance and point arrive
    // separately, and the point is the one sent.
    EXPECT_EQ(pButton->m_arrWheels[0].nFlags, (UINT)MK_CONTROL);
    EXPECT_EQ(pButton->m_arrWheels[0].zDelta, -WHEEL_DELTA);
    EXPECT_EQ(pButton->m_arrWheels[0].pt, CPoint(30, 15));

    // The wheel button still says that it has the focus but is no longer selected. Both are
    // needed, so its count stays at 1.
    m_bar.SetSelected(0, 2);
    EXPECT_EQ(hook(WM_MOUSEWHEEL, wWheel, lPoint), 1) << "consumed without a focused selection";
    EXPECT_EQ(pButton->m_arrWheels.size(), 1u);
    EXPECT_EQ(hook(WM_MOUSEMOVE, 0, lPoint), 0) << "other messages pass";
}

TEST_F(CommandBarTracking, TheSiteHearsTheKeyFirstAndMayDestroyTheBar)
{
    MakeBar(xtpBarTop, {"A", "B"});
    ASSERT_TRUE(m_bar.SetTrackingMode(1, FALSE, TRUE));
    m_bar.SetSelected(0, 2);
    // The handler destroys the bar in the middle of its own key handling and returns FALSE, so the
    // key is not marked as taken. The bar has to notice by itself that it is gone and must not go
    // on to move a selection.
    m_site.m_onMessage = [&](UINT message, WPARAM, LPARAM lParam, LRESULT*)
    {
        if (message == WM_XTP_TRACKINGKEYDOWN)
        {
            auto* pKey = reinterpret_cast<XTP_COMMANDBARS_KEYDOWN*>(lParam);
            EXPECT_EQ(pKey->nChar, (UINT)VK_RIGHT);
            EXPECT_EQ(pKey->pCommandBar, &m_bar);
            m_bar.DestroyBar();
        }
        return FALSE;
    };
    // The key counts as used even though the bar no longer exists, so it is not passed on to
    // anyone else.
    EXPECT_EQ(m_bar.OnHookKeyDown(VK_RIGHT, 0), 1);
    EXPECT_EQ(m_bar.GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_bar.GetControlCount(), 0);
}

} // namespace
