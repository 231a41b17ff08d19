// The API of combo boxes (class "ComboBox"): styles, messages, notifications and structures.
#pragma once
#include "platform/win/WinTypes.h"
