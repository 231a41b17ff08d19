// The menu model behind HMENU: items with their type, state, id, text, bitmaps, data and submenu.
// Drawing and tracking live with the windows; this is the data they work on.
#pragma once

#include "platform/resources/WinRes.h"

#include <cstddef>

namespace plat
{

// Builds a menu from a MENU or MENUEX template of `size` bytes; null when the template is malformed.
HMENU CreateMenuFromTemplate(const void* data, size_t size);

} // namespace plat
