// The API of list boxes (class "ListBox"): styles, messages, notifications and structures.
#pragma once
#include "platform/win/WinTypes.h"
