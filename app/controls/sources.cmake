# Sources of the editor's controls, relative to this folder.
set(VEX_SOURCES
    MemDC.cpp
    NewHeaderCtrl.cpp
    NewTreeListCtrl.cpp
    NewTreeListCtrlPaint.cpp
    RangeSlider.cpp
    ScrolledDialogBar.cpp
    TLFrame.cpp
    ValidateValue.cpp
)
