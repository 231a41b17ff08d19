# Sources of the common controls (header, list view, tree view, tab, tooltip, up-down, track bar, progress) and their shared item model, relative to this folder.
set(VEX_SOURCES
    CommonControlsSupport.cpp
    HeaderControl.cpp
    ItemControlSupport.cpp
    ListViewControl.cpp
    ProgressControl.cpp
    TabControl.cpp
    ToolTipControl.cpp
    TrackBarControl.cpp
    TreeViewControl.cpp
    TreeViewInput.cpp
    TreeViewPaint.cpp
    UpDownControl.cpp
)
