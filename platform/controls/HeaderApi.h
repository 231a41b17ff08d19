// The API of header controls (class "SysHeader32"): styles, messages, notifications and structures.
#pragma once
#include "platform/win/WinTypes.h"
