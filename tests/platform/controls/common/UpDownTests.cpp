// Up-down controls: the delta rules (a fresh control's up or right arrow proposes -1), UDN_DELTAPOS
// on every step and its refusal, scroll messages, auto-repeat and acceleration on the virtual clock,
// the buddy's text, alignment and arrow keys, and painting.
#include "tests/support/platform/ControlTestSupport.h"

#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"

using namespace ctltest;
using plat::input::Button;

namespace
{

// Sends simulated mouse and keyboard input to up-down controls and compares what the parent
// received with the position the control reports. The record behind S() keeps notifications and
// scroll messages in order of arrival in notes, and its answers map lets a test reply to a
// notification code. A typical test clicks, pumps, then checks the notes and the position; it
// clears the notes before the next action so that indexes start again at zero. Auto-repeat is
// measured by advancing the clock with RunFor. The last test needs no window and asks the common
// controls module directly.
class UpDown : public ControlTest
{
protected:
    // A horizontal up-down 40 x 20 at (10, 10), id 1204: left half steps down, right half up.
    HWND Horizontal(DWORD style = 0) { return Child(UPDOWN_CLASS, UDS_HORZ | style, 10, 10, 40, 20, 1204); }
    void ClickRight(HWND ud)
    {
        // x 30 is the middle of the right button, which spans 20 to 40 of the control's 40 pixels;
        // Screen turns the client point into the screen point that the input functions take.
        const POINT pt = Screen(ud, 30, 10);
        plat::input::Click(pt.x, pt.y);
        Pump();
    }
    void ClickLeft(HWND ud)
    {
        // x 10 is the middle of the left button, which spans 0 to 20.
        const POINT pt = Screen(ud, 10, 10);
        plat::input::Click(pt.x, pt.y);
        Pump();
    }
    // Passes no error flag, so a caller can't tell a failed read of a buddy's text from a good
    // one. The tests that use it have no buddy.
    static int Pos(HWND ud) { return int(SendMessage(ud, UDM_GETPOS32, 0, 0)); }
};

TEST_F(UpDown, AFreshHorizontalControlsRightArrowProposesMinusOne)
{
    HWND ud = Horizontal();
    // The upper limit (0) is below the lower one (100), so the range is inverted: stepping up
    // moves towards 0 and therefore subtracts.
    EXPECT_EQ(SendMessage(ud, UDM_GETRANGE, 0, 0), MAKELONG(0, 100))
        << "upper 0 in the low word, lower 100 in the high";
    ClickRight(ud);
    ASSERT_FALSE(S().notes.empty());
    const Note& first = S().notes.front();
    EXPECT_EQ(first.msg, UINT(WM_NOTIFY));
    EXPECT_EQ(first.code, UINT(UDN_DELTAPOS));
    EXPECT_EQ(first.from, ud);
    EXPECT_EQ(first.id, 1204u);
    EXPECT_EQ(first.iPos, 0);
    // The proposal is made before the range is applied: at position 0 the change is still -1,
    // although accepting it can't move the position.
    EXPECT_EQ(first.iDelta, -1);
    // The position is at the range's end already: nothing moves, and the release ends the scroll.
    EXPECT_EQ(Pos(ud), 0);
    // SB_THUMBPOSITION reports a position that changed, so a step that goes nowhere leaves just
    // the end of the scroll.
    EXPECT_EQ(S().Codes(WM_HSCROLL), (std::vector<UINT>{SB_ENDSCROLL}));

    S().notes.clear();
    ClickLeft(ud);
    // The order for a step that moves is the question (UDN_DELTAPOS), the new position
    // (SB_THUMBPOSITION), then the release (SB_ENDSCROLL). Down adds 1 here because the range is
    // inverted.
    ASSERT_EQ(S().notes.size(), 3u);
    EXPECT_EQ(S().notes[0].iDelta, 1);
    EXPECT_EQ(S().notes[1].msg, UINT(WM_HSCROLL));
    EXPECT_EQ(S().notes[1].code, UINT(SB_THUMBPOSITION));
    EXPECT_EQ(S().notes[1].pos, 1);
    EXPECT_EQ(S().notes[1].from, ud);
    EXPECT_EQ(S().notes[2].code, UINT(SB_ENDSCROLL));
    EXPECT_EQ(Pos(ud), 1);
}

TEST_F(UpDown, APageStepsItsOwnValueByMinusTheDelta)
{
    // The server pages keep their value themselves and move it by minus the proposed change.
    HWND ud = Horizontal(UDS_ARROWKEYS);
    int players = 8;
    // The page's number is separate from the control's position. Right proposes -1, so 8 - (-1) =
    // 9, then 10; left proposes +1, which gives 9. The first two clicks count although the control
    // stays at 0, since the notification is sent at the end of the range too. Answering 0 lets the
    // control take its own step as well.
    S().answers[UDN_DELTAPOS] = [&](NMHDR* hdr, std::string&) -> LRESULT
    {
        players = std::clamp(players - reinterpret_cast<NMUPDOWN*>(hdr)->iDelta, 1, 16);
        return 0;
    };
    ClickRight(ud);
    EXPECT_EQ(players, 9);
    ClickRight(ud);
    EXPECT_EQ(players, 10);
    ClickLeft(ud);
    EXPECT_EQ(players, 9);
    // The same through the keyboard: a horizontal control with the focus takes Left and Right.
    SetFocus(ud);
    // UDS_ARROWKEYS on the control is what makes it take the key, and the focus must be set first.
    // The delta has the same sign as a click on the right button, so 9 becomes 10.
    plat::input::Key(VK_RIGHT);
    Pump();
    EXPECT_EQ(players, 10);
}

TEST_F(UpDown, DeltaPosIsSentAtBothEndsAndARefusalMovesNothing)
{
    HWND ud = Child(UPDOWN_CLASS, 0, 10, 10, 20, 40, 7); // vertical: top half up
    // The 16-bit forms: the upper limit in the low word; the old position comes back.
    SendMessage(ud, UDM_SETRANGE, 0, MAKELPARAM(3, 0));
    EXPECT_EQ(SendMessage(ud, UDM_SETPOS, 0, MAKELPARAM(3, 0)), 0);
    // The buttons of the 20 x 40 control are stacked: y 5 lies in the upper half (0 to 20) and y
    // 35 in the lower (20 to 40).
    const POINT up = Screen(ud, 10, 5), down = Screen(ud, 10, 35);
    plat::input::Click(up.x, up.y);
    Pump();
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{UDN_DELTAPOS})) << "sent at the upper end too";
    EXPECT_EQ(S().notes[0].iDelta, 1);
    EXPECT_EQ(S().Codes(WM_VSCROLL), (std::vector<UINT>{SB_ENDSCROLL}));
    EXPECT_EQ(Pos(ud), 3);

    S().notes.clear();
    // Any answer but zero refuses the step. The position stays at 3 and no SB_THUMBPOSITION is
    // sent, but the release still ends the scroll.
    S().answers[UDN_DELTAPOS] = [](NMHDR*, std::string&) -> LRESULT { return 1; };
    plat::input::Click(down.x, down.y);
    Pump();
    EXPECT_EQ(Pos(ud), 3) << "refused";
    EXPECT_EQ(S().Codes(WM_VSCROLL), (std::vector<UINT>{SB_ENDSCROLL}));

    // The refusal has to be removed first, or the unchanged position below would prove nothing
    // about the lower end.
    S().answers.erase(UDN_DELTAPOS);
    SendMessage(ud, UDM_SETPOS32, 0, 0);
    S().notes.clear();
    plat::input::Click(down.x, down.y);
    Pump();
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{UDN_DELTAPOS})) << "sent at the lower end too";
    EXPECT_EQ(Pos(ud), 0);
}

