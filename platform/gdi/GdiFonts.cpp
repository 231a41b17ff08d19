// Fonts: the face table, FreeType faces, the glyph cache, and the two built-in faces.
//
// Face names map to font files by explicit path, so results never depend on the machine:
//   "MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif", "Tahoma", "Segoe UI", "Arial" -> Liberation Sans
//   "Times New Roman" -> Liberation Serif;  "Courier New" -> Liberation Mono;  anything else -> DejaVu Sans
// Bold (weight >= 600) and italic come from the family's matching files (every family has all four).
//
// Heights: a negative LOGFONT height is the em height in pixels, a positive one the cell height
// (ascent + descent), and 0 means a cell height of 16. Glyphs are hinted and rendered monochrome.
//
// "Vex Fixed Test" is a built-in face with plain-arithmetic metrics, for layout tests. For a cell
// height H (the LOGFONT height's magnitude; 16 for 0): ascent = H - H/4, descent = H/4, no leading,
// every character (space included) advances ceil(H/2). A visible character draws a solid block
// over columns [0, advance-1) and rows [1, ascent) of its cell; a space draws nothing. Weight and
// italic do not change it.
//
// "Marlett" is a built-in symbol face drawn from vector outlines at any size. Its cell is square:
// H = em = cell height, ascent = H, descent 0, every advance H. Characters:
//   '0' minimise bar   '1' maximise box   '2' restore (two boxes)   'r' close cross   's' help '?'
// The four caption glyphs are drawn on whole pixels rather than from outlines, so that every stroke
// stays at small sizes (a caption button's glyph is 10 pixels): on a 16 by 16 grid, the maximise box
// spans 2..14 with a top bar 3 high and sides 1 wide; the minimise bar 3..11 by 11..14; the restore
// glyph a box at 5..14 by 1..10 behind one at 2..11 by 5..14, the front one hiding what lies in it;
// the close cross two diagonals over 2..14 by 3..14, a fifth of the cell wide. Each edge is
// placed by rounding, each bar is at least one pixel thick.
// The check mark and the two dots are whole pixels too, in the look of the era's 13-pixel cell:
//   'a' check mark: a tick round(7H/13) columns wide, each column round(3H/13) pixels high; the
//       first third of the columns steps down one row each, the rest step up (at 13: columns 3..9,
//       rows 3..9, its lowest column the third).
//   'i' bullet (dot): a disc round(H/3) across; 'h' bullet (small dot): a disc round(5H/13) across.
//       A disc of d pixels covers the pixels whose centres lie within d/2 of its centre (at 4 its
//       rows are 2, 4, 4, 2 wide), placed at ((H - d) / 2, (H - d) / 2).
//   '3' arrow left     '4' arrow right    '5' arrow up              '6' arrow down
//   '7' chevron down   '8' small arrow right (submenu)              '9' chevron right
//   't' small arrow up 'u' small arrow down  'w' small arrow left
//   'n' radio dot (large)  'o' size grip (diagonal lines)
// Other characters draw nothing.
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <cwctype>
#include <list>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace plat
{

const GlyphExtent& FontInstance::CachedExtent(char32_t c)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (auto known = m_extents.find(c); known != m_extents.end())
        return known->second;
    GlyphExtent extent;
    if (auto glyph = m_glyphs.find(c); glyph != m_glyphs.end())
    {
        const GlyphBitmap& rendered = *glyph->second;
        extent = {rendered.advance, rendered.left, rendered.top, rendered.width, rendered.height, true};
    }
    else
    {
        extent = Measure(c);
    }
    const GlyphExtent& out = m_extents.emplace(c, extent).first->second;
    if (c < kDirect)
        m_directExtent[c].store(&out, std::memory_order_release);
    return out;
}

