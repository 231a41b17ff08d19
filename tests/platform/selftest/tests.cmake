# Tests of the test support itself (tests/support/platform), relative to this folder.
set(VEX_SOURCES
    PrintersTests.cpp
    ReferenceImagesTests.cpp
)