TEST_F(UpDown, AParentMayDestroyTheControlWhileAsked)
{
    HWND ud = Horizontal();
    // The window goes away inside the control's own SendMessage, so after the notification returns
    // the control must not go on with the step or start repeating.
    S().answers[UDN_DELTAPOS] = [](NMHDR* hdr, std::string&) -> LRESULT
    {
        DestroyWindow(hdr->hwndFrom);
        return 0;
    };
    ClickLeft(ud);
    // A second is longer than the 500 ms before the first repeat, so a timer left behind by the
    // destroyed control would show up as another UDN_DELTAPOS.
    plat::RunFor(1000);
    EXPECT_FALSE(IsWindow(ud));
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{UDN_DELTAPOS}));
    // Losing the capture on the way out ends the scroll; the step itself never happened.
    EXPECT_EQ(S().Codes(WM_HSCROLL), (std::vector<UINT>{SB_ENDSCROLL}));
}

TEST_F(UpDown, WrapGoesToTheOtherEnd)
{
    HWND ud = Child(UPDOWN_CLASS, UDS_WRAP, 10, 10, 20, 40, 7);
    // Up from 2 proposes 3, which is past the upper limit, and UDS_WRAP turns that into the lower
    // limit, 0. The scroll message carries the wrapped position, not the proposed one.
    SendMessage(ud, UDM_SETRANGE32, 0, 2);
    SendMessage(ud, UDM_SETPOS32, 0, 2);
    const POINT up = Screen(ud, 10, 5);
    plat::input::Click(up.x, up.y);
    Pump();
    EXPECT_EQ(Pos(ud), 0);
    EXPECT_EQ(S().notes[1].code, UINT(SB_THUMBPOSITION));
    EXPECT_EQ(S().notes[1].pos, 0);
}

