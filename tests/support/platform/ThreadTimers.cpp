/*
 * Keeps one-shot callbacks in a map keyed by thread timer id: After adds them, RunAction takes one
 * out when its timer fires, and CancelPendingActions kills and drops the rest.
 */
#include "tests/support/platform/ThreadTimers.h"

#include <map>
#include <utility>

namespace vextest
{
namespace
{

std::map<UINT_PTR, std::function<void()>>& PendingActions()
{
    static std::map<UINT_PTR, std::function<void()>> s_actions;
    return s_actions;
}

void CALLBACK RunAction(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    ::KillTimer(nullptr, idEvent);
    auto& actions = PendingActions();
    auto it = actions.find(idEvent);
    if (it == actions.end())
        return;
    // Moved out and erased before the call, so the action may itself call After or
    // CancelPendingActions.
    auto action = std::move(it->second);
    actions.erase(it);
    action();
}

} // namespace

void After(UINT ms, std::function<void()> action)
{
    const UINT_PTR id = ::SetTimer(nullptr, 0, ms, &RunAction);
    PendingActions()[id] = std::move(action);
}

void CancelPendingActions()
{
    for (const auto& [id, action] : PendingActions())
        ::KillTimer(nullptr, id);
    PendingActions().clear();
}

} // namespace vextest
