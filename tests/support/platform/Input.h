// Synthetic input for tests of any layer, on top of plat::input: at points of a window's client
// area, with everything it causes run before the call returns.
#pragma once

#include "platform/win/UserTesting.h"
#include "platform/win/Win.h"

namespace vextest
{

// A point of a window's client area, in screen coordinates.
POINT ScreenPoint(HWND hwnd, int x, int y);
// The centre of the window (its frame included), in screen coordinates.
POINT CentreOf(HWND hwnd);

// Runs everything queued (WM_PAINT included).
void Pump();
// The loop of a modeless dialog's owner: keys go through IsDialogMessage.
void PumpDialog(HWND dialog);

// Each of these waits out the double-click time first, so that separate clicks stay separate.
void ClickAt(HWND hwnd, int x, int y, plat::input::Button b = plat::input::Button::Left);
void DoubleClickAt(HWND hwnd, int x, int y);
// Press at a screen point, move by (dx, dy), release.
void Drag(POINT from, int dx, int dy, plat::input::Button b = plat::input::Button::Left);
// A click on the window's centre at once: two make a double click.
void ClickCentre(HWND hwnd);
// A key pressed and released.
void PressKey(UINT vk);

} // namespace vextest
