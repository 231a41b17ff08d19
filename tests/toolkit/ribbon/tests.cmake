# Test sources, relative to this folder.
set(VEX_SOURCES
    RibbonTestSupport.cpp
    RibbonBarTests.cpp
    RibbonBarLayoutTests.cpp
    RibbonBarPersistenceTests.cpp
    RibbonControlsTests.cpp
    RibbonPersistenceTests.cpp
)
