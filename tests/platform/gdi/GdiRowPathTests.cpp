// The row paths of the raster code against its plain per-pixel loops: random scenes (fixed seeds)
// drawn once each way must leave the same pixels. The scenes mix 32-bit and 1-bit surfaces (top-down
// and bottom-up), clips of every shape, viewport, window and brush origins, right-to-left layout,
// sources that are the destination itself, and every kind of brush.
#include "tests/support/platform/GdiTestSupport.h"

#include "platform/gdi/GdiInternal.h"
#include "tests/support/platform/RandomScenes.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace scenes;

// Draws scenes in which every choice comes from the generator passed in, and returns the target's
// pixels so that two drawings of one scene can be compared. The tests at the end hand each scene
// function to ExpectSameBothWays. A scene makes a bitmap, gives its DC a random state, selects
// random tools, logs the call and draws. It must take nothing from outside the generator, or two
// runs could differ for reasons other than the raster code; an added or reordered draw changes all
// choices after it. Before returning, it selects stock objects again and deletes its own.
std::vector<uint32_t> BlitScene(Rng& rng, std::ostringstream& log)
{
    const int w = rng.In(1, 40), h = rng.In(1, 24);
    const int dbpp = rng.Chance(75) ? 32 : 1;
    Bitmap dst(rng, w, h, dbpp);
    RandomState(rng, dst.dc, w, h);
    HBRUSH brush = RandomBrush(rng);
    SelectObject(dst.dc, brush);
    // Source and target can be the same DC, so the areas may overlap and a copy in the wrong
    // direction would read pixels it has already written.
    const bool self = rng.Chance(20);
    // Built only when a separate source is wanted. It is declared out here because src borrows its
    // DC and needs it through all three operations.
    std::optional<Bitmap> other;
    if (!self)
        other.emplace(rng, rng.In(1, 40), rng.In(1, 24), rng.Chance(70) ? 32 : 1);
    HDC src = self ? dst.dc : other->dc;
    if (!self)
    {
        // The source's background colour decides which pixels turn white when a colour source is
        // copied to a 1-bit target.
        SetBkColor(src, rng.Colour());
        if (rng.Chance(25))
            SetLayout(src, LAYOUT_RTL);
        if (rng.Chance(25))
            SetViewportOrgEx(src, rng.In(-5, 5), rng.In(-5, 5), nullptr);
    }
    for (int op = 0; op < 3; ++op)
    {
        const int x = rng.In(-8, w), y = rng.In(-8, h);
        int sx = rng.In(-8, 30), sy = rng.In(-8, 20);
        // Scrolls within one surface: along a row or down a column.
        if (self && rng.Chance(60))
        {
            // Keeping one coordinate equal makes a pure horizontal or vertical move, the case in
            // which the order of pixels or rows matters most.
            if (rng.Chance(50))
                sy = y;
            else
                sx = x;
        }
        int cw = rng.In(0, 40), ch = rng.In(0, 24);
        log << "\n";
        // Blits within one surface use SRCCOPY more often, so that plain scrolling is well
        // covered. NOMIRRORBITMAP is a flag added to the operation code, and it matters only with
        // a right-to-left layout.
        DWORD rop = (self && rng.Chance(50) ? SRCCOPY : RandomRop(rng)) | (rng.Chance(10) ? NOMIRRORBITMAP : 0);
        switch (rng.In(0, 3))
        {
        case 0:
            log << "BitBlt " << x << "," << y << " " << cw << "x" << ch << " from " << sx << "," << sy << " rop "
                << std::hex << rop << std::dec << " self " << self;
            BitBlt(dst.dc, x, y, cw, ch, src, sx, sy, rop);
            break;
        case 1:
        {
            // Negative sizes mirror the image: it is flipped along an axis when the source and
            // target sizes there have opposite signs. A source size of 0 can also come up.
            const int sw = rng.In(-30, 30), sh = rng.In(-20, 20);
            if (rng.Chance(30))
                cw = -cw;
            if (rng.Chance(30))
                ch = -ch;
            log << "StretchBlt " << x << "," << y << " " << cw << "x" << ch << " from " << sx << "," << sy << " " << sw
                << "x" << sh << " rop " << std::hex << rop << std::dec << " self " << self;
            StretchBlt(dst.dc, x, y, cw, ch, src, sx, sy, sw, sh, rop);
            break;
        }
        case 2:
        {
            Bitmap mask(rng, rng.In(1, 40), rng.In(1, 24), 1);
            // Puts mask.old back into the mask's DC, so that mask.bmp is no longer selected there
            // when MaskBlt uses it.
            SelectObject(mask.dc, mask.old);
            // Two operations in one code: the first applies where the mask has a 1, the second
            // where it has a 0.
            const DWORD rop4 = MAKEROP4(RandomRop(rng), RandomRop(rng));
            const int mx = rng.In(-6, 10), my = rng.In(-6, 10);
            log << "MaskBlt " << x << "," << y << " " << cw << "x" << ch << " from " << sx << "," << sy << " mask at "
                << mx << "," << my << " rop " << std::hex << rop4 << std::dec << " self " << self;
            MaskBlt(dst.dc, x, y, cw, ch, src, sx, sy, mask.bmp, mx, my, rop4);
            break;
        }
        default:
            log << "PatBlt " << x << "," << y << " " << cw << "x" << ch << " rop " << std::hex << rop;
            PatBlt(dst.dc, x, y, rng.Chance(20) ? -cw : cw, ch, rop);
            break;
        }
    }
    // The brush has to leave the DC before it is deleted, since GDI objects must not be deleted
    // while selected.
    SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    return dst.Pixels();
}

