// Blocks for the engine's objects and their small buffers, cut in order from chunks of 32 KB. A
// document's tree is tens of thousands of small objects made together and released together: from
// the general heap their release cost more than their build, and from free lists by size the next
// tree's objects came back scattered over memory. Here the blocks a thread takes one after another
// lie side by side (as the tree is walked), and a chunk counts its live blocks: when the last one
// goes, the whole chunk is free again for any thread. Chunks come from the heap in slabs of 32
// (1 MB); a slab whose chunks are all free goes back to the heap, but for the last 16 emptied.
//
// Each block keeps its chunk: an object kept by a caller after its tree is released stays valid
// (and holds on to its chunk until it goes too). A block can be freed on any thread, whichever
// thread took it.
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
        kChunkSize = 32 * 1024,
        // Chunks come from the system in slabs of this many (2 MB, a large page where the system
        // gives one); emptied slabs are kept for the next documents up to kKeptSlabs (16 MB), the
        // others go back.
        kSlabChunks = 64,
        kKeptSlabs = 8,
    };

    // A block of at least nSize bytes aligned to 16; above kMaxBlockSize it comes from operator new.
    static void* Allocate(size_t nSize);
    // Gives back a block Allocate gave for the same nSize (any thread; null does nothing).
    static void Free(void* pBlock, size_t nSize);
    // Chunks taken from the heap and not returned to it, in use or free.
    static size_t GetChunkCount();

    // What the engine's objects and buffers use: the chunks, but in a build with the address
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
        (void)nSize; // the sized form is not declared by every compiler's default flags
        ::operator delete(pBlock);
#else
        Free(pBlock, nSize);
#endif
    }
};

// The chunks as a standard allocator, for the small vectors of objects and stores.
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
