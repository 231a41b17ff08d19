// AlphaBlend's pinned rounding, TransparentBlt's key and GradientFill's end colours.
#include "tests/support/platform/GdiTestSupport.h"

#include <algorithm>
#include <vector>

using namespace gditest;

namespace
{
BLENDFUNCTION Blend(BYTE constant, bool perPixel)
{
    return {AC_SRC_OVER, 0, constant, BYTE(perPixel ? AC_SRC_ALPHA : 0)};
}
} // namespace

TEST(GdiMsimg32, AlphaBlendRoundsEveryChannelByThePinnedRule)
{
    struct Case
    {
        uint32_t src, dst;
        BYTE constant;
        bool perPixel;
        uint32_t expect;
    } cases[] = {
        {0x80400000, 0x00FFFFFF, 255, true, 0x80BF7F7F},  // half-covered premultiplied red over white
        {0x00FF0000, 0x000000FF, 128, false, 0x0080007F}, // constant alpha only
        {0xFF00FF00, 0xFF0000FF, 128, true, 0xFF00807F},  // both
        {0x00000000, 0x12345678, 255, true, 0x12345678},  // transparent source leaves the destination
        {0xFF123456, 0x00ABCDEF, 255, true, 0xFF123456},  // opaque source replaces it
        {0x80FFFFFF, 0x00FFFFFF, 255, true, 0x80FFFFFF},  // colour channels above alpha clamp at 255
        {0x12345678, 0x9ABCDEF0, 0, false, 0x9ABCDEF0},   // constant 0 draws nothing
    };
    for (const Case& c : cases)
    {
        Canvas src(1, 1), dst(1, 1);
        src.Raw(0, 0) = c.src;
        dst.Raw(0, 0) = c.dst;
        ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, Blend(c.constant, c.perPixel)));
        EXPECT_EQ(dst.Raw(0, 0), c.expect) << std::hex << c.src << " over " << c.dst;
    }
}

TEST(GdiMsimg32, AlphaBlendGivesTheSameResultsOnLongRows)
{
    // Long rows take the vectorised paths, which copy groups of opaque pixels and skip groups of
    // zero ones; every pixel must still follow the rule, whatever the groups hold and wherever a
    // run of one kind starts or ends.
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    struct Source
    {
        const char* what;
        int nRun; // pixels of one kind in a row before the kind changes
    };
    // The kinds, in turn: any value; opaque; all zero; alpha 0 with colour (added, never skipped).
    auto pixelOf = [&](int nKind)
    {
        const uint32_t v = next();
        return nKind == 0 ? v : nKind == 1 ? v | 0xFF000000u : nKind == 2 ? 0u : v & 0x00FFFFFFu;
    };
    const Source sources[] = {
        {"random", 1 << 20}, {"runs of 16", 16}, {"runs of 5", 5}, {"runs of 1", 1}, {"runs of 9", 9}};
    const int n = 1031;
    auto check = [n](const char* what, Canvas& src, Canvas& dst, const std::vector<uint32_t>& before)
    {
        for (int x = 0; x < n; ++x)
        {
            uint32_t s = src.Raw(x, 0), d = before[size_t(x)], a = s >> 24, want = 0;
            for (int sh = 0; sh < 32; sh += 8)
                want |= std::min<uint32_t>(255, (s >> sh & 0xFF) + ((d >> sh & 0xFF) * (255 - a) + 127) / 255) << sh;
            ASSERT_EQ(dst.Raw(x, 0), want) << what << ", pixel " << x;
        }
    };
    for (const Source& source : sources)
    {
        Canvas src(n, 1), dst(n, 1);
        std::vector<uint32_t> before(n);
        for (int x = 0; x < n; ++x)
        {
            src.Raw(x, 0) = pixelOf((x / source.nRun) % 4);
            before[size_t(x)] = dst.Raw(x, 0) = next();
        }
        // Opaque and zero groups beside a single pixel of another kind.
        if (source.nRun == 16)
        {
            src.Raw(19, 0) = 0x01000000u;
            src.Raw(37, 0) = 0x00000001u;
            src.Raw(45, 0) = 0xFE000000u;
        }
        // The whole row, then each pixel again in pieces of every width up to 13, whose ends take
        // the narrower paths.
        ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 0, n, 1, src.dc(), 0, 0, n, 1, Blend(255, true)));
        check(source.what, src, dst, before);
        for (int x = 0; x < n; ++x)
            before[size_t(x)] = dst.Raw(x, 0);
        for (int x = 0, w = 1; x < n; x += w, w = w % 13 + 1)
        {
            const int cx = std::min(w, n - x);
            ASSERT_TRUE(AlphaBlend(dst.dc(), x, 0, cx, 1, src.dc(), x, 0, cx, 1, Blend(255, true)));
        }
        check(source.what, src, dst, before);
    }
}

