// Track bars: range, position, page and line sizes, the scroll codes keys and the mouse send (thumb
// drag, paging with repeat on the virtual clock), ticks and painting.
//
// A 200 x 40 bar: the channel runs from x = 7 to x = 193, so value v of 0..100 sits at 7 + 1.86 v.
#include "tests/support/platform/ControlTestSupport.h"

#include "platform/win/UserTesting.h"

using namespace ctltest;

namespace
{

// Each test makes one bar in a parent window, drives it with messages or simulated mouse and keys,
// then compares its position, rectangles, pixels and the scroll messages the parent recorded.
// Those records gather in the fixture's shared notes, which Scrolls reduces to ordered pairs of
// code and position. Simulated input is queued, so Pump has to run before its effects are checked,
// and time-driven paging moves on only when RunFor advances the clock.
class TrackBar : public ControlTest
{
protected:
    // The bar's origin is (10, 10) in the parent, which is why the pixel checks add 10 to bar
    // coordinates.
    HWND Bar(DWORD style = 0) { return Child(TRACKBAR_CLASS, style, 10, 10, 200, 40, 33); }
    static int Pos(HWND tb) { return int(SendMessage(tb, TBM_GETPOS, 0, 0)); }
    std::vector<std::pair<UINT, int>> Scrolls() const
    {
        std::vector<std::pair<UINT, int>> v;
        for (const Note& h : S().notes)
            if (h.msg == WM_HSCROLL || h.msg == WM_VSCROLL)
                v.emplace_back(h.code, h.pos);
        return v;
    }
};

TEST_F(TrackBar, RangeAndPositionFollowTheMessages)
{
    HWND tb = Bar();
    EXPECT_EQ(SendMessage(tb, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessage(tb, TBM_GETRANGEMAX, 0, 0), 100);
    EXPECT_EQ(SendMessage(tb, TBM_GETPAGESIZE, 0, 0), 20);
    EXPECT_EQ(SendMessage(tb, TBM_GETLINESIZE, 0, 0), 1);
    SendMessage(tb, TBM_SETPOS, TRUE, 150);
    EXPECT_EQ(Pos(tb), 100) << "clamped";
    // The new maximum pulls the position from 100 to 50, and the page size becomes (50 - 10) / 5 =
    // 8.
    SendMessage(tb, TBM_SETRANGE, TRUE, MAKELPARAM(10, 50));
    EXPECT_EQ(Pos(tb), 50);
    EXPECT_EQ(SendMessage(tb, TBM_GETPAGESIZE, 0, 0), 8) << "a fifth of the range";
    SendMessage(tb, TBM_SETRANGEMAX, TRUE, 30);
    EXPECT_EQ(Pos(tb), 30);
    // The setter returns the previous size: 4 is (30 - 10) / 5, so the page size followed the
    // range until it was set here.
    EXPECT_EQ(SendMessage(tb, TBM_SETPAGESIZE, 0, 5), 4);
    EXPECT_EQ(SendMessage(tb, TBM_SETLINESIZE, 0, 2), 1);
    SendMessage(tb, TBM_SETSEL, FALSE, MAKELPARAM(12, 20));
    EXPECT_EQ(SendMessage(tb, TBM_GETSELSTART, 0, 0), 12);
    EXPECT_EQ(SendMessage(tb, TBM_GETSELEND, 0, 0), 20);
    EXPECT_TRUE(S().notes.empty()) << "messages tell nobody";
}

TEST_F(TrackBar, KeysScrollWithTheirCodes)
{
    HWND tb = Bar();
    SetFocus(tb);
    Pump();
    // The cases depend on their order, each starting where the last one ended: 0, 1, 21, 20, 0,
    // 100, 0.
    struct Case
    {
        UINT vk;
        UINT code;
        int pos;
    } cases[] = {
        {VK_RIGHT, TB_LINEDOWN, 1}, {VK_NEXT, TB_PAGEDOWN, 21}, {VK_LEFT, TB_LINEUP, 20},
        {VK_PRIOR, TB_PAGEUP, 0},   {VK_END, TB_BOTTOM, 100},   {VK_HOME, TB_TOP, 0},
    };
    for (const Case& c : cases)
    {
        S().notes.clear();
        plat::input::Key(c.vk);
        Pump();
        EXPECT_EQ(Pos(tb), c.pos) << c.vk;
        // Only the thumb codes carry a position; for keys it is 0, and an owner has to ask with
        // TBM_GETPOS.
        EXPECT_EQ(Scrolls(), (std::vector<std::pair<UINT, int>>{{c.code, 0}, {TB_ENDTRACK, 0}})) << c.vk;
        EXPECT_EQ(S().notes[0].from, tb);
    }
}

TEST_F(TrackBar, DraggingTheThumbTracksThenSetsThePosition)
{
    HWND tb = Bar();
    RECT thumb{};
    SendMessage(tb, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    // The thumb is 11 pixels wide, so its middle is at x = 7, the place of value 0.
    EXPECT_EQ(thumb, (RECT{2, 4, 13, 24}));
    RECT channel{};
    SendMessage(tb, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    EXPECT_EQ(channel, (RECT{5, 12, 195, 16}));
    const POINT grab = Screen(tb, 7, 14);
    plat::input::MoveMouse(grab.x, grab.y);
    plat::input::Press();
    // 93 pixels are 50 steps of 1.86; the 10 pixels down don't count on a horizontal bar.
    plat::input::MoveMouse(grab.x + 93, grab.y + 10);
    plat::input::Release();
    Pump();
    EXPECT_EQ(Pos(tb), 50);
    EXPECT_EQ(Scrolls(),
              (std::vector<std::pair<UINT, int>>{{TB_THUMBTRACK, 50}, {TB_THUMBPOSITION, 50}, {TB_ENDTRACK, 0}}));
}

TEST_F(TrackBar, HoldingInTheChannelPagesTowardsTheCursor)
{
    HWND tb = Bar();
    // x = 193 is the place of value 100, so paging has the whole range to cross.
    const POINT end = Screen(tb, 193, 14);
    plat::input::MoveMouse(end.x, end.y);
    plat::input::Press();
    Pump();
    EXPECT_EQ(Pos(tb), 20) << "one page at once";
    plat::RunFor(250);
    EXPECT_EQ(Pos(tb), 60) << "then a page each 100 ms";
    plat::RunFor(500);
    EXPECT_EQ(Pos(tb), 100) << "stopping at the cursor";
    plat::input::Release();
    Pump();
    const auto scrolls = Scrolls();
    // Five pages of 20 and the end code: once the thumb is at the cursor, further repeats send
    // nothing.
    ASSERT_EQ(scrolls.size(), 6u);
    EXPECT_EQ(scrolls.front().first, UINT(TB_PAGEDOWN));
    EXPECT_EQ(scrolls.back().first, UINT(TB_ENDTRACK));
}

TEST_F(TrackBar, TicksCountTheEndsTheAutomaticOnesAndTheSetOnes)
{
    HWND tb = Bar(TBS_AUTOTICKS);
    SendMessage(tb, TBM_SETTICFREQ, 10, 0);
    // One at each of 0, 10, ... 100, both ends included.
    EXPECT_EQ(SendMessage(tb, TBM_GETNUMTICS, 0, 0), 11);
    EXPECT_TRUE(SendMessage(tb, TBM_SETTIC, 0, 55));
    EXPECT_FALSE(SendMessage(tb, TBM_SETTIC, 0, 500));
    EXPECT_EQ(SendMessage(tb, TBM_GETNUMTICS, 0, 0), 12);
    // The index counts only ticks set by message, so 55 is number 0 although the automatic ones
    // lie before it.
    EXPECT_EQ(SendMessage(tb, TBM_GETTIC, 0, 0), 55);
    EXPECT_EQ(SendMessage(tb, TBM_GETTIC, 1, 0), -1);
    // Integer division cuts 102.3 to 102, giving x = 109.
    EXPECT_EQ(SendMessage(tb, TBM_GETTICPOS, 0, 0), 7 + 186 * 55 / 100);
    Pump();
    EXPECT_EQ(At(10 + 7 + 93, 10 + 27), GetSysColor(COLOR_BTNTEXT)) << "tick at 50 below the thumb";
    SendMessage(tb, TBM_CLEARTICS, TRUE, 0);
    // Clearing removes the tick at 55 but keeps the automatic ones.
    EXPECT_EQ(SendMessage(tb, TBM_GETNUMTICS, 0, 0), 11);
}

TEST_F(TrackBar, AShortBarShrinksItsThumbSoThatTheTicksStayInside)
{
    // 24 high, as a dialog's 16 units make it: thumb 4..18, ticks 20..22.
    HWND tb = Child(TRACKBAR_CLASS, TBS_AUTOTICKS, 10, 10, 200, 24, 33);
    SendMessage(tb, TBM_SETTICFREQ, 10, 0);
    // 18 - 4 = 14, where the 40-pixel bar has a thumb 20 long.
    EXPECT_EQ(SendMessage(tb, TBM_GETTHUMBLENGTH, 0, 0), 14);
    EXPECT_EQ(At(10 + 7 + 93, 10 + 21), GetSysColor(COLOR_BTNTEXT)) << "tick at 50 below the thumb";
    RECT thumb{};
    SendMessage(tb, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    EXPECT_EQ(thumb.bottom, 18);
    // A fixed length is kept, whatever the height.
    HWND fixed = Child(TRACKBAR_CLASS, TBS_AUTOTICKS | TBS_FIXEDLENGTH, 10, 50, 200, 24, 34);
    SendMessage(fixed, TBM_SETTHUMBLENGTH, 20, 0);
    EXPECT_EQ(SendMessage(fixed, TBM_GETTHUMBLENGTH, 0, 0), 20);
}

TEST_F(TrackBar, PaintsARaisedThumbAtThePosition)
{
    HWND tb = Bar(TBS_NOTICKS);
    SendMessage(tb, TBM_SETPOS, TRUE, 50);
    Pump();
    // Thumb {95, 4, 106, 24} at (10, 10).
    EXPECT_EQ(At(10 + 96, 10 + 5), GetSysColor(COLOR_BTNHIGHLIGHT));
    // Right and bottom edges are exclusive, so (105, 23) is the thumb's last pixel, in its dark
    // outer edge.
    EXPECT_EQ(At(10 + 105, 10 + 23), GetSysColor(COLOR_3DDKSHADOW));
    // x = 50 is clear of the thumb, and y = 12 is the channel's top row.
    EXPECT_EQ(At(10 + 50, 10 + 12), GetSysColor(COLOR_BTNSHADOW)) << "the sunken channel";
    EXPECT_EQ(At(10 + 50, 10 + 30), GetSysColor(COLOR_BTNFACE));
}

} // namespace
