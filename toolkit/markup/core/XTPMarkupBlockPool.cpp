#include "toolkit/markup/core/XTPMarkupBlockPool.h"

#include "platform/kernel/WinBase.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace
{

const size_t kChunkSize = CXTPMarkupBlockPool::kChunkSize;
// The chunk's header sits in a cache line of its own at the chunk's start; blocks follow.
const size_t kHeaderSize = 64;
// Chunks come from the system a slab at a time, a region aligned at least to the chunk size; a
// large page where the system gives one, so that a large document's tree does not fault its memory
// in a small page at a time.
const size_t kChunksPerSlab = CXTPMarkupBlockPool::kSlabChunks;
const size_t kKeptSlabs = CXTPMarkupBlockPool::kKeptSlabs;
// Added to the count of the chunk a thread cuts blocks from, so that the count cannot reach zero
// while blocks are still being cut, however many of them are freed meanwhile; taken off again,
// with the blocks cut, when the thread moves on to another chunk.
const int64_t kCuttingBias = int64_t(1) << 40;

struct CChunk
{
    std::atomic<int64_t> nLive; // live blocks (plus kCuttingBias while a thread cuts from it)
    CChunk* pSlab;              // the slab's first chunk
    size_t nSlabOut;            // in a slab's first chunk: its chunks outside the depot
};

CChunk* ChunkOf(void* pBlock)
{
    return reinterpret_cast<CChunk*>(reinterpret_cast<uintptr_t>(pBlock) & ~(uintptr_t)(kChunkSize - 1));
}

// The free chunks of every thread. Made once and never destroyed: objects released by static
// destructors at exit still give their chunks back here.
class CDepot
{
public:
    static CDepot& Get()
    {
        static CDepot* s_pDepot = new CDepot;
        return *s_pDepot;
    }

    CChunk* Take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_arrFree.empty())
            NewSlab();
        CChunk* pChunk = m_arrFree.back();
        m_arrFree.pop_back();
        if (pChunk->pSlab->nSlabOut++ == 0)
            --m_nEmptySlabs;
        return pChunk;
    }

    void Give(CChunk* pChunk)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        CChunk* pSlab = pChunk->pSlab;
        // A slab emptied is kept while few are, so that the next document does not fault in fresh
        // memory; beyond that, it goes back to the heap.
        if (--pSlab->nSlabOut || m_nEmptySlabs < kKeptSlabs)
        {
            if (!pSlab->nSlabOut)
                ++m_nEmptySlabs;
            m_arrFree.push_back(pChunk);
            return;
        }
        // The slab's other chunks are all here: they go with it.
        m_arrFree.erase(std::remove_if(m_arrFree.begin(), m_arrFree.end(),
                                       [pSlab](CChunk* pFree) { return pFree->pSlab == pSlab; }),
                        m_arrFree.end());
        ::VirtualFree(pSlab, 0, MEM_RELEASE);
        m_nChunks.fetch_sub(kChunksPerSlab, std::memory_order_relaxed);
    }

    size_t GetChunkCount() const { return m_nChunks.load(std::memory_order_relaxed); }

private:
    void NewSlab()
    {
        const SIZE_T nSlab = kChunkSize * kChunksPerSlab;
        void* pRegion = nSlab % ::GetLargePageMinimum() == 0
                            ? ::VirtualAlloc(NULL, nSlab, MEM_RESERVE | MEM_COMMIT | MEM_LARGE_PAGES, PAGE_READWRITE)
                            : NULL;
        if (!pRegion)
            pRegion = ::VirtualAlloc(NULL, nSlab, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (!pRegion)
            throw std::bad_alloc();
        char* pMemory = static_cast<char*>(pRegion);
        CChunk* pSlab = reinterpret_cast<CChunk*>(pMemory);
        // The first chunk last, so that it is taken first.
        for (size_t i = kChunksPerSlab; i-- > 0;)
        {
            CChunk* pChunk = new (pMemory + i * kChunkSize) CChunk{{0}, pSlab, 0};
            m_arrFree.push_back(pChunk);
        }
        m_nChunks.fetch_add(kChunksPerSlab, std::memory_order_relaxed);
        ++m_nEmptySlabs;
    }

    std::mutex m_mutex;
    std::vector<CChunk*> m_arrFree;
    size_t m_nEmptySlabs = 0; // slabs all of whose chunks are here
    std::atomic<size_t> m_nChunks{0};
};

