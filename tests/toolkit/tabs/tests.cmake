# Test sources, relative to this folder. The toolkit foundation's test system and recording
# visual-styles library are shared with its tests, the control-test shell with the platform's.
set(VEX_SOURCES
    ../../platform/controls/ControlTestSupport.cpp
    ../common/FakeUxTheme.cpp
    ../common/TestSystem.cpp
    ScrollTabStripTests.cpp
    TabButtonsTests.cpp
    TabDrawingTests.cpp
    TabPagesTests.cpp
    TabScreenshotTests.cpp
    TabTestSupport.cpp
    ToolkitControlTest.cpp
    TreeCtrlKeyTests.cpp
    TreeCtrlMouseTests.cpp
    TreeCtrlPaintTests.cpp
    TreeCtrlTestSupport.cpp
)
