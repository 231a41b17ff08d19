// Synthetic input entering where real input does: targets, client coordinates, capture, hit
// testing, double-clicks, mouse tracking on the virtual clock, keys and the keyboard layout.
#include "platform/kernel/KernelTesting.h"
#include "platform/win/UserTesting.h"
#include "tests/support/platform/UserTestSupport.h"

using namespace usertest;
using Strings = std::vector<std::string>;
namespace input = plat::input;

namespace
{

// These tests queue synthetic mouse and keyboard input through plat::input, let the message pump
// take and dispatch it, and check what the windows recorded. Input waits in the queue until it is
// taken, so a test can clear the log, move the focus or inspect key state between the two steps.
// Trace reduces the log to "window:MESSAGE" strings for the messages asked about, in order of
// arrival, and Last fetches the newest record of one message to check its parameters. The two
// keyboard layout tests at the end call the mapping functions directly and need no window.
class Input : public UserTest
{
};

// Includes the non-client and double-click forms, so a click that arrives as the wrong kind shows
// up in the trace instead of being filtered out.
const std::vector<UINT> kButtons = {WM_LBUTTONDOWN,     WM_LBUTTONUP,   WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN,
                                    WM_NCLBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP};

const Seen& Last(UINT msg)
{
    // Searches from the newest record back. The message must have been logged, since the result is
    // dereferenced unchecked, and the reference is good only until the log changes.
    return *std::find_if(Log().seen.rbegin(), Log().seen.rend(), [&](const Seen& s) { return s.msg == msg; });
}

} // namespace

TEST_F(Input, ClicksReachTheWindowUnderTheCursorInClientCoordinates)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200);
    // The one-pixel border moves the child's client origin to (100 + 50 + 1, 100 + 40 + 1) = (151,
    // 141), so the click at (160, 150) is (9, 9) for the child and (60, 50) for its parent.
    Make("child", WS_CHILD | WS_VISIBLE | WS_BORDER, 50, 40, 100, 100, top);
    Log().Clear();
    input::Click(160, 150);
    plat::PumpMessages();
    EXPECT_EQ(Log().Trace({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_PARENTNOTIFY}),
              (Strings{"top:PARENTNOTIFY", "child:LBUTTONDOWN", "child:LBUTTONUP"}));
    EXPECT_EQ(Last(WM_PARENTNOTIFY).wParam, static_cast<WPARAM>(WM_LBUTTONDOWN));
    EXPECT_EQ(Last(WM_PARENTNOTIFY).lParam, MAKELPARAM(60, 50)) << "in the parent's client coordinates";
    EXPECT_EQ(Last(WM_LBUTTONDOWN).lParam, MAKELPARAM(160 - 100 - 50 - 1, 150 - 100 - 40 - 1));
    // The button flags describe the state after the event: held on the press, already clear on the
    // release.
    EXPECT_EQ(Last(WM_LBUTTONDOWN).wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(Last(WM_LBUTTONUP).wParam, 0u);
    // Before the click the child was asked what is under the cursor and for its cursor.
    EXPECT_EQ(Log().Trace({WM_NCHITTEST, WM_SETCURSOR, WM_LBUTTONDOWN})[0], "child:NCHITTEST");
    // The low word is the hit-test code and the high word the mouse message that caused the
    // question. The last one belongs to the release, so the cursor is asked for again after the
    // press.
    EXPECT_EQ(Last(WM_SETCURSOR).lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONUP));
    EXPECT_EQ(GetCursor(), reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x1234))) << "the class cursor was set";
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(160, 150)));

    // The border is non-client: a click there is WM_NCLBUTTONDOWN with the hit-test code.
    Log().Clear();
    // This is the child's top left pixel, 100 + 50 and 100 + 40, which lies in its border.
    input::Click(150, 140);
    plat::PumpMessages();
    EXPECT_EQ(Log().Trace({WM_NCLBUTTONDOWN}), Strings{"child:NCLBUTTONDOWN"});
    EXPECT_EQ(Last(WM_NCLBUTTONDOWN).wParam, static_cast<WPARAM>(HTBORDER));
    EXPECT_EQ(Last(WM_NCLBUTTONDOWN).lParam, MAKELPARAM(150, 140)) << "in screen coordinates";
}

