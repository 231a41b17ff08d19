# Test sources of this area, relative to this folder.
set(VEX_SOURCES
    ClockTests.cpp
    UserTestSupport.cpp
    UserWindowsTests.cpp
    UserPositionTests.cpp
    UserFocusTests.cpp
    UserMessagesTests.cpp
    KernelFilesTests.cpp
    KernelNamedMutexTests.cpp
    KernelProcessTests.cpp
    KernelRegistryTests.cpp
    KernelServicesTests.cpp
    KernelTextTests.cpp
    KernelThreadsTests.cpp
)
