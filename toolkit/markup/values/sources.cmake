# The value classes: booleans, numbers, enumerations, colours and their names, thickness, points, fonts, relative to this folder.
set(VEX_SOURCES
    XTPMarkupBool.cpp
    XTPMarkupColor.cpp
    XTPMarkupDouble.cpp
    XTPMarkupEnum.cpp
    XTPMarkupFont.cpp
    XTPMarkupGridLength.cpp
    XTPMarkupInt.cpp
    XTPMarkupNamedColors.cpp
    XTPMarkupPoint.cpp
    XTPMarkupSystemKeys.cpp
    XTPMarkupThickness.cpp
)
