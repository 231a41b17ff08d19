# Sources of the command bar, its manager, the status and message bars' models, relative to this
# folder.
set(VEX_SOURCES
    XTPCommandBar.cpp
    XTPCommandBarMessages.cpp
    XTPCommandBarPropExchange.cpp
    XTPCommandBarTracking.cpp
    XTPCommandBarAnimation.cpp
    XTPCommandBarIdle.cpp
    XTPCommandBarKeyboardTip.cpp
    XTPCommandBars.cpp
    XTPCustomizeDropSource.cpp
    XTPCommandBarsDocking.cpp
    XTPCommandBarsLayout.cpp
    XTPCommandBarsKeyboard.cpp
    XTPDockContext.cpp
    XTPToolBar.cpp
    XTPToolBarLayout.cpp
    XTPToolBarPropExchange.cpp
    XTPDockBar.cpp
    XTPMenuBar.cpp
    XTPMenuBarMDIButtons.cpp
    XTPMenuBarPropExchange.cpp
    XTPMessageBar.cpp
    XTPStatusBar.cpp
)