TEST_F(UpDown, HoldingRepeatsAndAcceleratesOnTheClock)
{
    HWND ud = Child(UPDOWN_CLASS, 0, 10, 10, 20, 40, 7);
    SendMessage(ud, UDM_SETRANGE32, 0, 10000);
    UDACCEL table[3] = {};
    // The answer is the number of entries in the table. The entries read: steps of 1 from the
    // start, 5 after 2 seconds and 20 after 5 seconds.
    EXPECT_EQ(SendMessage(ud, UDM_GETACCEL, 3, reinterpret_cast<LPARAM>(table)), 3);
    EXPECT_EQ(table[0].nSec, 0u);
    EXPECT_EQ(table[0].nInc, 1u);
    EXPECT_EQ(table[1].nSec, 2u);
    EXPECT_EQ(table[1].nInc, 5u);
    EXPECT_EQ(table[2].nSec, 5u);
    EXPECT_EQ(table[2].nInc, 20u);

    const POINT up = Screen(ud, 10, 5);
    // Taken before the press, so that the first step, which comes with the press itself, is
    // measured at 0 ms.
    const uint64_t start = plat::Clock::NowMs();
    plat::input::MoveMouse(up.x, up.y);
    plat::input::Press();
    Pump();
    // Stops between the repeat at 2500 ms and the one due at 2600 ms, so the count doesn't hang on
    // a step that falls exactly on the release.
    plat::RunFor(2550);
    plat::input::Release();
    Pump();
    std::vector<std::pair<uint64_t, int>> steps; // (ms after the press, delta)
    // Scroll messages are in the same list, so the notifications are picked out by code; h.at is
    // the time at which the note was recorded.
    for (const Note& h : S().notes)
        if (h.code == UDN_DELTAPOS)
            steps.emplace_back(h.at - start, h.iDelta);
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(steps[0], std::make_pair(uint64_t(0), 1)) << "at once";
    EXPECT_EQ(steps[1], std::make_pair(uint64_t(500), 1)) << "after the first delay";
    EXPECT_EQ(steps[2], std::make_pair(uint64_t(600), 1)) << "then every 100 ms";
    // Steps 0 (0 ms), 500..1900 (15 steps of 1), 2000..2500 (6 steps of 5).
    EXPECT_EQ(steps.size(), 1u + 15u + 6u);
    EXPECT_EQ(steps.back(), std::make_pair(uint64_t(2500), 5));
    // 1 for the press, 15 for the repeats up to 1900 ms and 6 x 5 = 30 for those from 2000 ms make
    // 46.
    EXPECT_EQ(Pos(ud), 1 + 15 + 6 * 5);
    EXPECT_EQ(S().Codes(WM_VSCROLL).back(), UINT(SB_ENDSCROLL));
    plat::RunFor(1000);
    EXPECT_EQ(Pos(ud), 46) << "the release stopped the repeat";

    // One entry replaces the whole table; as it starts at 0 seconds, the very first step is
    // already 3.
    UDACCEL fast[1] = {{0, 3}};
    EXPECT_TRUE(SendMessage(ud, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(fast)));
    S().notes.clear();
    plat::input::Click(up.x, up.y);
    Pump();
    EXPECT_EQ(S().notes[0].iDelta, 3);
}

