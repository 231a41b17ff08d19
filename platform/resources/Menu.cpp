/*
 * Implements the Win32 menu functions on in-process objects. Menus live in one handle table and
 * items refer to submenus by handle, so a tree is walked by looking handles up again. The exported
 * A and W functions lead to shared templates that convert between the caller's characters and the
 * UTF-8 text kept in items. Functions that reach the table do so under one recursive lock, and the
 * internal helpers rely on their caller holding it. Menu resources and in-memory templates both
 * pass through CreateMenuFromTemplate, which builds the tree with the same objects.
 */
#include "platform/resources/Menu.h"

#include "platform/resources/ByteReader.h"
#include "platform/resources/HandleTable.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/ResourceText.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace plat
{
namespace
{

// The MF_ flags that describe an item's type, and those that describe its state.
constexpr UINT kTypeFlags = MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK | MFT_RADIOCHECK |
                            MFT_RIGHTORDER | MF_RIGHTJUSTIFY;
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
// Doubles as the failure result of the query functions and as the argument that tells
// SetMenuDefaultItem to clear the default.
constexpr UINT kNotFound = UINT(-1);
// Also limits the search by command and the walk through default items, which could otherwise go
// round a cycle without end.
constexpr int kMaxTemplateDepth = 32;

// One entry of a menu. `subMenu` is a handle, not ownership: it can outlive the menu it names, and
// GetMenu then returns null for it.
struct MenuItem
{
    UINT type = MFT_STRING;
    UINT state = 0;
    UINT id = 0;
    HMENU subMenu = nullptr;
    HBITMAP checkedBitmap = nullptr;
    HBITMAP uncheckedBitmap = nullptr;
    HBITMAP bitmap = nullptr; // MFT_BITMAP items and MIIM_BITMAP
    ULONG_PTR data = 0;
    std::string text;

    // MFT_STRING is 0 and cannot be tested as a bit, so a string item is one that has none of the
    // other three kinds.
    bool HasText() const { return !(type & (MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW)); }
};

struct MenuObject
{
    bool popup = false;
    std::vector<MenuItem> items;
};

// Recursive because the template parser calls CreateMenu and CreatePopupMenu, which lock again,
// while its own caller already holds the lock.
std::recursive_mutex& Lock()
{
    static std::recursive_mutex mutex;
    return mutex;
}

// The table has no locking of its own, so hold Lock() while using it. The first handle given out
// is 0x6D000010, the base plus one step of 16.
HandleTable<HMENU, MenuObject>& Menus()
{
    static HandleTable<HMENU, MenuObject> table(0x6D000000);
    return table;
}

// Gives null for a null, stale or foreign handle. The pointer stays good while other menus are
// added, because the table holds each object through its own unique_ptr, but not after this menu
// is removed.
MenuObject* GetMenu(HMENU h)
{
    return Menus().Get(h);
}

// The result of a search: the menu that directly holds the item, which may be a submenu of the one
// searched, and the index there. A null menu means not found. Inserting or erasing items in that
// menu makes the index out of date.
struct Located
{
    MenuObject* menu = nullptr;
    size_t index = 0;
    MenuItem* item() const { return menu ? &menu->items[index] : nullptr; }
};

// By command, an item matches before its submenu is searched; `depth` guards menus that contain
// themselves.
Located FindByCommand(MenuObject* menu, UINT id, int depth = 0)
{
    if (!menu || depth > kMaxTemplateDepth)
        return {};
    for (size_t i = 0; i < menu->items.size(); ++i)
    {
        const MenuItem& item = menu->items[i];
        if (!item.subMenu && item.id == id)
            return {menu, i};
        if (item.subMenu)
        {
            // The popup's own id is compared after its submenu has been searched, so a command
            // inside the submenu wins over a popup item with the same id.
            if (Located found = FindByCommand(GetMenu(item.subMenu), id, depth + 1); found.menu)
                return found;
            if (item.id == id)
                return {menu, i};
        }
    }
    return {};
}

// Positions count in the given menu alone, while a command is also looked for in its submenus.
Located Locate(HMENU h, UINT item, bool byPosition)
{
    MenuObject* menu = GetMenu(h);
    if (!menu)
        return {};
    if (byPosition)
        return item < menu->items.size() ? Located{menu, item} : Located{};
    return FindByCommand(menu, item);
}

// Removes the submenus before the menu itself, since the loop still reads this menu's items. A
// handle enters `seen` before the recursion, so a menu that contains itself ends there and one
// reached by two paths is destroyed once.
void Destroy(HMENU h, std::set<HMENU>& seen)
{
    MenuObject* menu = GetMenu(h);
    if (!menu || !seen.insert(h).second)
        return;
    for (const MenuItem& item : menu->items)
    {
        if (item.subMenu)
            Destroy(item.subMenu, seen);
    }
    Menus().Remove(h);
}

void DestroyTree(HMENU h)
{
    std::set<HMENU> seen;
    Destroy(h, seen);
}

// An item as the MF_ form of AppendMenu, InsertMenu and ModifyMenu describes it; `text` is the
// string already converted to UTF-8 (ignored unless the item is a string item).
bool ItemFromFlags(UINT flags, UINT_PTR idOrMenu, const void* newItem, const std::string& text, MenuItem& item)
{
    item = MenuItem();
    // MF_POPUP is not among the type flags and is dropped here; a non-null subMenu marks a popup
    // from now on, and GetMenuState puts the flag back.
    item.type = flags & kTypeFlags;
    item.state = flags & kStateFlags;
    if (flags & MF_POPUP)
    {
        item.subMenu = reinterpret_cast<HMENU>(idOrMenu);
        // An unknown submenu handle is refused before the item reaches a menu.
        if (!GetMenu(item.subMenu))
            return false;
        GetMenu(item.subMenu)->popup = true;
    }
    // For a popup this is the low 32 bits of the submenu's handle, the same rule ReadPlainItems
    // follows.
    item.id = UINT(idOrMenu);
    // The type decides what `newItem` is: a bitmap handle, the owner's data for an owner-drawn
    // item, or text that the caller has already converted. MF_BITMAP is tested first and so wins
    // when several of these flags are set.
    if (item.type & MF_BITMAP)
    {
        item.bitmap = static_cast<HBITMAP>(const_cast<void*>(newItem));
    }
    else if (item.type & MF_OWNERDRAW)
    {
        item.data = reinterpret_cast<ULONG_PTR>(newItem);
    }
    else if (!(item.type & MF_SEPARATOR))
    {
        item.text = text;
    }
    return true;
}

// Insert, Modify, ApplyInfo and SetMenuDefaultItem run this before they set a new default, so the
// earlier one in the same menu gives way. Submenus keep their own defaults.
void ClearDefault(MenuObject* menu)
{
    for (MenuItem& other : menu->items)
        other.state &= ~MFS_DEFAULT;
}

// Places the item before the one found. By command, that can be inside a submenu of `h`, and an
// unknown command fails.
bool Insert(HMENU h, UINT position, bool byPosition, MenuItem item)
{
    MenuObject* target = GetMenu(h);
    size_t index = 0;
    if (!target)
        return false;
    if (byPosition)
    {
        // A position past the end appends; AddItem passes UINT(-1) for this purpose.
        index = std::min<size_t>(position, target->items.size());
    }
    else
    {
        Located at = FindByCommand(target, position);
        if (!at.menu)
            return false;
        target = at.menu;
        index = at.index;
    }
    // Has to wait until the search has settled the target, as the default belongs to the menu that
    // receives the item.
    if (item.state & MFS_DEFAULT)
        ClearDefault(target);
    target->items.insert(target->items.begin() + std::ptrdiff_t(index), std::move(item));
    return true;
}

// Narrow text is taken as UTF-8 already and copied as it is; wide text is converted. Null gives an
// empty string.
template <typename Char>
std::string Utf8(const Char* text)
{
    if (!text)
        return std::string();
    if constexpr (sizeof(Char) == 1)
    {
        return text;
    }
    else
    {
        return WideToUtf8(text, std::wcslen(text));
    }
}

template <typename Char>
BOOL AddItem(HMENU h, UINT position, bool append, UINT flags, UINT_PTR id, const Char* text)
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    MenuItem item;
    // For the other kinds the pointer carries a handle or the owner's data, so reading it as
    // characters would follow a value that is no string.
    bool isString = !(flags & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR));
    if (!ItemFromFlags(flags, id, text, isString ? Utf8(text) : std::string(), item))
        return FALSE;
    if (append)
        return Insert(h, UINT(-1), true, std::move(item));
    bool byPosition = flags & MF_BYPOSITION;
    return Insert(h, position, byPosition, std::move(item));
}

