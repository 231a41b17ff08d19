# Test sources, relative to this folder.
set(VEX_SOURCES
    MarkupBrushTests.cpp
    MarkupContextTests.cpp
    MarkupDrawingContextTests.cpp
    MarkupElementTestSupport.cpp
    MarkupElementTests.cpp
    MarkupFrameworkElementTests.cpp
    MarkupRenderTests.cpp
    MarkupStyleTests.cpp
    MarkupTextBlockTests.cpp
    MarkupObjectTests.cpp
    MarkupParserTests.cpp
    MarkupTestTypes.cpp
    MarkupTypeRegistryTests.cpp
    MarkupValueTests.cpp
)
