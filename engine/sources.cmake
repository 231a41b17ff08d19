# Sources of the engine stand-in, relative to this folder.
set(VEX_SOURCES
    EnginePlaceholder.cpp
)
