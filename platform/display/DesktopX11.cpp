#include "platform/display/DesktopX11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace plat::display
{

namespace
{

bool X11Info(SDL_Window* window, SDL_SysWMinfo* info)
{
    SDL_VERSION(&info->version);
    return window && SDL_GetWindowWMInfo(window, info) && info->subsystem == SDL_SYSWM_X11;
}

} // namespace

bool X11HasWindowManager(SDL_Window* window)
{
    SDL_SysWMinfo wm;
    if (!X11Info(window, &wm)) return false;
    ::Display* x = wm.info.x11.display;
    // A compliant window manager names its check window on the root.
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, AnyPropertyType, &type,
                                          &format, &count, &after, &data) == Success &&
                       count > 0;
    if (data) XFree(data);
    return found;
}

bool X11Raise(SDL_Window* window)
{
    SDL_SysWMinfo wm;
    if (!X11Info(window, &wm)) return false;
    XRaiseWindow(wm.info.x11.display, wm.info.x11.window);
    return true;
}

void X11Flush(SDL_Window* window)
{
    SDL_SysWMinfo wm;
    if (X11Info(window, &wm)) XFlush(wm.info.x11.display);
}

} // namespace plat::display
