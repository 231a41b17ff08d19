// The API of progress bars (class "msctls_progress32"): styles, messages, notifications and structures.
#pragma once
#include "platform/win/WinTypes.h"
