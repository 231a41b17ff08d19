// Values of the platform as GoogleTest prints them in a failure: rectangles, points, sizes and
// messages compare and print as values; a COLORREF is a plain number to GoogleTest, so colours
// print through vextest::Color ("RGB(255, 0, 0)").
#pragma once

#include "platform/kernel/WinTypes.h"

#include <ostream>
#include <string>

// The platform's structures live in the global namespace, so GoogleTest finds these by argument.
inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool operator==(const SIZE& a, const SIZE& b)
{
    return a.cx == b.cx && a.cy == b.cy;
}
void PrintTo(const RECT& r, std::ostream* os);  // {left,top,right,bottom}
void PrintTo(const POINT& p, std::ostream* os); // (x,y)
void PrintTo(const SIZE& s, std::ostream* os);  // cx x cy
void PrintTo(const MSG& m, std::ostream* os);   // {NAME hwnd wParam lParam}

namespace vextest
{

// A colour that compares and prints as one: EXPECT_EQ(Color(Pixel(x, y)), Color(RGB(255, 0, 0))).
struct Color
{
    explicit Color(COLORREF c) : value(c) {}
    COLORREF value;
    friend bool operator==(const Color&, const Color&) = default;
};
void PrintTo(const Color& c, std::ostream* os);
// "RGB(r, g, b)"; CLR_INVALID and values with a high byte print as such.
std::string ColorName(COLORREF c);

// A message's name without its "WM_" ("LBUTTONDOWN", "USER+1"), or its number ("0x00AB").
std::string MessageName(UINT msg);

} // namespace vextest
