// Message and notification numbers the framework core dispatches on: the window manager's and the
// standard controls' own (plain headers), and the framework's reflection offset and routing codes.
#pragma once

#include "platform/controls/standard/ComboBoxApi.h"
#include "platform/controls/standard/ListBoxApi.h"
#include "platform/win/ButtonApi.h"
#include "platform/win/EditApi.h"
#include "platform/win/WinUserDefs.h"

// A control's own notifications come back to it at this offset before its parent handles them.
#define WM_REFLECT_BASE 0xBC00

// Command routing codes of OnCmdMsg.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
