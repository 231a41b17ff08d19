#include "platform/display/Display.h"
#include "platform/display/Compositor.h"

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

// Whether a back end is installed, readable without the lock: headless runs (every test, the
// benchmarks) hear of every window change and every release of a window DC, and need no lock to
// learn that nobody listens. Written under the lock, after the back end is stored or before it is
// dropped; a notice racing an installation may miss the new back end, as it could with the lock.
std::atomic<bool> g_hasBackend{false};

std::shared_ptr<Backend> CurrentBackend()
{
    if (!g_hasBackend.load(std::memory_order_acquire))
        return nullptr;
    std::lock_guard<std::mutex> g(S().lock);
    return S().backend;
}

std::atomic<uint64_t> g_screenGeneration{0};
// The generation the screen surface was composed at. Only the damage is composed again, so what was
// drawn on the screen itself (drag feedback XORed on and off) stays until a window changes there.
std::atomic<uint64_t> g_composedGeneration{~uint64_t(0)};

// Run by the drawing layer before a DC reads or draws the screen's pixels.
void ComposeScreenIfChanged()
{
    // Window DCs not yet released may have drawn without a notice.
    const uint64_t generation = g_screenGeneration.load();
    if (generation == g_composedGeneration.load() && paint::LiveWindowDCAreas().empty())
        return;
    ComposeScreen();
    g_composedGeneration = generation;
}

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
    g_hasBackend.store(S().backend != nullptr, std::memory_order_release);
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
    SetScreenComposer(ComposeScreenIfChanged);
}

void WindowChanged(HWND hwnd)
{
    NoteWindowChanged(hwnd);
    ++g_screenGeneration;
    if (auto backend = CurrentBackend())
        backend->WindowChanged(hwnd);
}

void Present(HWND topLevel, RECT changed)
{
    // Drawing on the screen itself changes no window: nothing to compose for it.
    if (topLevel != GetDesktopWindow())
    {
        NoteWindowPainted(topLevel, changed);
        ++g_screenGeneration;
    }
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
