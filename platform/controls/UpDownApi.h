// The API of up-down controls (class "msctls_updown32"): styles, messages, notifications and structures.
#pragma once
#include "platform/win/WinTypes.h"
