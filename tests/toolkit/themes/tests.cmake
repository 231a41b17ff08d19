# Test sources, relative to this folder.
set(VEX_SOURCES
    ThemeTestSupport.cpp
    ThemesStartupTests.cpp
    ShellReferenceTests.cpp
    DefaultThemeTests.cpp
    OfficeThemeTests.cpp
    EveryThemeTests.cpp
    Office2003ThemeSupport.cpp
    Office2003ThemeMetricsTests.cpp
    Office2003ThemeDrawingTests.cpp
    Office2007ThemeSupport.cpp
    Office2007ThemeMetricsTests.cpp
    Office2007ThemeDrawingTests.cpp
    RibbonThemeTests.cpp
)
