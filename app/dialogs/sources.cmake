# The editor's command dialogs, relative to this folder.
set(VEX_SOURCES
    AboutDlg.cpp
    ActionDlg.cpp
    ConnectWayPointsDlg.cpp
    FileSystemDlg.cpp
    GenerateWaypointsDlg.cpp
    InfoDlg.cpp
    SaveLevelDlg.cpp
    SelectFloorsDlg.cpp
    SetValueDlg.cpp
)
