# Elements: input, visual, UI and framework elements with their layout, styles and triggers,
# relative to this folder.
set(VEX_SOURCES
    XTPMarkupFrameworkContentElement.cpp
    XTPMarkupFrameworkElement.cpp
    XTPMarkupInputElement.cpp
    XTPMarkupKeyboardNavigation.cpp
    XTPMarkupResourceDictionary.cpp
    XTPMarkupStyle.cpp
    XTPMarkupUIElement.cpp
    XTPMarkupVisual.cpp
)