TEST(GdiMsimg32, StretchedAlphaBlendTakesTheNearestSourcePixelInsideTheClip)
{
    // Enlarged and shrunk, through a clip of two runs per row: each visible pixel is its nearest
    // source pixel blended by the rule, everything else is left alone.
    struct Case
    {
        int ws, hs, wd, hd;
    } cases[] = {{3, 2, 37, 11}, {29, 13, 7, 5}, {5, 1, 40, 3}};
    for (const Case& c : cases)
    {
        Canvas src(c.ws, c.hs), dst(c.wd + 2, c.hd + 2);
        uint32_t seed = 777;
        auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        for (int y = 0; y < c.hs; ++y)
            for (int x = 0; x < c.ws; ++x)
            {
                // Premultiplied: no channel above the alpha.
                const uint32_t v = next(), a = v >> 24;
                uint32_t px = a << 24;
                for (int sh = 0; sh < 24; sh += 8)
                    px |= ((v >> sh & 0xFF) * a / 255) << sh;
                src.Raw(x, y) = px;
            }
        std::vector<uint32_t> before(size_t((c.wd + 2) * (c.hd + 2)));
        for (int y = 0; y < c.hd + 2; ++y)
            for (int x = 0; x < c.wd + 2; ++x)
                before[size_t(y * (c.wd + 2) + x)] = dst.Raw(x, y) = next();
        const int gapLeft = c.wd / 3, gapRight = c.wd / 2;
        HRGN hClip = CreateRectRgn(1, 1, 1 + gapLeft, 1 + c.hd);
        HRGN hRight = CreateRectRgn(1 + gapRight, 1, 1 + c.wd, 1 + c.hd);
        CombineRgn(hClip, hClip, hRight, RGN_OR);
        SelectClipRgn(dst.dc(), hClip);
        DeleteObject(hRight);
        DeleteObject(hClip);
        ASSERT_TRUE(AlphaBlend(dst.dc(), 1, 1, c.wd, c.hd, src.dc(), 0, 0, c.ws, c.hs, Blend(255, true)));
        for (int y = 0; y < c.hd + 2; ++y)
            for (int x = 0; x < c.wd + 2; ++x)
            {
                const uint32_t d = before[size_t(y * (c.wd + 2) + x)];
                const int i = x - 1, j = y - 1;
                const bool seen = j >= 0 && j < c.hd && ((i >= 0 && i < gapLeft) || (i >= gapRight && i < c.wd));
                uint32_t want = d;
                if (seen)
                {
                    const uint32_t s =
                        src.Raw(int((2 * i + 1) * c.ws / (2 * c.wd)), int((2 * j + 1) * c.hs / (2 * c.hd)));
                    const uint32_t a = s >> 24;
                    want = 0;
                    for (int sh = 0; sh < 32; sh += 8)
                        want |= std::min<uint32_t>(255, (s >> sh & 0xFF) + ((d >> sh & 0xFF) * (255 - a) + 127) / 255)
                                << sh;
                }
                ASSERT_EQ(dst.Raw(x, y), want)
                    << c.ws << "x" << c.hs << " to " << c.wd << "x" << c.hd << " at " << x << ", " << y;
            }
    }
}