template <typename Char>
BOOL Modify(HMENU h, UINT position, UINT flags, UINT_PTR id, const Char* text)
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    Located at = Locate(h, position, flags & MF_BYPOSITION);
    // Built apart from the stored item, so a failure leaves that one as it was. On success it
    // replaces the whole item, which means that check mark bitmaps set earlier return to null.
    MenuItem item;
    bool isString = !(flags & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR));
    if (!at.menu || !ItemFromFlags(flags, id, text, isString ? Utf8(text) : std::string(), item))
        return FALSE;
    // A replaced submenu goes with its item.
    if (at.item()->subMenu && at.item()->subMenu != item.subMenu)
        DestroyTree(at.item()->subMenu);
    if (item.state & MFS_DEFAULT)
        ClearDefault(at.menu);
    *at.item() = std::move(item);
    return TRUE;
}

// DeleteMenu and RemoveMenu differ in `destroySubMenu` alone: without it the submenu's handle
// stays alive for the caller to use again.
BOOL Remove(HMENU h, UINT position, UINT flags, bool destroySubMenu)
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    Located at = Locate(h, position, flags & MF_BYPOSITION);
    if (!at.menu)
        return FALSE;
    // Saved first because the erase destroys the item that holds it.
    HMENU sub = at.item()->subMenu;
    at.menu->items.erase(at.menu->items.begin() + std::ptrdiff_t(at.index));
    if (destroySubMenu && sub)
        DestroyTree(sub);
    return TRUE;
}

