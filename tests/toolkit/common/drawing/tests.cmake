# Tests: Drawing: the colour manager and themable colours, drawing helpers and DC guards, buffer and memory DCs, the visual-styles wrapper and the theme manager, the rich-edit renderer, relative to this folder.
set(VEX_SOURCES
    ColorManagerTests.cpp
    DrawHelpersTests.cpp
    FrameworkDCTests.cpp
    RichRenderTests.cpp
    ThemeManagerTests.cpp
    WinThemeWrapperTests.cpp
)
