// Synthetic input and message pumping, for tests and for the desktop display's real input.
// Input enters exactly where real input would: as raw events in the input queue of the thread that
// owns the window under the cursor (or the capture or focus window), taken and cooked into window
// messages (hit testing, WM_SETCURSOR, WM_MOUSEACTIVATE, double-clicks, hooks) by that thread's
// GetMessage/PeekMessage.
#pragma once

#include "platform/kernel/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat
{

// Runs every message the calling thread has (sent, posted, input, paint, due timers) until none is
// left, without waiting. A WM_QUIT is left in the queue for the loop that ends on it.
void PumpMessages();
// Pumps while moving the clock forward by ms: on the virtual clock from one due timer (or hover) to
// the next, so timer-driven behaviour runs exactly; on the real clock by waiting.
void RunFor(uint64_t ms);

namespace input
{

enum class Button
{
    Left,
    Right,
    Middle,
    X1,
    X2
};

void MoveMouse(int x, int y); // screen coordinates; a move to the same place adds nothing
void Press(Button button = Button::Left);
void Release(Button button = Button::Left);
void Click(int x, int y, Button button = Button::Left);       // move, press, release
void DoubleClick(int x, int y, Button button = Button::Left); // two clicks within the double-click time
void Wheel(int delta);                                        // WHEEL_DELTA units
// `scan`: the key's scan code (0xE0xx for an extended key) where it is not the layout's code for vk
// (the keypad's keys that share a virtual key with the main keys); 0 takes the layout's.
void KeyDown(UINT vk, UINT scan = 0);
void KeyUp(UINT vk, UINT scan = 0);
void Key(UINT vk); // down and up
// Types text through the keyboard layout: each character becomes the key presses (with Shift, or Ctrl
// for control characters) that produce it; use '\r' for Enter. Characters the layout cannot type are
// left out, and the answer is false.
bool Type(const std::string& text);
// Lets the clock run between input events (virtual clock: advances it; real clock: no effect).
void Wait(uint64_t ms);

} // namespace input

// What NotifyWinEvent was told, oldest first.
struct WinEventRecord
{
    DWORD event = 0;
    HWND hwnd = nullptr;
    LONG idObject = 0;
    LONG idChild = 0;
};
std::vector<WinEventRecord> WinEventRecords();
void ClearWinEventRecords();

} // namespace plat
