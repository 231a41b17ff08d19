// The resource store: modules, FindResource and the loaders, menus and accelerators.
#pragma once
#include "platform/gdi/WinGdi.h"
#include "platform/kernel/WinTypes.h"
#include "platform/resources/ResourceDefs.h"

// Resource types.
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_MESSAGETABLE MAKEINTRESOURCE(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_ANICURSOR MAKEINTRESOURCE(21)
#define RT_ANIICON MAKEINTRESOURCE(22)
#define RT_HTML MAKEINTRESOURCE(23)
#define RT_MANIFEST MAKEINTRESOURCE(24)
#define RT_TOOLBAR MAKEINTRESOURCE(241)

typedef BOOL(CALLBACK* ENUMRESTYPEPROCA)(HMODULE hModule, LPSTR lpType, LONG_PTR lParam);
typedef BOOL(CALLBACK* ENUMRESNAMEPROCA)(HMODULE hModule, LPCSTR lpType, LPSTR lpName, LONG_PTR lParam);
typedef BOOL(CALLBACK* ENUMRESLANGPROCA)(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage,
                                         LONG_PTR lParam);

// A null module is the program's. Names are ordinals (MAKEINTRESOURCE) or strings, "#123" meaning
// ordinal 123; string names compare without case. The language falls back from the exact one to the
// same primary language, then neutral, then any.
HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
HRSRC WINAPI FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType);
HRSRC WINAPI FindResourceExA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage);
HRSRC WINAPI FindResourceExW(HMODULE hModule, LPCWSTR lpType, LPCWSTR lpName, WORD wLanguage);
HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID WINAPI LockResource(HGLOBAL hResData);
DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo);
BOOL WINAPI FreeResource(HGLOBAL hResData);
BOOL WINAPI EnumResourceTypesA(HMODULE hModule, ENUMRESTYPEPROCA lpEnumFunc, LONG_PTR lParam);
BOOL WINAPI EnumResourceNamesA(HMODULE hModule, LPCSTR lpType, ENUMRESNAMEPROCA lpEnumFunc, LONG_PTR lParam);
BOOL WINAPI EnumResourceLanguagesA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, ENUMRESLANGPROCA lpEnumFunc,
                                   LONG_PTR lParam);

// Strings live in blocks of 16 (block id = id / 16 + 1). The result is the length copied, without
// the terminator; a longer string is cut to cchBufferMax - 1 characters. LoadStringW with
// cchBufferMax 0 stores a read-only pointer to the string (not terminated) in *lpBuffer.
int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);
int WINAPI LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax);

// Picks the image of an icon or cursor group directory that best fits the size (0: the system
// size) and returns its resource id, or 0 (LR_ flags: platform/gdi/WinGdi.h).
int WINAPI LookupIconIdFromDirectoryEx(PBYTE presbits, BOOL fIcon, int cxDesired, int cyDesired, UINT Flags);
int WINAPI LookupIconIdFromDirectory(PBYTE presbits, BOOL fIcon);

// Menus.
#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_CHECKMARKS 0x00000008
#define MIIM_TYPE 0x00000010
#define MIIM_DATA 0x00000020
#define MIIM_STRING 0x00000040
#define MIIM_BITMAP 0x00000080
#define MIIM_FTYPE 0x00000100

#define GMDI_USEDISABLED 0x0001L
#define GMDI_GOINTOPOPUPS 0x0002L

typedef struct tagMENUITEMINFOA
{
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPSTR dwTypeData;
    UINT cch;
    HBITMAP hbmpItem;
} MENUITEMINFOA, *LPMENUITEMINFOA;
typedef const MENUITEMINFOA* LPCMENUITEMINFOA;

typedef struct tagMENUITEMINFOW
{
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPWSTR dwTypeData;
    UINT cch;
    HBITMAP hbmpItem;
} MENUITEMINFOW, *LPMENUITEMINFOW;
typedef const MENUITEMINFOW* LPCMENUITEMINFOW;

