# System services: global data, system and monitor helpers, window-class registration, the resource manager, accessibility, accelerator keys, menu sounds, the notification connection, relative to this folder.
set(VEX_SOURCES
    XTAuxData.cpp
    XTPAccelKeys.cpp
    XTPAccessible.cpp
    XTPFrameworkForms.cpp
    XTPMultiMonitor.cpp
    XTPNotificationConnection.cpp
    XTPRegisterWndClass.cpp
    XTPResourceManager.cpp
    XTPResourceManagerLoaders.cpp
    XTPSoundManager.cpp
    XTPSystemHelpers.cpp
)
