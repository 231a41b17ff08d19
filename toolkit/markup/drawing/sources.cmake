# The drawing context and the brushes, relative to this folder.
set(VEX_SOURCES
    XTPMarkupBrush.cpp
    XTPMarkupDrawingContext.cpp
    XTPMarkupLinearGradientBrush.cpp
)
