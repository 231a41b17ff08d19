# Sources of the paint-manager base and its sub paint managers, relative to this folder.
set(VEX_SOURCES
    XTPControlGalleryPaintManager.cpp
    XTPFramePaintManager.cpp
    XTPPaintManager.cpp
    XTPPaintManagerBars.cpp
    XTPPaintManagerControls.cpp
    XTPPaintManagerDraw.cpp
    XTPPaintManagerFont.cpp
    XTPProgressPaintManager.cpp
    XTPScrollBarPaintManager.cpp
)
