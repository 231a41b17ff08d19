// The platform's one clock, and the scheduler that every blocking call waits through.
//
// Every timer, GetTickCount, timeGetTime, QueryPerformanceCounter and Sleep read this clock. The
// program runs on the real clock; tests switch to a virtual clock that only moves when they advance
// it, or when every live platform thread is blocked in a timed wait (then it jumps to the earliest
// deadline), so timer-driven behaviour is tested exactly and fast.
//
// All waiting goes through BlockUntil under the one scheduler lock. Message queues, events, mutexes
// and the rest keep the state their wait conditions read under that lock, and call WakeWaiters()
// after changing it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace plat
{

constexpr uint64_t kNoDeadline = UINT64_MAX;

class Clock
{
public:
    // Milliseconds on the platform clock. The real clock starts at an arbitrary boot-like value.
    static uint64_t NowMs();
    // Microsecond resolution, for QueryPerformanceCounter.
    static uint64_t NowUs();

    static bool IsVirtual();
    // Switches to the virtual clock, starting at startMs.
    static void UseVirtual(uint64_t startMs = 100000);
    static void UseReal();
    // Moves the virtual clock forward and wakes every wait whose deadline has passed.
    static void Advance(uint64_t ms);
};

// The lock that guards every wait condition of the platform.
std::mutex& SchedLock();

// Why a thread waits. A wait "allows the jump" when it has a deadline and is not a plain message
// wait: the virtual clock jumps only when every live platform thread waits like that.
enum class WaitKind
{
    Sleep,   // Sleep(n): ended by its time alone, so WakeWaiters leaves it be
    Object,  // events, mutexes, threads, semaphores
    Message, // GetMessage, WaitMessage, MsgWaitForMultipleObjects
};

struct WaitSpec
{
    WaitKind kind = WaitKind::Object;
    uint64_t deadline = kNoDeadline; // on the platform clock; kNoDeadline waits for the condition only
    // For message waits that have no time-out of their own: the deadline is a timer's due time,
    // which does not make the virtual clock jump (only an explicit time-out does).
    bool allowsJump = true;
    const char* what = "wait"; // named in the deadlock report
};

// Waits (lock held, released while blocked) until pred() is true or the deadline passes.
// Returns true when pred() became true, false on time-out. pred is evaluated under the lock.
bool BlockUntil(std::unique_lock<std::mutex>& lock, const std::function<bool()>& pred, const WaitSpec& spec);

// Tells every blocked thread whose wait a condition can end (all but Sleep) that some condition may
// have changed. Call with the lock held.
void WakeWaiters();

namespace detail
{
// The calling thread's id, 0 until it is given one. Inline at every caller: every message sent asks.
extern thread_local constinit uint32_t t_threadId;
uint32_t GiveCurrentThreadId();
} // namespace detail

// The calling thread as a live platform thread. The main thread and threads made by CreateThread
// register themselves; any thread that blocks through BlockUntil is registered on first use and
// leaves the registry when it ends.
inline uint32_t CurrentThreadId()
{
    const uint32_t id = detail::t_threadId;
    return id ? id : detail::GiveCurrentThreadId();
}
void RegisterCurrentThread();
void UnregisterCurrentThread();

// Threads made by the platform get their id from their creator (AllocateThreadId) and are entered
// in the registry as running by RegisterThread before they start, so that they count as live from
// the moment their creator returns. The new thread calls AdoptThreadId first thing and leaves the
// registry when it ends; a thread that never starts is removed with UnregisterThread.
// RegisterThread and UnregisterThread are called with SchedLock() held.
uint32_t AllocateThreadId();
void RegisterThread(uint32_t tid);
void AdoptThreadId(uint32_t tid);
void UnregisterThread(uint32_t tid);

// True when thread tid is blocked in BlockUntil.
bool IsThreadBlocked(uint32_t tid);
// Test helper: waits (real time, bounded) until thread tid is blocked. Returns false on time-out.
bool WaitUntilThreadBlocked(uint32_t tid, std::chrono::milliseconds limit = std::chrono::seconds(30));

// A source of input outside the platform's threads (the desktop display): while one exists, a
// message wait with nothing to wake it is not a deadlock.
void SetExternalWakeSource(bool present);

// Called when a wait can never end: nothing queued, nothing due, and no live thread that could
// still wake it. The default prints the report and aborts, so a test fails with a clear message
// instead of hanging. Tests may install a handler that throws.
using DeadlockHandler = std::function<void(const std::string& report)>;
void SetDeadlockHandler(DeadlockHandler handler);
// How long (real time) a wait that only another live thread could end may last before it is
// reported as a deadlock.
void SetDeadlockGrace(std::chrono::milliseconds grace);

} // namespace plat
