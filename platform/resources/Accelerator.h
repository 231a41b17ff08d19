// Accelerator tables behind HACCEL, and the key matching that TranslateAccelerator performs.
#pragma once

#include "platform/resources/WinRes.h"

#include <cstddef>
#include <optional>

namespace plat
{

// Builds a table from an RT_ACCELERATOR resource: 8-byte entries (flags, key, command, padding),
// the last one flagged 0x80. Null when the resource is malformed.
HACCEL CreateAcceleratorsFromResource(const void* data, size_t size);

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
