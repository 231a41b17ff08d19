// The scroll base: the geometry of arrows, track and thumb from a range, the hit codes of points,
// and the tracking loop on the virtual clock with scripted mouse input (auto-repeat, paging, thumb
// dragging, cancelling, WM_QUIT and a destroyed window).
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "tests/toolkit/commandbars/controls/TestScroll.h"

#include "platform/kernel/Clock.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace cbtest;

namespace
{

// Presses the mouse on a scroll bar and checks which commands come out, when and with what
// position. The fixture joins a CTestScroll, a paint manager with fixed arrow sizes and a popup
// window. Set lays out the bar; Track queues timed input and then enters the tracking loop, which
// a release, a quit or the loss of the window ends. CTestScroll records each command and moves its
// position at once, so the next repeat meets the new thumb. The clock is virtual from set-up to
// tear-down, which makes the repeat times exact.
class ScrollBase : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        // Must come before m_nStart is read below, since recorded times are differences from that
        // start on the same clock.
        plat::Clock::UseVirtual();
        // The expected pixels in these tests rest on arrows of 17, so the size is set here.
        m_paintManager.m_cyVScroll = kArrow;
        m_paintManager.m_cxVScroll = kArrow;
        ASSERT_TRUE(
            m_wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
        m_scroll.m_pWnd = &m_wnd;
        m_scroll.m_nStart = plat::Clock::NowMs();
    }
    void TearDown() override
    {
        // One test destroys the window itself, so the handle may already be gone.
        if (m_wnd.GetSafeHwnd())
            m_wnd.DestroyWindow();
        CommandBarsTest::TearDown();
        // The clock is shared by the whole process; left virtual, it would stand still for the
        // tests that follow.
        plat::Clock::UseReal();
    }
    // Queues the message for the tracking loop to fetch. Moves keep MK_LBUTTON by default; a
    // release passes 0 because the button is up by then.
    void Post(UINT message, int x, int y, WPARAM wParam = MK_LBUTTON)
    {
        m_wnd.PostMessage(message, wParam, MAKELPARAM(x, y));
    }
    // Tracks a press at (x, y) while the script runs.
    void Track(int x, int y, std::vector<CTimeline::Step> steps, BOOL bClickMovesThumb = FALSE)
    {
        // The script has to be started first, because TrackScrollBar does not return until
        // tracking is over. The timeline is a member, so it outlives the call.
        m_pTimeline = std::make_unique<CTimeline>();
        m_pTimeline->Start(std::move(steps));
        m_scroll.TrackScrollBar(&m_wnd, CPoint(x, y), m_scroll.GetScrollBarPosInfo(), bClickMovesThumb);
    }
    // Drops the times for tests that check only order and arguments. The second number is the
    // position passed to DoScroll, not the resulting one, so line and page commands show 0.
    std::vector<std::pair<int, int>> Commands() const
    {
        std::vector<std::pair<int, int>> commands;
        for (const auto& c : m_scroll.m_commands)
            commands.push_back({c.cmd, c.pos});
        return commands;
    }

    // Declared before m_scroll, which is built with its address and is destroyed first.
    CXTPScrollBarPaintManager m_paintManager{nullptr};
    CTestScroll m_scroll{&m_paintManager};
    CWnd m_wnd;
    std::unique_ptr<CTimeline> m_pTimeline;
};

TEST_F(ScrollBase, GeometryFollowsLengthRangePageAndPosition)
{
    struct Row
    {
        const char* what;
        int nLength, nMax, nPage, nPos, nFixedThumb;
        int upArrow, downArrow, thumbTop, thumbLength, trackLength;
    };
    // For length 117 the space between the arrows is 100 - 17 = 83. A page of 10 in a range of 100
    // gives a thumb of 83 * 10 / 100 = 8 and a track of 75. Position 30 of at most 90 puts the
    // thumb at 17 + 30 * 75 / 90 = 42. At length 20 the arrows share the bar at 10 each, yet the
    // thumb keeps 8 pixels, hence the track of -8.
    const Row rows[] = {
        {"at the top", 117, 99, 10, 0, 0, 17, 100, 17, 8, 75},
        {"part way", 117, 99, 10, 30, 0, 17, 100, 42, 8, 75},
        {"at the end", 117, 99, 10, 90, 0, 17, 100, 92, 8, 75},
        {"a long page", 117, 99, 40, 0, 0, 17, 100, 17, 33, 50},
        {"page equal to the range", 117, 99, 100, 0, 0, 17, 100, 16, 83, 0},
        // The page is limited to the range: the thumb fills the space and the track is empty.
        {"page longer than the range", 117, 49, 200, 0, 0, 17, 100, 16, 83, 0},
        {"page longer than the range, scrolled", 117, 49, 200, 30, 0, 17, 100, 16, 83, 0},
        {"no page", 117, 99, 0, 0, 0, 17, 100, 17, 17, 66},
        {"shorter than two arrows", 20, 99, 10, 0, 0, 10, 10, 10, 8, -8},
        {"fixed thumb", 117, 99, 10, 90, 11, 17, 100, 89, 11, 72},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        m_paintManager.m_nThumbWidth = row.nFixedThumb;
        m_scroll.Set(row.nLength, row.nMax, row.nPage, row.nPos);
        const SCROLLBARPOSINFO& spi = m_scroll.GetPosInfo();
        EXPECT_EQ(spi.pxUpArrow, row.upArrow);
        EXPECT_EQ(spi.pxDownArrow, row.downArrow);
        EXPECT_EQ(spi.pxThumbTop, row.thumbTop);
        EXPECT_EQ(spi.cpxThumb, row.thumbLength);
        EXPECT_EQ(spi.pxThumbBottom, row.thumbTop + row.thumbLength);
        EXPECT_EQ(spi.cpx, row.trackLength);
        // The thumb never reaches past the second arrow when there is room for it.
        if (row.nLength >= 2 * kArrow)
        {
            EXPECT_LE(spi.pxThumbBottom, spi.pxDownArrow);
        }
    }
}

