// TranslateAccelerator: key messages matched against an accelerator table (the tables are the
// resource store's).
#include "platform/win/UserAccelerators.h"

#include "platform/resources/WinRes.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <vector>

namespace plat
{

std::optional<AcceleratorMatch> MatchAccelerator(HACCEL table, UINT message, WPARAM wParam, SHORT (*keyState)(int))
{
    bool keyMessage = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    bool charMessage = message == WM_CHAR || message == WM_SYSCHAR;
    // The table's entries (none for a handle that is not a table).
    std::vector<ACCEL> entries(size_t(std::max(CopyAcceleratorTableA(table, nullptr, 0), 0)));
    if (!entries.empty())
        entries.resize(size_t(CopyAcceleratorTableA(table, entries.data(), int(entries.size()))));
    if (entries.empty() || (!keyMessage && !charMessage))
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
