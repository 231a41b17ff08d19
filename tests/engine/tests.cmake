# Test sources, relative to this folder.
set(VEX_SOURCES
    FileManagerTests.cpp
    GameDataTests.cpp
    PathfinderTests.cpp
    ScriptTests.cpp
    SystemTests.cpp
    WalkMapEditingTests.cpp
)
