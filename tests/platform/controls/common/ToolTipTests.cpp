// Tooltips: tools with both TOOLINFO sizes, texts (copies, callbacks, prefixes, wrapping), delays
// and the show / autopop / reshow / leave sequence on the virtual clock, clicks, tracking tips,
// placement on the work area, painting with custom draw, and titles.
//
// Tools live on the recording parent, so the tooltip's notifications (NM_CUSTOMDRAW included)
// reach the test's log.
#include "tests/support/platform/ControlTestSupport.h"

#include "platform/resources/ResourceStore.h"
#include "platform/kernel/Clock.h"
#include "platform/win/UserSettings.h"
#include "platform/win/UserTesting.h"

#include <cstring>

using namespace ctltest;

namespace
{

// Shared state is m_tip. A test calls Make first, then Add to register tools, then MoveTo and
// plat::RunFor to let the virtual clock carry the delays, and reads the result through Shown,
// TipRect or the log in S().
class ToolTip : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // Emptying the ignore list lets NM_CUSTOMDRAW into the log; the show test expects it right
        // after TTN_SHOW.
        S().ignored.clear();
    }
    void TearDown() override
    {
        // A test that destroys the tip itself must reset m_tip to null or replace it through Make,
        // otherwise this would act on a dead handle.
        if (m_tip)
            DestroyWindow(m_tip);
        ControlTest::TearDown();
    }
    // Creates the tooltip as a popup owned by m_parent and stores it in m_tip. It does not destroy
    // an earlier tip, so a test that calls it twice destroys the first one itself.
    HWND Make(DWORD style = TTS_ALWAYSTIP)
    {
        m_tip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | style, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, m_parent, nullptr, nullptr, nullptr);
        EXPECT_NE(m_tip, nullptr);
        // The expected sizes in these tests rest on this font: 8 pixels per character and 16 per
        // line, so "Hello" is 40 x 16.
        SendMessage(m_tip, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        return m_tip;
    }
    // The rectangle is in m_parent's client coordinates. A full structure is always filled in, and
    // only cbSize tells the control how much of it to read, which lets a test pass as an older
    // caller.
    BOOL Add(UINT_PTR id, RECT rect, const char* text, UINT flags = TTF_SUBCLASS, UINT cbSize = sizeof(TTTOOLINFOA),
             LPARAM lParam = 0)
    {
        TTTOOLINFOA ti{};
        ti.cbSize = cbSize;
        ti.uFlags = flags;
        ti.hwnd = m_parent;
        ti.uId = id;
        ti.rect = rect;
        ti.lpszText = const_cast<LPSTR>(text);
        ti.lParam = lParam;
        return BOOL(SendMessage(m_tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    }
    // Looks a tool up by window and id. No buffer length is passed, so callers that want the text
    // hand in 80 characters; without a buffer only the other fields are of use. A failed lookup is
    // reported but the test goes on.
    TTTOOLINFOA Info(UINT_PTR id, char* buffer = nullptr)
    {
        TTTOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = m_parent;
        ti.uId = id;
        ti.lpszText = buffer;
        EXPECT_TRUE(SendMessage(m_tip, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ti)));
        return ti;
    }
    // Moves the cursor to a point of the parent's client area.
    void MoveTo(int x, int y)
    {
        // The point is passed on unchanged, so it is a client point only while the parent's client
        // area starts at the screen's origin. Tests that move the parent give screen points
        // instead.
        plat::input::MoveMouse(x, y);
        // The mouse message has to reach the parent before the clock is advanced, because the
        // tooltip starts its delay when it hears of the move.
        Pump();
    }
    bool Shown() const { return IsWindowVisible(m_tip) != FALSE; }
    // Screen coordinates with exclusive right and bottom edges, so the differences are the width
    // and height.
    RECT TipRect() const
    {
        RECT rc{};
        GetWindowRect(m_tip, &rc);
        return rc;
    }

    // Owned by the fixture and destroyed in TearDown unless null.
    HWND m_tip = nullptr;
};