// Copies text into a caller's buffer of `capacity` characters, cut and terminated as the menu
// functions do; returns the number of characters copied.
template <typename Char>
int CopyText(const std::string& text, Char* buffer, size_t capacity)
{
    // Besides the null case, this keeps `capacity - 1` below from wrapping round to a huge value.
    if (!buffer || capacity == 0)
        return 0;
    if constexpr (sizeof(Char) == 1)
    {
        size_t n = Utf8PrefixLength(text.data(), text.size(), capacity - 1);
        std::memcpy(buffer, text.data(), n);
        buffer[n] = 0;
        return int(n);
    }
    else
    {
        std::wstring wide = Utf8ToWide(text.data(), text.size());
        // One place is kept for the terminator: with a capacity of 5, "Options" is cut to "Opti"
        // and 4 is returned.
        size_t n = std::min(wide.size(), capacity - 1);
        std::wmemcpy(buffer, wide.data(), n);
        buffer[n] = 0;
        return int(n);
    }
}

// Counts in the caller's character units, without the terminator: "é" has length 2 for the A
// functions and 1 for the W functions.
template <typename Char>
size_t TextLength(const std::string& text)
{
    if constexpr (sizeof(Char) == 1)
    {
        return text.size();
    }
    else
    {
        return Utf8ToWide(text.data(), text.size()).size();
    }
}

template <typename Info>
bool ValidInfoSize(const Info* info)
{
    // Callers built for older systems pass the structure without its last member.
    return info && (info->cbSize == sizeof(Info) || info->cbSize == offsetof(Info, hbmpItem));
}

