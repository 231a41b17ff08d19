// Icon and cursor group directories (RT_GROUP_ICON, RT_GROUP_CURSOR): GRPICONDIR followed by
// 14-byte entries that name the RT_ICON or RT_CURSOR resource of each image by nID.
#pragma once

#include "platform/kernel/WinTypes.h"

#include <optional>
#include <vector>

namespace plat
{

struct IconDirectoryEntry
{
    int width = 0;  // pixels (a stored 0 means 256 for icons)
    int height = 0; // pixels, of the image alone (cursor entries store twice the height)
    WORD planes = 0;
    WORD bitCount = 0;
    DWORD bytesInRes = 0;
    WORD id = 0;
};

struct IconDirectory
{
    bool icon = true; // type 1: icons; type 2: cursors
    std::vector<IconDirectoryEntry> entries;
};

std::optional<IconDirectory> ParseIconDirectory(const void* data, size_t size);

} // namespace plat
