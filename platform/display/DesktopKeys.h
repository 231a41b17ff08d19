// The desktop's keys as the platform's virtual keys, for a US keyboard layout, and its wheel as the
// platform's wheel deltas.
#pragma once

#include "platform/kernel/WinTypes.h"

struct SDL_MouseWheelEvent;

namespace plat::display
{

// A physical key (an SDL scancode, which numbers keys by their USB usage) as the platform's key
// messages carry it: the virtual key (0 for a key the platform has no code for) and the scan code
// (0xE0xx: extended). Left and right modifiers keep their sides (VK_LSHIFT, VK_RMENU...); the keypad's
// digits are VK_NUMPAD0-9 with Num Lock on and the navigation keys without, with the keypad's own
// scan codes (not extended), and the keypad's Enter is an extended VK_RETURN.
struct DesktopKey
{
    UINT vk = 0;
    UINT scan = 0;
};
DesktopKey KeyFromScancode(int scancode, bool numLock);

// SDL counts the wheel in notches, up positive (fractions from smooth wheels and touch pads), and
// under natural scrolling reports the direction flipped; WM_MOUSEWHEEL wants WHEEL_DELTA a notch,
// away from the user positive. What is less than a unit carries to the next event.
class DesktopWheel
{
public:
    // The delta of one wheel event; 0 while less than a unit has gathered.
    int Take(const SDL_MouseWheelEvent& e);

private:
    double m_carry = 0;
};

} // namespace plat::display
