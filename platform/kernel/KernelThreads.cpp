// Threads: creation (suspended or running), suspension counts, priorities, exit codes, and the
// thread object behind GetCurrentThread().
#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelObjects.h"

#include <pthread.h>

#include <thread>

namespace plat
{
namespace
{

class ThreadObject : public KernelObject
{
public:
    ObjectType Type() const override { return ObjectType::Thread; }
    bool IsWaitable() const override { return true; }
    bool IsSignaledFor(uint32_t) const override { return exited; }

    // Fixed before the thread starts.
    uint32_t tid = 0;
    bool createdHere = false; // made by CreateThread, as opposed to a thread that only uses the platform
    LPTHREAD_START_ROUTINE start = nullptr;
    LPVOID parameter = nullptr;

    // Under SchedLock().
    DWORD suspendCount = 0;
    bool launched = false;
    bool exited = false;
    DWORD exitCode = STILL_ACTIVE;
    int priority = THREAD_PRIORITY_NORMAL;
};

// Thrown by ExitThread to end a thread made by CreateThread.
struct ThreadExitSignal
{
    DWORD code;
};

// The calling thread's object. A thread that did not come from CreateThread gets one on first use,
// signaled when the thread ends.
struct SelfHolder
{
    std::shared_ptr<ThreadObject> self;
    ~SelfHolder()
    {
        if (!self || self->createdHere)
            return;
        std::lock_guard<std::mutex> g(SchedLock());
        if (!self->exited)
        {
            self->exited = true;
            self->exitCode = 0;
            WakeWaiters();
        }
    }
};
SelfHolder& Self()
{
    thread_local SelfHolder holder;
    return holder;
}

void MarkExited(ThreadObject& t, DWORD code)
{
    std::lock_guard<std::mutex> g(SchedLock());
    t.exited = true;
    t.exitCode = code;
    WakeWaiters();
}

void ThreadMain(std::shared_ptr<ThreadObject> t)
{
    AdoptThreadId(t->tid);
    Self().self = t;
    DWORD code;
    try
    {
        code = t->start(t->parameter);
    }
    catch (const ThreadExitSignal& exit)
    {
        code = exit.code;
    }
    AbandonMutexesOfCurrentThread();
    MarkExited(*t, code);
    // The thread leaves the scheduler's registry as it ends.
}

// Starts the OS thread of a thread object whose suspension count reached 0. Called with
// SchedLock() held; the new thread is registered as live before this returns.
bool LaunchLocked(const std::shared_ptr<ThreadObject>& t)
{
    RegisterThread(t->tid);
    try
    {
        std::thread(ThreadMain, t).detach();
    }
    catch (const std::system_error&)
    {
        UnregisterThread(t->tid);
        return false;
    }
    t->launched = true;
    return true;
}

std::shared_ptr<ThreadObject> ThreadOf(HANDLE h)
{
    return LookupHandleAs<ThreadObject>(h, ObjectType::Thread);
}

bool IsValidPriority(int p)
{
    return (p >= THREAD_PRIORITY_LOWEST && p <= THREAD_PRIORITY_HIGHEST) || p == THREAD_PRIORITY_IDLE ||
           p == THREAD_PRIORITY_TIME_CRITICAL;
}

} // namespace

std::shared_ptr<KernelObject> CurrentThreadObject()
{
    SelfHolder& holder = Self();
    if (!holder.self)
    {
        holder.self = std::make_shared<ThreadObject>();
        holder.self->tid = CurrentThreadId();
        holder.self->launched = true;
    }
    return holder.self;
}

} // namespace plat

using namespace plat;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId)
{
    if (!lpStartAddress)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto t = std::make_shared<ThreadObject>();
    t->tid = AllocateThreadId();
    t->createdHere = true;
    t->start = lpStartAddress;
    t->parameter = lpParameter;
    t->suspendCount = (dwCreationFlags & CREATE_SUSPENDED) ? 1 : 0;
    if (!t->suspendCount)
    {
        std::lock_guard<std::mutex> g(SchedLock());
        if (!LaunchLocked(t))
        {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
    }
    if (lpThreadId)
        *lpThreadId = t->tid;
    return InsertHandle(std::move(t));
}

DWORD ResumeThread(HANDLE hThread)
{
    auto t = ThreadOf(hThread);
    if (!t)
        return static_cast<DWORD>(-1);
    std::lock_guard<std::mutex> g(SchedLock());
    const DWORD previous = t->suspendCount;
    if (previous > 0 && --t->suspendCount == 0)
    {
        if (!t->launched && t->createdHere && !LaunchLocked(t))
        {
            t->suspendCount = previous;
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return static_cast<DWORD>(-1);
        }
        WakeWaiters(); // a thread that suspended itself goes on
    }
    return previous;
}

DWORD SuspendThread(HANDLE hThread)
{
    auto t = ThreadOf(hThread);
    if (!t)
        return static_cast<DWORD>(-1);
    std::unique_lock<std::mutex> lock(SchedLock());
    if (t->exited)
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return static_cast<DWORD>(-1);
    }
    const bool self = t->tid == CurrentThreadId();
    if (t->launched && !self)
    {
        SetLastError(ERROR_NOT_SUPPORTED); // a running thread cannot be stopped at an arbitrary point
        return static_cast<DWORD>(-1);
    }
    const DWORD previous = t->suspendCount++;
    if (self)
    {
        WaitSpec spec;
        spec.kind = WaitKind::Object;
        spec.what = "SuspendThread";
        BlockUntil(
            lock, [&] { return t->suspendCount == 0; }, spec);
    }
    return previous;
}

BOOL SetThreadPriority(HANDLE hThread, int nPriority)
{
    auto t = ThreadOf(hThread);
    if (!t)
        return FALSE;
    if (!IsValidPriority(nPriority))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> g(SchedLock());
    t->priority = nPriority; // kept and reported; the scheduler treats all threads alike
    return TRUE;
}

int GetThreadPriority(HANDLE hThread)
{
    auto t = ThreadOf(hThread);
    if (!t)
        return THREAD_PRIORITY_ERROR_RETURN;
    std::lock_guard<std::mutex> g(SchedLock());
    return t->priority;
}

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode)
{
    auto t = ThreadOf(hThread);
    if (!t)
        return FALSE;
    std::lock_guard<std::mutex> g(SchedLock());
    if (lpExitCode)
        *lpExitCode = t->exitCode;
    return TRUE;
}

void ExitThread(DWORD dwExitCode)
{
    auto self = std::static_pointer_cast<ThreadObject>(CurrentThreadObject());
    if (self->createdHere)
        throw ThreadExitSignal{dwExitCode};
    AbandonMutexesOfCurrentThread();
    MarkExited(*self, dwExitCode);
    UnregisterCurrentThread();
    pthread_exit(nullptr);
}

HANDLE GetCurrentThread()
{
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2));
}

DWORD GetCurrentThreadId()
{
    return CurrentThreadId();
}

DWORD GetThreadId(HANDLE Thread)
{
    auto t = ThreadOf(Thread);
    return t ? t->tid : 0;
}
