# Test sources, relative to this folder.
set(VEX_SOURCES
    ControlComboBoxTests.cpp
    ControlCustomTests.cpp
    SpecialControlsTests.cpp
    ListControlsTests.cpp
    ControlEditTests.cpp
    ControlExecuteTests.cpp
    ControlModelTests.cpp
    ControlPopupTests.cpp
    ControlsLayoutTests.cpp
    ControlsMenuTests.cpp
    ControlsTests.cpp
    EditWindowTests.cpp
)
