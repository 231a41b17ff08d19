# Test sources, relative to this folder.
set(VEX_SOURCES
    ColorManagerTests.cpp
    DrawHelpersTests.cpp
    FakeUxTheme.cpp
    FrameworkDCTests.cpp
#PENDING     ResourceLoadersTests.cpp
#PENDING     ResourceManagerTests.cpp
    SystemHelpersTests.cpp
    TestSystem.cpp
#PENDING     ThemeManagerTests.cpp
    WinThemeWrapperTests.cpp
#PENDING     XTAuxDataTests.cpp
)
