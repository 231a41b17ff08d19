// Edges, frame controls, focus rectangles and DrawState.
#include "tests/support/platform/GdiTestSupport.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace gditest;

TEST(GdiFrames, DrawEdgeUsesTheClassicColoursForEveryPartAndFlag)
{
    struct Probe
    {
        int x, y;
        int colour; // system colour index, or -1 for untouched white
    };
    struct Case
    {
        UINT edge, flags;
        std::vector<Probe> probes;
    } cases[] = {
        {EDGE_RAISED,
         BF_RECT,
         {{0, 0, COLOR_3DLIGHT},
          {5, 0, COLOR_3DDKSHADOW},
          {0, 5, COLOR_3DDKSHADOW},
          {1, 1, COLOR_BTNHIGHLIGHT},
          {4, 1, COLOR_BTNSHADOW},
          {2, 2, -1}}},
        {EDGE_SUNKEN,
         BF_RECT,
         {{0, 0, COLOR_BTNSHADOW}, {5, 5, COLOR_BTNHIGHLIGHT}, {1, 1, COLOR_3DDKSHADOW}, {4, 4, COLOR_3DLIGHT}}},
        {EDGE_ETCHED,
         BF_RECT,
         {{0, 0, COLOR_BTNSHADOW}, {1, 1, COLOR_BTNHIGHLIGHT}, {5, 5, COLOR_BTNHIGHLIGHT}, {4, 4, COLOR_BTNSHADOW}}},
        {EDGE_BUMP, BF_RECT, {{0, 0, COLOR_3DLIGHT}, {1, 1, COLOR_3DDKSHADOW}}},
        {EDGE_RAISED, BF_RECT | BF_SOFT, {{0, 0, COLOR_BTNHIGHLIGHT}, {1, 1, COLOR_3DLIGHT}}},
        {EDGE_RAISED, BF_RECT | BF_FLAT, {{0, 0, COLOR_BTNSHADOW}, {5, 5, COLOR_BTNSHADOW}, {1, 1, COLOR_BTNFACE}}},
        {EDGE_RAISED, BF_RECT | BF_MONO, {{0, 0, COLOR_WINDOWFRAME}, {1, 1, COLOR_WINDOW}}},
        {EDGE_RAISED, BF_RECT | BF_MIDDLE, {{2, 2, COLOR_BTNFACE}, {3, 3, COLOR_BTNFACE}}},
        {BDR_RAISEDINNER, BF_RECT, {{0, 0, COLOR_BTNHIGHLIGHT}, {5, 5, COLOR_BTNSHADOW}, {1, 1, -1}}},
        {EDGE_RAISED, BF_LEFT | BF_TOP, {{0, 5, COLOR_3DLIGHT}, {5, 0, COLOR_3DLIGHT}, {5, 5, -1}}},
        {EDGE_SUNKEN, BF_BOTTOM, {{0, 5, COLOR_BTNHIGHLIGHT}, {0, 4, COLOR_3DLIGHT}, {0, 0, -1}}},
    };
    for (const Case& k : cases)
    {
        Canvas c(6, 6);
        RECT r{0, 0, 6, 6};
        ASSERT_TRUE(DrawEdge(c.dc(), &r, k.edge, k.flags));
        for (const Probe& p : k.probes)
            EXPECT_EQ(c.At(p.x, p.y), p.colour < 0 ? kWhite : plat::SysColor(p.colour))
                << "edge " << k.edge << " flags " << k.flags << " at " << p.x << "," << p.y;
    }
    Canvas c(6, 6);
    RECT r{0, 0, 6, 6};
    DrawEdge(c.dc(), &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.bottom, 4);
    r = {0, 0, 6, 6};
    DrawEdge(c.dc(), &r, BDR_SUNKENOUTER, BF_TOP | BF_ADJUST);
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.left, 0);
}

