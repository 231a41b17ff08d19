# The mark-up text's parser, the builder with its converters and the property-element holder, relative to this folder.
set(VEX_SOURCES
    XTPMarkupBuilder.cpp
    XTPMarkupBuilderConverters.cpp
    XTPMarkupObjectProperty.cpp
    XTPMarkupParser.cpp
)