TEST(GdiMsimg32, AlphaBlendRefusesSourcesOutsideTheBitmapAndStretches)
{
    Canvas src(2, 2), dst(4, 4, kRed);
    src.Raw(0, 0) = src.Raw(1, 0) = src.Raw(0, 1) = src.Raw(1, 1) = 0xFF0000FF;
    struct Bad
    {
        int xs, ys, ws, hs, wd;
    } bad[] = {{-1, 0, 2, 2, 2}, {1, 0, 2, 2, 2}, {0, 1, 2, 2, 2}, {0, 0, -1, 2, 2}, {0, 0, 2, 2, -2}};
    for (const Bad& b : bad)
    {
        EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, b.wd, 2, src.dc(), b.xs, b.ys, b.ws, b.hs, Blend(255, true)));
        EXPECT_TRUE(dst.Covers(kRed, [](int, int) { return true; }));
    }
    EXPECT_TRUE(AlphaBlend(dst.dc(), 1, 1, 3, 3, src.dc(), 0, 0, 2, 2, Blend(255, true)));
    EXPECT_TRUE(dst.Covers(kBlue, [](int x, int y) { return x >= 1 && y >= 1; }));
}

TEST(GdiMsimg32, TransparentBltSkipsTheKeyColourWhateverTheFourthByte)
{
    Canvas src(2, 1), dst(4, 1, kBlue);
    src.Raw(0, 0) = 0xFFFF0000; // red with a set fourth byte: still the key
    src.Raw(1, 0) = 0x0000FF00;
    ASSERT_TRUE(TransparentBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, 2, 1, kRed));
    EXPECT_EQ(dst.At(0, 0), kBlue);
    EXPECT_EQ(dst.At(1, 0), kBlue);
    EXPECT_EQ(dst.At(2, 0), RGB(0, 255, 0));
    EXPECT_EQ(dst.At(3, 0), RGB(0, 255, 0));
    EXPECT_FALSE(TransparentBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 1, 0, 2, 1, kRed));
}

TEST(GdiMsimg32, GradientFillEndsExactlyOnItsEndColours)
{
    TRIVERTEX v[2] = {{1, 1, 0xFF00, 0x0000, 0x0000, 0x0000}, {6, 4, 0x0000, 0x0000, 0xFF00, 0xFF00}};
    GRADIENT_RECT gr{0, 1};
    for (ULONG mode : {GRADIENT_FILL_RECT_H, GRADIENT_FILL_RECT_V})
    {
        Canvas c(8, 6, kWhite);
        ASSERT_TRUE(GradientFill(c.dc(), v, 2, &gr, 1, mode));
        bool h = mode == GRADIENT_FILL_RECT_H;
        EXPECT_EQ(c.Raw(1, 1), 0x00FF0000u);
        EXPECT_EQ(h ? c.Raw(5, 1) : c.Raw(1, 3), 0xFF0000FFu); // alpha comes from the vertices
        EXPECT_EQ(c.At(0, 0), kWhite);
        EXPECT_EQ(c.At(6, 4), kWhite);
        // Linear in between: the middle of five columns is half way.
        if (h)
        {
            EXPECT_EQ(c.Raw(3, 2), 0x7F7F007Fu);
        }
    }
    // A triangle takes its vertices' colours near the vertices.
    Canvas c(20, 20, kWhite);
    TRIVERTEX t[3] = {{0, 0, 0xFF00, 0, 0, 0}, {20, 0, 0, 0xFF00, 0, 0}, {0, 20, 0, 0, 0xFF00, 0}};
    GRADIENT_TRIANGLE tri{0, 1, 2};
    ASSERT_TRUE(GradientFill(c.dc(), t, 3, &tri, 1, GRADIENT_FILL_TRIANGLE));
    EXPECT_GT(GetRValue(c.At(0, 0)), 230);
    EXPECT_GT(GetGValue(c.At(18, 0)), 200);
    EXPECT_GT(GetBValue(c.At(0, 18)), 200);
    EXPECT_EQ(c.At(19, 19), kWhite);
    GRADIENT_RECT badMesh{0, 7};
    EXPECT_FALSE(GradientFill(c.dc(), v, 2, &badMesh, 1, GRADIENT_FILL_RECT_H));
}

TEST(GdiMsimg32, TheModuleTableNamesItsThreeExports)
{
    const auto& procs = plat::Msimg32Procs();
    EXPECT_EQ(procs.size(), 3u);
    EXPECT_EQ(procs.at("AlphaBlend"), reinterpret_cast<void*>(&AlphaBlend));
    EXPECT_EQ(procs.at("GradientFill"), reinterpret_cast<void*>(&GradientFill));
}
