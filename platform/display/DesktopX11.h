// The little the desktop display needs from X11 beyond SDL: kept apart, as Xlib's macros would
// otherwise reach every name of the back end.
#pragma once

struct SDL_Window;

namespace plat::display
{

// Whether a window manager runs on the window's X display (false when not X11).
bool X11HasWindowManager(SDL_Window* window);
// Raises the window among its siblings without asking the window manager to activate it; false
// when the window is not an X11 one.
bool X11Raise(SDL_Window* window);
void X11Flush(SDL_Window* window);

} // namespace plat::display
