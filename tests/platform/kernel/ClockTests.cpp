/*
 * Checks how blocking waits and the clock affect each other. The fixture's tests start virtual
 * time at 5000 ms, block through BlockUntil while holding the scheduler lock, and then read
 * Clock::NowMs() to see whether the wait itself moved time. A Sleep wait carries the clock forward
 * to a deadline, while a Message wait is either reported as a deadlock or held until
 * Clock::Advance. The last test runs on real time, with a second thread meeting the condition.
 */
#include "platform/kernel/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

using namespace plat;

namespace
{

struct VirtualClock : ::testing::Test
{
    void SetUp() override { Clock::UseVirtual(5000); }
    void TearDown() override
    {
        SetDeadlockHandler(nullptr);
        Clock::UseReal();
    }
};

// The condition stays false, so only the deadline can end the wait, and the result is then false.
bool SleepOn(uint64_t ms)
{
    std::unique_lock<std::mutex> lock(SchedLock());
    WaitSpec spec;
    spec.kind = WaitKind::Sleep;
    spec.deadline = Clock::NowMs() + ms;
    return BlockUntil(
        lock, [] { return false; }, spec);
}

} // namespace

TEST_F(VirtualClock, StandsStillUntilAdvanced)
{
    EXPECT_EQ(Clock::NowMs(), 5000u);
    Clock::Advance(250);
    EXPECT_EQ(Clock::NowMs(), 5250u);
}

TEST_F(VirtualClock, LoneSleeperJumpsToItsDeadline)
{
    EXPECT_FALSE(SleepOn(1234));
    EXPECT_EQ(Clock::NowMs(), 6234u);
}

TEST_F(VirtualClock, JumpGoesToTheEarliestDeadlineOfAllSleepers)
{
    std::atomic<uint64_t> wokeAt{0};
    std::atomic<bool> registered{false};
    // Counted as running from here, this thread keeps the worker's sleep from jumping to 5100
    // before SleepOn(300) takes its deadline from 5000; otherwise that deadline would be 5400.
    RegisterCurrentThread();
    std::thread worker(
        [&]
        {
            RegisterCurrentThread(); // as CreateThread does before the thread runs
            registered = true;
            SleepOn(100);
            wokeAt = Clock::NowMs();
            UnregisterCurrentThread();
        });
    // Without this wait the main thread could be the lone sleeper and jump straight to 5300, past
    // the worker's 5100.
    while (!registered)
        std::this_thread::yield();
    SleepOn(300);
    worker.join();
    EXPECT_EQ(wokeAt.load(), 5100u);
    EXPECT_EQ(Clock::NowMs(), 5300u);
}

TEST_F(VirtualClock, MessageWaitWithNobodyToWakeItIsReported)
{
    // Throwing carries the report out of BlockUntil, which has neither a deadline nor a condition
    // that could end it.
    SetDeadlockHandler([](const std::string& report) { throw std::runtime_error(report); });
    std::unique_lock<std::mutex> lock(SchedLock());
    WaitSpec spec;
    spec.kind = WaitKind::Message;
    spec.what = "GetMessage";
    try
    {
        BlockUntil(
            lock, [] { return false; }, spec);
        FAIL() << "the wait returned";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("GetMessage"), std::string::npos);
    }
}

TEST_F(VirtualClock, TimerDeadlineOfAMessageWaitDoesNotJump)
{
    // A message wait whose deadline is only a timer's due time waits for the test to advance time.
    std::atomic<bool> done{false};
    std::atomic<uint32_t> waiter{0};
    RegisterCurrentThread(); // before the waiter blocks, or its wait has nobody who could end it
    std::thread t(
        [&]
        {
            waiter = CurrentThreadId();
            std::unique_lock<std::mutex> lock(SchedLock());
            WaitSpec spec;
            spec.kind = WaitKind::Message;
            spec.deadline = Clock::NowMs() + 50;
            spec.allowsJump = false;
            BlockUntil(
                lock, [] { return false; }, spec);
            done = true;
            lock.unlock();
            UnregisterCurrentThread();
        });
    while (waiter == 0)
        std::this_thread::yield();
    // The clock reading below proves something only once the waiter is really blocked.
    ASSERT_TRUE(WaitUntilThreadBlocked(waiter));
    EXPECT_FALSE(done.load());
    EXPECT_EQ(Clock::NowMs(), 5000u);
    Clock::Advance(50);
    t.join();
    EXPECT_TRUE(done.load());
    UnregisterCurrentThread();
}

TEST(RealClock, ConditionMetBeforeTheDeadline)
{
    std::atomic<bool> flag{false};
    std::thread setter(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Setting the flag under the scheduler lock keeps the change from falling between the
            // waiter's check and its sleep.
            std::lock_guard<std::mutex> g(SchedLock());
            flag = true;
            WakeWaiters();
        });
    std::unique_lock<std::mutex> lock(SchedLock());
    WaitSpec spec;
    spec.deadline = Clock::NowMs() + 10000;
    EXPECT_TRUE(BlockUntil(
        lock, [&] { return flag.load(); }, spec));
    lock.unlock();
    setter.join();
}
