// The pixel rules of fills, lines, shapes, pens and brushes.
#include "tests/support/platform/GdiTestSupport.h"

using namespace gditest;

namespace
{
auto InRect(RECT r)
{
    // Right and bottom are excluded, as in GDI, so a rectangle with equal edges such as {4, 4, 4,
    // 9} matches no pixel. The rectangle is captured by value, which lets callers pass a
    // temporary.
    return [r](int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
}
} // namespace

TEST(GdiDrawing, FillRectCoversEveryPixelInsideAndNoneOutside)
{
    HBRUSH red = CreateSolidBrush(kRed);
    // The cases are a single pixel, a one-row strip, a rectangle ending at the canvas edge, one
    // sticking out on three sides (only columns 0 and 1 are visible), one of zero width and one
    // with left and right swapped.
    for (RECT r : {RECT{0, 0, 1, 1}, RECT{2, 3, 7, 4}, RECT{5, 5, 12, 12}, RECT{-3, -3, 2, 20}, RECT{4, 4, 4, 9},
                   RECT{8, 2, 3, 6}})
    {
        Canvas c(12, 12);
        FillRect(c.dc(), &r, red);
        // An inverted rectangle is empty: FillRect does not normalise it.
        RECT want = r.left <= r.right ? r : RECT{0, 0, 0, 0};
        EXPECT_TRUE(c.Covers(kRed, InRect(want))) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        // Fills write alpha 0.
        if (want.right > want.left && want.left >= 0)
        {
            // The top byte of the 32-bit pixel is its alpha. The guard keeps this to rectangles
            // that have a pixel at their left edge on the canvas.
            EXPECT_EQ(c.Raw(want.left, std::max<LONG>(want.top, 0)) >> 24, 0u);
        }
    }
    // A system colour index + 1 stands for a brush.
    Canvas c(2, 2);
    RECT r{0, 0, 2, 2};
    // The added 1 keeps colour index 0 from looking like a null brush handle.
    FillRect(c.dc(), &r, reinterpret_cast<HBRUSH>(COLOR_BTNSHADOW + 1));
    EXPECT_EQ(c.At(1, 1), plat::SysColor(COLOR_BTNSHADOW));
    DeleteObject(red);
}

TEST(GdiDrawing, RectangleDrawsThePenInsideAndIsOnePixelSmallerWithoutAPen)
{
    Canvas c(10, 10);
    HBRUSH blue = CreateSolidBrush(kBlue);
    SelectObject(c.dc(), blue);
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    Rectangle(c.dc(), 1, 1, 6, 5);
    EXPECT_TRUE(c.Covers(kBlack,
                         [](int x, int y) {
                             // The outer box spans columns 1 to 5 and rows 1 to 4, 20 pixels;
                             // taking away the 3 by 2 interior leaves a border of 14.
                             return InRect({1, 1, 6, 5})(x, y) && !InRect({2, 2, 5, 4})(x, y);
                         }));
    EXPECT_TRUE(c.Covers(kBlue, InRect({2, 2, 5, 4})));

    c.Fill(kWhite);
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    Rectangle(c.dc(), 1, 1, 6, 5);
    // Without a pen the last column and row are dropped: columns 1 to 4 and rows 1 to 3 are
    // filled, not 1 to 5 and 1 to 4.
    EXPECT_TRUE(c.Covers(kBlue, InRect({1, 1, 5, 4})));

    // A wide pen is centred on the edge; PS_INSIDEFRAME keeps it in the box.
    c.Fill(kWhite);
    HPEN wide = CreatePen(PS_SOLID, 3, kRed);
    SelectObject(c.dc(), wide);
    SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(c.dc(), 2, 2, 8, 8);
    // The edges run along pixels 2 and 7. Three pixels centred there cover 1 to 3 and 6 to 8, so
    // the ring spans 1 to 8 and leaves a hole at 4 and 5.
    EXPECT_TRUE(c.Covers(kRed, [](int x, int y) { return InRect({1, 1, 9, 9})(x, y) && !InRect({4, 4, 6, 6})(x, y); }));
    c.Fill(kWhite);
    HPEN inside = CreatePen(PS_INSIDEFRAME, 2, kRed);
    SelectObject(c.dc(), inside);
    Rectangle(c.dc(), 2, 2, 8, 8);
    // Here both pixels of the width lie inside the box: 2 and 3 on one side, 6 and 7 on the other.
    EXPECT_TRUE(c.Covers(kRed, [](int x, int y) { return InRect({2, 2, 8, 8})(x, y) && !InRect({4, 4, 6, 6})(x, y); }));
    // Stock objects replace the test's own before the deletions, because a pen or brush must not
    // be deleted while it is selected into a DC.
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
    for (HGDIOBJ o : {HGDIOBJ(blue), HGDIOBJ(wide), HGDIOBJ(inside)})
        DeleteObject(o);
}

TEST(GdiDrawing, LineToLeavesOutItsEndPoint)
{
    struct Case
    {
        POINT from, to;
        // The pixels expected to be black, without the end point. The shallow line to (6, 2) rises
        // a third of a row per column, so rounding to the nearest row gives 0, 0, 1, 1, 1, 2. A
        // line of zero length draws nothing.
        std::vector<POINT> pixels;
    } cases[] = {
        {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {{5, 2}, {1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
        {{2, 0}, {2, 3}, {{2, 0}, {2, 1}, {2, 2}}},
        {{0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {{3, 3}, {3, 3}, {}},
        {{0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
    };
    for (const Case& k : cases)
    {
        Canvas c(8, 8);
        MoveToEx(c.dc(), k.from.x, k.from.y, nullptr);
        LineTo(c.dc(), k.to.x, k.to.y);
        // No pen is selected, so this relies on the DC's default black pen.
        EXPECT_TRUE(c.Covers(kBlack,
                             [&](int x, int y)
                             {
                                 for (POINT p : k.pixels)
                                     if (p.x == x && p.y == y)
                                         return true;
                                 return false;
                             }))
            << k.from.x << "," << k.from.y << " -> " << k.to.x << "," << k.to.y;
        POINT cur;
        // The current position moves to the end point although its pixel is not drawn, so a
        // following LineTo would begin with that pixel and leave no gap.
        GetCurrentPositionEx(c.dc(), &cur);
        EXPECT_EQ(cur.x, k.to.x);
    }
}

TEST(GdiDrawing, PensDrawStylesWidthsAndRasterOperations)
{
    Canvas c(30, 9);
    HPEN dot = CreatePen(PS_DOT, 1, kBlack);
    SelectObject(c.dc(), dot);
    // Leaves the gaps untouched, so they read as white canvas in the string built below.
    SetBkMode(c.dc(), TRANSPARENT);
    MoveToEx(c.dc(), 0, 0, nullptr);
    LineTo(c.dc(), 12, 0);
    std::string row;
    for (int x = 0; x < 12; ++x)
        row += c.At(x, 0) == kBlack ? '#' : '.';
    // Three pixels on and three off; the twelve pixels from 0 to 11 hold the pattern twice.
    EXPECT_EQ(row, "###...###...");
    // PS_ALTERNATE sets every other pixel.
    LOGBRUSH lb{BS_SOLID, kBlack, 0};
    // PS_ALTERNATE is valid only for cosmetic pens, and such a pen has to come from ExtCreatePen.
    HPEN alternate = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &lb, 0, nullptr);
    SelectObject(c.dc(), alternate);
    MoveToEx(c.dc(), 0, 2, nullptr);
    LineTo(c.dc(), 6, 2);
    row.clear();
    for (int x = 0; x < 6; ++x)
        row += c.At(x, 2) == kBlack ? '#' : '.';
    EXPECT_EQ(row, "#.#.#.");
    // The DC pen takes the DC's pen colour.
    SelectObject(c.dc(), GetStockObject(DC_PEN));
    // The colour belongs to the DC and not to the stock pen, so setting it after the pen was
    // selected still takes effect.
    SetDCPenColor(c.dc(), kRed);
    MoveToEx(c.dc(), 0, 3, nullptr);
    LineTo(c.dc(), 2, 3);
    EXPECT_EQ(c.At(1, 3), kRed);
    // Puts the dotted pen back for the next line, which also releases the alternate pen so that it
    // can be deleted.
    SelectObject(c.dc(), dot);
    DeleteObject(alternate);
    // In OPAQUE mode the gaps take the background colour.
    SetBkMode(c.dc(), OPAQUE);
    SetBkColor(c.dc(), kRed);
    MoveToEx(c.dc(), 0, 1, nullptr);
    LineTo(c.dc(), 6, 1);
    // Column 4 lies in the first gap, columns 3 to 5.
    EXPECT_EQ(c.At(4, 1), kRed);

    // A width-3 pen covers a band three rows high, round-capped past the ends.
    HPEN wide = CreatePen(PS_SOLID, 3, kBlue);
    SelectObject(c.dc(), wide);
    MoveToEx(c.dc(), 5, 5, nullptr);
    LineTo(c.dc(), 15, 5);
    // Column 15 is included: the round cap covers the end point that a one-pixel line would leave
    // out. Rows 3 and 7, checked below, lie just outside the band.
    for (int x = 5; x <= 15; ++x)
        for (int y = 4; y <= 6; ++y)
            EXPECT_EQ(c.At(x, y), kBlue) << x << "," << y;
    EXPECT_NE(c.At(5, 3), kBlue);
    EXPECT_NE(c.At(5, 7), kBlue);

    // R2_XORPEN twice restores the picture; R2_NOT inverts.
    SelectObject(c.dc(), GetStockObject(WHITE_PEN));
    SetROP2(c.dc(), R2_XORPEN);
    MoveToEx(c.dc(), 20, 0, nullptr);
    LineTo(c.dc(), 20, 9);
    // The white pen flips every colour bit, FFFFFF ^ FFFFFF = 0, and the second pass flips them
    // back.
    EXPECT_EQ(c.At(20, 0), kBlack ^ 0); // white ^ white = black
    MoveToEx(c.dc(), 20, 0, nullptr);
    LineTo(c.dc(), 20, 9);
    EXPECT_EQ(c.At(20, 0), kWhite);
    SetROP2(c.dc(), R2_NOT);
    MoveToEx(c.dc(), 21, 0, nullptr);
    // Ends at row 1, which is left out, so exactly one pixel is inverted. R2_NOT ignores the pen's
    // colour.
    LineTo(c.dc(), 21, 1);
    EXPECT_EQ(c.At(21, 0), kBlack);
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(dot);
    DeleteObject(wide);
}

TEST(GdiDrawing, EllipsesAreSymmetricAndStayInsideTheirBox)
{
    // The boxes measure 11 by 11, 15 by 7 and 4 by 10, so symmetry is tested with a centre on a
    // pixel and with one between pixels.
    for (RECT box : {RECT{1, 1, 12, 12}, RECT{0, 2, 15, 9}, RECT{3, 3, 7, 13}})
    {
        Canvas c(16, 16);
        SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
        SelectObject(c.dc(), GetStockObject(BLACK_PEN));
        Ellipse(c.dc(), box.left, box.top, box.right, box.bottom);
        // The starting values lie outside the 16-pixel canvas, so the first black pixel replaces
        // them, and an ellipse that drew nothing would fail the checks after the loop.
        int minX = 99, maxX = -1, minY = 99, maxY = -1;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (c.At(x, y) == kBlack)
                {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                    // Mirrors the pixel within the box. For the box from 1 to 12 the partner of x
                    // is 12 - x, so column 1 pairs with column 11, the last one inside.
                    EXPECT_EQ(c.At(box.left + box.right - 1 - x, y), kBlack);
                    EXPECT_EQ(c.At(x, box.top + box.bottom - 1 - y), kBlack);
                }
        // The outline has to touch all four sides; right and bottom are exclusive, hence the 1
        // taken off.
        EXPECT_EQ(minX, box.left);
        EXPECT_EQ(maxX, box.right - 1);
        EXPECT_EQ(minY, box.top);
        EXPECT_EQ(maxY, box.bottom - 1);
    }
    // The outline is a closed ring around the brush.
    Canvas c(12, 12);
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(c.dc(), red);
    Ellipse(c.dc(), 0, 0, 12, 12);
    EXPECT_EQ(c.At(6, 6), kRed);
    EXPECT_EQ(c.At(6, 0), kBlack);
    EXPECT_EQ(c.At(0, 6), kBlack);
    // The corner of the bounding box lies outside the curve and gets neither pen nor brush.
    EXPECT_EQ(c.At(0, 0), kWhite);
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(GdiDrawing, PolygonsFillByTheModeAndStrokeTheClosedOutline)
{
    // Two squares, 0 to 6 and 3 to 9, traced in the same direction as one polygon. The link from
    // (0, 0) to (3, 3) is walked back when the figure closes, so it encloses no area.
    POINT star[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {3, 3}, {9, 3}, {9, 9}, {3, 9}, {3, 3}};
    for (int mode : {ALTERNATE, WINDING})
    {
        Canvas c(12, 12);
        SelectObject(c.dc(), GetStockObject(NULL_PEN));
        SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
        SetPolyFillMode(c.dc(), mode);
        Polygon(c.dc(), star, 10);
        // This point is inside both squares. Its winding number is 2, which WINDING fills because
        // it is not zero, while ALTERNATE counts an even number of crossings and leaves it open.
        EXPECT_EQ(c.At(4, 4), mode == WINDING ? kBlack : kWhite) << mode;
        EXPECT_EQ(c.At(1, 1), kBlack);
        EXPECT_EQ(c.At(8, 8), kBlack);
    }
    Canvas c(8, 8);
    SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
    POINT tri[] = {{1, 1}, {6, 1}, {1, 6}};
    Polygon(c.dc(), tri, 3);
    EXPECT_EQ(c.At(1, 1), kBlack);
    EXPECT_EQ(c.At(6, 1), kBlack);
    EXPECT_EQ(c.At(1, 6), kBlack); // closed: every vertex is drawn
    EXPECT_EQ(c.At(2, 2), kWhite);
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
}

TEST(GdiDrawing, HatchAndPatternBrushesTakeTheirColoursFromTheDc)
{
    Canvas c(8, 8);
    // Mono pattern: 0 bits take the text colour, 1 bits the background colour.
    WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    // CreateBitmap reads scan lines padded to 16 bits. Eight pixels need only the first byte,
    // which is the low byte of each WORD.
    HBITMAP pat = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(pat);
    SetTextColor(c.dc(), kRed);
    SetBkColor(c.dc(), kBlue);
    RECT r{0, 0, 8, 8};
    FillRect(c.dc(), &r, brush);
    EXPECT_EQ(c.At(0, 0), kBlue); // 0xAA: leftmost bit set
    EXPECT_EQ(c.At(1, 0), kRed);
    EXPECT_EQ(c.At(0, 1), kRed);
    // The brush origin shifts the pattern.
    SetBrushOrgEx(c.dc(), 1, 0, nullptr);
    FillRect(c.dc(), &r, brush);
    // Pattern column 0 now falls on pixel 1, so the pixel that was red above becomes blue.
    EXPECT_EQ(c.At(1, 0), kBlue);

    HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, kBlack);
    SetBrushOrgEx(c.dc(), 0, 0, nullptr);
    c.Fill(kWhite);
    SetBkMode(c.dc(), TRANSPARENT);
    FillRect(c.dc(), &r, hatch);
    // The hatch has its line in the last row of the 8 by 8 cell; in TRANSPARENT mode the other
    // rows keep the white fill.
    EXPECT_TRUE(c.Covers(kBlack, [](int, int y) { return y == 7; }));
    SetBkMode(c.dc(), OPAQUE);
    FillRect(c.dc(), &r, hatch);
    // In OPAQUE mode the rows between the lines take the background colour, which is still the
    // blue set for the pattern brush.
    EXPECT_EQ(c.At(0, 0), kBlue);
    // The brushes were only passed to FillRect and never selected, so they can be deleted without
    // restoring anything in the DC.
    DeleteObject(brush);
    DeleteObject(hatch);
    DeleteObject(pat);
}

TEST(GdiDrawing, PixelsReadBackAndAreInvalidOutsideTheBitmap)
{
    Canvas c(4, 4);
    EXPECT_EQ(SetPixel(c.dc(), 1, 2, RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(c.dc(), 1, 2), RGB(10, 20, 30));
    // The bitmap keeps red in the higher byte, 0A 14 1E for 10, 20, 30, whereas a COLORREF keeps
    // red lowest and would read 0x001E140A.
    EXPECT_EQ(c.Raw(1, 2), 0x000A141Eu);
    EXPECT_EQ(GetPixel(c.dc(), 4, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(c.dc(), -1, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(c.dc(), 0, 4, kRed), CLR_INVALID);
    // Unlike SetPixel, this returns success or failure and not the colour that was set.
    EXPECT_TRUE(SetPixelV(c.dc(), 3, 3, kRed));
    // On a mono bitmap colours become black or white.
    HDC mono = CreateCompatibleDC(nullptr);
    // A new memory DC holds a one-by-one monochrome bitmap, so a bitmap compatible with it is
    // monochrome too.
    HBITMAP bmp = CreateCompatibleBitmap(mono, 4, 4);
    HGDIOBJ old = SelectObject(mono, bmp);
    EXPECT_EQ(SetPixel(mono, 0, 0, RGB(200, 200, 200)), kWhite);
    EXPECT_EQ(SetPixel(mono, 1, 0, RGB(100, 0, 0)), kBlack);
    SelectObject(mono, old);
    DeleteObject(bmp);
    DeleteDC(mono);
}

TEST(GdiDrawing, PatBltInvertRectAndRoundShapesUseTheirRules)
{
    Canvas c(10, 10);
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    PatBlt(c.dc(), 6, 6, -4, -4, PATCOPY); // negative extents reach left and up
    // Starting at 6 with extent -4, the fill covers pixels 2 to 5 on both axes and leaves out 6
    // itself.
    EXPECT_TRUE(c.Covers(kBlack, InRect({2, 2, 6, 6})));
    PatBlt(c.dc(), 0, 0, 10, 10, DSTINVERT);
    // The inversion turns the black square white and its surroundings black; InvertRect then
    // undoes it.
    EXPECT_TRUE(c.Covers(kWhite, InRect({2, 2, 6, 6})));
    RECT r{0, 0, 10, 10};
    InvertRect(c.dc(), &r);
    EXPECT_TRUE(c.Covers(kBlack, InRect({2, 2, 6, 6})));
    PatBlt(c.dc(), 0, 0, 10, 10, WHITENESS);
    EXPECT_EQ(c.Raw(0, 0), 0xFFFFFFFFu); // whole words, alpha included
    PatBlt(c.dc(), 0, 0, 10, 10, BLACKNESS);
    EXPECT_EQ(c.Raw(9, 9), 0u);

    c.Fill(kWhite);
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    RoundRect(c.dc(), 0, 0, 10, 10, 6, 6);
    EXPECT_EQ(c.At(0, 0), kWhite);
    // The 6 by 6 corner ellipse rounds only three pixels at each end of the top edge, so column 5
    // lies on its straight part, while the corner pixel stays unpainted.
    EXPECT_EQ(c.At(5, 0), kBlack);
    EXPECT_EQ(c.At(5, 5), kBlack);
    c.Fill(kWhite);
    Pie(c.dc(), 0, 0, 10, 10, 10, 5, 5, 0); // the upper-right quarter, counter-clockwise
    // The slice runs from the ray through (10, 5) to the ray through (5, 0), both from the centre
    // (5, 5). This point lies between them; (2, 7) is in the opposite quarter.
    EXPECT_EQ(c.At(7, 2), kBlack);
    EXPECT_EQ(c.At(2, 7), kWhite);
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
}
