// The desktop's keys as the platform's virtual keys, for a US keyboard layout.
#pragma once

#include "platform/win/WinTypes.h"

namespace plat::display
{

// The virtual-key code of a physical key (an SDL scancode, which numbers keys by their USB usage),
// 0 for a key the platform has no code for. Left and right modifiers keep their sides (VK_LSHIFT,
// VK_RMENU...); the keypad's digits are VK_NUMPAD0-9 with Num Lock on and the navigation keys without.
UINT VirtualKeyFromScancode(int scancode, bool numLock);

} // namespace plat::display