TEST_F(Input, CaptureTakesEveryMouseMessageAsClientInput)
{
    HWND a = Make("a", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    Make("b", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);
    SetCapture(a);
    Log().Clear();
    // The point lies over b, but a holds the capture.
    input::Click(250, 50);
    plat::PumpMessages();
    EXPECT_EQ(Log().Trace(kButtons), (Strings{"a:LBUTTONDOWN", "a:LBUTTONUP"}));
    // Captured positions are not clipped: x = 250 is reported although a is only 100 wide.
    EXPECT_EQ(Last(WM_LBUTTONUP).lParam, MAKELPARAM(250, 50));
    EXPECT_TRUE(Log().Trace({WM_SETCURSOR, WM_NCHITTEST}).empty()) << "captured input asks nothing";
}

TEST_F(Input, TransparentAndDisabledWindowsLetClicksThroughOrStopThem)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    Make("below", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top);
    HWND glass = Make("glass", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top);
    // Makes sure the hit test meets glass before below, which covers the same area.
    SetWindowPos(glass, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // HTTRANSPARENT sends the search on to the next window beneath, so below receives the click.
    Log().overrides[{glass, WM_NCHITTEST}] = [](HWND, WPARAM, LPARAM) { return static_cast<LRESULT>(HTTRANSPARENT); };
    HWND off = Make("off", WS_POPUP | WS_VISIBLE | WS_DISABLED, 400, 0, 100, 100);
    Make("offChild", WS_CHILD | WS_VISIBLE | WS_DISABLED, 150, 150, 50, 50, top);
    Log().Clear();
    input::Click(50, 50);
    input::Click(450, 50);
    // Falls inside offChild, which spans 150 to 200 in both directions. A disabled child is passed
    // over in favour of its parent, whereas a disabled top-level window stops the click.
    input::Click(170, 170);
    plat::PumpMessages();
    EXPECT_EQ(Log().Trace(kButtons),
              (Strings{"below:LBUTTONDOWN", "below:LBUTTONUP", "top:LBUTTONDOWN", "top:LBUTTONUP"}))
        << "the disabled top-level window got nothing; the disabled child's parent got the click";
    EXPECT_EQ(Last(WM_SETCURSOR).hwnd, top);
    auto errorCursor = std::find_if(Log().seen.begin(), Log().seen.end(),
                                    [&](const Seen& s) {
                                        // HTERROR is negative, while LOWORD yields an unsigned
                                        // value. Without the cast to SHORT the two would never
                                        // compare equal.
                                        return s.hwnd == off && s.msg == WM_SETCURSOR &&
                                               static_cast<SHORT>(LOWORD(s.lParam)) == HTERROR;
                                    });
    EXPECT_NE(errorCursor, Log().seen.end()) << "the disabled window is asked for the error cursor";
    // A single record: the whole click, with its move, press and release, beeps once.
    ASSERT_EQ(plat::SoundRecords().size(), 1u) << "and the click on it beeps";
    EXPECT_EQ(plat::SoundRecords()[0].kind, plat::SoundRecord::Kind::MessageBeep);
}

TEST_F(Input, DoubleClicksNeedTheClassStyleTheTimeAndTheRectangle)
{
    Make("dbl", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // This window's class does not ask for double-clicks, so two quick clicks stay two plain
    // presses.
    Make("plain", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, nullptr, 0, "SpyNoDbl");
    // One row is two clicks: the first at x, the second moved by secondDx after a pause in
    // milliseconds, with the presses expected from both.
    struct Case
    {
        int x;
        int secondDx;
        uint64_t pause;
        Strings downs;
    };
    // The rows sit on both sides of each limit: 500 ms still pairs and 501 does not, 2 pixels
    // still pair and 3 do not. The last row uses x = 250, which lies in the plain window.
    const Case cases[] = {
        {50, 0, 0, {"dbl:LBUTTONDOWN", "dbl:LBUTTONDBLCLK"}},    {50, 2, 500, {"dbl:LBUTTONDOWN", "dbl:LBUTTONDBLCLK"}},
        {50, 0, 501, {"dbl:LBUTTONDOWN", "dbl:LBUTTONDOWN"}},    {50, 3, 0, {"dbl:LBUTTONDOWN", "dbl:LBUTTONDOWN"}},
        {250, 0, 0, {"plain:LBUTTONDOWN", "plain:LBUTTONDOWN"}},
    };
    for (const Case& c : cases)
    {
        // Longer than the double-click time, so the last click of one row cannot pair with the
        // first of the next.
        input::Wait(1000);
        input::Click(c.x, 50);
        input::Wait(c.pause);
        input::Click(c.x + c.secondDx, 50);
        // Both clicks are queued before either is taken, so the pause that counts is the one
        // between the input events, not between the pump's calls.
        Log().Clear();
        plat::PumpMessages();
        EXPECT_EQ(Log().Trace({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), c.downs)
            << c.x << " +" << c.secondDx << " after " << c.pause;
    }
    // A third click starts a new pair.
    input::Wait(1000);
    // The second click completes the pair and uses it up, so the third is a plain press although
    // it follows just as quickly.
    input::Click(50, 50);
    input::Click(50, 50);
    input::Click(50, 50);
    Log().Clear();
    plat::PumpMessages();
    EXPECT_EQ(Log().Trace({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (Strings{"dbl:LBUTTONDOWN", "dbl:LBUTTONDBLCLK", "dbl:LBUTTONDOWN"}));
}

TEST_F(Input, MouseTrackingPostsLeaveAndHoverOnTheVirtualClock)
{
    HWND a = Make("a", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    Make("b", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);
    // The cursor has to be over a before tracking starts; otherwise the leave would be posted at
    // once, as the end of this test shows.
    input::MoveMouse(50, 50);
    plat::PumpMessages();
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE | TME_HOVER, a, HOVER_DEFAULT};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    Log().Clear();
    // The default hover time is 400 ms, so 399 stops one short and the RunFor(1) below reaches it.
    plat::RunFor(399);
    EXPECT_TRUE(Log().Trace({WM_MOUSEHOVER}).empty());
    input::MoveMouse(51, 51); // within the hover rectangle: the time keeps running
    plat::RunFor(1);
    EXPECT_EQ(Log().Trace({WM_MOUSEHOVER}), Strings{"a:MOUSEHOVER"});
    EXPECT_EQ(Last(WM_MOUSEHOVER).lParam, MAKELPARAM(51, 51));
    // TME_QUERY starts nothing; it fills the structure with the tracking still active.
    TRACKMOUSEEVENT query{sizeof(query), TME_QUERY};
    TrackMouseEvent(&query);
    EXPECT_EQ(query.dwFlags, static_cast<DWORD>(TME_LEAVE)) << "hover ends with its message, leave goes on";
    input::MoveMouse(250, 50);
    plat::PumpMessages();
    EXPECT_EQ(Log().Trace({WM_MOUSEHOVER, WM_MOUSELEAVE}), (Strings{"a:MOUSEHOVER", "a:MOUSELEAVE"}));
    // The previous query overwrote dwFlags, so the request is built anew.
    query = TRACKMOUSEEVENT{sizeof(query), TME_QUERY};
    TrackMouseEvent(&query);
    // The leave message ends its own tracking too, which leaves nothing active.
    EXPECT_EQ(query.dwFlags, 0u);

    // Leaving for a place without a window posts the leave as well, taken by the same pump.
    input::MoveMouse(50, 50);
    plat::PumpMessages();
    ASSERT_TRUE(TrackMouseEvent(&tme));
    Log().Clear();
    // The point (150, 150) is right of a, which ends at 100, and left of b, which starts at 200.
    input::MoveMouse(150, 150);
    plat::PumpMessages();
    EXPECT_EQ(Log().Trace({WM_MOUSELEAVE}), Strings{"a:MOUSELEAVE"});

    // Tracking a window the cursor is not over reports the leave at once.
    Log().Clear();
    // The cursor is still at (150, 150), outside a. The call succeeds all the same and the next
    // pump delivers the leave.
    ASSERT_TRUE(TrackMouseEvent(&tme));
    plat::PumpMessages();
    EXPECT_EQ(Log().Trace({WM_MOUSELEAVE}), Strings{"a:MOUSELEAVE"});
}

TEST_F(Input, SettingTheCursorWhereItIsStillMovesTheMouseForTheWindowUnderIt)
{
    Make("a", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    input::MoveMouse(40, 30);
    plat::PumpMessages();
    Log().Clear();
    input::MoveMouse(40, 30); // synthetic input: the same place adds nothing
    plat::PumpMessages();
    EXPECT_TRUE(Log().Trace({WM_MOUSEMOVE}).empty());

    // Unlike MoveMouse, SetCursorPos produces a move even when the position does not change.
    ASSERT_TRUE(SetCursorPos(40, 30));
    plat::PumpMessages();
    EXPECT_EQ(Log().Trace({WM_MOUSEMOVE}), Strings{"a:MOUSEMOVE"});
    EXPECT_EQ(Last(WM_MOUSEMOVE).lParam, MAKELPARAM(40, 30));

    Log().Clear();
    ASSERT_TRUE(SetCursorPos(60, 70));
    plat::PumpMessages();
    EXPECT_EQ(Log().Trace({WM_MOUSEMOVE}), Strings{"a:MOUSEMOVE"});
    POINT pt{};
    GetCursorPos(&pt);
    EXPECT_EQ(pt.x, 60);
    EXPECT_EQ(pt.y, 70);
}

TEST_F(Input, ClickingAnInactiveWindowAsksAndActivatesIt)
{
    HWND a = Make("a", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND b = Make("b", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);
    Make("bChild", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, b);
    // The window made last is the active one, which makes a the inactive window to click.
    ASSERT_EQ(GetActiveWindow(), b);
    Log().Clear();
    input::Click(50, 50);
    plat::PumpMessages();
    EXPECT_EQ(GetActiveWindow(), a);
    // The question comes first, then b loses activation, a gains it, and only then does the press
    // arrive. The newest WM_ACTIVATE is therefore a's, the one checked for WA_CLICKACTIVE.
    EXPECT_EQ(Log().Trace({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN}),
              (Strings{"a:MOUSEACTIVATE", "b:ACTIVATE", "a:ACTIVATE", "a:LBUTTONDOWN"}));
    EXPECT_EQ(LOWORD(Last(WM_ACTIVATE).wParam), WA_CLICKACTIVE);

    // A child's WM_MOUSEACTIVATE goes to its parent first, whose answer counts.
    Log().overrides[{b, WM_MOUSEACTIVATE}] = [](HWND, WPARAM, LPARAM)
    { return static_cast<LRESULT>(MA_NOACTIVATEANDEAT); };
    Log().Clear();
    // The point (210, 10) is (10, 10) in b and so inside bChild.
    input::Click(210, 10);
    plat::PumpMessages();
    EXPECT_EQ(GetActiveWindow(), a);
    // The child's default handling passes the question up to b. The answer there both refuses
    // activation, so a stays active, and discards the press.
    EXPECT_EQ(Log().Trace({WM_MOUSEACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (Strings{"bChild:MOUSEACTIVATE", "b:MOUSEACTIVATE", "bChild:LBUTTONUP"}))
        << "the eaten click's down is gone, its up arrives";
}

TEST_F(Input, KeysGoToTheFocusWithTheStateTheyLeave)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND edit = Make("edit", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, w);
    SetFocus(edit);
    Log().Clear();
    EXPECT_TRUE(input::Type("Hi!\r"));
    plat::PumpMessages();
    Strings chars;
    for (const Seen& s : Log().seen)
        if (s.msg == WM_CHAR)
            chars.push_back(std::string(1, static_cast<char>(s.wParam)));
    EXPECT_EQ(chars, (Strings{"H", "i", "!", "\r"}));
    EXPECT_EQ(Log().Trace({WM_KEYDOWN})[0], "edit:KEYDOWN");
    // Typing "H" and "!" needs Shift; it must be up again afterwards.
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);

    // Held keys show in GetKeyState once their messages were taken; Caps Lock toggles.
    input::KeyDown(VK_CONTROL);
    // The asynchronous state changes as the input enters, while GetKeyState follows the messages
    // this thread has taken. The two differ until the pump runs.
    EXPECT_TRUE(GetAsyncKeyState(VK_CONTROL) & 0x8000);
    EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000) << "not yet taken from the queue";
    input::Key(VK_CAPITAL);
    plat::PumpMessages();
    EXPECT_TRUE(GetKeyState(VK_CONTROL) & 0x8000);
    // The generic Ctrl key counts as the left one as well.
    EXPECT_TRUE(GetKeyState(VK_LCONTROL) & 0x8000);
    // The low bit is the toggle state, which stays set after Caps Lock is released.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    // Ctrl has to go up before the "a", or the key would type a control character. The release is
    // still queued when the log is cleared and is taken by the same pump.
    input::KeyUp(VK_CONTROL);
    Log().Clear();
    input::Type("a");
    plat::PumpMessages();
    EXPECT_EQ(Last(WM_CHAR).wParam, static_cast<WPARAM>('A')) << "Caps Lock is on";

    // Alt combinations are system keys; without a focus window keys go to the active window as such.
    Log().Clear();
    input::KeyDown(VK_MENU);
    input::Key('F');
    input::KeyUp(VK_MENU);
    plat::PumpMessages();
    // In order: Alt down, F down, the character of F, F up, Alt up.
    EXPECT_EQ(Log().Trace({WM_KEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_KEYUP}),
              (Strings{"edit:SYSKEYDOWN", "edit:SYSKEYDOWN", "edit:SYSCHAR", "edit:SYSKEYUP", "edit:SYSKEYUP"}));
    EXPECT_TRUE(Last(WM_SYSCHAR).lParam & (1 << 29)) << "the Alt context bit";
    Log().Clear();
    input::Key('Q');
    // Q was queued while edit had the focus, yet it arrives at w: without a focus window the
    // active one gets it, in the system key form, even though Alt is not held.
    SetFocus(nullptr); // keys are delivered to the focus of the moment they are taken
    plat::PumpMessages();
    EXPECT_EQ(Log().Trace({WM_KEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_KEYUP}),
              (Strings{"w:SYSKEYDOWN", "w:SYSCHAR", "w:SYSKEYUP"}));

    // With no window to take them, keys still go down and up for the thread that takes them.
    DestroyWindow(w);
    ASSERT_EQ(GetActiveWindow(), nullptr);
    // No window can log these keys, so the thread's key state is the only evidence that the pump
    // took them.
    input::KeyDown(VK_SHIFT);
    plat::PumpMessages();
    EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
    input::KeyUp(VK_SHIFT);
    plat::PumpMessages();
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
}

TEST_F(Input, KeysTypedAheadFollowTheFocusTheKeysBeforeThemMove)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND first = Make("first", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, w);
    HWND second = Make("second", WS_CHILD | WS_VISIBLE, 50, 0, 50, 50, w);
    // Tab in the first field moves on to the second, as a dialog does.
    Log().overrides[{first, WM_KEYDOWN}] = [&](HWND, WPARAM vk, LPARAM)
    {
        // Runs while the Tab press is being dispatched, so the focus moves before the next key is
        // taken from the queue.
        if (vk == VK_TAB)
            SetFocus(second);
        return 0;
    };
    SetFocus(first);
    plat::PumpMessages(); // painted: a look for paint finds nothing
    input::Key(VK_TAB);
    input::Type("ok");
    // Looks that pass over the keys (a loop waiting for paint, a look at another window's keys,
    // at mouse messages only) must not settle where the keys go.
    MSG msg;
    // Each of these looks filters out or passes over the queued keys and must return nothing. Had
    // one fixed the target of "o" and "k", they would end up in first.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    EXPECT_FALSE(PeekMessage(&msg, second, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
    Log().Clear();
    plat::PumpMessages();
    // The Tab's character still goes to first, the window its press was taken for. The presses of
    // "o" and "k" are taken after the focus has moved and go to second.
    EXPECT_EQ(Log().Trace({WM_KEYDOWN, WM_CHAR}), (Strings{"first:KEYDOWN", "first:CHAR", "second:KEYDOWN",
                                                           "second:CHAR", "second:KEYDOWN", "second:CHAR"}));
}

TEST_F(Input, TheWheelTurnsForTheFocusWindowAndClimbsToItsParent)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top);
    SetFocus(child);
    input::MoveMouse(500, 500); // the wheel follows the focus, not the cursor
    input::Wheel(-WHEEL_DELTA);
    Log().Clear();
    plat::PumpMessages();
    // The child does not handle the wheel itself, so default processing hands the message to its
    // parent.
    EXPECT_EQ(Log().Trace({WM_MOUSEWHEEL}), (Strings{"child:MOUSEWHEEL", "top:MOUSEWHEEL"}));
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Last(WM_MOUSEWHEEL).wParam), -WHEEL_DELTA);
    // The position is the cursor's, although no window lies there.
    EXPECT_EQ(Last(WM_MOUSEWHEEL).lParam, MAKELPARAM(500, 500));
}

TEST_F(Input, TheUsLayoutMapsKeysScanCodesAndCharacters)
{
    EXPECT_EQ(MapVirtualKey('A', MAPVK_VK_TO_VSC), 0x1Eu);
    // The extended form puts the prefix 0xE0 in the high byte, which tells the arrow key from the
    // numeric pad key with the same scan code 0x4B.
    EXPECT_EQ(MapVirtualKey(VK_LEFT, MAPVK_VK_TO_VSC_EX), 0xE04Bu);
    // The plain mapping merges left and right keys into one code; the _EX mapping on the next line
    // keeps them apart.
    EXPECT_EQ(MapVirtualKey(0x36, MAPVK_VSC_TO_VK), static_cast<UINT>(VK_SHIFT));
    EXPECT_EQ(MapVirtualKey(0x36, MAPVK_VSC_TO_VK_EX), static_cast<UINT>(VK_RSHIFT));
    EXPECT_EQ(MapVirtualKey(0xE01D, MAPVK_VSC_TO_VK_EX), static_cast<UINT>(VK_RCONTROL));
    EXPECT_EQ(MapVirtualKey('A', MAPVK_VK_TO_CHAR), static_cast<UINT>('A'));
    EXPECT_EQ(MapVirtualKey(VK_OEM_2, MAPVK_VK_TO_CHAR), static_cast<UINT>('/'));
    // The low byte is the virtual key and the high byte the modifiers: 1 for Shift, 2 for Ctrl, 4
    // for Alt. So '?' is Shift with the slash key, and the character 1 below is Ctrl with A.
    EXPECT_EQ(VkKeyScan('?'), 0x0100 | VK_OEM_2);
    EXPECT_EQ(VkKeyScan('z'), 'Z');
    EXPECT_EQ(VkKeyScan('\x01'), 0x0200 | 'A');
    // No key of this layout types the character, which is reported as -1.
    EXPECT_EQ(VkKeyScan('\xE9'), -1);

    BYTE state[256] = {};
    WORD ch = 0;
    EXPECT_EQ(ToAscii('7', 0x08, state, &ch, 0), 1);
    EXPECT_EQ(ch, '7');
    // The high bit of an entry marks the key as held.
    state[VK_SHIFT] = 0x80;
    ToAscii('7', 0x08, state, &ch, 0);
    EXPECT_EQ(ch, '&');
    // Shift is released first so that Ctrl alone acts on the C, giving the control character 3.
    state[VK_SHIFT] = 0;
    state[VK_CONTROL] = 0x80;
    ToAscii('C', 0x2E, state, &ch, 0);
    EXPECT_EQ(ch, 3);
    // The result is the number of characters produced, and F1 has none.
    EXPECT_EQ(ToAscii(VK_F1, 0x3B, state, &ch, 0), 0);

    char name[32];
    GetKeyNameText(0x1E << 16, name, sizeof(name));
    EXPECT_STREQ(name, "A");
    // The scan code sits in bits 16 to 23 and bit 24 marks an extended key. That bit alone
    // separates "Delete" from "Num Del", which share scan code 0x53.
    GetKeyNameText((0x53 << 16) | (1 << 24), name, sizeof(name));
    EXPECT_STREQ(name, "Delete");
    GetKeyNameText(0x53 << 16, name, sizeof(name));
    EXPECT_STREQ(name, "Num Del");
    HKL layouts[2];
    EXPECT_EQ(GetKeyboardLayoutList(2, layouts), 1);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(layouts[0]), 0x04090409u);
    // Only the ASCII letters change; the two bytes above 0x7F must come through untouched.
    char text[] = "mIxEd \xC3\xA9";
    CharUpper(text);
    EXPECT_STREQ(text, "MIXED \xC3\xA9");
}

