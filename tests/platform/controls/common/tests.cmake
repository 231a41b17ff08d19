# Tests: Sources of the common controls (header, list view, tree view, tab, tooltip, up-down, track bar, progress) and their shared item model, relative to this folder.
set(VEX_SOURCES
    HeaderTests.cpp
    ListViewTests.cpp
    ProgressTests.cpp
    TabControlTests.cpp
    ToolTipTests.cpp
    TrackBarTests.cpp
    TreeViewTests.cpp
    UpDownTests.cpp
)
