// The application framework in one include.
#pragma once
#include "platform/win/Win.h"

#include "platform/framework/AfxMsgIds.h"
#include "platform/framework/Types.h"
#include "platform/framework/ThreadLocal.h"
#include "platform/framework/Object.h"
#include "platform/framework/CmdTarget.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/String.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/File.h"
#include "platform/framework/MemFile.h"
#include "platform/framework/StdioFile.h"
#include "platform/framework/Archive.h"
#include "platform/framework/CollTempl.h"
#include "platform/framework/Coll.h"
