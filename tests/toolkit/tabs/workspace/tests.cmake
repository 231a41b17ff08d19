# Tests: the MDI tab workspace: the tab client window, its groups and the strip control, relative to this folder.
set(VEX_SOURCES
    ControlTabWorkspaceTests.cpp
    TabClientWndTests.cpp
    TabWorkspaceScreenshotTests.cpp
    TabWorkspaceTestSupport.cpp
)
