# Sources of the popup bars, relative to this folder.
set(VEX_SOURCES
    XTPPopupBar.cpp
    XTPPopupBarLayout.cpp
    XTPPopupBarTearOff.cpp
)
