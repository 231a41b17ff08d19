# The quick access toolbar's sources, relative to this folder.
set(VEX_SOURCES
    XTPRibbonQuickAccessControls.cpp
    XTPRibbonQuickAccessButtons.cpp
    XTPRibbonQuickAccessCommand.cpp
    XTPRibbonBarQuickAccess.cpp
)
