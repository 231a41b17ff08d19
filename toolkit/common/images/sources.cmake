# Images: the PNG loader, the image manager with its icons, variants, loaders and persistence, the Office 2007 image set, relative to this folder.
set(VEX_SOURCES
    XTPGraphicBitmapPng.cpp
    XTPImageManager.cpp
    XTPImageManagerBlit.cpp
    XTPImageManagerIcon.cpp
    XTPImageManagerIconHandle.cpp
    XTPImageManagerLoaders.cpp
    XTPImageManagerResource.cpp
    XTPImageManagerSerialize.cpp
    XTPOffice2007Image.cpp
    XTPOffice2007Images.cpp
    XTPOffice2007PartCache.cpp
)
