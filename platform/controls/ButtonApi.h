// The API of push, default, check, radio buttons and group boxes (class "Button"): styles, messages, notifications and structures.
#pragma once
#include "platform/win/WinTypes.h"
