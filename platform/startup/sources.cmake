# Sources of this platform area, relative to this folder. StartupRegistrar.cpp is linked as an
# object of its own (platform/CMakeLists.txt).
set(VEX_SOURCES
    Startup.cpp
)
