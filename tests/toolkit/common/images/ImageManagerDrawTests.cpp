// Image variants and drawing: the faded, shadow and disabled formulas on alpha and icon images, the
// drawing rules of each kind of image, the blit fallbacks against msimg32, and a reference image of
// every state and variant.
#include "toolkit/common/images/XTPImageManager.h"

#include <gtest/gtest.h>

#include "platform/kernel/UserModules.h"
#include "tests/support/platform/ImageCompare.h"
#include "tests/toolkit/common/images/ImageTestSupport.h"
#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"

using namespace tktest;

namespace
{

const DWORD kBackground = Argb(0, 10, 20, 30);
const DWORD kBlack = Argb(0, 0, 0, 0);

class ImageDrawing : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        InstallCommonControls(6, 0);
    }

    // An alpha image whose pixels are given premultiplied.
    CXTPImageManagerIcon* PlacePremultiplied(UINT nCommand, int cx, int cy, const PixelFn& pixel,
                                             XTPImageState state = xtpImageNormal)
    {
        HBITMAP hBitmap = MakeBitmap(cx, cy, pixel);
        DIBSECTION ds = {};
        ::GetObject(hBitmap, sizeof(ds), &ds);
        CXTPImageManagerIconHandle hHandle;
        hHandle.Attach(hBitmap, static_cast<LPBYTE>(ds.dsBm.bmBits));
        EXPECT_TRUE(m_manager.SetIcon(hHandle, nCommand, CSize(0, 0), state));
        return m_manager.GetImage(nCommand, cx);
    }
    CXTPImageManagerIcon* PlaceIcon(UINT nCommand, int cx, int cy, const PixelFn& color,
                                    const std::function<bool(int, int)>& opaque, XTPImageState state = xtpImageNormal)
    {
        HICON hIcon = MakeIcon(cx, cy, color, opaque);
        EXPECT_TRUE(m_manager.SetIcon(CXTPImageManagerIconHandle(hIcon), nCommand, CSize(0, 0), state));
        ::DestroyIcon(hIcon);
        return m_manager.GetImage(nCommand, cx);
    }
    // What an image holds: an alpha bitmap's own pixels, or an icon's drawn over the background
    // (a shared slot is taken out first).
    static std::vector<DWORD> ImagePixels(const CXTPImageManagerIconHandle& hImage)
    {
        CXTPImageManagerIconHandle hFree;
        hFree.CopyFreeStanding(hImage);
        if (hFree.GetBitmap())
            return Pixels(hFree.GetBitmap());
        if (hFree.GetIcon())
        {
            std::vector<DWORD> pixels = IconPixels(hFree.GetIcon(), kBackground);
            for (DWORD& p : pixels)
                p &= 0x00FFFFFF;
            return pixels;
        }
        return {};
    }
    static std::vector<DWORD> Rgb(std::initializer_list<DWORD> pixels)
    {
        std::vector<DWORD> out;
        for (DWORD p : pixels)
            out.push_back(p & 0x00FFFFFF);
        return out;
    }

    CXTPImageManager m_manager;
};

// ---- the derived images ----------------------------------------------------------------------

TEST_F(ImageDrawing, FadedAlphaPixelsMoveThirtyPercentTowardWhiteAndTransparentOnesStay)
{
    CXTPImageManagerIcon* pIcon =
        PlacePremultiplied(1, 3, 1,
                           [](int x, int)
                           {
                               const DWORD pixels[] = {Argb(255, 0, 0, 0), Argb(128, 100, 50, 0), Argb(0, 10, 20, 30)};
                               return pixels[x];
                           });
    EXPECT_EQ(ImagePixels(pIcon->GetFadedIcon()),
              (std::vector<DWORD>{Argb(255, 76, 76, 76), Argb(128, 108, 73, 38), Argb(0, 10, 20, 30)}));
}