std::vector<uint32_t> FillScene(Rng& rng, std::ostringstream& log)
{
    const int w = rng.In(1, 40), h = rng.In(1, 24);
    Bitmap dst(rng, w, h, rng.Chance(75) ? 32 : 1);
    RandomState(rng, dst.dc, w, h);
    HBRUSH brush = RandomBrush(rng);
    SelectObject(dst.dc, brush);
    // The edges are drawn independently, so the rectangle can be empty, reversed or partly off the
    // surface.
    RECT r{rng.In(-6, w), rng.In(-6, h), rng.In(-6, w + 6), rng.In(-6, h + 6)};
    // Made for every operation, though only some use it, which lets a single DeleteObject after
    // the switch serve all of them.
    HRGN rgn = RandomRegion(rng, w, h);
    const int op = rng.In(0, 5);
    log << "fill " << op << " rect " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    switch (op)
    {
    case 0:
        FillRect(dst.dc, &r, brush);
        break;
    case 1:
        FillRgn(dst.dc, rgn, brush);
        break;
    case 2:
        // PaintRgn and InvertRect take no brush argument: the first paints with the one selected
        // above, the second uses none.
        PaintRgn(dst.dc, rgn);
        break;
    case 3:
        InvertRect(dst.dc, &r);
        break;
    case 4:
        FrameRect(dst.dc, &r, brush);
        break;
    default:
        FrameRgn(dst.dc, rgn, brush, rng.In(0, 3), rng.In(0, 3));
        break;
    }
    DeleteObject(rgn);
    SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    return dst.Pixels();
}

std::vector<uint32_t> GradientScene(Rng& rng, std::ostringstream& log)
{
    const int w = rng.In(1, 40), h = rng.In(1, 24);
    Bitmap dst(rng, w, h, rng.Chance(75) ? 32 : 1);
    RandomState(rng, dst.dc, w, h);
    TRIVERTEX v[4];
    for (TRIVERTEX& t : v)
        t = {rng.In(-10, w + 10), rng.In(-10, h + 10), COLOR16(rng.Word()),
             COLOR16(rng.Word()), COLOR16(rng.Word()), COLOR16(rng.Word())};
    // Each mesh entry picks any two of the four vertices as corners. They may come in any order,
    // and the same index twice gives a rectangle with no area.
    GRADIENT_RECT mesh[2] = {{ULONG(rng.In(0, 3)), ULONG(rng.In(0, 3))}, {ULONG(rng.In(0, 3)), ULONG(rng.In(0, 3))}};
    const ULONG mode = rng.Chance(50) ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V;
    log << "gradient mode " << mode << " " << v[0].x << "," << v[0].y << " " << v[1].x << "," << v[1].y;
    // Draws one or two of the mesh's rectangles; when they overlap, the second is painted over the
    // first.
    GradientFill(dst.dc, v, 4, mesh, ULONG(rng.In(1, 2)), mode);
    return dst.Pixels();
}

