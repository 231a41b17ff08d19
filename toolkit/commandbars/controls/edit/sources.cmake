# Sources of the edit fields: the edit and combo-box controls, the edit field and window they
# share, the combo box's auto-completion and its gallery popup; relative to this folder.
set(VEX_SOURCES
    XTPControlComboBox.cpp
    XTPControlComboBoxGalleryPopupBar.cpp
    XTPControlComboBoxAutoCompleteWnd.cpp
    XTPControlEdit.cpp
    XTPControlEditField.cpp
    XTPEdit.cpp
)
