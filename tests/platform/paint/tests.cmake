# Test sources of this area, relative to this folder.
set(VEX_SOURCES
    GdiPaintTests.cpp
    ScrollRowPathTests.cpp
)