TEST_F(ImageDrawing, IconsFadeOnlyAboveEightBitsWhileAlphaImagesFadeAtAnyDepth)
{
    SetColorDepth(32);
    CXTPImageManagerIcon* pIcon = PlaceIcon(
        1, 2, 1, [](int, int) { return Argb(0, 0, 0, 0); }, [](int x, int) { return x == 0; });
    CXTPImageManagerIcon* pAlpha = PlacePremultiplied(2, 1, 1, [](int, int) { return Argb(255, 0, 0, 0); });
    EXPECT_EQ(ImagePixels(pIcon->GetFadedIcon()), Rgb({Argb(0, 76, 76, 76), kBackground}));

    SetColorDepth(8);
    m_manager.RefreshAll();
    EXPECT_EQ(ImagePixels(pIcon->GetFadedIcon()), ImagePixels(pIcon->GetIcon()));
    EXPECT_EQ(ImagePixels(pAlpha->GetFadedIcon()), std::vector<DWORD>{Argb(255, 76, 76, 76)});
    SetColorDepth(32);
}

TEST_F(ImageDrawing, ShadowsAreColourThirtyOneAtThreeQuartersFromTheHotOrNormalImage)
{
    const COLORREF clr = XTPColorManager()->GetColor(31);
    const BYTE r = BYTE(GetRValue(clr) * 3 / 4), g = BYTE(GetGValue(clr) * 3 / 4), b = BYTE(GetBValue(clr) * 3 / 4);
    auto shade = [&](BYTE a) { return Argb(a, BYTE(r * a / 255), BYTE(g * a / 255), BYTE(b * a / 255)); };

    CXTPImageManagerIcon* pAlpha =
        PlacePremultiplied(1, 2, 1, [](int x, int) { return x == 0 ? Argb(255, 9, 9, 9) : Argb(128, 60, 60, 60); });
    EXPECT_EQ(ImagePixels(pAlpha->GetShadowIcon()), (std::vector<DWORD>{shade(255), shade(128)}));
    PlacePremultiplied(
        1, 2, 1, [](int, int) { return Argb(64, 1, 2, 3); }, xtpImageHot);
    EXPECT_EQ(ImagePixels(pAlpha->GetShadowIcon()), (std::vector<DWORD>{shade(64), shade(64)}));

    CXTPImageManagerIcon* pIcon = PlaceIcon(
        2, 2, 1, [](int x, int) { return x == 1 ? Argb(0, 200, 100, 50) : 0; }, [](int x, int) { return x == 1; });
    EXPECT_EQ(ImagePixels(pIcon->GetShadowIcon()), Rgb({kBackground, shade(255)}));
}

