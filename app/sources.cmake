# Sources of the editor, relative to this folder.
set(VEX_SOURCES
    VexEditorApp.cpp
)
