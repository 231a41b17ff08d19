// Global and local memory blocks. A fixed block's handle is its address; a movable block has a
// handle of its own and is reached through Lock/Unlock. The local heap is the same heap.
#include "platform/kernel/WinBase.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace
{

// Keeps a process-wide table of heap blocks behind one mutex; the Local functions forward to the
// Global ones. GlobalAlloc builds a Block and enters it in two maps, one from handle to the owned
// Block and one from data address back to handle. Later calls find the Block by handle under the
// same lock, and GlobalHandle goes the other way. Whatever moves or frees the bytes must update
// both maps in one locked step, or a stale address would still lead to a handle.
struct Block
{
    std::unique_ptr<BYTE[]> data;
    SIZE_T size = 0;
    // Bytes really allocated, unchanged when GlobalReAlloc shrinks size: allocate 100, shrink to
    // 40, and growing back to 90 needs no move.
    SIZE_T capacity = 0;
    bool movable = false;
    // Above zero it stops GlobalReAlloc from moving a movable block's bytes under a caller's
    // pointer.
    UINT lockCount = 0;
    std::unique_ptr<char> handleCell; // gives a movable block its own handle value
};

struct Heap
{
    std::mutex lock;
    std::unordered_map<const void*, std::unique_ptr<Block>> byHandle;
    std::unordered_map<const void*, HGLOBAL> handleOfData;
};

Heap& TheHeap()
{
    static Heap* heap = new Heap; // never destroyed: blocks may be freed during exit
    return *heap;
}

// The caller holds heap.lock and uses the pointer only while it does, since another thread could
// free the block afterwards.
Block* FindLocked(Heap& heap, HGLOBAL h)
{
    auto it = heap.byHandle.find(h);
    if (it == heap.byHandle.end())
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

std::unique_ptr<BYTE[]> NewBytes(SIZE_T size, bool zero)
{
    // At least one byte, so every block has a distinct address.
    std::unique_ptr<BYTE[]> bytes(new (std::nothrow) BYTE[size ? size : 1]);
    if (bytes && zero)
        std::memset(bytes.get(), 0, size ? size : 1);
    return bytes;
}

// A fixed block's handle changes whenever its data moves, while a movable one keeps its handleCell
// address for life.
HGLOBAL HandleOf(Block& b)
{
    return b.movable ? static_cast<HGLOBAL>(b.handleCell.get()) : b.data.get();
}

} // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes)
{
    auto block = std::make_unique<Block>();
    block->data = NewBytes(dwBytes, uFlags & GMEM_ZEROINIT);
    if (!block->data)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    block->size = dwBytes;
    block->capacity = dwBytes;
    block->movable = uFlags & GMEM_MOVEABLE;
    if (block->movable)
        block->handleCell.reset(new char);
    HGLOBAL h = HandleOf(*block);
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> g(heap.lock);
    heap.handleOfData[block->data.get()] = h;
    heap.byHandle[h] = std::move(block);
    return h;
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> g(heap.lock);
    Block* b = FindLocked(heap, hMem);
    if (!b)
        return nullptr;
    if (dwBytes <= b->capacity)
    {
        // Only bytes past the old size are cleared: from 40 to 90, that is 50 bytes from offset
        // 40.
        if (dwBytes > b->size && (uFlags & GMEM_ZEROINIT))
            std::memset(b->data.get() + b->size, 0, dwBytes - b->size);
        b->size = dwBytes;
        return hMem;
    }
    // Growing moves the bytes: a fixed block only when the caller allows it, a movable one only
    // while it is unlocked.
    const bool mayMove = b->movable ? b->lockCount == 0 : (uFlags & GMEM_MOVEABLE) != 0;
    if (!mayMove)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::unique_ptr<BYTE[]> bytes = NewBytes(dwBytes, uFlags & GMEM_ZEROINIT);
    if (!bytes)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::memcpy(bytes.get(), b->data.get(), b->size);
    heap.handleOfData.erase(b->data.get());
    // The entry is taken out and entered again, because a fixed block's handle is now its new
    // address and the old one must stop resolving.
    std::unique_ptr<Block> block = std::move(heap.byHandle[hMem]);
    heap.byHandle.erase(hMem);
    block->data = std::move(bytes);
    block->size = block->capacity = dwBytes;
    HGLOBAL h = HandleOf(*block);
    heap.handleOfData[block->data.get()] = h;
    heap.byHandle[h] = std::move(block);
    return h;
}

LPVOID GlobalLock(HGLOBAL hMem)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> g(heap.lock);
    Block* b = FindLocked(heap, hMem);
    if (!b)
        return nullptr;
    if (b->movable)
        ++b->lockCount;
    return b->data.get();
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> g(heap.lock);
    Block* b = FindLocked(heap, hMem);
    if (!b)
        return FALSE;
    // An unlock without a matching lock leaves the count at zero instead of wrapping the unsigned
    // value.
    if (b->movable && b->lockCount > 0)
        --b->lockCount;
    SetLastError(NO_ERROR); // a 0 result then means "now unlocked", not a failure
    return b->lockCount > 0;
}

SIZE_T GlobalSize(HGLOBAL hMem)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> g(heap.lock);
    Block* b = FindLocked(heap, hMem);
    return b ? b->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
    if (!hMem)
        return nullptr;
    // Declared before the lock guard so that it is destroyed after it: the bytes are released once
    // the mutex is free.
    std::unique_ptr<Block> doomed;
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> g(heap.lock);
    auto it = heap.byHandle.find(hMem);
    if (it == heap.byHandle.end())
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return hMem;
    }
    doomed = std::move(it->second);
    heap.byHandle.erase(it);
    heap.handleOfData.erase(doomed->data.get());
    return nullptr;
}

HGLOBAL GlobalHandle(LPCVOID pMem)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> g(heap.lock);
    // Only the exact start of a block is found, not a pointer into its middle.
    auto it = heap.handleOfData.find(pMem);
    if (it == heap.handleOfData.end())
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}

HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes)
{
    return GlobalAlloc(uFlags, uBytes);
}
LPVOID LocalLock(HLOCAL hMem)
{
    return GlobalLock(hMem);
}
BOOL LocalUnlock(HLOCAL hMem)
{
    return GlobalUnlock(hMem);
}
SIZE_T LocalSize(HLOCAL hMem)
{
    return GlobalSize(hMem);
}
HLOCAL LocalFree(HLOCAL hMem)
{
    return GlobalFree(hMem);
}
