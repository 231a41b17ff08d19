# Sources of the toolkit foundation, relative to this folder.
set(VEX_SOURCES
#PENDING     XTAuxData.cpp
#PENDING     XTMemDC.cpp
#PENDING     XTPBufferDC.cpp
    XTPColorManager.cpp
    XTPDrawHelpers.cpp
#PENDING     XTPFrameworkForms.cpp
    XTPMultiMonitor.cpp
    XTPOffscreenBuffer.cpp
    XTPPaintManagerColor.cpp
#PENDING     XTPResourceManager.cpp
#PENDING     XTPResourceManagerLoaders.cpp
    XTPSystemHelpers.cpp
    XTPWinThemeWrapper.cpp
#PENDING     XTThemeManager.cpp
)
