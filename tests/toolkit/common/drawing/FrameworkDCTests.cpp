/*
 * Checks device context wrappers that work for one scope: some select a bitmap and put the old one
 * back, others collect drawing in a buffer and copy it to the destination when they are destroyed.
 * The cases therefore draw inside an inner block and read pixels after it, and in places within it
 * too. Where no bitmap of the asked width can be made, drawing has to reach the destination
 * directly. One case runs a buffer inside a WM_PAINT handler and looks at what the window shows.
 */
#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/common/drawing/XTMemDC.h"
#include "toolkit/common/drawing/XTPBufferDC.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"

using namespace tktest;

namespace
{

const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kBack = RGB(1, 2, 3);

class FrameworkDC : public ToolkitTest
{
};

TEST_F(FrameworkDC, BitmapAndCompatibleDCsSelectForTheirScopeOnly)
{
    MemoryDC mem(4, 4);
    const HGDIOBJ bitmap0 = ::GetCurrentObject(mem.hdc(), OBJ_BITMAP);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(mem.dc(), 2, 2));
    {
        CXTPBitmapDC bitmapDC(mem.dc(), &bitmap);
        EXPECT_EQ(::GetCurrentObject(mem.hdc(), OBJ_BITMAP), bitmap.GetSafeHandle());
    }
    EXPECT_EQ(::GetCurrentObject(mem.hdc(), OBJ_BITMAP), bitmap0);
    {
        // A bitmap can be selected into one memory DC at a time, so this works because the scope
        // above has given it back.
        CXTPCompatibleDC compatible(mem.dc(), &bitmap);
        EXPECT_EQ(::GetCurrentObject(compatible.GetSafeHdc(), OBJ_BITMAP), bitmap.GetSafeHandle());
        ::SetPixel(compatible.GetSafeHdc(), 1, 1, kRed);
    }
    // The bitmap is free again: it can be selected elsewhere and kept what was drawn.
    CXTPCompatibleDC again(nullptr, &bitmap);
    EXPECT_EQ(::GetPixel(again.GetSafeHdc(), 1, 1), kRed);
}

TEST_F(FrameworkDC, BufferDCCopiesToTheDestinationWhenItEnds)
{
    MemoryDC mem(10, 10);
    {
        CXTPBufferDC buffer(mem.hdc(), CRect(2, 2, 8, 8));
        ASSERT_TRUE(buffer.IsBuffered());
        ::SetPixel(buffer.GetSafeHdc(), 3, 3, kRed);
        EXPECT_EQ(mem.Pixel(3, 3), kBack);
    }
    // Set at (3, 3), the pixel arrives at (3, 3): the buffer takes destination coordinates
    // although its rectangle starts at (2, 2).
    EXPECT_EQ(mem.Pixel(3, 3), kRed);
    EXPECT_EQ(mem.Pixel(1, 1), kBack) << "outside the buffered rectangle";
}

TEST_F(FrameworkDC, BufferDCWithoutABitmapDrawsStraightToTheDestination)
{
    MemoryDC mem(10, 10);
    {
        CXTPBufferDC buffer(mem.hdc(), CRect(0, 0, 70000, 10)); // no bitmap this wide
        EXPECT_FALSE(buffer.IsBuffered());
        ::SetPixel(buffer.GetSafeHdc(), 3, 3, kRed);
        // The pixel shows before the scope ends, since there is no buffer to copy from later.
        EXPECT_EQ(mem.Pixel(3, 3), kRed);
    }
    EXPECT_EQ(mem.Pixel(0, 0), kBack) << "no stray blit over the destination";
}

