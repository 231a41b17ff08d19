# Sources of this platform area, relative to this folder.
set(VEX_SOURCES
    Display.cpp
    Compositor.cpp
)
