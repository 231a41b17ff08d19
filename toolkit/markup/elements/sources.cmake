# Elements: input, visual, UI and framework elements with their layout, styles and triggers, the control bases, relative to this folder.
set(VEX_SOURCES
    XTPMarkupButtonBase.cpp
    XTPMarkupControl.cpp
    XTPMarkupFrameworkContentElement.cpp
    XTPMarkupFrameworkElement.cpp
    XTPMarkupInputElement.cpp
    XTPMarkupKeyboardNavigation.cpp
    XTPMarkupResourceDictionary.cpp
    XTPMarkupStyle.cpp
    XTPMarkupUIElement.cpp
    XTPMarkupVisual.cpp
)
