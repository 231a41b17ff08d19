# Tests: System services: global data, system and monitor helpers, window-class registration, the resource manager, accessibility, accelerator keys, menu sounds, the notification connection, relative to this folder.
set(VEX_SOURCES
    AccelKeysTests.cpp
    AccessibleTests.cpp
    NotificationConnectionTests.cpp
    ResourceLoadersTests.cpp
    ResourceManagerTests.cpp
    SoundManagerTests.cpp
    SystemHelpersTests.cpp
    XTAuxDataTests.cpp
)
