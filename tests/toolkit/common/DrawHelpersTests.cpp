/*
 * Draws through the helpers and DC guards into small memory bitmaps and reads single pixels back,
 * so colours are checked at exact places. Gradients take two paths: through msimg32 when it is
 * available, and line by line in a derived fixture that switches the module off. The guard tests
 * work inside an inner scope and look at the original DC after it, because restoring and copying
 * back happen in the destructors. Colour conversion, mnemonics and font lookup are static
 * functions and need no bitmap.
 */
#include "tests/toolkit/common/TestSystem.h"
#include "toolkit/common/XTMemDC.h"
#include "toolkit/common/XTPBufferDC.h"
#include "toolkit/common/XTPDrawHelpers.h"

using namespace tktest;

namespace {

const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kBack = RGB(1, 2, 3);

class DrawHelpers : public ToolkitTest {
protected:
    CXTPDrawHelpers* dh() { return XTPDrawHelpers(); }
};

// Without msimg32 the helpers draw line by line.
class DrawHelpersWithoutMsImg32 : public DrawHelpers {
protected:
    void SetUp() override
    {
        DrawHelpers::SetUp();
        // The module goes off after the base class has set up. Without the assertion below, the
        // fallback tests could pass through the msimg32 path unnoticed.
        plat::SetModuleEnabled("msimg32.dll", FALSE);
        ASSERT_FALSE(dh()->IsGradientFillAvailable());
    }
    void TearDown() override
    {
        DrawHelpers::TearDown();
        plat::SetModuleEnabled("msimg32.dll", TRUE);
    }
};

TEST_F(DrawHelpers, GradientThroughMsImg32EndsInItsTwoColours)
{
    ASSERT_TRUE(dh()->IsGradientFillAvailable());
    MemoryDC mem(12, 12);
    const CRect rc(1, 1, 11, 11);
    // TRUE runs the gradient from left to right, FALSE from top to bottom. The rectangle is
    // half-open: columns 1 to 10 are painted, 0 and 11 are not.
    dh()->GradientFill(mem.dc(), rc, kRed, kBlue, TRUE);
    EXPECT_EQ(mem.Pixel(1, 5), kRed);
    EXPECT_EQ(mem.Pixel(10, 5), kBlue);
    EXPECT_EQ(mem.Pixel(0, 5), kBack);
    EXPECT_EQ(mem.Pixel(11, 5), kBack);

    dh()->GradientFill(mem.dc(), rc, kRed, kBlue, FALSE);
    EXPECT_EQ(mem.Pixel(5, 1), kRed);
    EXPECT_EQ(mem.Pixel(5, 10), kBlue);
}

TEST_F(DrawHelpersWithoutMsImg32, LineFallbackStartsWithTheFirstColourAndStopsOneStepShortOfTheSecond)
{
    MemoryDC mem(12, 3);
    dh()->GradientFill(mem.dc(), CRect(0, 0, 10, 3), kRed, kBlue, TRUE);
    EXPECT_EQ(mem.Pixel(0, 1), kRed);
    // BlendColors takes the share of the first colour. In a width of 10, column x keeps 1 - x/10
    // of red, so column 9 has 0.1; pure blue would fall on column 10, outside the rectangle.
    EXPECT_EQ(mem.Pixel(9, 1), CXTPDrawHelpers::BlendColors(kRed, kBlue, 0.1));
    EXPECT_EQ(mem.Pixel(5, 1), CXTPDrawHelpers::BlendColors(kRed, kBlue, 0.5));
    EXPECT_EQ(mem.Pixel(10, 1), kBack);

    MemoryDC thin(3, 3);
    dh()->GradientFill(thin.dc(), CRect(1, 0, 2, 3), kRed, kBlue, TRUE);
    EXPECT_EQ(thin.Pixel(1, 1), kRed);
}

TEST_F(DrawHelpersWithoutMsImg32, LineFallbackDrawsOnlyInsideTheClipBox)
{
    MemoryDC mem(10, 10);
    ::IntersectClipRect(mem.hdc(), 0, 4, 10, 6);
    // The clip leaves rows 4 and 5, yet the steps are still counted from the top of the whole
    // rectangle: row 4 keeps 1 - 4/10 = 0.6 of red.
    dh()->GradientFill(mem.dc(), CRect(0, 0, 10, 10), kRed, kBlue, FALSE);
    EXPECT_EQ(mem.Pixel(5, 3), kBack);
    EXPECT_EQ(mem.Pixel(5, 4), CXTPDrawHelpers::BlendColors(kRed, kBlue, 0.6));
    EXPECT_EQ(mem.Pixel(5, 6), kBack);
}

TEST_F(DrawHelpers, EqualColoursAndLowColourDepthFillSolid)
{
    MemoryDC mem(10, 2);
    dh()->GradientFill(mem.dc(), CRect(0, 0, 10, 2), kRed, kRed, TRUE);
    EXPECT_EQ(mem.Pixel(9, 0), kRed);
    SetColorDepth(8);
    // At 8 bits per pixel the first colour fills everything. Column 9 is read because a real
    // gradient would be nearly red there.
    dh()->GradientFill(mem.dc(), CRect(0, 0, 10, 2), kBlue, kRed, TRUE);
    EXPECT_EQ(mem.Pixel(9, 0), kBlue);
    dh()->GradientFill(mem.dc(), nullptr, kRed, kRed, TRUE); // nothing, no crash
}

TEST_F(DrawHelpersWithoutMsImg32, ClippedGradientShowsThatPartOfTheWholeGradient)
{
    MemoryDC mem(10, 2);
    const CRect clip(5, 0, 20, 2);
    // Only the overlap, columns 5 to 9, is painted. Column 5 shows the half blend it has in the
    // whole gradient, not the pure red of one begun anew at the clip.
    dh()->GradientFillClipped(mem.dc(), CRect(0, 0, 10, 2), kRed, kBlue, TRUE, clip);
    EXPECT_EQ(mem.Pixel(4, 0), kBack);
    EXPECT_EQ(mem.Pixel(5, 0), CXTPDrawHelpers::BlendColors(kRed, kBlue, 0.5));

    MemoryDC none(10, 2);
    // This clip starts where the half-open rectangle ends, so the two share no pixel.
    dh()->GradientFillClipped(none.dc(), CRect(0, 0, 10, 2), kRed, kBlue, TRUE, CRect(10, 0, 20, 2));
    EXPECT_EQ(none.Pixel(9, 0), kBack);
}

TEST_F(DrawHelpersWithoutMsImg32, AGradientFactorSplitsTheRectangleAtTheBlend)
{
    MemoryDC mem(2, 11);
    CXTPPaintManagerColorGradient grc;
    grc.SetStandardValue(kRed, kBlue, 0.75f);
    dh()->GradientFillColorGradient(mem.dc(), CRect(0, 0, 2, 11), grc, FALSE);
    // The factor sets the colour at the split, not its position: the 11 rows divide into 6 and 5
    // although the factor is 0.75. Row 5 is the last of six steps and keeps 1/6 of red; row 10 is
    // the last of five and keeps 1/5 of the middle colour.
    const COLORREF middle = CXTPDrawHelpers::BlendColors(kRed, kBlue, 0.75);
    EXPECT_EQ(mem.Pixel(0, 0), kRed);
    EXPECT_EQ(mem.Pixel(0, 5), CXTPDrawHelpers::BlendColors(kRed, middle, 1.0 / 6));
    EXPECT_EQ(mem.Pixel(0, 6), middle);
    EXPECT_EQ(mem.Pixel(0, 10), CXTPDrawHelpers::BlendColors(middle, kBlue, 0.2));

    // The custom colours are the effective ones.
    grc.fGradientFactor = 0.5f;
    grc.clrLight.SetCustomValue(kBlue);
    dh()->GradientFillColorGradient(mem.dc(), CRect(0, 0, 2, 11), grc, FALSE);
    EXPECT_EQ(mem.Pixel(1, 0), kBlue);
}

TEST_F(DrawHelpers, ExcludeCornersKeepsTheFourCornerPixels)
{
    MemoryDC mem(6, 6);
    // This must come before the fill, since it shuts the corners out of later drawing. Right and
    // bottom are exclusive, so the corner pixels lie at 1 and 4.
    dh()->ExcludeCorners(mem.dc(), CRect(1, 1, 5, 5));
    CBrush brush;
    brush.CreateSolidBrush(kRed);
    const RECT all = {0, 0, 6, 6};
    ::FillRect(mem.hdc(), &all, (HBRUSH)brush.GetSafeHandle());
    for (POINT corner : {POINT{1, 1}, POINT{4, 1}, POINT{1, 4}, POINT{4, 4}})
        EXPECT_EQ(mem.Pixel(corner.x, corner.y), kBack) << corner.x << "," << corner.y;
    EXPECT_EQ(mem.Pixel(2, 1), kRed);
    EXPECT_EQ(mem.Pixel(0, 0), kRed);
}

TEST(HSL, WorkedValues)
{
    // Lightness runs up to 240, so a pure primary has half of it, 120, and the primaries lie about
    // 80 apart in hue. White and black have no hue of their own and read as 239 with saturation 0.
    struct Case {
        COLORREF rgb;
        int h, s, l;
    } cases[] = {
        {RGB(255, 0, 0), 0, 239, 120},
        {RGB(0, 255, 0), 79, 239, 120},
        {RGB(0, 0, 255), 159, 239, 120},
        {RGB(255, 255, 255), 239, 0, 240},
        {RGB(0, 0, 0), 239, 0, 0},
    };
    for (const Case& c : cases) {
        const DWORD hsl = CXTPDrawHelpers::RGBtoHSL(c.rgb);
        EXPECT_EQ((int)(hsl & 0xFF), c.h) << std::hex << c.rgb;
        EXPECT_EQ((int)((hsl >> 8) & 0xFF), c.s) << std::hex << c.rgb;
        EXPECT_EQ((int)((hsl >> 16) & 0xFF), c.l) << std::hex << c.rgb;
    }
    // The way back is not exact: the triple that full red converts to returns 253, which is why
    // the round trips below allow a difference of 2.
    EXPECT_EQ(CXTPDrawHelpers::HSLtoRGB(0 | 239 << 8 | 120 << 16), RGB(253, 0, 0));
    // Without saturation the hue does not matter: 0 gives white here, although RGBtoHSL reports
    // 239 for it.
    EXPECT_EQ(CXTPDrawHelpers::HSLtoRGB(0 | 0 << 8 | 240 << 16), RGB(255, 255, 255));
}

TEST(HSL, RoundTripsStayWithinTwoPerChannel)
{
    for (COLORREF rgb : {RGB(255, 0, 0), RGB(10, 36, 106), RGB(212, 208, 200), RGB(128, 128, 128), RGB(0, 255, 255),
             RGB(255, 213, 140), RGB(54, 30, 22)}) {
        const COLORREF back = CXTPDrawHelpers::HSLtoRGB(CXTPDrawHelpers::RGBtoHSL(rgb));
        EXPECT_NEAR(GetRValue(back), GetRValue(rgb), 2) << std::hex << rgb;
        EXPECT_NEAR(GetGValue(back), GetGValue(rgb), 2) << std::hex << rgb;
        EXPECT_NEAR(GetBValue(back), GetBValue(rgb), 2) << std::hex << rgb;
    }
}

TEST(StripMnemonics, RemovesMarkersAndUndoublesAmpersands)
{
    // Pairs are taken from the left: in "a&&&b" the first two make the & that stays, and the third
    // is the marker of b. A single one at the end is dropped too.
    const std::pair<const char*, const char*> cases[] = {
        {"&File && &Edit&", "File & Edit"}, {"", ""}, {"&&", "&"}, {"&", ""}, {"Plain", "Plain"}, {"a&&&b", "a&b"}};
    for (const auto& [in, out] : cases) {
        CString s(in);
        CXTPDrawHelpers::StripMnemonics(s);
        EXPECT_STREQ((LPCSTR)s, out) << in;
        char buffer[32];
        ::strcpy(buffer, in);
        CXTPDrawHelpers::StripMnemonics(buffer);
        EXPECT_STREQ(buffer, out) << in;
    }
}

TEST_F(DrawHelpers, RightToLeftLayoutOfContextsAndKeys)
{
    MemoryDC mem(4, 4);
    EXPECT_FALSE(dh()->IsContextRTL(mem.dc()));
    dh()->SetContextRTL(mem.dc(), LAYOUT_RTL);
    EXPECT_TRUE(dh()->IsContextRTL(mem.dc()));
    EXPECT_FALSE(dh()->IsContextRTL(nullptr));

    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(WS_EX_LAYOUTRTL, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // KeyToLayout rewrites the key through its reference, so key is set anew before each call.
    UINT key = VK_LEFT;
    CXTPDrawHelpers::KeyToLayout(&wnd, key);
    EXPECT_EQ(key, (UINT)VK_RIGHT);
    key = VK_UP;
    CXTPDrawHelpers::KeyToLayout(&wnd, key);
    EXPECT_EQ(key, (UINT)VK_UP);
    ::SetWindowLongA(wnd.GetSafeHwnd(), GWL_EXSTYLE, 0);
    // The extended style has just been cleared, so the arrow passes unchanged: the window's
    // present style decides, not the one it was created with.
    key = VK_RIGHT;
    CXTPDrawHelpers::KeyToLayout(&wnd, key);
    EXPECT_EQ(key, (UINT)VK_RIGHT);
    wnd.DestroyWindow();
}

TEST_F(DrawHelpers, FontLookupFollowsThePlatformFontTable)
{
    EXPECT_TRUE(CXTPDrawHelpers::FontExists("Tahoma"));
    EXPECT_TRUE(CXTPDrawHelpers::FontExists("arial"));
    EXPECT_FALSE(CXTPDrawHelpers::FontExists("No Such Face"));
    EXPECT_FALSE(CXTPDrawHelpers::FontExists(nullptr));
    EXPECT_STREQ((LPCSTR)CXTPDrawHelpers::GetDefaultFontFaceName(TRUE), "Tahoma");
    EXPECT_STREQ((LPCSTR)CXTPDrawHelpers::GetDefaultFontFaceName(FALSE), "Arial");
}

TEST_F(DrawHelpers, WindowRectanglesAreEmptyForMissingWindows)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "STATIC", "Caption", WS_POPUP, CRect(10, 20, 110, 70), nullptr, 0));
    EXPECT_EQ(CXTPWindowRect(&wnd), CRect(10, 20, 110, 70));
    EXPECT_EQ(CXTPClientRect(&wnd), CRect(0, 0, 100, 50));
    CString caption;
    CXTPDrawHelpers::GetWindowCaption(wnd.GetSafeHwnd(), caption);
    EXPECT_STREQ((LPCSTR)caption, "Caption");
    // The handle is saved first because DestroyWindow detaches it from wnd. Afterwards it names no
    // window, and the rectangle must come out empty.
    HWND hWnd = wnd.GetSafeHwnd();
    wnd.DestroyWindow();
    EXPECT_TRUE(CXTPWindowRect(hWnd).IsRectEmpty());
    EXPECT_TRUE(CXTPClientRect((CWnd*)nullptr).IsRectEmpty());
    EXPECT_TRUE(CXTPEmptyRect().IsRectEmpty());
}

