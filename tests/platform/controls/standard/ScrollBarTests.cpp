// Scroll bars: the model behind SetScrollInfo and friends, the bars of windows showing and hiding with
// their range, the mouse on a bar (arrows, pages, thumb, auto-repeat on the virtual clock), the
// scroll-bar control's messages and keys, and their painting.
#include "tests/support/platform/ControlTestSupport.h"

using namespace ctltest;

namespace
{

class ScrollBars : public ControlTest
{
protected:
    // A child of the parent's class (its WM_xSCROLL are recorded with itself as sender) with a vertical bar.
    HWND Scrolled(DWORD style = WS_VSCROLL)
    {
        HWND h = Child(kParentClass, style, 10, 10, 200, 150, 5);
        plat::PumpMessages();
        return h;
    }
    static void SetInfo(HWND h, int bar, int min, int max, UINT page, int pos, UINT extra = 0)
    {
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS | extra, min, max, page, pos, 0};
        SetScrollInfo(h, bar, &si, TRUE);
    }
    static SCROLLINFO Info(HWND h, int bar)
    {
        SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
        EXPECT_TRUE(GetScrollInfo(h, bar, &si));
        return si;
    }
    // A point of the window's frame (window coordinates) in screen coordinates.
    static POINT AtWindow(HWND h, int x, int y)
    {
        RECT r;
        GetWindowRect(h, &r);
        return POINT{r.left + x, r.top + y};
    }
    static void ReleaseLater(UINT ms)
    {
        SetTimer(nullptr, 0, ms,
                 [](HWND, UINT, UINT_PTR id, DWORD)
                 {
                     KillTimer(nullptr, id);
                     plat::input::Release();
                 });
    }
};

struct ModelCase
{
    const char* what;
    UINT mask;
    int min, max;
    UINT page;
    int pos;
    int wantMax;
    UINT wantPage;
    int wantPos;
};

TEST_F(ScrollBars, TheModelKeepsThePageInTheRangeAndThePositionWithinWhatThePageAllows)
{
    const ModelCase cases[] = {
        {"position past the last page", SIF_ALL, 0, 100, 10, 95, 100, 10, 91},
        {"page larger than the range", SIF_ALL, 0, 100, 500, 30, 100, 101, 0},
        {"no page: the position may reach the maximum", SIF_ALL, -5, 5, 0, 9, 5, 0, 5},
        {"below the minimum", SIF_ALL, 10, 20, 2, -3, 20, 2, 10},
        {"a reversed range collapses to its minimum", SIF_ALL, 50, 10, 0, 20, 50, 0, 50},
    };
    HWND ctl = Child("ScrollBar", SBS_VERT, 300, 10, 17, 120, 9);
    for (const ModelCase& c : cases)
    {
        SCROLLINFO si{sizeof(si), c.mask, c.min, c.max, c.page, c.pos, 0};
        const int returned = SetScrollInfo(ctl, SB_CTL, &si, FALSE);
        const SCROLLINFO got = Info(ctl, SB_CTL);
        EXPECT_EQ(got.nMax, c.wantMax) << c.what;
        EXPECT_EQ(got.nPage, c.wantPage) << c.what;
        EXPECT_EQ(got.nPos, c.wantPos) << c.what;
        EXPECT_EQ(returned, c.wantPos) << c.what;
        EXPECT_EQ(got.nTrackPos, c.wantPos) << c.what << ": not tracking, the track position is the position";
    }
    // SetScrollPos answers the previous position; SetScrollRange clamps it.
    SetInfo(ctl, SB_CTL, 0, 100, 0, 40);
    EXPECT_EQ(SetScrollPos(ctl, SB_CTL, 70, FALSE), 40);
    EXPECT_EQ(GetScrollPos(ctl, SB_CTL), 70);
    SetScrollRange(ctl, SB_CTL, 0, 50, FALSE);
    int lo = -1, hi = -1;
    GetScrollRange(ctl, SB_CTL, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 50);
    EXPECT_EQ(GetScrollPos(ctl, SB_CTL), 50);
}

