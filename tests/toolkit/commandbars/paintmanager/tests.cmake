# Test sources, relative to this folder.
set(VEX_SOURCES
    ControlDrawingTests.cpp
    PaintManagerBarsTests.cpp
    PaintManagerColorTests.cpp
    PaintManagerDrawTests.cpp
    PaintManagerFontTests.cpp
    PaintManagerThemeTests.cpp
    ScrollBarDrawTests.cpp
)
