// Random drawing scenes for comparing the raster code's row paths with its plain per-pixel loops
// (plat::UseGenericRaster): a scene draws on random surfaces from a seeded generator and tells what it
// did; ExpectSameBothWays draws each case both ways and compares the stories and the pixels. The
// surfaces mix 32-bit and 1-bit bitmaps (top-down and bottom-up), clips of every shape, viewport,
// window and brush origins, right-to-left layout, and every kind of brush.
#pragma once

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/WinGdi.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace scenes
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
inline HRGN RandomRegion(Rng& rng, int w, int h)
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
inline void RandomState(Rng& rng, HDC dc, int w, int h)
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
inline HBRUSH RandomBrush(Rng& rng)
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
inline DWORD RandomRop(Rng& rng)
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

} // namespace scenes
