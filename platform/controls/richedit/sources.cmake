# Sources of the rich-edit control's text services, reader and layout, relative to this folder.
set(VEX_SOURCES
    RichTextLayout.cpp
    RichTextReader.cpp
    RichTextServices.cpp
)
