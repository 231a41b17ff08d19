# Test sources, relative to this folder.
set(VEX_SOURCES
    ColorManagerTests.cpp
    DrawHelpersTests.cpp
    FakeUxTheme.cpp
    ResourceManagerTests.cpp
    SystemHelpersTests.cpp
    TestSystem.cpp
    WinThemeWrapperTests.cpp
)