TEST_F(UpDown, TheBuddysTextIsThePosition)
{
    HWND buddy = PlainChild(10, 60, 80, 20, "");
    HWND ud = Child(UPDOWN_CLASS, UDS_SETBUDDYINT, 90, 60, 16, 20, 7);
    // UDM_SETBUDDY answers the previous buddy, and without UDS_AUTOBUDDY there was none.
    EXPECT_EQ(SendMessage(ud, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0), 0);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(ud, UDM_GETBUDDY, 0, 0)), buddy);
    SendMessage(ud, UDM_SETRANGE32, 0, 100000);
    struct Case
    {
        DWORD extraStyle;
        int base;
        int pos;
        const char* text;
    } cases[] = {
        {0, 10, 1234567, "1,234,567"},
        {0, 10, 999, "999"},
        {UDS_NOTHOUSANDS, 10, 1234, "1234"},
        {0, 16, 1234, "0x04D2"},
    };
    char text[64];
    for (const Case& c : cases)
    {
        // UDS_NOTHOUSANDS is cleared before the case's style is added, so the third case doesn't
        // leak into the fourth.
        SetWindowLong(ud, GWL_STYLE, (GetWindowLong(ud, GWL_STYLE) & ~UDS_NOTHOUSANDS) | c.extraStyle);
        SendMessage(ud, UDM_SETBASE, c.base, 0);
        // The range must reach beyond 1234567, since a position outside it would be brought back
        // to the limit. In the last case 1234 = 4 x 256 + 13 x 16 + 2, hence 0x04D2.
        SendMessage(ud, UDM_SETRANGE32, 0, 10000000);
        SendMessage(ud, UDM_SETPOS32, 0, c.pos);
        GetWindowText(buddy, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.pos << " base " << c.base;
    }
    // The last case left base 16, and a refused base leaves it in force.
    EXPECT_EQ(SendMessage(ud, UDM_SETBASE, 8, 0), 0) << "only 10 and 16";
    EXPECT_EQ(SendMessage(ud, UDM_GETBASE, 0, 0), 16);
    SendMessage(ud, UDM_SETBASE, 10, 0);

    // What the user typed is read back; text that is not a number is an error and keeps the position.
    SendMessage(ud, UDM_SETRANGE32, WPARAM(-5000), 5000);
    struct Typed
    {
        int base;
        const char* text;
        int pos;
    } typed[] = {{10, "-1,234", -1234}, {10, " 42 ", 42}, {16, "0x1F", 31}, {16, "ff", 255}};
    for (const Typed& t : typed)
    {
        SendMessage(ud, UDM_SETBASE, t.base, 0);
        SetWindowText(buddy, t.text);
        EXPECT_EQ(SendMessage(ud, UDM_GETPOS32, 0, 0), t.pos) << t.text;
    }
    SendMessage(ud, UDM_SETBASE, 10, 0);
    SetWindowText(buddy, "9999");
    BOOL outside = FALSE;
    // 255 is the last position that was read successfully, from "ff" in the loop above; 9999
    // exceeds the upper limit of 5000.
    EXPECT_EQ(SendMessage(ud, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&outside)), 255);
    EXPECT_TRUE(outside) << "a number outside the range is an error too";
    SetWindowText(buddy, "2,500");
    // The 16-bit form puts the position in the low word and an error mark in the high word, so
    // success is MAKELONG(2500, 0).
    EXPECT_EQ(SendMessage(ud, UDM_GETPOS, 0, 0), MAKELONG(2500, 0));
    SetWindowText(buddy, "abc");
    BOOL error = FALSE;
    EXPECT_EQ(SendMessage(ud, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 2500);
    EXPECT_TRUE(error);
    EXPECT_NE(HIWORD(SendMessage(ud, UDM_GETPOS, 0, 0)), 0);
}

