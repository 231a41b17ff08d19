# Controls: the control and content-control bases, the button base, the push and toggle buttons,
# the check box and the radio button, the hyperlink (an inline that clicks as a button does), the
# scroll viewer and its scroll bars; relative to this folder.
set(VEX_SOURCES
    XTPMarkupButton.cpp
    XTPMarkupButtonBase.cpp
    XTPMarkupCheckBox.cpp
    XTPMarkupControl.cpp
    XTPMarkupHyperlink.cpp
    XTPMarkupRadioButton.cpp
    XTPMarkupScrollBar.cpp
    XTPMarkupScrollViewer.cpp
    XTPMarkupToggleButton.cpp
)