// Each mask bit selects the fields to write, and fields that were not asked for keep the caller's
// values.
template <typename Info>
BOOL GetInfo(HMENU h, UINT position, BOOL byPosition, Info* info)
{
    using Char = std::remove_pointer_t<decltype(info->dwTypeData)>;
    std::lock_guard<std::recursive_mutex> lock(Lock());
    Located at = Locate(h, position, byPosition);
    if (!at.menu || !ValidInfoSize(info))
        return FALSE;
    const MenuItem& item = *at.item();
    UINT mask = info->fMask;
    // MIIM_TYPE is the older combined request for type and content together; MIIM_FTYPE,
    // MIIM_STRING and MIIM_BITMAP ask for the parts separately.
    if (mask & (MIIM_FTYPE | MIIM_TYPE))
        info->fType = item.type;
    if (mask & MIIM_STATE)
        info->fState = item.state;
    if (mask & MIIM_ID)
        info->wID = item.id;
    if (mask & MIIM_SUBMENU)
        info->hSubMenu = item.subMenu;
    if (mask & MIIM_CHECKMARKS)
    {
        info->hbmpChecked = item.checkedBitmap;
        info->hbmpUnchecked = item.uncheckedBitmap;
    }
    if (mask & MIIM_DATA)
        info->dwItemData = item.data;
    // A caller with the shorter structure has no hbmpItem, and writing it would go past the end of
    // that caller's memory.
    if ((mask & MIIM_BITMAP) && info->cbSize == sizeof(Info))
        info->hbmpItem = item.bitmap;
    // In the combined form dwTypeData carries the bitmap handle itself, not a pointer to text.
    if ((mask & MIIM_TYPE) && (item.type & MFT_BITMAP))
    {
        info->dwTypeData = reinterpret_cast<Char*>(item.bitmap);
    }
    else if (mask & (MIIM_TYPE | MIIM_STRING))
    {
        if (!item.HasText())
        {
            info->cch = 0;
        }
        else if (!info->dwTypeData || info->cch == 0)
        {
            // Without a buffer this is a length query. The terminator is not counted, so the
            // caller allocates one more than the result.
            info->cch = UINT(TextLength<Char>(item.text));
        }
        else
        {
            // `cch` goes in as the buffer's capacity with the terminator and comes out as the
            // number of characters copied.
            info->cch = UINT(CopyText(item.text, info->dwTypeData, info->cch));
        }
    }
    return TRUE;
}

// Changes just the fields that the mask names. `owner` is the menu that already holds the item, or
// null for an item not yet inserted.
template <typename Info>
void ApplyInfo(const Info* info, MenuItem& item, MenuObject* owner)
{
    UINT mask = info->fMask;
    if (mask & MIIM_TYPE)
    {
        item.type = info->fType;
        // Cleared first so that a string item turned into a separator or bitmap does not keep its
        // old text.
        item.text.clear();
        if (info->fType & MFT_BITMAP)
        {
            item.bitmap = reinterpret_cast<HBITMAP>(info->dwTypeData);
        }
        else if (!(info->fType & (MFT_SEPARATOR | MFT_OWNERDRAW)))
        {
            item.text = Utf8(info->dwTypeData);
        }
    }
    // This request can neither set nor clear MFT_BITMAP, because it brings no bitmap handle. A
    // bitmap item, 0x4, given MFT_RADIOCHECK, 0x200, ends up as 0x204.
    if (mask & MIIM_FTYPE)
        item.type = (item.type & MFT_BITMAP) | (info->fType & ~UINT(MFT_BITMAP));
    if (mask & MIIM_STRING)
        item.text = Utf8(info->dwTypeData);
    if (mask & MIIM_STATE)
    {
        // Must come before the state is stored: the item is itself in `owner`, so clearing
        // afterwards would remove the default just set.
        if ((info->fState & MFS_DEFAULT) && owner)
            ClearDefault(owner);
        item.state = info->fState;
    }
    if (mask & MIIM_ID)
        item.id = info->wID;
    if (mask & MIIM_SUBMENU)
    {
        // A null handle detaches the submenu. The one replaced is not destroyed here, unlike in
        // Modify.
        item.subMenu = info->hSubMenu;
        if (MenuObject* sub = GetMenu(item.subMenu))
            sub->popup = true;
    }
    if (mask & MIIM_CHECKMARKS)
    {
        item.checkedBitmap = info->hbmpChecked;
        item.uncheckedBitmap = info->hbmpUnchecked;
    }
    if (mask & MIIM_DATA)
        item.data = info->dwItemData;
    if ((mask & MIIM_BITMAP) && info->cbSize == sizeof(Info))
        item.bitmap = info->hbmpItem;
}

