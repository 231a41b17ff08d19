#include "platform/display/Display.h"

#include "platform/paint/GdiWindows.h"

#include "platform/paint/PaintServices.h"
#include "platform/win/UserServices.h"
#include "platform/win/UserSettings.h"
#include "platform/win/WinUser.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace plat::display
{

namespace
{

struct State
{
    std::mutex lock;
    std::shared_ptr<Backend> backend;
};

State& S()
{
    static auto* s = new State;
    return *s;
}

std::shared_ptr<Backend> CurrentBackend()
{
    std::lock_guard<std::mutex> g(S().lock);
    return S().backend;
}

std::atomic<uint64_t> g_screenGeneration{0};

} // namespace

bool WantsHeadless()
{
    static const bool headless = []
    {
        const char* flag = std::getenv("VEXEDIT_HEADLESS");
        const char* display = std::getenv("DISPLAY");
        return (flag && std::strcmp(flag, "1") == 0) || !display || !*display;
    }();
    return headless;
}

bool IsHeadless()
{
    return !CurrentBackend();
}

void SetBackend(std::shared_ptr<Backend> backend)
{
    std::lock_guard<std::mutex> g(S().lock);
    S().backend = std::move(backend);
}

SIZE ScreenSize()
{
    RECT r = PrimaryMonitorRect();
    return SIZE{r.right - r.left, r.bottom - r.top};
}

std::vector<HWND> VisibleTopLevelWindows()
{
    std::vector<HWND> out;
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
        if (IsWindowVisible(h))
            out.push_back(h);
    return out;
}

uint64_t ScreenGeneration()
{
    return g_screenGeneration.load();
}

void InstallDisplay()
{
    DisplayNotices notices;
    notices.windowChanged = WindowChanged;
    notices.cursorChanged = CursorChanged;
    notices.captureChanged = CaptureChanged;
    notices.isHeadless = IsHeadless;
    SetDisplayNotices(std::move(notices));
    SetPresenter(Present);
}

void WindowChanged(HWND hwnd)
{
    ++g_screenGeneration;
    if (auto backend = CurrentBackend())
        backend->WindowChanged(hwnd);
}

void Present(HWND topLevel, RECT changed)
{
    ++g_screenGeneration;
    if (auto backend = CurrentBackend())
        backend->Present(topLevel, changed);
}

void CursorChanged(HCURSOR cursor, bool shown)
{
    if (auto backend = CurrentBackend())
        backend->CursorChanged(cursor, shown);
}

void CaptureChanged(HWND capture)
{
    if (auto backend = CurrentBackend())
        backend->CaptureChanged(capture);
}

} // namespace plat::display
