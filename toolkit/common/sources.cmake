# Sources of the toolkit foundation, relative to this folder.
set(VEX_SOURCES
    XTAuxData.cpp
    XTMemDC.cpp
    XTPBufferDC.cpp
    XTPColorManager.cpp
    XTPDrawHelpers.cpp
    XTPMultiMonitor.cpp
    XTPPaintManagerColor.cpp
    XTPResourceManager.cpp
    XTPSystemHelpers.cpp
    XTPWinThemeWrapper.cpp
    XTThemeManager.cpp
)
