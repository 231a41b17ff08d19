# Sources of the toolkit foundation, relative to this folder: the start-up and the mark-up engine's
# slot here, the rest by concern in drawing/, images/, persistence/, hooks/, system/ and tooltip/.
set(VEX_SOURCES
    XTPMarkupSlot.cpp
    XTPToolkitStartup.cpp
)
