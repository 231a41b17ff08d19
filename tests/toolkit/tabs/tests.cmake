# Test sources, relative to this folder. The toolkit foundation's test system and recording
# visual-styles library are shared with its tests.
set(VEX_SOURCES
    ../common/FakeUxTheme.cpp
    ../common/TestSystem.cpp
    TabButtonsTests.cpp
    TabDrawingTests.cpp
    TabPagesTests.cpp
    TabScreenshotTests.cpp
    TabTestSupport.cpp
)