template <typename Info>
BOOL SetInfo(HMENU h, UINT position, BOOL byPosition, const Info* info)
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    Located at = Locate(h, position, byPosition);
    if (!at.menu || !ValidInfoSize(info))
        return FALSE;
    // Tested before ApplyInfo, so a bad submenu handle changes nothing in the item.
    if ((info->fMask & MIIM_SUBMENU) && info->hSubMenu && !GetMenu(info->hSubMenu))
        return FALSE;
    ApplyInfo(info, *at.item(), at.menu);
    return TRUE;
}

template <typename Info>
BOOL InsertInfo(HMENU h, UINT position, BOOL byPosition, const Info* info)
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    if (!GetMenu(h) || !ValidInfoSize(info))
        return FALSE;
    if ((info->fMask & MIIM_SUBMENU) && info->hSubMenu && !GetMenu(info->hSubMenu))
        return FALSE;
    MenuItem item;
    // No owner is passed, because the menu that receives the item is known only once Insert has
    // searched for it; Insert then clears the earlier default. Fields outside the mask keep
    // MenuItem's initial values.
    ApplyInfo(info, item, nullptr);
    return Insert(h, position, byPosition, std::move(item));
}

template <typename Char>
int GetString(HMENU h, UINT id, Char* buffer, int capacity, UINT flags)
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    Located at = Locate(h, id, flags & MF_BYPOSITION);
    // An item that is missing or has no text leaves an empty string in the buffer, so the caller
    // does not read old contents.
    if (!at.menu || !at.item()->HasText())
    {
        if (buffer && capacity > 0)
            buffer[0] = 0;
        return 0;
    }
    if (!buffer)
        return int(TextLength<Char>(at.item()->text));
    // The sign is tested before the cast, since a negative capacity would turn into a very large
    // size_t.
    return capacity > 0 ? CopyText(at.item()->text, buffer, size_t(capacity)) : 0;
}

// Template parsing. Both forms end each (sub)menu with an item that carries the end flag 0x80.
bool ReadPlainItems(ByteReader& r, HMENU menu, int depth)
{
    // The top level is depth 0, so nesting is accepted down to depth 32 and the whole template is
    // refused beyond it.
    if (depth > kMaxTemplateDepth)
        return false;
    while (true)
    {
        uint16_t flags = 0, id = 0;
        std::string text;
        if (!r.Word(flags))
            return false;
        // A popup entry has no id word. Reading one would take the first character of its text
        // instead.
        if (!(flags & MF_POPUP) && !r.Word(id))
            return false;
        if (!r.String(text))
            return false;
        MenuItem item;
        item.type = flags & kTypeFlags;
        // MF_END and MF_HILITE share the value 0x80. In a template the bit means the end of the
        // list, so it must not survive as a highlight.
        item.state = flags & kStateFlags & ~UINT(MF_END);
        item.id = id;
        // "MENUITEM SEPARATOR" is stored as an empty item with no flags and id 0.
        if (flags == 0 && id == 0 && text.empty())
            item.type |= MFT_SEPARATOR;
        item.text = std::move(text);
        if (flags & MF_POPUP)
        {
            // As with AppendMenu, a popup's id is its submenu's handle.
            item.subMenu = CreatePopupMenu();
            item.id = UINT(reinterpret_cast<uintptr_t>(item.subMenu));
            // Attached before its contents are read, so that if the recursion fails, DestroyTree
            // on the top menu reaches this submenu too.
            GetMenu(menu)->items.push_back(item);
            if (!ReadPlainItems(r, item.subMenu, depth + 1))
                return false;
        }
        else
        {
            GetMenu(menu)->items.push_back(std::move(item));
        }
        // Tested after the recursion because it ends this list, not the submenu's. A last popup
        // with flags 0x90 is followed by its own items, up to one with 0x80; then control returns
        // here and 0x90 closes the outer list.
        if (flags & MF_END)
            return true;
    }
}

