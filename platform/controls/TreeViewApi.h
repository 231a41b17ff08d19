// The API of tree views (class "SysTreeView32"): styles, messages, notifications and structures.
#pragma once
#include "platform/win/WinTypes.h"
