# Tests of the editor's own controls, relative to this folder.
set(VEX_SOURCES
    RangeSliderTests.cpp
    ScrolledDialogBarTests.cpp
    TreeListTests.cpp
    ValidateValueTests.cpp
)
