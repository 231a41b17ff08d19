#include "toolkit/markup/core/XTPMarkupBlockPool.h"

#include <atomic>
#include <cstdint>

namespace
{

const size_t kChunkSize = CXTPMarkupBlockPool::kChunkSize;
// The chunk's count sits in a cache line of its own at the chunk's start; blocks follow.
const size_t kHeaderSize = 64;
// Empty chunks a thread keeps for its next blocks (1 MB); more go back to the heap.
const size_t kSpareChunks = 32;
// Added to the count of the chunk a thread cuts blocks from, so that the count cannot reach zero
// while blocks are still being cut, however many of them are freed meanwhile; taken off again,
// with the blocks cut, when the thread moves on to another chunk.
const int64_t kCuttingBias = int64_t(1) << 40;

struct CChunk
{
    std::atomic<int64_t> nLive; // live blocks (plus kCuttingBias while a thread cuts from it)
};

std::atomic<size_t> g_nChunks{0};

CChunk* ChunkOf(void* pBlock)
{
    return reinterpret_cast<CChunk*>(reinterpret_cast<uintptr_t>(pBlock) & ~(uintptr_t)(kChunkSize - 1));
}

CChunk* NewChunk()
{
    void* pMemory = ::operator new(kChunkSize, std::align_val_t(kChunkSize));
    g_nChunks.fetch_add(1, std::memory_order_relaxed);
    return new (pMemory) CChunk{{0}};
}

void DeleteChunk(CChunk* pChunk)
{
    pChunk->~CChunk();
    ::operator delete(pChunk, std::align_val_t(kChunkSize));
    g_nChunks.fetch_sub(1, std::memory_order_relaxed);
}

// A thread's chunk being cut and its empty spares. Plain data, so that it stays usable while the
// thread's other thread-local objects are destroyed (their releases may free blocks after the
// state is closed: their chunks then go straight back to the heap).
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
    CChunk* arrSpare[kSpareChunks];
    size_t nSpare;
    State nState;
};

thread_local CThreadState t_state = {};

// pChunk has no live block and nobody cuts from it.
void RecycleChunk(CChunk* pChunk)
{
    if (t_state.nState == CThreadState::stateOpen && t_state.nSpare < kSpareChunks)
        t_state.arrSpare[t_state.nSpare++] = pChunk;
    else
        DeleteChunk(pChunk);
}

void ReleaseCount(CChunk* pChunk, int64_t nCount)
{
    if (pChunk->nLive.fetch_sub(nCount, std::memory_order_acq_rel) == nCount)
        RecycleChunk(pChunk);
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

// Destroyed when its thread ends: the chunk being cut is let go, the spares go back to the heap.
struct CThreadStateCloser
{
    ~CThreadStateCloser()
    {
        RetireCurrent();
        t_state.nState = CThreadState::stateClosed;
        while (t_state.nSpare)
            DeleteChunk(t_state.arrSpare[--t_state.nSpare]);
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
    CChunk* pChunk = t_state.nSpare ? t_state.arrSpare[--t_state.nSpare] : NewChunk();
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
            CChunk* pChunk = NewChunk();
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
    return g_nChunks.load(std::memory_order_relaxed);
}
