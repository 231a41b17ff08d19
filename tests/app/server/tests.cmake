# Tests of the dedicated-server console, relative to this folder.
set(VEX_SOURCES
    ConsoleDialogTests.cpp
    ConsoleEndToEndTests.cpp
    ConsoleTestSupport.cpp
    EditLogTests.cpp
    ServerPagesTests.cpp
    SettingsEndToEndTests.cpp
    SubclassWndTests.cpp
)