const GlyphBitmap& FontInstance::Cached(char32_t c)
{
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_glyphs.find(c);
    if (it != m_glyphs.end())
        return *it->second;
    auto glyph = std::make_unique<GlyphBitmap>(Render(c));
    // The mask's rows as runs of covered pixels.
    for (int y = 0; y < glyph->height; ++y)
    {
        const uint8_t* row = glyph->bits.data() + size_t(y) * size_t(glyph->width);
        for (int x = 0; x < glyph->width;)
        {
            if (!row[x])
            {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < glyph->width && row[x])
                ++x;
            glyph->runs.push_back({int16_t(y), int16_t(x0), int16_t(x)});
        }
    }
    const GlyphBitmap& out = *m_glyphs.emplace(c, std::move(glyph)).first->second;
    if (c < kDirect)
        m_direct[c].store(&out, std::memory_order_release);
    return out;
}

namespace
{

constexpr int kDefaultCellHeight = 16;
const char* const kFontDir = "/usr/share/fonts/truetype/";

struct Family
{
    const wchar_t* names[6];
    const char* files[4]; // regular, bold, italic, bold italic
};

const Family kFamilies[] = {
    {{L"MS Shell Dlg", L"MS Shell Dlg 2", L"MS Sans Serif", L"Tahoma", L"Segoe UI", L"Arial"},
     {"liberation2/LiberationSans-Regular.ttf", "liberation2/LiberationSans-Bold.ttf",
      "liberation2/LiberationSans-Italic.ttf", "liberation2/LiberationSans-BoldItalic.ttf"}},
    {{L"Times New Roman"},
     {"liberation2/LiberationSerif-Regular.ttf", "liberation2/LiberationSerif-Bold.ttf",
      "liberation2/LiberationSerif-Italic.ttf", "liberation2/LiberationSerif-BoldItalic.ttf"}},
    {{L"Courier New"},
     {"liberation2/LiberationMono-Regular.ttf", "liberation2/LiberationMono-Bold.ttf",
      "liberation2/LiberationMono-Italic.ttf", "liberation2/LiberationMono-BoldItalic.ttf"}},
};
const Family kFallback{{},
                       {"dejavu/DejaVuSans.ttf", "dejavu/DejaVuSans-Bold.ttf", "dejavu/DejaVuSans-Oblique.ttf",
                        "dejavu/DejaVuSans-BoldOblique.ttf"}};

const wchar_t* const kFixedTestFace = L"Vex Fixed Test";
const wchar_t* const kSymbolFace = L"Marlett";

bool SameFace(const std::wstring& a, const wchar_t* b)
{
    size_t n = std::wcslen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::towlower(wint_t(a[i])) != std::towlower(wint_t(b[i])))
            return false;
    return true;
}

int CellHeight(LONG lfHeight)
{
    return lfHeight == 0 ? kDefaultCellHeight : std::min<LONG>(std::abs(lfHeight), 2048);
}

// ---- FreeType faces ------------------------------------------------------------------------------

