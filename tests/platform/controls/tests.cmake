# Test sources of this area, relative to this folder.
set(VEX_SOURCES
    ScrollBarTests.cpp
    ControlTestSupport.cpp
    ListBoxTests.cpp
    ComboBoxTests.cpp
)
