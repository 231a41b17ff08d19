# Test sources of this area, relative to this folder.
set(VEX_SOURCES
    ArchiveTests.cpp
    CmdTargetTests.cpp
    CollTests.cpp
    DialogTests.cpp
    FileTests.cpp
    ObjectTests.cpp
    StringTests.cpp
    ThreadLocalTests.cpp
    TypesTests.cpp
    WndTests.cpp
)
