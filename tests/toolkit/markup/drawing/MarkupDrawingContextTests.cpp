// The drawing context: the DC state it changes comes back as it was, the DC it made goes with it,
// and its fills and frames land on the pixels they name.
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/values/XTPMarkupFont.h"

#include <gtest/gtest.h>

using namespace mktest;

namespace
{

using MarkupDrawingContext = MarkupElementTest;

// Asks GDI directly rather than the drawing context, so the check made after that context is gone
// does not lean on it. GetClipBox answers in logical units, so the box is relative to the viewport
// origin of the moment.
CRect ClipBox(HDC hDC)
{
    CRect rc;
    ::GetClipBox(hDC, &rc);
    return rc;
}

BOOL HasClipRegion(HDC hDC)
{
    HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn copies into a region that must already exist, hence the empty one made first. It
    // returns 1 for a clip region, 0 for none and -1 on failure, so the last two both read as
    // FALSE.
    const int nResult = ::GetClipRgn(hDC, hrgn);
    ::DeleteObject(hrgn);
    return nResult == 1;
}

} // namespace

TEST_F(MarkupDrawingContext, PutsBackTheViewportTheClipRegionTheFontAndTheBackgroundColourItChanged)
{
    tktest::MemoryDC mem(60, 40);
    HDC hDC = mem.hdc();
    ::SetViewportOrgEx(hDC, 3, 4, NULL);
    ::IntersectClipRect(hDC, 0, 0, 50, 30); // logical, so (3, 4, 53, 34) on the device
    ::SetBkColor(hDC, RGB(9, 8, 7));
    HGDIOBJ hOriginalFont = ::GetCurrentObject(hDC, OBJ_FONT);
    {
        // The block bounds the context's life: the checks below it look at the DC after the
        // destructor has run.
        CXTPMarkupDrawingContext dc(hDC);
        EXPECT_EQ(dc.GetViewportOrigin().x, 3);
        EXPECT_EQ(dc.GetClipBox(), CRect(0, 0, 50, 30));

        const POINT ptOld = dc.OffsetViewport(CPoint(10, 5));
        EXPECT_EQ(CPoint(ptOld), CPoint(3, 4));
        POINT ptOrigin;
        ::GetViewportOrgEx(hDC, &ptOrigin);
        EXPECT_EQ(CPoint(ptOrigin), CPoint(13, 9));
        // On the device the clip stays (3, 4, 53, 34). Less the new origin (13, 9) that reads
        // (-10, -5, 40, 25).
        EXPECT_EQ(dc.GetClipBox(), CRect(-10, -5, 40, 25)) << "the clip box follows the origin";

        // The DC was given a clip region above, so a real handle is due here: neither the -1 that
        // stands for no region nor null.
        HRGN hrgnSaved = dc.GetClipRegion();
        ASSERT_NE(hrgnSaved, (HRGN)-1);
        ASSERT_NE(hrgnSaved, nullptr);
        dc.IntersectClipRect(CRect(0, 0, 5, 5));
        EXPECT_EQ(dc.GetClipBox(), CRect(0, 0, 5, 5));
        dc.RestoreClipRegion(nullptr);
        EXPECT_EQ(dc.GetClipBox(), CRect(0, 0, 5, 5)) << "null changes nothing";
        dc.RestoreClipRegion(hrgnSaved);
        EXPECT_EQ(dc.GetClipBox(), CRect(-10, -5, 40, 25));
        // Back at origin (3, 4), so the fill below and the GetPixel calls after the block use the
        // same logical coordinates.
        dc.RestoreViewport(ptOld);

        // Serves two later checks: the pixels it paints, and the background colour, which must
        // still be (9, 8, 7) once the context is gone.
        dc.FillSolidRect(CRect(0, 0, 2, 2), RGB(200, 0, 0));
        CXTPMarkupFont* pFont = m_pContext->GetFont(&m_pContext->GetDefaultLogFont());
        dc.SetFont(pFont);
        EXPECT_EQ(::GetCurrentObject(hDC, OBJ_FONT), (HGDIOBJ)pFont->m_hFont);
        pFont->Release(); // the context holds its own reference
        EXPECT_EQ(dc.GetTextExtent(L"abc", 3).cx, 24);
        // A second mark-up font: the DC's own is still the one that comes back.
        LOGFONTA lfBig = m_pContext->GetDefaultLogFont();
        // Glyphs of this font are 16 wide against 8 before, so three of them measure 48 instead of
        // 24, which shows that the second font replaced the first.
        lfBig.lfHeight = -32;
        CXTPMarkupFont* pBig = m_pContext->GetFont(&lfBig);
        dc.SetFont(pBig);
        pBig->Release();
        EXPECT_EQ(dc.GetTextExtent(L"abc", 3).cx, 48);
    }
    POINT ptOrigin;
    ::GetViewportOrgEx(hDC, &ptOrigin);
    EXPECT_EQ(CPoint(ptOrigin), CPoint(3, 4));
    EXPECT_EQ(ClipBox(hDC), CRect(0, 0, 50, 30));
    EXPECT_EQ(::GetBkColor(hDC), RGB(9, 8, 7));
    EXPECT_EQ(::GetCurrentObject(hDC, OBJ_FONT), hOriginalFont);
    EXPECT_EQ(::GetPixel(hDC, 1, 1), RGB(200, 0, 0));
    // RGB(1, 2, 3) is what an unpainted pixel holds when MemoryDC is given no colour.
    EXPECT_EQ(::GetPixel(hDC, 2, 1), RGB(1, 2, 3)) << "the fill's right edge is exclusive";
}

