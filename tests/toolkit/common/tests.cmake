# Test sources, relative to this folder.
set(VEX_SOURCES
    AccelKeysTests.cpp
    AccessibleTests.cpp
    ColorManagerTests.cpp
    DrawHelpersTests.cpp
    FakeUxTheme.cpp
    FrameworkDCTests.cpp
    PropExchangeTests.cpp
    ResourceLoadersTests.cpp
    ResourceManagerTests.cpp
    SoundManagerTests.cpp
    SystemHelpersTests.cpp
    TestSystem.cpp
    ThemeManagerTests.cpp
    WinThemeWrapperTests.cpp
    XTAuxDataTests.cpp
)
