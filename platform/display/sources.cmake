# Sources of this platform area, relative to this folder.
set(VEX_SOURCES
    Display.cpp
    Compositor.cpp
    DesktopKeys.cpp
    DesktopMirror.cpp
    DesktopX11.cpp
    SdlDisplay.cpp
)
