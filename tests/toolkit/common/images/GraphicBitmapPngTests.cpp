// The PNG loader over images written by libpng: every colour type it converts, what it composites,
// and what it refuses.
#include "toolkit/common/images/XTPGraphicBitmapPng.h"

#include <gtest/gtest.h>

#include <png.h>

#include "tests/toolkit/common/images/ImageTestSupport.h"
#include "tests/support/toolkit/TestSystem.h"

using namespace tktest;

namespace
{

class GraphicBitmapPng : public ToolkitTest
{
protected:
    // Loads the bytes through a memory file; the pixels, top row first, when it succeeded.
    BOOL Load(const Bytes& bytes)
    {
        CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
        return m_png.LoadFromStream(&file);
    }
    std::vector<DWORD> LoadedPixels() { return Pixels((HBITMAP)m_png.GetSafeHandle()); }
    CSize LoadedSize()
    {
        BITMAP bm = {};
        m_png.GetBitmap(&bm);
        return CSize(bm.bmWidth, bm.bmHeight);
    }

    CXTPGraphicBitmapPng m_png;
};

struct DecodeCase
{
    const char* name;
    PngSpec spec;
    BOOL alpha;
    std::vector<DWORD> pixels; // 0xAARRGGBB as stored: B, G, R, then alpha or 0
};

PngSpec Spec(int w, int h, int colorType, int depth, Bytes samples)
{
    PngSpec spec;
    spec.width = w;
    spec.height = h;
    spec.colorType = colorType;
    spec.bitDepth = depth;
    spec.samples = std::move(samples);
    return spec;
}

std::vector<DecodeCase> DecodeCases()
{
    std::vector<DecodeCase> cases;
    cases.push_back({"RgbHasNoAlphaAndAZeroFourthByte",
                     Spec(2, 1, PNG_COLOR_TYPE_RGB, 8, {200, 100, 50, 1, 2, 3}),
                     FALSE,
                     {Argb(0, 200, 100, 50), Argb(0, 1, 2, 3)}});
    cases.push_back({"RgbaKeepsStraightAlpha",
                     Spec(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {200, 100, 50, 128, 9, 8, 7, 0}),
                     TRUE,
                     {Argb(128, 200, 100, 50), Argb(0, 9, 8, 7)}});
    PngSpec palette = Spec(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2});
    palette.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    palette.trns = {255, 64};
    cases.push_back({"PaletteWithTransparencyGainsAlpha",
                     palette,
                     TRUE,
                     {Argb(255, 255, 0, 0), Argb(64, 0, 255, 0), Argb(255, 0, 0, 255)}});
    // Two bits per pixel: 0, 1, 2, 3 spread to 0, 85, 170, 255.
    cases.push_back({"GreyBelowEightBitsIsExpanded",
                     Spec(4, 1, PNG_COLOR_TYPE_GRAY, 2, {0x1B}),
                     FALSE,
                     {Argb(0, 0, 0, 0), Argb(0, 85, 85, 85), Argb(0, 170, 170, 170), Argb(0, 255, 255, 255)}});
    cases.push_back({"SixteenBitChannelsKeepTheirHighByte",
                     Spec(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, {0xAB, 0x12, 0x34, 0xFF, 0x00, 0x01, 0x80, 0x7F}),
                     TRUE,
                     {Argb(0x80, 0xAB, 0x34, 0x00)}});
    // Composited on blue: opaque stays, transparent becomes the background, nothing keeps alpha.
    PngSpec background = Spec(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {255, 0, 0, 255, 255, 0, 0, 0});
    background.background = true;
    background.bkBlue = 255;
    cases.push_back({"BackgroundIsCompositedAway", background, FALSE, {Argb(0, 255, 0, 0), Argb(0, 0, 0, 255)}});
    PngSpec interlaced = Spec(3, 3, PNG_COLOR_TYPE_RGB, 8, {});
    for (int i = 0; i < 9; ++i)
        interlaced.samples.insert(interlaced.samples.end(), {BYTE(i * 20), BYTE(i), BYTE(255 - i)});
    interlaced.interlaced = true;
    std::vector<DWORD> interlacedPixels;
    for (int i = 0; i < 9; ++i)
        interlacedPixels.push_back(Argb(0, BYTE(i * 20), BYTE(i), BYTE(255 - i)));
    cases.push_back({"InterlacedRowsComeTogether", interlaced, FALSE, interlacedPixels});
    return cases;
}

