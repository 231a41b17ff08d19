// Raster operations, colour/mono conversion and StretchBlt sampling.
#include "tests/support/platform/GdiTestSupport.h"

#include <string>

using namespace gditest;

namespace
{

// Evaluates a reverse-Polish raster operation ("DSPDxax") bitwise on whole words.
uint32_t EvalRpn(const std::string& rpn, uint32_t p, uint32_t s, uint32_t d)
{
    std::vector<uint32_t> st;
    for (char c : rpn)
    {
        switch (c)
        {
        case 'P':
            st.push_back(p);
            break;
        case 'S':
            st.push_back(s);
            break;
        case 'D':
            st.push_back(d);
            break;
        case '0':
            st.push_back(0);
            break;
        case '1':
            st.push_back(~0u);
            break;
        case 'n':
            st.back() = ~st.back();
            break;
        default:
        {
            uint32_t b = st.back();
            st.pop_back();
            uint32_t a = st.back();
            st.back() = c == 'a' ? a & b : c == 'o' ? a | b : a ^ b;
        }
        }
    }
    return st.back();
}

// A DC over a one-pixel 32-bit bitmap holding `value` as raw bits.
struct Pixel1
{
    Canvas c{1, 1};
    explicit Pixel1(uint32_t value) { c.Raw(0, 0) = value; }
};

HBRUSH RawPatternBrush(uint32_t value)
{
    Pixel1 p(value);
    return CreatePatternBrush(p.c.bitmap());
}

} // namespace

TEST(GdiBlits, AllRasterOperationsFollowTheirTruthTableOnWholeWords)
{
    // With P = F0.., S = CC.., D = AA.. every bit position of a byte sees one of the eight
    // combinations, in the order of the truth table, so the result is the code in every byte.
    Pixel1 src(0xCCCCCCCC);
    HBRUSH pat = RawPatternBrush(0xF0F0F0F0);
    for (int code = 0; code < 256; ++code)
    {
        Pixel1 dst(0xAAAAAAAA);
        HGDIOBJ old = SelectObject(dst.c.dc(), pat);
        ASSERT_TRUE(BitBlt(dst.c.dc(), 0, 0, 1, 1, src.c.dc(), 0, 0, DWORD(code) << 16));
        EXPECT_EQ(dst.c.Raw(0, 0), uint32_t(code) * 0x01010101u) << "code " << code;
        SelectObject(dst.c.dc(), old);
    }
    DeleteObject(pat);
}

TEST(GdiBlits, NamedRasterOperationsMatchTheirReversePolishDefinitions)
{
    struct Named
    {
        DWORD rop;
        const char* rpn;
    } named[] = {
        {SRCCOPY, "S"},          {SRCPAINT, "DSo"},       {SRCAND, "DSa"},    {SRCINVERT, "DSx"},   {SRCERASE, "SDna"},
        {NOTSRCCOPY, "Sn"},      {NOTSRCERASE, "DSon"},   {MERGECOPY, "PSa"}, {MERGEPAINT, "DSno"}, {PATCOPY, "P"},
        {PATPAINT, "DPSnoo"},    {PATINVERT, "DPx"},      {DSTINVERT, "Dn"},  {BLACKNESS, "0"},     {WHITENESS, "1"},
        {0x00B8074A, "PSDPxax"}, {0x00E20746, "DSPDxax"},
    };
    const uint32_t p = 0x12F05A3C, s = 0x9C63A5F0, d = 0x5AC3E10F;
    Pixel1 src(s);
    HBRUSH pat = RawPatternBrush(p);
    for (const Named& n : named)
    {
        Pixel1 dst(d);
        HGDIOBJ old = SelectObject(dst.c.dc(), pat);
        BitBlt(dst.c.dc(), 0, 0, 1, 1, src.c.dc(), 0, 0, n.rop);
        EXPECT_EQ(dst.c.Raw(0, 0), EvalRpn(n.rpn, p, s, d)) << n.rpn;
        SelectObject(dst.c.dc(), old);
    }
    DeleteObject(pat);
}