typedef MENUITEMINFOA MENUITEMINFO;
typedef LPMENUITEMINFOA LPMENUITEMINFO;
typedef LPCMENUITEMINFOA LPCMENUITEMINFO;
typedef void MENUTEMPLATEA;
typedef void MENUTEMPLATEW;
typedef MENUTEMPLATEA* LPMENUTEMPLATEA;
typedef MENUTEMPLATEW* LPMENUTEMPLATEW;

HMENU WINAPI CreateMenu();
HMENU WINAPI CreatePopupMenu();
BOOL WINAPI DestroyMenu(HMENU hMenu); // destroys its submenus too
BOOL WINAPI IsMenu(HMENU hMenu);
// uIDNewItem is the command id, or the submenu's HMENU with MF_POPUP; lpNewItem is the text for
// MF_STRING, the HBITMAP for MF_BITMAP and the item data for MF_OWNERDRAW.
BOOL WINAPI AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL WINAPI AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
BOOL WINAPI InsertMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL WINAPI InsertMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
BOOL WINAPI ModifyMenuA(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL WINAPI ModifyMenuW(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
BOOL WINAPI RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags); // keeps a submenu alive
BOOL WINAPI DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags); // destroys a submenu
int WINAPI GetMenuItemCount(HMENU hMenu);
UINT WINAPI GetMenuItemID(HMENU hMenu, int nPos); // (UINT)-1 for a submenu
UINT WINAPI GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
int WINAPI GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
int WINAPI GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags);
HMENU WINAPI GetSubMenu(HMENU hMenu, int nPos);
DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);   // previous state or (DWORD)-1
BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable); // previous state or -1
BOOL WINAPI CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags);
UINT WINAPI GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags);
BOOL WINAPI SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos);
BOOL WINAPI GetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOA lpmii);
BOOL WINAPI GetMenuItemInfoW(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOW lpmii);
BOOL WINAPI SetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFOA lpmii);
BOOL WINAPI SetMenuItemInfoW(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFOW lpmii);
BOOL WINAPI InsertMenuItemA(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOA lpmi);
BOOL WINAPI InsertMenuItemW(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOW lpmi);
HMENU WINAPI LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName);
HMENU WINAPI LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName);
HMENU WINAPI LoadMenuIndirectA(const MENUTEMPLATEA* lpMenuTemplate);
HMENU WINAPI LoadMenuIndirectW(const MENUTEMPLATEW* lpMenuTemplate);

// Accelerators.
#define FVIRTKEY TRUE
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

typedef struct tagACCEL
{
    BYTE fVirt;
    WORD key;
    WORD cmd;
} ACCEL, *LPACCEL;

HACCEL WINAPI CreateAcceleratorTableA(LPACCEL paccel, int cAccel);
HACCEL WINAPI CreateAcceleratorTableW(LPACCEL paccel, int cAccel);
// With a null lpAccelDst (or cAccelEntries 0) returns the table's size; else copies up to
// cAccelEntries entries and returns how many.
int WINAPI CopyAcceleratorTableA(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries);
int WINAPI CopyAcceleratorTableW(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries);
BOOL WINAPI DestroyAcceleratorTable(HACCEL hAccel);
HACCEL WINAPI LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName);
HACCEL WINAPI LoadAcceleratorsW(HINSTANCE hInstance, LPCWSTR lpTableName);

