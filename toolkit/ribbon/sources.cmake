# The ribbon's sources, relative to this folder.
set(VEX_SOURCES
    XTPRibbonMetrics.cpp
    XTPRibbonScrollableBar.cpp
    XTPRibbonGroup.cpp
    XTPRibbonGroupPropExchange.cpp
    XTPRibbonGroups.cpp
    XTPRibbonGroupOption.cpp
    XTPRibbonGroupControlPopup.cpp
    XTPRibbonTab.cpp
    XTPRibbonTabContextHeader.cpp
    XTPRibbonControls.cpp
    XTPRibbonQuickAccessControls.cpp
    XTPRibbonQuickAccessButtons.cpp
    XTPRibbonControlTab.cpp
    XTPRibbonControlTabAccessible.cpp
    XTPRibbonBar.cpp
)
