# Test sources, relative to this folder.
set(VEX_SOURCES
    ScrollTabStripTests.cpp
    TabButtonsTests.cpp
    TabDrawingTests.cpp
    TabLayoutTests.cpp
    TabManagerInputTests.cpp
    TabManagerItemsTests.cpp
    TabManagerTestSupport.cpp
    TabPagesTests.cpp
    TabScreenshotTests.cpp
    TabTestSupport.cpp
    ToolkitControlTest.cpp
    TreeCtrlKeyTests.cpp
    TreeCtrlMouseTests.cpp
    TreeCtrlPaintTests.cpp
    TreeCtrlTestSupport.cpp
)
