// The look: a blue scheme of vertical two-stop gradient faces inside 1-pixel darker outlines with cut
// corners, tinted by state, with glyphs as filled polygons. Every shape is tested at 4 x 4 points a
// pixel, so edges are soft and the result is premultiplied.
#include "tools/imageset/ImageSetDraw.h"

#include <algorithm>

namespace imageset
{

namespace
{

const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};

struct Palette
{
    Rgb top, bottom, outline, glyph;
};

// The letter comes from the row's state string. 'S' and 'F' share one palette, and a letter
// without a case gets the colours of 'N'.
Palette StatePalette(char state)
{
    switch (state)
    {
    case 'K': // another part of the control is hot
        return {{238, 245, 253}, {218, 231, 248}, {164, 188, 220}, {64, 86, 120}};
    case 'H':
        return {{255, 251, 228}, {255, 224, 146}, {212, 184, 112}, {36, 56, 90}};
    case 'P':
        return {{250, 204, 146}, {253, 228, 164}, {178, 128, 66}, {28, 38, 60}};
    case 'C':
        return {{253, 218, 166}, {250, 192, 112}, {188, 138, 72}, {40, 52, 80}};
    case 'T':
        return {{254, 228, 176}, {248, 202, 122}, {198, 148, 78}, {36, 48, 76}};
    case 'S':
    case 'F':
        return {{252, 253, 255}, {224, 235, 250}, {146, 172, 208}, {40, 60, 100}};
    case 'D':
        return {{240, 242, 246}, {228, 231, 236}, {188, 194, 204}, {164, 170, 180}};
    case 'A':
        return {{214, 230, 250}, {184, 208, 240}, {92, 124, 170}, {30, 50, 90}};
    case 'I':
        return {{230, 236, 244}, {214, 222, 234}, {146, 160, 182}, {110, 122, 142}};
    default: // 'N'
        return {{234, 242, 253}, {204, 221, 244}, {148, 174, 210}, {68, 90, 124}};
    }
}

Palette PaletteFor(const ImageRow& row, char state)
{
    Palette p = StatePalette(state);
    // Shading comes before tinting, so on a dark row the tint is mixed into colours that are
    // already darkened. Neither step touches the glyph colour.
    if (row.flags & kDark)
    {
        const Rgb shade{96, 124, 168};
        p.top = Mix(p.top, shade, 56);
        p.bottom = Mix(p.bottom, shade, 72);
        p.outline = Mix(p.outline, shade, 64);
    }
    if (row.tinted)
    {
        p.top = Mix(p.top, row.tint, 96);
        p.bottom = Mix(p.bottom, row.tint, 128);
        // The outline moves towards a darkened tint so that it stays distinct from the face. For a
        // tint channel of 200 the darkened value is 125, and an outline channel of 148 then
        // becomes 134.
        p.outline = Mix(p.outline, Mix(row.tint, kBlack, 96), 160);
    }
    return p;
}

// Bands are stacked from top to bottom: with a band height of 20, band 2 covers rows 40 to 59.
Rect BandRect(const ImageRow& row, int band)
{
    return {0, band * row.bandHeight, row.bandWidth, (band + 1) * row.bandHeight};
}

// ---- glyphs ------------------------------------------------------------------------------------

// Places a glyph of grid size gw x gh in a box, centred, as large as its aspect allows.
class GlyphGrid
{
public:
    // Compares box width / gw with box height / gh by cross-multiplying and lets the tighter side
    // set the scale, kept as the fraction m_scale / m_unit. A 10 x 5 glyph in a 20 x 20 box gives
    // 320 / 10, or 32 sixteenths per grid unit. The glyph is then 160 sixteenths high and starts
    // (320 - 160) / 2 = 80 below the top of the box.
    GlyphGrid(const Rect& box, int gw, int gh)
    {
        const int w16 = box.Width() * 16, h16 = box.Height() * 16;
        if (w16 * gh <= h16 * gw)
            m_scale = w16, m_unit = gw;
        else
            m_scale = h16, m_unit = gh;
        m_x = box.left * 16 + (w16 - gw * m_scale / m_unit) / 2;
        m_y = box.top * 16 + (h16 - gh * m_scale / m_unit) / 2;
    }
    // Multiplies before dividing, so a rounding error stays below one sixteenth and does not grow
    // with the grid position.
    Point16 At(int gx, int gy) const { return {m_x + gx * m_scale / m_unit, m_y + gy * m_scale / m_unit}; }
    int Length(int g) const { return g * m_scale / m_unit; }
    Shape Poly(std::initializer_list<std::pair<int, int>> pts) const
    {
        std::vector<Point16> out;
        for (auto [x, y] : pts)
            out.push_back(At(x, y));
        return PolygonShape(std::move(out));
    }
    Shape Box(int x0, int y0, int x1, int y1) const { return Poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }

private:
    int m_scale = 1, m_unit = 1, m_x = 0, m_y = 0;
};

Shape GlyphShape(char glyph, const Rect& box)
{
    switch (glyph)
    {
    case 'u':
        return GlyphGrid(box, 10, 5).Poly({{0, 5}, {10, 5}, {5, 0}});
    case 'd':
        return GlyphGrid(box, 10, 5).Poly({{0, 0}, {10, 0}, {5, 5}});
    case 'l':
        return GlyphGrid(box, 5, 10).Poly({{5, 0}, {5, 10}, {0, 5}});
    case 'r':
        return GlyphGrid(box, 5, 10).Poly({{0, 0}, {0, 10}, {5, 5}});
    case 'x':
    {
        GlyphGrid g(box, 16, 16);
        // The two strokes must be separate polygons: under the even-odd rule, a single outline
        // crossing itself would leave a hole where they overlap.
        return Union({g.Poly({{0, 2}, {2, 0}, {16, 14}, {14, 16}}), g.Poly({{14, 0}, {16, 2}, {2, 16}, {0, 14}})});
    }
    case 'm':
        return GlyphGrid(box, 16, 16).Box(1, 12, 15, 16);
    case 'M':
    {
        GlyphGrid g(box, 16, 16);
        // The hole starts 5 units down but only 2 in from the sides and the bottom, which leaves a
        // thick title strip along the top.
        return Minus(g.Box(0, 0, 16, 16), g.Box(2, 5, 14, 14));
    }
    case 'R':
    {
        GlyphGrid g(box, 16, 16);
        Shape front = g.Box(0, 5, 11, 16);
        // The whole front box is cut from the back window, not just its frame; otherwise the back
        // window's lines would show through the hollow middle of the front one.
        Shape back = Minus(Minus(g.Box(5, 0, 16, 11), g.Box(7, 4, 14, 9)), front);
        return Union({Minus(front, g.Box(2, 9, 9, 14)), back});
    }
    case 'v':
        return GlyphGrid(box, 16, 14).Poly({{0, 7}, {2, 5}, {6, 9}, {14, 0}, {16, 2}, {6, 13}});
    case 'o':
    {
        GlyphGrid g(box, 16, 16);
        const Point16 c = g.At(8, 8);
        // Length uses the same scale as At, so a radius of 8 units reaches exactly from the centre
        // to the edge of the grid.
        return DiscShape(c.x, c.y, g.Length(8));
    }
    case '=':
        return GlyphGrid(box, 16, 16).Box(0, 0, 16, 16);
    case '+':
    {
        GlyphGrid g(box, 16, 16);
        return Union({g.Box(6, 1, 10, 15), g.Box(1, 6, 15, 10)});
    }
    case '-':
        return GlyphGrid(box, 16, 16).Box(1, 6, 15, 10);
    case 'c':
    {
        GlyphGrid g(box, 12, 10);
        return Union({g.Box(0, 0, 12, 2), g.Poly({{1, 4}, {11, 4}, {6, 9}})});
    }
    case '>':
    {
        GlyphGrid g(box, 12, 10);
        return Union({g.Poly({{0, 0}, {3, 0}, {7, 5}, {3, 10}, {0, 10}, {4, 5}}),
                      g.Poly({{5, 0}, {8, 0}, {12, 5}, {8, 10}, {5, 10}, {9, 5}})});
    }
    case 'L':
    {
        GlyphGrid g(box, 16, 16);
        return Union({g.Box(0, 0, 9, 2), g.Box(0, 0, 2, 9), g.Poly({{16, 6}, {16, 16}, {6, 16}})});
    }
    default:
        // An unknown letter yields a shape that contains no point, so nothing is painted for it.
        return [](int, int) { return false; };
    }
}

void DrawGlyph(Canvas& c, const ImageRow& row, const Rect& band, char glyph, Rgb color)
{
    if (glyph == ' ')
        return;
    // A negative glyphPad asks for the default, a fifth of the shorter side: an 18 x 22 band gets
    // 18 / 5 = 3 pixels. Zero is a real value and lets the glyph fill the band.
    const int pad = row.glyphPad >= 0 ? row.glyphPad : std::min(band.Width(), band.Height()) / 5;
    const Rect box = band.Inset(pad);
    if (box.Empty())
        return;
    c.Paint(band, GlyphShape(glyph, box), Solid(color));
}

// ---- faces -------------------------------------------------------------------------------------

enum Corners : unsigned
{
    // The values are single bits, so a set of corners can be passed as one number; 15 is all four
    // together.
    kTopLeft = 1,
    kTopRight = 2,
    kBottomLeft = 4,
    kBottomRight = 8,
    kAllCorners = 15,
};

// A gradient face in a 1-pixel outline; cut corners stay empty, with the outline's colour faintly on
// the pixel inside them. Without a bottom outline the face runs to the band's bottom (tabs).
void Face(Canvas& c, const Rect& b, Rgb top, Rgb bottom, Rgb outline, bool horizontal, unsigned cut,
          bool outlineBottom = true)
{
    // Below 3 pixels there is no room for an interior between two outlines, so only the gradient
    // is drawn.
    if (b.Width() < 3 || b.Height() < 3)
    {
        c.Fill(b, Gradient(b, top, bottom, horizontal));
        return;
    }
    const Rect inner{b.left + 1, b.top + 1, b.right - 1, outlineBottom ? b.bottom - 1 : b.bottom};
    c.Fill(inner, Gradient(inner, top, bottom, horizontal));
    const Rgb light = Mix(top, kWhite, 160);
    // The lighter top row is left out on faces with fewer than 6 inner rows, where it would take
    // up too much of the gradient.
    if (inner.Height() >= 6 && inner.Width() >= 3)
        c.Fill({inner.left, inner.top, inner.right, inner.top + 1}, Solid(light), 150);
    auto px = [&](int x, int y) { c.Over(x, y, outline, 255); };
    // The loops for the edges leave out the corner pixels, which the table below decides on one by
    // one.
    for (int x = b.left + 1; x < b.right - 1; ++x)
    {
        px(x, b.top);
        if (outlineBottom)
            px(x, b.bottom - 1);
    }
    // Without a bottom outline the sides run down to the last row. They then cover the bottom
    // corner pixels themselves, which is why the table marks those two as not drawn.
    for (int y = b.top + 1; y < (outlineBottom ? b.bottom - 1 : b.bottom); ++y)
    {
        px(b.left, y);
        px(b.right - 1, y);
    }
    const struct
    {
        unsigned flag;
        int x, y, ix, iy;
        bool drawn;
    } corners[] = {
        {kTopLeft, b.left, b.top, b.left + 1, b.top + 1, true},
        {kTopRight, b.right - 1, b.top, b.right - 2, b.top + 1, true},
        {kBottomLeft, b.left, b.bottom - 1, b.left + 1, b.bottom - 2, outlineBottom},
        {kBottomRight, b.right - 1, b.bottom - 1, b.right - 2, b.bottom - 2, outlineBottom},
    };
    for (const auto& k : corners)
    {
        if (!k.drawn)
            continue;
        // A cut corner pixel is simply never painted and keeps what the canvas held; only its
        // diagonal neighbour gets the outline colour, at alpha 110.
        if (cut & k.flag)
            c.Over(k.ix, k.iy, outline, 110);
        else
            px(k.x, k.y);
    }
}

void FaceLook(Canvas& c, const ImageRow& row, const Rect& b, const Palette& p, unsigned cut = kAllCorners)
{
    Face(c, b, p.top, p.bottom, p.outline, (row.flags & kHorizontal) != 0, cut);
}

void FrameLook(Canvas& c, const ImageRow& row, const Rect& b, const Palette& p)
{
    // The top colour is lightened less on dark rows, 96 instead of 200 out of 256, so that they
    // still look dark.
    const Rgb top = Mix(p.top, kWhite, (row.flags & kDark) ? 96 : 200);
    Face(c, b, top, Mix(p.top, p.bottom, 96), p.outline, false, kAllCorners);
}

void TabLook(Canvas& c, const ImageRow& row, const Rect& b, const Palette& p)
{
    if (!(row.flags & kSlant))
    {
        Face(c, b, p.top, p.bottom, p.outline, false, kTopLeft | kTopRight, false);
        return;
    }
    // The right side slants over the last 20 pixels.
    const int l = b.left * 16, t = b.top * 16, r = b.right * 16, bt = b.bottom * 16;
    // Coordinates are in sixteenths, so t + 48 cuts the top-left corner by 3 pixels and r - 320
    // starts the slant 20 pixels before the right edge.
    Shape outer = PolygonShape({{l, bt}, {l, t + 48}, {l + 48, t}, {r - 320, t}, {r, bt}});
    // Straight edges move in by 16, one pixel. The cut corner uses 54 so that its diagonal keeps
    // about the same thickness: the lines x + y = 48 and x + y = 70 lie 22 / 1.414, or about 15.6
    // sixteenths, apart.
    Shape inner = PolygonShape({{l + 16, bt}, {l + 16, t + 54}, {l + 54, t + 16}, {r - 326, t + 16}, {r - 23, bt}});
    c.Paint(b, Minus(outer, inner), Solid(p.outline));
    c.Paint(b, inner, Gradient(b, p.top, p.bottom, false));
}

void GrooveLook(Canvas& c, const ImageRow& row, const Rect& b, const Palette& p)
{
    const bool vertical = (row.flags & kHorizontal) != 0; // lines run down the band
    const int thin = vertical ? b.Width() : b.Height();
    const int n = vertical ? b.Height() : b.Width();
    const int dark = std::max(thin / 2 - (thin > 1 ? 1 : 0), 0);
    const Rgb darkColor = Mix(p.outline, kBlack, (row.flags & kDark) ? 64 : 24);
    for (int i = 0; i < n; ++i)
    {
        int alpha = 255;
        if (row.flags & kFade)
        {
            // Both ends fade over a quarter of the length. For n = 40 the ramp is 10, so alpha is
            // 25 at the first pixel and reaches 255 at the tenth; n - i mirrors this at the far
            // end. The minimum of 1 prevents a division by zero when n is below 4.
            const int ramp = std::max(n / 4, 1);
            alpha = 255 * std::min({i + 1, n - i, ramp}) / ramp;
        }
        for (int k = 0; k < 2 && dark + k < thin; ++k)
        {
            const int x = vertical ? b.left + dark + k : b.left + i;
            const int y = vertical ? b.top + i : b.top + dark + k;
            c.Over(x, y, k == 0 ? darkColor : kWhite, k == 0 ? alpha : alpha * 3 / 4);
        }
    }
}

void Dot(Canvas& c, int x, int y, const Palette& p)
{
    c.Over(x + 1, y + 1, kWhite, 220);
    c.Over(x, y, p.outline, 255);
}

void GripperLook(Canvas& c, const ImageRow& row, const Rect& b, const Palette& p)
{
    if (row.flags & kDiagonal)
    {
        // The band is divided into 4-pixel cells counted back from the bottom-right corner, and
        // only cells on or below the diagonal get a dot. A 13 x 13 band has 3 cells a side and so
        // 6 dots.
        const int cells = std::min(b.Width(), b.Height()) / 4;
        for (int i = 0; i < cells; ++i)
            for (int j = 0; j < cells; ++j)
                if (i + j >= cells - 1)
                {
                    const int x = b.right - 4 * (cells - i) + 1, y = b.bottom - 4 * (cells - j) + 1;
                    // Three white pixels form an edge to the right of and below the dark 2 x 2
                    // square. In the last cell the square starts at b.right - 3, so the white edge
                    // falls on the last column of the band.
                    c.Over(x + 2, y + 2, kWhite, 220);
                    c.Over(x + 1, y + 2, kWhite, 220);
                    c.Over(x + 2, y + 1, kWhite, 220);
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                            c.Over(x + dx, y + dy, p.outline, 255);
                }
        return;
    }
    const bool across = (row.flags & kHorizontal) != 0;
    // Dots are 2 pixels apart one way and 3 the other, and kHorizontal swaps the two.
    const int stepX = across ? 2 : 3, stepY = across ? 3 : 2;
    // Dot also paints the pixel at (x + 1, y + 1), hence the + 1 in both conditions. Over checks
    // only the canvas, so without it a highlight could spill into the next band.
    for (int y = b.top + 1; y + 1 < b.bottom; y += stepY)
        for (int x = b.left + 1; x + 1 < b.right; x += stepX)
            Dot(c, x, y, p);
}

void BoxLook(Canvas& c, const ImageRow& row, const Rect& b, const Palette& p, char state, char glyph)
{
    // The mark keeps one fixed blue in all states but 'D', which takes the palette's faded glyph
    // colour.
    const Rgb mark = state == 'D' ? p.glyph : Rgb{34, 72, 150};
    if (row.flags & kRound)
    {
        // Half of a sum of pixel edges times 16 is the sum times 8, so odd sizes keep their half
        // pixel: edges 0 and 13 give a centre of 104, or 6.5 pixels. The ring between r and r - 16
        // is one pixel wide.
        const int cx = (b.left + b.right) * 8, cy = (b.top + b.bottom) * 8, r = std::min(b.Width(), b.Height()) * 8;
        c.Paint(b, Minus(DiscShape(cx, cy, r), DiscShape(cx, cy, r - 16)), Solid(p.outline));
        c.Paint(b, DiscShape(cx, cy, r - 16), Gradient(b, Mix(p.top, kWhite, 128), p.bottom, false));
    }
    else
    {
        Face(c, b, Mix(p.top, kWhite, 128), p.bottom, p.outline, false, 0);
    }
    DrawGlyph(c, row, b, glyph, mark);
}

void ChunkLook(Canvas& c, const Rect& b)
{
    const Rgb top{150, 214, 150}, bottom{56, 150, 80}, edge{70, 120, 90};
    // The body stops 4 columns early to leave room for the glow. The colours are fixed, so state
    // and tint have no effect on this look.
    const Rect body{b.left, b.top, b.right - 4, b.bottom};
    Face(c, body, top, bottom, edge, false, 0);
    c.Fill({body.left + 1, body.top + 1, body.right - 1, body.top + body.Height() / 2}, Solid(kWhite), 70);
    // The leading edge glows out over the last 4 columns.
    const int glow[4] = {200, 140, 90, 40};
    for (int i = 0; i < 4; ++i)
        c.Fill({body.right + i, b.top + 1, body.right + i + 1, b.bottom - 1}, Gradient(b, top, bottom, false), glow[i]);
}

void ThumbLook(Canvas& c, const Rect& b, const Palette& p)
{
    const int l = b.left * 16, t = b.top * 16, r = b.right * 16, bt = b.bottom * 16, mid = (l + r) / 2;
    // The point is as high as half the width, so its sides slope at 45 degrees. A thumb 11 pixels
    // wide has a point of 88 sixteenths, or 5.5 pixels.
    const int shoulder = bt - (r - l) / 2;
    Shape outer = PolygonShape({{l, t}, {r, t}, {r, shoulder}, {mid, bt}, {l, shoulder}});
    // The tip moves up by 23, about 16 times the square root of 2, which keeps the outline one
    // pixel thick along the 45-degree sides.
    Shape inner = PolygonShape(
        {{l + 16, t + 16}, {r - 16, t + 16}, {r - 16, shoulder - 6}, {mid, bt - 23}, {l + 16, shoulder - 6}});
    c.Paint(b, Minus(outer, inner), Solid(p.outline));
    c.Paint(b, inner, Gradient(b, Mix(p.top, kWhite, 96), p.bottom, false));
}

void OrbLook(Canvas& c, const ImageRow& row, const Rect& b, const Palette& p, char glyph)
{
    const int cx = (b.left + b.right) * 8, cy = (b.top + b.bottom) * 8;
    // Half a pixel less than the band allows: a 20-pixel band gives 152 sixteenths, a radius of
    // 9.5 pixels.
    const int r = std::min(b.Width(), b.Height()) * 8 - 8;
    c.Paint(b, DiscShape(cx, cy, r), Solid(p.outline));
    // Painted over the full outline disc, this leaves a ring one pixel wide. The highlight below
    // is smaller by another half pixel and stops at the centre line.
    c.Paint(b, DiscShape(cx, cy, r - 16), Gradient(b, Mix(p.top, kWhite, 64), p.bottom, false));
    // A soft highlight on the upper half.
    c.Paint(
        b, [&, inner = DiscShape(cx, cy, r - 24)](int x, int y) { return y < cy && inner(x, y); }, Solid(kWhite), 90);
    // The glyph goes last so that the highlight does not lighten it.
    DrawGlyph(c, row, b, glyph, p.glyph);
}

void SwitchesLook(Canvas& c, const ImageRow& row, const Rect& b, const Palette& p)
{
    // The last button takes the remainder of the division: at a width of 90 the first three are 22
    // wide and the fourth runs from 66 to 90.
    const int q = b.Width() / 4;
    // The first three buttons form one joined strip, cut only at its outer ends, while the fourth
    // is cut at all its corners.
    const unsigned cuts[4] = {kTopLeft | kBottomLeft, 0, kTopRight | kBottomRight, kAllCorners};
    for (int i = 0; i < 4; ++i)
        FaceLook(c, row, {b.left + i * q, b.top, i == 3 ? b.right : b.left + (i + 1) * q, b.bottom}, p, cuts[i]);
}

void FrameTopLook(Canvas& c, const ImageRow& row, const Rect& b, const Palette& p)
{
    const bool left = (row.flags & kLeft) != 0, right = (row.flags & kRight) != 0;
    c.Fill(b, Gradient(b, p.top, p.bottom, false));
    const Rgb border = p.outline;
    // This variant returns early and gets no caption line. Its side border goes on the right
    // unless kLeft is set.
    if (row.flags & kBorderOnly)
    {
        // A bottom corner: the border along the outer side and the bottom, the corner cut.
        for (int x = b.left; x < b.right; ++x)
            c.Over(x, b.bottom - 1, border, 255);
        for (int y = b.top; y < b.bottom; ++y)
            c.Over(left ? b.left : b.right - 1, y, border, 255);
        // Set replaces the pixel, whereas Over can only add colour. It must follow the border
        // loops, which paint this corner too.
        c.Set(left ? b.left : b.right - 1, b.bottom - 1, Pixel{});
        return;
    }
    // The caption's top line, the outer side, a light line inside them and the rounded corner.
    for (int x = b.left; x < b.right; ++x)
    {
        c.Over(x, b.top, border, 255);
        c.Over(x, b.top + 1, kWhite, 120);
    }
    // A piece with neither flag is a middle part and keeps only the two horizontal lines.
    if (left || right)
    {
        const int side = left ? b.left : b.right - 1, in = left ? b.left + 1 : b.right - 2;
        for (int y = b.top; y < b.bottom; ++y)
        {
            c.Over(side, y, border, 255);
            c.Over(in, y, kWhite, 90);
        }
        // Clears the corner pixel and its two neighbours along the edges after all lines are
        // drawn; the border colour at alpha 200 on the diagonal pixel then closes the curve.
        const int corner[3][2] = {{0, 0}, {1, 0}, {0, 1}};
        for (const auto& k : corner)
            c.Set(left ? b.left + k[0] : b.right - 1 - k[0], b.top + k[1], Pixel{});
        c.Over(left ? b.left + 1 : b.right - 2, b.top + 1, border, 200);
    }
}

void DrawLookBand(Canvas& c, const ImageRow& row, int band)
{
    // A band beyond the end of the state string counts as 'N', and one beyond the glyph string has
    // no glyph. The state '-' leaves its band transparent.
    const char state = band < int(row.states.size()) ? row.states[size_t(band)] : 'N';
    if (state == '-')
        return;
    const char glyph = band < int(row.glyphs.size()) ? row.glyphs[size_t(band)] : ' ';
    const Rect b = BandRect(row, band);
    const Palette p = PaletteFor(row, state);
    switch (row.look)
    {
    case Look::Face:
        FaceLook(c, row, b, p);
        DrawGlyph(c, row, b, glyph, p.glyph);
        break;
    case Look::Frame:
        FrameLook(c, row, b, p);
        break;
    case Look::Tab:
        TabLook(c, row, b, p);
        break;
    case Look::Fill:
        c.Fill(b, Gradient(b, p.top, p.bottom, (row.flags & kHorizontal) != 0));
        break;
    case Look::Glyph:
        DrawGlyph(c, row, b, glyph, p.glyph);
        break;
    case Look::Box:
        BoxLook(c, row, b, p, state, glyph);
        break;
    case Look::Groove:
        GrooveLook(c, row, b, p);
        break;
    case Look::Gripper:
        GripperLook(c, row, b, p);
        break;
    case Look::Chunk:
        ChunkLook(c, b);
        break;
    case Look::Thumb:
        ThumbLook(c, b, p);
        break;
    case Look::Orb:
        OrbLook(c, row, b, p, glyph);
        break;
    case Look::Switches:
        SwitchesLook(c, row, b, p);
        break;
    case Look::FrameTop:
        FrameTopLook(c, row, b, p);
        break;
    }
}

} // namespace

