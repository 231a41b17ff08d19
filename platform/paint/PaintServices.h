// Window painting's services to the layers above it: the default frame's menu bar layout and the
// painters other layers plug into it, the presenter that hears of painted pixels, and the
// installation into the window manager that the platform's start-up runs.
#pragma once
#include "platform/kernel/WinTypes.h"

#include <functional>
#include <vector>

namespace plat
{

// The default menu bar: the items of the window's menu (the HMENU a top-level window holds) laid
// out left to right in the menu font, each its text's width plus kMenuBarItemPadding on either side,
// in window coordinates; separators take no room. Empty when the window has no menu bar.
constexpr int kMenuBarItemPadding = 6;
std::vector<RECT> MenuBarItemRects(HWND hwnd);

// Parts of the default frame that belong to other areas. The menu bar painter replaces the default
// drawing of the items on the bar (already filled with COLOR_MENU; `bar` in window coordinates); the
// scroll bar painter draws a standard scroll bar (SB_HORZ or SB_VERT) on its area, already filled
// with COLOR_SCROLLBAR. Either may be empty.
using MenuBarPainter = std::function<void(HWND hwnd, HDC hdc, RECT bar)>;
using ScrollBarPainter = std::function<void(HWND hwnd, HDC hdc, int bar, RECT area)>;
void SetMenuBarPainter(MenuBarPainter painter);
void SetScrollBarPainter(ScrollBarPainter painter);

// Hears of every change painting made to a top-level window's image (`changed` in window
// coordinates), when the DC that drew it is released: the display installs it at start-up.
using Presenter = std::function<void(HWND topLevel, RECT changed)>;
void SetPresenter(Presenter presenter);

// Whether hdc is a DC of a window (not of the screen): it draws into its top-level window's own image,
// which the display hears of only when the DC is released (see Presenter), so what is drawn through it
// is already buffered and a copy of one's own would add nothing.
bool DrawsIntoWindowImage(HDC hdc);

} // namespace plat

namespace plat::paint
{

// Plugs painting into the window manager (platform/win/UserServices.h): the painting hooks, system
// colour brushes (drawn in the colour SysColor answers at the time), system cursors for
// WM_SETCURSOR, window regions, the menu bar's layout and the non-client fonts of
// SystemParametersInfo. Run by the platform's start-up.
void InstallPaintServices();

} // namespace plat::paint