std::vector<uint32_t> LineScene(Rng& rng, std::ostringstream& log)
{
    const int w = rng.In(1, 40), h = rng.In(1, 24);
    Bitmap dst(rng, w, h, rng.Chance(75) ? 32 : 1);
    RandomState(rng, dst.dc, w, h);
    // Solid is listed three times so that it comes up more often than any other style.
    static const int kStyles[] = {PS_SOLID, PS_SOLID, PS_SOLID, PS_DASH, PS_DOT, PS_INSIDEFRAME, PS_NULL};
    HPEN pen = CreatePen(kStyles[rng.In(0, 6)], rng.Chance(80) ? rng.In(0, 1) : rng.In(2, 3), rng.Colour());
    SelectObject(dst.dc, pen);
    HBRUSH brush = RandomBrush(rng);
    SelectObject(dst.dc, brush);
    // At least two points, because several operations below read pts[1]. With exactly two, Polygon
    // gets a shape that encloses nothing.
    std::vector<POINT> pts(size_t(rng.In(2, 9)));
    for (POINT& p : pts)
        p = {rng.In(-10, w + 10), rng.In(-10, h + 10)};
    const int op = rng.In(0, 4);
    log << "line op " << op << " rop2 " << GetROP2(dst.dc) << " points " << pts.size() << " from " << pts[0].x << ","
        << pts[0].y;
    switch (op)
    {
    case 0:
        Polyline(dst.dc, pts.data(), int(pts.size()));
        break;
    case 1:
        // LineTo starts from the current position, so it has to be set first; the end point itself
        // is not drawn.
        MoveToEx(dst.dc, pts[0].x, pts[0].y, nullptr);
        LineTo(dst.dc, pts[1].x, pts[1].y);
        break;
    case 2:
        Polygon(dst.dc, pts.data(), int(pts.size()));
        break;
    case 3:
        // The first two points span the ellipse's box, in any order, and the last four numbers
        // give the two radial lines that cut the slice.
        Pie(dst.dc, pts[0].x, pts[0].y, pts[1].x, pts[1].y, rng.In(0, w), rng.In(0, h), rng.In(0, w), rng.In(0, h));
        break;
    default:
        Rectangle(dst.dc, pts[0].x, pts[0].y, pts[1].x, pts[1].y);
        break;
    }
    SelectObject(dst.dc, GetStockObject(BLACK_PEN));
    SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
    return dst.Pixels();
}

