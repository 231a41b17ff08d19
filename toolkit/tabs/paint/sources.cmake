# The tab paint manager: options, layouts and drawing, its appearance and colour sets, relative to this folder.
set(VEX_SOURCES
    XTPTabAppearanceSet.cpp
    XTPTabAppearanceSet2007.cpp
    XTPTabAppearanceSetShapes.cpp
    XTPTabAppearanceSetVisio.cpp
    XTPTabColorSet.cpp
    XTPTabColorSetOffice.cpp
    XTPTabColorSetWinXP.cpp
    XTPTabPaintManager.cpp
    XTPTabPaintManagerDraw.cpp
    XTPTabPaintManagerLayout.cpp
    XTPTabTurnedFigure.cpp
)
