#include "platform/kernel/Clock.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

namespace plat
{
namespace
{

using SteadyClock = std::chrono::steady_clock;

// The real clock reads like a machine that booted a while ago, so no caller sees a tick count of 0.
constexpr uint64_t kRealBaseMs = 3600000;

struct ThreadInfo
{
    bool blocked = false;
    // Set by WakeWaiters while the thread is blocked: its condition may now hold, so until it has
    // looked again it counts as running (no clock jump, no deadlock report on its account).
    bool woken = false;
    WaitSpec spec;
    // The wake-up of the thread's wait while it is blocked (it lives in BlockUntil's frame), so that
    // a change wakes only the waits it may end: a thread that sleeps is not woken (a system call,
    // and a trip through the scheduler) by every message.
    std::condition_variable* cv = nullptr;
};

struct Scheduler
{
    std::mutex lock;
    std::map<uint32_t, ThreadInfo> threads;
    bool externalWakeSource = false;
    DeadlockHandler deadlockHandler;
    std::chrono::milliseconds grace{30000};
};

Scheduler& Sched()
{
    static Scheduler* s = new Scheduler; // never destroyed: threads may still wait at exit
    return *s;
}

const SteadyClock::time_point g_realStart = SteadyClock::now();
std::atomic<bool> g_virtual{false};
std::atomic<uint64_t> g_virtualUs{0};
std::atomic<uint32_t> g_nextThreadId{0x1000};

uint32_t& ThreadIdSlot()
{
    return detail::t_threadId;
}

// Wakes every blocked thread (the clock moved, or the set of threads changed).
void NotifyAllLocked(Scheduler& s)
{
    for (auto& [tid, info] : s.threads)
        if (info.blocked && info.cv)
            info.cv->notify_one();
}

// Leaves the registry when a registered thread ends.
struct ThreadRegistration
{
    bool registered = false;
    ~ThreadRegistration()
    {
        if (registered)
            UnregisterCurrentThread();
    }
};
ThreadRegistration& Registration()
{
    thread_local ThreadRegistration reg;
    return reg;
}

void RegisterLocked(Scheduler& s)
{
    uint32_t tid = CurrentThreadId();
    if (!Registration().registered)
    {
        Registration().registered = true;
        s.threads[tid];
    }
}

SteadyClock::time_point RealTimeOf(uint64_t deadlineMs)
{
    int64_t deltaMs = static_cast<int64_t>(deadlineMs) - static_cast<int64_t>(kRealBaseMs);
    return g_realStart + std::chrono::milliseconds(deltaMs);
}

bool WaitAllowsJump(const WaitSpec& spec)
{
    return spec.deadline != kNoDeadline && spec.allowsJump;
}

// Jumps the virtual clock when every live platform thread waits with a deadline that allows it.
void MaybeJumpLocked(Scheduler& s)
{
    if (!g_virtual.load())
        return;
    uint64_t earliest = kNoDeadline;
    for (auto& [tid, info] : s.threads)
    {
        if (!info.blocked || info.woken || !WaitAllowsJump(info.spec))
            return;
        earliest = std::min(earliest, info.spec.deadline);
    }
    if (earliest == kNoDeadline)
        return;
    uint64_t nowUs = g_virtualUs.load();
    if (earliest * 1000 > nowUs)
        g_virtualUs.store(earliest * 1000);
    NotifyAllLocked(s);
}

// Whether some other live thread could still end this thread's wait.
bool OtherThreadCouldWake(Scheduler& s, uint32_t self)
{
    for (auto& [tid, info] : s.threads)
    {
        if (tid == self)
            continue;
        if (!info.blocked || info.woken || info.spec.deadline != kNoDeadline)
            return true;
    }
    return false;
}

const char* KindName(WaitKind k)
{
    switch (k)
    {
    case WaitKind::Sleep:
        return "Sleep";
    case WaitKind::Object:
        return "object wait";
    case WaitKind::Message:
        return "message wait";
    }
    return "wait";
}

std::string ReportLocked(Scheduler& s, uint32_t self, const WaitSpec& spec, const char* why)
{
    std::ostringstream out;
    out << "platform deadlock: thread " << self << " blocked in " << KindName(spec.kind) << " (" << spec.what << ") "
        << why << ". Clock " << (g_virtual.load() ? "virtual" : "real") << " at " << Clock::NowMs()
        << " ms. Live threads:";
    for (auto& [tid, info] : s.threads)
    {
        out << "\n  thread " << tid << ": ";
        if (!info.blocked)
            out << "running";
        else
        {
            out << KindName(info.spec.kind) << " (" << info.spec.what << ")";
            if (info.spec.deadline != kNoDeadline)
                out << " until " << info.spec.deadline;
        }
    }
    return out.str();
}

void ReportDeadlock(std::unique_lock<std::mutex>& lock, const std::string& report)
{
    Scheduler& s = Sched();
    DeadlockHandler handler = s.deadlockHandler;
    lock.unlock();
    if (handler)
    {
        try
        {
            handler(report); // a test's handler may throw: unwind with the lock held again
        }
        catch (...)
        {
            lock.lock();
            throw;
        }
    }
    else
    {
        std::fprintf(stderr, "%s\n", report.c_str());
        std::fflush(stderr);
        std::abort();
    }
    lock.lock();
}

} // namespace

uint64_t Clock::NowUs()
{
    if (g_virtual.load())
        return g_virtualUs.load();
    auto elapsed = SteadyClock::now() - g_realStart;
    return kRealBaseMs * 1000 + std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
}

uint64_t Clock::NowMs()
{
    return NowUs() / 1000;
}

bool Clock::IsVirtual()
{
    return g_virtual.load();
}

void Clock::UseVirtual(uint64_t startMs)
{
    Scheduler& s = Sched();
    std::lock_guard<std::mutex> g(s.lock);
    g_virtualUs.store(startMs * 1000);
    g_virtual.store(true);
    NotifyAllLocked(s);
}

void Clock::UseReal()
{
    Scheduler& s = Sched();
    std::lock_guard<std::mutex> g(s.lock);
    g_virtual.store(false);
    NotifyAllLocked(s);
}

void Clock::Advance(uint64_t ms)
{
    Scheduler& s = Sched();
    std::lock_guard<std::mutex> g(s.lock);
    if (!g_virtual.load())
        return;
    g_virtualUs.fetch_add(ms * 1000);
    NotifyAllLocked(s);
}

std::mutex& SchedLock()
{
    return Sched().lock;
}

void WakeWaiters()
{
    Scheduler& s = Sched();
    for (auto& [tid, info] : s.threads)
    {
        // A Sleep ends by its time alone: what changed cannot end it.
        info.woken = info.blocked && info.spec.kind != WaitKind::Sleep;
        if (info.woken && info.cv)
            info.cv->notify_one();
    }
}

thread_local constinit uint32_t detail::t_threadId = 0;

uint32_t detail::GiveCurrentThreadId()
{
    uint32_t& id = ThreadIdSlot();
    if (id == 0)
        id = AllocateThreadId();
    return id;
}

void RegisterCurrentThread()
{
    Scheduler& s = Sched();
    std::lock_guard<std::mutex> g(s.lock);
    RegisterLocked(s);
}

void UnregisterCurrentThread()
{
    Scheduler& s = Sched();
    std::lock_guard<std::mutex> g(s.lock);
    if (!Registration().registered)
        return;
    Registration().registered = false;
    s.threads.erase(CurrentThreadId());
    // One waiter fewer may let the clock jump, or turn another wait into a deadlock.
    MaybeJumpLocked(s);
    NotifyAllLocked(s);
}

uint32_t AllocateThreadId()
{
    return g_nextThreadId.fetch_add(4);
}

void RegisterThread(uint32_t tid)
{
    Sched().threads[tid];
}

void AdoptThreadId(uint32_t tid)
{
    Scheduler& s = Sched();
    std::lock_guard<std::mutex> g(s.lock);
    ThreadIdSlot() = tid;
    Registration().registered = true;
    s.threads[tid];
}

void UnregisterThread(uint32_t tid)
{
    Scheduler& s = Sched();
    s.threads.erase(tid);
    MaybeJumpLocked(s);
    NotifyAllLocked(s);
}

bool BlockUntil(std::unique_lock<std::mutex>& lock, const std::function<bool()>& pred, const WaitSpec& spec)
{
    Scheduler& s = Sched();
    RegisterLocked(s);
    const uint32_t self = CurrentThreadId();
    const auto waitStart = SteadyClock::now();

    // Notified under the lock only while `blocked` is set, which Unblock clears before the frame goes.
    std::condition_variable wakeUp;
    struct Unblock
    {
        Scheduler& s;
        uint32_t tid;
        ~Unblock()
        {
            auto it = s.threads.find(tid);
            if (it != s.threads.end())
            {
                it->second.blocked = false;
                it->second.cv = nullptr;
            }
        }
    } unblock{s, self};

    for (;;)
    {
        if (pred())
            return true;
        if (spec.deadline != kNoDeadline && Clock::NowMs() >= spec.deadline)
            return false;

        ThreadInfo& me = s.threads[self];
        me.blocked = true;
        me.woken = false;
        me.spec = spec;
        me.cv = &wakeUp;
        MaybeJumpLocked(s);
        if (pred())
            return true;
        if (spec.deadline != kNoDeadline && Clock::NowMs() >= spec.deadline)
            return false;

        const bool virtualClock = g_virtual.load();
        const bool ownTimeoutWakes = spec.deadline != kNoDeadline && !virtualClock;
        const bool externalWakes = spec.kind == WaitKind::Message && s.externalWakeSource;
        const bool jumpWakes = virtualClock && WaitAllowsJump(spec);

        if (ownTimeoutWakes)
        {
            wakeUp.wait_until(lock, RealTimeOf(spec.deadline));
            continue;
        }
        if (externalWakes || jumpWakes)
        {
            wakeUp.wait(lock);
            continue;
        }
        // Only another live thread can end this wait.
        if (!OtherThreadCouldWake(s, self))
        {
            ReportDeadlock(lock, ReportLocked(s, self, spec, "with nothing that could end it"));
            continue;
        }
        // A message wait, or any wait on the virtual clock, gets a bounded real time; a plain object
        // wait on the real clock may legitimately wait as long as the other thread works.
        if (spec.kind == WaitKind::Message || virtualClock)
        {
            auto limit = waitStart + s.grace;
            if (wakeUp.wait_until(lock, limit) == std::cv_status::timeout && !pred())
                ReportDeadlock(lock, ReportLocked(s, self, spec, "and no other thread ended it in time"));
            continue;
        }
        wakeUp.wait(lock);
    }
}

bool IsThreadBlocked(uint32_t tid)
{
    Scheduler& s = Sched();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.threads.find(tid);
    return it != s.threads.end() && it->second.blocked;
}

bool WaitUntilThreadBlocked(uint32_t tid, std::chrono::milliseconds limit)
{
    auto end = SteadyClock::now() + limit;
    while (SteadyClock::now() < end)
    {
        if (IsThreadBlocked(tid))
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return IsThreadBlocked(tid);
}

void SetExternalWakeSource(bool present)
{
    Scheduler& s = Sched();
    std::lock_guard<std::mutex> g(s.lock);
    s.externalWakeSource = present;
    NotifyAllLocked(s);
}

void SetDeadlockHandler(DeadlockHandler handler)
{
    Scheduler& s = Sched();
    std::lock_guard<std::mutex> g(s.lock);
    s.deadlockHandler = std::move(handler);
}

void SetDeadlockGrace(std::chrono::milliseconds grace)
{
    Scheduler& s = Sched();
    std::lock_guard<std::mutex> g(s.lock);
    s.grace = grace;
}

} // namespace plat
