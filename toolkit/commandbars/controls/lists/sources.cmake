# Sources of the list controls, each the placeholder of a run of items in a menu: the list base,
# recent files, OLE verbs, the tool-bar list, the window list and the workspace actions.
set(VEX_SOURCES
    XTPControlWindowList.cpp
    XTPControlRecentFileList.cpp
    XTPControlOleItems.cpp
    XTPControlListBase.cpp
    XTPControlToolbars.cpp
    XTPControlWorkspaceActions.cpp
)
