# Tests: Controls: buttons, toggle buttons, check boxes and radio buttons, the scroll viewer and its scroll bars, relative to this folder.
set(VEX_SOURCES
    MarkupButtonTests.cpp
    MarkupScrollViewerTests.cpp
)