TEST_F(ScrollBars, AControlStartsWithAnEmptyRangeAndAWindowBarWithZeroToHundred)
{
    HWND ctl = Child("ScrollBar", SBS_HORZ, 10, 200, 150, 17, 9);
    int lo = -1, hi = -1;
    GetScrollRange(ctl, SB_CTL, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
    HWND w = Scrolled();
    const SCROLLINFO si = Info(w, SB_VERT);
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 100);
    // A window without that bar has no scroll information, and its range reads as 0 to 0.
    SCROLLINFO none{sizeof(none), SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_FALSE(GetScrollInfo(w, SB_HORZ, &none));
    lo = hi = -1;
    GetScrollRange(w, SB_HORZ, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
    EXPECT_EQ(GetScrollPos(w, SB_HORZ), 0);
}

TEST_F(ScrollBars, AWindowBarShowsWhileThereIsSomethingToScrollOrStaysDisabledWhenAsked)
{
    HWND w = Scrolled(0);
    RECT client;
    GetClientRect(w, &client);
    ASSERT_EQ(client.right, 200);
    SetInfo(w, SB_VERT, 0, 100, 50, 0);
    EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
    SetInfo(w, SB_VERT, 0, 40, 50, 0);
    EXPECT_FALSE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL) << "the page holds the whole range";
    SetInfo(w, SB_VERT, 0, 40, 50, 0, SIF_DISABLENOSCROLL);
    ASSERT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL) << "kept, disabled";
    plat::PumpMessages();
    // Its arrows are disabled: a click asks for nothing.
    S().notes.clear();
    plat::input::Click(AtWindow(w, 191, 140).x, AtWindow(w, 191, 140).y);
    plat::PumpMessages();
    EXPECT_TRUE(S().Notes(WM_VSCROLL).empty());
    // Equal ends of SetScrollRange hide the bar; ShowScrollBar brings it back.
    SetScrollRange(w, SB_VERT, 0, 0, TRUE);
    EXPECT_FALSE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
    ShowScrollBar(w, SB_BOTH, TRUE);
    EXPECT_EQ(GetWindowLong(w, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), WS_VSCROLL | WS_HSCROLL);
    // EnableScrollBar answers whether anything changed.
    EXPECT_TRUE(EnableScrollBar(w, SB_HORZ, ESB_DISABLE_LEFT));
    EXPECT_FALSE(EnableScrollBar(w, SB_HORZ, ESB_DISABLE_LEFT));
}

TEST_F(ScrollBars, ClicksOnArrowsAndPagesAskForLinesAndPagesThenEndTheScroll)
{
    HWND w = Scrolled();
    SetInfo(w, SB_VERT, 0, 100, 20, 0);
    plat::PumpMessages();
    // The bar: arrows of 17 pixels at both ends, a thumb of 116 * 20 / 101 = 22 pixels at the top.
    struct Click
    {
        int y;
        std::vector<UINT> codes;
    } clicks[] = {
        {140, {SB_LINEDOWN, SB_ENDSCROLL}},
        {5, {SB_LINEUP, SB_ENDSCROLL}},
        {100, {SB_PAGEDOWN, SB_ENDSCROLL}},
        {28, {SB_ENDSCROLL}}, // the thumb, not moved: only the end, and the position it stands at
    };
    for (const Click& c : clicks)
    {
        S().notes.clear();
        const POINT p = AtWindow(w, 191, c.y);
        plat::input::Click(p.x, p.y);
        plat::PumpMessages();
        std::vector<UINT> codes = S().Codes(WM_VSCROLL);
        if (c.y == 28)
        {
            EXPECT_EQ(codes, (std::vector<UINT>{SB_THUMBPOSITION, SB_ENDSCROLL}));
            continue;
        }
        EXPECT_EQ(codes, c.codes) << "click at " << c.y;
        for (const Note& n : S().Notes(WM_VSCROLL))
            EXPECT_EQ(n.from, w) << "a window's own bar sends lParam 0";
    }
    // A horizontal bar sends WM_HSCROLL: its left arrow and its page areas.
    DestroyWindow(w);
    HWND h = Scrolled(WS_HSCROLL);
    SetInfo(h, SB_HORZ, 0, 100, 20, 50);
    plat::PumpMessages();
    S().notes.clear();
    for (int x : {5, 30, 170})
    {
        const POINT p = AtWindow(h, x, 141);
        plat::input::Click(p.x, p.y);
        plat::PumpMessages();
    }
    EXPECT_EQ(S().Codes(WM_HSCROLL),
              (std::vector<UINT>{SB_LINELEFT, SB_ENDSCROLL, SB_PAGELEFT, SB_ENDSCROLL, SB_PAGERIGHT, SB_ENDSCROLL}));
    EXPECT_TRUE(S().Notes(WM_VSCROLL).empty());
}