TEST_F(MarkupDrawingContext, TheSentinelRemovesClippingAltogether)
{
    tktest::MemoryDC mem(20, 20);
    HDC hDC = mem.hdc();
    CXTPMarkupDrawingContext dc(hDC);
    // A fresh memory DC has no clip region. That answer needs a value of its own, because null
    // already means "leave the clipping alone" to RestoreClipRegion.
    HRGN hrgnSaved = dc.GetClipRegion();
    EXPECT_EQ(hrgnSaved, (HRGN)-1) << "a DC without a clip region";
    dc.IntersectClipRect(CRect(2, 2, 4, 4));
    EXPECT_TRUE(HasClipRegion(hDC));
    dc.RestoreClipRegion(hrgnSaved);
    // The region itself is asked for, since a leftover region as large as the bitmap would give
    // the same clip box as none.
    EXPECT_FALSE(HasClipRegion(hDC));
    EXPECT_EQ(dc.GetClipBox(), CRect(0, 0, 20, 20));
}

TEST_F(MarkupDrawingContext, DeletesTheMemoryDcItMadeAndNeverTheCallersOwn)
{
    // Declared outside the block so that the handle's value can still be queried after its owner
    // is gone. GetObjectType returns 0 for a handle that is no longer valid.
    HDC hOwn;
    {
        CXTPMarkupDrawingContext dc;
        hOwn = dc.GetSafeHdc();
        ASSERT_NE(hOwn, nullptr);
        EXPECT_EQ(::GetObjectType(hOwn), (DWORD)OBJ_MEMDC);
    }
    EXPECT_EQ(::GetObjectType(hOwn), 0u) << "deleted with the context";

    tktest::MemoryDC mem(4, 4);
    {
        CXTPMarkupDrawingContext dc(mem.hdc());
    }
    EXPECT_EQ(::GetObjectType(mem.hdc()), (DWORD)OBJ_MEMDC) << "the caller's DC stays";
}

