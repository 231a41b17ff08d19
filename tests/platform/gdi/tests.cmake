# Test sources of this area, relative to this folder.
set(VEX_SOURCES
    GdiObjectsTests.cpp
    GdiRegionTests.cpp
    GdiDrawingTests.cpp
    GdiPolygonTests.cpp
    GdiWidePenTests.cpp
    GdiBlitTests.cpp
    GdiRowPathTests.cpp
    GdiMsimg32Tests.cpp
    GdiTextTests.cpp
    GdiFramesTests.cpp
    GdiIconTests.cpp
    GdiPngTests.cpp
)
