# Test sources, relative to this folder.
set(VEX_SOURCES
    MarkupContextInputTests.cpp
    MarkupContextTests.cpp
    MarkupElementTestSupport.cpp
    MarkupRenderTests.cpp
    MarkupTestTypes.cpp
)
