// The application framework in one include.
#pragma once
#include "platform/win/Win.h"

#include "platform/framework/AfxMsgIds.h"
#include "platform/framework/Types.h"
#include "platform/framework/ThreadLocal.h"
#include "platform/framework/Object.h"
#include "platform/framework/CmdTarget.h"
#include "platform/framework/CmdUI.h"
