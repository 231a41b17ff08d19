# The ribbon bar's own sources (its layout, messages, drawing, metrics and control collection), relative to this folder.
set(VEX_SOURCES
    XTPRibbonMetrics.cpp
    XTPRibbonControls.cpp
    XTPRibbonBar.cpp
    XTPRibbonBarLayout.cpp
    XTPRibbonBarMessages.cpp
    XTPRibbonBarDraw.cpp
)
