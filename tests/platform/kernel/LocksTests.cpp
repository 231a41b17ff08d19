#include "platform/kernel/Locks.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace
{

// Threads that add to one plain counter under the lock, the recursive lock taken twice over: a lock
// that let two holders in loses additions, one that lost a wake-up never finishes.
template <class Lock>
long CountUnder(Lock& lock, int threads, int rounds, bool nested)
{
    long counter = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(
            [&]
            {
                for (int i = 0; i < rounds; ++i)
                {
                    std::lock_guard<Lock> outer(lock);
                    if (nested)
                    {
                        std::lock_guard<Lock> inner(lock);
                        ++counter;
                    }
                    else
                        ++counter;
                }
            });
    for (auto& w : workers)
        w.join();
    return counter;
}

TEST(Locks, EachLockLetsOneHolderInAtATime)
{
    plat::ShortLock shortLock;
    plat::Mutex mutex;
    plat::RecursiveLock recursive;
    EXPECT_EQ(CountUnder(shortLock, 4, 20000, false), 80000);
    EXPECT_EQ(CountUnder(mutex, 4, 20000, false), 80000);
    EXPECT_EQ(CountUnder(recursive, 4, 20000, true), 80000);
}

TEST(Locks, ARecursiveLockIsFreeOnlyAfterItsLastRelease)
{
    plat::RecursiveLock lock;
    lock.lock();
    lock.lock();
    lock.unlock();
    bool took = true;
    std::thread([&] { took = lock.try_lock(); }).join();
    EXPECT_FALSE(took);
    lock.unlock();
    std::thread(
        [&]
        {
            took = lock.try_lock();
            if (took)
                lock.unlock();
        })
        .join();
    EXPECT_TRUE(took);
}

} // namespace
