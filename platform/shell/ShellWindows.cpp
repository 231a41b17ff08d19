// The shell's windows, installed into the window manager.
#include "platform/shell/ShellWindows.h"

#include "platform/win/UserServices.h"

namespace plat::shell
{

void InstallShellWindows()
{
    ShellWindows windows;
    windows.messageBox = &user::RunMessageBoxWindow;
    windows.popupMenu = &user::menu::RunPopupMenuWindow;
    windows.menuBar = &user::menu::RunMenuBar;
    windows.openMenuItemRect = &user::menu::OpenMenuItemRect;
    windows.endMenu = &user::menu::EndMenuWindow;
    SetShellWindows(std::move(windows));
}

} // namespace plat::shell
