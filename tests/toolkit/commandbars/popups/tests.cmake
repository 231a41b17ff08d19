# Test sources, relative to this folder.
set(VEX_SOURCES
    PopupAnimationTests.cpp
    PopupBarTests.cpp
    PopupKeptSizesTests.cpp
    PopupTearOffTests.cpp
)
