// Menus on windows: the system menu, popup menus tracked headless (the choice comes from the
// interaction queue) or as real windows (UserMenuWindow.cpp), and the ways into a window's menu bar:
// the keyboard (Alt, F10, Alt+mnemonic) and a click on the bar.
#include "platform/resources/WinRes.h"
#include "platform/win/UserInteraction.h"
#include "platform/win/UserInternal.h"
#include "platform/win/UserMenuInternal.h"
#include "platform/win/UserServices.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <string>

using namespace plat;
using namespace plat::user;

namespace plat::user::menu
{

Item ItemAt(HMENU menu, int pos)
{
    Item item;
    char text[256] = {};
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
    mii.dwTypeData = text;
    mii.cch = sizeof text;
    if (GetMenuItemInfoA(menu, static_cast<UINT>(pos), TRUE, &mii))
    {
        item.id = mii.wID;
        item.state = mii.fState;
        item.type = mii.fType;
        item.sub = mii.hSubMenu;
        item.text = text;
    }
    return item;
}

bool Selectable(const Item& item)
{
    return !(item.type & MFT_SEPARATOR) && !(item.state & MFS_GRAYED);
}

// The item's mnemonic: the character after a single '&'.
int Mnemonic(const std::string& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i)
    {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&')
        {
            ++i;
            continue;
        }
        return std::tolower(static_cast<unsigned char>(text[i + 1]));
    }
    return 0;
}

// "&Open|-|&Recent>|E&xit": the items as recorded for a popup menu.
std::string Describe(HMENU menu)
{
    std::string out;
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i)
    {
        Item item = ItemAt(menu, i);
        if (i)
            out += '|';
        out += (item.type & MFT_SEPARATOR) ? "-" : item.text;
        if (item.sub)
            out += '>';
    }
    return out;
}

// A command item of the menu (or its submenus) that can be chosen.
bool IsChoosable(HMENU menu, UINT id, int depth)
{
    if (depth > 16)
        return false;
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i)
    {
        Item item = ItemAt(menu, i);
        if (item.sub)
        {
            if (Selectable(item) && IsChoosable(item.sub, id, depth + 1))
                return true;
        }
        else if (item.id == id && Selectable(item))
            return true;
    }
    return false;
}

// The menu item's WM_MENUSELECT flags.
UINT SelectFlags(const Item& item, bool popup)
{
    UINT flags = item.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
    if (item.sub)
        flags |= MF_POPUP;
    if (popup)
        flags |= MF_HILITE;
    return flags;
}

void SendSelect(HWND owner, HMENU menu, int pos)
{
    Item item = ItemAt(menu, pos);
    const UINT idOrPos = item.sub ? static_cast<UINT>(pos) : item.id;
    SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(idOrPos, SelectFlags(item, true)), reinterpret_cast<LPARAM>(menu));
}

void SendMenuClosed(HWND owner)
{
    SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
}

} // namespace plat::user::menu

namespace
{

using namespace plat::user::menu;

// The shell's popup menu as a window (none installed: dismissed).
UINT ShellPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner)
{
    const auto& window = GetShellWindows().popupMenu;
    return window ? window(menu, flags, x, y, owner) : 0;
}

// The shell's loop of a menu bar (none installed: nothing chosen).
UINT ShellMenuBar(HWND top, HMENU bar, int pos, MenuBarOpen open)
{
    const auto& loop = GetShellWindows().menuBar;
    return loop ? loop(top, bar, pos, open) : 0;
}

std::function<std::vector<RECT>(HWND)>& MenuBarLayoutSlot()
{
    static auto* f = new std::function<std::vector<RECT>(HWND)>;
    return *f;
}

// The bar's menu loop ends; the chosen command is posted.
void CloseBarMenu(HWND top, UINT chosen)
{
    SendMenuClosed(top);
    SendMessage(top, WM_EXITMENULOOP, FALSE, 0);
    if (chosen)
        PostMessage(top, chosen >= 0xF000 ? WM_SYSCOMMAND : WM_COMMAND, chosen, 0);
}

} // namespace

namespace plat::user::menu
{

UINT TakeChoice(HMENU menu, bool* queued)
{
    UINT id = 0;
    *queued = interaction::TakePopupMenuChoice(&id);
    if (*queued && id && !IsChoosable(menu, id))
    {
        std::fprintf(stderr, "popup menu \"%s\": queued choice %u is not an enabled command of it; no choice\n",
                     Describe(menu).c_str(), id);
        id = 0;
    }
    return id;
}

bool OnKeyboardPath(const Item& item)
{
    return !(item.type & MFT_SEPARATOR) && !((item.type & MFT_BITMAP) && !item.sub);
}

// Separators take no place on the bar.
bool BarItemRect(HWND top, HMENU bar, int pos, RECT* out)
{
    const auto& layout = MenuBarLayoutSlot();
    if (!layout)
        return false;
    const std::vector<RECT> rects = layout(top);
    RECT window;
    GetWindowRect(top, &window);
    size_t k = 0;
    for (int i = 0; i < GetMenuItemCount(bar) && k < rects.size(); ++i)
    {
        if (ItemAt(bar, i).type & MFT_SEPARATOR)
            continue;
        if (i == pos)
        {
            *out = rects[k];
            OffsetRect(out, window.left, window.top);
            return true;
        }
        ++k;
    }
    return false;
}

} // namespace plat::user::menu

