#include "toolkit/markup/core/XTPMarkupBlockPool.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace
{

struct CBlock
{
    CBlock* pNext;
};

// Blocks are cut from regions of this size, taken from the heap and never given back.
const size_t kRegionSize = 64 * 1024;

inline size_t SizeClass(size_t nSize)
{
    return nSize ? (nSize - 1) / CXTPMarkupBlockPool::kGranularity : 0;
}

inline size_t ClassSize(size_t nClass)
{
    return (nClass + 1) * CXTPMarkupBlockPool::kGranularity;
}

// A list of free blocks with its last block, so that a whole list joins another at once.
struct CFreeList
{
    CBlock* pHead;
    CBlock* pTail;
};

// Where ended threads leave their free blocks and the unused rest of their regions. Made once and
// never destroyed: objects released by static destructors at exit still give their blocks back here.
class CDepot
{
public:
    static CDepot& Get()
    {
        static CDepot* s_pDepot = new CDepot;
        return *s_pDepot;
    }

    // Whether blocks of the class may wait here: read without the lock, so a thread whose own list
    // is empty asks the lock only when there is something to take.
    bool MayHold(size_t nClass) const { return m_arrHead[nClass].load(std::memory_order_relaxed) != nullptr; }

    // Every block of the class held here (an empty list when there is none).
    CFreeList TakeAll(size_t nClass)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        CFreeList list = {m_arrHead[nClass].load(std::memory_order_relaxed), m_arrTail[nClass]};
        m_arrHead[nClass].store(nullptr, std::memory_order_relaxed);
        m_arrTail[nClass] = nullptr;
        return list;
    }

    void Give(size_t nClass, CFreeList list)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        list.pTail->pNext = m_arrHead[nClass].load(std::memory_order_relaxed);
        if (!list.pTail->pNext)
            m_arrTail[nClass] = list.pTail;
        m_arrHead[nClass].store(list.pHead, std::memory_order_relaxed);
    }

    void GiveRegion(char* pBegin, char* pEnd)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_arrRegions.push_back({pBegin, pEnd});
    }

    // The unused rest of an ended thread's region, else a new region.
    void TakeRegion(char*& pBegin, char*& pEnd)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_arrRegions.empty())
            {
                pBegin = m_arrRegions.back().first;
                pEnd = m_arrRegions.back().second;
                m_arrRegions.pop_back();
                return;
            }
        }
        pBegin = static_cast<char*>(::operator new(kRegionSize));
        pEnd = pBegin + kRegionSize;
    }

private:
    std::mutex m_mutex;
    std::atomic<CBlock*> m_arrHead[CXTPMarkupBlockPool::kSizeClasses] = {};
    CBlock* m_arrTail[CXTPMarkupBlockPool::kSizeClasses] = {};
    std::vector<std::pair<char*, char*>> m_arrRegions;
};

// A thread's free lists and the region it cuts new blocks from. Plain data, so that it stays
// usable while the thread's other thread-local objects are destroyed (their releases give blocks
// back after the cache has been handed to the depot: those go to the depot directly).
struct CThreadCache
{
    enum State
    {
        stateNew,
        stateOpen,
        stateClosed
    };

    CFreeList arrLists[CXTPMarkupBlockPool::kSizeClasses];
    char* pRegion;
    char* pRegionEnd;
    State nState;
};

thread_local CThreadCache t_cache = {};

// Destroyed when its thread ends: the thread's free blocks and region go to the depot.
struct CThreadCacheCloser
{
    ~CThreadCacheCloser()
    {
        CDepot& depot = CDepot::Get();
        for (size_t nClass = 0; nClass < CXTPMarkupBlockPool::kSizeClasses; ++nClass)
        {
            if (t_cache.arrLists[nClass].pHead)
                depot.Give(nClass, t_cache.arrLists[nClass]);
            t_cache.arrLists[nClass] = {};
        }
        if (t_cache.pRegion != t_cache.pRegionEnd)
            depot.GiveRegion(t_cache.pRegion, t_cache.pRegionEnd);
        t_cache.pRegion = t_cache.pRegionEnd = nullptr;
        t_cache.nState = CThreadCache::stateClosed;
    }
};

void OpenThreadCache()
{
    static thread_local CThreadCacheCloser closer;
    (void)closer;
    t_cache.nState = CThreadCache::stateOpen;
}

// The open cache's list is empty: the depot's blocks of the class, else a block cut from the region.
void* Refill(size_t nClass)
{
    CDepot& depot = CDepot::Get();
    if (depot.MayHold(nClass))
    {
        CFreeList list = depot.TakeAll(nClass);
        if (list.pHead)
        {
            CBlock* pBlock = list.pHead;
            list.pHead = pBlock->pNext;
            if (!list.pHead)
                list.pTail = nullptr;
            t_cache.arrLists[nClass] = list;
            return pBlock;
        }
    }
    const size_t nSize = ClassSize(nClass);
    if ((size_t)(t_cache.pRegionEnd - t_cache.pRegion) < nSize)
    {
        // The rest of the region (less than one block of this size) is cut into blocks of the sizes
        // that still fit, largest first, rather than lost.
        while (t_cache.pRegion != t_cache.pRegionEnd)
        {
            const size_t nRest = (size_t)(t_cache.pRegionEnd - t_cache.pRegion);
            const size_t nRestClass = SizeClass(nRest);
            CBlock* pRest = reinterpret_cast<CBlock*>(t_cache.pRegion);
            t_cache.pRegion += ClassSize(nRestClass);
            CFreeList& rest = t_cache.arrLists[nRestClass];
            pRest->pNext = rest.pHead;
            if (!rest.pHead)
                rest.pTail = pRest;
            rest.pHead = pRest;
        }
        depot.TakeRegion(t_cache.pRegion, t_cache.pRegionEnd);
    }
    void* pBlock = t_cache.pRegion;
    t_cache.pRegion += nSize;
    return pBlock;
}

} // namespace

void* CXTPMarkupBlockPool::Allocate(size_t nSize)
{
    if (nSize > kMaxBlockSize)
        return ::operator new(nSize);
    const size_t nClass = SizeClass(nSize);
    if (t_cache.nState != CThreadCache::stateOpen)
    {
        if (t_cache.nState == CThreadCache::stateClosed)
        {
            // The thread is ending: its cache is gone to the depot, so are the blocks of this call.
            CDepot& depot = CDepot::Get();
            CFreeList list = depot.TakeAll(nClass);
            if (!list.pHead)
                return ::operator new(ClassSize(nClass)); // joins the pools when it is freed
            CBlock* pBlock = list.pHead;
            if (list.pHead != list.pTail)
                depot.Give(nClass, {pBlock->pNext, list.pTail});
            return pBlock;
        }
        OpenThreadCache();
    }
    CFreeList& list = t_cache.arrLists[nClass];
    if (CBlock* pBlock = list.pHead)
    {
        list.pHead = pBlock->pNext;
        if (!list.pHead)
            list.pTail = nullptr;
        return pBlock;
    }
    return Refill(nClass);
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
    const size_t nClass = SizeClass(nSize);
    CBlock* pFree = static_cast<CBlock*>(pBlock);
    if (t_cache.nState != CThreadCache::stateOpen)
    {
        if (t_cache.nState == CThreadCache::stateClosed)
        {
            pFree->pNext = nullptr;
            CDepot::Get().Give(nClass, {pFree, pFree});
            return;
        }
        OpenThreadCache();
    }
    CFreeList& list = t_cache.arrLists[nClass];
    pFree->pNext = list.pHead;
    if (!list.pHead)
        list.pTail = pFree;
    list.pHead = pFree;
}
