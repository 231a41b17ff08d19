// The API of tooltips (class "tooltips_class32"): styles, messages, notifications and structures.
#pragma once
#include "platform/win/WinTypes.h"