std::mutex g_ftLock; // guards the library and face creation
FT_Library FtLibrary()
{
    static FT_Library lib = []
    {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return lib;
}

class FreeTypeFont : public FontInstance
{
public:
    FreeTypeFont(FT_Face face, LONG lfHeight, LONG weight, bool italic) : m_face(face)
    {
        TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        double upem = face->units_per_EM;
        double winAsc = os2 ? os2->usWinAscent : face->ascender;
        double winDesc = os2 ? os2->usWinDescent : -face->descender;
        int ppem = lfHeight < 0 ? int(-lfHeight)
                                : std::max(1, int(std::lround(CellHeight(lfHeight) * upem / (winAsc + winDesc))));
        ppem = std::min(ppem, 2048);
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(ppem));
        double scale = ppem / upem;
        tm.tmAscent = LONG(std::lround(winAsc * scale));
        tm.tmDescent = LONG(std::lround(winDesc * scale));
        tm.tmHeight = tm.tmAscent + tm.tmDescent;
        tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - ppem);
        double lineGap = face->height - (face->ascender - face->descender);
        tm.tmExternalLeading =
            LONG(std::lround(std::max(0.0, (face->ascender - face->descender + lineGap) - (winAsc + winDesc)) * scale));
        tm.tmAveCharWidth = LONG(std::lround((os2 ? os2->xAvgCharWidth : upem / 2) * scale));
        tm.tmMaxCharWidth = LONG(std::lround((face->bbox.xMax - face->bbox.xMin) * scale));
        tm.tmWeight = weight ? weight : FW_NORMAL;
        tm.tmItalic = italic;
        tm.tmFirstChar = 0x20;
        tm.tmLastChar = 0xFFFC;
        tm.tmDefaultChar = 0x1F;
        tm.tmBreakChar = 0x20;
        tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
        bool mono = FT_IS_FIXED_WIDTH(face);
        // The platform's odd convention: the bit is set for variable pitch.
        tm.tmPitchAndFamily = BYTE((mono ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE);
        lineThickness = std::max(1, int(std::lround(face->underline_thickness * scale)));
        underlineTop = std::max(1, int(std::lround(-face->underline_position * scale)));
        underlineTop = std::min(underlineTop, std::max<int>(tm.tmDescent - lineThickness, 0));
        strikeTop = std::max(1, int(std::lround(((os2 ? os2->yStrikeoutPosition : upem / 4)) * scale)));
    }
    ~FreeTypeFont() override
    {
        std::lock_guard<std::mutex> g(g_ftLock);
        FT_Done_Face(m_face);
    }

protected:
    GlyphBitmap Render(char32_t c) override
    {
        GlyphBitmap out;
        if (FT_Load_Glyph(m_face, GlyphIndex(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            return out;
        FT_GlyphSlot slot = m_face->glyph;
        out.advance = AdvanceOf(slot);
        const FT_Bitmap& bm = slot->bitmap;
        out.left = slot->bitmap_left;
        out.top = slot->bitmap_top;
        out.width = int(bm.width);
        out.height = int(bm.rows);
        out.bits.resize(size_t(out.width) * out.height);
        for (int y = 0; y < out.height; ++y)
        {
            const uint8_t* row = bm.buffer + y * bm.pitch;
            for (int x = 0; x < out.width; ++x)
            {
                bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7)) & 1) : row[x] >= 128;
                out.bits[size_t(y) * out.width + x] = on;
            }
        }
        return out;
    }

    // The outline loaded and hinted as Render's is, which sets the advance, but not drawn: the mask
    // covers the outline's box on whole pixels, a pixel more each way for the rasteriser's own
    // rounding.
    GlyphExtent Measure(char32_t c) override
    {
        GlyphExtent out;
        if (FT_Load_Glyph(m_face, GlyphIndex(c), FT_LOAD_TARGET_MONO) != 0)
            return out;
        FT_GlyphSlot slot = m_face->glyph;
        out.advance = AdvanceOf(slot);
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        {
            out.bounded = false;
            return out;
        }
        if (slot->outline.n_points == 0)
            return out;
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        const int left = int(std::floor(box.xMin / 64.0)) - 1, right = int(std::ceil(box.xMax / 64.0)) + 1;
        const int top = int(std::ceil(box.yMax / 64.0)) + 1, bottom = int(std::floor(box.yMin / 64.0)) - 1;
        out.left = left;
        out.top = top;
        out.width = right - left;
        out.height = top - bottom;
        return out;
    }

private:
    FT_UInt GlyphIndex(char32_t c) const
    {
        FT_UInt index = FT_Get_Char_Index(m_face, c);
        if (!index && c != ' ')
            index = FT_Get_Char_Index(m_face, 0xFFFD);
        return index;
    }
    static int AdvanceOf(FT_GlyphSlot slot) { return int((slot->advance.x + 32) >> 6); }

    FT_Face m_face;
};

// ---- The fixed-metric test face --------------------------------------------------------------

