# Tests: The mark-up text's parser and the builder's readers, relative to this folder.
set(VEX_SOURCES
    MarkupBuilderTests.cpp
    MarkupParserTests.cpp
)
