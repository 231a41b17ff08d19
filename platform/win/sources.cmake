# Sources of this platform area, relative to this folder.
set(VEX_SOURCES
    Clock.cpp
    KernelCodePages.cpp
    KernelFiles.cpp
    KernelHandles.cpp
    KernelMemory.cpp
    KernelPaths.cpp
    KernelProcess.cpp
    KernelRegistry.cpp
    KernelStrings.cpp
    KernelSync.cpp
    KernelThreads.cpp
    KernelTime.cpp
)
list(APPEND VEX_SOURCES WinRect.cpp)
