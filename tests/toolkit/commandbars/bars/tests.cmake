# Test sources, relative to this folder.
set(VEX_SOURCES
    CommandBarTests.cpp
    CommandBarTrackingTests.cpp
)
