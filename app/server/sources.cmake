# The dedicated-server console: its dialog and pages, the console log and the output and profiler
# windows, relative to this folder.
set(VEX_SOURCES
    DedicatedServerDlg.cpp
    DedicatedServerGeneralDlg.cpp
    DedicatedServerMapsDlg.cpp
    DedicatedServerOutputDlg.cpp
    DedicatedServerRulesDlg.cpp
    DedicatedServerUserCfgDlg.cpp
    EditLog.cpp
    MessageReflector.cpp
    OutputDlg.cpp
    ProfilerDlg.cpp
    ServerPages.cpp
    SubclassWnd.cpp
)
