// The API of single- and multi-line edit controls (class "Edit"): styles, messages, notifications and structures.
#pragma once
#include "platform/win/WinTypes.h"
