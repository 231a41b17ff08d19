# Tests: Panels: stack, wrap and canvas panels, the grid, the decorator, border and page, relative to this folder.
set(VEX_SOURCES
    MarkupBorderTests.cpp
    MarkupGridTests.cpp
    MarkupPanelTests.cpp
)
