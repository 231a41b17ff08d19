# Tests of the editor's command dialogs, relative to this folder.
set(VEX_SOURCES
    ActionInfoDlgTests.cpp
    FileSystemDlgTests.cpp
    PrintedDialogsTests.cpp
)
