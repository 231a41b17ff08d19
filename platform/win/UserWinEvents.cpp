// Accessibility events: NotifyWinEvent records what it is told, for tests to read.
#include "platform/win/UserTesting.h"
#include "platform/win/WinUser.h"

#include <mutex>

namespace plat
{
namespace
{

std::mutex g_winEventsLock;
std::vector<WinEventRecord> g_winEvents;

} // namespace

std::vector<WinEventRecord> WinEventRecords()
{
    std::lock_guard<std::mutex> g(g_winEventsLock);
    return g_winEvents;
}

void ClearWinEventRecords()
{
    std::lock_guard<std::mutex> g(g_winEventsLock);
    g_winEvents.clear();
}

} // namespace plat

void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild)
{
    std::lock_guard<std::mutex> g(plat::g_winEventsLock);
    plat::g_winEvents.push_back({event, hwnd, idObject, idChild});
}
