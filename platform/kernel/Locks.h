// Locks cheaper than the standard library's for the platform's hottest tables.
//
// Memory order: the atomic operation that takes a lock acquires and the one that frees it releases,
// so whatever one holder wrote is visible to the next (a mutex's guarantee, which ThreadSanitizer
// sees through the atomics).
#pragma once

#include <atomic>
#include <thread>

namespace plat
{

// For critical sections of a few instructions that wait for nothing (a table's lookup and a
// reference count, now and then an allocation): taking it is one atomic exchange and freeing it a
// plain store, against a mutex's two atomic operations and its calls. A thread that finds it taken
// spins briefly, then yields, so that a holder that lost its processor gets it back.
class ShortLock
{
public:
    void lock()
    {
        while (m_taken.exchange(true, std::memory_order_acquire))
            Wait();
    }
    void unlock() { m_taken.store(false, std::memory_order_release); }

private:
    void Wait() const
    {
        for (int spins = 0; m_taken.load(std::memory_order_relaxed); ++spins)
            if (spins >= 64)
                std::this_thread::yield();
    }
    std::atomic<bool> m_taken{false};
};

// A mutex whose uncontended paths are inline (one compare-exchange to take it, one exchange to free
// it); a thread that finds it taken sleeps on the state word. States: 0 free, 1 taken, 2 taken and
// maybe waited for (the freeing thread then wakes one waiter).
class Mutex
{
public:
    void lock()
    {
        int c = 0;
        if (!m_state.compare_exchange_strong(c, 1, std::memory_order_acquire, std::memory_order_relaxed)) [[unlikely]]
            LockContended(c);
    }
    bool try_lock()
    {
        int c = 0;
        return m_state.compare_exchange_strong(c, 1, std::memory_order_acquire, std::memory_order_relaxed);
    }
    void unlock()
    {
        if (m_state.exchange(0, std::memory_order_release) == 2) [[unlikely]]
            Wake();
    }

private:
    // Out of line, so that the uncontended paths stay small enough to inline at every caller.
    [[gnu::noinline, gnu::cold]] void LockContended(int c)
    {
        if (c != 2)
            c = m_state.exchange(2, std::memory_order_acquire);
        while (c != 0)
        {
            m_state.wait(2, std::memory_order_relaxed);
            c = m_state.exchange(2, std::memory_order_acquire);
        }
    }
    [[gnu::noinline, gnu::cold]] void Wake() { m_state.notify_one(); }
    std::atomic<int> m_state{0};
};

// A recursive lock over a plain mutex: a thread that holds it counts again instead of asking the
// mutex. Sound because m_owner names the calling thread only while that thread holds the mutex (it
// sets it after taking the mutex and clears it before freeing it), so no other thread's store can
// make the check succeed; a relaxed read is enough, as a thread reads back only its own stores there
// or another thread's, and either way not its own tag unless it holds the lock. m_depth is touched
// by the holder only.
class RecursiveLock
{
public:
    void lock()
    {
        const void* self = Self();
        if (m_owner.load(std::memory_order_relaxed) == self)
        {
            ++m_depth;
            return;
        }
        m_mutex.lock();
        m_owner.store(self, std::memory_order_relaxed);
        m_depth = 1;
    }
    bool try_lock()
    {
        const void* self = Self();
        if (m_owner.load(std::memory_order_relaxed) == self)
        {
            ++m_depth;
            return true;
        }
        if (!m_mutex.try_lock())
            return false;
        m_owner.store(self, std::memory_order_relaxed);
        m_depth = 1;
        return true;
    }
    void unlock()
    {
        if (--m_depth != 0)
            return;
        m_owner.store(nullptr, std::memory_order_relaxed);
        m_mutex.unlock();
    }

private:
    // A tag unique to the calling thread while it runs.
    static const void* Self()
    {
        static thread_local const char tag = 0;
        return &tag;
    }
    Mutex m_mutex;
    std::atomic<const void*> m_owner{nullptr};
    int m_depth = 0;
};

} // namespace plat
