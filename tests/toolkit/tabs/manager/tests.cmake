# Tests: The window-less tab manager: its tabs, input loops and navigate buttons, relative to this folder.
set(VEX_SOURCES
    TabManagerInputTests.cpp
    TabManagerItemsTests.cpp
    TabManagerMarkupTests.cpp
)
