// The platform's API up to the window manager in one include: kernel, drawing, resources and
// windows. Painting (platform/paint/WinPaint.h), the standard controls (platform/controls/common/CommCtrl.h)
// and the shell's dialogs (platform/shell/CommDlg.h) are layers above it; code above the platform
// includes the framework's platform/framework/Afx.h, which has them all.
#pragma once
#include "platform/kernel/WinTypes.h"
#include "platform/kernel/WinBase.h"
#include "platform/win/WinUser.h"
#include "platform/win/WinMDI.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/WinRes.h"
