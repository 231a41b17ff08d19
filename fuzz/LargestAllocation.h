// The largest single allocation a fuzz run makes while it is tracked, seen through the sanitizers'
// allocation hooks (which see every allocation of the process). A target checks it against what
// its input allows: a size read from the data must never decide an allocation on its own.
#pragma once

#include <cstddef>

// The sanitizers' allocation hooks, declared here: both compilers' runtimes have them, only clang
// ships the header.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));

namespace fuzzsupport
{

class LargestAllocation
{
public:
    // Starts tracking from 0; installs the hooks on first use.
    static void Start()
    {
        static const bool bHooked = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
        (void)bHooked;
        s_nLargest = 0;
        s_bTracking = true;
    }
    // Stops tracking; the largest allocation since Start.
    static size_t Stop()
    {
        s_bTracking = false;
        return s_nLargest;
    }

private:
    static void OnMalloc(const volatile void*, size_t nSize)
    {
        if (s_bTracking && nSize > s_nLargest)
            s_nLargest = nSize;
    }
    static void OnFree(const volatile void*) {}

    static inline bool s_bTracking = false;
    static inline size_t s_nLargest = 0;
};

} // namespace fuzzsupport
