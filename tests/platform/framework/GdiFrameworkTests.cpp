// The framework's DC and GDI object wrappers: ownership, temporaries and the drawing members.
#include "tests/support/platform/GdiTestSupport.h"

#include "platform/framework/gdi/Dc.h"
#include "platform/framework/gdi/GdiObject.h"
#include "platform/framework/gdi/ImageList.h"
#include "platform/framework/windows/Wnd.h"

using namespace gditest;

// A wrapper that created or attached a handle deletes it when it goes. A wrapper obtained from
// FromHandle for a foreign handle only refers to it.
TEST(GdiFramework, AWrapperOwnsWhatItMadeAndATemporaryOwnsNothing)
{
    HPEN kept = nullptr;
    {
        CPen pen(PS_SOLID, 1, kRed);
        kept = pen;
        EXPECT_EQ(CPen::FromHandle(kept), &pen); // the permanent wrapper answers
    }
    // GetObjectType returns zero for a handle that no longer names an object, which is how these
    // tests see a deletion.
    EXPECT_EQ(GetObjectType(kept), 0u); // deleted with its wrapper

    HBRUSH raw = CreateSolidBrush(kBlue);
    CBrush* temp = CBrush::FromHandle(raw);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(CBrush::FromHandle(raw), temp); // one temporary per handle
    EXPECT_FALSE(temp->DeleteObject());       // a temporary cannot delete
    // After this call temp points at a deleted wrapper, so only the raw handle is used from here
    // on.
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(GetObjectType(raw), DWORD(OBJ_BRUSH)); // still alive after the temporaries went

    CBrush attached;
    EXPECT_TRUE(attached.Attach(raw));
    // Detach gives the handle back and ends ownership, so the brush must survive it.
    EXPECT_EQ(attached.Detach(), raw);
    EXPECT_EQ(GetObjectType(raw), DWORD(OBJ_BRUSH));
    attached.Attach(raw);
    EXPECT_TRUE(attached.DeleteObject());
    EXPECT_EQ(GetObjectType(raw), 0u);

    CRgn a, b, c;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateEllipticRgn(5, 5, 15, 15);
    // The target of CombineRgn and CopyRgn must already hold a region, so an empty one is created
    // first.
    c.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    // The point lies right of the rectangle, which ends at x = 10, but inside the ellipse, so it
    // is in the result only if both shapes were joined.
    EXPECT_TRUE(c.PtInRegion(12, 10));
    EXPECT_EQ(c.CopyRgn(&a), SIMPLEREGION);
    EXPECT_TRUE(c.EqualRgn(&a));
    EXPECT_TRUE(a.IsKindOf(RUNTIME_CLASS(CGdiObject)));
}

TEST(GdiFramework, CdcSelectsReturnsPreviousWrappersAndDraws)
{
    Canvas target(20, 10);
    CDC* dc = CDC::FromHandle(target.dc());
    CPen pen(PS_SOLID, 1, kRed);
    CPen* old = dc->SelectObject(&pen);
    ASSERT_NE(old, nullptr);
    // The DC's first pen was not made by a wrapper, yet SelectObject still returns one for it, so
    // that it can be put back later.
    EXPECT_EQ(HPEN(*old), GetStockObject(BLACK_PEN));
    dc->MoveTo(0, 0);
    dc->LineTo(5, 0);
    // LineTo does not draw its end point: a line from 0 to 5 colours pixels 0 to 4.
    EXPECT_EQ(target.At(4, 0), kRed);
    // The old pen goes back in so that pen is no longer selected when its wrapper deletes it.
    dc->SelectObject(old);
    // FillSolidRect paints through the background colour and leaves it set.
    dc->FillSolidRect(CRect(1, 2, 4, 5), kBlue);
    // Right and bottom edges are exclusive, so (3, 4) is the last pixel of this rectangle.
    EXPECT_EQ(target.At(3, 4), kBlue);
    EXPECT_EQ(dc->GetBkColor(), kBlue);
    // Draw3dRect: top-left colour on top and left, the other on right and bottom.
    target.Fill(kWhite);
    dc->Draw3dRect(CRect(0, 0, 4, 4), kRed, kBlue);
    EXPECT_EQ(target.At(0, 0), kRed);
    // The top-right and bottom-left corners belong to the second colour, so the right and bottom
    // edges are drawn over the ends of the other two.
    EXPECT_EQ(target.At(3, 0), kBlue);
    EXPECT_EQ(target.At(0, 3), kBlue);
    EXPECT_EQ(target.At(3, 3), kBlue);
    EXPECT_EQ(target.At(1, 1), kWhite);
    // A memory DC made by the wrapper is its own and goes with it.
    HDC made = nullptr;
    {
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(dc));
        made = mem;
        CBitmap bmp;
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(dc, 4, 4));
        BITMAP bm{};
        bmp.GetBitmap(&bm);
        EXPECT_EQ(bm.bmBitsPixel, 32);
        CBitmap* prev = mem.SelectObject(&bmp);
        mem.FillSolidRect(0, 0, 4, 4, kRed);
        dc->BitBlt(10, 0, 4, 4, &mem, 0, 0, SRCCOPY);
        // The copy starts at x = 10 and is four wide, so x = 13 is its last column.
        EXPECT_EQ(target.At(13, 3), kRed);
        // bmp is declared after mem and so is destroyed before it. It must be out of the DC by
        // then, since a selected bitmap cannot be deleted.
        mem.SelectObject(prev);
        CSize ext = dc->GetTextExtent(CString("ab"));
        EXPECT_GT(ext.cx, 0);
    }
    EXPECT_EQ(GetObjectType(made), 0u);
    CDC::DeleteTempMap();
    EXPECT_EQ(GetObjectType(target.dc()), DWORD(OBJ_MEMDC)); // the temporary left the DC alone
}

