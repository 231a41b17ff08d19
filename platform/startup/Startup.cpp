// The platform's start-up.
#include "platform/startup/Startup.h"

#include "platform/controls/ControlsInternal.h"
#include "platform/display/Display.h"
#include "platform/display/WinDisplay.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/kernel/UserModules.h"
#include "platform/paint/PaintServices.h"
#include "platform/shell/ShellWindows.h"
#include "platform/win/UserServices.h"
#include "platform/win/WinMDI.h"
#include "platform/win/WinUser.h"

namespace plat
{

namespace
{

// The system's modules that other code binds by name: user32's monitor and layered-window entries,
// msimg32's blends and gdi32's layout functions.
void RegisterSystemModules()
{
    ModuleFlags system;
    system.system = true;
    RegisterModule("USER32.DLL",
                   {
                       {"GetSystemMetrics", reinterpret_cast<void*>(&GetSystemMetrics)},
                       {"MonitorFromWindow", reinterpret_cast<void*>(&MonitorFromWindow)},
                       {"MonitorFromRect", reinterpret_cast<void*>(&MonitorFromRect)},
                       {"MonitorFromPoint", reinterpret_cast<void*>(&MonitorFromPoint)},
                       {"GetMonitorInfoA",
                        reinterpret_cast<void*>(static_cast<BOOL (*)(HMONITOR, LPMONITORINFO)>(&GetMonitorInfo))},
                       {"UpdateLayeredWindow", reinterpret_cast<void*>(&UpdateLayeredWindow)},
                       {"SetLayeredWindowAttributes", reinterpret_cast<void*>(&SetLayeredWindowAttributes)},
                       {"NotifyWinEvent", reinterpret_cast<void*>(&NotifyWinEvent)},
                   },
                   system);
    RegisterModule("msimg32", Msimg32Procs());
    RegisterModule(
        "GDI32.DLL",
        {{"GetLayout", reinterpret_cast<void*>(&GetLayout)}, {"SetLayout", reinterpret_cast<void*>(&SetLayout)}},
        system);
}

} // namespace

void StartPlatform()
{
    // First what the rest may already ask for while it starts: the colours drawing uses, and who
    // hears of windows and painted pixels.
    SetSysColorSource(&GetSysColor);
    display::InstallDisplay();
    paint::InstallPaintServices();
    RegisterSystemModules();
    RegisterStandardControls();
    shell::InstallShellWindows();
    RegisterDialogClass();
    RegisterMdiClientClass();
    display::StartDesktopIfWanted(); // the desktop's monitors size the screen
    const SIZE screen = display::ScreenSize();
    SetScreenSize(screen.cx, screen.cy);
}

} // namespace plat
