// The standard controls' API in one include: the window classes of the system's controls and of the
// common-controls library, their styles, messages, notifications and structures.
#pragma once
#include "platform/kernel/WinTypes.h"

#include "platform/controls/CommonControlsApi.h"
#include "platform/win/ButtonApi.h"
#include "platform/controls/StaticApi.h"
#include "platform/win/EditApi.h"
#include "platform/controls/ScrollBarApi.h"
#include "platform/controls/ListBoxApi.h"
#include "platform/controls/ComboBoxApi.h"
#include "platform/controls/TreeViewApi.h"
#include "platform/controls/ListViewApi.h"
#include "platform/controls/HeaderApi.h"
#include "platform/controls/TabControlApi.h"
#include "platform/controls/ToolTipApi.h"
#include "platform/controls/UpDownApi.h"
#include "platform/controls/TrackBarApi.h"
#include "platform/controls/ProgressApi.h"
