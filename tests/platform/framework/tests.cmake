# Test sources of this area, relative to this folder.
set(VEX_SOURCES
    CmdTargetTests.cpp
    ObjectTests.cpp
    ThreadLocalTests.cpp
    TypesTests.cpp
)