TEST_F(Input, ALoadedGermanLayoutIsListedAndTypesItsOwnCharacters)
{
    const HKL us = GetKeyboardLayout(0);
    ASSERT_EQ(LoadKeyboardLayoutA("00000415", 0), nullptr);            // not a layout the platform has
    ASSERT_EQ(LoadKeyboardLayoutA("00000407", KLF_ACTIVATE), nullptr); // it cannot become current
    BYTE noKeys[256] = {};
    WORD ch = 0;
    EXPECT_EQ(ToAsciiEx('7', 0, noKeys, &ch, 0, reinterpret_cast<HKL>(static_cast<uintptr_t>(0x04070407))),
              0); // not loaded yet

    const HKL german = LoadKeyboardLayoutA("00000407", KLF_NOTELLSHELL);
    ASSERT_EQ(reinterpret_cast<uintptr_t>(german), 0x04070407u);
    EXPECT_EQ(LoadKeyboardLayoutA("00000407", 0), german); // loaded once
    HKL layouts[3] = {};
    // With a count of zero the function only reports how many layouts there are, and no array is
    // needed.
    ASSERT_EQ(GetKeyboardLayoutList(0, nullptr), 2);
    ASSERT_EQ(GetKeyboardLayoutList(3, layouts), 2);
    EXPECT_EQ(layouts[0], us);
    EXPECT_EQ(layouts[1], german);
    EXPECT_EQ(GetKeyboardLayout(0), us);

    struct Case
    {
        UINT vk;
        // Both are key state values, 0x80 for held. The second is applied to Ctrl and Alt
        // together, the combination AltGr stands for.
        BYTE shift, ctrlAlt;
        int usChar, germanChar; // 0: no character
    };
    // Each row asks both layouts about the same key state. Shift with 7, for example, gives '&' in
    // the US layout and '/' in the German one.
    const Case cases[] = {
        {'7', 0, 0, '7', '7'},           {'7', 0x80, 0, '&', '/'},     {'7', 0, 0x80, 0, '{'},
        {'Z', 0, 0, 'z', 'z'},           {'Q', 0, 0x80, 0, '@'},       {VK_OEM_2, 0, 0, '/', '#'},
        {VK_OEM_2, 0x80, 0, '?', '\''},  {VK_OEM_4, 0, 0, '[', 0},     {VK_OEM_PLUS, 0x80, 0, '+', '*'},
        {VK_OEM_102, 0x80, 0, '|', '>'}, {VK_DECIMAL, 0, 0, '.', ','}, {'3', 0x80, 0, '#', 0},
    };
    for (const Case& c : cases)
    {
        BYTE state[256] = {};
        state[VK_SHIFT] = c.shift;
        state[VK_CONTROL] = state[VK_MENU] = c.ctrlAlt;
        // Zeroed for every row: where a layout types nothing, the value must still be 0
        // afterwards, which matches the 0 in the table.
        WORD typedUs = 0, typedGerman = 0;
        EXPECT_EQ(ToAsciiEx(c.vk, 0, state, &typedUs, 0, us), c.usChar ? 1 : 0) << c.vk;
        EXPECT_EQ(ToAsciiEx(c.vk, 0, state, &typedGerman, 0, german), c.germanChar ? 1 : 0) << c.vk;
        EXPECT_EQ(typedUs, c.usChar) << c.vk;
        EXPECT_EQ(typedGerman, c.germanChar) << c.vk;
    }
    // Y and Z change places; the current layout's answers stay the US ones.
    EXPECT_EQ(MapVirtualKeyEx('Z', MAPVK_VK_TO_VSC, german), 0x15u);
    // The Z row above gives 'z' in both layouts because a virtual key already names the letter.
    // What differs is the scan code: 0x15 is the Z key only in the German layout.
    EXPECT_EQ(MapVirtualKeyEx(0x15, MAPVK_VSC_TO_VK, german), static_cast<UINT>('Z'));
    EXPECT_EQ(MapVirtualKeyEx(VK_OEM_2, MAPVK_VK_TO_CHAR, german), static_cast<UINT>('#'));
    EXPECT_EQ(MapVirtualKey(VK_OEM_2, MAPVK_VK_TO_CHAR), static_cast<UINT>('/'));
    EXPECT_EQ(VkKeyScanEx('/', german), 0x0100 | '7');
    // 0x0600 is Ctrl (0x0200) plus Alt (0x0400), matching the AltGr row for Q in the table.
    EXPECT_EQ(VkKeyScanEx('@', german), 0x0600 | 'Q');
    EXPECT_EQ(VkKeyScan('/'), VK_OEM_2);

    EXPECT_TRUE(UnloadKeyboardLayout(german));
    // Loading the layout twice returned the same handle and does not count twice, so one unload
    // removes it and the second fails.
    EXPECT_FALSE(UnloadKeyboardLayout(german));
    EXPECT_FALSE(UnloadKeyboardLayout(us));
    EXPECT_EQ(GetKeyboardLayoutList(3, layouts), 1);
}