TEST_F(FrameworkDC, MemDCStartsWithTheBackgroundGradientAndCopiesItBack)
{
    MemoryDC mem(10, 10);
    CXTPPaintManagerColorGradient background;
    background.SetStandardValue(kRed, kRed);
    {
        CXTMemDC memDC(mem.dc(), CRect(2, 2, 6, 6), background);
        ASSERT_TRUE(memDC.IsValid());
        ::SetPixel(memDC.GetSafeHdc(), 3, 3, kBlue); // destination coordinates
        // The red background is in the buffer from the start, but the destination does not show it
        // until memDC ends.
        EXPECT_EQ(mem.Pixel(2, 2), kBack);
    }
    EXPECT_EQ(mem.Pixel(2, 2), kRed);
    EXPECT_EQ(mem.Pixel(3, 3), kBlue);
    EXPECT_EQ(mem.Pixel(6, 6), kBack);

    {
        CXTMemDC direct(mem.dc(), CRect(0, 0, 70000, 10), background); // no bitmap this wide
        EXPECT_FALSE(direct.IsValid());
        ::SetPixel(direct.GetSafeHdc(), 8, 8, kBlue);
    }
    EXPECT_EQ(mem.Pixel(8, 8), kBlue);
}

} // namespace

namespace
{

TEST_F(FrameworkDC, MemDCOverAnEmptyRectangleCoversTheClipBox)
{
    MemoryDC mem(6, 6);
    ::IntersectClipRect(mem.hdc(), 1, 1, 4, 4);
    CXTPPaintManagerColorGradient background(kRed);
    {
        // The clip box stands in for the empty rectangle, here pixels 1 to 3 both ways. memDC ends
        // before the clip region is removed, so its copy is still made under it.
        CXTMemDC memDC(mem.dc(), CRect(), background);
        EXPECT_TRUE(memDC.IsValid());
    }
    ::SelectClipRgn(mem.hdc(), NULL);
    EXPECT_EQ(mem.Pixel(1, 1), kRed);
    EXPECT_EQ(mem.Pixel(3, 3), kRed);
    EXPECT_EQ(mem.Pixel(4, 4), kBack);
}

} // namespace

namespace
{

// Hands the test's colour to the window procedure. It has to be set before UpdateWindow, which
// sends WM_PAINT at once.
COLORREF g_paintColour = 0;

LRESULT CALLBACK BufferedPaintProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT)
    {
        CPaintDC paintDC(CWnd::FromHandle(hWnd));
        // Given no rectangle, the buffer covers the area being painted. It is declared after
        // paintDC and so destroyed first: its copy is made before the painting ends.
        CXTPBufferDC buffer(paintDC);
        EXPECT_TRUE(buffer.IsBuffered());
        buffer.FillSolidRect(0, 0, 20, 20, g_paintColour); // the whole client: only rcPaint may show
        return 0;
    }
    return ::DefWindowProc(hWnd, msg, wParam, lParam);
}

TEST_F(FrameworkDC, BufferDCOverAPaintDCShowsOnlyThePaintRectangle)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = BufferedPaintProc;
    wc.lpszClassName = "TkBufferedPaint";
    // An earlier case of the program may have registered it (its windows are gone now).
    ::UnregisterClass(wc.lpszClassName, nullptr);
    ASSERT_TRUE(::RegisterClass(&wc));
    HWND hWnd =
        ::CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, NULL, NULL, NULL, nullptr);
    ASSERT_NE(hWnd, (HWND)NULL);

    g_paintColour = kRed;
    ::UpdateWindow(hWnd);
    g_paintColour = kBlue;
    // The first paint made the whole client red. Now pixels 2 to 5 are invalid, and blue beyond
    // them would mean that the copy had left the paint rectangle.
    const RECT part = {2, 2, 6, 6};
    ::InvalidateRect(hWnd, &part, FALSE);
    ::UpdateWindow(hWnd);

    HDC hDC = ::GetDC(hWnd);
    EXPECT_EQ(::GetPixel(hDC, 2, 2), kBlue);
    EXPECT_EQ(::GetPixel(hDC, 5, 5), kBlue);
    EXPECT_EQ(::GetPixel(hDC, 6, 6), kRed);
    EXPECT_EQ(::GetPixel(hDC, 1, 1), kRed);
    EXPECT_EQ(::GetPixel(hDC, 19, 19), kRed);
    ::ReleaseDC(hWnd, hDC);
    ::DestroyWindow(hWnd);
}

} // namespace
