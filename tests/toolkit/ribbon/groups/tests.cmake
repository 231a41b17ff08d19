# Test sources, relative to this folder.
set(VEX_SOURCES
    RibbonGroupTests.cpp
    RibbonGroupLayoutTests.cpp
    RibbonScrollingTests.cpp
    RibbonPopupsTests.cpp
)
