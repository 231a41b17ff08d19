# Test sources, relative to this folder.
set(VEX_SOURCES
    ControlCustomTests.cpp
    SpecialControlsTests.cpp
    ListControlsTests.cpp
    ControlExecuteTests.cpp
    ControlModelTests.cpp
    ControlPopupTests.cpp
    ControlsLayoutTests.cpp
    ControlsMenuTests.cpp
    ControlsTests.cpp
)