TEST_F(UpDown, AutoBuddyAlignsOnThePreviousSiblingAndTakesItsArrowKeys)
{
    // Must be created before the up-down: UDS_AUTOBUDDY takes the sibling that precedes it.
    HWND buddy = PlainChild(10, 60, 80, 20, "5");
    // Only the width of 16 survives from the rectangle given here; the position and the height
    // come from the buddy.
    HWND ud = Child(UPDOWN_CLASS, UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS, 0, 0, 16, 10, 7);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(ud, UDM_GETBUDDY, 0, 0)), buddy);
    RECT b{}, u{};
    GetWindowRect(buddy, &b);
    GetWindowRect(ud, &u);
    EXPECT_EQ(b.right - b.left, 80 - 16) << "the buddy gives up the width";
    EXPECT_EQ(u.left, b.right);
    EXPECT_EQ(u.top, b.top);
    EXPECT_EQ(u.bottom - u.top, 20);
    char text[16];
    GetWindowText(buddy, text, sizeof text);
    EXPECT_STREQ(text, "0") << "the buddy shows the position from the start";

    // Replaces the inverted default range, so that Up adds to the number.
    SendMessage(ud, UDM_SETRANGE32, 0, 10);
    SetWindowText(buddy, "5");
    SetFocus(buddy);
    plat::input::Key(VK_UP);
    Pump();
    GetWindowText(buddy, text, sizeof text);
    EXPECT_STREQ(text, "6") << "Up in the buddy steps from the typed value";
    plat::input::Key(VK_DOWN);
    // Two presses take 6 down to 4; the buddy's text is rewritten after each and read back for the
    // next.
    plat::input::Key(VK_DOWN);
    Pump();
    GetWindowText(buddy, text, sizeof text);
    EXPECT_STREQ(text, "4");
    EXPECT_EQ(S().Codes(WM_VSCROLL).back(), UINT(SB_ENDSCROLL)) << "the key's release ends the scroll";

    // The buddy keeps working after the up-down is gone.
    DestroyWindow(ud);
    SetWindowText(buddy, "x");
    GetWindowText(buddy, text, sizeof text);
    EXPECT_STREQ(text, "x");
    // The focus is still in the buddy, so this key must no longer reach for the destroyed up-down.
    plat::input::Key(VK_UP);
    Pump();
}

TEST_F(UpDown, PaintsTwoRaisedArrowButtonsAndThePressedOneSunken)
{
    HWND ud = Horizontal();
    Pump();
    const COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    // Client (0..40, 0..20) at (10, 10): two buttons of 20 x 20.
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    // At takes the parent's coordinates, hence the 10 added for the control's place. Columns 0 and
    // 20 are the left edges of the two buttons.
    EXPECT_EQ(At(10 + 0, 10 + 5), light) << "left button's raised edge";
    EXPECT_EQ(At(10 + 20, 10 + 5), light) << "right button's raised edge";
    EXPECT_EQ(At(10 + 3, 10 + 17), face);
    // Counts pixels in the text colour over the right button instead of fixing the arrow's exact
    // shape.
    int arrowInk = 0;
    for (int x = 20; x < 40; ++x)
        for (int y = 0; y < 20; ++y)
            arrowInk += At(10 + x, 10 + y) == text;
    EXPECT_GT(arrowInk, 4) << "an arrow is drawn in the right button";

    const POINT right = Screen(ud, 30, 10);
    plat::input::MoveMouse(right.x, right.y);
    // The button is held down while the pixels are read; the release further on restores the
    // raised edge.
    plat::input::Press();
    Pump();
    EXPECT_EQ(At(10 + 20, 10 + 5), dark) << "pressed: sunken";
    EXPECT_EQ(At(10 + 0, 10 + 5), light) << "the other stays raised";
    plat::input::Release();
    Pump();
    EXPECT_EQ(At(10 + 20, 10 + 5), light);
}

