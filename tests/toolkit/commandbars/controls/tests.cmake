# Test sources, relative to this folder.
set(VEX_SOURCES
    ControlCustomTests.cpp
    SpecialControlsTests.cpp
    ControlExecuteTests.cpp
    ControlModelTests.cpp
    ControlPopupTests.cpp
    ControlProgressTests.cpp
    ControlsLayoutTests.cpp
    ControlsMenuTests.cpp
    ControlsTests.cpp
    ScrollBaseTests.cpp
)
