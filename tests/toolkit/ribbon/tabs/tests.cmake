# Test sources, relative to this folder.
set(VEX_SOURCES
    RibbonTabTests.cpp
    RibbonControlTabTests.cpp
)