class FixedTestFont : public FontInstance
{
public:
    explicit FixedTestFont(LONG lfHeight)
    {
        int h = CellHeight(lfHeight);
        tm.tmHeight = h;
        tm.tmDescent = h / 4;
        tm.tmAscent = h - h / 4;
        tm.tmAveCharWidth = tm.tmMaxCharWidth = (h + 1) / 2;
        tm.tmWeight = FW_NORMAL;
        tm.tmFirstChar = 0x20;
        tm.tmLastChar = 0xFFFC;
        tm.tmDefaultChar = 0x1F;
        tm.tmBreakChar = 0x20;
        tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
        tm.tmPitchAndFamily = BYTE(TMPF_VECTOR | TMPF_TRUETYPE);
        underlineTop = std::min(1, int(tm.tmDescent) - 1);
        underlineTop = std::max(underlineTop, 0);
        strikeTop = tm.tmAscent / 2;
    }

protected:
    GlyphExtent Measure(char32_t c) override
    {
        const GlyphBitmap g = Shape(c);
        return {g.advance, g.left, g.top, g.width, g.height, true};
    }
    GlyphBitmap Render(char32_t c) override
    {
        GlyphBitmap g = Shape(c);
        g.bits.assign(size_t(g.width) * g.height, 1);
        return g;
    }

private:
    // The glyph's place and size, without its mask.
    GlyphBitmap Shape(char32_t c) const
    {
        GlyphBitmap g;
        g.advance = tm.tmAveCharWidth;
        if (c == ' ' || c == '\t' || c < 0x20)
            return g;
        g.left = 0;
        g.top = tm.tmAscent - 1;
        g.width = std::max<LONG>(g.advance - 1, 1);
        g.height = std::max<LONG>(tm.tmAscent - 1, 1);
        return g;
    }
};

// ---- The symbol face -------------------------------------------------------------------------

// Outlines on a 16x16 grid (y down from the cell top). A glyph is a union of parts; each part is a
// set of polygons filled with the alternate rule (so a part can have holes).
using Poly = std::vector<POINT>;
using Part = std::vector<Poly>;
using Outline = std::vector<Part>;

Poly Box(int l, int t, int r, int b)
{
    return {{l, t}, {r, t}, {r, b}, {l, b}};
}
Poly Disc(double cx, double cy, double radius)
{
    Poly p;
    for (int i = 0; i < 16; ++i)
    {
        double a = i * M_PI / 8;
        p.push_back(
            {LONG(std::lround((cx + radius * std::cos(a)) * 16)), LONG(std::lround((cy + radius * std::sin(a)) * 16))});
    }
    return p; // in 1/16 grid units: flagged by the caller
}

const Outline* SymbolOutline(char32_t c)
{
    static const std::map<char32_t, Outline> kGlyphs = {
        {U's', {{Box(5, 3, 11, 5)}, {Box(9, 5, 11, 8)}, {Box(7, 8, 9, 10)}, {Box(7, 11, 9, 13)}, {Box(5, 5, 7, 6)}}},
        {U'3', {{{{10, 3}, {10, 13}, {5, 8}}}}},
        {U'4', {{{{6, 3}, {11, 8}, {6, 13}}}}},
        {U'5', {{{{3, 10}, {13, 10}, {8, 5}}}}},
        {U'6', {{{{3, 6}, {13, 6}, {8, 11}}}}},
        {U'7',
         {{{{4, 3}, {6, 3}, {8, 5}, {10, 3}, {12, 3}, {8, 7}}},
          {{{4, 8}, {6, 8}, {8, 10}, {10, 8}, {12, 8}, {8, 12}}}}},
        {U'8', {{{{6, 4}, {10, 8}, {6, 12}}}}},
        {U'9',
         {{{{3, 4}, {3, 6}, {5, 8}, {3, 10}, {3, 12}, {7, 8}}},
          {{{8, 4}, {8, 6}, {10, 8}, {8, 10}, {8, 12}, {12, 8}}}}},
        {U't', {{{{5, 10}, {11, 10}, {8, 7}}}}},
        {U'u', {{{{5, 7}, {11, 7}, {8, 10}}}}},
        {U'w', {{{{9, 5}, {9, 11}, {6, 8}}}}},
        {U'n', {{Disc(8, 8, 4)}}},
        {U'o',
         {{{{13, 3}, {13, 5}, {5, 13}, {3, 13}}},
          {{{13, 7}, {13, 9}, {9, 13}, {7, 13}}},
          {{{13, 11}, {13, 13}, {11, 13}}}}},
    };
    auto it = kGlyphs.find(c);
    return it == kGlyphs.end() ? nullptr : &it->second;
}