// ---- DC guards ----

TEST_F(DrawHelpers, FontAndPenAndBrushGuardsRestoreTheDC)
{
    MemoryDC mem(4, 4);
    HDC hdc = mem.hdc();
    const HGDIOBJ font0 = ::GetCurrentObject(hdc, OBJ_FONT), pen0 = ::GetCurrentObject(hdc, OBJ_PEN),
                  brush0 = ::GetCurrentObject(hdc, OBJ_BRUSH);
    const COLORREF text0 = ::GetTextColor(hdc);
    // The fonts outlive the guards' scope, since a font must not be deleted while a DC has it
    // selected.
    CFont font1, font2;
    font1.CreatePointFont(90, "Arial");
    font2.CreatePointFont(120, "Arial");
    {
        CXTPFontDC fontDC(mem.dc(), &font1, kRed);
        // Replacing the font and colour must not replace what the guard remembers: font0 and text0
        // have to come back, not font1 and red.
        fontDC.SetFont(&font2);
        fontDC.SetColor(kBlue);
        EXPECT_EQ(::GetCurrentObject(hdc, OBJ_FONT), font2.GetSafeHandle());
        EXPECT_EQ(::GetTextColor(hdc), kBlue);

        CXTPPenDC penDC(hdc, kRed);
        EXPECT_EQ(penDC.GetColor(), kRed);
        penDC.SetColor(kBlue);
        EXPECT_EQ(penDC.GetColor(), kBlue);

        CXTPBrushDC brushDC(hdc, kRed);
        EXPECT_NE(::GetCurrentObject(hdc, OBJ_BRUSH), brush0);
    }
    EXPECT_EQ(::GetCurrentObject(hdc, OBJ_FONT), font0);
    EXPECT_EQ(::GetTextColor(hdc), text0);
    EXPECT_EQ(::GetCurrentObject(hdc, OBJ_PEN), pen0);
    EXPECT_EQ(::GetCurrentObject(hdc, OBJ_BRUSH), brush0);
}

