// The windows' system menus and DrawMenuBar.
#include "platform/resources/WinRes.h"
#include "platform/win/WinMDI.h"

#include <map>
#include <mutex>
#include <vector>

namespace
{

// Gives each window with WS_SYSMENU its own system menu, built on first request and kept in a map
// guarded by one mutex. GetSystemMenu also clears out menus of destroyed windows as it goes, and
// refreshes the items' enabled state on every successful call. DrawMenuBar is separate and only
// forces a new frame layout.
std::mutex& SystemMenusLock()
{
    static std::mutex m;
    return m;
}

// Each window's copy of the system menu, made on first use.
std::map<HWND, HMENU>& SystemMenus()
{
    static auto* menus = new std::map<HWND, HMENU>;
    return *menus;
}

HMENU MakeSystemMenu(HWND hwnd)
{
    HMENU menu = CreatePopupMenu();
    // MDI children get Ctrl+F4 in place of Alt+F4, and an extra item for the next window.
    const bool mdiChild = GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_MDICHILD;
    AppendMenuA(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenuA(menu, MF_STRING, SC_MOVE, "&Move");
    AppendMenuA(menu, MF_STRING, SC_SIZE, "&Size");
    AppendMenuA(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenuA(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, SC_CLOSE, mdiChild ? "&Close\tCtrl+F4" : "&Close\tAlt+F4");
    if (mdiChild)
    {
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, SC_NEXTWINDOW, "Nex&t\tCtrl+F6");
    }
    // FALSE makes SC_CLOSE a command identifier rather than a position.
    SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
    return menu;
}

// The items follow the window's state, as they do when the menu opens.
void UpdateSystemMenu(HWND hwnd, HMENU menu)
{
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    const bool minimized = style & WS_MINIMIZE, maximized = style & WS_MAXIMIZE;
    auto enable = [menu](UINT id, bool on) { EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
    // A minimized window can be restored or moved but not sized; a maximized one can be restored
    // but neither moved nor sized.
    enable(SC_RESTORE, minimized || maximized);
    enable(SC_MOVE, !maximized);
    enable(SC_SIZE, !minimized && !maximized && (style & WS_THICKFRAME));
    enable(SC_MINIMIZE, !minimized && (style & WS_MINIMIZEBOX));
    enable(SC_MAXIMIZE, !maximized && (style & WS_MAXIMIZEBOX));
}

} // namespace

// With bRevert set, the window's menu is discarded and null returned; the next plain call builds a
// fresh one.
HMENU GetSystemMenu(HWND hwnd, BOOL bRevert)
{
    HMENU menu = nullptr;
    // Collected under the lock, destroyed after it is released.
    std::vector<HMENU> dead;
    {
        std::lock_guard<std::mutex> g(SystemMenusLock());
        auto& menus = SystemMenus();
        // Menus of windows that are gone are dropped here.
        for (auto it = menus.begin(); it != menus.end();)
        {
            // The requested window's entry goes only on revert, other entries once their window is
            // gone.
            if (it->first == hwnd ? bRevert : !IsWindow(it->first))
            {
                dead.push_back(it->second);
                it = menus.erase(it);
            }
            else
            {
                ++it;
            }
        }
        if (!bRevert && IsWindow(hwnd) && (GetWindowLong(hwnd, GWL_STYLE) & WS_SYSMENU))
        {
            HMENU& slot = menus[hwnd];
            // Also rebuilds a menu that was destroyed elsewhere.
            if (!slot || !IsMenu(slot))
                slot = MakeSystemMenu(hwnd);
            menu = slot;
        }
    }
    for (HMENU m : dead)
        DestroyMenu(m);
    if (menu)
        UpdateSystemMenu(hwnd, menu);
    return menu;
}

BOOL DrawMenuBar(HWND hwnd)
{
    // Child windows have no menu bar, so they are refused.
    if (!IsWindow(hwnd) || (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        return FALSE;
    // The bar's height may change with its items, so the frame is laid out again, then drawn.
    return SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                        SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}
