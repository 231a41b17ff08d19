# Test sources of this area, relative to this folder.
set(VEX_SOURCES
    DisplayTests.cpp
    ScreenTests.cpp
    DesktopBackendTests.cpp
)
