// The row paths of the raster code against its plain per-pixel loops: random scenes (fixed seeds)
// drawn once each way must leave the same pixels. The scenes mix 32-bit and 1-bit surfaces (top-down
// and bottom-up), clips of every shape, viewport, window and brush origins, right-to-left layout,
// sources that are the destination itself, and every kind of brush.
#include "tests/support/platform/GdiTestSupport.h"

#include "platform/gdi/GdiInternal.h"
#include "platform/paint/WinPaint.h"

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct Rng
{
    std::mt19937 g;
    explicit Rng(uint32_t seed) : g(seed) {}
    int In(int lo, int hi) { return lo + int(g() % uint32_t(hi - lo + 1)); }
    bool Chance(int percent) { return In(0, 99) < percent; }
    uint32_t Word() { return g(); }
    COLORREF Colour()
    {
        // Often one of a few colours, so that colour -> mono conversions meet equal pixels.
        static const COLORREF kFew[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(12, 34, 56)};
        return Chance(60) ? kFew[In(0, 3)] : COLORREF(Word() & 0x00FFFFFF);
    }
};

// A bitmap in a memory DC: 32-bit (a DIB section, top-down or bottom-up) or 1-bit, full of noise
// that often repeats a few colours.
struct Bitmap
{
    HBITMAP bmp = nullptr;
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
    std::shared_ptr<plat::Surface> s;
    Bitmap(Rng& rng, int w, int h, int bpp)
    {
        if (bpp == 32)
        {
            BITMAPINFO bmi{};
            bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, rng.Chance(50) ? -h : h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
            void* bits = nullptr;
            bmp = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        }
        else
        {
            bmp = CreateBitmap(w, h, 1, 1, nullptr);
        }
        s = plat::BitmapSurface(bmp);
        const uint32_t few[] = {0x00000000u, 0x00FFFFFFu, 0x00FF0000u, 0x000C2238u};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                s->Set(x, y, rng.Chance(50) ? few[rng.In(0, 3)] : rng.Word());
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bmp);
    }
    ~Bitmap()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bmp);
    }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    std::vector<uint32_t> Pixels() const
    {
        std::vector<uint32_t> v;
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x)
                v.push_back(s->Get(x, y));
        return v;
    }
};

// A random region around a w x h area: rectangles, an ellipse, or a union of pieces.
HRGN RandomRegion(Rng& rng, int w, int h)
{
    auto rect = [&]
    {
        int l = rng.In(-4, w), t = rng.In(-4, h);
        return CreateRectRgn(l, t, l + rng.In(1, w + 4), t + rng.In(1, h + 4));
    };
    switch (rng.In(0, 3))
    {
    case 0:
        return rect();
    case 1:
        return CreateEllipticRgn(rng.In(-4, w / 2), rng.In(-4, h / 2), rng.In(w / 2, w + 4), rng.In(h / 2, h + 4));
    default:
    {
        HRGN r = rect();
        for (int k = rng.In(1, 6); k > 0; --k)
        {
            HRGN piece = rect();
            CombineRgn(r, r, piece, rng.Chance(70) ? RGN_OR : rng.Chance(50) ? RGN_XOR : RGN_DIFF);
            DeleteObject(piece);
        }
        return r;
    }
    }
}

// A DC's state shaken up: clip, origins, layout, colours, modes.
void RandomState(Rng& rng, HDC dc, int w, int h)
{
    if (rng.Chance(30))
        SetLayout(dc, LAYOUT_RTL | (rng.Chance(20) ? LAYOUT_BITMAPORIENTATIONPRESERVED : 0));
    if (rng.Chance(60))
    {
        HRGN clip = RandomRegion(rng, w, h);
        SelectClipRgn(dc, clip);
        DeleteObject(clip);
    }
    if (rng.Chance(40))
        SetViewportOrgEx(dc, rng.In(-6, 6), rng.In(-6, 6), nullptr);
    if (rng.Chance(30))
        SetWindowOrgEx(dc, rng.In(-6, 6), rng.In(-6, 6), nullptr);
    SetBrushOrgEx(dc, rng.In(-9, 9), rng.In(-9, 9), nullptr);
    SetTextColor(dc, rng.Colour());
    SetBkColor(dc, rng.Colour());
    SetBkMode(dc, rng.Chance(50) ? OPAQUE : TRANSPARENT);
    SetROP2(dc, rng.In(R2_BLACK, R2_WHITE));
    SetStretchBltMode(dc, rng.In(BLACKONWHITE, HALFTONE));
}

