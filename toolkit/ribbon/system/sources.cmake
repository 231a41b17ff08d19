# The application menu's sources (the system button and its popup bar's controls), relative to this folder.
set(VEX_SOURCES
    XTPRibbonSystemButton.cpp
    XTPRibbonSystemPopupBarControls.cpp
)
