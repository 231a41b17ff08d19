// Progress bars: range, position and step messages, wrapping of STEPIT and painting of the bar.
#include "tests/support/platform/ControlTestSupport.h"

using namespace ctltest;

namespace
{

// Adds nothing to ControlTest; the derivation gives these tests a suite name of their own.
class Progress : public ControlTest
{
};

TEST_F(Progress, RangePositionAndStepFollowTheMessages)
{
    HWND pb = Child(PROGRESS_CLASS, 0, 10, 10, 200, 20);
    PBRANGE range{};
    // With TRUE the answer is the low limit, 0 on a fresh bar, and the structure receives both
    // limits.
    EXPECT_EQ(SendMessage(pb, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), 0);
    EXPECT_EQ(range.iHigh, 100);
    EXPECT_EQ(SendMessage(pb, PBM_GETSTEP, 0, 0), 10);
    // The rows run in order on one control, so each answer is the state the row before left
    // behind. The wrap keeps the overshoot: 100 + 10 = 110 is 10 past the limit and lands on 10.
    struct Case
    {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer; // the previous position (or range)
        int pos;        // afterwards
    } cases[] = {
        {PBM_SETPOS, 40, 0, 0, 40},
        {PBM_SETPOS, 150, 0, 40, 100}, // clamped
        {PBM_DELTAPOS, WPARAM(-30), 0, 100, 70},
        {PBM_STEPIT, 0, 0, 70, 80},
        {PBM_STEPIT, 0, 0, 80, 90},
        {PBM_STEPIT, 0, 0, 90, 100},
        {PBM_STEPIT, 0, 0, 100, 10}, // past the end it starts over
        {PBM_SETRANGE, 0, MAKELPARAM(20, 60), MAKELONG(0, 100), 20},
        {PBM_SETRANGE32, WPARAM(-50), 50, MAKELONG(20, 60), 20},
        {PBM_SETPOS, WPARAM(-80), 0, 20, -50},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SendMessage(pb, c.msg, c.wParam, c.lParam), c.answer) << std::hex << c.msg;
        EXPECT_EQ(SendMessage(pb, PBM_GETPOS, 0, 0), c.pos) << std::hex << c.msg;
    }
    // A single limit comes back as a whole signed number, so -50 survives, unlike the packed pair
    // the range messages answer.
    EXPECT_EQ(SendMessage(pb, PBM_GETRANGE, TRUE, 0), -50);
    EXPECT_EQ(SendMessage(pb, PBM_GETRANGE, FALSE, 0), 50);
    EXPECT_EQ(SendMessage(pb, PBM_SETSTEP, 25, 0), 10);
}

TEST_F(Progress, TheBarCoversThePositionsShareOfTheInside)
{
    HWND pb = Child(PROGRESS_CLASS, PBS_SMOOTH, 10, 10, 104, 20);
    SendMessage(pb, PBM_SETPOS, 25, 0);
    Pump();
    const COLORREF bar = GetSysColor(COLOR_HIGHLIGHT), face = GetSysColor(COLOR_BTNFACE);
    // Inside: 2 pixels of frame and gap on each side leave 100 pixels; 25 % is 25 of them.
    EXPECT_EQ(At(10 + 2, 20), bar);
    // The 25 bar pixels are columns 2 to 26, so 26 is the last one filled and 27 the first left
    // empty.
    EXPECT_EQ(At(10 + 26, 20), bar);
    EXPECT_EQ(At(10 + 27, 20), face);
    EXPECT_EQ(At(10 + 0, 10), GetSysColor(COLOR_BTNSHADOW)) << "sunken frame";
    EXPECT_EQ(At(10 + 103, 29), GetSysColor(COLOR_BTNHIGHLIGHT));

    SendMessage(pb, PBM_SETBARCOLOR, 0, RGB(0, 128, 0));
    SendMessage(pb, PBM_SETBKCOLOR, 0, RGB(255, 255, 0));
    Pump();
    EXPECT_EQ(At(10 + 10, 20), RGB(0, 128, 0));
    EXPECT_EQ(At(10 + 60, 20), RGB(255, 255, 0));

    // Blocks: gaps appear between them.
    SetWindowLong(pb, GWL_STYLE, GetWindowLong(pb, GWL_STYLE) & ~PBS_SMOOTH);
    // At 100 the bar spans the whole inside, so a background pixel found there must be a gap.
    SendMessage(pb, PBM_SETPOS, 100, 0);
    InvalidateRect(pb, nullptr, TRUE);
    Pump();
    int gaps = 0;
    // Scans the 100 inside pixels, 2 to 101. The loose bounds leave block and gap widths open.
    for (int x = 2; x < 102; ++x)
        gaps += At(10 + x, 20) == RGB(255, 255, 0);
    EXPECT_GT(gaps, 5);
    EXPECT_LT(gaps, 40);
}

} // namespace
