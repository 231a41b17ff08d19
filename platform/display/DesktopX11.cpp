/*
 * Reaches through SDL to the X server for what SDL's own interface does not tell: window manager
 * presence, input focus, stacking, and the raw event behind an SDL message. The window functions
 * go through X11Info first and answer false, or do nothing, when the window is null or SDL is not
 * running on X11. The message readers make the same check on the message's subsystem.
 */
#include "platform/display/DesktopX11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace plat::display
{

namespace
{

bool X11Info(SDL_Window* window, SDL_SysWMinfo* info)
{
    // SDL reads the version from the structure to know its layout, so it must be set before the
    // query.
    SDL_VERSION(&info->version);
    return window && SDL_GetWindowWMInfo(window, info) && info->subsystem == SDL_SYSWM_X11;
}

XErrorHandler g_previousErrorHandler = nullptr;

// Swallows one case, an event sent to a window that no longer exists; other errors go to the
// handler installed before, since Xlib's default one ends the process.
int OnXError(::Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    return g_previousErrorHandler ? g_previousErrorHandler(display, error) : 0;
}

} // namespace

void X11TolerateStaleWakeUps()
{
    XErrorHandler previous = XSetErrorHandler(OnXError);
    // On a second call the previous handler is OnXError itself; storing it would make OnXError
    // call itself without end.
    if (previous != OnXError)
        g_previousErrorHandler = previous;
}

bool X11HasWindowManager(SDL_Window* window)
{
    SDL_SysWMinfo wm;
    if (!X11Info(window, &wm))
        return false;
    ::Display* x = wm.info.x11.display;
    // A compliant window manager names its check window on the root.
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Success is also returned when the property is absent, with a count of 0, so both are tested.
    const bool found = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, AnyPropertyType, &type, &format,
                                          &count, &after, &data) == Success &&
                       count > 0;
    if (data)
        XFree(data);
    return found;
}

bool X11Raise(SDL_Window* window)
{
    SDL_SysWMinfo wm;
    if (!X11Info(window, &wm))
        return false;
    // Xlib may just queue this request; X11Flush pushes it out.
    XRaiseWindow(wm.info.x11.display, wm.info.x11.window);
    return true;
}

void X11Flush(SDL_Window* window)
{
    SDL_SysWMinfo wm;
    if (X11Info(window, &wm))
        XFlush(wm.info.x11.display);
}

bool X11HasFocus(SDL_Window* window)
{
    SDL_SysWMinfo wm;
    if (!X11Info(window, &wm))
        return false;
    ::Window focus = None;
    int revert = 0;
    // Waits for the server's reply. The focus may also be None or PointerRoot, which equal no
    // window's id.
    XGetInputFocus(wm.info.x11.display, &focus, &revert);
    return focus == wm.info.x11.window;
}

// Writes x and y just when it returns true; otherwise the caller's values stay as they were.
bool X11PointerEventRoot(const SDL_SysWMmsg* msg, int* x, int* y)
{
    if (!msg || msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& e = msg->msg.x11.event;
    switch (e.type)
    {
    case MotionNotify:
        *x = e.xmotion.x_root;
        *y = e.xmotion.y_root;
        return true;
    case ButtonPress:
    case ButtonRelease:
        *x = e.xbutton.x_root;
        *y = e.xbutton.y_root;
        return true;
    case EnterNotify:
    case LeaveNotify:
        *x = e.xcrossing.x_root;
        *y = e.xcrossing.y_root;
        return true;
    }
    return false;
}

XEventKind X11EventKind(const SDL_SysWMmsg* msg)
{
    if (!msg || msg->subsystem != SDL_SYSWM_X11)
        return XEventKind::Other;
    switch (msg->msg.x11.event.type)
    {
    case KeyPress:
    case KeyRelease:
        return XEventKind::Key;
    case FocusIn:
    case KeymapNotify:
        return XEventKind::Focus;
    case MotionNotify:
        return XEventKind::Motion;
    }
    return XEventKind::Other;
}

} // namespace plat::display
