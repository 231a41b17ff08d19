# Test sources, relative to this folder.
set(VEX_SOURCES
    CommandBarAnimationTests.cpp
    CommandBarIdleDropTests.cpp
    CommandBarMouseTests.cpp
    CommandBarsKeyboardTests.cpp
    CommandBarTests.cpp
    CommandBarsDockingTests.cpp
    CommandBarTrackingTests.cpp
    CustomizeDropSourceTests.cpp
    DockContextTests.cpp
    LayoutManagerTests.cpp
    LayoutModelTests.cpp
    LayoutStreamTests.cpp
    LayoutTestSupport.cpp
    ToolBarTests.cpp
)
