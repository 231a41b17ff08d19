# Sources of the toolkit foundation, relative to this folder.
set(VEX_SOURCES
    XTMemDC.cpp
    XTPBufferDC.cpp
    XTPColorManager.cpp
    XTPDrawHelpers.cpp
    XTPFrameworkForms.cpp
    XTPMultiMonitor.cpp
    XTPOffscreenBuffer.cpp
    XTPPaintManagerColor.cpp
    XTPSystemHelpers.cpp
    XTPWinThemeWrapper.cpp
    XTAuxData.cpp
    XTPRegisterWndClass.cpp
    XTPResourceManager.cpp
    XTPResourceManagerLoaders.cpp
    XTPBufferDCPaint.cpp
    XTThemeManager.cpp
    XTThemeManagerStyle.cpp
)
# Written, and built as soon as the platform offers what they call; add them to the list then:
#   XTAuxData.cpp                  LoadCursor (system and resource cursors), NONCLIENTMETRICS
#                                  (SPI_GETNONCLIENTMETRICS)
#   XTPRegisterWndClass.cpp        LoadCursor (the arrow)
#   XTPResourceManager.cpp         with XTPResourceManagerLoaders.cpp, whose virtual loaders need
#   XTPResourceManagerLoaders.cpp    LoadCursor, LoadBitmap, LoadImage, CMenu and CToolBar
#   XTPBufferDCPaint.cpp           CPaintDC
#   XTThemeManager.cpp             with XTThemeManagerStyle.cpp, whose snapshot needs GetDC/ReleaseDC
#   XTThemeManagerStyle.cpp
