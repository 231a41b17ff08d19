// Drawing: device contexts, GDI objects, regions, blits, text.
#pragma once
#include "platform/win/WinTypes.h"
