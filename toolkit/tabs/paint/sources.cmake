# The tab paint manager: options, layouts and drawing, its appearance and colour sets, relative to this folder.
set(VEX_SOURCES
    XTPTabAppearanceSet.cpp
    XTPTabColorSet.cpp
    XTPTabPaintManager.cpp
    XTPTabPaintManagerDraw.cpp
    XTPTabPaintManagerLayout.cpp
)
