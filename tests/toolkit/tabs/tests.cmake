# Test sources, relative to this folder.
set(VEX_SOURCES
    TabButtonsTests.cpp
    TabDrawingTests.cpp
    TabPagesTests.cpp
    TabScreenshotTests.cpp
    TabTestSupport.cpp
)
