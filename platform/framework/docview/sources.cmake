# Sources of this part of the framework, relative to this folder.
set(VEX_SOURCES
    DocManager.cpp
    DocTemplate.cpp
    Document.cpp
    FrameWnd.cpp
    MDIChildWnd.cpp
    MDIFrameWnd.cpp
    MiniFrameWnd.cpp
    MultiDocTemplate.cpp
    OleDocument.cpp
    RecentFileList.cpp
    View.cpp
    WinAppDoc.cpp
)
