// The drawing layer's side of windows, shared by its window sources: where a window lies on its
// top-level surface, what of it is visible, and its painting state (update region, pending erase and
// frame, own DC, layered attributes).
#pragma once
#include "platform/gdi/GdiInternal.h"
#include "platform/kernel/Locks.h"
#include "platform/paint/PaintServices.h"
#include "platform/paint/WinPaint.h"
#include "platform/win/UserSettings.h"

#include <functional>

namespace plat::paint
{

// A window's place on the surface of its top-level ancestor ("root"). Top-level windows draw on
// their own surface with their top-left corner at (0,0); the desktop draws on the screen.
struct Placement
{
    HWND hwnd = nullptr;
    HWND root = nullptr;
    bool desktop = false;
    bool visible = false;   // the window and all its ancestors are visible
    bool hasRegion = false; // the window has a region of its own (WindowRegion)
    RECT window{};          // in root surface coordinates
    RECT client{};
    RECT windowInParent{}; // in the parent's client coordinates
    RECT clientInParent{};
    POINT rootScreen{}; // the root's top-left on the screen
    SIZE rootSize{};    // the root's window size (its surface's)
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT classStyle = 0;
    HWND parent = nullptr; // GA_PARENT (none for the desktop)
    HWND above = nullptr;  // the siblings next to it in the z-order
    HWND below = nullptr;
    HWND firstChild = nullptr;
};
bool GetPlacement(HWND hwnd, Placement& out);

// BeginPaint takes the caret off the window it paints (paused true) and EndPaint puts it back.
void CaretPausedForPaint(HWND hwnd, bool paused);

// The window's region (window coordinates), if it has one.
std::optional<Region> WindowRegion(HWND hwnd);
std::optional<Region> WindowRegion(const Placement& p);

// Whether inner lies within outer.
inline bool Holds(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The pixels a window DC of hwnd may touch, in root surface coordinates (DCX_ flags; DCX_USESTYLE
// adds the window's WS_CLIPCHILDREN and WS_CLIPSIBLINGS).
Region VisibleRegion(const Placement& p, DWORD flags);

// A window DC (see GetDCEx): `clip` is in screen coordinates and becomes the DC's (released with
// it) under DCX_INTERSECTRGN/DCX_EXCLUDERGN.
HDC WindowDC(HWND hwnd, HRGN clip, DWORD flags);
// The same for a window whose placement the caller has just read, with `clip` (if any) in root
// surface coordinates: painting's own DCs, which need no region object.
HDC WindowDC(const Placement& p, const Region* clip, DWORD flags);

// Where the window DCs not yet released may still draw: each one's top-level window and the box of
// what it reaches there (window coordinates); DCs of the screen itself are left out. Own DCs are
// never released, so always count.
std::vector<std::pair<HWND, RECT>> LiveWindowDCAreas();

// The surface of a top-level window (created or resized to the window's size on demand, keeping
// the pixels where old and new overlap), or the screen for the desktop.
std::shared_ptr<Surface> RootSurface(HWND root);
std::shared_ptr<Surface> RootSurface(HWND root, SIZE size);

// Painting state of one window. The update region is kept in window coordinates, so the part of it
// outside the client area is the frame waiting for WM_NCPAINT. Guarded by StateLock(); never held across a call into
// the window manager or a window procedure.
struct WindowState
{
    Region update;            // window coordinates
    bool erase = false;       // WM_ERASEBKGND is due with the next paint
    bool internal = false;    // RDW_INTERNALPAINT
    bool known = false;       // the last* fields hold the window's previous placement
    bool lastVisible = false; // WS_VISIBLE of its own
    RECT lastWindow{};        // in the parent's client coordinates
    RECT lastClient{};
    HWND lastAbove = nullptr;         // the sibling above it
    int ncActive = -1;                // the caption's state from the last WM_NCACTIVATE (-1: none yet)
    HDC ownDC = nullptr;              // CS_OWNDC
    std::shared_ptr<Surface> surface; // top-level windows
    // Layered windows.
    DWORD layeredFlags = 0; // LWA_ALPHA / LWA_COLORKEY set by SetLayeredWindowAttributes
    BYTE alpha = 255;
    COLORREF colorKey = 0;
    std::shared_ptr<Surface> layeredImage; // UpdateLayeredWindow's premultiplied image
};
RecursiveLock& StateLock();
WindowState& State(HWND hwnd); // created on first use; StateLock() held
WindowState* FindState(HWND hwnd);
void ForgetWindow(HWND hwnd);

// Adds area (window coordinates) to or removes it from the update regions (RDW_ flags).
void Invalidate(HWND hwnd, const Region& area, UINT flags);
void Invalidate(const Placement& p, const Region& area, UINT flags);
// The same for an area in client coordinates.
void InvalidateInClient(HWND hwnd, Region area, UINT flags);

// Whether hwnd (or an ancestor) is locked by LockWindowUpdate.
bool UpdateLocked(HWND hwnd);

// The default painting messages of DefWindowProc.
void DefNonClientPaint(HWND hwnd, HRGN update);
bool DefPaintMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
// Draws the frame of hwnd into hdc, whose (0,0) is the window's top-left corner.
void DrawNonClient(HWND hwnd, HDC hdc, bool active);
// Whether the caption of hwnd shows as active.
bool CaptionActive(HWND hwnd);

// A font of the system's non-client metrics, owned by the caller.
HFONT CreateSystemFont(const FontSpec& spec);

// Installs the painting hooks into the window manager.
void InstallPaintHooks();
// Notes a change of the window's placement (moved, sized, shown, hidden, restacked) and invalidates
// what it uncovered and what it exposed.
void PlacementChanged(HWND hwnd);

} // namespace plat::paint
