// The API of list views (class "SysListView32"): styles, messages, notifications and structures.
#pragma once
#include "platform/win/WinTypes.h"