// A bar from grid position a to b scaled to h pixels: both ends rounded, at least one pixel,
// growing away from `anchor`'s side (the end that is kept where rounding would lose the bar).
std::pair<int, int> Span(double a, double b, int h, bool anchorEnd)
{
    int from = int(std::lround(a * h / 16)), to = int(std::lround(b * h / 16));
    if (to <= from)
    {
        if (anchorEnd)
            from = to - 1;
        else
            to = from + 1;
    }
    return {from, to};
}

// The glyphs drawn on whole pixels (see the table at the top); false for other characters.
bool RenderPixelGlyph(char32_t c, int h, std::vector<uint8_t>& bits)
{
    auto fill = [&](int l, int t, int r, int b, uint8_t v)
    {
        for (int y = std::max(t, 0); y < std::min(b, h); ++y)
            for (int x = std::max(l, 0); x < std::min(r, h); ++x)
                bits[size_t(y) * h + x] = v;
    };
    // A window box: outer edges on the grid, a top bar 3 units high, the other sides 1 unit.
    auto box = [&](double l, double t, double r, double b, bool hideInside)
    {
        const auto [left, leftIn] = Span(l, l + 1, h, false);
        const auto [rightIn, right] = Span(r - 1, r, h, true);
        const auto [top, topIn] = Span(t, t + 3, h, false);
        const auto [bottomIn, bottom] = Span(b - 1, b, h, true);
        if (hideInside)
            fill(leftIn, topIn, rightIn, bottomIn, 0);
        fill(left, top, right, topIn, 1);
        fill(left, bottomIn, right, bottom, 1);
        fill(left, top, leftIn, bottom, 1);
        fill(rightIn, top, right, bottom, 1);
    };
    auto disc = [&](int d)
    {
        d = std::clamp(d, 1, h);
        const int at = (h - d) / 2;
        const double centre = d / 2.0;
        for (int y = 0; y < d; ++y)
            for (int x = 0; x < d; ++x)
            {
                const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
                if (dx * dx + dy * dy <= centre * centre)
                    fill(at + x, at + y, at + x + 1, at + y + 1, 1);
            }
    };
    switch (c)
    {
    case U'a':
    {
        const int columns = std::clamp(int(std::lround(7.0 * h / 13)), 1, h);
        const int thick = std::clamp(int(std::lround(3.0 * h / 13)), 1, h);
        const int lowest = int(std::lround((columns - 1) / 3.0));
        const int rise = columns - 1 - lowest;
        const int left = (h - columns) / 2, top = (h - rise - thick) / 2;
        for (int i = 0; i < columns; ++i)
        {
            const int y = top + rise - std::abs(i - lowest);
            fill(left + i, y, left + i + 1, y + thick, 1);
        }
        return true;
    }
    case U'i':
        disc(int(std::lround(h / 3.0)));
        return true;
    case U'h':
        disc(int(std::lround(5.0 * h / 13)));
        return true;
    case U'0':
    {
        const auto [left, right] = Span(3, 11, h, false);
        const auto [top, bottom] = Span(11, 14, h, true);
        fill(left, top, right, bottom, 1);
        return true;
    }
    case U'1':
        box(2, 2, 14, 14, false);
        return true;
    case U'2':
        box(5, 1, 14, 10, false);
        box(2, 5, 11, 14, true);
        return true;
    case U'r':
    {
        // Each row holds a stroke of each diagonal, the strokes meeting in the middle row.
        const auto [left, right] = Span(2, 14, h, false);
        const auto [top, bottom] = Span(3, 14, h, false);
        const int width = right - left, rows = bottom - top;
        const int stroke = std::min(width, std::max(1, int(std::lround(h / 5.0))));
        for (int i = 0; i < rows; ++i)
        {
            const int from = rows > 1 ? int(std::lround(double(i) * (width - stroke) / (rows - 1))) : 0;
            fill(left + from, top + i, left + from + stroke, top + i + 1, 1);
            fill(right - from - stroke, top + i, right - from, top + i + 1, 1);
        }
        return true;
    }
    }
    return false;
}