Canvas DrawLook(const ImageRow& row)
{
    // A new canvas is fully transparent, so whatever a look does not paint stays at zero alpha.
    Canvas c(row.Width(), row.Height());
    for (int band = 0; band < row.bands; ++band)
        DrawLookBand(c, row, band);
    return c;
}

// Ignores the row's look: a pixel's colour depends only on the image index, the band and the piece
// of the image it lies in.
Canvas DrawCoded(const ImageRow& row, int index)
{
    Canvas c(row.Width(), row.Height());
    for (int band = 0; band < row.bands; ++band)
    {
        const int y0 = band * row.bandHeight;
        for (int y = 0; y < row.bandHeight; ++y)
            for (int x = 0; x < row.bandWidth; ++x)
            {
                const Piece piece = PieceAt(row, x, y);
                const Rgb rgb = CodedColor(index, band, piece);
                // Relies on the order of the Piece enumerators: the corners have to come last,
                // starting with TopLeft.
                const bool corner = piece >= Piece::TopLeft;
                const uint8_t a = row.kind == Kind::Alpha && corner ? kCodedCornerAlpha : 255;
                c.Set(x, y0 + y, Pixel{rgb.r, rgb.g, rgb.b, a});
            }
        // The four corner pixels of the band are overwritten with the opaque key colour. This has
        // to follow the loop above, which writes them as well.
        if (row.kind == Kind::Keyed)
        {
            const int xs[2] = {0, row.bandWidth - 1}, ys[2] = {y0, y0 + row.bandHeight - 1};
            for (int x : xs)
                for (int y : ys)
                    c.Set(x, y, Pixel{kMagenta.r, kMagenta.g, kMagenta.b, 255});
        }
    }
    return c;
}

Rgb Flatten(const Pixel& p)
{
    // Pixels less than half opaque become the key colour. This also guarantees that p.a is at
    // least 128 in the division below.
    if (p.a < 128)
        return kMagenta;
    // Undoes the premultiplication with rounding: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
    // The cap at 255 covers a colour byte larger than its alpha.
    auto straight = [&](int v) { return uint8_t(std::min(255, (v * 255 + p.a / 2) / p.a)); };
    return Rgb{straight(p.r), straight(p.g), straight(p.b)};
}

} // namespace imageset
