// Actions run later on the thread's timers: a test's hands while a control's own loop runs (a press
// loop, a tracking loop), since the loop dispatches WM_TIMER like any other message. On the virtual
// clock an action runs once the clock has passed its time and a loop dispatches the timer.
#pragma once

#include "platform/win/Win.h"

#include <functional>

namespace vextest
{

// Runs `action` once, ms milliseconds from now, from a thread timer.
void After(UINT ms, std::function<void()> action);

// Drops the actions not yet run, so that none runs in a later case, whose locals it would not find.
void CancelPendingActions();

} // namespace vextest
