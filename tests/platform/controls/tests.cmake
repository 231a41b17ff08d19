# Test sources of this area, relative to this folder.
set(VEX_SOURCES
    ControlsTestSupport.cpp
    ProgressTests.cpp
    TabControlTests.cpp
    ToolTipTests.cpp
    TrackBarTests.cpp
    UpDownTests.cpp
)
