# Test sources of the editor, relative to this folder.
set(VEX_SOURCES
    AppTestSupport.cpp
    ApplicationTests.cpp
    EditorRun.cpp
    MainFrameTests.cpp
    EditorGameTests.cpp
    EndToEndTests.cpp
    LuaTextTests.cpp
    ScriptFunctionsTests.cpp
)