TEST(GdiBlits, ColourToMonoAndMonoToColourUseTheDcColours)
{
    Canvas colour(3, 1);
    SetPixel(colour.dc(), 0, 0, kRed);
    SetPixel(colour.dc(), 1, 0, kBlue);
    SetPixel(colour.dc(), 2, 0, kWhite);
    HDC monoDc = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateBitmap(3, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(monoDc, mono);
    // Colour -> mono: pixels equal to the source's background colour become 1 (white).
    SetBkColor(colour.dc(), kBlue);
    BitBlt(monoDc, 0, 0, 3, 1, colour.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(monoDc, 0, 0), kBlack);
    EXPECT_EQ(GetPixel(monoDc, 1, 0), kWhite);
    EXPECT_EQ(GetPixel(monoDc, 2, 0), kBlack);
    // Mono -> colour: 0 takes the destination's text colour, 1 its background colour.
    Canvas back(3, 1);
    SetTextColor(back.dc(), RGB(1, 2, 3));
    SetBkColor(back.dc(), RGB(4, 5, 6));
    BitBlt(back.dc(), 0, 0, 3, 1, monoDc, 0, 0, SRCCOPY);
    EXPECT_EQ(back.At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(back.At(1, 0), RGB(4, 5, 6));
    SelectObject(monoDc, old);
    DeleteObject(mono);
    DeleteDC(monoDc);
}

TEST(GdiBlits, StretchBltSamplesByTheDocumentedRuleAndFlipsOnNegativeExtents)
{
    Canvas src(10, 1);
    for (int x = 0; x < 10; ++x)
        SetPixel(src.dc(), x, 0, RGB(x, 0, 0));
    auto row = [](Canvas& c)
    {
        std::vector<int> v;
        for (int x = 0; x < c.width(); ++x)
            v.push_back(GetRValue(c.At(x, 0)));
        return v;
    };
    struct Case
    {
        int dx, dw, sx, sw;
        std::vector<int> expect; // source column of every destination column
    } cases[] = {
        {0, 10, 0, 4, {0, 0, 1, 1, 1, 2, 2, 3, 3, 3}},
        {0, 4, 0, 10, {1, 3, 6, 8}},
        {3, -3, 0, 3, {2, 1, 0}}, // destination extent negative: mirrored
        {0, 3, 3, -3, {2, 1, 0}}, // source extent negative: mirrored
        {2, -2, 2, -2, {0, 1}},   // both negative: upright
        {0, 6, 7, 3, {7, 7, 8, 8, 9, 9}},
    };
    for (const Case& k : cases)
    {
        Canvas dst(int(k.expect.size()), 1);
        StretchBlt(dst.dc(), k.dx, 0, k.dw, 1, src.dc(), k.sx, 0, k.sw, 1, SRCCOPY);
        EXPECT_EQ(row(dst), k.expect) << k.dx << " " << k.dw << " " << k.sx << " " << k.sw;
    }
    // Vertical flips too.
    Canvas col(1, 3), out(1, 3);
    for (int y = 0; y < 3; ++y)
        SetPixel(col.dc(), 0, y, RGB(0, y, 0));
    StretchBlt(out.dc(), 0, 3, 1, -3, col.dc(), 0, 0, 1, 3, SRCCOPY);
    EXPECT_EQ(GetGValue(out.At(0, 0)), 2);
    EXPECT_EQ(GetGValue(out.At(0, 2)), 0);
}

TEST(GdiBlits, BitBltCopiesWholeWordsClipsToTheSourceAndHandlesOverlap)
{
    Canvas c(6, 1);
    for (int x = 0; x < 6; ++x)
        c.Raw(x, 0) = 0x80000000u | uint32_t(x);
    // Scrolling right within one bitmap reads the original pixels.
    BitBlt(c.dc(), 1, 0, 5, 1, c.dc(), 0, 0, SRCCOPY);
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(c.Raw(x, 0), 0x80000000u | uint32_t(x - 1));
    // Source pixels outside the source bitmap leave the destination alone.
    Canvas dst(4, 1, kRed);
    BitBlt(dst.dc(), 0, 0, 4, 1, c.dc(), 4, 0, SRCCOPY);
    EXPECT_EQ(dst.Raw(0, 0), 0x80000003u);
    EXPECT_EQ(dst.Raw(1, 0), 0x80000004u);
    EXPECT_EQ(dst.At(2, 0), kRed);
}

TEST(GdiBlits, MaskBltChoosesTheForegroundOperationWhereTheMaskIsSet)
{
    Canvas src(2, 1, kBlue), dst(2, 1, kRed);
    WORD bits[1] = {0x80}; // first pixel set
    HBITMAP mask = CreateBitmap(2, 1, 1, 1, bits);
    MaskBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029));
    EXPECT_EQ(dst.At(0, 0), kBlue);
    EXPECT_EQ(dst.At(1, 0), kRed);
    DeleteObject(mask);
}

TEST(GdiBlits, CopiesWithinOneSurfaceReadTheOriginalPixelsWhateverTheDirectionAndClip)
{
    // Every direction, under a clip whose bands are split into several spans: each pixel that lands
    // shows what stood at its source before the copy began.
    const int dirs[][2] = {{3, 0}, {-3, 0}, {0, 2}, {0, -2}, {2, 2}, {-2, -1}};
    for (auto [dx, dy] : dirs)
    {
        Canvas c(16, 10);
        NumberPixels(c);
        HRGN clip = SplitClip();
        SelectClipRgn(c.dc(), clip);
        BitBlt(c.dc(), dx, dy, 16, 10, c.dc(), 0, 0, SRCCOPY);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const int sx = x - dx, sy = y - dy;
                const bool lands = PtInRegion(clip, x, y) && sx >= 0 && sy >= 0 && sx < 16 && sy < 10;
                EXPECT_EQ(c.Raw(x, y), lands ? uint32_t(sy * 16 + sx) : uint32_t(y * 16 + x))
                    << "move " << dx << "," << dy << " at " << x << "," << y;
            }
        DeleteObject(clip);
    }
}

