# Controls: the push button, the toggle button, the check box and the radio button, the scroll viewer and its scroll bars, relative to this folder.
set(VEX_SOURCES
    XTPMarkupButton.cpp
    XTPMarkupCheckBox.cpp
    XTPMarkupRadioButton.cpp
    XTPMarkupScrollBar.cpp
    XTPMarkupScrollViewer.cpp
    XTPMarkupToggleButton.cpp
)
