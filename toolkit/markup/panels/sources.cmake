# Panels and single-child elements: the panel base, stack, wrap and canvas panels, the grid with its definitions, the decorator, border and page, relative to this folder.
set(VEX_SOURCES
    XTPMarkupBorder.cpp
    XTPMarkupCanvas.cpp
    XTPMarkupDecorator.cpp
    XTPMarkupDefinitionBase.cpp
    XTPMarkupGrid.cpp
    XTPMarkupPage.cpp
    XTPMarkupPanel.cpp
    XTPMarkupStackPanel.cpp
    XTPMarkupWrapPanel.cpp
)
