# Test sources, relative to this folder.
set(VEX_SOURCES
    MarkupObjectTests.cpp
    MarkupParserTests.cpp
    MarkupTestTypes.cpp
    MarkupTypeRegistryTests.cpp
    MarkupValueTests.cpp
)