TEST_F(ImageDrawing, DisabledImagesAreLuminanceGreysBrightenedOrBetweenTwoColours)
{
    struct Case
    {
        DWORD straight;
        BYTE brightened, twoColours; // white over black: the plain luminance grey
    } cases[] = {
        {Argb(255, 0, 0, 0), 0, 0},
        {Argb(255, 128, 128, 128), 180, 128},
        {Argb(255, 200, 100, 50), 177, 124},
        {Argb(255, 255, 255, 255), 255, 255},
    };
    const int n = (int)std::size(cases);
    auto source = [&](int x, int) { return cases[x].straight; };
    for (BOOL bTwoColours : {FALSE, TRUE})
    {
        SCOPED_TRACE(bTwoColours ? "two colours" : "default");
        CXTPImageManager manager;
        HBITMAP hBitmap = MakeBitmap(n, 1, source);
        HICON hIcon = MakeIcon(
            n, 1, [&](int x, int y) { return source(x, y) & 0x00FFFFFF; }, [](int, int) { return true; });
        manager.SetIcon(CXTPImageManagerIconHandle(hBitmap), 1);
        manager.SetIcon(CXTPImageManagerIconHandle(hIcon), 2);
        ::DeleteObject(hBitmap);
        ::DestroyIcon(hIcon);
        for (UINT nCommand : {1u, 2u})
        {
            CXTPImageManagerIcon* pIcon = manager.GetImage(nCommand, n);
            if (bTwoColours)
                pIcon->CreateDisabledIcon(RGB(255, 255, 255), RGB(0, 0, 0));
            const std::vector<DWORD> pixels = ImagePixels(pIcon->GetDisabledIcon());
            ASSERT_EQ(pixels.size(), (size_t)n);
            for (int i = 0; i < n; ++i)
            {
                const BYTE v = bTwoColours ? cases[i].twoColours : cases[i].brightened;
                EXPECT_EQ(pixels[(size_t)i] & 0x00FFFFFF, Argb(0, v, v, v)) << "command " << nCommand << " pixel " << i;
            }
        }
    }
    // Two colours of their own, channel by channel: white takes the light colour, black the dark.
    {
        const COLORREF clrLight = RGB(255, 200, 100), clrDark = RGB(0, 20, 40);
        auto source = [](int x, int) { return x == 0 ? Argb(255, 255, 255, 255) : Argb(255, 0, 0, 0); };
        CXTPImageManager manager;
        HBITMAP hBitmap = MakeBitmap(2, 1, source);
        HICON hIcon = MakeIcon(
            2, 1, [&](int x, int y) { return source(x, y) & 0x00FFFFFF; }, [](int, int) { return true; });
        manager.SetIcon(CXTPImageManagerIconHandle(hBitmap), 1);
        manager.SetIcon(CXTPImageManagerIconHandle(hIcon), 2);
        ::DeleteObject(hBitmap);
        ::DestroyIcon(hIcon);
        for (UINT nCommand : {1u, 2u})
        {
            CXTPImageManagerIcon* pIcon = manager.GetImage(nCommand, 2);
            pIcon->CreateDisabledIcon(clrLight, clrDark);
            std::vector<DWORD> pixels = ImagePixels(pIcon->GetDisabledIcon());
            for (DWORD& p : pixels)
                p &= 0x00FFFFFF;
            EXPECT_EQ(pixels, Rgb({Argb(0, 255, 200, 100), Argb(0, 0, 20, 40)})) << "command " << nCommand;
        }
    }
    // Half transparent: un-premultiplied (64 -> 127), made grey (179, 126), premultiplied again.
    CXTPImageManagerIcon* pHalf = PlacePremultiplied(3, 1, 1, [](int, int) { return Argb(128, 64, 64, 64); });
    EXPECT_EQ(ImagePixels(pHalf->GetDisabledIcon()), std::vector<DWORD>{Argb(128, 89, 89, 89)});
    CXTPImageManagerIcon* pHalf2 = PlacePremultiplied(4, 1, 1, [](int, int) { return Argb(128, 64, 64, 64); });
    pHalf2->CreateDisabledIcon(RGB(255, 255, 255), RGB(0, 0, 0));
    pHalf2->CreateDisabledIcon(); // already made: stays
    EXPECT_EQ(ImagePixels(pHalf2->GetDisabledIcon()), std::vector<DWORD>{Argb(128, 63, 63, 63)});
}

TEST_F(ImageDrawing, StatesFallBackFromCheckedAndPressedToHotToNormal)
{
    CXTPImageManagerIcon* pIcon = PlacePremultiplied(1, 1, 1, [](int, int) { return Argb(255, 1, 1, 1); });
    auto value = [](CXTPImageManagerIconHandle& h) { return ImagePixels(h).at(0) & 0xFF; };
    EXPECT_EQ(value(pIcon->GetIconForState(xtpImageChecked)), 1u);
    PlacePremultiplied(
        1, 1, 1, [](int, int) { return Argb(255, 2, 2, 2); }, xtpImageHot);
    EXPECT_EQ(value(pIcon->GetIconForState(xtpImageChecked)), 2u);
    EXPECT_EQ(value(pIcon->GetIconForState(xtpImagePressed)), 2u);
    PlacePremultiplied(
        1, 1, 1, [](int, int) { return Argb(255, 3, 3, 3); }, xtpImagePressed);
    PlacePremultiplied(
        1, 1, 1, [](int, int) { return Argb(255, 4, 4, 4); }, xtpImageDisabled);
    EXPECT_EQ(value(pIcon->GetIconForState(xtpImagePressed)), 3u);
    EXPECT_EQ(value(pIcon->GetIconForState(xtpImageChecked)), 2u);
    EXPECT_EQ(value(pIcon->GetIconForState(xtpImageDisabled)), 4u);
    EXPECT_EQ(value(pIcon->GetIconForState(99)), 1u);
    EXPECT_TRUE(pIcon->HasDisabledIcon());
}

