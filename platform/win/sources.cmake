# Sources of this platform area, relative to this folder.
set(VEX_SOURCES
    Clock.cpp
    KernelFiles.cpp
    KernelHandles.cpp
    KernelPaths.cpp
)
list(APPEND VEX_SOURCES WinRect.cpp)
