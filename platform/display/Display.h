// How top-level windows reach a screen. Headless is what every test uses: the screen is the primary
// monitor's size and shows the visible top-level windows in z-order, all read from the window
// manager. The desktop back end (SDL2, SdlDisplay.cpp) plugs in here: it hears of every change to a
// top-level window, of the pixels painting changed, of the cursor and of the capture, and feeds real
// input through plat::input.
#pragma once

#include "platform/kernel/WinTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat
{
struct Surface;
}

namespace plat::display
{

class Backend
{
public:
    virtual ~Backend() = default;
    // A window was shown, hidden, moved, resized, restacked, retitled, enabled or destroyed (the
    // handle may no longer be valid). Called on the window's thread.
    virtual void WindowChanged(HWND hwnd) = 0;
    // Painting changed `changed` (window coordinates) of the top-level window's image (see
    // GetWindowImage); called when the DC that drew it is released.
    virtual void Present(HWND topLevel, RECT changed) {}
    // SetCursor chose another cursor (null: none), or ShowCursor changed whether it is shown.
    virtual void CursorChanged(HCURSOR cursor, bool shown) {}
    // The mouse capture moved to `capture` (null: released).
    virtual void CaptureChanged(HWND capture) {}
};

// Headless when VEXEDIT_HEADLESS=1 or no DISPLAY is set (decided once), or while no back end is
// installed.
bool WantsHeadless();
bool IsHeadless();
void SetBackend(std::shared_ptr<Backend> backend);
// Plugs the display into the window manager (the notices of platform/win/UserServices.h) and into
// painting (the presenter of platform/paint/PaintServices.h). Run by the platform's start-up.
void InstallDisplay();
// Starts the desktop back end unless headless is wanted: SDL2 on the X display, the monitors taken
// from it. Called once by the platform's start-up; when the display cannot be opened it says so on
// stderr and the platform stays headless.
void StartDesktopIfWanted();

SIZE ScreenSize();
// The visible top-level windows, topmost first.
std::vector<HWND> VisibleTopLevelWindows();

// Counts the notices below (WindowChanged, Present): the composed screen can only have changed when
// the count moved.
uint64_t ScreenGeneration();

// The window manager's notice of a change (after painting heard of it).
void WindowChanged(HWND hwnd);
// The drawing layer's notice that painting reached a top-level window's image.
void Present(HWND topLevel, RECT changed);
// The input state's notices of the cursor and of the capture.
void CursorChanged(HCURSOR cursor, bool shown);
void CaptureChanged(HWND capture);

// What a top-level window shows: its surface (the window rectangle's size, B G R A), or for a window
// given its image by UpdateLayeredWindow that image with premultiplied alpha. `alpha` and the colour
// key come from SetLayeredWindowAttributes (LWA_ALPHA / LWA_COLORKEY in `layeredFlags`).
struct WindowImage
{
    std::shared_ptr<Surface> pixels;
    bool premultiplied = false;
    DWORD layeredFlags = 0;
    BYTE alpha = 255;
    COLORREF colorKey = 0;
};
WindowImage GetWindowImage(HWND topLevel);

// What a top-level window looks like on the screen (window rectangle's size, B G R, opaque): its
// image, or for a layered window its image blended over the desktop colour and the visible top-level
// windows beneath it, as the composed screen shows it. Null for an unknown or empty window.
std::shared_ptr<Surface> ComposeWindowOnScreen(HWND topLevel);

} // namespace plat::display

namespace plat
{

// Composes the screen: the desktop colour, then the visible top-level windows bottom to top, each
// cut by its window region, layered ones blended by their alpha. The result is the screen surface
// (what GetDC(NULL) draws on) until the next composition.
void ComposeScreen();
// PNG files of one window (the whole window, or only its client area) as painted so far, and of the
// composed screen. False when the window is unknown or the file cannot be written.
bool SaveWindowPng(HWND hwnd, const std::string& path, bool clientOnly = false);
bool SaveScreenPng(const std::string& path);
// When VEXEDIT_SCREENSHOT names a file: KeepScreenshotIfRequested composes the screen and keeps it
// (the framework calls it at each idle moment of its message loop, before it takes the next message:
// composing costs nothing while the screen is unchanged), and WriteScreenshotIfRequested writes the
// screen kept last there, else the screen as it is now (the framework calls it as the program leaves
// its message loop, when its windows are gone).
void KeepScreenshotIfRequested();
void WriteScreenshotIfRequested();

} // namespace plat
