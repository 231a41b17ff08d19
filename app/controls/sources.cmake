# Sources of the editor's controls, relative to this folder.
set(VEX_SOURCES
    MemDC.cpp
    RangeSlider.cpp
    ScrolledDialogBar.cpp
    ValidateValue.cpp
)
