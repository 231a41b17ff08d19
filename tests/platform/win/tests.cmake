# Test sources of this area, relative to this folder.
set(VEX_SOURCES
    UserTestSupport.cpp
    UserWindowsTests.cpp
    UserZOrderTests.cpp
    UserPositionTests.cpp
    UserFocusTests.cpp
    UserMessagesTests.cpp
    UserHooksTests.cpp
    UserInputTests.cpp
    UserDefWindowProcTests.cpp
    UserMDITests.cpp
    UserSystemTests.cpp
    DialogTestSupport.cpp
    UserDialogsTests.cpp
    UserMenusTests.cpp
)