// A brush of any kind; patterns come from random 32-bit or 1-bit bitmaps.
HBRUSH RandomBrush(Rng& rng)
{
    switch (rng.In(0, 5))
    {
    case 0:
        return CreateSolidBrush(rng.Colour());
    case 1:
        return CreateHatchBrush(rng.In(HS_HORIZONTAL, HS_DIAGCROSS), rng.Colour());
    case 2:
        return static_cast<HBRUSH>(GetStockObject(rng.Chance(50) ? NULL_BRUSH : DC_BRUSH));
    default:
    {
        Bitmap pat(rng, rng.In(1, 9), rng.In(1, 9), rng.Chance(50) ? 32 : 1);
        SelectObject(pat.dc, pat.old);
        return CreatePatternBrush(pat.bmp);
    }
    }
}

// A raster operation: often a named one, otherwise any of the 256.
DWORD RandomRop(Rng& rng)
{
    static const DWORD kNamed[] = {SRCCOPY,     SRCPAINT,  SRCAND,     SRCINVERT,  SRCERASE,  NOTSRCCOPY,
                                   NOTSRCERASE, MERGECOPY, MERGEPAINT, PATCOPY,    PATPAINT,  PATINVERT,
                                   DSTINVERT,   BLACKNESS, WHITENESS,  0x00B8074A, 0x00E20746};
    return rng.Chance(60) ? kNamed[rng.In(0, int(std::size(kNamed)) - 1)] : DWORD(rng.In(0, 255)) << 16;
}

// Draws one scene each way and compares the destination's pixels.
template <class Scene>
void ExpectSameBothWays(const char* what, int cases, uint32_t seed, Scene scene)
{
    for (int c = 0; c < cases; ++c)
    {
        std::vector<uint32_t> pixels[2];
        std::string story[2];
        for (int generic = 0; generic < 2; ++generic)
        {
            plat::UseGenericRaster(generic == 1);
            Rng rng(seed + uint32_t(c));
            std::ostringstream log;
            pixels[generic] = scene(rng, log);
            story[generic] = log.str();
            plat::UseGenericRaster(false);
        }
        ASSERT_EQ(story[0], story[1]);
        size_t first = 0;
        while (first < pixels[0].size() && pixels[0][first] == pixels[1][first])
            ++first;
        ASSERT_EQ(pixels[0].size(), pixels[1].size());
        ASSERT_EQ(first, pixels[0].size())
            << what << " case " << c << ": " << story[0] << "\nrow paths 0x" << std::hex << pixels[0][first]
            << ", per pixel 0x" << pixels[1][first] << " at index " << std::dec << first;
    }
}

std::vector<uint32_t> BlitScene(Rng& rng, std::ostringstream& log)
{
    const int w = rng.In(1, 40), h = rng.In(1, 24);
    const int dbpp = rng.Chance(75) ? 32 : 1;
    Bitmap dst(rng, w, h, dbpp);
    RandomState(rng, dst.dc, w, h);
    HBRUSH brush = RandomBrush(rng);
    SelectObject(dst.dc, brush);
    const bool self = rng.Chance(20);
    std::optional<Bitmap> other;
    if (!self)
        other.emplace(rng, rng.In(1, 40), rng.In(1, 24), rng.Chance(70) ? 32 : 1);
    HDC src = self ? dst.dc : other->dc;
    if (!self)
    {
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
            if (rng.Chance(50))
                sy = y;
            else
                sx = x;
        }
        int cw = rng.In(0, 40), ch = rng.In(0, 24);
        log << "\n";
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
            SelectObject(mask.dc, mask.old);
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
    RECT r{rng.In(-6, w), rng.In(-6, h), rng.In(-6, w + 6), rng.In(-6, h + 6)};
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
    GRADIENT_RECT mesh[2] = {{ULONG(rng.In(0, 3)), ULONG(rng.In(0, 3))}, {ULONG(rng.In(0, 3)), ULONG(rng.In(0, 3))}};
    const ULONG mode = rng.Chance(50) ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V;
    log << "gradient mode " << mode << " " << v[0].x << "," << v[0].y << " " << v[1].x << "," << v[1].y;
    GradientFill(dst.dc, v, 4, mesh, ULONG(rng.In(1, 2)), mode);
    return dst.Pixels();
}