TEST_F(ScrollBase, PointsGiveTheirPartsAndThePopupCodeOnlyBeyondASetLimit)
{
    m_scroll.Set(117, 99, 10, 30); // thumb 42 ... 50
    struct Row
    {
        int x, y, nLimit, ht;
    };
    // Each part includes its first pixel and excludes its end: 42 is the thumb, 50 already the
    // page below. A popup limit of 0 means none; with 105 the point 105 is still the arrow and 110
    // is beyond.
    const Row rows[] = {
        {5, 0, 0, XTP_HTSCROLLUP},        {5, 16, 0, XTP_HTSCROLLUP},       {5, 17, 0, XTP_HTSCROLLUPPAGE},
        {5, 41, 0, XTP_HTSCROLLUPPAGE},   {5, 42, 0, XTP_HTSCROLLTHUMB},    {5, 49, 0, XTP_HTSCROLLTHUMB},
        {5, 50, 0, XTP_HTSCROLLDOWNPAGE}, {5, 99, 0, XTP_HTSCROLLDOWNPAGE}, {5, 100, 0, XTP_HTSCROLLDOWN},
        {5, 116, 0, XTP_HTSCROLLDOWN},    {5, 117, 0, XTP_HTNONE},          {17, 50, 0, XTP_HTNONE},
        {5, 110, 105, XTP_HTSCROLLPOPUP}, {5, 105, 105, XTP_HTSCROLLDOWN},  {5, 116, 0, XTP_HTSCROLLDOWN},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.x << "," << row.y << " limit " << row.nLimit);
        m_scroll.GetScrollBarPosInfo()->pxPopup = row.nLimit;
        EXPECT_EQ(m_scroll.HitTest(CPoint(row.x, row.y)), row.ht);
    }
}

