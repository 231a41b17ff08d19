# Tests: Elements: input, visual, UI and framework elements with their layout, styles and triggers, the control bases, relative to this folder.
set(VEX_SOURCES
    MarkupElementTests.cpp
    MarkupFrameworkElementTests.cpp
    MarkupResourceTests.cpp
    MarkupStyleTests.cpp
)
