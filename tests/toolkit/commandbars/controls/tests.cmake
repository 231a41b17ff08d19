# Test sources, relative to this folder.
set(VEX_SOURCES
    ControlComboBoxGalleryTests.cpp
    ControlComboBoxTests.cpp
    ControlCustomTests.cpp
    ControlEditTests.cpp
    ControlExecuteTests.cpp
    ControlGalleryTests.cpp
    ControlModelTests.cpp
    ControlPopupTests.cpp
    ControlProgressTests.cpp
    ControlsLayoutTests.cpp
    ControlsMenuTests.cpp
    ControlsTests.cpp
    EditWindowTests.cpp
    ScrollBaseTests.cpp
)
