# Sources of this platform area, relative to this folder.
set(VEX_SOURCES
    Controls.cpp
)
