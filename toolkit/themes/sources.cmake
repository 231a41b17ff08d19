# The themes' sources, relative to this folder.
set(VEX_SOURCES
    XTPThemesStartup.cpp
    XTPThemeDrawing.cpp
    XTPDefaultTheme.cpp
    XTPNativeXPTheme.cpp
    XTPOfficeTheme.cpp
    XTPOffice2003Theme.cpp
    XTPWhidbeyTheme.cpp
    XTPVisualStudio2008Theme.cpp
)
