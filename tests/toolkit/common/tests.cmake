# Test sources, relative to this folder.
set(VEX_SOURCES
    AccelKeysTests.cpp
    AccessibleTests.cpp
    ColorManagerTests.cpp
    DrawHelpersTests.cpp
    FrameworkDCTests.cpp
    NotificationConnectionTests.cpp
    PropExchangeTests.cpp
    ResourceLoadersTests.cpp
    ResourceManagerTests.cpp
    SoundManagerTests.cpp
    SystemHelpersTests.cpp
    ThemeManagerTests.cpp
    ToolkitStartupTests.cpp
    WinThemeWrapperTests.cpp
    XTAuxDataTests.cpp
)
