# Test sources, relative to this folder.
set(VEX_SOURCES
    RibbonGroupTests.cpp
    RibbonGroupLayoutTests.cpp
    RibbonKeptSizesTests.cpp
    RibbonScrollingTests.cpp
    RibbonPopupsTests.cpp
)
