# Tests: The value classes: booleans, numbers, enumerations, colours and their names, thickness, points, strings, fonts, relative to this folder.
set(VEX_SOURCES
    MarkupValueTests.cpp
)
