# Test sources of this area, relative to this folder.
set(VEX_SOURCES
    AcceleratorTests.cpp
    DialogTemplateTests.cpp
    EditorResourceTests.cpp
    MenuTests.cpp
    ResourceCompilerTests.cpp
    ResourceImagesTests.cpp
    ResourceStoreTests.cpp
)
