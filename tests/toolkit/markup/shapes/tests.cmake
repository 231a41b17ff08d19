# Tests: Shapes and the image: point collections, rectangles, ellipses, lines, polygons, polylines and pictures, relative to this folder.
set(VEX_SOURCES
    MarkupImageTests.cpp
    MarkupShapeTests.cpp
)
