# Sources of the control model, relative to this folder.
set(VEX_SOURCES
    XTPControl.cpp
    XTPControlAccessible.cpp
    XTPControlAction.cpp
    XTPControlButton.cpp
    XTPControlCustom.cpp
    XTPControlExecute.cpp
    XTPControlGallery.cpp
    XTPControlGalleryItems.cpp
    XTPControlPopup.cpp
    XTPControlProgress.cpp
    XTPControls.cpp
    XTPControlsLayout.cpp
    XTPControlsMenu.cpp
    XTPScrollBase.cpp
    XTPControlWorkspaceActions.cpp
)
