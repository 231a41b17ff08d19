// Accelerator tables behind HACCEL. The key matching that TranslateAccelerator performs is the
// window manager's (platform/win/UserAccelerators.h).
#pragma once

#include "platform/resources/WinRes.h"

#include <cstddef>

namespace plat
{

// Builds a table from an RT_ACCELERATOR resource: 8-byte entries (flags, key, command, padding),
// the last one flagged 0x80. Null when the resource is malformed.
HACCEL CreateAcceleratorsFromResource(const void* data, size_t size);

} // namespace plat
