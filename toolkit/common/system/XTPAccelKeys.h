// Matching pressed keys against the accelerator character of a caption ("&File"), whatever
// keyboard layout typed it.
#pragma once

#include "platform/framework/Afx.h"

// The index of the accelerator marker: the first "&" not part of a doubled "&&"; -1 when there is
// none.
int XTPFindAccelPos(LPCSTR lpszCaption);

// Whether pressing virtualKey types ch: number-pad keys type exactly their digit; other keys match
// ch or its upper case on the key code, and with more than one layout installed, what the key types
// in any of them, with or without Shift.
BOOL XTPKeyMatchesChar(char ch, UINT virtualKey);
