// The shell's windows: the message box, the file dialog and the popup menu as real windows of the
// platform, drawn by our own code. The window manager shows the message box and the popup menu
// through plat::ShellWindows (platform/win/UserServices.h), which InstallShellWindows fills at the
// platform's start-up; GetOpenFileName and GetSaveFileName are the shell's own.
#pragma once

#include "platform/kernel/WinTypes.h"
#include "platform/win/UserServices.h"

#include <string>
#include <vector>

namespace plat::shell
{

void InstallShellWindows();

} // namespace plat::shell

namespace plat::user
{

// A message box that returns the button chosen (UserMessageBox.cpp).
int RunMessageBoxWindow(HWND owner, const std::string& text, const std::string& caption, UINT type,
                        const std::vector<int>& buttons, int defaultButton);

} // namespace plat::user

namespace plat::user::menu
{

// The popup menu as a real window, tracked modally until a command is chosen (its id) or the menu
// is dismissed (0). The caller has sent WM_ENTERMENULOOP, WM_INITMENU and the first
// WM_INITMENUPOPUP and sends the closing notifications; this sends WM_INITMENUPOPUP for submenus and
// WM_MENUSELECT as the selection moves, unless TPM_NONOTIFY.
UINT RunPopupMenuWindow(HMENU menu, UINT flags, int x, int y, HWND owner);
// The menu loop of a window's menu bar (UserMenuWindow.cpp): the keys typed ahead headless, the
// menus as windows on a desktop.
UINT RunMenuBar(HWND top, HMENU bar, int pos, plat::MenuBarOpen open);
// GetMenuItemRect for a menu open as a window on this thread.
bool OpenMenuItemRect(HMENU menu, UINT pos, RECT* out);
// EndMenu: closes the thread's open menu window, if any.
bool EndMenuWindow();

} // namespace plat::user::menu