namespace plat
{

void SetMenuBarLayout(std::function<std::vector<RECT>(HWND)> layout)
{
    MenuBarLayoutSlot() = std::move(layout);
}

} // namespace plat

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS)
{
    if (!IsMenu(menu) || !IsWindow(owner))
    {
        SetLastError(!IsMenu(menu) ? 1401 /* ERROR_INVALID_MENU_HANDLE */ : kErrorInvalidWindowHandle);
        return FALSE;
    }
    const bool notify = !(flags & TPM_NONOTIFY);
    if (notify)
    {
        SendMessage(owner, WM_ENTERMENULOOP, TRUE, 0);
        SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    }
    interaction::Record record;
    record.kind = interaction::Kind::PopupMenu;
    record.owner = owner;
    record.caption = std::to_string(x) + "," + std::to_string(y);
    record.text = Describe(menu);
    record.flags = flags;
    bool queued = false;
    UINT id = TakeChoice(menu, &queued);
    const bool real = !queued && interaction::ShowsRealWindows();
    if (real)
        id = ShellPopupMenu(menu, flags, x, y, owner);
    record.answer = id ? std::to_string(id) : "none";
    record.answerQueued = queued;
    interaction::AddRecord(record);

    if (notify)
    {
        if (id && !real)
        {
            // The chosen item is selected before the menu closes, as a person would have done.
            const int n = GetMenuItemCount(menu);
            for (int i = 0; i < n; ++i)
                if (ItemAt(menu, i).id == id)
                    SendSelect(owner, menu, i);
        }
        SendMenuClosed(owner);
        SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
    }
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(id);
    // The system menu's commands are system commands.
    if (id && notify)
        PostMessage(owner, id >= 0xF000 ? WM_SYSCOMMAND : WM_COMMAND, id, 0);
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

BOOL EndMenu()
{
    // Headless menus close before TrackPopupMenu returns: only a real one can be open.
    if (const auto& end = GetShellWindows().endMenu)
        end();
    return TRUE;
}

BOOL GetMenuItemRect(HWND, HMENU menu, UINT item, LPRECT rect)
{
    const auto& itemRect = GetShellWindows().openMenuItemRect;
    return itemRect && itemRect(menu, item, rect) ? TRUE : FALSE;
}

BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT flags)
{
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_STATE;
    const BOOL byPosition = (flags & MF_BYPOSITION) != 0;
    if (!IsWindow(hwnd) || !GetMenuItemInfoA(menu, item, byPosition, &mii))
        return FALSE;
    const UINT state = (flags & MF_HILITE) ? (mii.fState | MFS_HILITE) : (mii.fState & ~MFS_HILITE);
    if (state == mii.fState)
        return TRUE;
    mii.fState = state;
    if (!SetMenuItemInfoA(menu, item, byPosition, &mii))
        return FALSE;
    // The bar shows the item's new state.
    if (GetMenu(hwnd) == menu)
        DrawMenuBar(hwnd);
    return TRUE;
}

namespace plat::user
{

// The menu bar reached from the keyboard (WM_SYSCOMMAND SC_KEYMENU): with a character, the bar item
// of that mnemonic opens with its first enabled item selected; without one (Alt or F10 alone), the
// first item of the bar is selected. The bar's menu
// loop then takes the keys (UserMenuWindow.cpp); the chosen command is posted as WM_COMMAND.
void RunMenuBarKeyboard(HWND hwnd, LPARAM key)
{
    HWND top = GetAncestor(hwnd, GA_ROOT);
    if (!top || (GetWindowLong(top, GWL_STYLE) & WS_CHILD))
        return;
    HMENU bar = GetMenu(top);
    const int count = bar ? GetMenuItemCount(bar) : 0;
    if (!bar || count <= 0)
        return;

    int barPos = -1;
    if (key)
    {
        const int want = std::tolower(static_cast<int>(key & 0xFF));
        for (int i = 0; i < count && barPos < 0; ++i)
            if (Mnemonic(ItemAt(bar, i).text) == want && Selectable(ItemAt(bar, i)))
                barPos = i;
        if (barPos < 0)
            return; // no item of that mnemonic: the key means nothing
    }
    else
    {
        for (int i = 0; i < count && barPos < 0; ++i)
            if (OnKeyboardPath(ItemAt(bar, i)))
                barPos = i;
        if (barPos < 0)
            return;
    }
    SendMessage(top, WM_ENTERMENULOOP, FALSE, 0);
    SendMessage(top, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    CloseBarMenu(top, ShellMenuBar(top, bar, barPos, key ? MenuBarOpen::ByKeyboard : MenuBarOpen::No));
}

// A click on the bar: the item under the point opens its menu (or, a command straight on the bar,
// is chosen).
void RunMenuBarMouse(HWND hwnd, POINT screen)
{
    HWND top = GetAncestor(hwnd, GA_ROOT);
    HMENU bar = top ? GetMenu(top) : nullptr;
    if (!bar || (GetWindowLong(top, GWL_STYLE) & WS_CHILD))
        return;
    int barPos = -1;
    RECT item;
    for (int i = 0; i < GetMenuItemCount(bar) && barPos < 0; ++i)
        if (BarItemRect(top, bar, i, &item) && PtInRect(&item, screen) && Selectable(ItemAt(bar, i)))
            barPos = i;
    if (barPos < 0)
        return;
    SendMessage(top, WM_ENTERMENULOOP, FALSE, 0);
    SendMessage(top, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    CloseBarMenu(top, ShellMenuBar(top, bar, barPos, MenuBarOpen::ByMouse));
}

} // namespace plat::user