// Three sizes register a tool and one too small does not. The tools are then read, changed,
// hit-tested, enumerated and deleted, each time found by window and id.
TEST_F(ToolTip, ToolsAcceptBothToolInfoSizes)
{
    Make();
    // The id is used again on the next line, so a tool wrongly added here would also upset the
    // count of 3 below.
    EXPECT_FALSE(Add(1, RECT{0, 0, 10, 10}, "x", 0, 12)) << "too small to be a TOOLINFO";
    EXPECT_TRUE(Add(1, RECT{0, 0, 10, 10}, "first", 0, TTTOOLINFOA_V1_SIZE, 77));
    EXPECT_TRUE(Add(2, RECT{10, 0, 20, 10}, "second", 0, TTTOOLINFOA_V2_SIZE, 88));
    EXPECT_TRUE(Add(3, RECT{20, 0, 30, 10}, "legacy", 0, 40)) << "the 32-bit platform's first size";
    EXPECT_EQ(SendMessage(m_tip, TTM_GETTOOLCOUNT, 0, 0), 3);
    char text[80];
    TTTOOLINFOA one = Info(1, text);
    EXPECT_STREQ(text, "first");
    EXPECT_EQ(one.rect, (RECT{0, 0, 10, 10}));
    EXPECT_EQ(one.lParam, 0) << "the first form has no lParam";
    // The second form does carry lParam, so the 88 given at registration comes back.
    EXPECT_EQ(Info(2).lParam, 88);

    // A first-form query leaves the caller's lParam alone.
    TTTOOLINFOA small{};
    small.cbSize = TTTOOLINFOA_V1_SIZE;
    small.hwnd = m_parent;
    small.uId = 2;
    small.lParam = 5;
    EXPECT_TRUE(SendMessage(m_tip, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&small)));
    EXPECT_EQ(small.lParam, 5);

    // Info supplies the window and id that name tool 2; the same structure then serves for the new
    // rectangle, the new text and the deletion.
    TTTOOLINFOA change = Info(2);
    change.rect = RECT{40, 40, 50, 50};
    SendMessage(m_tip, TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&change));
    change.lpszText = const_cast<LPSTR>("changed");
    SendMessage(m_tip, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&change));
    EXPECT_EQ(Info(2, text).rect, (RECT{40, 40, 50, 50}));
    EXPECT_STREQ(text, "changed");

    TTHITTESTINFOA hit{};
    hit.hwnd = m_parent;
    // The point lies only in the rectangle just set, 40 to 50 on both axes, and not in tool 2's
    // first one, so a hit proves that hit testing uses the new rectangle.
    hit.pt = POINT{45, 45};
    hit.ti.cbSize = sizeof hit.ti;
    EXPECT_TRUE(SendMessage(m_tip, TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    EXPECT_EQ(hit.ti.uId, 2u);
    hit.pt = POINT{100, 100};
    EXPECT_FALSE(SendMessage(m_tip, TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));

    TTTOOLINFOA enumerated{};
    enumerated.cbSize = sizeof enumerated;
    // The index counts from zero in the order of adding: 2 gives the third tool, and 3 is past the
    // end and fails.
    EXPECT_TRUE(SendMessage(m_tip, TTM_ENUMTOOLS, 2, reinterpret_cast<LPARAM>(&enumerated)));
    EXPECT_EQ(enumerated.uId, 3u);
    EXPECT_FALSE(SendMessage(m_tip, TTM_ENUMTOOLS, 3, reinterpret_cast<LPARAM>(&enumerated)));
    SendMessage(m_tip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&change));
    EXPECT_EQ(SendMessage(m_tip, TTM_GETTOOLCOUNT, 0, 0), 2);
}

// With a double-click time of 500 ms the defaults are 500 to show, ten times that to pop and a
// fifth of it to reshow.
TEST_F(ToolTip, DelaysComeFromTheDoubleClickTimeUntilSet)
{
    Make();
    auto delay = [&](int which) { return SendMessage(m_tip, TTM_GETDELAYTIME, which, 0); };
    EXPECT_EQ(delay(TTDT_INITIAL), 500);
    EXPECT_EQ(delay(TTDT_AUTOPOP), 5000);
    EXPECT_EQ(delay(TTDT_RESHOW), 100);
    SendMessage(m_tip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(200, 0));
    EXPECT_EQ(delay(TTDT_INITIAL), 200);
    // TTDT_AUTOMATIC derives all three from one number by the same ratios: 1000 gives 1000, 10000
    // and 200, and overrides the 200 set before.
    SendMessage(m_tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(1000, 0));
    EXPECT_EQ(delay(TTDT_INITIAL), 1000);
    EXPECT_EQ(delay(TTDT_AUTOPOP), 10000);
    EXPECT_EQ(delay(TTDT_RESHOW), 200);
    // MAKELPARAM keeps only the low 16 bits, so -1 arrives as 0xFFFF and must be read as a signed
    // word. The default it restores is 10 x 500, not the 10000 that TTDT_AUTOMATIC had set.
    SendMessage(m_tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(-1, 0));
    EXPECT_EQ(delay(TTDT_AUTOPOP), 5000) << "-1 goes back to the default";
}

// Each delay is checked one millisecond before it ends and again at its end, which pins the exact
// moment on the virtual clock.
TEST_F(ToolTip, ATipShowsAfterTheInitialDelayAndPopsAfterTheAutopopDelay)
{
    Make();
    ASSERT_TRUE(Add(5, RECT{20, 20, 120, 80}, "Hello"));
    MoveTo(50, 40);
    plat::RunFor(499);
    EXPECT_FALSE(Shown());
    plat::RunFor(1);
    ASSERT_TRUE(Shown()) << "500 ms after the cursor came";
    EXPECT_TRUE(DWORD(GetWindowLong(m_tip, GWL_EXSTYLE)) & WS_EX_TOPMOST);
    EXPECT_EQ(DWORD(GetWindowLong(m_tip, GWL_STYLE)) & (WS_POPUP | WS_CHILD), DWORD(WS_POPUP));
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{TTN_SHOW, NM_CUSTOMDRAW}));
    EXPECT_EQ(S().notes[0].from, m_tip);
    EXPECT_EQ(S().notes[0].id, 5u) << "idFrom names the tool";
    const RECT rc = TipRect();
    EXPECT_EQ(rc.left, 50) << "at the cursor";
    EXPECT_EQ(rc.top, 40 + GetSystemMetrics(SM_CYCURSOR) * 2 / 3) << "below it";
    // Five characters of 8 pixels plus 3 pixels of border and padding on each side make 46; the
    // height is one line of 16 plus the same 6.
    EXPECT_EQ(rc.right - rc.left, 5 * 8 + 6);
    EXPECT_EQ(rc.bottom - rc.top, 16 + 6);
    TTTOOLINFOA current{};
    // The control goes by cbSize to know how much it may write, so it must be set even for a
    // structure that is only filled in.
    current.cbSize = sizeof current;
    EXPECT_TRUE(SendMessage(m_tip, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&current)));
    EXPECT_EQ(current.uId, 5u);

    // Clearing the log here leaves TTN_POP as the only code expected when the time runs out.
    S().notes.clear();
    plat::RunFor(4999);
    EXPECT_TRUE(Shown());
    plat::RunFor(1);
    EXPECT_FALSE(Shown()) << "5000 ms after it showed";
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{TTN_POP}));
    // A small move inside the same tool must not start the initial delay again after an autopop.
    MoveTo(51, 41);
    plat::RunFor(2000);
    EXPECT_FALSE(Shown()) << "quiet while the cursor stays on the tool";

    // (5, 5) lies outside the tool's rectangle, so the tooltip sees the cursor leave, and coming
    // back counts as a new visit with the full 500 ms.
    MoveTo(5, 5);
    MoveTo(50, 40);
    plat::RunFor(500);
    EXPECT_TRUE(Shown()) << "back on the tool after leaving it";
}

