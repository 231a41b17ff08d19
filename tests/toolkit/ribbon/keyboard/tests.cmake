# Test sources, relative to this folder.
set(VEX_SOURCES
    RibbonKeyboardTests.cpp
)
