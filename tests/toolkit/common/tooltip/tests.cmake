# Tests: the tooltip context and its tip windows, relative to this folder.
set(VEX_SOURCES
    ToolTipFilterTests.cpp
    ToolTipLooksTests.cpp
    ToolTipScreenshotTests.cpp
    ToolTipTestSupport.cpp
    ToolTipWindowTests.cpp
)
