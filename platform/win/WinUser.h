// Windows, messages, input, hooks, timers, system metrics and colours, monitors, modules.
#pragma once
#include "platform/win/WinTypes.h"
