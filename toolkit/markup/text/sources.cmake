# Text: text elements, inlines, hyperlinks and the text block, relative to this folder.
set(VEX_SOURCES
    XTPMarkupHyperlink.cpp
    XTPMarkupInline.cpp
    XTPMarkupTextBlock.cpp
    XTPMarkupTextElement.cpp
)
