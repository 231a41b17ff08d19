# Test sources of this area, relative to this folder.
set(VEX_SOURCES
    EveryControlDialogTests.cpp
    ParentDestroysControlTests.cpp
    PrintedControlsTests.cpp
)
