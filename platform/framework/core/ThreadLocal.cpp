#include "platform/framework/core/ThreadLocal.h"
#include "platform/win/UserServices.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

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

using Objects = std::vector<std::unique_ptr<CNoTrackObject>>;

// Set once the thread's slots are destroyed; a plain flag, so it can still be read afterwards (the
// main thread's slots go before static destruction, where static thread-locals end).
thread_local bool t_bSlotsGone = false;

// What runs later in a thread's end, once its own slots are gone, still finds thread state: the
// main thread's objects kept, or slots made anew for a late use on another thread (a thread-local of
// the program's made before the slots, so destroyed after them). Both stay for the rest of the
// process, listed here so that they stay reachable.
struct LateSlots
{
    std::mutex mutex;
    std::vector<std::unique_ptr<Objects>> all;
};
LateSlots& Late()
{
    static LateSlots* late = new LateSlots; // never destroyed: used after static destruction began
    return *late;
}
thread_local Objects* t_late = nullptr;

Objects* MakeLate(Objects objects)
{
    auto made = std::make_unique<Objects>(std::move(objects));
    t_late = made.get();
    std::lock_guard<std::mutex> lock(Late().mutex);
    Late().all.push_back(std::move(made));
    return t_late;
}

// Destroyed with the thread: the thread's objects go with it, after the thread's windows, whose
// procedures may still use them. Each goes with its slot already empty, in slot order, while the
// others still answer. The main thread's end is the process's: the destructors of statics run after
// it and still use its state (a process-wide object destroying its windows, whose procedures look up
// the thread's window map), so its objects, like its windows, stay until the process is gone.
struct ThreadSlots
{
    Objects objects;
    ~ThreadSlots()
    {
        if (getpid() == static_cast<pid_t>(gettid()))
            MakeLate(std::move(objects));
        else
        {
            DestroyThreadWindows();
            for (size_t i = 0; i < objects.size(); ++i) // a destructor may make a later slot
                std::unique_ptr<CNoTrackObject> gone(std::move(objects[i]));
        }
        t_bSlotsGone = true;
    }
};
thread_local ThreadSlots t_slots;

// The calling thread's slots; once its own are gone, the late ones (made only when asked to).
Objects* Slots(bool bMake)
{
    if (!t_bSlotsGone)
        return &t_slots.objects;
    return t_late || !bMake ? t_late : MakeLate(Objects{});
}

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
    const Objects* objects = Slots(false);
    return objects && nSlot < objects->size() ? (*objects)[nSlot].get() : nullptr;
}

void SetThreadLocalSlot(size_t nSlot, CNoTrackObject* pObject)
{
    std::unique_ptr<CNoTrackObject> pOld(pObject);
    Objects* objects = Slots(pObject != nullptr);
    if (!objects)
        return;
    if (nSlot >= objects->size())
        objects->resize(nSlot + 1);
    (*objects)[nSlot].swap(pOld);
    // The previous object goes last, with the slot already holding the new one: its destructor may
    // use the thread's slots (even this one) without meeting itself.
}

void ReleaseThreadLocalSlot(size_t nSlot)
{
    SetThreadLocalSlot(nSlot, nullptr);
}

} // namespace plat
