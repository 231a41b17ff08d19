# Test sources of this area, relative to this folder.
set(VEX_SOURCES
    ArchiveTests.cpp
    CmdTargetTests.cpp
    CollTests.cpp
    CommandRoutingTests.cpp
    ControlBarTests.cpp
    DocumentTests.cpp
    FileTests.cpp
    FrameTestSupport.cpp
    MDIFrameTests.cpp
    NonClientTests.cpp
    ObjectTests.cpp
    StringTests.cpp
    ThreadLocalTests.cpp
    TypesTests.cpp
    WndTests.cpp
)
