# Test sources, relative to this folder.
set(VEX_SOURCES
    ColorManagerTests.cpp
    DrawHelpersTests.cpp
    FrameworkDCTests.cpp
    ResourceLoadersTests.cpp
    ResourceManagerTests.cpp
    SystemHelpersTests.cpp
    ThemeManagerTests.cpp
    WinThemeWrapperTests.cpp
    XTAuxDataTests.cpp
)