TEST_F(DrawHelpers, BitmapAndCompatibleDCsSelectForTheirScopeOnly)
{
    MemoryDC mem(4, 4);
    const HGDIOBJ bitmap0 = ::GetCurrentObject(mem.hdc(), OBJ_BITMAP);
    // GDI lets a bitmap be selected into only one DC at a time, so each guard below must let go of
    // it before the next can take it.
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(mem.dc(), 2, 2));
    {
        CXTPBitmapDC bitmapDC(mem.dc(), &bitmap);
        EXPECT_EQ(::GetCurrentObject(mem.hdc(), OBJ_BITMAP), bitmap.GetSafeHandle());
    }
    EXPECT_EQ(::GetCurrentObject(mem.hdc(), OBJ_BITMAP), bitmap0);
    {
        CXTPCompatibleDC compatible(mem.dc(), &bitmap);
        EXPECT_EQ(::GetCurrentObject(compatible.GetSafeHdc(), OBJ_BITMAP), bitmap.GetSafeHandle());
        ::SetPixel(compatible.GetSafeHdc(), 1, 1, kRed);
    }
    // The bitmap is free again: it can be selected elsewhere and kept what was drawn.
    CXTPCompatibleDC again(nullptr, &bitmap);
    EXPECT_EQ(::GetPixel(again.GetSafeHdc(), 1, 1), kRed);
}

