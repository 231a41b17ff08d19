// Focus, activation and capture message sequences.
#include "tests/support/platform/UserTestSupport.h"

using namespace usertest;
using Strings = std::vector<std::string>;

namespace
{

// Tests here make windows, provoke a change of activation, focus or capture, and check who holds
// it afterwards. Where the order of messages matters, the log is cleared once the windows exist,
// because making and showing them sends the same messages. Log().Trace then reduces what was
// logged to "window:MESSAGE" strings for the listed ids, while Log().seen keeps the parameters.
// Windows made visible take activation in turn, so the last top-level one made starts out active.
class Focus : public UserTest
{
};

// A filter, not an expected order: WM_ACTIVATEAPP stands third here, yet traces show it first when
// it arrives first.
const std::vector<UINT> kActivation = {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_SETFOCUS, WM_KILLFOCUS};

} // namespace

TEST_F(Focus, ShowingActivatesAndMovesFocusBetweenTopLevelWindows)
{
    HWND a = Make("a", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200);
    HWND b = Make("b", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200);
    Log().Clear();
    ShowWindow(a, SW_SHOW);
    // Every top-level window of the thread hears that the application became active, hidden ones too.
    EXPECT_EQ(Log().Trace(kActivation),
              (Strings{"b:ACTIVATEAPP", "a:ACTIVATEAPP", "a:NCACTIVATE", "a:ACTIVATE", "a:SETFOCUS"}));
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetForegroundWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    Log().Clear();
    // The application is already active, so no ACTIVATEAPP is expected. Window a is deactivated
    // before b is activated, and the focus moves only after both.
    ShowWindow(b, SW_SHOW);
    EXPECT_EQ(Log().Trace(kActivation),
              (Strings{"a:NCACTIVATE", "a:ACTIVATE", "b:NCACTIVATE", "b:ACTIVATE", "a:KILLFOCUS", "b:SETFOCUS"}));
    // Returns a copy of the first message m logged for h. It must have been logged, as the trace
    // above expects.
    auto find = [](HWND h, UINT m)
    {
        return *std::find_if(Log().seen.begin(), Log().seen.end(),
                             [&](const Seen& s) { return s.hwnd == h && s.msg == m; });
    };
    // WM_ACTIVATE names the other window in lParam, for loser and gainer alike; WM_KILLFOCUS names
    // the gainer in wParam.
    EXPECT_EQ(find(a, WM_ACTIVATE).wParam, static_cast<WPARAM>(WA_INACTIVE));
    EXPECT_EQ(reinterpret_cast<HWND>(find(a, WM_ACTIVATE).lParam), b);
    EXPECT_EQ(reinterpret_cast<HWND>(find(b, WM_ACTIVATE).lParam), a);
    EXPECT_EQ(reinterpret_cast<HWND>(find(a, WM_KILLFOCUS).wParam), b);

    // Hiding the active window hands activation on; the last one going deactivates the application.
    Log().Clear();
    ShowWindow(b, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), a);
    ShowWindow(a, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    // Hiding b only passes activation to a; both entries come from hiding a, when no visible
    // window is left to take over.
    EXPECT_EQ(Log().Trace({WM_ACTIVATEAPP}), (Strings{"b:ACTIVATEAPP", "a:ACTIVATEAPP"}));
}

