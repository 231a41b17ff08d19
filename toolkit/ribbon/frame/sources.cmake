# The skinned frame's sources (the frame hook, the caption buttons, the ribbon's caption layout and
# frame messages), relative to this folder.
set(VEX_SOURCES
    XTPFrameHook.cpp
    XTPRibbonBarFrame.cpp
    XTPRibbonCaptionButton.cpp
)
