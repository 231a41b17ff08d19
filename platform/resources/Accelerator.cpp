/*
 * Keeps accelerator tables in one process-wide handle table and gives out HACCELs for them. A
 * table starts as resource bytes or as a caller's array; both paths mask the flags and end in
 * Create, which stores the entries. One mutex guards the handle table. Create, Entries and
 * DestroyAcceleratorTable take it themselves, so it must not be held when calling them.
 */
#include "platform/resources/Accelerator.h"

#include "platform/resources/ByteReader.h"
#include "platform/resources/HandleTable.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace plat
{
namespace
{

constexpr BYTE kFlagMask = FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT;
// Ends a resource's entry list. The bit lies outside kFlagMask, so flags of 0x89 finish the table
// and are stored as 0x09 (FCONTROL | FVIRTKEY).
constexpr WORD kLastEntry = 0x80;

struct Table
{
    std::vector<ACCEL> entries;
};

std::mutex& Lock()
{
    static std::mutex mutex;
    return mutex;
}

HandleTable<HACCEL, Table>& Tables()
{
    static HandleTable<HACCEL, Table> tables(0x6A000000);
    return tables;
}

HACCEL Create(std::vector<ACCEL> entries)
{
    std::lock_guard<std::mutex> lock(Lock());
    auto table = std::make_unique<Table>();
    table->entries = std::move(entries);
    return Tables().Add(std::move(table));
}

// Returns a copy made under the lock, so the caller can go on using it while another thread
// destroys the table.
std::vector<ACCEL> Entries(HACCEL h, bool& found)
{
    std::lock_guard<std::mutex> lock(Lock());
    Table* table = Tables().Get(h);
    found = table != nullptr;
    return table ? table->entries : std::vector<ACCEL>();
}

} // namespace

HACCEL CreateAcceleratorsFromResource(const void* data, size_t size)
{
    if (!data)
        return nullptr;
    ByteReader r(data, size);
    std::vector<ACCEL> entries;
    while (true)
    {
        uint16_t flags = 0, key = 0, command = 0, padding = 0;
        // Data that runs out before a flagged entry yields null, so no partial table is created:
        // 16 bytes without the flag fail on the third pass. Bytes after the flagged entry are
        // ignored.
        if (!r.Word(flags) || !r.Word(key) || !r.Word(command) || !r.Word(padding))
            return nullptr;
        entries.push_back(ACCEL{BYTE(flags & kFlagMask), key, command});
        if (flags & kLastEntry)
            break;
    }
    return Create(std::move(entries));
}

} // namespace plat

using namespace plat;

HACCEL WINAPI CreateAcceleratorTableA(LPACCEL paccel, int cAccel)
{
    if (!paccel || cAccel <= 0)
        return nullptr;
    std::vector<ACCEL> entries(paccel, paccel + cAccel);
    for (ACCEL& a : entries)
        a.fVirt &= kFlagMask;
    return Create(std::move(entries));
}

// ACCEL holds no string, so both forms share one implementation.
HACCEL WINAPI CreateAcceleratorTableW(LPACCEL paccel, int cAccel)
{
    return CreateAcceleratorTableA(paccel, cAccel);
}

int WINAPI CopyAcceleratorTableA(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries)
{
    bool found = false;
    std::vector<ACCEL> entries = Entries(hAccelSrc, found);
    if (!found)
        return 0;
    // Without a usable destination the call answers the number of entries, letting a caller size
    // its buffer first.
    if (!lpAccelDst || cAccelEntries <= 0)
        return int(entries.size());
    int n = std::min(cAccelEntries, int(entries.size()));
    std::copy(entries.begin(), entries.begin() + n, lpAccelDst);
    return n;
}

int WINAPI CopyAcceleratorTableW(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries)
{
    return CopyAcceleratorTableA(hAccelSrc, lpAccelDst, cAccelEntries);
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL hAccel)
{
    std::lock_guard<std::mutex> lock(Lock());
    return Tables().Remove(hAccel);
}

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName)
{
    HRSRC resource = FindResourceA(hInstance, lpTableName, RT_ACCELERATOR);
    HGLOBAL data = LoadResource(hInstance, resource);
    return data ? CreateAcceleratorsFromResource(LockResource(data), SizeofResource(hInstance, resource)) : nullptr;
}

HACCEL WINAPI LoadAcceleratorsW(HINSTANCE hInstance, LPCWSTR lpTableName)
{
    // Type 9 is RT_ACCELERATOR, given here as a wide resource type.
    HRSRC resource = FindResourceW(hInstance, lpTableName, MAKEINTRESOURCEW(9));
    HGLOBAL data = LoadResource(hInstance, resource);
    return data ? CreateAcceleratorsFromResource(LockResource(data), SizeofResource(hInstance, resource)) : nullptr;
}
