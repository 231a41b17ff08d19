# Test sources of this area, relative to this folder.
set(VEX_SOURCES
    ClockTests.cpp
    KernelFilesTests.cpp
    KernelNamedMutexTests.cpp
    KernelProcessTests.cpp
    KernelRegistryTests.cpp
    KernelServicesTests.cpp
    KernelTextTests.cpp
    KernelThreadsTests.cpp
    LocksTests.cpp
)
