// Hooks: thread-local chains (a hook for thread 0 applies to every thread), the last installed
// called first, each passing on through CallNextHookEx.
#include "platform/kernel/Clock.h"
#include "platform/win/UserInternal.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace plat::user
{

namespace
{

struct Hook
{
    HHOOK handle = nullptr;
    int id = 0;
    HOOKPROC proc = nullptr;
    uint32_t thread = 0;
};

// Guarded by Lock(). Front = most recently installed.
std::vector<Hook>& Hooks()
{
    static auto* h = new std::vector<Hook>;
    return *h;
}

// How many hooks of each kind are installed (WH_MSGFILTER = -1 .. WH_MOUSE_LL = 14), written under
// Lock(): every message sent asks whether a hook would see it, and mostly none is installed.
std::array<std::atomic<int>, 16>& Installed()
{
    static std::array<std::atomic<int>, 16> counts{};
    return counts;
}
std::atomic<int>& InstalledOf(int id)
{
    return Installed()[size_t(id + 1) & 15];
}

bool Applies(const Hook& h, int id, uint32_t thread)
{
    return h.id == id && (h.thread == 0 || h.thread == thread);
}

// The first hook of the chain for id after position `from`.
HOOKPROC NextProc(int id, size_t from, HHOOK* handle)
{
    const uint32_t self = CurrentThreadId();
    auto& hooks = Hooks();
    for (size_t i = from; i < hooks.size(); ++i)
        if (Applies(hooks[i], id, self))
        {
            *handle = hooks[i].handle;
            return hooks[i].proc;
        }
    return nullptr;
}

bool Supported(int id)
{
    switch (id)
    {
    case WH_MSGFILTER:
    case WH_SYSMSGFILTER:
    case WH_KEYBOARD:
    case WH_GETMESSAGE:
    case WH_CALLWNDPROC:
    case WH_CALLWNDPROCRET:
    case WH_CBT:
    case WH_MOUSE:
    case WH_FOREGROUNDIDLE:
        return true;
    }
    return false;
}

} // namespace

bool HasHook(int idHook)
{
    if (InstalledOf(idHook).load(std::memory_order_acquire) == 0)
        return false;
    Guard g(Lock());
    HHOOK h;
    return NextProc(idHook, 0, &h) != nullptr;
}

LRESULT CallHooks(int idHook, int code, WPARAM wParam, LPARAM lParam)
{
    HOOKPROC proc;
    {
        Guard g(Lock());
        HHOOK h;
        proc = NextProc(idHook, 0, &h);
    }
    return proc ? proc(code, wParam, lParam) : 0;
}

} // namespace plat::user

using namespace plat;
using namespace plat::user;

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId)
{
    if (!proc || !Supported(idHook))
    {
        SetLastError(kErrorInvalidParameter);
        return nullptr;
    }
    Guard g(Lock());
    static uintptr_t next = 0x40000;
    Hook h{reinterpret_cast<HHOOK>(next), idHook, proc, threadId};
    next += 2;
    Hooks().insert(Hooks().begin(), h);
    InstalledOf(idHook).fetch_add(1, std::memory_order_release);
    return h.handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    Guard g(Lock());
    auto& hooks = Hooks();
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    if (it == hooks.end())
    {
        SetLastError(kErrorInvalidHookHandle);
        return FALSE;
    }
    InstalledOf(it->id).fetch_sub(1, std::memory_order_release);
    hooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    HOOKPROC proc = nullptr;
    {
        Guard g(Lock());
        auto& hooks = Hooks();
        auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
        if (it == hooks.end())
            return 0;
        HHOOK next;
        proc = NextProc(it->id, static_cast<size_t>(it - hooks.begin()) + 1, &next);
    }
    return proc ? proc(code, wParam, lParam) : 0;
}
