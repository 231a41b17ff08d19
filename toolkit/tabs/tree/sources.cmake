# The tree control with its multiple selection, relative to this folder.
set(VEX_SOURCES
    XTTreeBase.cpp
    XTTreeBaseInput.cpp
    XTTreeBasePaint.cpp
    XTTreeCtrl.cpp
)
