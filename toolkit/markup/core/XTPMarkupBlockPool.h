// Pools of small blocks by size for the engine's objects and their small buffers. A document's
// tree is tens of thousands of small objects made together and released together; from the
// general heap their release costs more than their build (the heap merges every freed neighbour).
// Here a block is one of 32 sizes (16 to 512 bytes), taken from and returned to a free list of the
// calling thread, so neither costs a lock.
//
// Blocks outlive any document: an object kept by a caller after its tree is released stays valid,
// and a block can be freed on any thread, whichever thread took it. A thread that ends hands its
// free blocks to a shared depot, where other threads find them. The pools keep the memory they
// have taken (the most ever held at once) for the next documents; they never return it.
#pragma once

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define XTP_MARKUP_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define XTP_MARKUP_POOL_BYPASS 1
#endif
#endif
#ifndef XTP_MARKUP_POOL_BYPASS
#define XTP_MARKUP_POOL_BYPASS 0
#endif

class CXTPMarkupBlockPool
{
public:
    enum
    {
        kGranularity = 16,
        kMaxBlockSize = 512,
        kSizeClasses = kMaxBlockSize / kGranularity,
    };

    // A block of at least nSize bytes aligned to 16; above kMaxBlockSize it comes from operator new.
    static void* Allocate(size_t nSize);
    // Gives back a block Allocate gave for the same nSize (any thread; null does nothing).
    static void Free(void* pBlock, size_t nSize);

    // What the engine's objects and buffers use: the pools, but in a build with the address
    // sanitizer the heap, so that its leak and use-after-free checks see every object.
    static void* New(size_t nSize)
    {
#if XTP_MARKUP_POOL_BYPASS
        return ::operator new(nSize);
#else
        return Allocate(nSize);
#endif
    }
    static void Delete(void* pBlock, size_t nSize)
    {
#if XTP_MARKUP_POOL_BYPASS
        ::operator delete(pBlock, nSize);
#else
        Free(pBlock, nSize);
#endif
    }
};

// The pools as a standard allocator, for the small vectors of objects and stores.
template <class T>
class CXTPMarkupPoolAllocator
{
public:
    using value_type = T;

    CXTPMarkupPoolAllocator() noexcept = default;
    template <class U>
    CXTPMarkupPoolAllocator(const CXTPMarkupPoolAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t n)
    {
        if (n > size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(CXTPMarkupBlockPool::New(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { CXTPMarkupBlockPool::Delete(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const CXTPMarkupPoolAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const CXTPMarkupPoolAllocator<U>&) const noexcept
    {
        return false;
    }
};
