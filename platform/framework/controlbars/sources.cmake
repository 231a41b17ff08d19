# Sources of this part of the framework, relative to this folder.
set(VEX_SOURCES
    ControlBar.cpp
    FrameWndBars.cpp
    MiniDockFrameWnd.cpp
    ToolBar.cpp
)
