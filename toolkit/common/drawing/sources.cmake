# Drawing: the colour manager and themable colours, drawing helpers and DC guards, buffer and memory DCs, the visual-styles wrapper and the theme manager, the rich-edit renderer, relative to this folder.
set(VEX_SOURCES
    XTMemDC.cpp
    XTPBufferDC.cpp
    XTPBufferDCPaint.cpp
    XTPColorManager.cpp
    XTPDrawHelpers.cpp
    XTPMeasureStamp.cpp
    XTPOffscreenBuffer.cpp
    XTPPaintManagerColor.cpp
    XTPRichRender.cpp
    XTPWinThemeWrapper.cpp
    XTThemeManager.cpp
    XTThemeManagerStyle.cpp
)