// The two tools touch at x = 120. Going from one to the other hides the first tip immediately and
// shows the second after 100 ms instead of 500.
TEST_F(ToolTip, TheNextToolShowsAfterTheReshowDelayAndLeavingHides)
{
    Make();
    Add(1, RECT{20, 20, 120, 80}, "One");
    Add(2, RECT{120, 20, 220, 80}, "Two");
    // This child covers x from 250 to 350, to the right of both tools, and takes the mouse
    // messages there away from the parent.
    HWND other = PlainChild(250, 20, 100, 60);
    MoveTo(50, 40);
    plat::RunFor(500);
    ASSERT_TRUE(Shown());
    MoveTo(150, 40);
    EXPECT_FALSE(Shown()) << "the first tip goes at once";
    plat::RunFor(100);
    EXPECT_TRUE(Shown()) << "the next after the reshow delay";
    TTTOOLINFOA current{};
    current.cbSize = sizeof current;
    SendMessage(m_tip, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&current));
    EXPECT_EQ(current.uId, 2u);

    // Onto a window that relays nothing: the tooltip notices by itself.
    S().notes.clear();
    MoveTo(300, 40);
    // Makes sure the move really went to the other window; otherwise the parent's subclass would
    // have relayed it and the check below would prove nothing.
    EXPECT_EQ(WindowFromPoint(POINT{300, 40}), other);
    plat::RunFor(100);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{TTN_POP}));
}

TEST_F(ToolTip, AClickPutsTheTipAwayUntilTheCursorLeaves)
{
    Make();
    Add(1, RECT{20, 20, 120, 80}, "One");
    MoveTo(50, 40);
    plat::RunFor(500);
    ASSERT_TRUE(Shown());
    plat::input::Click(50, 40);
    Pump();
    EXPECT_FALSE(Shown());
    // Still on the same tool: after the click the tip must stay away for twice the initial delay.
    MoveTo(52, 42);
    plat::RunFor(1000);
    EXPECT_FALSE(Shown());
}

