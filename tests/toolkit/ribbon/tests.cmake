# Test sources, relative to this folder.
set(VEX_SOURCES
    RibbonTestSupport.cpp
    RibbonBarTests.cpp
    RibbonGroupTests.cpp
    RibbonGroupLayoutTests.cpp
    RibbonTabTests.cpp
    RibbonControlsTests.cpp
    RibbonControlTabTests.cpp
    RibbonPersistenceTests.cpp
    RibbonScrollingTests.cpp
    RibbonPopupsTests.cpp
    RibbonSystemMenuTests.cpp
)
