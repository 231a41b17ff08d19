// What the window manager offers the platform's other areas: the points where painting, regions,
// brushes and cursors plug in, and the non-client model that default frame painting draws from.
#pragma once

#include "platform/kernel/WinTypes.h"

#include <functional>
#include <vector>
#include <string>

namespace plat
{

// Painting belongs to the drawing layer; the window manager asks it through these hooks. Each one
// has a default that works without drawing, so the window manager stands on its own.
enum class ExposeReason
{
    Shown,        // the window (and its visible descendants) became visible
    Resized,      // the client area changed size
    FrameChanged, // SWP_FRAMECHANGED or a new non-client area
};
struct PaintHooks
{
    // A window became visible, was resized or had its frame changed. Default: marks the window (and
    // on Shown its visible descendants) as needing paint.
    std::function<void(HWND, ExposeReason)> expose;
    // WM_PAINT reached DefWindowProc: paint nothing and validate (BeginPaint/EndPaint). Default:
    // clears the needs-paint flag.
    std::function<void(HWND)> defaultPaint;
    // WM_ERASEBKGND reached DefWindowProc with the class brush (system colour indexes already turned
    // into brushes). Returns TRUE when it erased. Default: TRUE when there is a brush.
    std::function<BOOL(HWND, HDC, HBRUSH)> eraseBackground;
    // WM_CTLCOLOR* reached DefWindowProc: set the DC's text and background colours for the control
    // type (CTLCOLOR_ numbering: message - WM_CTLCOLORMSGBOX). Default: nothing to set.
    std::function<void(HDC, int ctlType)> ctlColorDc;
    // A window is about to go (its update region and surfaces can be freed).
    std::function<void(HWND)> windowDestroyed;
    // A window was shown, hidden, moved, resized or restacked: what it uncovered and what it now
    // shows are to be painted. Default: nothing (expose marks what needs paint).
    std::function<void(HWND)> placementChanged;
    // The painting messages DefWindowProc leaves to the drawing layer: WM_NCPAINT, WM_NCACTIVATE
    // (redraws the caption), WM_PRINT and WM_PRINTCLIENT. Sets *result; returns whether it handled
    // the message. Default: none (WM_NCACTIVATE answers TRUE, the others 0).
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> defaultMessage;
};
void SetPaintHooks(PaintHooks hooks);
const PaintHooks& GetPaintHooks();

// The dialog class "#32770" (platform/win/UserDialogs.cpp), registered by the platform's start-up
// (platform/kernel/PlatformStartup.h), which wires the layers above into the hooks of this header.
void RegisterDialogClass();

// The display hears of what changes on the screen through these; it installs them at start-up.
// Each may be empty: then there is no one to tell, and the platform is headless.
struct DisplayNotices
{
    // A window was shown, hidden, moved, resized, restacked, retitled, enabled or destroyed.
    std::function<void(HWND)> windowChanged;
    // SetCursor chose another cursor, or ShowCursor changed whether it is shown.
    std::function<void(HCURSOR, bool shown)> cursorChanged;
    // The mouse capture moved (null: released).
    std::function<void(HWND capture)> captureChanged;
    // Whether windows reach no real screen. Default: headless.
    std::function<bool()> isHeadless;
};
void SetDisplayNotices(DisplayNotices notices);
const DisplayNotices& GetDisplayNotices();

// How a menu bar's loop starts: with only the item selected (Alt or F10 alone), or with its menu
// dropped from the keyboard (a mnemonic: the menu's first enabled item is selected) or by the mouse
// (nothing in the menu is selected).
enum class MenuBarOpen
{
    No,
    ByKeyboard,
    ByMouse
};

// The shell's windows, which modal interaction shows as real windows (interaction::ShowsRealWindows)
// where nothing is queued. The shell installs them at start-up; without them nothing shows and the
// call answers as if dismissed.
struct ShellWindows
{
    // A message box; returns the button chosen (default: defaultButton).
    std::function<int(HWND owner, const std::string& text, const std::string& caption, UINT type,
                      const std::vector<int>& buttons, int defaultButton)>
        messageBox;
    // A popup menu tracked modally; returns the command chosen, 0 when dismissed (default: 0). The
    // caller sends the opening and closing notifications.
    std::function<UINT(HMENU menu, UINT flags, int x, int y, HWND owner)> popupMenu;
    // The menu loop of a window's menu bar: the item at pos selected, its menu dropped as `open` says;
    // returns the command chosen, 0 for none (default: 0). The caller has sent WM_ENTERMENULOOP and
    // WM_INITMENU and sends the closing notifications.
    std::function<UINT(HWND top, HMENU bar, int pos, MenuBarOpen open)> menuBar;
    // GetMenuItemRect for a menu open as a window on this thread (default: none open).
    std::function<bool(HMENU menu, UINT pos, RECT* out)> openMenuItemRect;
    // EndMenu: closes the thread's open menu window (default: none open).
    std::function<bool()> endMenu;
};
void SetShellWindows(ShellWindows windows);
const ShellWindows& GetShellWindows();

// The per-window "needs paint" state WM_PAINT is synthesized from. The drawing layer sets it when an
// update region becomes non-empty (or internal paint is asked) and clears it when it is validated.
void SetWindowNeedsPaint(HWND hwnd, bool needsPaint);
bool WindowNeedsPaint(HWND hwnd);

// Window regions: SetWindowRgn keeps the HRGN; hit tests ask the window's region test, given a point
// relative to the window's top-left corner.
using RegionTest = std::function<bool(int x, int y)>;
void SetWindowRegionTest(HWND hwnd, RegionTest test);
struct RegionHooks
{
    std::function<RegionTest(HRGN)> testFor;     // the hit predicate of a region given to SetWindowRgn
    std::function<void(HRGN)> release;           // the system owns a window's region and frees it
    std::function<int(HRGN dst, HRGN src)> copy; // GetWindowRgn: copies, returns the region type
};
void SetRegionHooks(RegionHooks hooks);

// System colour brushes: GetSysColorBrush(i) returns one stable brush per index, made on first use by
// this factory. The brush must read GetSysColor(i) when it is drawn with, as system brushes follow
// colour changes. Default: a distinct handle value per index that draws nothing.
void SetSysColorBrushFactory(std::function<HBRUSH(int index)> factory);

// System cursors (IDC_ ids) for DefWindowProc's WM_SETCURSOR. Default: a distinct handle per id.
void SetSystemCursorProvider(std::function<HCURSOR(LPCSTR id)> provider);

// The menu bar's item rectangles in window coordinates, as the drawing layer lays the bar out, for a
// click on the bar. Default: none (a click on the bar opens nothing).
void SetMenuBarLayout(std::function<std::vector<RECT>(HWND)> layout);

// Areas that keep state of their own per window (the scroll bars of windows) forget a window here,
// after its WM_NCDESTROY.
void AddWindowDestroyedListener(std::function<void(HWND)> listener);
void NotifyWindowDestroyed(HWND hwnd);

// The scroll bars of windows belong to the standard controls: DefWindowProc's WM_SYSCOMMAND
// SC_HSCROLL/SC_VSCROLL (sent for a click on HTHSCROLL/HTVSCROLL) runs this tracker with the bar
// (SB_HORZ or SB_VERT) and the screen point of the click. Default: none.
using ScrollBarTracker = std::function<void(HWND hwnd, int bar, POINT screen)>;
void SetScrollBarTracker(ScrollBarTracker tracker);
ScrollBarTracker GetScrollBarTracker();

// The non-client model shared by AdjustWindowRectEx, WM_NCCALCSIZE, WM_NCHITTEST and the default
// frame painting. All rectangles are in window coordinates (0,0 = the window's top-left).
struct NonClientLayout
{
    RECT window{};    // 0,0,width,height
    RECT client{};    // the client area
    int border = 0;   // outer frame thickness on each side
    int edge = 0;     // client edge (WS_EX_CLIENTEDGE/STATICEDGE) inside the caption and menu
    RECT caption{};   // empty when there is no caption
    RECT sysMenu{};   // icon box at the caption's left; empty for a modal frame without an icon of its own
    RECT minButton{}; // caption buttons, empty when absent
    RECT maxButton{};
    RECT closeButton{};
    RECT menuBar{};
    RECT vScroll{};
    RECT hScroll{};
    bool thickFrame = false;
    bool toolWindow = false;
};
NonClientLayout GetNonClientLayout(HWND hwnd);
// Where the caption's title is written: between the icon (or the caption's left end) and the first
// caption button, 2 pixels from each.
RECT CaptionTextRect(const NonClientLayout& l);

// A window's styles and places read together under one lock, as painting needs them for every DC it
// makes: its top-level ancestor (GA_ROOT, else the window itself) and, in screen coordinates, the
// ancestor's window rectangle and the window's own and client rectangles. False when there is no
// such window.
struct WindowGeometry
{
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND root = nullptr;
    RECT rootWindow{};
    RECT window{};
    RECT client{};
    bool visible = false; // it and every ancestor are visible (IsWindowVisible)
};
bool GetWindowGeometry(HWND hwnd, WindowGeometry& out);

// For the desktop display, which works outside the platform's threads: the text the window manager
// keeps for a window, read without asking the window (no WM_GETTEXT); and a function run by the
// window's thread as it next looks at its queue, as a message sent to it would be (nothing when the
// window is gone).
std::string StoredWindowText(HWND hwnd);
void RunInWindowThread(HWND hwnd, std::function<void()> fn);

// Destroys the windows the calling thread made (none on the process's main thread, whose windows
// live until the process ends). A thread's windows go with it when it ends; state of the layers
// above that their procedures may reach calls this first as it is destroyed, so the windows go
// before it, whatever the order in which the thread made the two.
void DestroyThreadWindows();

} // namespace plat
