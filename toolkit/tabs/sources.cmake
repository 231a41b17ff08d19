# Sources of the tab controls, relative to this folder.
set(VEX_SOURCES
    XTTabBase.cpp
    XTTabBaseTheme.cpp
    XTTabCtrl.cpp
    XTTabCtrlButtons.cpp
    XTTabExBase.cpp
    XTScrollTabStrip.cpp
    XTScrollTabStripTheme.cpp
    XTTreeBase.cpp
    XTTreeBaseInput.cpp
    XTTreeBasePaint.cpp
    XTTreeCtrl.cpp
)
