# Shapes and the image: rectangles, ellipses, lines, polygons and polylines with their point collections, and pictures by file, resource or command, relative to this folder.
set(VEX_SOURCES
    XTPMarkupImage.cpp
    XTPMarkupPolygon.cpp
    XTPMarkupShape.cpp
)
