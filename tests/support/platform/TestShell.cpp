/*
 * Puts the thread into the starting state for a window test and takes the deadlock handler off
 * afterwards. Windows left open are destroyed by the next EnterWindowTest, not by LeaveWindowTest.
 */
#include "tests/support/platform/TestShell.h"

#include "platform/kernel/Clock.h"
#include "platform/win/WinUser.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace vextest
{

void EnterWindowTest(uint64_t startMs)
{
    plat::Clock::UseVirtual(startMs);
    plat::RegisterCurrentThread();
    plat::SetDeadlockHandler([](const std::string& report) { throw std::runtime_error(report); });
    DestroyLeftoverWindows();
}

void DestroyLeftoverWindows()
{
    // The handles are collected first, so that no window is destroyed while the enumeration is
    // still running.
    std::vector<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lParam)
        {
            reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    // Owners take their owned windows with them: each is looked at again before it goes.
    for (HWND hwnd : windows)
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
}

void LeaveWindowTest()
{
    plat::SetDeadlockHandler(nullptr);
}

} // namespace vextest