TEST_F(Focus, FocusOnAChildActivatesItsTopLevelWindowFirst)
{
    HWND a = Make("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    HWND b = Make("b", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    HWND edit = Make("edit", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, a);
    ASSERT_EQ(GetActiveWindow(), b);
    Log().Clear();
    // Activating a first gives a itself the focus, hence its SETFOCUS and KILLFOCUS before edit's
    // turn. The result is still b, the holder before the call.
    EXPECT_EQ(SetFocus(edit), b);
    EXPECT_EQ(Log().Trace(kActivation), (Strings{"b:NCACTIVATE", "b:ACTIVATE", "a:NCACTIVATE", "a:ACTIVATE",
                                                 "b:KILLFOCUS", "a:SETFOCUS", "a:KILLFOCUS", "edit:SETFOCUS"}));
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(SetFocus(nullptr), edit);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Focus, AMinimisedActiveWindowHasNoFocusUntilRestored)
{
    HWND w = Make("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    ASSERT_EQ(GetFocus(), w);
    ShowWindow(w, SW_SHOWMINIMIZED);
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_EQ(GetFocus(), nullptr);
    // Restoring gives the focus back without a SetFocus call.
    ShowWindow(w, SW_RESTORE);
    EXPECT_EQ(GetFocus(), w);
}

TEST_F(Focus, CaptureChangesAreAnnouncedToTheLoser)
{
    HWND a = Make("a", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND b = Make("b", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    Log().Clear();
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Log().Trace({WM_CAPTURECHANGED}), (Strings{"a:CAPTURECHANGED", "b:CAPTURECHANGED"}));
    // Indexes the unfiltered log, so WM_CAPTURECHANGED must be the first message since Clear. Its
    // lParam is the window gaining the capture.
    EXPECT_EQ(reinterpret_cast<HWND>(Log().seen[0].lParam), b);
}

TEST_F(Focus, DisablingCancelsCaptureAndTakesTheFocus)
{
    HWND top = Make("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top);
    SetFocus(child);
    SetCapture(child);
    Log().Clear();
    // EnableWindow returns whether the window was disabled before, not whether it succeeded: FALSE
    // here, TRUE below.
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_EQ(Log().Trace({WM_CANCELMODE, WM_CAPTURECHANGED, WM_KILLFOCUS, WM_ENABLE}),
              (Strings{"child:CANCELMODE", "child:CAPTURECHANGED", "child:KILLFOCUS", "child:ENABLE"}));
    EXPECT_EQ(GetCapture(), nullptr);
    // The focus goes to nobody, not to the parent.
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_TRUE(EnableWindow(child, TRUE)) << "it was disabled";
    EXPECT_TRUE(IsWindowEnabled(child));
}

TEST_F(Focus, DestroyingTheActiveOwnedWindowActivatesTheOwner)
{
    HWND other = Make("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    HWND dialog = Make("dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 100, 100, owner);
    ASSERT_EQ(GetActiveWindow(), dialog);
    SetActiveWindow(other);
    EXPECT_EQ(GetLastActivePopup(owner), dialog);
    // Makes other the most recently active window besides the dialog, so activating owner
    // afterwards shows that ownership decides.
    SetActiveWindow(dialog);
    DestroyWindow(dialog);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetLastActivePopup(owner), owner);
}

TEST_F(Focus, HooksMayRefuseActivationAndFocus)
{
    // Static because a lambda passed as a hook procedure cannot capture. Hook codes for WH_CBT
    // start at 0, so -1 refuses nothing while a and b are made.
    static int refuse = -1;
    HHOOK hook = SetWindowsHookEx(
        WH_CBT,
        [](int code, WPARAM w, LPARAM l) -> LRESULT
        { return code == refuse ? 1 : CallNextHookEx(nullptr, code, w, l); },
        nullptr, plat::CurrentThreadId());
    HWND a = Make("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    HWND b = Make("b", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    refuse = HCBT_ACTIVATE;
    EXPECT_EQ(SetActiveWindow(a), nullptr);
    EXPECT_EQ(GetActiveWindow(), b);
    refuse = HCBT_SETFOCUS;
    // Its parent b is already active, so SetFocus needs no activation and only the focus hook can
    // refuse.
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, b);
    EXPECT_EQ(SetFocus(child), nullptr);
    EXPECT_EQ(GetFocus(), b);
    // Left installed, the hook would go on refusing focus changes in later tests on this thread.
    UnhookWindowsHookEx(hook);
}