std::vector<uint32_t> ScrollScene(Rng& rng, std::ostringstream& log)
{
    const int w = rng.In(1, 40), h = rng.In(1, 24);
    Bitmap dst(rng, w, h, rng.Chance(75) ? 32 : 1);
    RandomState(rng, dst.dc, w, h);
    const int dx = rng.Chance(30) ? 0 : rng.In(-12, 12), dy = rng.Chance(30) ? 0 : rng.In(-8, 8);
    RECT scroll{rng.In(-4, w), rng.In(-4, h), rng.In(-4, w + 4), rng.In(-4, h + 4)};
    RECT clip{rng.In(-4, w), rng.In(-4, h), rng.In(-4, w + 4), rng.In(-4, h + 4)};
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    RECT box{};
    ScrollDC(dst.dc, dx, dy, rng.Chance(70) ? &scroll : nullptr, rng.Chance(50) ? &clip : nullptr, update, &box);
    // What was uncovered is part of the story both ways must tell.
    log << "scroll " << dx << "," << dy << " uncovered " << box.left << "," << box.top << "," << box.right << ","
        << box.bottom << " region";
    DWORD size = GetRegionData(update, 0, nullptr);
    std::vector<char> data(size);
    GetRegionData(update, size, reinterpret_cast<RGNDATA*>(data.data()));
    const auto* rects = reinterpret_cast<const RECT*>(data.data() + sizeof(RGNDATAHEADER));
    for (DWORD i = 0; i < reinterpret_cast<RGNDATA*>(data.data())->rdh.nCount; ++i)
        log << " " << rects[i].left << "," << rects[i].top << "," << rects[i].right << "," << rects[i].bottom;
    DeleteObject(update);
    return dst.Pixels();
}

std::vector<uint32_t> LineScene(Rng& rng, std::ostringstream& log)
{
    const int w = rng.In(1, 40), h = rng.In(1, 24);
    Bitmap dst(rng, w, h, rng.Chance(75) ? 32 : 1);
    RandomState(rng, dst.dc, w, h);
    static const int kStyles[] = {PS_SOLID, PS_SOLID, PS_SOLID, PS_DASH, PS_DOT, PS_INSIDEFRAME, PS_NULL};
    HPEN pen = CreatePen(kStyles[rng.In(0, 6)], rng.Chance(80) ? rng.In(0, 1) : rng.In(2, 3), rng.Colour());
    SelectObject(dst.dc, pen);
    HBRUSH brush = RandomBrush(rng);
    SelectObject(dst.dc, brush);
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
        MoveToEx(dst.dc, pts[0].x, pts[0].y, nullptr);
        LineTo(dst.dc, pts[1].x, pts[1].y);
        break;
    case 2:
        Polygon(dst.dc, pts.data(), int(pts.size()));
        break;
    case 3:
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
    const int height = bLarge ? -rng.In(30, 300) : rng.Chance(50) ? -rng.In(6, 20) : rng.In(0, 22);
    HFONT font = CreateFont(height, 0, rng.Chance(10) ? 900 : 0, 0, rng.Chance(30) ? FW_BOLD : FW_NORMAL,
                            rng.Chance(20), rng.Chance(25), rng.Chance(20), DEFAULT_CHARSET, 0, 0, 0, 0, face);
    SelectObject(dst.dc, font);
    static const UINT kAligns[] = {TA_LEFT | TA_TOP, TA_RIGHT | TA_BASELINE, TA_CENTER | TA_BOTTOM,
                                   TA_LEFT | TA_BASELINE, TA_LEFT | TA_TOP | TA_UPDATECP};
    SetTextAlign(dst.dc, kAligns[rng.In(0, 4)]);
    if (rng.Chance(20))
        SetTextCharacterExtra(dst.dc, rng.In(-2, 3));
    static const char* const kTexts[] = {"File",    "Edit && &View", "The quick brown fox",
                                         "a\tb\tc", "0123 rst",      "W",
                                         "ii jj  ", "x\ny\r\nz",     "long line of text that will not fit"};
    const std::string text = kTexts[rng.In(0, 8)];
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

TEST(GdiRowPaths, ScrollingMatchesTheSnapshotCopy)
{
    ExpectSameBothWays("scroll", 300, 4000, ScrollScene);
}

TEST(GdiRowPaths, LinesMatchTheRegionPath)
{
    ExpectSameBothWays("line", 300, 5000, LineScene);
}

TEST(GdiRowPaths, TextMatchesTheRegionPath)
{
    ExpectSameBothWays("text", 400, 6000, [](Rng& rng, std::ostringstream& log) { return TextScene(rng, log, false); });
}

// Glyphs that cannot reach the clip are never rendered on the row path: what it draws of large text
// is still every pixel the region path draws, whichever glyphs the clip cuts.
TEST(GdiRowPaths, LargeTextCutByTheClipMatchesTheRegionPath)
{
    ExpectSameBothWays("large text", 150, 6500,
                       [](Rng& rng, std::ostringstream& log) { return TextScene(rng, log, true); });
}
