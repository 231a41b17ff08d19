// The standard controls' API in one include: the window classes of the system's controls and of the
// common-controls library, their styles, messages, notifications and structures.
#pragma once
#include "platform/kernel/WinTypes.h"

#include "platform/controls/common/CommonControlsApi.h"
#include "platform/win/ButtonApi.h"
#include "platform/controls/standard/StaticApi.h"
#include "platform/win/EditApi.h"
#include "platform/controls/standard/ScrollBarApi.h"
#include "platform/controls/standard/ListBoxApi.h"
#include "platform/controls/standard/ComboBoxApi.h"
#include "platform/controls/common/TreeViewApi.h"
#include "platform/controls/common/ListViewApi.h"
#include "platform/controls/common/HeaderApi.h"
#include "platform/controls/common/TabControlApi.h"
#include "platform/controls/common/ToolTipApi.h"
#include "platform/controls/common/UpDownApi.h"
#include "platform/controls/common/TrackBarApi.h"
#include "platform/controls/common/ProgressApi.h"
