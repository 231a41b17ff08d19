# Sources of this platform area, relative to this folder.
set(VEX_SOURCES
    UserFileDialogs.cpp
    UserFileDialogWindow.cpp
    UserMenuWindow.cpp
    UserMessageBox.cpp
    ShellWindows.cpp
    ShellExecute.cpp
)
