#include "platform/resources/Accelerator.h"

#include "platform/resources/ByteReader.h"
#include "platform/resources/HandleTable.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace plat
{
namespace
{

constexpr BYTE kFlagMask = FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT;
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
        if (!r.Word(flags) || !r.Word(key) || !r.Word(command) || !r.Word(padding))
            return nullptr;
        entries.push_back(ACCEL{BYTE(flags & kFlagMask), key, command});
        if (flags & kLastEntry)
            break;
    }
    return Create(std::move(entries));
}

std::optional<AcceleratorMatch> MatchAccelerator(HACCEL table, UINT message, WPARAM wParam, SHORT (*keyState)(int))
{
    bool keyMessage = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    bool charMessage = message == WM_CHAR || message == WM_SYSCHAR;
    bool found = false;
    std::vector<ACCEL> entries = Entries(table, found);
    if (!found || (!keyMessage && !charMessage))
        return std::nullopt;
    auto down = [&](int key) { return keyState && (keyState(key) & 0x8000) != 0; };
    BYTE modifiers =
        BYTE((down(VK_SHIFT) ? FSHIFT : 0) | (down(VK_CONTROL) ? FCONTROL : 0) | (down(VK_MENU) ? FALT : 0));
    bool systemKey = message == WM_SYSKEYDOWN || message == WM_SYSCHAR;
    for (const ACCEL& a : entries)
    {
        bool matched = false;
        if (a.fVirt & FVIRTKEY)
        {
            matched = keyMessage && a.key == WORD(wParam) && (a.fVirt & (FSHIFT | FCONTROL | FALT)) == modifiers;
        }
        else
        {
            // A character already carries Shift and Ctrl; only Alt is asked of the keyboard.
            matched = charMessage && a.key == WORD(wParam) && !!(a.fVirt & FALT) == !!(modifiers & FALT);
        }
        if (matched)
            return AcceleratorMatch{a.cmd, systemKey};
    }
    return std::nullopt;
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
    HRSRC resource = FindResourceW(hInstance, lpTableName, MAKEINTRESOURCEW(9));
    HGLOBAL data = LoadResource(hInstance, resource);
    return data ? CreateAcceleratorsFromResource(LockResource(data), SizeofResource(hInstance, resource)) : nullptr;
}

int WINAPI TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg)
{
    if (!hWnd || !lpMsg)
        return 0;
    std::optional<AcceleratorMatch> match = MatchAccelerator(hAccTable, lpMsg->message, lpMsg->wParam, GetKeyState);
    if (!match)
        return 0;
    // The system commands (SC_ ids, 0xF000 and above) are what the system menu carries.
    if (match->command >= 0xF000)
    {
        SendMessage(hWnd, WM_SYSCOMMAND, match->command, 0);
    }
    else
    {
        SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(match->command, 1), 0);
    }
    return 1;
}

int WINAPI TranslateAcceleratorW(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg)
{
    return TranslateAcceleratorA(hWnd, hAccTable, lpMsg);
}
