# Sources of the standard controls (buttons, statics, edits, scroll bars, list and combo boxes), relative to this folder.
set(VEX_SOURCES
    ButtonControl.cpp
    ComboBoxControl.cpp
    EditControl.cpp
    EditText.cpp
    ListBoxControl.cpp
    ScrollBarControl.cpp
    StaticControl.cpp
    WindowScrollBars.cpp
)
