# Test sources of the editor, relative to this folder.
set(VEX_SOURCES
    AppTestSupport.cpp
    ApplicationTests.cpp
    EditorRun.cpp
    MainFrameTests.cpp
    PathfindingCommandsTests.cpp
    EditorGameTests.cpp
    EditorResourceTests.cpp
    EndToEndTests.cpp
    LevelCommandsTests.cpp
    LuaTextTests.cpp
    ProgramEndTests.cpp
    ScriptFunctionsTests.cpp
    ScriptInspectorTests.cpp
    SplashWndTests.cpp
    ViewPaneTests.cpp
)
