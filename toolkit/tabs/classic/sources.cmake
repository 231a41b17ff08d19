# The classic tab controls: the tab control with its pages, scroll buttons and themes, and the flat tab strip, relative to this folder.
set(VEX_SOURCES
    XTScrollTabStrip.cpp
    XTScrollTabStripTheme.cpp
    XTTabBase.cpp
    XTTabBaseTheme.cpp
    XTTabCtrl.cpp
    XTTabCtrlButtons.cpp
    XTTabExBase.cpp
)
