# Sources of the editor: its start-up, engine host, frames and commands, relative to this folder
# (the dedicated-server console in server/, the command dialogs in dialogs/).
set(VEX_SOURCES
    ChildFrame.cpp
    CommandLine.cpp
    EditorGame.cpp
    EditorView.cpp
    EngineHost.cpp
    LuaText.cpp
    MainFrame.cpp
    PropertiesPane.cpp
    ScriptFunctions.cpp
    ScriptInspector.cpp
    SplashWnd.cpp
    VexEditorApp.cpp
    View1.cpp
)
