# Test support shared by the sub-folders: the tab manager's host and the toolkit control shell, relative to this folder.
set(VEX_SOURCES
    TabManagerTestSupport.cpp
    ToolkitControlTest.cpp
)
