# Sources of this part of the framework, relative to this folder.
set(VEX_SOURCES
    CmdTarget.cpp
    CmdUI.cpp
    DataExchange.cpp
    Dialog.cpp
    FileDialog.cpp
    WinApp.cpp
    WinThread.cpp
    Wnd.cpp
    WndGdi.cpp
    WndToolTips.cpp
)
