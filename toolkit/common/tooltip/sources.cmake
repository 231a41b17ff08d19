# The tooltip context and its tip windows, relative to this folder.
set(VEX_SOURCES
    XTPToolTipContext.cpp
    XTPToolTipContextLooks.cpp
    XTPToolTipContextToolTip.cpp
)
