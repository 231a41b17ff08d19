# The themes' sources, relative to this folder.
set(VEX_SOURCES
    XTPThemesStartup.cpp
    XTPThemeDrawing.cpp
    XTPDefaultTheme.cpp
    XTPNativeXPTheme.cpp
    XTPOfficeTheme.cpp
    XTPOffice2003Theme.cpp
    XTPOffice2007Theme.cpp
    XTPOffice2007Drawing.cpp
    XTPControlGalleryOffice2007Theme.cpp
    XTPSliderOffice2007Theme.cpp
    XTPProgressOffice2007Theme.cpp
    XTPRibbonTheme.cpp
    XTPWhidbeyTheme.cpp
    XTPVisualStudio2008Theme.cpp
)