TEST(GdiBlits, CopiesFromAnotherSurfaceLandOnlyInTheClipAndWhereTheSourceHasPixels)
{
    // A same-size copy from a smaller bitmap, its rectangle sticking out on each side in turn,
    // under a clip of several spans: a pixel changes only where the clip admits it and its source
    // pixel exists, and then shows that pixel.
    const int offsets[][2] = {{0, 0}, {-3, 0}, {3, 0}, {0, -2}, {0, 2}, {-2, 3}};
    for (auto [sx0, sy0] : offsets)
    {
        Canvas src(12, 8), dst(16, 10);
        NumberPixels(src);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 16; ++x)
                dst.Raw(x, y) = 0xDEADu;
        HRGN clip = SplitClip();
        SelectClipRgn(dst.dc(), clip);
        BitBlt(dst.dc(), 1, 1, 14, 8, src.dc(), sx0, sy0, SRCCOPY);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const int sx = x - 1 + sx0, sy = y - 1 + sy0;
                const bool lands = PtInRegion(clip, x, y) && x >= 1 && x < 15 && y >= 1 && y < 9 && sx >= 0 &&
                                   sy >= 0 && sx < 12 && sy < 8;
                EXPECT_EQ(dst.Raw(x, y), lands ? uint32_t(sy * 12 + sx) : 0xDEADu)
                    << "source at " << sx0 << "," << sy0 << "; pixel " << x << "," << y;
            }
        DeleteObject(clip);
    }
}

TEST(GdiBlits, HalftoneStretchingAveragesWhatAShrinkingAxisCovers)
{
    // Every channel (alpha too) holds the same value, so each is checked at once.
    const uint32_t rows[2][6] = {{10, 21, 30, 40, 50, 61}, {20, 31, 40, 50, 60, 71}};
    Canvas src(6, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            src.Raw(x, y) = rows[y][x] * 0x01010101u;
    struct Case
    {
        int mode, w;
        std::vector<uint32_t> expect;
    } cases[] = {
        // 2x2 blocks, rounded to nearest: (10+21+20+31)/4 = 20.5 -> 21.
        {HALFTONE, 3, {21, 40, 61}},
        // Growing across: the nearest column, the two rows averaged.
        {HALFTONE, 12, {15, 15, 26, 26, 35, 35, 45, 45, 55, 55, 66, 66}},
        // Any other mode samples the nearest pixel.
        {COLORONCOLOR, 3, {31, 50, 71}},
        {BLACKONWHITE, 3, {31, 50, 71}},
    };
    for (const Case& c : cases)
    {
        Canvas dst(c.w, 1);
        SetStretchBltMode(dst.dc(), c.mode);
        StretchBlt(dst.dc(), 0, 0, c.w, 1, src.dc(), 0, 0, 6, 2, SRCCOPY);
        for (int x = 0; x < c.w; ++x)
            EXPECT_EQ(dst.Raw(x, 0), c.expect[size_t(x)] * 0x01010101u) << "mode " << c.mode << " column " << x;
    }
}

TEST(GdiBlits, AbsurdExtentsDrawOnlyWhatCanBeSeen)
{
    // Extents near the ends of int neither overflow nor ask for memory beyond what can be seen.
    Canvas src(4, 4, kBlue);
    Canvas c(8, 4, kRed);
    EXPECT_TRUE(StretchBlt(c.dc(), 0, 0, INT_MAX, 4, src.dc(), 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(c.At(7, 3), kBlue) << "every seen column reads the first source column";
    c.Fill(kRed);
    EXPECT_TRUE(BitBlt(c.dc(), 2, 0, INT_MIN, 4, src.dc(), 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(c.dc(), INT_MAX, 0, INT_MAX, 4, src.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(c.At(0, 0), kRed);
    EXPECT_TRUE(PatBlt(c.dc(), -5, 0, INT_MAX, 2, BLACKNESS));
    EXPECT_EQ(c.At(7, 1), kBlack);
    EXPECT_EQ(c.At(7, 2), kRed);
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, 0};
    EXPECT_TRUE(AlphaBlend(c.dc(), 0, 0, INT_MAX, INT_MAX, src.dc(), 0, 0, 4, 4, bf));
    EXPECT_EQ(c.At(5, 3), kBlue);
    HBITMAP mask = CreateBitmap(4, 4, 1, 1, nullptr);
    EXPECT_TRUE(MaskBlt(c.dc(), INT_MIN, 0, INT_MAX, 4, src.dc(), 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, BLACKNESS)));
    DeleteObject(mask);
}
