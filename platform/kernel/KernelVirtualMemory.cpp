// Virtual memory over anonymous mappings. Each region is one mapping, aligned to the allocation
// granularity (or to the large-page size), whose reserved pages carry no access until committed;
// only committed pages count against the system's commit, as reserved address space does not.
// Large pages are asked of the system for the region (transparent huge pages); where it has none to
// give, the region is still there with ordinary pages, as the caller cannot tell the two apart.
#include "platform/kernel/WinBase.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <mutex>

namespace
{

constexpr uintptr_t kGranularity = 64 * 1024;
constexpr uintptr_t kLargePage = 2 * 1024 * 1024;

uintptr_t PageSize()
{
    static const uintptr_t size = uintptr_t(sysconf(_SC_PAGESIZE));
    return size;
}

uintptr_t RoundUp(uintptr_t v, uintptr_t to)
{
    return (v + to - 1) & ~(to - 1);
}

// The reserved regions, by base address.
struct Regions
{
    std::mutex lock;
    std::map<uintptr_t, uintptr_t> sizeOf;
};

Regions& TheRegions()
{
    static Regions* regions = new Regions; // never destroyed: regions may be freed during exit
    return *regions;
}

// The region that holds [begin, end), or none.
std::map<uintptr_t, uintptr_t>::iterator RegionHolding(Regions& r, uintptr_t begin, uintptr_t end)
{
    auto it = r.sizeOf.upper_bound(begin);
    if (it == r.sizeOf.begin())
        return r.sizeOf.end();
    --it;
    return end <= it->first + it->second ? it : r.sizeOf.end();
}

int ProtectionOf(DWORD protect)
{
    switch (protect)
    {
    case PAGE_NOACCESS:
        return PROT_NONE;
    case PAGE_READONLY:
        return PROT_READ;
    case PAGE_READWRITE:
        return PROT_READ | PROT_WRITE;
    }
    return -1;
}

// A mapping of `size` bytes at an address aligned to `align`: a larger one, trimmed at both ends.
void* MapAligned(uintptr_t size, uintptr_t align, int prot)
{
    const uintptr_t span = size + align;
    void* raw = mmap(nullptr, span, prot, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const uintptr_t start = uintptr_t(raw);
    const uintptr_t base = RoundUp(start, align);
    if (base > start)
        munmap(raw, base - start);
    if (start + span > base + size)
        munmap(reinterpret_cast<void*>(base + size), start + span - (base + size));
    return reinterpret_cast<void*>(base);
}

} // namespace

SIZE_T GetLargePageMinimum()
{
    return kLargePage;
}

LPVOID VirtualAlloc(LPVOID lpAddress, SIZE_T dwSize, DWORD flAllocationType, DWORD flProtect)
{
    const int prot = ProtectionOf(flProtect);
    const bool reserve = flAllocationType & MEM_RESERVE;
    const bool commit = flAllocationType & MEM_COMMIT;
    const bool large = flAllocationType & MEM_LARGE_PAGES;
    if (dwSize == 0 || prot < 0 || (!reserve && !commit) ||
        (flAllocationType & ~DWORD(MEM_RESERVE | MEM_COMMIT | MEM_LARGE_PAGES)) ||
        (large && (!reserve || !commit || lpAddress || dwSize % kLargePage)))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Regions& regions = TheRegions();
    if (reserve)
    {
        // A new region: where the caller asks (rounded down to the granularity), else anywhere.
        const int initial = commit ? prot : PROT_NONE;
        void* base = nullptr;
        uintptr_t size = RoundUp(dwSize, PageSize());
        if (lpAddress)
        {
            const uintptr_t at = uintptr_t(lpAddress) & ~(kGranularity - 1);
            size = RoundUp(uintptr_t(lpAddress) + dwSize, PageSize()) - at;
            base = mmap(reinterpret_cast<void*>(at), size, initial, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE,
                        -1, 0);
            if (base == MAP_FAILED || uintptr_t(base) != at)
            {
                if (base != MAP_FAILED)
                    munmap(base, size);
                SetLastError(ERROR_INVALID_ADDRESS);
                return nullptr;
            }
        }
        else if (!(base = MapAligned(size, large ? kLargePage : kGranularity, initial)))
        {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        if (large)
            madvise(base, size, MADV_HUGEPAGE);
        std::lock_guard<std::mutex> g(regions.lock);
        regions.sizeOf[uintptr_t(base)] = size;
        return base;
    }
    // Pages of a region committed: those already committed keep their contents.
    const uintptr_t begin = uintptr_t(lpAddress) & ~(PageSize() - 1);
    const uintptr_t end = RoundUp(uintptr_t(lpAddress) + dwSize, PageSize());
    std::lock_guard<std::mutex> g(regions.lock);
    if (!lpAddress || RegionHolding(regions, begin, end) == regions.sizeOf.end())
    {
        SetLastError(ERROR_INVALID_ADDRESS);
        return nullptr;
    }
    // Making the pages writable is what charges them to the system's commit, which may refuse.
    if (mprotect(reinterpret_cast<void*>(begin), end - begin, prot) != 0)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return reinterpret_cast<LPVOID>(begin);
}

BOOL VirtualFree(LPVOID lpAddress, SIZE_T dwSize, DWORD dwFreeType)
{
    Regions& regions = TheRegions();
    std::lock_guard<std::mutex> g(regions.lock);
    const uintptr_t address = uintptr_t(lpAddress);
    if (dwFreeType == MEM_RELEASE)
    {
        // The whole region, named by its base, with no size.
        auto it = regions.sizeOf.find(address);
        if (it == regions.sizeOf.end() || dwSize != 0)
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        munmap(lpAddress, it->second);
        regions.sizeOf.erase(it);
        return TRUE;
    }
    if (dwFreeType == MEM_DECOMMIT)
    {
        // The pages go back to the system; committed again, they read zero. No size from the
        // region's base: the whole region.
        uintptr_t begin = address & ~(PageSize() - 1);
        uintptr_t end = RoundUp(address + dwSize, PageSize());
        if (dwSize == 0)
        {
            auto whole = regions.sizeOf.find(address);
            if (whole == regions.sizeOf.end())
            {
                SetLastError(ERROR_INVALID_PARAMETER);
                return FALSE;
            }
            end = begin + whole->second;
        }
        if (!lpAddress || RegionHolding(regions, begin, end) == regions.sizeOf.end())
        {
            SetLastError(ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
        mprotect(reinterpret_cast<void*>(begin), end - begin, PROT_NONE);
        return TRUE;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}
