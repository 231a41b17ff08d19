# Test sources, relative to this folder.
set(VEX_SOURCES
    ControlComboBoxGalleryTests.cpp
    ControlComboBoxTests.cpp
    ControlEditTests.cpp
    EditWindowTests.cpp
)