// ---- drawing ---------------------------------------------------------------------------------

TEST_F(ImageDrawing, SizesDefaultToTheIconsOwnAndKeepItsProportions)
{
    CXTPImageManagerIcon* pIcon = PlacePremultiplied(1, 16, 15, [](int, int) { return Argb(255, 200, 0, 0); });
    const struct
    {
        CSize requested, drawn;
    } cases[] = {{CSize(0, 0), CSize(16, 15)}, {CSize(32, 0), CSize(32, 30)}, {CSize(8, 8), CSize(8, 8)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.requested.cx << " x " << c.requested.cy);
        Canvas canvas(40, 40, kBackground);
        pIcon->Draw(canvas.dc(), CPoint(2, 3), pIcon->GetIcon(), c.requested);
        const int right = 2 + c.drawn.cx - 1, bottom = 3 + c.drawn.cy - 1;
        EXPECT_EQ(canvas.Rgb(right, bottom), 0xC80000u);
        EXPECT_EQ(canvas.Rgb(right + 1, bottom), kBackground & 0xFFFFFF);
        EXPECT_EQ(canvas.Rgb(right, bottom + 1), kBackground & 0xFFFFFF);
        EXPECT_EQ(canvas.Rgb(1, 3), kBackground & 0xFFFFFF);
    }
}

TEST_F(ImageDrawing, MirroredIconsLandInTheSameRectangleFlipped)
{
    auto column = [](int x, int) { return Argb(0, BYTE(60 * x + 10), 0, 0); };
    for (BOOL bShare : {FALSE, TRUE})
    {
        SCOPED_TRACE(bShare ? "colour slot" : "icon");
        CXTPImageManager manager;
        manager.SetUseResources(bShare);
        HICON hIcon = MakeIcon(4, 2, column, [](int, int) { return true; });
        manager.SetIcon(CXTPImageManagerIconHandle(hIcon), 1);
        ::DestroyIcon(hIcon);
        CXTPImageManagerIcon* pIcon = manager.GetImage(1, 4);
        auto draw = [&](int nMode, DWORD dwLayout)
        {
            manager.SetMirrorMode(nMode);
            Canvas canvas(10, 4, kBackground);
            ::SetLayout(canvas.hdc(), dwLayout);
            pIcon->Draw(canvas.dc(), CPoint(3, 1), pIcon->GetIcon());
            return Pixels(canvas.bitmap());
        };
        const std::vector<DWORD> plain = draw(0, LAYOUT_RTL);
        for (const auto& [nMode, dwLayout] : {std::pair{2, (DWORD)LAYOUT_RTL}, std::pair{1, (DWORD)0}})
        {
            const std::vector<DWORD> base = dwLayout ? plain : draw(0, 0);
            const std::vector<DWORD> mirrored = draw(nMode, dwLayout);
            int nPainted = 0;
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 10; ++x)
                {
                    const DWORD p = base[(size_t)y * 10 + x];
                    if ((p & 0xFFFFFF) == (kBackground & 0xFFFFFF))
                    {
                        EXPECT_EQ(mirrored[(size_t)y * 10 + x] & 0xFFFFFF, kBackground & 0xFFFFFF);
                        continue;
                    }
                    ++nPainted;
                    // The picture runs the other way inside the same columns.
                    int left = x, right = x;
                    while (left > 0 && (base[(size_t)y * 10 + left - 1] & 0xFFFFFF) != (kBackground & 0xFFFFFF))
                        --left;
                    while (right < 9 && (base[(size_t)y * 10 + right + 1] & 0xFFFFFF) != (kBackground & 0xFFFFFF))
                        ++right;
                    EXPECT_EQ(mirrored[(size_t)y * 10 + (left + right - x)] & 0xFFFFFF, p & 0xFFFFFF);
                }
            EXPECT_EQ(nPainted, 8) << "mode " << nMode;
        }
    }
}

