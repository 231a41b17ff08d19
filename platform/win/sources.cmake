# Sources of this platform area, relative to this folder.
set(VEX_SOURCES
    Clock.cpp
    UserDefWindowProc.cpp
    UserFocus.cpp
    UserHooks.cpp
    UserInput.cpp
    UserInteraction.cpp
    UserKeyboard.cpp
    UserMessages.cpp
    UserModules.cpp
    UserMonitors.cpp
    UserPosition.cpp
    UserServices.cpp
    UserSettings.cpp
    UserWindows.cpp
)
