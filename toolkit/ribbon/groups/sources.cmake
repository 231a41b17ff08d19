# The group sources (the group model, its layout, the scrollable mix-in and the popups that show groups), relative to this folder.
set(VEX_SOURCES
    XTPRibbonScrollableBar.cpp
    XTPRibbonGroup.cpp
    XTPRibbonGroupLayout.cpp
    XTPRibbonGroupPropExchange.cpp
    XTPRibbonGroups.cpp
    XTPRibbonGroupOption.cpp
    XTPRibbonGroupControlPopup.cpp
    XTPRibbonPopups.cpp
)