namespace
{
int Count(const Canvas& c, COLORREF colour, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1)
{
    int n = 0;
    for (int y = y0; y < (y1 < 0 ? c.height() : y1); ++y)
        for (int x = x0; x < (x1 < 0 ? c.width() : x1); ++x)
            n += c.At(x, y) == colour;
    return n;
}
} // namespace

TEST(GdiFrames, FrameControlsDrawTheirGlyphsAndStates)
{
    // Check boxes: a check mark only when checked.
    for (bool checked : {false, true})
    {
        Canvas c(13, 13);
        RECT r{0, 0, 13, 13};
        DrawFrameControl(c.dc(), &r, DFC_BUTTON, DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0));
        EXPECT_EQ(c.At(0, 0), plat::SysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(Count(c, plat::SysColor(COLOR_WINDOWTEXT), 2, 2, 11, 11) > 0, checked);
    }
    // Caption buttons: the glyph in button text, embossed when inactive, shifted when pushed.
    Canvas normal(16, 14), pushed(16, 14), inactive(16, 14);
    RECT r{0, 0, 16, 14};
    DrawFrameControl(normal.dc(), &r, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    DrawFrameControl(pushed.dc(), &r, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED);
    DrawFrameControl(inactive.dc(), &r, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_INACTIVE);
    EXPECT_GT(Count(normal, plat::SysColor(COLOR_BTNTEXT), 2, 2, 14, 12), 4);
    EXPECT_EQ(Count(inactive, plat::SysColor(COLOR_BTNTEXT), 2, 2, 14, 12), 0);
    EXPECT_GT(Count(inactive, plat::SysColor(COLOR_BTNHIGHLIGHT), 2, 2, 14, 12), 4);
    EXPECT_EQ(normal.At(15, 13), plat::SysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(pushed.At(0, 0), plat::SysColor(COLOR_3DDKSHADOW));
    int shift = 0;
    for (int y = 1; y < 13; ++y)
        for (int x = 1; x < 15; ++x)
            if (normal.At(x, y) == plat::SysColor(COLOR_BTNTEXT) &&
                pushed.At(x + 1, y + 1) == plat::SysColor(COLOR_BTNTEXT))
                ++shift;
    EXPECT_EQ(shift, Count(normal, plat::SysColor(COLOR_BTNTEXT), 2, 2, 14, 12));
    // Every scroll arrow and caption glyph draws something.
    for (UINT s : {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT, DFCS_SCROLLCOMBOBOX})
    {
        Canvas c(16, 16);
        RECT b{0, 0, 16, 16};
        EXPECT_TRUE(DrawFrameControl(c.dc(), &b, DFC_SCROLL, s));
        EXPECT_GT(Count(c, plat::SysColor(COLOR_BTNTEXT)), 3) << s;
    }
    for (UINT s : {DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONRESTORE, DFCS_CAPTIONHELP})
    {
        Canvas c(16, 14);
        RECT b{0, 0, 16, 14};
        DrawFrameControl(c.dc(), &b, DFC_CAPTION, s);
        EXPECT_GT(Count(c, plat::SysColor(COLOR_BTNTEXT)), 3) << s;
    }
    // Menu glyphs are masks: black on white.
    Canvas menu(16, 16, kRed);
    RECT m{0, 0, 16, 16};
    DrawFrameControl(menu.dc(), &m, DFC_MENU, DFCS_MENUCHECK);
    EXPECT_EQ(Count(menu, kWhite) + Count(menu, kBlack), 256);
    EXPECT_GT(Count(menu, kBlack), 8);
    // Radio buttons: a dot when checked.
    Canvas radio(13, 13), radioOn(13, 13);
    RECT rr{0, 0, 13, 13};
    DrawFrameControl(radio.dc(), &rr, DFC_BUTTON, DFCS_BUTTONRADIO);
    DrawFrameControl(radioOn.dc(), &rr, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    EXPECT_EQ(radio.At(6, 6), plat::SysColor(COLOR_WINDOW));
    EXPECT_EQ(radioOn.At(6, 6), plat::SysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(radio.At(0, 0), kWhite);
}

TEST(GdiFrames, CheckMarksAndDotsAreTheErasGlyphs)
{
    // The mark's pixels ('#') in a 13-pixel cell: the tick 7 wide and 3 rows thick inside the check
    // box's sunken edge, the radio button's dot a 4 x 4 disc in the middle of its 12-pixel ring,
    // the menu's tick and bullet (masks: black on white).
    struct Case
    {
        const char* name;
        UINT type, state;
        COLORREF mark;
        const char* pixels;
    };
    const COLORREF text = plat::SysColor(COLOR_WINDOWTEXT);
    const char* const tick = R"(
.............
.............
.............
.........#...
........##...
...#...###...
...##.###....
...#####.....
....###......
.....#.......
.............
.............
.............
)";
    const Case cases[] = {
        {"check box", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED, text, tick},
        {"menu check", DFC_MENU, DFCS_MENUCHECK, kBlack, tick},
        {"radio button", DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED, text, R"(
.............
.............
.............
.............
.....##......
....####.....
....####.....
.....##......
.............
.............
.............
.............
.............
)"},
        {"menu bullet", DFC_MENU, DFCS_MENUBULLET, kBlack, R"(
.............
.............
.............
.............
.....###.....
....#####....
....#####....
....#####....
.....###.....
.............
.............
.............
.............
)"},
    };
    for (const Case& c : cases)
    {
        Canvas canvas(13, 13, kRed);
        RECT r{0, 0, 13, 13};
        ASSERT_TRUE(DrawFrameControl(canvas.dc(), &r, c.type, c.state)) << c.name;
        std::string pixels = "\n";
        for (int y = 0; y < 13; ++y)
        {
            for (int x = 0; x < 13; ++x)
                pixels += canvas.At(x, y) == c.mark ? '#' : '.';
            pixels += '\n';
        }
        EXPECT_EQ(pixels, c.pixels) << c.name;
    }
    // The ring of the round button is 12 pixels across, its middle between pixels 5 and 6 both
    // ways: what lies left of the middle mirrors what lies right of it, in shape.
    Canvas radio(13, 13, kRed);
    RECT rr{0, 0, 13, 13};
    DrawFrameControl(radio.dc(), &rr, DFC_BUTTON, DFCS_BUTTONRADIO);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(radio.At(x, y) == kRed, radio.At(11 - x, y) == kRed) << x << "," << y;
    for (int i = 0; i < 13; ++i)
    {
        EXPECT_EQ(radio.At(12, i), kRed);
        EXPECT_EQ(radio.At(i, 12), kRed);
    }
}

// A round button looks the same wherever it is drawn and whatever sizes were drawn before it: its
// rings in their classic colours, its mask a black disc.
TEST(GdiFrames, RoundButtonsLookTheSameAtEverySizeAndPlace)
{
    const auto draw = [](int size, int x, int y, UINT state)
    {
        auto c = std::make_unique<Canvas>(40, 40, kRed);
        RECT rr{x, y, x + size, y + size};
        DrawFrameControl(c->dc(), &rr, DFC_BUTTON, state);
        return c;
    };
    const auto first = draw(13, 0, 0, DFCS_BUTTONRADIO);
    EXPECT_EQ(first->At(0, 5), plat::SysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(first->At(11, 6), plat::SysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(first->At(1, 5), plat::SysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(first->At(10, 6), plat::SysColor(COLOR_3DLIGHT));
    EXPECT_EQ(first->At(6, 6), plat::SysColor(COLOR_WINDOW));
    EXPECT_EQ(first->At(0, 0), kRed);
    for (UINT state : {UINT(DFCS_BUTTONRADIO), UINT(DFCS_BUTTONRADIO | DFCS_FLAT), UINT(DFCS_BUTTONRADIOMASK)})
        for (int size : {13, 16, 21, 13, 16})
        {
            const auto atOrigin = draw(size, 0, 0, state);
            const auto moved = draw(size, 7, 4, state);
            // The round button fills the even box at the cell's top left to its edges.
            const int even = size - size % 2;
            EXPECT_NE(atOrigin->At(even - 1, even / 2), kRed) << "size " << size << " state " << state;
            EXPECT_NE(atOrigin->At(even / 2, even - 1), kRed) << "size " << size << " state " << state;
            EXPECT_EQ(atOrigin->At(even, even / 2), kRed) << "size " << size << " state " << state;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                {
                    const COLORREF expect = x >= 7 && y >= 4 ? atOrigin->At(x - 7, y - 4) : kRed;
                    ASSERT_EQ(moved->At(x, y), expect)
                        << "size " << size << " state " << state << " at " << x << "," << y;
                }
        }
    const auto mask = draw(13, 0, 0, DFCS_BUTTONRADIOMASK);
    EXPECT_EQ(mask->At(6, 6), kBlack);
    EXPECT_EQ(mask->At(0, 0), kWhite);
    EXPECT_EQ(mask->At(12, 12), kRed);
    const auto again = draw(13, 0, 0, DFCS_BUTTONRADIO);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(again->At(x, y), first->At(x, y)) << x << "," << y;
}

TEST(GdiFrames, DrawFocusRectInvertsEveryOtherFramePixelAndUndoesItself)
{
    Canvas c(8, 6);
    RECT r{1, 1, 7, 5};
    DrawFocusRect(c.dc(), &r);
    EXPECT_EQ(c.At(1, 1), kBlack);
    EXPECT_EQ(c.At(2, 1), kWhite);
    EXPECT_EQ(c.At(3, 1), kBlack);
    EXPECT_EQ(c.At(3, 3), kWhite); // inside untouched
    DrawFocusRect(c.dc(), &r);
    EXPECT_TRUE(c.Covers(kWhite, [](int, int) { return true; }));
}

TEST(GdiFrames, DrawStateDrawsTextNormalMonoAndDisabled)
{
    HFONT font = CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Vex Fixed Test");
    const char* text = "A";
    {
        Canvas c(20, 20);
        Selected f(c.dc(), font, false);
        DrawState(c.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(text), 0, 2, 2, 0, 0, DST_TEXT | DSS_DISABLED);
        // The shadow copy at the position, the highlight copy one pixel down and right.
        EXPECT_EQ(c.At(2, 3), plat::SysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(c.At(9, 14), plat::SysColor(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(Count(c, kBlack), 0);
    }
    {
        Canvas c(20, 20);
        Selected f(c.dc(), font, false);
        HBRUSH red = CreateSolidBrush(kRed);
        DrawState(c.dc(), red, nullptr, reinterpret_cast<LPARAM>(text), 1, 0, 0, 0, 0, DST_TEXT | DSS_MONO);
        EXPECT_TRUE(c.Covers(kRed, [](int x, int y) { return x < 7 && y >= 1 && y < 12; }));
        DeleteObject(red);
    }
    {
        Canvas c(20, 20);
        Selected f(c.dc(), font, false);
        DrawState(c.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>("&A"), 0, 0, 0, 0, 0, DST_PREFIXTEXT);
        EXPECT_EQ(c.At(3, 13), kBlack); // the prefix underline
    }
    // A bitmap, disabled: its non-white pixels become the embossed shape.
    Canvas src(3, 3);
    SetPixel(src.dc(), 1, 1, kBlue);
    HBITMAP copy = CreateBitmap(3, 3, 1, 32, nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, copy);
    BitBlt(mem, 0, 0, 3, 3, src.dc(), 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    Canvas c(6, 6);
    DrawState(c.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(copy), 0, 0, 0, 0, 0, DST_BITMAP | DSS_DISABLED);
    EXPECT_EQ(c.At(1, 1), plat::SysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(c.At(2, 2), plat::SysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(c.At(0, 0), kWhite);
    DeleteObject(copy);
    DeleteObject(font);
}
namespace
{

// The glyph's ink (button text colour) of a caption button of the given size, as rows of '#' and
// '.' over the ink's bounding box.
std::vector<std::string> CaptionGlyph(UINT kind, int cx, int cy)
{
    Canvas c(cx, cy);
    RECT b{0, 0, cx, cy};
    DrawFrameControl(c.dc(), &b, DFC_CAPTION, kind);
    const COLORREF ink = plat::SysColor(COLOR_BTNTEXT);
    int left = cx, top = cy, right = -1, bottom = -1;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if (c.At(x, y) == ink)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y)
    {
        std::string row;
        for (int x = left; x <= right; ++x)
            row += c.At(x, y) == ink ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

std::string Picture(const std::vector<std::string>& rows)
{
    std::string out = "\n";
    for (const std::string& r : rows)
        out += r + "\n";
    return out;
}

} // namespace

TEST(GdiFrames, CaptionGlyphsKeepEveryStrokeAtCaptionSizes)
{
    // Caption buttons of a frame, of a tool window, and of a large caption.
    const SIZE sizes[] = {{16, 14}, {13, 10}, {26, 22}};
    for (SIZE size : sizes)
    {
        SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
        // Maximise: a box with all four edges, the top one at least as thick as the others, empty inside.
        const std::vector<std::string> max = CaptionGlyph(DFCS_CAPTIONMAX, size.cx, size.cy);
        ASSERT_GE(max.size(), 4u) << Picture(max);
        const size_t w = max[0].size(), h = max.size();
        EXPECT_GE(w, 4u) << Picture(max);
        EXPECT_LE(std::max(w, h) - std::min(w, h), 1u) << "square: " << Picture(max);
        size_t topBar = 0;
        while (topBar < h && max[topBar] == std::string(w, '#'))
            ++topBar;
        EXPECT_GE(topBar, 1u) << Picture(max);
        EXPECT_EQ(max.back(), std::string(w, '#')) << "the bottom edge: " << Picture(max);
        for (size_t y = topBar; y + 1 < h; ++y)
            EXPECT_EQ(max[y], "#" + std::string(w - 2, '.') + "#") << "both sides, nothing inside: " << Picture(max);

        // Close: two diagonals from corner to corner, as wide as high (give or take a pixel),
        // mirrored, every row holding ink at both strokes.
        const std::vector<std::string> close = CaptionGlyph(DFCS_CAPTIONCLOSE, size.cx, size.cy);
        ASSERT_GE(close.size(), 3u) << Picture(close);
        const size_t cw = close[0].size(), ch = close.size();
        EXPECT_GE(cw + 1, w) << "as wide as the maximise box: " << Picture(close);
        EXPECT_LE(std::max(cw, ch) - std::min(cw, ch), 2u) << Picture(close);
        for (const std::string& row : close)
            EXPECT_EQ(row, std::string(row.rbegin(), row.rend())) << "mirrored: " << Picture(close);
        EXPECT_EQ(close.front().front(), '#') << Picture(close);
        EXPECT_EQ(close.back().front(), '#') << Picture(close);
        EXPECT_EQ(close[ch / 2][cw / 2], '#') << "the strokes cross in the middle: " << Picture(close);
        EXPECT_EQ(close.front()[cw / 2], '.') << Picture(close);

        // Minimise: a solid bar, wider than high.
        const std::vector<std::string> min = CaptionGlyph(DFCS_CAPTIONMIN, size.cx, size.cy);
        ASSERT_FALSE(min.empty());
        for (const std::string& row : min)
            EXPECT_EQ(row, std::string(min[0].size(), '#')) << Picture(min);
        EXPECT_GT(min[0].size(), min.size()) << Picture(min);

        // Restore: the front box (bottom left) whole, with nothing of the box behind it inside.
        const std::vector<std::string> restore = CaptionGlyph(DFCS_CAPTIONRESTORE, size.cx, size.cy);
        ASSERT_GE(restore.size(), 4u) << Picture(restore);
        const size_t rw = restore[0].size(), rh = restore.size();
        EXPECT_EQ(restore.front().front(), '.') << "the back box stands up and right: " << Picture(restore);
        EXPECT_EQ(restore.front().back(), '#') << Picture(restore);
        EXPECT_EQ(restore.back().front(), '#') << Picture(restore);
        size_t frontRight = 0;
        while (frontRight < rw && restore.back()[frontRight] == '#')
            ++frontRight;
        EXPECT_LT(frontRight, rw) << Picture(restore);
        for (size_t y = 0; y + 1 < rh; ++y)
        {
            if (restore[y][0] != '#' || restore[y].substr(0, frontRight) == std::string(frontRight, '#'))
                continue;
            EXPECT_EQ(restore[y].substr(1, frontRight - 2), std::string(frontRight - 2, '.'))
                << "the front box's inside is empty: " << Picture(restore);
        }
    }
}

// An edge or a frame that is the first drawing on a new bitmap, whose memory last held something
// else, looks exactly as it does over zeroed pixels: whatever the mapping, the parts and their width.
TEST(GdiFrames, EdgesDrawnFirstOnANewBitmapLookAsOverZeroedPixels)
{
    constexpr int cx = 160, cy = 120; // large enough for the pool of freed blocks
    struct Mapping
    {
        const char* name;
        std::function<void(HDC)> set;
    } mappings[] = {
        {"text", [](HDC) {}},
        {"doubled",
         [](HDC dc)
         {
             SetMapMode(dc, MM_ANISOTROPIC);
             SetWindowExtEx(dc, 1, 1, nullptr);
             SetViewportExtEx(dc, 2, 2, nullptr);
         }},
        {"halved",
         [](HDC dc)
         {
             SetMapMode(dc, MM_ANISOTROPIC);
             SetWindowExtEx(dc, 2, 2, nullptr);
             SetViewportExtEx(dc, 1, 1, nullptr);
         }},
        {"right to left", [](HDC dc) { SetLayout(dc, LAYOUT_RTL); }},
    };
    const std::function<void(HDC)> drawings[] = {
        [](HDC dc)
        {
            RECT r{10, 10, 50, 40};
            DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
        },
        [](HDC dc)
        {
            RECT r{10, 10, 50, 40};
            DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT);
        },
        [](HDC dc)
        {
            RECT r{10, 10, 11, 40}; // too narrow for its parts: the inner one lands outside it
            DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
        },
        [](HDC dc)
        {
            RECT r{20, 5, 70, 30};
            DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        },
        [](HDC dc)
        {
            RECT r{5, 5, 60, 50};
            FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        },
    };
    Canvas model(1, 1); // its DC makes 32-bit compatible bitmaps
    const HDC screen = model.dc();
    const auto picture = [&](const Mapping& m, const std::function<void(HDC)>& draw, bool zeroedFirst)
    {
        // Every block of this size that the pool may hand out holds white.
        HDC dc = CreateCompatibleDC(screen);
        const RECT all{0, 0, cx, cy};
        HBITMAP used[4];
        HGDIOBJ old = nullptr;
        for (HBITMAP& u : used)
        {
            u = CreateCompatibleBitmap(screen, cx, cy);
            old = SelectObject(dc, u);
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            SelectObject(dc, old);
        }
        for (HBITMAP u : used)
            DeleteObject(u);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, cx, cy);
        SelectObject(dc, bitmap);
        if (zeroedFirst)
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        m.set(dc);
        draw(dc);
        Canvas out(cx, cy + 1); // not a block of the bitmap's size
        SetMapMode(dc, MM_TEXT);
        SetLayout(dc, 0);
        BitBlt(out.dc(), 0, 0, cx, cy, dc, 0, 0, SRCCOPY);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                pixels.push_back(out.At(x, y));
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return pixels;
    };
    for (const Mapping& m : mappings)
        for (size_t i = 0; i < std::size(drawings); ++i)
            EXPECT_TRUE(picture(m, drawings[i], false) == picture(m, drawings[i], true)) << m.name << ", drawing " << i;
}
