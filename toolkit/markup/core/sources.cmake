# The object model: objects and their types, dependency properties and their store, collections,
# delegates and routed events, the string value they name things with; relative to this folder.
set(VEX_SOURCES
    XTPMarkupBlockPool.cpp
    XTPMarkupCollection.cpp
    XTPMarkupDependencyProperty.cpp
    XTPMarkupObject.cpp
    XTPMarkupProperties.cpp
    XTPMarkupRoutedEvent.cpp
    XTPMarkupString.cpp
)
