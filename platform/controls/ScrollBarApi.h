// The API of scroll-bar controls and the scroll bars of windows (class "ScrollBar"): styles, messages, notifications and structures.
#pragma once
#include "platform/win/WinTypes.h"
