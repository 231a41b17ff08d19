// How top-level windows reach a screen. Headless is the default and what every test uses: the
// screen is the primary monitor's size and shows the visible top-level windows in z-order, all read
// from the window manager. A desktop back end (a later one shows real windows) plugs in here: it
// hears of every change to a top-level window and feeds real input through plat::input.
#pragma once

#include "platform/win/WinTypes.h"

#include <memory>
#include <vector>

namespace plat::display
{

class Backend
{
public:
    virtual ~Backend() = default;
    // A window was shown, hidden, moved, resized, restacked, retitled, enabled or destroyed (the
    // handle may no longer be valid). Called on the window's thread.
    virtual void WindowChanged(HWND hwnd) = 0;
};

// Headless when VEXEDIT_HEADLESS=1 or no DISPLAY is set (decided once), or while no back end is
// installed.
bool WantsHeadless();
bool IsHeadless();
void SetBackend(std::unique_ptr<Backend> backend);

SIZE ScreenSize();
// The visible top-level windows, topmost first.
std::vector<HWND> VisibleTopLevelWindows();

// The window manager's notice of a change.
void WindowChanged(HWND hwnd);

} // namespace plat::display
