# Tests: Sources of the standard controls (buttons, statics, edits, scroll bars, list and combo boxes), relative to this folder.
set(VEX_SOURCES
    ButtonTests.cpp
    ComboBoxTests.cpp
    EditTests.cpp
    ListBoxTests.cpp
    ListsInDialogTests.cpp
    ScrollBarTests.cpp
    StaticTests.cpp
)
