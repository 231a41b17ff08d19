# Sources of the command bar, its manager, the status and message bars' models, relative to this
# folder.
set(VEX_SOURCES
    XTPCommandBar.cpp
    XTPCommandBarMessages.cpp
    XTPCommandBarTracking.cpp
    XTPCommandBarAnimation.cpp
    XTPCommandBarIdle.cpp
    XTPCommandBarKeyboardTip.cpp
    XTPCommandBars.cpp
    XTPCommandBarsDocking.cpp
    XTPCommandBarsKeyboard.cpp
    XTPDockContext.cpp
    XTPToolBar.cpp
    XTPToolBarLayout.cpp
    XTPDialogBar.cpp
    XTPDockBar.cpp
    XTPMessageBar.cpp
    XTPStatusBar.cpp
)