TEST_F(ToolTip, RelayedMessagesDriveToolsOfWindowsThatAreNotSubclassed)
{
    Make();
    // Without TTF_SUBCLASS the tooltip does not hook the parent, so it learns of the cursor only
    // through TTM_RELAYEVENT.
    Add(1, RECT{20, 20, 120, 80}, "One", 0);
    MoveTo(50, 40);
    plat::RunFor(1000);
    EXPECT_FALSE(Shown()) << "nothing relayed";
    MSG m{};
    // The relayed message needs the tool's window and a point in its client area, since the tool
    // is looked up by both.
    m.hwnd = m_parent;
    m.message = WM_MOUSEMOVE;
    m.lParam = MAKELPARAM(50, 40);
    SendMessage(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    plat::RunFor(500);
    EXPECT_TRUE(Shown());

    SendMessage(m_tip, TTM_ACTIVATE, FALSE, 0);
    EXPECT_FALSE(Shown()) << "deactivating hides";
    // While deactivated the tooltip also ignores relayed moves, so the same message that started
    // the delay before does nothing now.
    SendMessage(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    plat::RunFor(1000);
    EXPECT_FALSE(Shown());
}

// The text is fetched from the parent through TTN_GETDISPINFO on each show until an answer sets
// TTF_DI_SETITEM, which makes the tooltip store it.
TEST_F(ToolTip, CallbackTextsAskTheToolsWindow)
{
    Make();
    std::vector<UINT_PTR> asked;
    S().answers[TTN_GETDISPINFO] = [&](NMHDR* hdr, std::string&) -> LRESULT
    {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(hdr);
        asked.push_back(hdr->idFrom);
        // The tool's lParam, given to Add, travels along in the notification.
        EXPECT_EQ(info->lParam, 42);
        std::strcpy(info->szText, "Computed");
        // Only the second answer asks to be stored, so rounds one and two ask and round three uses
        // the stored text.
        if (asked.size() == 2)
            info->uFlags |= TTF_DI_SETITEM;
        return 0;
    };
    Add(9, RECT{20, 20, 120, 80}, LPSTR_TEXTCALLBACK, TTF_SUBCLASS, sizeof(TTTOOLINFOA), 42);
    // A callback tool reports the callback marker in place of a text as long as nothing has been
    // stored.
    EXPECT_EQ(Info(9).lpszText, LPSTR_TEXTCALLBACK);
    for (int round = 0; round < 3; ++round)
    {
        MoveTo(50, 40);
        plat::RunFor(500);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(TipRect().right - TipRect().left, 8 * 8 + 6);
        // Leaving the tool ends the visit, so the next round starts again with the initial delay.
        MoveTo(5, 5);
        plat::RunFor(200);
    }
    EXPECT_EQ(asked, (std::vector<UINT_PTR>{9, 9})) << "TTF_DI_SETITEM kept the second answer";
    char text[80];
    // Once stored, the answer is returned like an ordinary text.
    Info(9, text);
    EXPECT_STREQ(text, "Computed");
}

TEST_F(ToolTip, TextsDropPrefixesAndWrapAtTheMaximumWidth)
{
    Make();
    Add(1, RECT{0, 0, 10, 10}, "&File");
    Add(2, RECT{0, 0, 10, 10}, "File");
    Add(3, RECT{0, 0, 10, 10}, "one two three four five");
    // Measures a tool without showing it; the result packs the width in the low word and the
    // height in the high word. It reads m_tip on each call, so it also works on the second tooltip
    // made below.
    auto bubble = [&](UINT_PTR id)
    {
        TTTOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = m_parent;
        ti.uId = id;
        const LRESULT size = SendMessage(m_tip, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti));
        return SIZE{LOWORD(size), HIWORD(size)};
    };
    EXPECT_EQ(bubble(1).cx, bubble(2).cx) << "the & is not shown";
    EXPECT_EQ(bubble(3).cx, 23 * 8 + 6) << "one line without a maximum width";
    EXPECT_EQ(bubble(3).cy, 16 + 6);
    // The answer is the previous maximum, and -1 means there was none.
    EXPECT_EQ(SendMessage(m_tip, TTM_SETMAXTIPWIDTH, 0, 60), -1);
    // 60 pixels hold seven characters: "one two" is 56 wide and fits, while "four five" would be
    // 72 and breaks, which gives four lines.
    EXPECT_LE(bubble(3).cx, 60 + 6);
    EXPECT_EQ(bubble(3).cy, 4 * 16 + 6) << "\"one two\", \"three\", \"four\", \"five\"";
    // Left 4 and right 2 add 6 to the width, top 3 and bottom 1 add 4 to the height. The uneven
    // values show that each side is counted.
    RECT margin{4, 3, 2, 1};
    SendMessage(m_tip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    EXPECT_EQ(bubble(2).cx, 4 * 8 + 6 + 6);
    EXPECT_EQ(bubble(2).cy, 16 + 6 + 4);

    DestroyWindow(m_tip);
    // A new window starts without the margin and maximum width set above, so the expected width is
    // again just the text plus 6.
    Make(TTS_ALWAYSTIP | TTS_NOPREFIX);
    Add(1, RECT{0, 0, 10, 10}, "&File");
    EXPECT_EQ(bubble(1).cx, 5 * 8 + 6) << "TTS_NOPREFIX shows it";
}

// A tracking tip is shown, moved and hidden by messages alone; neither the cursor nor the delays
// play a part.
TEST_F(ToolTip, TrackingTipsStayWhereTheyArePutAndOnTheWorkArea)
{
    Make();
    Add(1, RECT{}, "Tracked", TTF_TRACK | TTF_ABSOLUTE);
    TTTOOLINFOA ti = Info(1);
    SendMessage(m_tip, TTM_TRACKPOSITION, 0, MAKELPARAM(300, 200));
    SendMessage(m_tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TipRect().left, 300);
    EXPECT_EQ(TipRect().top, 200);
    // Four times the default autopop delay.
    plat::RunFor(20000);
    EXPECT_TRUE(Shown()) << "no autopop for tracking tips";
    SendMessage(m_tip, TTM_TRACKPOSITION, 0, MAKELPARAM(310, 220));
    EXPECT_EQ(TipRect().left, 310);
    EXPECT_EQ(TipRect().top, 220);

    const RECT work = plat::PrimaryWorkArea();
    // "Tracked" makes a tip 62 x 22, which would run past both edges from here, so it is pushed
    // back until its right and bottom edges meet those of the work area.
    SendMessage(m_tip, TTM_TRACKPOSITION, 0, MAKELPARAM(work.right - 5, work.bottom - 5));
    EXPECT_EQ(TipRect().right, work.right);
    EXPECT_EQ(TipRect().bottom, work.bottom);
    SendMessage(m_tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
    EXPECT_FALSE(Shown());
}

TEST_F(ToolTip, ANearTheBottomTipOpensAboveTheCursor)
{
    const RECT work = plat::PrimaryWorkArea();
    SetWindowPos(m_parent, nullptr, work.right - 100, work.bottom - 60, 100, 60, SWP_NOZORDER);
    Make();
    Add(1, RECT{0, 0, 100, 60}, "A long tooltip text here");
    // The parent has been moved to the bottom right corner, so this is a screen point given
    // directly, not a client point.
    plat::input::MoveMouse(work.right - 50, work.bottom - 10);
    Pump();
    plat::RunFor(500);
    ASSERT_TRUE(Shown());
    const RECT rc = TipRect();
    // There is no room below the cursor, so the tip's bottom edge ends 3 pixels above it.
    EXPECT_EQ(rc.bottom, work.bottom - 10 - 3);
    // 24 characters make a tip 198 wide, far more than the 50 pixels left between the cursor and
    // the edge.
    EXPECT_EQ(rc.right, work.right) << "moved left to stay on the work area";
}

TEST_F(ToolTip, PaintsAFramedBoxInTheTipColoursWithCustomDraw)
{
    Make();
    Add(1, RECT{20, 20, 120, 80}, "Hello");
    // Keeps the last stage reported; since the handler answers CDRF_DODEFAULT, no later stage may
    // follow the prepaint one.
    DWORD stage = 0;
    S().answers[NM_CUSTOMDRAW] = [&](NMHDR* hdr, std::string&) -> LRESULT
    {
        stage = reinterpret_cast<NMTTCUSTOMDRAW*>(hdr)->nmcd.dwDrawStage;
        EXPECT_EQ(reinterpret_cast<NMTTCUSTOMDRAW*>(hdr)->uDrawFlags & DT_SINGLELINE, UINT(DT_SINGLELINE));
        return CDRF_DODEFAULT;
    };
    MoveTo(50, 40);
    plat::RunFor(500);
    ASSERT_TRUE(Shown());
    // The window has to be painted before its pixels are read.
    Pump();
    EXPECT_EQ(stage, DWORD(CDDS_PREPAINT));
    EXPECT_EQ(WindowPixel(m_tip, 0, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(WindowPixel(m_tip, 1, 1), GetSysColor(COLOR_INFOBK));
    int ink = 0;
    // Row 8 runs through the text, and x from 3 to 42 covers exactly its 40 pixels inside the
    // border and padding. More than half must be in the text colour.
    for (int x = 3; x < 43; ++x)
        ink += WindowPixel(m_tip, x, 8) == GetSysColor(COLOR_INFOTEXT);
    EXPECT_GT(ink, 20) << "the text";

    SendMessage(m_tip, TTM_SETTIPBKCOLOR, RGB(0, 255, 0), 0);
    SendMessage(m_tip, TTM_SETTIPTEXTCOLOR, RGB(255, 0, 0), 0);
    EXPECT_EQ(SendMessage(m_tip, TTM_GETTIPBKCOLOR, 0, 0), LRESULT(RGB(0, 255, 0)));
    // Nothing invalidates the window here, so the new pixels also show that setting a colour
    // repaints a visible tip.
    Pump();
    EXPECT_EQ(WindowPixel(m_tip, 1, 1), RGB(0, 255, 0));
    ink = 0;
    for (int x = 3; x < 43; ++x)
        ink += WindowPixel(m_tip, x, 8) == RGB(255, 0, 0);
    EXPECT_GT(ink, 20);
}

TEST_F(ToolTip, ATitleAddsABoldFirstLine)
{
    Make();
    Add(1, RECT{20, 20, 120, 80}, "Body");
    TTTOOLINFOA ti = Info(1);
    // Measured before the title is set, as the base for the comparison; the title must add both
    // height and width, "Heading" being longer than "Body".
    const LRESULT plain = SendMessage(m_tip, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_TRUE(SendMessage(m_tip, TTM_SETTITLE, TTI_INFO, reinterpret_cast<LPARAM>("Heading")));
    const LRESULT titled = SendMessage(m_tip, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_GT(HIWORD(titled), HIWORD(plain));
    EXPECT_GT(LOWORD(titled), LOWORD(plain));
    wchar_t title[32] = {};
    // The third field is the buffer's length in characters, not bytes. The title comes back as
    // wide text although it was set through the ANSI message.
    TTGETTITLE get{sizeof get, 0, 32, title};
    SendMessage(m_tip, TTM_GETTITLE, 0, reinterpret_cast<LPARAM>(&get));
    EXPECT_STREQ(title, L"Heading");
    EXPECT_EQ(get.uTitleBitmap, UINT(TTI_INFO));
}

TEST_F(ToolTip, CentredTipsSitBelowTheirTool)
{
    Make();
    Add(1, RECT{20, 20, 120, 80}, "Hello", TTF_SUBCLASS | TTF_CENTERTIP);
    // The cursor is well away from the tool's middle, so a tip placed by the cursor would fail the
    // check below.
    MoveTo(30, 30);
    plat::RunFor(500);
    ASSERT_TRUE(Shown());
    const RECT rc = TipRect();
    // The tool runs from 20 to 120, so its middle is 70; a 46 pixel tip spans 47 to 93 around it.
    EXPECT_EQ((rc.left + rc.right) / 2, 70) << "centred on the tool";
    EXPECT_EQ(rc.top, 80 + 2) << "just below it";
}

TEST_F(ToolTip, AWholeWindowToolListensToThatWindow)
{
    Make();
    HWND child = PlainChild(200, 20, 100, 60);
    // Saved before the tool is added, to show afterwards that the parent, which is only the owner
    // of the notifications, keeps its procedure.
    const LONG_PTR parentProc = GetWindowLongPtr(m_parent, GWLP_WNDPROC);
    TTTOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = m_parent;
    // With TTF_IDISHWND the id is the window itself, so no rectangle is needed and idFrom later
    // carries the child's handle.
    ti.uId = reinterpret_cast<UINT_PTR>(child);
    ti.lpszText = const_cast<LPSTR>("Child");
    ASSERT_TRUE(SendMessage(m_tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_EQ(GetWindowLongPtr(m_parent, GWLP_WNDPROC), parentProc) << "only the tool's window is subclassed";
    POINT over{250, 50};
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(m_tip, TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&over))),
              child);
    MoveTo(250, 50);
    plat::RunFor(500);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(S().notes.front().id, reinterpret_cast<UINT_PTR>(child));
    SendMessage(m_tip, TTM_POP, 0, 0);
    EXPECT_FALSE(Shown());
    SendMessage(m_tip, TTM_POPUP, 0, 0);
    EXPECT_TRUE(Shown()) << "TTM_POPUP shows the tool under the cursor at once";

    // The window goes first: the tool stays but nothing is relayed any more, and nothing breaks.
    DestroyWindow(child);
    // No mouse message announces that the child is gone, so the tooltip needs a little time to
    // notice by itself.
    plat::RunFor(200);
    EXPECT_FALSE(Shown());
    // The point now belongs to the parent, which was never subclassed for this tool.
    MoveTo(260, 50);
    plat::RunFor(1000);
    EXPECT_FALSE(Shown());
}

TEST_F(ToolTip, DestroyingTheTooltipGivesTheWindowItsProcedureBack)
{
    const LONG_PTR before = GetWindowLongPtr(m_parent, GWLP_WNDPROC);
    Make();
    Add(1, RECT{20, 20, 120, 80}, "One");
    EXPECT_NE(GetWindowLongPtr(m_parent, GWLP_WNDPROC), before);
    DestroyWindow(m_tip);
    // Keeps TearDown from destroying the tip a second time.
    m_tip = nullptr;
    EXPECT_EQ(GetWindowLongPtr(m_parent, GWLP_WNDPROC), before);
    // Sends a mouse message through the restored procedure and lets any leftover timer run out;
    // nothing is asserted beyond getting through it.
    MoveTo(50, 40);
    plat::RunFor(1000);
}

TEST_F(ToolTip, StringResourcesAreLoadedWhenShown)
{
    Make();
    TTTOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = m_parent;
    ti.uId = 1;
    ti.rect = RECT{20, 20, 120, 80};
    ti.hinst = plat::FindResourceModule("fixture");
    ASSERT_NE(ti.hinst, nullptr);
    // With hinst set, a small integer in lpszText is a string resource's id and not a pointer.
    ti.lpszText = MAKEINTRESOURCE(16); // "first of block two"
    ASSERT_TRUE(SendMessage(m_tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    char text[80] = {};
    // The same structure still names the tool; only the text pointer changes from the resource id
    // to the buffer that receives the string.
    ti.lpszText = text;
    SendMessage(m_tip, TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(text, "first of block two");
    MoveTo(50, 40);
    plat::RunFor(500);
    ASSERT_TRUE(Shown());
    // The loaded string has 18 characters, so the width is 150.
    EXPECT_EQ(TipRect().right - TipRect().left, 18 * 8 + 6);
}

TEST_F(ToolTip, CustomDrawCanSkipTheDefaultPainting)
{
    Make();
    Add(1, RECT{20, 20, 120, 80}, "Hello");
    // CDRF_SKIPDEFAULT suppresses the frame and the text, but the background is still filled in
    // the tip colour.
    S().answers[NM_CUSTOMDRAW] = [](NMHDR*, std::string&) -> LRESULT { return CDRF_SKIPDEFAULT; };
    MoveTo(50, 40);
    plat::RunFor(500);
    ASSERT_TRUE(Shown());
    Pump();
    EXPECT_EQ(WindowPixel(m_tip, 0, 0), GetSysColor(COLOR_INFOBK)) << "no frame";
    int ink = 0;
    // The same row and columns that hold the text of "Hello" when it is painted by default.
    for (int x = 3; x < 43; ++x)
        ink += WindowPixel(m_tip, x, 8) == GetSysColor(COLOR_INFOTEXT);
    EXPECT_EQ(ink, 0) << "no text";
}

TEST_F(ToolTip, WithoutAlwaysTipOnlyTheActiveWindowsToolsShow)
{
    // No TTS_ALWAYSTIP, so the tooltip also looks at which window is active.
    Make(0);
    Add(1, RECT{20, 20, 120, 80}, "One");
    MoveTo(50, 40);
    plat::RunFor(500);
    EXPECT_TRUE(Shown()) << "the parent is the active window";
    // Leaves the tool first, so that the later move starts a fresh visit and only the change of
    // active window can keep the tip away.
    MoveTo(5, 5);
    // Placed at (600, 600), clear of the tool, so it takes the activation without covering the
    // point the cursor returns to.
    HWND other = CreateWindowEx(0, "CtlTestPlain", "other", WS_POPUP | WS_VISIBLE, 600, 600, 50, 50, nullptr, nullptr,
                                nullptr, nullptr);
    SetActiveWindow(other);
    MoveTo(50, 40);
    plat::RunFor(1000);
    EXPECT_FALSE(Shown());
    DestroyWindow(other);
}

TEST_F(ToolTip, SetToolInfoReplacesATool)
{
    Make();
    // Starts without TTF_SUBCLASS, so the tip shown at the end depends on the replacement
    // installing the hook.
    Add(1, RECT{20, 20, 120, 80}, "One", 0);
    TTTOOLINFOA ti = Info(1);
    ti.uFlags = TTF_SUBCLASS;
    ti.rect = RECT{200, 20, 300, 80};
    ti.lpszText = const_cast<LPSTR>("Moved");
    SendMessage(m_tip, TTM_SETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ti));
    char text[80];
    EXPECT_EQ(Info(1, text).rect, (RECT{200, 20, 300, 80}));
    EXPECT_STREQ(text, "Moved");
    // Inside the new rectangle only; the old one ended at x = 120.
    MoveTo(250, 40);
    plat::RunFor(500);
    EXPECT_TRUE(Shown()) << "now subclassing, so it hears the cursor itself";
}

// A shown balloon's window region, relative to its window.
struct BalloonShape
{
    // Owned by this object and deleted with it, also when an assertion leaves the test early. A
    // copy would delete the same region again, so objects of this type must not be copied.
    HRGN region = nullptr;
    RECT window{};
    ~BalloonShape() { DeleteObject(region); }
    bool In(int x, int y) const { return PtInRegion(region, x, y) != FALSE; }
    int Width() const { return window.right - window.left; }
    int Height() const { return window.bottom - window.top; }
    // Counts the pixels of one row that belong to the region; used to show that the stem ends in a
    // point.
    int CountInRow(int y) const
    {
        int n = 0;
        for (int x = 0; x < Width(); ++x)
            n += In(x, y);
        return n;
    }
};

TEST_F(ToolTip, ABalloonIsARoundedBodyWithAStemWhosePointTouchesTheTool)
{
    const RECT work = plat::PrimaryWorkArea();
    // The same distance below the cursor that plain tips use; here it is where the stem's point
    // must be.
    const int below = GetSystemMetrics(SM_CYCURSOR) * 2 / 3;
    struct Case
    {
        const char* what;
        RECT parent;  // screen
        UINT flags;   // of the tool, which covers the parent
        POINT cursor; // screen
        POINT point;  // where the stem's point must be
        bool up;      // the stem points up from above the body
    };
    const Case cases[] = {
        {"under the cursor", {0, 0, 400, 300}, TTF_SUBCLASS, {50, 40}, {50, 40 + below}, true},
        {"at the right edge: the body moves left, the point stays",
         {work.right - 100, 0, work.right, 300},
         TTF_SUBCLASS,
         {work.right - 10, 40},
         {work.right - 10, 40 + below},
         true},
        {"at the left edge", {0, 0, 400, 300}, TTF_SUBCLASS, {2, 40}, {2, 40 + below}, true},
        {"near the bottom: above the cursor, pointing down",
         {0, work.bottom - 60, 400, work.bottom},
         TTF_SUBCLASS,
         {50, work.bottom - 10},
         {50, work.bottom - 10 - 3},
         false},
        {"a centred tool: the middle of its bottom edge",
         {100, 100, 300, 160},
         TTF_SUBCLASS | TTF_CENTERTIP,
         {120, 110},
         {200, 160},
         true},
        {"a centred tool near the bottom: the middle of its top edge",
         {100, work.bottom - 40, 300, work.bottom},
         TTF_SUBCLASS | TTF_CENTERTIP,
         {120, work.bottom - 20},
         {200, work.bottom - 40},
         false},
    };
    // Each round moves the parent, makes a new balloon and destroys it again, so no position or
    // region carries over.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetWindowPos(m_parent, nullptr, c.parent.left, c.parent.top, c.parent.right - c.parent.left,
                     c.parent.bottom - c.parent.top, SWP_NOZORDER);
        Make(TTS_ALWAYSTIP | TTS_BALLOON);
        Add(1, RECT{0, 0, c.parent.right - c.parent.left, c.parent.bottom - c.parent.top}, "Balloon tip", c.flags);
        MoveTo(c.cursor.x, c.cursor.y);
        plat::RunFor(500);
        ASSERT_TRUE(Shown());
        BalloonShape shape;
        shape.window = TipRect();
        // GetWindowRgn copies into an existing region, so an empty one must be created first.
        shape.region = CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(GetWindowRgn(m_tip, shape.region), 0) << "a region cuts the window";
        EXPECT_GE(shape.window.left, work.left);
        EXPECT_LE(shape.window.right, work.right);
        EXPECT_LE(shape.window.bottom, work.bottom);

        // The stem's point: one or two pixels of the outermost row, at the spot.
        const int pointRow = c.up ? 0 : shape.Height() - 1;
        // The bottom edge is exclusive: when the stem points down, its last row is the one just
        // above point.y.
        EXPECT_EQ(c.up ? shape.window.top : shape.window.bottom, c.point.y);
        EXPECT_TRUE(shape.In(c.point.x - shape.window.left, pointRow));
        EXPECT_LE(shape.CountInRow(pointRow), 2);
        // The body: rounded corners cut away, its sides and middle inside.
        const int bodyTop = c.up ? 12 : 0, bodyBottom = c.up ? shape.Height() - 1 : shape.Height() - 13;
        // The stem takes 12 rows and the body the rest. With a height of 42, the body covers rows
        // 12 to 41 when the stem points up and 0 to 29 when it points down.
        for (const POINT& corner : {POINT{0, bodyTop}, POINT{shape.Width() - 1, bodyTop}, POINT{0, bodyBottom},
                                    POINT{shape.Width() - 1, bodyBottom}})
            EXPECT_FALSE(shape.In(corner.x, corner.y)) << corner.x << "," << corner.y;
        const int middle = (bodyTop + bodyBottom) / 2;
        for (const POINT& inside : {POINT{0, middle}, POINT{shape.Width() - 1, middle},
                                    POINT{shape.Width() / 2, bodyTop}, POINT{shape.Width() / 2, bodyBottom}})
            EXPECT_TRUE(shape.In(inside.x, inside.y)) << inside.x << "," << inside.y;
        // Hit tests follow the region: a cut corner belongs to the window below.
        EXPECT_EQ(WindowFromPoint(POINT{shape.window.left + shape.Width() / 2, shape.window.top + middle}), m_tip);
        // The corner is inside the window's rectangle but outside its region, so the tip must not
        // be found there.
        EXPECT_NE(WindowFromPoint(POINT{shape.window.left, shape.window.top + bodyTop}), m_tip);
        DestroyWindow(m_tip);
        m_tip = nullptr;
    }
}

TEST_F(ToolTip, ATrackingBalloonPointsAtItsPosition)
{
    Make(TTS_ALWAYSTIP | TTS_BALLOON);
    Add(1, RECT{}, "Tracked", TTF_TRACK | TTF_ABSOLUTE);
    TTTOOLINFOA ti = Info(1);
    SendMessage(m_tip, TTM_TRACKPOSITION, 0, MAKELPARAM(300, 200));
    SendMessage(m_tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    ASSERT_TRUE(Shown());
    RECT rc = TipRect();
    EXPECT_EQ(rc.top, 200);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(m_tip, region), 0);
    // Region coordinates start at the window's top left corner, so the screen x has to be reduced
    // by rc.left.
    EXPECT_TRUE(PtInRegion(region, 300 - rc.left, 0));

    // Moved next to the right edge: the body slides left, the stem still reaches the point.
    const RECT work = plat::PrimaryWorkArea();
    // "Tracked" makes a balloon 70 wide with only 12 pixels left to the edge, so the window starts
    // 70 before the edge and the point is at x = 58 inside it.
    SendMessage(m_tip, TTM_TRACKPOSITION, 0, MAKELPARAM(work.right - 12, 200));
    rc = TipRect();
    EXPECT_EQ(rc.right, work.right);
    // The region is read again because its shape depends on where the stem sits; the call
    // overwrites the earlier copy.
    ASSERT_NE(GetWindowRgn(m_tip, region), 0);
    EXPECT_TRUE(PtInRegion(region, work.right - 12 - rc.left, 0));
    DeleteObject(region);
}

TEST_F(ToolTip, ABalloonIsOutlinedAroundBodyAndStemInOneLine)
{
    Make(TTS_ALWAYSTIP | TTS_BALLOON);
    Add(1, RECT{20, 20, 120, 80}, "Hello");
    TTTOOLINFOA ti = Info(1);
    // "Hello" is 40 x 16: a wider padding than a plain tip's, and the stem's 12 pixels.
    const LRESULT bubble = SendMessage(m_tip, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_EQ(LOWORD(bubble), 40 + 2 * 7);
    EXPECT_EQ(HIWORD(bubble), 16 + 2 * 7 + 12);
    MoveTo(50, 40);
    plat::RunFor(500);
    ASSERT_TRUE(Shown());
    const RECT rc = TipRect();
    EXPECT_EQ(rc.right - rc.left, LOWORD(bubble));
    EXPECT_EQ(rc.bottom - rc.top, HIWORD(bubble));
    RECT text{0, 0, 40, 16};
    // TRUE turns a text rectangle into the window rectangle around it, so the result must agree
    // with the bubble size, stem included.
    SendMessage(m_tip, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&text));
    EXPECT_EQ(text.right - text.left, LOWORD(bubble)) << "the text's rectangle grown to the window's";
    EXPECT_EQ(text.bottom - text.top, HIWORD(bubble));

    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME), back = GetSysColor(COLOR_INFOBK);
    const int stemX = 50 - rc.left; // the stem's point is under the cursor
    EXPECT_EQ(WindowPixel(m_tip, stemX, 0), frame) << "the point";
    EXPECT_EQ(WindowPixel(m_tip, stemX + 1, 6), back) << "inside the stem";
    // Row 12 is the body's top edge, where an outline drawn separately around the body would cross
    // the stem.
    EXPECT_EQ(WindowPixel(m_tip, stemX + 3, 12), back) << "no seam where the stem meets the body";
    EXPECT_EQ(WindowPixel(m_tip, rc.right - rc.left - 12, 12), frame) << "the body's top edge beside the stem";
    EXPECT_EQ(WindowPixel(m_tip, 0, 25), frame) << "the left side";
    EXPECT_EQ(WindowPixel(m_tip, 1, 25), back);
    int ink = 0;
    // The text starts after 7 pixels of padding and is 40 wide; row 27 is 12 for the stem, 7 for
    // the padding and 8 to reach the middle of the line.
    for (int x = 7; x < 47; ++x)
        ink += WindowPixel(m_tip, x, 12 + 7 + 8) == GetSysColor(COLOR_INFOTEXT);
    EXPECT_GT(ink, 20) << "the text, below the stem and inside the padding";
}

// Sends each of these messages with a null lParam and expects its failure value; afterwards no
// tool may exist and no tip may be visible.
TEST_F(ToolTip, BadArgumentsFailCleanly)
{
    Make();
    struct Case
    {
        UINT msg;
        WPARAM wParam;
        LRESULT answer;
    } cases[] = {
        {TTM_ADDTOOL, 0, FALSE},       {TTM_GETTOOLINFO, 0, FALSE},  {TTM_DELTOOL, 0, 0},
        {TTM_NEWTOOLRECT, 0, 0},       {TTM_UPDATETIPTEXT, 0, 0},    {TTM_SETTOOLINFO, 0, 0},
        {TTM_RELAYEVENT, 0, 0},        {TTM_HITTEST, 0, FALSE},      {TTM_GETTEXT, 80, 0},
        {TTM_ENUMTOOLS, 0, FALSE},     {TTM_TRACKACTIVATE, TRUE, 0}, {TTM_SETMARGIN, 0, 0},
        {TTM_GETMARGIN, 0, 0},         {TTM_GETTITLE, 0, 0},         {TTM_WINDOWFROMPOINT, 0, 0},
        {TTM_ADJUSTRECT, TRUE, FALSE}, {TTM_GETBUBBLESIZE, 0, 0},    {TTM_GETCURRENTTOOL, 0, FALSE},
    };
    // The message number is printed in hex to tell which entry failed.
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(m_tip, c.msg, c.wParam, 0), c.answer) << std::hex << c.msg;
    EXPECT_EQ(SendMessage(m_tip, TTM_GETTOOLCOUNT, 0, 0), 0);
    EXPECT_FALSE(Shown());
}

} // namespace
