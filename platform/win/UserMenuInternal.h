// Menu items as the menu code reads them, and the notifications every way of choosing from a menu
// sends, for UserMenus.cpp (headless choices, the menu bar's keyboard) and the shell's popup menu
// window (platform/shell/UserMenuWindow.cpp).
#pragma once

#include "platform/win/WinUser.h"

#include <string>

namespace plat::user::menu
{

struct Item
{
    UINT id = 0;
    UINT state = 0;
    UINT type = 0;
    HMENU sub = nullptr;
    std::string text;
};

Item ItemAt(HMENU menu, int pos);
// Neither a separator nor grayed.
bool Selectable(const Item& item);
// The item's mnemonic, lower case: the character after a single '&' (0: none).
int Mnemonic(const std::string& text);
// "&Open|-|&Recent>|E&xit": the items as recorded for a popup menu.
std::string Describe(HMENU menu);
// A command item of the menu (or its submenus) that can be chosen.
bool IsChoosable(HMENU menu, UINT id, int depth = 0);
// WM_MENUSELECT for the item at pos (its position when it opens a submenu, else its id), and the
// one that says the menu closed.
void SendSelect(HWND owner, HMENU menu, int pos);
void SendMenuClosed(HWND owner);
// The queued choice for an open menu: 0 when none is queued or the one queued is not a command the
// menu offers (that is reported, as a script error); *queued says whether one was queued.
UINT TakeChoice(HMENU menu, bool* queued);
// The screen rectangle of the bar item at pos (false where the bar is not laid out).
bool BarItemRect(HWND top, HMENU bar, int pos, RECT* out);
// Whether the keys can select the bar item: not a separator, nor one of the maximised MDI child's
// minimise, restore and close glyphs (bitmaps without a menu).
bool OnKeyboardPath(const Item& item);
// The queued choice for an open menu: 0 when none is queued or the one queued is not a command the
// menu offers (that is reported, as a script error); *queued says whether one was queued.
UINT TakeChoice(HMENU menu, bool* queued);
// The screen rectangle of the bar item at pos (false where the bar is not laid out).
bool BarItemRect(HWND top, HMENU bar, int pos, RECT* out);
// Whether the keys can select the bar item: not a separator, nor one of the maximised MDI child's
// minimise, restore and close glyphs (bitmaps without a menu).
bool OnKeyboardPath(const Item& item);

} // namespace plat::user::menu
