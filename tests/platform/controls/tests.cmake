# Test sources of this area, relative to this folder.
set(VEX_SOURCES
    ControlTestSupport.cpp
    ControlsTestSupport.cpp
    ListBoxTests.cpp
    ProgressTests.cpp
    ScrollBarTests.cpp
    TabControlTests.cpp
    ToolTipTests.cpp
    TrackBarTests.cpp
    UpDownTests.cpp
)
