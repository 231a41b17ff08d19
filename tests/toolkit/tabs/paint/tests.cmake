# Tests: The tab paint manager: options, layouts and drawing, its appearance and colour sets, relative to this folder.
set(VEX_SOURCES
    TabAppearanceSetTests.cpp
    TabColorSetTests.cpp
    TabImageFaceTests.cpp
    TabLayoutTests.cpp
    TabPaintManagerTests.cpp
    TabStripReferenceTests.cpp
)
