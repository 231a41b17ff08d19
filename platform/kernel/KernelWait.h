// Waiting on kernel objects, for the parts of the platform that wait on more than objects
// (MsgWaitForMultipleObjects waits on a message queue too).
#pragma once

#include "platform/kernel/Clock.h"
#include "platform/kernel/WinBase.h"

#include <functional>

namespace plat
{

// Waits through BlockUntil until one (waitAll: every) object is signaled, or until `extra` (if
// given; evaluated under SchedLock()) becomes true, or the time-out passes. Returns WAIT_OBJECT_0+i
// or WAIT_ABANDONED_0+i for object i, WAIT_OBJECT_0+count when `extra` ended the wait, WAIT_TIMEOUT,
// or WAIT_FAILED with the last error set.
DWORD WaitForObjects(DWORD count, const HANDLE* handles, bool waitAll, DWORD timeoutMs, WaitKind kind, const char* what,
                     const std::function<bool()>& extra = {});

} // namespace plat