// The 8-bit build's generic names.
inline HRSRC FindResource(HMODULE m, LPCSTR name, LPCSTR type)
{
    return FindResourceA(m, name, type);
}
inline HRSRC FindResourceEx(HMODULE m, LPCSTR type, LPCSTR name, WORD lang)
{
    return FindResourceExA(m, type, name, lang);
}
inline BOOL EnumResourceTypes(HMODULE m, ENUMRESTYPEPROCA f, LONG_PTR p)
{
    return EnumResourceTypesA(m, f, p);
}
inline BOOL EnumResourceNames(HMODULE m, LPCSTR t, ENUMRESNAMEPROCA f, LONG_PTR p)
{
    return EnumResourceNamesA(m, t, f, p);
}
inline BOOL EnumResourceLanguages(HMODULE m, LPCSTR t, LPCSTR n, ENUMRESLANGPROCA f, LONG_PTR p)
{
    return EnumResourceLanguagesA(m, t, n, f, p);
}
inline int LoadString(HINSTANCE h, UINT id, LPSTR buf, int max)
{
    return LoadStringA(h, id, buf, max);
}
inline BOOL AppendMenu(HMENU m, UINT f, UINT_PTR id, LPCSTR s)
{
    return AppendMenuA(m, f, id, s);
}
inline BOOL InsertMenu(HMENU m, UINT p, UINT f, UINT_PTR id, LPCSTR s)
{
    return InsertMenuA(m, p, f, id, s);
}
inline BOOL ModifyMenu(HMENU m, UINT p, UINT f, UINT_PTR id, LPCSTR s)
{
    return ModifyMenuA(m, p, f, id, s);
}
inline int GetMenuString(HMENU m, UINT id, LPSTR s, int max, UINT f)
{
    return GetMenuStringA(m, id, s, max, f);
}
inline BOOL GetMenuItemInfo(HMENU m, UINT i, BOOL p, LPMENUITEMINFOA mii)
{
    return GetMenuItemInfoA(m, i, p, mii);
}
inline BOOL SetMenuItemInfo(HMENU m, UINT i, BOOL p, LPCMENUITEMINFOA mii)
{
    return SetMenuItemInfoA(m, i, p, mii);
}
inline BOOL InsertMenuItem(HMENU m, UINT i, BOOL p, LPCMENUITEMINFOA mii)
{
    return InsertMenuItemA(m, i, p, mii);
}
inline HMENU LoadMenu(HINSTANCE h, LPCSTR name)
{
    return LoadMenuA(h, name);
}
inline HMENU LoadMenuIndirect(const MENUTEMPLATEA* t)
{
    return LoadMenuIndirectA(t);
}
inline HACCEL CreateAcceleratorTable(LPACCEL a, int n)
{
    return CreateAcceleratorTableA(a, n);
}
inline int CopyAcceleratorTable(HACCEL h, LPACCEL a, int n)
{
    return CopyAcceleratorTableA(h, a, n);
}
inline HACCEL LoadAccelerators(HINSTANCE h, LPCSTR name)
{
    return LoadAcceleratorsA(h, name);
}

// Images: bitmaps, icons and cursors from a module's resources or from files. A null module with a
// system id (IDI_*, IDC_*) gives the system's shared image. LoadIcon, LoadCursor and LoadImage with
// LR_SHARED hand out one shared handle per module and name; DestroyIcon must not be called on it.
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define LR_LOADFROMFILE 0x00000010
#define LR_LOADTRANSPARENT 0x00000020
#define LR_CREATEDIBSECTION 0x00002000

HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName);
HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);
// cx, cy 0: the image's own size (bitmaps), the system size with LR_DEFAULTSIZE or for resource
// icons and cursors, else the size of the first image of a file.
HANDLE WINAPI LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad);
inline HBITMAP LoadBitmap(HINSTANCE h, LPCSTR name)
{
    return LoadBitmapA(h, name);
}
inline HICON LoadIcon(HINSTANCE h, LPCSTR name)
{
    return LoadIconA(h, name);
}
inline HCURSOR LoadCursor(HINSTANCE h, LPCSTR name)
{
    return LoadCursorA(h, name);
}
inline HANDLE LoadImage(HINSTANCE h, LPCSTR name, UINT type, int cx, int cy, UINT flags)
{
    return LoadImageA(h, name, type, cx, cy, flags);
}
