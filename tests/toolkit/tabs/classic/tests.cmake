# Tests: The classic tab controls: the tab control with its pages, scroll buttons and themes, and the flat tab strip, relative to this folder.
set(VEX_SOURCES
    ScrollTabStripTests.cpp
    TabButtonsTests.cpp
    TabDrawingTests.cpp
    TabPagesTests.cpp
    TabScreenshotTests.cpp
    TabTestSupport.cpp
)
