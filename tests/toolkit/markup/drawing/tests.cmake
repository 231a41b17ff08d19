# Tests: The drawing context and the brushes, relative to this folder.
set(VEX_SOURCES
    MarkupBrushTests.cpp
    MarkupDrawingContextTests.cpp
)
