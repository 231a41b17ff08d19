// Reading what windows and bitmaps show, for tests of any layer: a pixel of a window as its
// top-level surface holds it, a client area printed with WM_PRINTCLIENT, a window printed with
// PrintWindow, and a bitmap's pixels.
#pragma once

#include "platform/kernel/WinTypes.h"

#include <cstdint>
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

} // namespace vextest
