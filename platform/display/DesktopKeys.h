// The desktop's keys as the platform's virtual keys, for a US keyboard layout, and its wheel as the
// platform's wheel deltas.
#pragma once

#include "platform/display/DesktopX11.h"
#include "platform/kernel/WinTypes.h"

#include <cstdint>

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

// Which key presses from SDL a person made. When SDL hands a window the keyboard focus, it replays
// the modifiers the X server still reports held (the Alt of an Alt+F whose menu took the focus, long
// since released here) as presses of its own, made while it handles the server's focus event
// (FocusIn, or the KeymapNotify after it); a person's key comes from a key event. Only the X events
// tell the two apart: a loaded machine hands a person's key in the same instant as a focus change,
// and delays a replay well past it. A replay that comes with a focus the back end gave (or SDL gave a
// window it showed), or to a pop-up, is dropped; with a focus the person gave (coming from another
// program with Shift held) it is the state of the keyboard, and kept.
class DesktopKeyReplays
{
public:
    // The X event SDL is about to turn into events (it announces each one first).
    void Announce(XEventKind kind) { m_last = kind; }
    // SDL gave `window` the keyboard focus; `given`: the back end asked for it.
    void FocusGained(uint32_t window, bool given);
    // Whether a key press SDL addressed to `window` is a replay to drop.
    bool DropPress(uint32_t window, bool popup) const;

private:
    XEventKind m_last = XEventKind::Other;
    uint32_t m_focus = 0;
    bool m_given = false;
};

} // namespace plat::display
