# Sources of this platform area, relative to this folder.
set(VEX_SOURCES
    GdiCaret.cpp
    GdiServices.cpp
    GdiWindowDC.cpp
    GdiPaint.cpp
    GdiNonClient.cpp
    GdiScroll.cpp
)
