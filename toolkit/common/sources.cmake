# Sources of the toolkit foundation, relative to this folder: the start-up here, the rest by concern
# in drawing/, images/, persistence/, hooks/ and system/.
set(VEX_SOURCES
    XTPToolkitStartup.cpp
)
