# Test sources, relative to this folder.
set(VEX_SOURCES
    MarkupContextInputTests.cpp
    MarkupContextTests.cpp
    MarkupDocumentRenderTests.cpp
    MarkupElementTestSupport.cpp
    MarkupEntryTests.cpp
    MarkupRenderTests.cpp
    MarkupToolTipScreenshotTests.cpp
    MarkupTypeRegistryTests.cpp
    MarkupTestTypes.cpp
)
