#include "platform/framework/core/ThreadLocal.h"
#include "platform/win/UserServices.h"

#include <atomic>
#include <memory>
#include <vector>

namespace plat
{

namespace
{

std::mutex& ExitMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& ExitHandlers()
{
    static std::vector<std::function<void()>> handlers;
    return handlers;
}

std::atomic<size_t> g_nextSlot{0};

// Set once the thread's slots are being destroyed; a plain flag, so it can still be read afterwards
// (the main thread's slots go before static destruction, where static thread-locals end).
thread_local bool t_bSlotsGone = false;

// Destroyed with the thread: the thread's objects go with it, after the thread's windows, whose
// procedures may still use them.
struct ThreadSlots
{
    std::vector<std::unique_ptr<CNoTrackObject>> objects;
    ~ThreadSlots()
    {
        DestroyThreadWindows();
        t_bSlotsGone = true;
    }
};
thread_local ThreadSlots t_slots;

} // namespace

void AtFrameworkExit(std::function<void()> fn)
{
    std::lock_guard<std::mutex> lock(ExitMutex());
    ExitHandlers().push_back(std::move(fn));
}

void RunFrameworkExitHandlers()
{
    // A handler may register another (a singleton torn down may touch one not yet made); those run
    // too, before the older ones.
    for (;;)
    {
        std::function<void()> fn;
        {
            std::lock_guard<std::mutex> lock(ExitMutex());
            if (ExitHandlers().empty())
                return;
            fn = std::move(ExitHandlers().back());
            ExitHandlers().pop_back();
        }
        fn();
    }
}

size_t AllocThreadLocalSlot()
{
    return g_nextSlot++;
}

CNoTrackObject* GetThreadLocalSlot(size_t nSlot)
{
    return nSlot < t_slots.objects.size() ? t_slots.objects[nSlot].get() : nullptr;
}

void SetThreadLocalSlot(size_t nSlot, CNoTrackObject* pObject)
{
    std::unique_ptr<CNoTrackObject> pOld(pObject);
    if (nSlot >= t_slots.objects.size())
        t_slots.objects.resize(nSlot + 1);
    t_slots.objects[nSlot].swap(pOld);
    // The previous object goes last, with the slot already holding the new one: its destructor may
    // use the thread's slots (even this one) without meeting itself.
}

void ReleaseThreadLocalSlot(size_t nSlot)
{
    if (!t_bSlotsGone)
        SetThreadLocalSlot(nSlot, nullptr);
}

} // namespace plat
