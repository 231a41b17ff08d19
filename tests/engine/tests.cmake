# Test sources, relative to this folder.
set(VEX_SOURCES
    EngineTestSupport.cpp
    ScriptTests.cpp
)
