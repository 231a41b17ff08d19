// The API of tab controls (class "SysTabControl32"): styles, messages, notifications and structures.
#pragma once
#include "platform/win/WinTypes.h"