// Text in fonts of ordinary sizes, or (bLarge) in fonts whose glyphs are larger than the canvas, of
// which the clip lets only pieces through.
std::vector<uint32_t> TextScene(Rng& rng, std::ostringstream& log, bool bLarge)
{
    const int w = rng.In(1, 60), h = rng.In(1, 30);
    Bitmap dst(rng, w, h, rng.Chance(75) ? 32 : 1);
    RandomState(rng, dst.dc, w, h);
    static const char* const kFaces[] = {"Tahoma", "Vex Fixed Test", "Marlett", "Courier New", "Times New Roman"};
    const char* face = kFaces[rng.In(0, 4)];
    // A negative height asks for the size of the characters, a positive one for the whole cell,
    // and 0 for the default. Large fonts are 30 to 300 high, on a canvas of 30 rows at the most.
    const int height = bLarge ? -rng.In(30, 300) : rng.Chance(50) ? -rng.In(6, 20) : rng.In(0, 22);
    // The 900 is in tenths of a degree, so some text runs upwards at a right angle.
    HFONT font = CreateFont(height, 0, rng.Chance(10) ? 900 : 0, 0, rng.Chance(30) ? FW_BOLD : FW_NORMAL,
                            rng.Chance(20), rng.Chance(25), rng.Chance(20), DEFAULT_CHARSET, 0, 0, 0, 0, face);
    SelectObject(dst.dc, font);
    // With TA_UPDATECP the text starts at the current position and the x and y passed to the call
    // are ignored.
    static const UINT kAligns[] = {TA_LEFT | TA_TOP, TA_RIGHT | TA_BASELINE, TA_CENTER | TA_BOTTOM,
                                   TA_LEFT | TA_BASELINE, TA_LEFT | TA_TOP | TA_UPDATECP};
    SetTextAlign(dst.dc, kAligns[rng.In(0, 4)]);
    if (rng.Chance(20))
        SetTextCharacterExtra(dst.dc, rng.In(-2, 3));
    static const char* const kTexts[] = {"File",    "Edit && &View", "The quick brown fox",
                                         "a\tb\tc", "0123 rst",      "W",
                                         "ii jj  ", "x\ny\r\nz",     "long line of text that will not fit"};
    const std::string text = kTexts[rng.In(0, 8)];
    // Large text may start as far left or above as its own height, so that the canvas shows the
    // middle or the end of a glyph and not just its first corner: at height -200, x can be as low
    // as -200.
    const int reach = bLarge ? -height : 10;
    const int x = rng.In(-reach, w), y = rng.In(-reach, h);
    RECT r{rng.In(-5, w), rng.In(-5, h), rng.In(0, w + 5), rng.In(0, h + 5)};
    const int op = rng.In(0, 3);
    log << "text op " << op << " face " << face << " '" << text << "' at " << x << "," << y;
    switch (op)
    {
    case 0:
        TextOut(dst.dc, x, y, text.c_str(), int(text.size()));
        break;
    case 1:
    {
        // One advance for each character, as ExtTextOut requires. Negative ones move back, so
        // glyphs overlap or run in reverse.
        std::vector<INT> dx(text.size());
        for (INT& d : dx)
            d = rng.In(-2, 9);
        const UINT opts = (rng.Chance(50) ? ETO_CLIPPED : 0) | (rng.Chance(30) ? ETO_OPAQUE : 0);
        ExtTextOut(dst.dc, x, y, opts, &r, text.c_str(), UINT(text.size()), rng.Chance(40) ? dx.data() : nullptr);
        break;
    }
    case 2:
    {
        static const UINT kFormats[] = {DT_LEFT,
                                        DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                                        DT_RIGHT | DT_WORDBREAK,
                                        DT_END_ELLIPSIS | DT_SINGLELINE,
                                        DT_EXPANDTABS | DT_NOCLIP,
                                        DT_BOTTOM | DT_SINGLELINE | DT_WORD_ELLIPSIS};
        DrawText(dst.dc, text.c_str(), -1, &r, kFormats[rng.In(0, 5)]);
        break;
    }
    default:
        // With no tab stops given, the default spacing is used, measured from the origin in the
        // last argument and not from x.
        TabbedTextOut(dst.dc, x, y, text.c_str(), int(text.size()), 0, nullptr, rng.In(-5, 5));
        break;
    }
    SelectObject(dst.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    return dst.Pixels();
}

} // namespace

TEST(GdiRowPaths, BlitsMatchThePerPixelLoop)
{
    ExpectSameBothWays("blit", 400, 1000, BlitScene);
}

TEST(GdiRowPaths, FillsMatchThePerPixelLoop)
{
    ExpectSameBothWays("fill", 300, 2000, FillScene);
}

TEST(GdiRowPaths, GradientRectanglesMatchThePerPixelLoop)
{
    ExpectSameBothWays("gradient", 200, 3000, GradientScene);
}

TEST(GdiRowPaths, LinesMatchTheRegionPath)
{
    ExpectSameBothWays("line", 300, 5000, LineScene);
}

TEST(GdiRowPaths, TextMatchesTheRegionPath)
{
    // The lambda fixes the third argument, since a scene is called with the generator and the log
    // alone.
    ExpectSameBothWays("text", 400, 6000, [](Rng& rng, std::ostringstream& log) { return TextScene(rng, log, false); });
}

// Glyphs that cannot reach the clip are never rendered on the row path: what it draws of large text
// is still every pixel the region path draws, whichever glyphs the clip cuts.
TEST(GdiRowPaths, LargeTextCutByTheClipMatchesTheRegionPath)
{
    ExpectSameBothWays("large text", 150, 6500,
                       [](Rng& rng, std::ostringstream& log) { return TextScene(rng, log, true); });
}
