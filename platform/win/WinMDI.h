// Multiple-document windows: the "MDICLIENT" class, the default procedures of MDI frames and
// children, and the system menu and menu-bar calls they rest on.
//
// An MDI frame holds one MDI client; the client creates, activates, arranges and destroys the
// children (WM_MDIxxx). While a child is maximised, its system menu (HBMMENU_SYSTEM) stands first
// in the frame's menu bar and its minimise, restore and close buttons (HBMMENU_MBAR_xxx, with the
// SC_ commands as ids) last, right-justified. The window list (children "&1 Title" ... "&9 Title",
// ids idFirstChild + n in creation order) follows a separator at the end of the window menu.
#pragma once
#include "platform/win/WinUser.h"

#define MDIS_ALLCHILDSTYLES 0x0001

#define MDITILE_VERTICAL 0x0000
#define MDITILE_HORIZONTAL 0x0001
#define MDITILE_SKIPDISABLED 0x0002
#define MDITILE_ZORDER 0x0004

// Bitmap items of a menu bar.
#define HBMMENU_CALLBACK ((HBITMAP)-1)
#define HBMMENU_SYSTEM ((HBITMAP)1)
#define HBMMENU_MBAR_RESTORE ((HBITMAP)2)
#define HBMMENU_MBAR_MINIMIZE ((HBITMAP)3)
#define HBMMENU_MBAR_CLOSE ((HBITMAP)5)
#define HBMMENU_MBAR_CLOSE_D ((HBITMAP)6)
#define HBMMENU_MBAR_MINIMIZE_D ((HBITMAP)7)

// WM_MENUCHAR answers (high word).
#define MNC_IGNORE 0
#define MNC_CLOSE 1
#define MNC_EXECUTE 2
#define MNC_SELECT 3

typedef struct tagCLIENTCREATESTRUCT
{
    HMENU hWindowMenu;
    UINT idFirstChild;
} CLIENTCREATESTRUCT, *LPCLIENTCREATESTRUCT;

typedef struct tagMDICREATESTRUCTA
{
    LPCSTR szClass;
    LPCSTR szTitle;
    HANDLE hOwner;
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;
    LPARAM lParam; // the child's WM_CREATE finds this structure in lpCreateParams
} MDICREATESTRUCTA, *LPMDICREATESTRUCTA, MDICREATESTRUCT, *LPMDICREATESTRUCT;

LRESULT DefFrameProc(HWND hwnd, HWND hwndMDIClient, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefMDIChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Ctrl+F4 closes, Ctrl+F6 and Ctrl+Shift+F6 cycle the active child of hwndClient.
BOOL TranslateMDISysAccel(HWND hwndClient, LPMSG msg);
HWND CreateMDIWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                     HWND hwndParent, HINSTANCE hInstance, LPARAM lParam);

// The window's system menu: a copy of the standard one made on first use and kept with the window;
// bRevert drops the copy (and answers null).
HMENU GetSystemMenu(HWND hwnd, BOOL bRevert);
// Repaints the menu bar of a top-level window.
BOOL DrawMenuBar(HWND hwnd);

namespace plat
{
// Registers the "MDICLIENT" class; the platform's start-up calls it.
void RegisterMdiClientClass();
} // namespace plat