bool ReadExItems(ByteReader& r, HMENU menu, int depth)
{
    if (depth > kMaxTemplateDepth)
        return false;
    while (true)
    {
        // Items start on a DWORD boundary, and the text before them can end at any word.
        r.Align(4);
        uint32_t type = 0, state = 0, id = 0, helpId = 0;
        uint16_t resInfo = 0;
        MenuItem item;
        if (!r.Dword(type) || !r.Dword(state) || !r.Dword(id) || !r.Word(resInfo) || !r.String(item.text))
            return false;
        // Type and state are full DWORDs in this form and are stored unmasked. A popup also keeps
        // the id from the template, where the plain form uses the submenu's handle.
        item.type = type;
        item.state = state;
        item.id = id;
        if (resInfo & 0x01)
        {
            // A popup has an aligned help id between its text and its first item. It is not kept,
            // but has to be read to reach that item.
            r.Align(4);
            if (!r.Dword(helpId))
                return false;
            item.subMenu = CreatePopupMenu();
            GetMenu(menu)->items.push_back(item);
            if (!ReadExItems(r, item.subMenu, depth + 1))
                return false;
        }
        else
        {
            GetMenu(menu)->items.push_back(std::move(item));
        }
        if (resInfo & 0x80)
            return true;
    }
}

} // namespace

// Builds a menu tree from a plain (version 0) or extended (version 1) template and returns its top
// handle, or null if the data is cut short or has another version.
HMENU CreateMenuFromTemplate(const void* data, size_t size)
{
    if (!data)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(Lock());
    ByteReader r(data, size);
    uint16_t version = 0, offset = 0;
    // The offset counts from the end of these two words: an extended header with offset 4 has its
    // help id skipped.
    if (!r.Word(version) || !r.Word(offset) || version > 1 || !r.Skip(offset))
        return nullptr;
    HMENU menu = CreateMenu();
    bool ok = version == 0 ? ReadPlainItems(r, menu, 0) : ReadExItems(r, menu, 0);
    if (!ok)
    {
        // Submenus are attached to their parents before being read, so this one call frees what
        // was built so far.
        DestroyTree(menu);
        return nullptr;
    }
    return menu;
}

} // namespace plat

using namespace plat;

HMENU WINAPI CreateMenu()
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    return Menus().Add(std::make_unique<MenuObject>());
}

HMENU WINAPI CreatePopupMenu()
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    auto menu = std::make_unique<MenuObject>();
    menu->popup = true;
    return Menus().Add(std::move(menu));
}

// Takes the submenus along. An item elsewhere that still names one of these handles is left as it
// is, and lookups through it find nothing.
BOOL WINAPI DestroyMenu(HMENU hMenu)
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    if (!GetMenu(hMenu))
        return FALSE;
    DestroyTree(hMenu);
    return TRUE;
}

BOOL WINAPI IsMenu(HMENU hMenu)
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    return GetMenu(hMenu) != nullptr;
}

BOOL WINAPI AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    // The position 0 is ignored when `append` is true.
    return AddItem(hMenu, 0, true, uFlags, uIDNewItem, lpNewItem);
}

BOOL WINAPI AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem)
{
    return AddItem(hMenu, 0, true, uFlags, uIDNewItem, lpNewItem);
}

BOOL WINAPI InsertMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    return AddItem(hMenu, uPosition, false, uFlags, uIDNewItem, lpNewItem);
}

BOOL WINAPI InsertMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem)
{
    return AddItem(hMenu, uPosition, false, uFlags, uIDNewItem, lpNewItem);
}

BOOL WINAPI ModifyMenuA(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    return Modify(hMnu, uPosition, uFlags, uIDNewItem, lpNewItem);
}

BOOL WINAPI ModifyMenuW(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem)
{
    return Modify(hMnu, uPosition, uFlags, uIDNewItem, lpNewItem);
}

BOOL WINAPI RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    return Remove(hMenu, uPosition, uFlags, false);
}

BOOL WINAPI DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    return Remove(hMenu, uPosition, uFlags, true);
}

int WINAPI GetMenuItemCount(HMENU hMenu)
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    MenuObject* menu = GetMenu(hMenu);
    return menu ? int(menu->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU hMenu, int nPos)
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    Located at = Locate(hMenu, UINT(nPos), true);
    // A negative position becomes a very large UINT and so is out of range in Locate as well.
    // Popup items report -1 in place of an id.
    if (nPos < 0 || !at.menu || at.item()->subMenu)
        return kNotFound;
    return at.item()->id;
}

