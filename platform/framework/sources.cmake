# Sources of this platform area, relative to this folder.
set(VEX_SOURCES
    CmdTarget.cpp
    CmdUI.cpp
    Object.cpp
    ThreadLocal.cpp
)
