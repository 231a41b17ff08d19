# The tab sources (tabs, context headers, the tab strip), relative to this folder.
set(VEX_SOURCES
    XTPRibbonTab.cpp
    XTPRibbonTabContextHeader.cpp
    XTPRibbonControlTab.cpp
    XTPRibbonControlTabAccessible.cpp
)