TEST_F(UpDown, AlignLeftTakesTheBuddysLeftEdge)
{
    HWND buddy = PlainChild(10, 60, 80, 20, "");
    HWND ud = Child(UPDOWN_CLASS, UDS_ALIGNLEFT, 0, 0, 16, 10, 7);
    SendMessage(ud, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    RECT b{}, u{};
    GetWindowRect(buddy, &b);
    GetWindowRect(ud, &u);
    // The up-down takes 10 to 26 and the buddy shrinks to 26 to 90, keeping its right edge.
    EXPECT_EQ(u.left, 10);
    EXPECT_EQ(b.left, u.right);
    EXPECT_EQ(b.right, 90);
}

TEST_F(UpDown, BadArgumentsFailCleanly)
{
    HWND ud = Horizontal();
    // Two entries are announced without a table, then none at all; both are refused.
    EXPECT_FALSE(SendMessage(ud, UDM_SETACCEL, 2, 0));
    EXPECT_FALSE(SendMessage(ud, UDM_SETACCEL, 0, 0));
    EXPECT_EQ(SendMessage(ud, UDM_GETACCEL, 3, 0), 3) << "the count without copying";
    EXPECT_EQ(SendMessage(ud, UDM_GETRANGE32, 0, 0), 0);
    EXPECT_EQ(SendMessage(ud, UDM_GETPOS32, 0, 0), 0);
    EXPECT_EQ(SendMessage(ud, UDM_SETBUDDY, reinterpret_cast<WPARAM>(HWND(0x7777)), 0), 0);
    EXPECT_EQ(SendMessage(ud, UDM_GETBUDDY, 0, 0), 0) << "not a window: no buddy";
    HWND tb = Child(TRACKBAR_CLASS, 0, 10, 60, 100, 30, 8);
    EXPECT_EQ(SendMessage(tb, TBM_GETTHUMBRECT, 0, 0), 0);
    EXPECT_EQ(SendMessage(tb, TBM_GETCHANNELRECT, 0, 0), 0);
    EXPECT_EQ(SendMessage(tb, TBM_GETPTICS, 0, 0), 0) << "no ticks set";
    HWND pb = Child(PROGRESS_CLASS, 0, 10, 100, 100, 20, 9);
    // FALSE asks for the upper limit, which is 100 for a new progress bar; no PBRANGE is passed to
    // be filled.
    EXPECT_EQ(SendMessage(pb, PBM_GETRANGE, FALSE, 0), 100);
}

TEST(CommonControlsLibrary, TheModuleAnswersVersionSixAndInitialises)
{
    HMODULE module = LoadLibrary("comctl32.dll");
    ASSERT_NE(module, nullptr);
    // The detour through a plain function pointer type changes the signature without a direct cast
    // between unrelated ones.
    auto getVersion =
        reinterpret_cast<DLLGETVERSIONPROC>(reinterpret_cast<void (*)()>(GetProcAddress(module, "DllGetVersion")));
    ASSERT_NE(getVersion, nullptr);
    DLLVERSIONINFO info{};
    EXPECT_EQ(getVersion(&info), E_INVALIDARG) << "cbSize must be set";
    info.cbSize = sizeof info;
    EXPECT_EQ(getVersion(&info), S_OK);
    EXPECT_EQ(info.dwMajorVersion, 6u);
    EXPECT_EQ(info.dwMinorVersion, 0u);
    EXPECT_NE(GetModuleHandle("COMCTL32.DLL"), nullptr) << "loaded in every process, as a system library";
    FreeLibrary(module);

    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&icc));
    // 4 is not the size of the structure, which also holds dwICC, so the call is refused.
    icc.dwSize = 4;
    EXPECT_FALSE(InitCommonControlsEx(&icc));
    InitCommonControls();
    WNDCLASSA wc{};
    // A null instance looks for classes registered by the system, so no module handle is needed.
    for (const char* cls : {WC_TABCONTROL, TOOLTIPS_CLASS, UPDOWN_CLASS, TRACKBAR_CLASS, PROGRESS_CLASS})
        EXPECT_TRUE(GetClassInfo(nullptr, cls, &wc)) << cls;
}

} // namespace
