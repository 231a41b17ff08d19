# Text: text elements, inlines and the text block, relative to this folder.
set(VEX_SOURCES
    XTPMarkupInline.cpp
    XTPMarkupTextBlock.cpp
    XTPMarkupTextElement.cpp
)