UINT WINAPI GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    Located at = Locate(hMenu, uId, uFlags & MF_BYPOSITION);
    if (!at.menu)
        return kNotFound;
    const MenuItem& item = *at.item();
    UINT flags = item.type | item.state;
    // With five items and MF_GRAYED, 0x1, the result is 0x0511: the count 5, the flag, and
    // MF_POPUP, 0x10. Counts above 255 are reported as 255 to stay within their byte.
    if (MenuObject* sub = GetMenu(item.subMenu))
    {
        // A submenu's item count takes the high byte; only the low flags remain beside it.
        return UINT(std::min<size_t>(sub->items.size(), 0xFF)) << 8 | (flags & 0xFF) | MF_POPUP;
    }
    return flags;
}

int WINAPI GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags)
{
    return GetString(hMenu, uIDItem, lpString, cchMax, flags);
}

int WINAPI GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags)
{
    return GetString(hMenu, uIDItem, lpString, cchMax, flags);
}

HMENU WINAPI GetSubMenu(HMENU hMenu, int nPos)
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    Located at = Locate(hMenu, UINT(nPos), true);
    return nPos >= 0 && at.menu ? at.item()->subMenu : nullptr;
}

DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    Located at = Locate(hMenu, uIDCheckItem, uCheck & MF_BYPOSITION);
    if (!at.menu)
        return DWORD(-1);
    DWORD previous = at.item()->state & MF_CHECKED;
    // Takes just the check bit from uCheck, which may carry MF_BYPOSITION too.
    at.item()->state = (at.item()->state & ~UINT(MF_CHECKED)) | (uCheck & MF_CHECKED);
    return previous;
}

BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    Located at = Locate(hMenu, uIDEnableItem, uEnable & MF_BYPOSITION);
    // -1 stands for no such item, because 0 is a valid answer: the item was enabled before.
    if (!at.menu)
        return -1;
    UINT previous = at.item()->state & (MF_GRAYED | MF_DISABLED);
    at.item()->state = (at.item()->state & ~UINT(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return BOOL(previous);
}

BOOL WINAPI CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags)
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    MenuObject* menu = GetMenu(hmenu);
    size_t from = first, to = last, checked = check;
    if (!(flags & MF_BYPOSITION))
    {
        // By command, the three items must share one (sub)menu; positions are taken there.
        Located f = FindByCommand(menu, first), l = FindByCommand(menu, last), c = FindByCommand(menu, check);
        if (!f.menu || f.menu != l.menu || f.menu != c.menu)
            return FALSE;
        menu = f.menu;
        from = f.index;
        to = l.index;
        checked = c.index;
    }
    // Covers a bad handle, a reversed range and a range past the end before an item is changed.
    if (!menu || from > to || to >= menu->items.size())
        return FALSE;
    // With the range 2 to 4 and 3 chosen, item 3 gets the radio mark and 2 and 4 lose theirs. A
    // choice outside the range clears the whole range, and the function returns FALSE.
    for (size_t i = from; i <= to; ++i)
    {
        MenuItem& item = menu->items[i];
        if (i == checked)
        {
            item.type |= MFT_RADIOCHECK;
            item.state |= MFS_CHECKED;
        }
        else
        {
            item.state &= ~UINT(MFS_CHECKED);
        }
    }
    return checked >= from && checked <= to;
}

UINT WINAPI GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags)
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    MenuObject* menu = GetMenu(hMenu);
    // Each round goes one submenu deeper. The limit ends the walk for menus that contain
    // themselves, with -1 as the result.
    for (int depth = 0; menu && depth <= kMaxTemplateDepth; ++depth)
    {
        auto it = std::find_if(menu->items.begin(), menu->items.end(),
                               [](const MenuItem& item) { return item.state & MFS_DEFAULT; });
        if (it == menu->items.end())
            return kNotFound;
        if ((it->state & MFS_DISABLED) && !(gmdiFlags & GMDI_USEDISABLED))
            return kNotFound;
        MenuObject* sub = GetMenu(it->subMenu);
        if (sub && (gmdiFlags & GMDI_GOINTOPOPUPS))
        {
            // The submenu's own default, when it has one, is the answer.
            bool hasDefault = std::any_of(sub->items.begin(), sub->items.end(),
                                          [](const MenuItem& item) { return item.state & MFS_DEFAULT; });
            // Without a default in the submenu, the popup item itself is the answer.
            if (hasDefault)
            {
                menu = sub;
                continue;
            }
        }
        // The position counts within the menu where the walk stopped, which may be a submenu of
        // hMenu.
        return fByPos ? UINT(it - menu->items.begin()) : it->id;
    }
    return kNotFound;
}

