# Test sources, relative to this folder.
set(VEX_SOURCES
    ThemesStartupTests.cpp
    Office2003ThemeSupport.cpp
    Office2003ThemeMetricsTests.cpp
    Office2003ThemeDrawingTests.cpp
)
