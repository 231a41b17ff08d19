// What a failure shows of the platform's values: GoogleTest must find the printers by argument, or
// it falls back to a dump of the bytes.
#include "platform/win/Win.h"
#include "tests/support/platform/FrameworkPrinters.h"
#include "tests/support/platform/Printers.h"

#include <gtest/gtest.h>

namespace
{

TEST(Printers, ShowRectanglesPointsSizesColoursAndMessagesAsValues)
{
    MSG click{};
    click.message = WM_LBUTTONDOWN;
    click.wParam = MK_LBUTTON;
    click.lParam = MAKELPARAM(3, 4);
    const RECT rect{1, 2, 30, 40};
    const POINT point{5, -6};
    const SIZE size{7, 8};
    struct Case
    {
        std::string printed, wanted;
    };
    const Case cases[] = {
        {::testing::PrintToString(rect), "{1,2,30,40}"},
        {::testing::PrintToString(point), "(5,-6)"},
        {::testing::PrintToString(size), "7 x 8"},
        // The framework's classes print as the structures they extend, not as a pointer or bytes.
        {::testing::PrintToString(CRect(rect)), "{1,2,30,40}"},
        {::testing::PrintToString(CPoint(point)), "(5,-6)"},
        {::testing::PrintToString(CSize(size)), "7 x 8"},
        {::testing::PrintToString(vextest::Color(RGB(255, 128, 0))), "RGB(255, 128, 0)"},
        {::testing::PrintToString(vextest::Color(CLR_INVALID)), "CLR_INVALID"},
        {::testing::PrintToString(vextest::Color(0x01000002)), "0x01000002"},
        {::testing::PrintToString(click), "{LBUTTONDOWN (nil) wParam 0x1 lParam 0x40003}"},
        {vextest::MessageName(WM_NOTIFY), "NOTIFY"},
        {vextest::MessageName(WM_USER + 2), "USER+2"},
        {vextest::MessageName(0x1234), "0x1234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.printed, c.wanted);
}

TEST(Printers, RectanglesPointsAndSizesCompareEveryField)
{
    const RECT rect{1, 2, 3, 4};
    for (RECT other : {RECT{0, 2, 3, 4}, RECT{1, 0, 3, 4}, RECT{1, 2, 0, 4}, RECT{1, 2, 3, 0}})
        EXPECT_FALSE(rect == other) << ::testing::PrintToString(other);
    EXPECT_TRUE(rect == (RECT{1, 2, 3, 4}));
    EXPECT_FALSE((POINT{1, 2}) == (POINT{1, 3}));
    EXPECT_FALSE((SIZE{1, 2}) == (SIZE{2, 2}));
    EXPECT_EQ(vextest::Color(RGB(1, 2, 3)), vextest::Color(RGB(1, 2, 3)));
}

} // namespace