// A thread's chunk being cut. Plain data, so that it stays usable while the thread's other
// thread-local objects are destroyed (their releases may free blocks after the state is closed).
struct CThreadState
{
    enum State
    {
        stateNew,
        stateOpen,
        stateClosed
    };

    CChunk* pCurrent;
    char* pNext;
    char* pEnd;
    int64_t nCut; // blocks cut from pCurrent
    State nState;
};

thread_local CThreadState t_state = {};

void ReleaseCount(CChunk* pChunk, int64_t nCount)
{
    // The last block gone (and nobody cutting): the chunk is free.
    if (pChunk->nLive.fetch_sub(nCount, std::memory_order_acq_rel) == nCount)
        CDepot::Get().Give(pChunk);
}

// The thread stops cutting from its chunk: the chunk is free once its blocks are.
void RetireCurrent()
{
    CChunk* pChunk = t_state.pCurrent;
    if (!pChunk)
        return;
    const int64_t nBias = kCuttingBias - t_state.nCut;
    t_state.pCurrent = nullptr;
    t_state.pNext = t_state.pEnd = nullptr;
    t_state.nCut = 0;
    ReleaseCount(pChunk, nBias);
}

// Destroyed when its thread ends: the chunk being cut is let go.
struct CThreadStateCloser
{
    ~CThreadStateCloser()
    {
        RetireCurrent();
        t_state.nState = CThreadState::stateClosed;
    }
};

void OpenThreadState()
{
    static thread_local CThreadStateCloser closer;
    (void)closer;
    t_state.nState = CThreadState::stateOpen;
}

void StartChunk()
{
    RetireCurrent();
    CChunk* pChunk = CDepot::Get().Take();
    pChunk->nLive.store(kCuttingBias, std::memory_order_relaxed);
    t_state.pCurrent = pChunk;
    t_state.pNext = reinterpret_cast<char*>(pChunk) + kHeaderSize;
    t_state.pEnd = reinterpret_cast<char*>(pChunk) + kChunkSize;
}

} // namespace

void* CXTPMarkupBlockPool::Allocate(size_t nSize)
{
    if (nSize > kMaxBlockSize)
        return ::operator new(nSize);
    nSize = nSize ? (nSize + kGranularity - 1) & ~size_t(kGranularity - 1) : size_t(kGranularity);
    if (t_state.nState != CThreadState::stateOpen)
    {
        if (t_state.nState == CThreadState::stateClosed)
        {
            // The thread is ending: a chunk of its own for the block, free again when it goes.
            CChunk* pChunk = CDepot::Get().Take();
            pChunk->nLive.store(1, std::memory_order_relaxed);
            return reinterpret_cast<char*>(pChunk) + kHeaderSize;
        }
        OpenThreadState();
    }
    if ((size_t)(t_state.pEnd - t_state.pNext) < nSize)
        StartChunk();
    void* pBlock = t_state.pNext;
    t_state.pNext += nSize;
    ++t_state.nCut;
    return pBlock;
}

void CXTPMarkupBlockPool::Free(void* pBlock, size_t nSize)
{
    if (!pBlock)
        return;
    if (nSize > kMaxBlockSize)
    {
        ::operator delete(pBlock);
        return;
    }
    ReleaseCount(ChunkOf(pBlock), 1);
}

size_t CXTPMarkupBlockPool::GetChunkCount()
{
    return CDepot::Get().GetChunkCount();
}
