/*
 * Exercises threads, waits, events, mutexes, semaphores, critical sections and time calls against
 * a virtual clock, plus the arithmetic of MulDiv. The clock moves to the next deadline when the
 * threads it counts are all waiting, so a case can wait for seconds of platform time and then
 * compare the tick count exactly. The fixture restarts the clock and registers the test's thread;
 * Start runs a local lambda on a platform thread, and WaitBlocked holds the test back until that
 * thread is really waiting. Cases join their workers before the captured locals go out of scope.
 */
#include "platform/kernel/Clock.h"
#include "platform/kernel/WinBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using plat::Clock;

namespace
{

// Tick count at the start of each fixture case. Expected times are written as kStart plus the
// waits that should have elapsed.
constexpr uint64_t kStart = 5000;

// Every case runs on the virtual clock with the test's thread registered, as the program's main is.
struct OnVirtualClock : ::testing::Test
{
    void SetUp() override
    {
        Clock::UseVirtual(kStart);
        // Makes the test's own thread one the clock knows about, so time does not run ahead while
        // the test is between waits. TearDown undoes it on the same thread.
        plat::RegisterCurrentThread();
    }
    void TearDown() override { plat::UnregisterCurrentThread(); }
};

// CreateThread passes on a single pointer, so the thread receives the address of the callable and
// a captureless lambda calls through it. Nothing is copied: the callable and all it captures must
// live until the thread has ended.
template <class F>
HANDLE Start(F* f, DWORD flags = 0, DWORD* id = nullptr)
{
    HANDLE h = CreateThread(
        nullptr, 0, [](LPVOID p) -> DWORD { return (*static_cast<F*>(p))(); }, f, flags, id);
    // A non-fatal check, since gtest's ASSERT macros need a function that returns void.
    EXPECT_NE(h, nullptr);
    return h;
}

// Returns once the given thread is blocked in a wait. Use it where the next step matters only to a
// thread already waiting; a started thread may not have got that far. A failed assertion here
// leaves this helper, not the calling case.
void WaitBlocked(DWORD tid)
{
    ASSERT_TRUE(plat::WaitUntilThreadBlocked(tid));
}

} // namespace

TEST_F(OnVirtualClock, ASleepingWorkerMakesTheClockJumpToItsDeadline)
{
    HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    auto worker = [&]() -> DWORD
    {
        Sleep(500);
        SetEvent(done);
        return 0;
    };
    HANDLE t = Start(&worker);
    // Both threads now wait, the worker until 5500 and this one until 7000. The clock goes to the
    // nearer deadline, the worker sets the event, and the wait ends at 5500 without timing out.
    EXPECT_EQ(WaitForSingleObject(done, 2000), WAIT_OBJECT_0);
    EXPECT_EQ(GetTickCount(), kStart + 500);
    EXPECT_EQ(WaitForSingleObject(t, 2000), WAIT_OBJECT_0);
    CloseHandle(t);
    CloseHandle(done);
}

TEST_F(OnVirtualClock, WaitsTimeOutExactlyAtTheirDeadline)
{
    HANDLE e = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    // A zero timeout only polls, so the clock must stay where it is.
    EXPECT_EQ(WaitForSingleObject(e, 0), (DWORD)WAIT_TIMEOUT);
    EXPECT_EQ(GetTickCount(), kStart);
    EXPECT_EQ(WaitForSingleObject(e, 250), (DWORD)WAIT_TIMEOUT);
    EXPECT_EQ(GetTickCount(), kStart + 250);
    Sleep(0);
    Sleep(40);
    // 250 from the timed-out wait plus 40 from the sleep; Sleep(0) adds nothing.
    EXPECT_EQ(GetTickCount64(), kStart + 290);
    LARGE_INTEGER qpc, freq;
    QueryPerformanceCounter(&qpc);
    QueryPerformanceFrequency(&freq);
    // The counter runs at 1,000,000 per second, so each millisecond is 1000 counts: tick 5290
    // reads as 5,290,000.
    EXPECT_EQ(qpc.QuadPart, (LONGLONG)(kStart + 290) * 1000);
    EXPECT_EQ(freq.QuadPart, 1000000);
    CloseHandle(e);
}

