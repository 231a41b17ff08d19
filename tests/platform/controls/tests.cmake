# Test sources of this area, relative to this folder.
set(VEX_SOURCES
    ControlTestSupport.cpp
    ListBoxTests.cpp
    ComboBoxTests.cpp
)
