# Test sources, relative to this folder.
set(VEX_SOURCES
    ColorManagerTests.cpp
    DrawHelpersTests.cpp
    FakeUxTheme.cpp
    FrameworkDCTests.cpp
    SystemHelpersTests.cpp
    TestSystem.cpp
    ThemeManagerTests.cpp
    WinThemeWrapperTests.cpp
)
# Tests of the parts that wait for the platform (see toolkit/common/sources.cmake); add them with
# those parts: ResourceManagerTests.cpp, ResourceLoadersTests.cpp, XTAuxDataTests.cpp.