TEST_F(OnVirtualClock, ACreatedThreadIsLiveBeforeItRuns)
{
    // The worker only burns real time. Were it not live from CreateThread on, the timed wait below
    // would let the virtual clock jump to its deadline.
    auto worker = []() -> DWORD
    {
        // A sleep in real time, which the virtual clock does not see as a wait: to the clock this
        // thread is still running.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return 7;
    };
    HANDLE t = Start(&worker);
    EXPECT_EQ(WaitForSingleObject(t, 60000), WAIT_OBJECT_0);
    EXPECT_EQ(GetTickCount(), kStart);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(code, 7u);
    CloseHandle(t);
}

TEST_F(OnVirtualClock, SuspendedThreadsStartWhenTheCountReachesZero)
{
    std::atomic<bool> ran{false};
    DWORD seenId = 0;
    auto worker = [&]() -> DWORD
    {
        ran = true;
        seenId = GetCurrentThreadId();
        ExitThread(42);
    };
    DWORD id = 0;
    HANDLE t = Start(&worker, CREATE_SUSPENDED, &id);
    // Suspend and resume return the count from before the call. Created suspended, the thread has
    // count 1; this makes it 2, so it takes two resumes to start it.
    EXPECT_EQ(SuspendThread(t), 1u);
    EXPECT_EQ(WaitForSingleObject(t, 100), (DWORD)WAIT_TIMEOUT);
    EXPECT_EQ(GetTickCount(), kStart + 100); // a suspended thread holds no clock back
    DWORD code = 0;
    GetExitCodeThread(t, &code);
    EXPECT_EQ(code, (DWORD)STILL_ACTIVE);
    EXPECT_EQ(ResumeThread(t), 2u);
    // No race here: the first resume left the count at 1, so the worker cannot have started.
    EXPECT_FALSE(ran.load());
    EXPECT_EQ(ResumeThread(t), 1u);
    EXPECT_EQ(WaitForSingleObject(t, 1000), WAIT_OBJECT_0);
    EXPECT_TRUE(ran.load());
    // seenId is a plain variable, read only after the wait has shown that the worker ended.
    EXPECT_EQ(seenId, id);
    EXPECT_EQ(GetThreadId(t), id);
    GetExitCodeThread(t, &code);
    // The code comes from ExitThread, which ends the worker without a return from its lambda.
    EXPECT_EQ(code, 42u);
    EXPECT_EQ(ResumeThread(t), 0u);
    EXPECT_TRUE(SetThreadPriority(t, THREAD_PRIORITY_BELOW_NORMAL));
    EXPECT_EQ(GetThreadPriority(t), THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_FALSE(SetThreadPriority(t, 7));
    CloseHandle(t);
}

TEST_F(OnVirtualClock, ManualAndAutoResetEvents)
{
    HANDLE manual = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    // The second wait succeeds because a manual-reset event stays signaled until ResetEvent. The
    // auto-reset event below is used up by the first wait that takes it.
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    ResetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), (DWORD)WAIT_TIMEOUT);

    HANDLE autoReset = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    SetEvent(autoReset);
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), (DWORD)WAIT_TIMEOUT);
    PulseEvent(autoReset); // nobody waits: nothing happens
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), (DWORD)WAIT_TIMEOUT);
    CloseHandle(manual);
    CloseHandle(autoReset);
}

