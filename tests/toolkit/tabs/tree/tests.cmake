# Tests: The tree control with its multiple selection, relative to this folder.
set(VEX_SOURCES
    TreeCtrlKeyTests.cpp
    TreeCtrlMouseTests.cpp
    TreeCtrlPaintTests.cpp
    TreeCtrlTestSupport.cpp
)
