// Reading what windows and bitmaps show, for tests of any layer: a pixel of a window as its
// top-level surface holds it, a client area printed with WM_PRINTCLIENT, a window printed with
// PrintWindow, and a bitmap's pixels.
#pragma once

#include "platform/kernel/WinTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vextest
{

// The colour at a point of hwnd's client area on its top-level window's surface. Nothing is pumped
// first, so it may be used inside a handler while a control's loop runs.
COLORREF ScreenPixel(HWND hwnd, int x, int y);
// The same at a point in window coordinates (the frame included).
COLORREF FramePixel(HWND hwnd, int x, int y);

// A client area as painted through WM_PRINTCLIENT.
struct Image
{
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels.at(size_t(y) * width + x); }
};
Image PrintClient(HWND hwnd);

// The window as PrintWindow renders it, into a new bitmap of cx by cy (the window's own size when
// cx or cy is 0); the caller deletes it.
HBITMAP PrintWindowImage(HWND hWnd, int cx = 0, int cy = 0);

// The colour of one pixel of a bitmap (as GetPixel reads it from a DC that holds the bitmap).
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y);
// A bitmap's pixels as 0x00RRGGBB (alpha dropped), top row first.
std::vector<uint32_t> BitmapPixels(HBITMAP bitmap, int& width, int& height);

// Where a window printed whole (WM_PRINT with its frame, background, client and children, drawn
// bottom of the z-order first) differs from what its window DC shows. Each unlike pixel is counted
// for the deepest visible window under it, so a control that paints over a sibling it lies above, or
// paints differently when printed, is named. The caller hides a caret first.
struct PrintDifference
{
    struct Where
    {
        int count = 0;
        POINT first{}; // in the printed window's coordinates
    };
    int count = 0;
    std::map<HWND, Where> byWindow;
    // One line per window: its class, its id, how many pixels differ and the first of them.
    std::string Describe() const;
};
// Pixels outside hwnd's own window region (the screen shows what lies below there, while WM_PRINT
// draws the whole rectangle) and under the windows in leftOut (their window rectangles) are not
// compared.
PrintDifference PrintedUnlikeShown(HWND hwnd, const std::vector<HWND>& leftOut = {});
// Each visible descendant of hwnd repainted alone in turn (invalidated with its frame, then painted), the window
// compared as above after each: a control that paints over a sibling it lies above wipes it then.
// Empty when every comparison agreed; else, for each window after which one did not, its class and id
// and the difference.
std::string UnlikeShownWithEachWindowRedrawnAlone(HWND hwnd, const std::vector<HWND>& leftOut = {});

} // namespace vextest
