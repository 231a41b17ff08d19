# Tests: The hook, keyboard, mouse and shadow managers, relative to this folder.
set(VEX_SOURCES
    HookManagerTests.cpp
    HookTestSupport.cpp
    KeyboardManagerTests.cpp
    MouseManagerTests.cpp
    ShadowManagerTests.cpp
)
