# Test sources of this area, relative to this folder.
set(VEX_SOURCES
    AcceleratorTests.cpp
    DialogTemplateTests.cpp
    MenuTests.cpp
    ResourceCompilerTests.cpp
    ResourceImagesTests.cpp
    ResourceStoreTests.cpp
)
