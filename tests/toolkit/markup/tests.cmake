# Test sources, relative to this folder.
set(VEX_SOURCES
    MarkupContextTests.cpp
    MarkupElementTestSupport.cpp
    MarkupEntryTests.cpp
    MarkupRenderTests.cpp
    MarkupTestTypes.cpp
)
