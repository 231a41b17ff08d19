# The keyboard sources (key tips, typed tips, the arrow keys of the ribbon bar and of the popups that
# show its groups), relative to this folder.
set(VEX_SOURCES
    XTPRibbonKeyboard.cpp
    XTPRibbonBarKeyboard.cpp
    XTPRibbonPopupsKeyboard.cpp
)
