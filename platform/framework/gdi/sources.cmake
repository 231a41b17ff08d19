# Sources of this part of the framework, relative to this folder.
set(VEX_SOURCES
    Dc.cpp
    GdiObject.cpp
    ImageList.cpp
    Menu.cpp
)