TEST_F(ScrollBase, HoldingAnArrowRepeatsAfterTheDelayAndResumesFastOnReturning)
{
    m_scroll.Set(117, 99, 10, 30);
    const UINT nDoubleClick = ::GetDoubleClickTime(); // 4/5 and 1/10 of it
    ASSERT_EQ(nDoubleClick, 500u);
    // The pointer leaves the arrow at 620, comes back at 800 and is released at 920.
    Track(5, 105,
          {{620, [&] { Post(WM_MOUSEMOVE, 5, 60); }},
           {800, [&] { Post(WM_MOUSEMOVE, 5, 108); }},
           {920, [&] { Post(WM_LBUTTONUP, 5, 108, 0); }}});
    std::vector<uint64_t> lineDown;
    for (const auto& c : m_scroll.m_commands)
    {
        if (c.cmd == SB_LINEDOWN)
            lineDown.push_back(c.at);
    }
    // The first repeat waits 400 ms and the next ones 50 ms. Nothing is sent while the pointer is
    // away; on return the command comes at 800 and again after 50 ms, without a second long delay.
    EXPECT_EQ(lineDown, (std::vector<uint64_t>{0, 400, 450, 500, 550, 600, 800, 850, 900}));
    ASSERT_FALSE(m_scroll.m_commands.empty());
    EXPECT_EQ(m_scroll.m_commands.back().cmd, SB_ENDSCROLL);
    EXPECT_FALSE(m_scroll.IsTracking());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ScrollBase, HoldingTheTrackPagesUntilTheThumbReachesThePointer)
{
    m_scroll.Set(117, 99, 10, 30); // thumb at 42
    // The release comes late on purpose: with pages at 0 and 400, a third would fall at 450 if the
    // repeat did not stop.
    Track(5, 30, {{1000, [&] { Post(WM_LBUTTONUP, 5, 30, 0); }}});
    // 30 -> 20 (thumb at 34) -> 10 (thumb at 25, past the pointer): the repeat stops there.
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{SB_PAGEUP, 0}, {SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(m_scroll.m_si.nPos, 10);
}

TEST_F(ScrollBase, DraggingTheThumbTracksThenSetsThePositionAndEnds)
{
    struct Row
    {
        const char* what;
        int nFixedThumb;
        BOOL bClickMovesThumb;
        int yPress;
        std::vector<std::pair<int, int>> moves; // then released where the last move went
        std::vector<std::pair<int, int>> commands;
    };
    // The press at 45 holds the thumb 3 pixels below its top of 42. Moving to 60 puts the top at
    // 57, and (57 - 17) * 90 / 75 = 48. The slider's thumb starts at 41 with a track of 72, so the
    // same move gives 39 * 90 / 72, rounded to 49. The click at 80 centres the 8 pixel thumb, top
    // 76, which gives 59 * 90 / 75, rounded to 71.
    const Row rows[] = {
        {"drag",
         0,
         FALSE,
         45,
         {{5, 60}},
         {{SB_THUMBTRACK, 30}, {SB_THUMBTRACK, 48}, {SB_THUMBPOSITION, 48}, {SB_ENDSCROLL, 0}}},
        // Outside the widened rectangle a scroll bar's thumb goes back to where it started.
        {"pulled away",
         0,
         FALSE,
         45,
         {{5, 60}, {200, 60}},
         {{SB_THUMBTRACK, 30}, {SB_THUMBTRACK, 48}, {SB_THUMBTRACK, 30}, {SB_THUMBPOSITION, 30}, {SB_ENDSCROLL, 0}}},
        // ... but within it (8 bar widths across) it still follows.
        {"pulled aside within reach",
         0,
         FALSE,
         45,
         {{140, 60}},
         {{SB_THUMBTRACK, 30}, {SB_THUMBTRACK, 48}, {SB_THUMBPOSITION, 48}, {SB_ENDSCROLL, 0}}},
        // A slider (fixed thumb length) keeps following.
        {"slider pulled away",
         11,
         FALSE,
         45,
         {{5, 60}, {200, 60}},
         {{SB_THUMBTRACK, 30}, {SB_THUMBTRACK, 49}, {SB_THUMBPOSITION, 49}, {SB_ENDSCROLL, 0}}},
        // A click on the track grabs the thumb at its middle.
        {"click moves the thumb",
         0,
         TRUE,
         80,
         {},
         {{SB_THUMBTRACK, 30}, {SB_THUMBTRACK, 71}, {SB_THUMBPOSITION, 71}, {SB_ENDSCROLL, 0}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        m_paintManager.m_nThumbWidth = row.nFixedThumb;
        m_scroll.Set(117, 99, 10, 30);
        // The scroll object serves all rows, so the record of the row before has to go.
        m_scroll.m_commands.clear();
        std::vector<CTimeline::Step> steps;
        uint64_t at = 20;
        CPoint ptLast(5, row.yPress);
        for (auto [x, y] : row.moves)
        {
            // The step runs later, inside Track, when this iteration's bindings no longer exist;
            // the init captures give the lambda its own copies.
            steps.push_back({at, [this, x = x, y = y] { Post(WM_MOUSEMOVE, x, y); }});
            ptLast = CPoint(x, y);
            at += 20;
        }
        steps.push_back({at, [this, ptLast] { Post(WM_LBUTTONUP, ptLast.x, ptLast.y, 0); }});
        Track(5, row.yPress, steps, row.bClickMovesThumb);
        EXPECT_EQ(Commands(), row.commands);
    }
}

TEST_F(ScrollBase, NothingToScrollLeavesOnlyTheArrowsResponding)
{
    m_scroll.Set(117, 49, 200, 0);
    for (int y : {30, 60, 99})
    {
        // The script is empty, so no release would end a tracking loop: the press between the
        // arrows has to return without starting one.
        Track(5, y, {});
        EXPECT_TRUE(m_scroll.m_commands.empty()) << y;
        EXPECT_EQ(::GetCapture(), nullptr);
    }
    // Released before the 400 ms delay, so there is one line command. The position stays 0,
    // because the page exceeds the range and DoScroll clamps to the minimum.
    Track(5, 5, {{30, [&] { Post(WM_LBUTTONUP, 5, 5, 0); }}});
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}));
}

TEST_F(ScrollBase, AQuitMetInsideIsPostedAgainAndADestroyedWindowEndsTheLoop)
{
    m_scroll.Set(117, 99, 10, 30);
    Track(5, 105, {{30, [] { ::PostQuitMessage(7); }}});
    EXPECT_FALSE(m_scroll.IsTracking());
    MSG msg;
    // The loop took the quit message from the queue, so finding it here with code 7 shows it was
    // posted again. It is removed, or the next Track would meet it.
    ASSERT_TRUE(::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);

    m_scroll.m_commands.clear();
    Track(5, 105, {{30, [&] { m_wnd.DestroyWindow(); }}});
    EXPECT_FALSE(m_scroll.IsTracking());
    // With the window gone no SB_ENDSCROLL follows, unlike after a release.
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{SB_LINEDOWN, 0}}));
}

} // namespace