class SymbolFont : public FontInstance
{
public:
    explicit SymbolFont(LONG lfHeight)
    {
        int h = CellHeight(lfHeight);
        tm.tmHeight = tm.tmAscent = h;
        tm.tmAveCharWidth = tm.tmMaxCharWidth = h;
        tm.tmWeight = FW_NORMAL;
        tm.tmFirstChar = 0x20;
        tm.tmLastChar = 0xFF;
        tm.tmBreakChar = 0x20;
        tm.tmCharSet = SYMBOL_CHARSET;
        tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
        tm.tmPitchAndFamily = BYTE(TMPF_VECTOR | TMPF_TRUETYPE);
        strikeTop = h / 2;
    }

protected:
    // Every glyph lies within its square cell.
    GlyphExtent Measure(char32_t) override
    {
        const int h = tm.tmHeight;
        return {h, 0, int(tm.tmAscent), h, h, true};
    }
    GlyphBitmap Render(char32_t c) override
    {
        GlyphBitmap g;
        int h = tm.tmHeight;
        g.advance = h;
        if (h > 0)
        {
            std::vector<uint8_t> bits(size_t(h) * h, 0);
            if (RenderPixelGlyph(c, h, bits))
            {
                g.width = g.height = h;
                g.top = tm.tmAscent;
                g.bits = std::move(bits);
                return g;
            }
        }
        const Outline* outline = SymbolOutline(c);
        if (!outline)
            return g;
        Region all;
        for (const Part& part : *outline)
        {
            std::vector<std::vector<POINT>> polys;
            for (const Poly& poly : part)
            {
                // Discs are stored at 16x the grid; boxes and polygons on the grid.
                bool fine = std::any_of(poly.begin(), poly.end(), [](POINT p) { return p.x > 16 || p.y > 16; });
                std::vector<POINT> scaled;
                for (POINT p : poly)
                    scaled.push_back({LONG(std::lround(double(p.x) * h / (fine ? 256.0 : 16.0))),
                                      LONG(std::lround(double(p.y) * h / (fine ? 256.0 : 16.0)))});
                polys.push_back(std::move(scaled));
            }
            all = Region::Combine(all, PolygonRegion(polys, ALTERNATE, PixelPoint::Centre), RGN_OR);
        }
        g.width = h;
        g.height = h;
        g.top = tm.tmAscent;
        g.bits.assign(size_t(h) * h, 0);
        Region inside = all.Intersect({0, 0, h, h});
        for (const RECT& r : inside.Rects())
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    g.bits[size_t(y) * h + x] = 1;
        return g;
    }
};

// ---- Realisation cache -----------------------------------------------------------------------

// What selects a realised font: the LOGFONT's fields its realisation reads, as the LOGFONT holds
// them, so that a font selected again is found without building a string or looking a file up.
struct CacheKey
{
    LONG height; // 0 and 16 are one font by the cell-height rule, for every face; the sign matters
    LONG weight;
    bool italic, underline, strikeOut;
    BYTE charSet;
    std::array<wchar_t, LF_FACESIZE> face; // up to its first null; zero after it

    explicit CacheKey(const LOGFONTW& lf)
        : height(lf.lfHeight == 0 ? kDefaultCellHeight : lf.lfHeight), weight(lf.lfWeight), italic(lf.lfItalic != 0),
          underline(lf.lfUnderline != 0), strikeOut(lf.lfStrikeOut != 0), charSet(lf.lfCharSet), face{}
    {
        std::copy_n(lf.lfFaceName, wcsnlen(lf.lfFaceName, LF_FACESIZE), face.begin());
    }
    auto operator<=>(const CacheKey&) const = default;
    bool operator==(const CacheKey&) const = default;
};

// The realised fonts, most recently used first in `order`.
struct FontCache
{
    struct Entry
    {
        std::shared_ptr<FontInstance> font;
        std::list<const CacheKey*>::iterator use;
    };
    std::map<CacheKey, Entry> fonts;
    std::list<const CacheKey*> order;

