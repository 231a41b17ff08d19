# Sources of this platform area, relative to this folder.
set(VEX_SOURCES
    Archive.cpp
    CmdTarget.cpp
    CmdUI.cpp
    Coll.cpp
    Exceptions.cpp
    File.cpp
    MemFile.cpp
    Object.cpp
    StdioFile.cpp
    String.cpp
    ThreadLocal.cpp
    WinApp.cpp
    WinThread.cpp
    Wnd.cpp
)
