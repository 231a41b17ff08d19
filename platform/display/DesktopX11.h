// The little the desktop display needs from X11 beyond SDL: kept apart, as Xlib's macros would
// otherwise reach every name of the back end.
#pragma once

struct SDL_Window;
struct SDL_SysWMmsg;

namespace plat::display
{

// Whether a window manager runs on the window's X display (false when not X11).
bool X11HasWindowManager(SDL_Window* window);
// Raises the window among its siblings without asking the window manager to activate it; false
// when the window is not an X11 one.
bool X11Raise(SDL_Window* window);
void X11Flush(SDL_Window* window);
// Whether the window has the X server's keyboard focus now (SDL hears of it only from its events).
bool X11HasFocus(SDL_Window* window);
// Wake-ups from other threads reach the display thread as X events sent to one of its windows over
// a second connection, which the server may take after that window's destruction: such a stale
// send is harmless and must not end the program, as Xlib's default error handler would. Called
// before SDL starts, so that it is the handler SDL chains to and puts back as it quits (closing its
// connections, which reports such errors).
void X11TolerateStaleWakeUps();
// The screen position of an X pointer event (motion, button, crossing) as it happened; false for
// other events and other systems.
bool X11PointerEventRoot(const SDL_SysWMmsg* msg, int* x, int* y);
// What an X event is to the input SDL makes of it (the key presses: see DesktopKeyReplays).
enum class XEventKind
{
    Key,    // KeyPress, KeyRelease
    Focus,  // FocusIn, KeymapNotify: SDL compares its keyboard with the server's
    Motion, // MotionNotify
    Other,
};
XEventKind X11EventKind(const SDL_SysWMmsg* msg);

} // namespace plat::display