TEST_F(DrawHelpers, BufferDCCopiesToTheDestinationWhenItEnds)
{
    MemoryDC mem(10, 10);
    {
        CXTPBufferDC buffer(mem.hdc(), CRect(2, 2, 8, 8));
        ASSERT_TRUE(buffer.IsBuffered());
        ::SetPixel(buffer.GetSafeHdc(), 3, 3, kRed);
        // The buffer uses the destination's coordinates, so (3, 3) is the same point in both.
        // Nothing may arrive there before the destructor copies.
        EXPECT_EQ(mem.Pixel(3, 3), kBack);
    }
    EXPECT_EQ(mem.Pixel(3, 3), kRed);
    EXPECT_EQ(mem.Pixel(1, 1), kBack) << "outside the buffered rectangle";
}

TEST_F(DrawHelpers, BufferDCWithoutABitmapDrawsStraightToTheDestination)
{
    MemoryDC mem(10, 10);
    {
        // An empty rectangle gives nothing to buffer. Drawing then reaches the destination at
        // once, even at a point outside that rectangle.
        CXTPBufferDC buffer(mem.hdc(), CRect(0, 0, 0, 0));
        EXPECT_FALSE(buffer.IsBuffered());
        ::SetPixel(buffer.GetSafeHdc(), 3, 3, kRed);
        EXPECT_EQ(mem.Pixel(3, 3), kRed);
    }
    EXPECT_EQ(mem.Pixel(0, 0), kBack) << "no stray blit over the destination";
}