TEST_F(OnVirtualClock, PulseEventReleasesTheThreadsWaitingNow)
{
    // Manual reset, so that one pulse releases both waiters.
    HANDLE e = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // 99 is none of the wait results expected here, so a worker that never stored its result shows
    // up.
    std::atomic<DWORD> results[2] = {99, 99};
    DWORD ids[2];
    auto w0 = [&]() -> DWORD { return results[0] = WaitForSingleObject(e, 10000); };
    auto w1 = [&]() -> DWORD { return results[1] = WaitForSingleObject(e, 10000); };
    HANDLE t[2] = {Start(&w0, 0, &ids[0]), Start(&w1, 0, &ids[1])};
    // Both workers must be waiting before the pulse: it leaves the event unsignaled, and a thread
    // arriving later would sit out its full 10000 ms.
    WaitBlocked(ids[0]);
    WaitBlocked(ids[1]);
    PulseEvent(e);
    EXPECT_EQ(WaitForMultipleObjects(2, t, TRUE, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(results[0].load(), WAIT_OBJECT_0);
    EXPECT_EQ(results[1].load(), WAIT_OBJECT_0);
    // The clock has not moved, so the workers were released by the pulse and not by a timeout.
    EXPECT_EQ(GetTickCount(), kStart);
    EXPECT_EQ(WaitForSingleObject(e, 0), (DWORD)WAIT_TIMEOUT); // reset again
    CloseHandle(t[0]);
    CloseHandle(t[1]);
    CloseHandle(e);
}

TEST_F(OnVirtualClock, MutexesAreRecursiveOwnedAndAbandoned)
{
    HANDLE m = CreateMutex(nullptr, TRUE, nullptr);
    // Created already owned, the mutex is now held twice. It takes two releases to free it, and
    // the third fails with ERROR_NOT_OWNER.
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0); // recursion
    std::atomic<DWORD> other{99};
    auto tryTake = [&]() -> DWORD { return other = WaitForSingleObject(m, 0); };
    HANDLE t = Start(&tryTake);
    WaitForSingleObject(t, 1000);
    CloseHandle(t);
    EXPECT_EQ(other.load(), (DWORD)WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_FALSE(ReleaseMutex(m));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NOT_OWNER);

    // A thread that ends holding it abandons it: the next owner is told once.
    auto takeAndQuit = [&]() -> DWORD { return WaitForSingleObject(m, 0); };
    t = Start(&takeAndQuit);
    WaitForSingleObject(t, 1000);
    CloseHandle(t);
    // WAIT_ABANDONED_0 still hands over ownership, so a release must follow. The next wait returns
    // the ordinary result.
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_ABANDONED_0);
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
    ReleaseMutex(m);
    CloseHandle(m);
}

TEST_F(OnVirtualClock, SemaphoresCountToTheirMaximum)
{
    // Starts at 1 with a maximum of 2. The first wait takes it to 0, and releasing 2 fills it up
    // and reports the earlier 0; one more would make 3 and is refused.
    HANDLE s = CreateSemaphore(nullptr, 1, 2, nullptr);
    EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(s, 0), (DWORD)WAIT_TIMEOUT);
    LONG previous = -1;
    EXPECT_TRUE(ReleaseSemaphore(s, 2, &previous));
    EXPECT_EQ(previous, 0);
    EXPECT_FALSE(ReleaseSemaphore(s, 1, nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_TOO_MANY_POSTS);
    EXPECT_EQ(CreateSemaphore(nullptr, 3, 2, nullptr), nullptr);
    CloseHandle(s);
}