TEST_F(ScrollBars, DraggingTheThumbTracksPositionsThatGetScrollInfoReportsUntilTheRelease)
{
    HWND w = Scrolled();
    SetInfo(w, SB_VERT, 0, 100, 20, 0);
    plat::PumpMessages();
    std::vector<int> trackPositions;
    S().onMessage[WM_VSCROLL] = [&](HWND h, WPARAM, LPARAM) -> std::optional<LRESULT>
    {
        SCROLLINFO si{sizeof(si), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(h, SB_VERT, &si);
        trackPositions.push_back(si.nTrackPos);
        return 0;
    };
    // Grabbed 11 pixels into the thumb (17..39) and moved down 47 pixels: 47 of the 94 free pixels
    // stand for 47 * 81 / 94 = 40.5, rounded to 41 (the last position is 100 - 20 + 1 = 81).
    const POINT grab = AtWindow(w, 191, 28);
    plat::input::MoveMouse(grab.x, grab.y);
    plat::input::Press();
    plat::input::MoveMouse(grab.x, grab.y + 47);
    plat::input::Release();
    plat::PumpMessages();
    std::vector<Note> notes = S().Notes(WM_VSCROLL);
    ASSERT_EQ(S().Codes(WM_VSCROLL), (std::vector<UINT>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
    EXPECT_EQ(notes[0].pos, 41);
    EXPECT_EQ(notes[1].pos, 41);
    EXPECT_EQ(trackPositions[0], 41);
    EXPECT_EQ(Info(w, SB_VERT).nPos, 0) << "the application moves the position, not the bar";
    // Dragged far past the end, the thumb stops at the last position.
    S().notes.clear();
    plat::input::MoveMouse(grab.x, grab.y);
    plat::input::Press();
    plat::input::MoveMouse(grab.x, grab.y + 400);
    plat::input::Release();
    plat::PumpMessages();
    EXPECT_EQ(S().Notes(WM_VSCROLL).at(0).pos, 81);
}

TEST_F(ScrollBars, AnArrowHeldDownRepeatsOnTheClockAndAPageStopsWhenTheThumbReachesTheCursor)
{
    HWND w = Scrolled();
    SetInfo(w, SB_VERT, 0, 100, 20, 0);
    plat::PumpMessages();
    // Held for 400 ms: at once, then after 250 ms and every 50 ms (250, 300, 350).
    const POINT down = AtWindow(w, 191, 140);
    plat::input::MoveMouse(down.x, down.y);
    ReleaseLater(400);
    plat::input::Press();
    plat::PumpMessages();
    EXPECT_EQ(S().Codes(WM_VSCROLL),
              (std::vector<UINT>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));

    // Pages repeat only while the cursor is in the page area: the thumb moving under it stops them.
    S().notes.clear();
    S().onMessage[WM_VSCROLL] = [](HWND h, WPARAM wParam, LPARAM) -> std::optional<LRESULT>
    {
        if (LOWORD(wParam) == SB_PAGEDOWN)
            SetScrollPos(h, SB_VERT, GetScrollPos(h, SB_VERT) + 20, TRUE);
        return 0;
    };
    const POINT page = AtWindow(w, 191, 45);
    plat::input::MoveMouse(page.x, page.y);
    ReleaseLater(1000);
    plat::input::Press();
    plat::PumpMessages();
    EXPECT_EQ(S().Codes(WM_VSCROLL), (std::vector<UINT>{SB_PAGEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 20);
}

TEST_F(ScrollBars, TheControlSendsToItsParentFromMouseAndKeys)
{
    HWND ctl = Child("ScrollBar", SBS_VERT | WS_TABSTOP, 300, 10, 17, 120, 9);
    SetInfo(ctl, SB_CTL, 0, 10, 0, 5);
    plat::PumpMessages();
    plat::input::Click(Screen(ctl, 8, 115).x, Screen(ctl, 8, 115).y);
    plat::PumpMessages();
    EXPECT_EQ(GetFocus(), ctl) << "WS_TABSTOP takes the focus on a click";
    for (UINT vk : {VK_UP, VK_NEXT, VK_PRIOR, VK_HOME, VK_END})
        plat::input::Key(vk);
    plat::PumpMessages();
    EXPECT_EQ(S().Codes(WM_VSCROLL),
              (std::vector<UINT>{SB_LINEDOWN, SB_ENDSCROLL, SB_LINEUP, SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL,
                                 SB_PAGEUP, SB_ENDSCROLL, SB_TOP, SB_ENDSCROLL, SB_BOTTOM, SB_ENDSCROLL}));
    for (const Note& n : S().Notes(WM_VSCROLL))
        EXPECT_EQ(n.from, ctl);
    EXPECT_EQ(SendMessage(ctl, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS) << "a dialog leaves it the arrows";
    // Its arrows can be disabled by message; a disabled arrow ignores clicks.
    EXPECT_TRUE(EnableScrollBar(ctl, SB_CTL, ESB_DISABLE_DOWN));
    S().notes.clear();
    plat::input::Click(Screen(ctl, 8, 115).x, Screen(ctl, 8, 115).y);
    plat::PumpMessages();
    EXPECT_TRUE(S().Notes(WM_VSCROLL).empty());
    // SBS_RIGHTALIGN gives a vertical bar its standard width at the right of its rectangle.
    HWND aligned = Child("ScrollBar", SBS_VERT | SBS_RIGHTALIGN, 100, 10, 60, 80, 10);
    RECT r;
    GetWindowRect(aligned, &r);
    MapWindowPoints(nullptr, m_parent, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 160 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(ScrollBars, BarsPaintArrowsTrackAndARaisedThumbWhereThePositionSays)
{
    // A track colour of its own, so that track and thumb tell apart.
    const INT element = COLOR_SCROLLBAR;
    const COLORREF teal = RGB(0, 128, 128);
    SetSysColors(1, &element, &teal);
    HWND ctl = Child("ScrollBar", SBS_VERT, 300, 10, 17, 120, 9);
    SetInfo(ctl, SB_CTL, 0, 100, 0, 50);
    plat::PumpMessages();
    // Track 17..103; a square thumb of 17 at 17 + 50 * (86 - 17) / 100 = 51.
    EXPECT_EQ(Pixel(ctl, 8, 40), GetSysColor(COLOR_SCROLLBAR));
    EXPECT_EQ(Pixel(ctl, 8, 59), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(Pixel(ctl, 8, 51), GetSysColor(COLOR_3DLIGHT)) << "raised: light outer top edge";
    EXPECT_EQ(Pixel(ctl, 8, 67), GetSysColor(COLOR_3DDKSHADOW)) << "raised: dark outer bottom edge";
    EXPECT_EQ(Pixel(ctl, 8, 80), GetSysColor(COLOR_SCROLLBAR));
    EXPECT_EQ(Pixel(ctl, 1, 1), GetSysColor(COLOR_3DLIGHT)) << "the up arrow is a raised button";
    // A page area held down is drawn dark while its request is handled.
    COLORREF held = CLR_INVALID;
    S().onMessage[WM_VSCROLL] = [&](HWND, WPARAM wParam, LPARAM) -> std::optional<LRESULT>
    {
        if (LOWORD(wParam) == SB_PAGEDOWN)
            held = PixelNow(ctl, 8, 90);
        return 0;
    };
    plat::input::Click(Screen(ctl, 8, 90).x, Screen(ctl, 8, 90).y);
    plat::PumpMessages();
    EXPECT_EQ(held, GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(Pixel(ctl, 8, 90), GetSysColor(COLOR_SCROLLBAR)) << "and light again after the release";

    // A window's own bar is drawn in its frame the same way.
    HWND w = Scrolled();
    SetInfo(w, SB_VERT, 0, 100, 20, 81);
    plat::PumpMessages();
    // The thumb (22 pixels) at the bottom of the track: 111..133.
    EXPECT_EQ(WindowPixel(w, 191, 122), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(WindowPixel(w, 191, 60), GetSysColor(COLOR_SCROLLBAR));
}

} // namespace