    std::shared_ptr<FontInstance> Find(const CacheKey& key)
    {
        auto it = fonts.find(key);
        if (it == fonts.end())
            return nullptr;
        order.splice(order.begin(), order, it->second.use);
        return it->second.font;
    }
    void Add(const CacheKey& key, std::shared_ptr<FontInstance> font)
    {
        auto it = fonts.emplace(key, Entry{std::move(font), {}}).first;
        order.push_front(&it->first);
        it->second.use = order.begin();
        // Release the least recently used fonts beyond the bound; a font something else still
        // holds (a DC it is selected into, a drawing in progress) stays.
        for (auto u = std::prev(order.end()); fonts.size() > kFontCacheSize && u != order.begin();)
        {
            auto entry = fonts.find(**u);
            auto next = std::prev(u);
            if (entry->second.font.use_count() == 1)
            {
                order.erase(u);
                fonts.erase(entry);
            }
            u = next;
        }
    }
};

std::mutex g_cacheLock;
FontCache& Cache()
{
    static auto* cache = new FontCache;
    return *cache;
}

} // namespace

std::string FontFileForFace(const std::wstring& face, bool bold, bool italic)
{
    if (SameFace(face, kFixedTestFace) || SameFace(face, kSymbolFace))
        return "";
    const Family* fam = &kFallback;
    for (const Family& f : kFamilies)
        for (const wchar_t* n : f.names)
            if (n && SameFace(face, n))
                fam = &f;
    return std::string(kFontDir) + fam->files[(bold ? 1 : 0) + (italic ? 2 : 0)];
}

const std::vector<std::wstring>& KnownFaces()
{
    static const std::vector<std::wstring> faces = []
    {
        std::vector<std::wstring> v;
        for (const Family& f : kFamilies)
            for (const wchar_t* n : f.names)
                if (n)
                    v.push_back(n);
        v.push_back(L"DejaVu Sans");
        v.push_back(kSymbolFace);
        v.push_back(kFixedTestFace);
        return v;
    }();
    return faces;
}

std::shared_ptr<FontInstance> RealizeFont(const LOGFONTW& lf)
{
    const CacheKey key(lf);
    std::lock_guard<std::mutex> g(g_cacheLock);
    if (auto found = Cache().Find(key))
        return found;
    const std::wstring face(key.face.data(), wcsnlen(key.face.data(), LF_FACESIZE));
    const bool bold = lf.lfWeight >= FW_SEMIBOLD;
    const bool symbol = SameFace(face, kSymbolFace);
    std::shared_ptr<FontInstance> inst;
    if (SameFace(face, kFixedTestFace))
    {
        inst = std::make_shared<FixedTestFont>(key.height);
    }
    else if (symbol)
    {
        inst = std::make_shared<SymbolFont>(key.height);
    }
    else
    {
        const std::string file = FontFileForFace(face, bold, key.italic);
        std::lock_guard<std::mutex> ftg(g_ftLock);
        FT_Face ftFace = nullptr;
        if (!FtLibrary() || FT_New_Face(FtLibrary(), file.c_str(), 0, &ftFace) != 0)
        {
            // Without the font files text still lays out, on the fixed-metric face.
            inst = std::make_shared<FixedTestFont>(key.height);
        }
        else
        {
            inst = std::make_shared<FreeTypeFont>(ftFace, key.height, lf.lfWeight, key.italic);
        }
    }
    inst->face = face.empty() ? L"System" : face;
    inst->tm.tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    inst->tm.tmItalic = key.italic;
    inst->tm.tmUnderlined = lf.lfUnderline;
    inst->tm.tmStruckOut = lf.lfStrikeOut;
    if (!symbol)
        inst->tm.tmCharSet = lf.lfCharSet;
    Cache().Add(key, inst);
    return inst;
}

size_t CachedFontCount()
{
    std::lock_guard<std::mutex> g(g_cacheLock);
    return Cache().fonts.size();
}

} // namespace plat