TEST_F(OnVirtualClock, WaitForMultipleObjectsAnyAndAll)
{
    HANDLE e[3] = {CreateEvent(nullptr, TRUE, FALSE, nullptr), CreateEvent(nullptr, TRUE, FALSE, nullptr),
                   CreateEvent(nullptr, TRUE, FALSE, nullptr)};
    SetEvent(e[2]);
    SetEvent(e[1]);
    // Events 1 and 2 are both set; the result names the lower index, whatever order they were set
    // in.
    EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_OBJECT_0 + 1); // the lowest signaled index
    // Event 0 is still unset, so waiting for all of them runs to the deadline at 5300. The worker
    // below then sleeps 100 and completes the set at 5400.
    EXPECT_EQ(WaitForMultipleObjects(3, e, TRUE, 300), (DWORD)WAIT_TIMEOUT);
    EXPECT_EQ(GetTickCount(), kStart + 300);

    auto setLater = [&]() -> DWORD
    {
        Sleep(100);
        SetEvent(e[0]);
        return 0;
    };
    HANDLE t = Start(&setLater);
    EXPECT_EQ(WaitForMultipleObjects(3, e, TRUE, 1000), WAIT_OBJECT_0);
    EXPECT_EQ(GetTickCount(), kStart + 400);
    WaitForSingleObject(t, 1000);

    HANDLE twice[2] = {e[0], e[0]};
    // Waiting for all refuses a handle listed twice, even though the event is signaled.
    EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    HANDLE bogus = reinterpret_cast<HANDLE>(0x77777770);
    EXPECT_EQ(WaitForSingleObject(bogus, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
    for (HANDLE h : e)
        CloseHandle(h);
    CloseHandle(t);
}

TEST_F(OnVirtualClock, CriticalSectionsAreRecursiveAndExclusive)
{
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    // The owner may enter again, so the section is now held twice and needs two leaves.
    EXPECT_TRUE(TryEnterCriticalSection(&cs));
    std::atomic<BOOL> otherTry{TRUE};
    std::atomic<bool> entered{false};
    DWORD id = 0;
    auto other = [&]() -> DWORD
    {
        otherTry = TryEnterCriticalSection(&cs);
        EnterCriticalSection(&cs); // blocks: an object wait
        entered = true;
        LeaveCriticalSection(&cs);
        return 0;
    };
    HANDLE t = Start(&other, 0, &id);
    WaitBlocked(id);
    // The worker stores its try result before it blocks in EnterCriticalSection, so after
    // WaitBlocked the value is final.
    EXPECT_FALSE(otherTry.load());
    LeaveCriticalSection(&cs);
    EXPECT_FALSE(entered.load()); // still held once
    LeaveCriticalSection(&cs);
    EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(entered.load());
    CloseHandle(t);
    DeleteCriticalSection(&cs);
}

TEST(MulDiv, RoundsHalfAwayFromZeroAndFailsOnZeroOrOverflow)
{
    struct Case
    {
        int a, b, c, expected;
    } cases[] = {
        {10, 3, 4, 8},   // 7.5 -> 8
        {-10, 3, 4, -8}, // -7.5 -> -8
        {10, -3, 4, -8},        {10, 3, -4, -8},
        {-10, -3, -4, -8},      {7, 1, 3, 2}, // 2.33 -> 2
        {8, 1, 3, 3},                         // 2.67 -> 3
        {5, 1, 2, 3},           {1, 1, 0, -1},
        {0, 0, 0, -1},          {0x7FFFFFFF, 2, 1, -1}, // overflow
        {0x40000000, 4, 2, -1}, {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
        {96, 72, 96, 72},       {-1, 1, 2, -1}, // -0.5 -> -1
    };
    // Halves round away from zero: 10*3/4 = 7.5 gives 8. The product needs more than 32 bits:
    // 0x7FFFFFFF squared over itself fits again, while 0x40000000*4/2 is 2^31, one too many, and
    // fails. Failure is -1, which is also a valid result, as for -1*1/2.
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST_F(OnVirtualClock, TheWallClockMovesWithThePlatformClock)
{
    FILETIME before, after;
    GetSystemTimeAsFileTime(&before);
    Sleep(1500);
    GetSystemTimeAsFileTime(&after);
    const uint64_t b = (uint64_t)before.dwHighDateTime << 32 | before.dwLowDateTime;
    const uint64_t a = (uint64_t)after.dwHighDateTime << 32 | after.dwLowDateTime;
    // FILETIME counts units of 100 ns, 10,000 to the millisecond, so 1500 ms of virtual sleep must
    // show as exactly 15,000,000.
    EXPECT_EQ(a - b, 1500u * 10000);
    EXPECT_EQ(CompareFileTime(&before, &after), -1);

    // The third field is the day of the week. It is given as 0 although the date is a Tuesday: the
    // conversion ignores it, and the way back computes 2.
    SYSTEMTIME st = {2000, 2, 0, 29, 13, 45, 30, 250};
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
    EXPECT_EQ((uint64_t)ft.dwHighDateTime << 32 | ft.dwLowDateTime, 125963055302500000ull);
    SYSTEMTIME back;
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    EXPECT_EQ(back.wYear, 2000);
    EXPECT_EQ(back.wMonth, 2);
    EXPECT_EQ(back.wDay, 29);
    EXPECT_EQ(back.wDayOfWeek, 2); // a Tuesday
    EXPECT_EQ(back.wHour, 13);
    EXPECT_EQ(back.wMilliseconds, 250);
    // 2001 is not a leap year, so 29 February must be refused instead of rolling over into March.
    SYSTEMTIME bad = {2001, 2, 0, 29, 0, 0, 0, 0};
    EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
}
