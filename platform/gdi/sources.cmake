# Sources of this platform area, relative to this folder.
set(VEX_SOURCES
    GdiObjects.cpp
    GdiBitmaps.cpp
    GdiDC.cpp
    GdiRegions.cpp
    GdiRaster.cpp
    GdiRowOps.cpp
    GdiShapes.cpp
    GdiFonts.cpp
    GdiText.cpp
    GdiMsimg32.cpp
    GdiDrawText.cpp
    GdiFrames.cpp
    GdiIcons.cpp
    GdiImageList.cpp
    GdiPng.cpp
)
