# Test sources of the editor, relative to this folder.
set(VEX_SOURCES
    AppTestSupport.cpp
    ApplicationTests.cpp
    EditLogTests.cpp
    EditorRun.cpp
    MainFrameTests.cpp
    PathfindingCommandsTests.cpp
    EditorGameTests.cpp
    EndToEndTests.cpp
    FileSystemDlgTests.cpp
    LevelCommandsTests.cpp
    LuaTextTests.cpp
    ScriptFunctionsTests.cpp
    SubclassWndTests.cpp
)