// The window DC wrappers borrow the window's DC and give it back when they go.
TEST(GdiFramework, WindowDCWrappersBorrowAndReturnTheWindowsDC)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Plain";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND w = CreateWindowEx(0, "Plain", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    CWnd* wnd = CWnd::FromHandle(w);
    HDC borrowed = nullptr;
    {
        CClientDC dc(wnd);
        borrowed = dc.GetSafeHdc();
        EXPECT_EQ(WindowFromDC(borrowed), w);
        dc.FillSolidRect(0, 0, 40, 30, kRed);
    }
    // The handle itself was saved, so the test can see that it lost its window once the wrapper
    // went out of scope.
    EXPECT_EQ(WindowFromDC(borrowed), nullptr);
    EXPECT_EQ(GetObjectType(borrowed), 0u);
    {
        CWindowDC dc(wnd);
        // A popup without a border has its client area at the window's origin, so the pixel
        // painted through the client DC is found at the same coordinates here.
        EXPECT_EQ(dc.GetPixel(5, 5), kRed);
    }
    // Painting needs an update region. Without this call the paint rectangle below need not span
    // the full width of 40.
    InvalidateRect(w, nullptr, FALSE);
    {
        CPaintDC dc(wnd);
        EXPECT_EQ(dc.m_ps.rcPaint.right, 40);
        EXPECT_EQ(dc.m_ps.hdc, dc.GetSafeHdc());
    }
    // The paint DC validated the window, so nothing is left to repaint.
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
    DestroyWindow(w);
}

TEST(GdiFramework, AnImageListWrapperOwnsItsListAndDrawsThroughIt)
{
    HIMAGELIST kept = nullptr;
    {
        CImageList list;
        ASSERT_TRUE(list.Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 2));
        kept = list;
        EXPECT_EQ(CImageList::FromHandle(kept), &list);

        // A 4x4 image, red with a keyed (magenta) top-left pixel.
        CBitmap image;
        ASSERT_TRUE(image.CreateBitmap(4, 4, 1, 32, nullptr));
        {
            HDC mem = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(mem, image);
            RECT all = {0, 0, 4, 4};
            HBRUSH red = CreateSolidBrush(kRed);
            FillRect(mem, &all, red);
            DeleteObject(red);
            SetPixel(mem, 0, 0, RGB(255, 0, 255));
            // The image must leave this DC before it is given to the list below, since a bitmap
            // can be selected into only one DC at a time.
            SelectObject(mem, old);
            DeleteDC(mem);
        }
        // The colour argument names the key: pixels of that colour become transparent in the mask.
        // The result is the index of the new image, 0 for the first.
        EXPECT_EQ(list.Add(&image, RGB(255, 0, 255)), 0);
        EXPECT_EQ(list.GetImageCount(), 1);
        IMAGEINFO info = {};
        ASSERT_TRUE(list.GetImageInfo(0, &info));
        EXPECT_NE(info.hbmMask, nullptr);

        Canvas canvas(8, 8, kBlue);
        CDC* pDC = CDC::FromHandle(canvas.dc());
        EXPECT_TRUE(list.Draw(pDC, 0, CPoint(2, 2), ILD_TRANSPARENT));
        EXPECT_EQ(canvas.At(2, 2), kBlue) << "the keyed pixel shows the background";
        EXPECT_EQ(canvas.At(3, 3), kRed);
        // The image drawn at (2, 2) covers pixels 2 to 5, so this one lies just outside it.
        EXPECT_EQ(canvas.At(6, 6), kBlue);

        HICON icon = list.ExtractIcon(0);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(list.Add(icon), 1);
        DestroyIcon(icon);
        EXPECT_TRUE(list.Remove(0));
        // The icon had been added as the second image, so removing the first leaves one.
        EXPECT_EQ(list.GetImageCount(), 1);

        CImageList* temp = CImageList::FromHandle(ImageList_Create(2, 2, ILC_COLOR32, 1, 1));
        HIMAGELIST raw = *temp;
        EXPECT_FALSE(temp->DeleteImageList()) << "a temporary owns nothing";
        int cx = 0, cy = 0;
        EXPECT_TRUE(ImageList_GetIconSize(raw, &cx, &cy)) << "so the list is still there";
        // The temporary refused to delete the list, so the test has to destroy it through the raw
        // handle.
        ImageList_Destroy(raw);
    }
    int cx = 0, cy = 0;
    EXPECT_FALSE(ImageList_GetIconSize(kept, &cx, &cy)) << "destroyed with its wrapper";
}

