# Test sources, relative to this folder.
set(VEX_SOURCES
    CommandBarIdleDropTests.cpp
    CommandBarTests.cpp
    CommandBarTrackingTests.cpp
)
