# Test sources, relative to this folder.
set(VEX_SOURCES
    CommandBarAnimationTests.cpp
    CommandBarIdleDropTests.cpp
    CommandBarMouseTests.cpp
    CommandBarTests.cpp
    CommandBarTrackingTests.cpp
)