TEST(GdiFramework, ADraggedRectangleInvertsItsFrameInHalftoneAndTakesTheLastOneAway)
{
    const COLORREF paper = RGB(0x10, 0x20, 0x30);
    // Each channel is 0xFF minus the paper's value: 0xFF - 0x10 gives 0xEF, 0xFF - 0x20 gives 0xDF
    // and 0xFF - 0x30 gives 0xCF.
    const COLORREF inverted = RGB(0xEF, 0xDF, 0xCF);
    const CSize size(2, 2);
    // The rectangles overlap on purpose, so that moving from one to the other also touches shared
    // frame pixels.
    const CRect first(2, 2, 12, 10), second(5, 4, 16, 13);
    // Every other pixel of a frame size thick is inverted; nothing inside or outside it.
    auto frameOnly = [&](const CRect& rc)
    {
        // The rectangle is captured by value, because the returned function is used after the call
        // that received it has ended.
        return [rc, size](int x, int y)
        {
            CRect inner = rc;
            inner.DeflateRect(size);
            // For the first rectangle the inner one is (4, 4, 10, 8). The pattern follows canvas
            // coordinates, not the rectangle's corner: (3, 2) has the odd sum 5 and is inverted,
            // while (2, 2) has an even sum and stays as paper.
            return rc.PtInRect(CPoint(x, y)) && !inner.PtInRect(CPoint(x, y)) && ((x + y) & 1) == 1;
        };
    };
    // Checks just the pixels that should not have changed and reports the first that did. Together
    // with the Covers check this accounts for the whole canvas.
    auto paperElsewhere = [&](const Canvas& c, const std::function<bool(int, int)>& inverts)
    {
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if (!inverts(x, y) && c.At(x, y) != paper)
                    return ::testing::AssertionFailure() << "changed at " << x << "," << y;
        return ::testing::AssertionSuccess();
    };

    Canvas canvas(20, 16, paper);
    CDC* pDC = CDC::FromHandle(canvas.dc());
    // A null previous rectangle means there is no old frame to take away.
    pDC->DrawDragRect(first, size, nullptr, size);
    EXPECT_TRUE(canvas.Covers(inverted, frameOnly(first))) << canvas.Picture(inverted);
    EXPECT_TRUE(paperElsewhere(canvas, frameOnly(first)));

    // Moving it: the picture is the second frame alone, as if the first was never drawn.
    pDC->DrawDragRect(second, size, first, size);
    // Inverting twice restores a pixel, so the old frame is removed by the same operation that
    // draws the new one. A pixel such as (10, 5) lies in both frames and has to end up inverted.
    EXPECT_TRUE(canvas.Covers(inverted, frameOnly(second))) << canvas.Picture(inverted);
    EXPECT_TRUE(paperElsewhere(canvas, frameOnly(second)));

    // Taken away at the end of the drag.
    pDC->DrawDragRect(CRect(0, 0, 0, 0), size, second, size);
    // The new rectangle is empty, so the second frame is undone and nothing replaces it. The
    // predicate accepts no pixel, so the entire canvas must be paper again.
    EXPECT_TRUE(paperElsewhere(canvas, [](int, int) { return false; }));

    // A clip region bounds the drawing and is still there afterwards.
    CRgn left;
    left.CreateRectRgn(0, 0, 8, 16);
    pDC->SelectClipRgn(&left);
    pDC->DrawDragRect(first, size, nullptr, size);
    EXPECT_TRUE(paperElsewhere(canvas, [&](int x, int y) { return x < 8 && frameOnly(first)(x, y); }));
    EXPECT_EQ(canvas.At(3, 2), inverted);
    CRgn kept;
    kept.CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn returns 1 when the DC has a clip region and copies it into the region passed in,
    // which therefore has to exist already.
    ASSERT_EQ(GetClipRgn(canvas.dc(), kept), 1);
    EXPECT_TRUE(kept.EqualRgn(&left));
}
