// The compositor's damage notices, from the display's notices (Display.cpp): what changed since the
// screen pictures (the screen surface, the screenshot's) were composed last.
#pragma once

#include "platform/kernel/WinTypes.h"

namespace plat::display
{

// A window was shown, hidden, moved, resized, restacked, reshaped, given other layered attributes
// or destroyed: where it was and where it is are composed again.
void NoteWindowChanged(HWND hwnd);
// Painting changed `changed` (window coordinates) of a top-level window's image.
void NoteWindowPainted(HWND topLevel, RECT changed);

} // namespace plat::display
