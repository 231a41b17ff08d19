// The key matching that TranslateAccelerator performs over an accelerator table.
#pragma once

#include "platform/kernel/WinTypes.h"

#include <optional>

namespace plat
{

// The command of the table's entry that a key message selects, if any. Virtual-key entries match
// WM_KEYDOWN/WM_SYSKEYDOWN with exactly their Shift, Ctrl and Alt states; character entries match
// WM_CHAR/WM_SYSCHAR, with Alt when they ask for it. `keyState` is GetKeyState.
struct AcceleratorMatch
{
    WORD command;
    bool systemKey; // the message was a WM_SYS* one
};
std::optional<AcceleratorMatch> MatchAccelerator(HACCEL table, UINT message, WPARAM wParam, SHORT (*keyState)(int));

} // namespace plat
