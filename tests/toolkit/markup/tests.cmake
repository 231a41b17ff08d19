# Test sources, relative to this folder.
set(VEX_SOURCES
    MarkupContextTests.cpp
    MarkupElementTestSupport.cpp
    MarkupRenderTests.cpp
    MarkupTestTypes.cpp
)