BOOL WINAPI SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos)
{
    std::lock_guard<std::recursive_mutex> lock(Lock());
    MenuObject* menu = GetMenu(hMenu);
    if (!menu)
        return FALSE;
    if (uItem == kNotFound)
    {
        ClearDefault(menu);
        return TRUE;
    }
    // Only the menu's own items qualify, not those of its submenus.
    auto it = fByPos ? (uItem < menu->items.size() ? menu->items.begin() + std::ptrdiff_t(uItem) : menu->items.end())
                     : std::find_if(menu->items.begin(), menu->items.end(),
                                    [&](const MenuItem& item) { return item.id == uItem; });
    // Comes before ClearDefault so that a request for an unknown item leaves the present default
    // alone.
    if (it == menu->items.end())
        return FALSE;
    ClearDefault(menu);
    it->state |= MFS_DEFAULT;
    return TRUE;
}

BOOL WINAPI GetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOA lpmii)
{
    // The type of dwTypeData in the structure selects narrow or wide text in the shared template.
    return GetInfo(hmenu, item, fByPosition, lpmii);
}

BOOL WINAPI GetMenuItemInfoW(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOW lpmii)
{
    return GetInfo(hmenu, item, fByPosition, lpmii);
}

BOOL WINAPI SetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFOA lpmii)
{
    return SetInfo(hmenu, item, fByPositon, lpmii);
}

BOOL WINAPI SetMenuItemInfoW(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFOW lpmii)
{
    return SetInfo(hmenu, item, fByPositon, lpmii);
}

BOOL WINAPI InsertMenuItemA(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOA lpmi)
{
    return InsertInfo(hmenu, item, fByPosition, lpmi);
}

BOOL WINAPI InsertMenuItemW(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOW lpmi)
{
    return InsertInfo(hmenu, item, fByPosition, lpmi);
}

namespace
{

HMENU LoadMenuResource(HINSTANCE hInstance, HRSRC resource)
{
    HGLOBAL data = LoadResource(hInstance, resource);
    // The resource's size is the parser's bound, so a template cut short fails there.
    return data ? CreateMenuFromTemplate(LockResource(data), SizeofResource(hInstance, resource)) : nullptr;
}

HMENU LoadIndirect(const void* menuTemplate)
{
    // A template inside the store is read within its resource; other memory is the caller's word.
    const ResourceEntry* e = ResourceContaining(menuTemplate);
    auto p = static_cast<const BYTE*>(menuTemplate);
    // Inside a resource the bound is what remains after the pointer: a template 100 bytes into a
    // 400-byte resource gets 300. For other memory it is 16 MiB.
    return CreateMenuFromTemplate(menuTemplate, e ? size_t(e->data + e->size - p) : size_t(1) << 24);
}

} // namespace

HMENU WINAPI LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName)
{
    return LoadMenuResource(hInstance, FindResourceA(hInstance, lpMenuName, RT_MENU));
}

HMENU WINAPI LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName)
{
    // RT_MENU is type 4, written here as a wide name because FindResourceW takes its type that
    // way.
    return LoadMenuResource(hInstance, FindResourceW(hInstance, lpMenuName, MAKEINTRESOURCEW(4)));
}

// The A and W functions share one reader, as the strings in a menu template are 16-bit text in
// both cases.
HMENU WINAPI LoadMenuIndirectA(const MENUTEMPLATEA* lpMenuTemplate)
{
    return LoadIndirect(lpMenuTemplate);
}

HMENU WINAPI LoadMenuIndirectW(const MENUTEMPLATEW* lpMenuTemplate)
{
    return LoadIndirect(lpMenuTemplate);
}
