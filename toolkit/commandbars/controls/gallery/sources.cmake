# Sources of the gallery control and the items it shows; relative to this folder.
set(VEX_SOURCES
    XTPControlGallery.cpp
    XTPControlGalleryItems.cpp
)
