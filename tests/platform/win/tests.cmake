# Test sources of this area, relative to this folder.
set(VEX_SOURCES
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
    UserDialogsTests.cpp
    UserMenusTests.cpp
    UserAcceleratorsTests.cpp
    OleAutoTests.cpp
)
