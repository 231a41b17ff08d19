# Sources of this platform area, relative to this folder.
set(VEX_SOURCES
    Controls.cpp
    ButtonControl.cpp
    StaticControl.cpp
    EditControl.cpp
    ScrollBarControl.cpp
    ListBoxControl.cpp
    ComboBoxControl.cpp
    TreeViewControl.cpp
    ListViewControl.cpp
    HeaderControl.cpp
    TabControl.cpp
    ToolTipControl.cpp
    UpDownControl.cpp
    TrackBarControl.cpp
    ProgressControl.cpp
)
