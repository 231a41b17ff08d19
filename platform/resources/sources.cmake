# Sources of this platform area, relative to this folder.
set(VEX_SOURCES
    Accelerator.cpp
    DialogTemplate.cpp
    IconDirectory.cpp
    Menu.cpp
    ResourceStore.cpp
    ResourceImages.cpp
    ResourceText.cpp
)