TEST_F(GraphicBitmapPng, DecodesEachColourTypeIntoBlueGreenRedAndAlphaOrZero)
{
    for (const DecodeCase& c : DecodeCases())
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Load(WritePng(c.spec)));
        EXPECT_EQ(m_png.IsAlpha(), c.alpha);
        EXPECT_EQ(LoadedSize(), CSize(c.spec.width, c.spec.height));
        EXPECT_EQ(LoadedPixels(), c.pixels);
        // Top-down 32-bit DIB section.
        DIBSECTION ds = {};
        ASSERT_EQ(::GetObject(m_png.GetSafeHandle(), sizeof(ds), &ds), (int)sizeof(ds));
        EXPECT_EQ(ds.dsBmih.biBitCount, 32);
        EXPECT_EQ(ds.dsBmih.biHeight, -c.spec.height);
    }
}

TEST_F(GraphicBitmapPng, BrokenOrOversizedInputIsRefusedWithoutABitmap)
{
    const Bytes good = WritePng(Spec(4, 4, PNG_COLOR_TYPE_RGB_ALPHA, 8, Bytes(64, 7)));
    Bytes badSignature = good;
    badSignature[1] = 'Q';
    struct Case
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"bad signature", badSignature},
        {"truncated in the image data", Bytes(good.begin(), good.end() - 20)},
        {"signature only", Bytes(good.begin(), good.begin() + 8)},
        {"wider than the side limit", PngHeaderOnly(XTP_PNG_MAX_SIDE + 1, 1)},
        {"more pixels than the limit", PngHeaderOnly(5000, 5000)},
        {"a chunk that declares two gigabytes", PngHeaderOnly(4, 4, 0x7FFFFFF0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Load(good));
        HGDIOBJ hFirst = m_png.GetSafeHandle();
        LargestAllocation largest;
        EXPECT_FALSE(Load(c.bytes));
        // Nothing near what a header or chunk claims: at most the pixel limit's bitmap.
        EXPECT_LE(largest.Get(), XTP_PNG_MAX_PIXELS * 4 + 4096);
        if (c.bytes.size() > 8 && c.bytes.size() < 200)
        {
            EXPECT_LE(largest.Get(), (size_t)XTP_PNG_MAX_CHUNK);
        }
        // The previous bitmap went with the new attempt.
        EXPECT_EQ(m_png.GetSafeHandle(), nullptr);
        EXPECT_FALSE(m_png.IsAlpha());
        EXPECT_EQ(::GetObjectType(hFirst), 0u);
    }
}

TEST_F(GraphicBitmapPng, ASecondLoadReplacesTheFirstBitmap)
{
    ASSERT_TRUE(Load(WritePng(Spec(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 4}))));
    HGDIOBJ hFirst = m_png.GetSafeHandle();
    ASSERT_TRUE(Load(WritePng(Spec(2, 1, PNG_COLOR_TYPE_RGB, 8, {5, 6, 7, 8, 9, 10}))));
    EXPECT_NE(m_png.GetSafeHandle(), hFirst);
    EXPECT_EQ(::GetObjectType(hFirst), 0u);
    EXPECT_FALSE(m_png.IsAlpha());
    EXPECT_EQ(LoadedPixels(), (std::vector<DWORD>{Argb(0, 5, 6, 7), Argb(0, 8, 9, 10)}));
}

TEST_F(GraphicBitmapPng, ResourcesShorterThanTenBytesAreRefusedAndFilesAreRead)
{
    const Bytes png = WritePng(Spec(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {10, 20, 30, 40}));
    HMODULE hModule = RegisterResourceModule("png_loader_resources",
                                             {{"PNG", 1, png}, {"PNG", 2, Bytes(png.begin(), png.begin() + 9)}});
    ASSERT_NE(hModule, nullptr);
    EXPECT_TRUE(m_png.LoadFromResource(hModule, ::FindResource(hModule, MAKEINTRESOURCE(1), "PNG")));
    EXPECT_TRUE(m_png.IsAlpha());
    EXPECT_EQ(LoadedPixels(), std::vector<DWORD>{Argb(40, 10, 20, 30)});
    EXPECT_FALSE(m_png.LoadFromResource(hModule, ::FindResource(hModule, MAKEINTRESOURCE(2), "PNG")));
    EXPECT_EQ(m_png.GetSafeHandle(), nullptr);
    EXPECT_FALSE(m_png.LoadFromResource(hModule, NULL));

    EXPECT_TRUE(m_png.LoadFromFile(WriteScratchFile("loader.png", png).c_str()));
    EXPECT_EQ(LoadedPixels(), std::vector<DWORD>{Argb(40, 10, 20, 30)});
    EXPECT_FALSE(m_png.LoadFromFile((::testing::TempDir() + "missing.png").c_str()));
    EXPECT_EQ(m_png.GetSafeHandle(), nullptr);
}

} // namespace
