// The API of track bars (class "msctls_trackbar32"): styles, messages, notifications and structures.
#pragma once
#include "platform/win/WinTypes.h"