TEST_F(ImageDrawing, AnAlphaBitmapAboveTheTopEdgeShowsOnlyItsVisibleRows)
{
    m_manager.SetUseResources(FALSE);
    CXTPImageManagerIcon* pIcon =
        PlacePremultiplied(1, 2, 16, [](int, int y) { return Argb(255, BYTE(10 * y + 5), 0, 0); });
    ASSERT_NE(pIcon->GetIcon().GetBitmap(), nullptr);
    for (int y : {-5, -15, -16, -20})
    {
        SCOPED_TRACE(y);
        Canvas canvas(4, 16, kBackground);
        pIcon->Draw(canvas.dc(), CPoint(1, y), pIcon->GetIcon());
        for (int row = 0; row < 16; ++row)
        {
            const int source = row - y;
            EXPECT_EQ(canvas.Rgb(1, row), source < 16 ? Argb(0, BYTE(10 * source + 5), 0, 0) : kBackground & 0xFFFFFF)
                << row;
        }
    }
}

TEST_F(ImageDrawing, TheMagentaBufferTurnsExactMagentaTransparentAndTheRestOpaque)
{
    for (BOOL bShare : {FALSE, TRUE})
    {
        SCOPED_TRACE(bShare ? "colour slot" : "icon");
        CXTPImageManager manager;
        manager.SetUseResources(bShare);
        HICON hIcon = MakeIcon(
            3, 1, [](int x, int) { return x == 0   ? Argb(0, 255, 0, 255)
                                          : x == 1 ? Argb(0, 200, 0, 0)
                                                   : 0; },
            [](int x, int) { return x < 2; });
        manager.SetIcon(CXTPImageManagerIconHandle(hIcon), 1);
        ::DestroyIcon(hIcon);
        CXTPImageManagerIcon* pIcon = manager.GetImage(1, 3);
        Canvas plain(3, 1, kBackground), buffered(3, 1, kBackground);
        pIcon->Draw(plain.dc(), CPoint(0, 0), pIcon->GetIcon());
        pIcon->m_bDrawComposited = TRUE;
        pIcon->Draw(buffered.dc(), CPoint(0, 0), pIcon->GetIcon());
        EXPECT_EQ(plain.Rgb(1, 0), 0xC80000u);
        EXPECT_EQ(plain.Rgb(2, 0), kBackground & 0xFFFFFF);
        EXPECT_EQ(buffered.At(1, 0), Argb(255, 200, 0, 0));
        EXPECT_EQ(buffered.At(2, 0), kBackground);
        if (!bShare)
        {
            // Only the icon path draws into magenta; the colour slot's buffer comes from its mask.
            EXPECT_EQ(plain.Rgb(0, 0), 0xFF00FFu);
            EXPECT_EQ(buffered.At(0, 0), kBackground);
        }
    }
}

TEST_F(ImageDrawing, AlphaAndColourSlotsDrawBlendedAndMasked)
{
    CXTPImageManagerIcon* pAlpha =
        PlacePremultiplied(1, 2, 1, [](int x, int) { return x == 0 ? Argb(128, 64, 0, 0) : Argb(0, 0, 0, 0); });
    CXTPImageManagerIcon* pColour = PlaceIcon(
        2, 2, 1, [](int x, int) { return x == 0 ? Argb(0, 0, 90, 0) : 0; }, [](int x, int) { return x == 0; });
    ASSERT_TRUE(pAlpha->GetIcon().GetResourceInfo() && pAlpha->GetIcon().GetResourceInfo()->bAlpha);
    ASSERT_TRUE(pColour->GetIcon().GetResourceInfo() && !pColour->GetIcon().GetResourceInfo()->bAlpha);
    Canvas canvas(2, 2, Argb(0, 0, 0, 200));
    pAlpha->Draw(canvas.dc(), CPoint(0, 0), pAlpha->GetIcon());
    pColour->Draw(canvas.dc(), CPoint(0, 1), pColour->GetIcon());
    // Premultiplied over: 64 + 0; 0 + (200 x 127 + 127) / 255 as the platform rounds.
    EXPECT_EQ(canvas.Rgb(0, 0), Argb(0, 64, 0, 100));
    EXPECT_EQ(canvas.Rgb(1, 0), Argb(0, 0, 0, 200));
    EXPECT_EQ(canvas.Rgb(0, 1), Argb(0, 0, 90, 0));
    EXPECT_EQ(canvas.Rgb(1, 1), Argb(0, 0, 0, 200));
}

