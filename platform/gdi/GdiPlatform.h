// The drawing layer's internal API for the layers above it (resources, window painting, display,
// controls) and for tests.
#pragma once
#include "platform/gdi/WinGdi.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plat
{

struct Surface;
class Region;

// The screen: one 32-bit surface that GetDC(NULL) and the composed display draw on. Its size
// starts at 1024x768; the display resizes it.
std::shared_ptr<Surface> ScreenSurface();
// Brings the screen surface up to date before a DC reads or draws its pixels (not when a DC of the
// screen is only made, measured on or asked its format): the display installs it at start-up.
using ScreenComposer = void (*)();
void SetScreenComposer(ScreenComposer composer);
void SetScreenSize(int width, int height);
// What GetDeviceCaps(BITSPIXEL) reports for the screen and for memory DCs made from it (8 or 32).
// The pixels stay 32-bit; only the report changes, for callers' low-colour paths.
void SetScreenBitsPerPixel(int bpp);
int ScreenBitsPerPixel();

// A 32-bit surface of the given size (pixels 0), for window and layered-window surfaces.
std::shared_ptr<Surface> CreateSurface(int width, int height);
int SurfaceWidth(const Surface& s);
int SurfaceHeight(const Surface& s);
// The pixel at (x, y) as 0xAARRGGBB; 0 outside.
uint32_t SurfacePixel(const Surface& s, int x, int y);

// Window DCs: a DC that draws on `surface`, with logical (0,0) at `origin` in surface pixels,
// `width` x `height` its own extent (what right-to-left layout mirrors and what GetClipBox reports
// when nothing else clips), and clipped to `visible` (in the DC's own coordinates, i.e. relative
// to origin; nullptr = the whole extent). The caller owns the DC and frees it with DeleteDC.
HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, int width, int height, HRGN visible);
// Replaces the visible region of such a DC (a copy is taken; nullptr = the whole extent).
void SetDCVisibleRegion(HDC hdc, HRGN visible);
// The surface a DC draws on (its selected bitmap's for memory DCs).
std::shared_ptr<Surface> DCSurface(HDC hdc);
// The surface of a bitmap, shared (drawing on it draws on the bitmap).
std::shared_ptr<Surface> BitmapSurface(HBITMAP hbm);

// The system colours (COLOR_ indexes) that system colour brushes and the frame drawing use: the
// window manager's settings, installed by the platform's start-up (which the first colour asked for
// runs, as a window-manager call would). Black until then.
using SysColorSource = COLORREF (*)(int index);
void SetSysColorSource(SysColorSource source);
COLORREF SysColor(int index);

// A DC on the screen surface, for measuring and for bitmaps compatible with the screen, without a
// window (what GetDC(NULL) answers for those); the caller frees it with DeleteDC.
HDC CreateScreenDC();

// msimg32: AlphaBlend, TransparentBlt and GradientFill by name, for the module table.
const std::map<std::string, void*>& Msimg32Procs();

// System cursors and icons (ids IDC_* / IDI_* as integers) for the loaders; shared handles that
// DestroyIcon leaves alone. Null for an unknown id.
HCURSOR SystemCursor(int id);
HICON SystemIcon(int id);

// PNG files (8-bit RGBA; alpha is written as stored, or 255 everywhere when opaque is true,
// because fills write alpha 0 as the platform does).
bool SavePng(HBITMAP hbm, const std::string& path, bool opaque = true);
bool SavePng(const Surface& surface, const std::string& path, bool opaque = true);
// Reads a PNG into a new 32-bit top-down DIB section (B, G, R, A). Null on any error.
HBITMAP LoadPngForTests(const std::string& path);

} // namespace plat
