# Sources of the toolkit foundation, relative to this folder.
set(VEX_SOURCES
#PENDING #PENDING     XTAuxData.cpp
#PENDING #PENDING     XTMemDC.cpp
#PENDING #PENDING     XTPBufferDC.cpp
    XTPColorManager.cpp
#PENDING #PENDING     XTPDrawHelpers.cpp
#PENDING #PENDING     XTPMultiMonitor.cpp
    XTPPaintManagerColor.cpp
#PENDING #PENDING     XTPResourceManager.cpp
    XTPSystemHelpers.cpp
    XTPWinThemeWrapper.cpp
#PENDING #PENDING     XTThemeManager.cpp
)