TEST_F(DrawHelpers, MemDCStartsWithTheBackgroundGradientAndCopiesItBack)
{
    MemoryDC mem(10, 10);
    CXTPPaintManagerColorGradient background;
    background.SetStandardValue(kRed, kRed);
    {
        CXTMemDC memDC(mem.dc(), CRect(2, 2, 6, 6), background);
        ASSERT_TRUE(memDC.IsValid());
        ::SetPixel(memDC.GetSafeHdc(), 3, 3, kBlue); // destination coordinates
        // The red background is still only in the buffer. The end of the scope copies it with the
        // blue pixel to columns and rows 2 to 5.
        EXPECT_EQ(mem.Pixel(2, 2), kBack);
    }
    EXPECT_EQ(mem.Pixel(2, 2), kRed);
    EXPECT_EQ(mem.Pixel(3, 3), kBlue);
    EXPECT_EQ(mem.Pixel(6, 6), kBack);

    {
        // Left equals right, so there is no width to buffer; the object is not valid, yet drawing
        // on it goes straight to the destination.
        CXTMemDC direct(mem.dc(), CRect(5, 5, 5, 9), background);
        EXPECT_FALSE(direct.IsValid());
        ::SetPixel(direct.GetSafeHdc(), 8, 8, kBlue);
    }
    EXPECT_EQ(mem.Pixel(8, 8), kBlue);
}

} // namespace
