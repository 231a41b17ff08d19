# Test sources, relative to this folder.
set(VEX_SOURCES
    ColorManagerTests.cpp
#PENDING     DrawHelpersTests.cpp
    FakeUxTheme.cpp
#PENDING     ResourceManagerTests.cpp
#PENDING     ThemeManagerTests.cpp
#PENDING     SystemHelpersTests.cpp
    TestSystem.cpp
    WinThemeWrapperTests.cpp
)
