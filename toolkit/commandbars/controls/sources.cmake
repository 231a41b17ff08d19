# Sources of the basic controls, the control list and the action model; the edit fields, the
# list controls and the gallery have folders of their own. Relative to this folder.
set(VEX_SOURCES
    XTPControl.cpp
    XTPControlAccessible.cpp
    XTPControlAction.cpp
    XTPControlButton.cpp
    XTPControlCustom.cpp
    XTPControlLabel.cpp
    XTPControlCheckBox.cpp
    XTPControlBitmap.cpp
    XTPControlHyperlink.cpp
    XTPControlMarkupLabel.cpp
    XTPControlSelector.cpp
    XTPControlExecute.cpp
    XTPControlPopup.cpp
    XTPControlProgress.cpp
    XTPControlPropExchange.cpp
    XTPControls.cpp
    XTPControlsLayout.cpp
    XTPMeasureContext.cpp
    XTPControlsMenu.cpp
    XTPScrollBase.cpp
)
