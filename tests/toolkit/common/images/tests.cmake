# Tests: Images: the PNG loader, the image manager with its icons, variants, loaders and persistence, the Office 2007 image set, relative to this folder.
set(VEX_SOURCES
    GraphicBitmapPngTests.cpp
    ImageManagerDrawTests.cpp
    ImageManagerPersistenceTests.cpp
    ImageManagerTests.cpp
    ImageSetTests.cpp
    ImageTestSupport.cpp
    Office2007ImageDrawTests.cpp
    Office2007ImagesTests.cpp
)