TEST_F(ImageDrawing, IconsWithAlphaShareAnAlphaSlotOnlyFromCommonControlsSix)
{
    for (const auto& [nMajor, nMinor, bAlpha] : {std::tuple{6, 0, TRUE}, std::tuple{5, 80, FALSE}})
    {
        SCOPED_TRACE(::testing::Message() << nMajor << "." << nMinor);
        InstallCommonControls(nMajor, nMinor);
        plat::RunFrameworkExitHandlers(); // the version is read once per process-wide state
        CXTPImageManager manager;
        HICON hIcon = MakeIcon(
            2, 1, [](int x, int) { return x == 0 ? Argb(128, 200, 0, 0) : kBlack; }, [](int x, int) { return x == 0; });
        ASSERT_TRUE(manager.SetIcon(CXTPImageManagerIconHandle(hIcon), 1));
        ::DestroyIcon(hIcon);
        const XTP_IMAGERESOURCE_INFO* pSlot = manager.GetImage(1, 2)->GetIcon().GetResourceInfo();
        ASSERT_NE(pSlot, nullptr);
        EXPECT_EQ(pSlot->bAlpha, bAlpha);
    }
}

TEST_F(ImageDrawing, MonoSilhouettesColourWhatIsNotWhiteAndSkipAlphaImages)
{
    CXTPImageManagerIcon* pIcon = PlaceIcon(
        1, 3, 1, [](int x, int) { return x == 0   ? Argb(0, 200, 0, 0)
                                         : x == 1 ? Argb(0, 255, 255, 255)
                                                  : 0; },
        [](int x, int) { return x < 2; });
    CXTPImageManagerIcon* pAlpha = PlacePremultiplied(2, 3, 1, [](int, int) { return Argb(255, 0, 0, 0); });
    Canvas canvas(3, 2, kBackground);
    pIcon->DrawMono(canvas.dc(), CPoint(0, 0), pIcon->GetIcon(), CSize(0, 0), RGB(0, 0, 255));
    pAlpha->DrawMono(canvas.dc(), CPoint(0, 1), pAlpha->GetIcon(), CSize(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(canvas.Rgb(0, 0), 0x0000FFu);
    EXPECT_EQ(canvas.Rgb(1, 0), kBackground & 0xFFFFFF);
    EXPECT_EQ(canvas.Rgb(2, 0), kBackground & 0xFFFFFF);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(canvas.At(x, 1), kBackground);
}

// ---- the blits -------------------------------------------------------------------------------

const DWORD kSource[8] = {Argb(255, 200, 100, 50), Argb(128, 64, 32, 0), Argb(0, 0, 0, 0),   Argb(10, 5, 9, 1),
                          Argb(200, 150, 100, 50), Argb(1, 1, 0, 1),     Argb(255, 0, 0, 0), Argb(77, 70, 60, 50)};

DWORD DestPixel(int x, int y)
{
    return Argb(BYTE(37 * x + 11 * y), BYTE(255 - 23 * x), BYTE(90 + 17 * y), BYTE(13 * (x + y)));
}

// s + d x (255 - source alpha) / 255 on every byte.
DWORD Over(DWORD s, DWORD d)
{
    DWORD out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= std::min<DWORD>(((s >> shift) & 0xFF) + ((d >> shift) & 0xFF) * (255 - (s >> 24)) / 255, 255) << shift;
    return out;
}

class ImageBlits : public ToolkitTest
{
protected:
    // The source (4 x 2) blended into (1, 1, cx, cy) of a 10 x 6 destination; its pixels.
    template <class Fn>
    std::vector<DWORD> Blend(int cx, int cy, Fn blend)
    {
        Canvas source(4, 2);
        for (int i = 0; i < 8; ++i)
            source.Raw(i % 4, i / 4) = kSource[i];
        Canvas dest(10, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 10; ++x)
                dest.Raw(x, y) = DestPixel(x, y);
        blend(dest.hdc(), CRect(1, 1, 1 + cx, 1 + cy), source.hdc(), CRect(0, 0, 4, 2));
        return Pixels(dest.bitmap());
    }
};

TEST_F(ImageBlits, TheSoftwareBlendIsTheIntegerFormulaOnEveryByteAsStretchBltSamples)
{
    for (const CSize& size : {CSize(4, 2), CSize(8, 4), CSize(3, 3)})
    {
        SCOPED_TRACE(::testing::Message() << size.cx << " x " << size.cy);
        const std::vector<DWORD> out = Blend(size.cx, size.cy, &CXTPImageManager::AlphaBlendSoftware);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 10; ++x)
            {
                DWORD expected = DestPixel(x, y);
                const int dx = x - 1, dy = y - 1;
                if (dx >= 0 && dy >= 0 && dx < size.cx && dy < size.cy)
                {
                    const int sx = (2 * dx + 1) * 4 / (2 * size.cx), sy = (2 * dy + 1) * 2 / (2 * size.cy);
                    expected = Over(kSource[sy * 4 + sx], expected);
                }
                EXPECT_EQ(out[(size_t)y * 10 + x], expected) << x << ", " << y;
            }
    }
}

TEST_F(ImageBlits, UnstretchedFallbacksAgreeWithMsImg32OnColour)
{
    const std::vector<DWORD> bound = Blend(4, 2, &CXTPImageManager::AlphaBlend);
    const std::vector<DWORD> software = Blend(4, 2, &CXTPImageManager::AlphaBlendSoftware);
    for (size_t i = 0; i < bound.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_NEAR(int((bound[i] >> shift) & 0xFF), int((software[i] >> shift) & 0xFF), 1) << i;

    // The key is the third source pixel's colour.
    auto keyed = [](auto transparentBlt)
    {
        return [transparentBlt](HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc)
        { return transparentBlt(hdcDest, rcDest, hdcSrc, rcSrc, RGB(0, 0, 0)); };
    };
    const std::vector<DWORD> boundKeyed = Blend(4, 2, keyed(&CXTPImageManager::TransparentBlt));
    const std::vector<DWORD> masked = Blend(4, 2, keyed(&CXTPImageManager::TransparentBltMasked));
    for (size_t i = 0; i < boundKeyed.size(); ++i)
        EXPECT_EQ(boundKeyed[i] & 0xFFFFFF, masked[i] & 0xFFFFFF) << i;
    EXPECT_EQ(masked[11] & 0xFFFFFF, kSource[0] & 0xFFFFFF);
    EXPECT_EQ(masked[13] & 0xFFFFFF, DestPixel(3, 1) & 0xFFFFFF); // keyed: left alone
}

class ImageBlitsWithoutMsImg32 : public ImageBlits
{
protected:
    void SetUp() override
    {
        ImageBlits::SetUp();
        plat::SetModuleEnabled("msimg32.dll", FALSE);
        ASSERT_EQ(XTPDrawHelpers()->m_pfnAlphaBlend, nullptr);
    }
    void TearDown() override
    {
        ImageBlits::TearDown();
        plat::SetModuleEnabled("msimg32.dll", TRUE);
    }
};

TEST_F(ImageBlitsWithoutMsImg32, TheManagersBlitsFallBackToTheirOwn)
{
    for (const CSize& size : {CSize(4, 2), CSize(8, 4)})
    {
        EXPECT_EQ(Blend(size.cx, size.cy, &CXTPImageManager::AlphaBlend),
                  Blend(size.cx, size.cy, &CXTPImageManager::AlphaBlendSoftware));
        auto keyed = [](auto fn)
        {
            return [fn](HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc)
            { return fn(hdcDest, rcDest, hdcSrc, rcSrc, RGB(64, 32, 0)); };
        };
        EXPECT_EQ(Blend(size.cx, size.cy, keyed(&CXTPImageManager::TransparentBlt)),
                  Blend(size.cx, size.cy, keyed(&CXTPImageManager::TransparentBltMasked)));
    }
}

// ---- every state and variant -----------------------------------------------------------------

TEST_F(ImageDrawing, EveryStateAndVariantMatchesTheReferenceImage)
{
    const int kSize = 16, kCell = 20;
    auto disc = [](int x, int y) { return (x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5); };
    // A soft-edged disc with a square, in a colour per state; the masked source without the edge.
    auto picture = [&](DWORD clr, BOOL bAlpha)
    {
        return [=](int x, int y) -> DWORD
        {
            if (x >= 10 && y >= 10 && x < 15 && y < 15)
                return Argb(255, 40, 40, 40);
            const double d = disc(x, y);
            if (d > 56.25)
                return 0;
            const BYTE a = bAlpha && d > 42.25 ? 128 : 255;
            return Argb(a, BYTE(((clr >> 16) & 0xFF) * a / 255), BYTE(((clr >> 8) & 0xFF) * a / 255),
                        BYTE((clr & 0xFF) * a / 255));
        };
    };
    const DWORD kNormal = 0x2060D0, kHot = 0x20A040, kChecked = 0xD0A020, kPressed = 0xB03090, kDisabled = 0x909090;
    Canvas canvas(9 * kCell + 4, 2 * kCell + 4, Argb(255, 230, 230, 230));
    for (BOOL bAlpha : {TRUE, FALSE})
    {
        CXTPImageManager manager;
        UINT nCommand = 1;
        auto place = [&](UINT id, DWORD clr, XTPImageState state)
        {
            if (bAlpha)
            {
                HBITMAP hBitmap = MakeBitmap(kSize, kSize, picture(clr, TRUE));
                DIBSECTION ds = {};
                ::GetObject(hBitmap, sizeof(ds), &ds);
                CXTPImageManagerIconHandle hHandle;
                hHandle.Attach(hBitmap, static_cast<LPBYTE>(ds.dsBm.bmBits));
                manager.SetIcon(hHandle, id, CSize(0, 0), state);
                return;
            }
            auto pixel = picture(clr, FALSE);
            HICON hIcon = MakeIcon(
                kSize, kSize, [&](int x, int y) { return pixel(x, y) & 0xFFFFFF; },
                [&](int x, int y) { return pixel(x, y) != 0; });
            manager.SetIcon(CXTPImageManagerIconHandle(hIcon), id, CSize(0, 0), state);
            ::DestroyIcon(hIcon);
        };
        place(nCommand, kNormal, xtpImageNormal);
        place(nCommand, kHot, xtpImageHot);
        place(nCommand, kChecked, xtpImageChecked);
        place(nCommand, kPressed, xtpImagePressed);
        place(nCommand, kDisabled, xtpImageDisabled);
        place(nCommand + 1, kNormal, xtpImageNormal);
        CXTPImageManagerIcon* pStates = manager.GetImage(nCommand, kSize);
        CXTPImageManagerIcon* pPlain = manager.GetImage(nCommand + 1, kSize);
        const int y = 2 + (bAlpha ? 0 : kCell);
        int x = 2;
        for (int nState : {xtpImageNormal, xtpImageHot, xtpImageChecked, xtpImagePressed, xtpImageDisabled})
        {
            pStates->Draw(canvas.dc(), CPoint(x, y), pStates->GetIconForState(nState));
            x += kCell;
        }
        pPlain->Draw(canvas.dc(), CPoint(x, y), pPlain->GetDisabledIcon());
        x += kCell;
        pPlain->Draw(canvas.dc(), CPoint(x, y), pPlain->GetFadedIcon());
        x += kCell;
        pPlain->Draw(canvas.dc(), CPoint(x, y), pPlain->GetShadowIcon());
        x += kCell;
        pPlain->DrawMono(canvas.dc(), CPoint(x, y), pPlain->GetIcon(), CSize(0, 0), RGB(120, 0, 0));
    }
    EXPECT_TRUE(vextest::CompareWithReference(canvas.bitmap(), "tests/toolkit/common/fixtures/image_states.png", 0));
}

} // namespace
