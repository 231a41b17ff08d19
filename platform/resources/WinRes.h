// The resource store: modules, FindResource and the loaders, menus and accelerators.
#pragma once
#include "platform/win/WinTypes.h"
