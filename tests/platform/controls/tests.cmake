# Test sources of this area, relative to this folder.
set(VEX_SOURCES
    ButtonTestSupport.cpp
    ControlTestSupport.cpp
    ButtonTests.cpp
    ListBoxTests.cpp
    ScrollBarTests.cpp
    StaticTests.cpp
    ControlsTestSupport.cpp
    ProgressTests.cpp
    TabControlTests.cpp
    ToolTipTests.cpp
    TrackBarTests.cpp
    UpDownTests.cpp
    TreeViewTests.cpp
    HeaderTests.cpp
    ListViewTests.cpp
)
