// Class ids of the shell's hostable controls. The platform hosts no OLE controls
// (CWnd::CreateControl answers FALSE); the ids exist so that callers can name what they ask for.
#pragma once

#include "platform/win/ComBase.h"

// The web-browser control.
inline constexpr CLSID CLSID_WebBrowser = {
    0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
