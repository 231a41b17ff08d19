// The colour names of mark-up text ("Red", "AliceBlue"...): the colour keywords of CSS Color Module
// Level 3 as COLORREF values, compared without regard to case, and "Transparent", which names no
// colour.
#pragma once

#include "platform/win/Win.h"

// FALSE (clr untouched) for an unknown name and for "Transparent".
BOOL MarkupLookupNamedColor(LPCWSTR lpszName, COLORREF& clr);
