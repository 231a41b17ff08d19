# Test sources, relative to this folder.
set(VEX_SOURCES
    CommandBarAnimationTests.cpp
    CommandBarIdleDropTests.cpp
    CommandBarMouseTests.cpp
    CommandBarsKeyboardTests.cpp
    CommandBarTests.cpp
    CommandBarsDockingTests.cpp
    CommandBarTrackingTests.cpp
    DockContextTests.cpp
    DialogBarTests.cpp
    ToolBarTests.cpp
)
