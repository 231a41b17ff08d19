// The API of static text, images and frames (class "Static"): styles, messages, notifications and structures.
#pragma once
#include "platform/win/WinTypes.h"
