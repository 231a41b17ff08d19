# The hook, keyboard, mouse and shadow managers, relative to this folder.
set(VEX_SOURCES
    XTPHookManager.cpp
    XTPKeyboardManager.cpp
    XTPMouseManager.cpp
    XTPShadowManager.cpp
)