TEST_F(MarkupDrawingContext, OffsetsAreScaledByTheViewportOverTheWindowExtent)
{
    tktest::MemoryDC mem(40, 40);
    // The mapping mode has to be set first: GDI ignores both extent calls in fixed modes such as
    // MM_TEXT.
    HDC hDC = mem.hdc();
    ::SetMapMode(hDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(hDC, 1, 1, NULL);
    ::SetViewportExtEx(hDC, 2, -2, NULL);
    CXTPMarkupDrawingContext dc(hDC);
    // The factors are 2 / 1 across and -2 / 1 down, and the sign is dropped: 5 * 2 = 10 and 7 * 2
    // = 14, not -14.
    EXPECT_EQ(CSize(dc.TransformSize(CSize(5, 7))), CSize(10, 14));
    dc.OffsetViewport(CPoint(5, 7));
    POINT ptOrigin;
    ::GetViewportOrgEx(hDC, &ptOrigin);
    EXPECT_EQ(CPoint(ptOrigin), CPoint(10, 14));
}

TEST_F(MarkupDrawingContext, AFrameIsFourOnePixelEdgesInsideTheRectangle)
{
    tktest::MemoryDC mem(12, 12, RGB(255, 255, 255));
    CXTPMarkupDrawingContext dc(mem.hdc());
    CXTPMarkupSolidColorBrush* pBrush = new CXTPMarkupSolidColorBrush(RGB(0, 0, 255));
    // Right and bottom are exclusive, so the frame lies in columns 2 and 8 and in rows 3 and 9.
    dc.DrawFrame(pBrush, CRect(2, 3, 9, 10));
    pBrush->Release();
    const COLORREF clrEdge = RGB(0, 0, 255), clrPaper = RGB(255, 255, 255);
    // Four corners and a point on each side come first. Then (3, 4) and (7, 8), one step in from
    // two corners, would catch a thicker frame, and the last four points lie just outside each
    // side.
    const struct
    {
        int x, y;
        COLORREF clr;
    } points[] = {{2, 3, clrEdge},  {8, 3, clrEdge},   {2, 9, clrEdge},  {8, 9, clrEdge},  {5, 3, clrEdge},
                  {2, 6, clrEdge},  {5, 9, clrEdge},   {8, 6, clrEdge},  {3, 4, clrPaper}, {7, 8, clrPaper},
                  {9, 6, clrPaper}, {5, 10, clrPaper}, {1, 3, clrPaper}, {5, 2, clrPaper}};
    for (const auto& pt : points)
        EXPECT_EQ(mem.Pixel(pt.x, pt.y), pt.clr) << pt.x << "," << pt.y;
}

TEST_F(MarkupDrawingContext, ATextLineIsDrawnAtTheRectanglesTopLeftInTheDcsTextColour)
{
    tktest::MemoryDC mem(40, 20, RGB(255, 255, 255));
    CXTPMarkupDrawingContext dc(mem.hdc());
    CXTPMarkupFont* pFont = m_pContext->GetFont(&m_pContext->GetDefaultLogFont());
    dc.SetFont(pFont);
    pFont->Release();
    ::SetTextColor(mem.hdc(), RGB(0, 128, 0));
    ::SetBkColor(mem.hdc(), RGB(255, 0, 0)); // the context draws text transparently: never seen
    dc.DrawTextLine(L"a b", 3, CRect(4, 2, 40, 20));
    // Each glyph is a block over columns [0, 7) and rows [1, 12) of its 8 x 16 cell; a space is blank.
    EXPECT_EQ(mem.Pixel(4, 3), RGB(0, 128, 0));
    // The last inked pixel of the first glyph: column 4 + 6 = 10, row 2 + 11 = 13. Column 11 is
    // the blank end of its cell, where an opaque background would show red.
    EXPECT_EQ(mem.Pixel(10, 13), RGB(0, 128, 0));
    EXPECT_EQ(mem.Pixel(11, 8), RGB(255, 255, 255));
    EXPECT_EQ(mem.Pixel(14, 8), RGB(255, 255, 255)) << "the space";
    // The third cell starts at 4 + 2 * 8 = 20.
    EXPECT_EQ(mem.Pixel(20, 8), RGB(0, 128, 0));
    EXPECT_EQ(mem.Pixel(4, 2), RGB(255, 255, 255)) << "the cell's first row stays blank";
}
