# Sources of the toolkit foundation, relative to this folder.
set(VEX_SOURCES
#PENDING     XTAuxData.cpp
    XTMemDC.cpp
    XTPBufferDC.cpp
    XTPColorManager.cpp
    XTPDrawHelpers.cpp
    XTPFrameworkForms.cpp
    XTPMultiMonitor.cpp
    XTPOffscreenBuffer.cpp
    XTPPaintManagerColor.cpp
#PENDING     XTPResourceManager.cpp
#PENDING     XTPResourceManagerLoaders.cpp
#PENDING     XTPRegisterWndClass.cpp
    XTPSystemHelpers.cpp
    XTPWinThemeWrapper.cpp
#PENDING     XTThemeManager.cpp
#PENDING     XTThemeManagerStyle.cpp
)
