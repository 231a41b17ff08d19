// The platform's API in one include, as code written for it expects.
#pragma once
#include "platform/kernel/WinTypes.h"
#include "platform/kernel/WinBase.h"
#include "platform/win/WinUser.h"
#include "platform/win/WinMDI.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/WinRes.h"
#include "platform/controls/CommCtrl.h"
#include "platform/shell/CommDlg.h"
