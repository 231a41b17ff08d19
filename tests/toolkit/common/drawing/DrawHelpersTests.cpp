/*
 * Draws with the toolkit's drawing helpers into small memory bitmaps and compares pixels, colours
 * and returned values with results worked out by hand. The gradient cases reach one helper object
 * through dh(); a second fixture switches msimg32 off around a test, so the same calls take the
 * line-by-line path. The DC guard cases record the DC's state, change it through guards in an
 * inner scope and compare again once that scope has ended. Cases that need a window create it
 * themselves and destroy it again.
 */
#include "tests/support/toolkit/TestSystem.h"
#include <cstring>

#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/drawing/XTPOffscreenBuffer.h"
#include "platform/kernel/UserModules.h"

using namespace tktest;

namespace
{

// The cases expect kBack from a MemoryDC made without a colour of its own, so a pixel that still
// reads kBack was not drawn on.
const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kBack = RGB(1, 2, 3);

class DrawHelpers : public ToolkitTest
{
protected:
    CXTPDrawHelpers* dh() { return XTPDrawHelpers(); }
};

// Without msimg32 the helpers draw line by line.
class DrawHelpersWithoutMsImg32 : public DrawHelpers
{
protected:
    // The assertion stands last because it needs the module already off. If it fails, googletest
    // skips the test body but still runs TearDown, which turns the module on again.
    void SetUp() override
    {
        DrawHelpers::SetUp();
        plat::SetModuleEnabled("msimg32.dll", FALSE);
        ASSERT_FALSE(dh()->IsGradientFillAvailable());
    }
    void TearDown() override
    {
        DrawHelpers::TearDown();
        // The module switch is not part of the fixture object, so it is put back here for the
        // tests that run later.
        plat::SetModuleEnabled("msimg32.dll", TRUE);
    }
};

TEST_F(DrawHelpers, GradientThroughMsImg32EndsInItsTwoColours)
{
    ASSERT_TRUE(dh()->IsGradientFillAvailable());
    MemoryDC mem(12, 12);
    // Right and bottom edges are exclusive: columns 1 to 10 are filled, and the second colour is
    // reached exactly in column 10.
    const CRect rc(1, 1, 11, 11);
    dh()->GradientFill(mem.hdc(), rc, kRed, kBlue, TRUE);
    EXPECT_EQ(mem.Pixel(1, 5), kRed);
    EXPECT_EQ(mem.Pixel(10, 5), kBlue);
    EXPECT_EQ(mem.Pixel(0, 5), kBack);
    EXPECT_EQ(mem.Pixel(11, 5), kBack);

    dh()->GradientFill(mem.hdc(), rc, kRed, kBlue, FALSE);
    EXPECT_EQ(mem.Pixel(5, 1), kRed);
    EXPECT_EQ(mem.Pixel(5, 10), kBlue);
}

TEST_F(DrawHelpersWithoutMsImg32, LineFallbackStartsWithTheFirstColourAndStopsOneStepShortOfTheSecond)
{
    MemoryDC mem(12, 3);
    dh()->GradientFill(mem.hdc(), CRect(0, 0, 10, 3), kRed, kBlue, TRUE);
    EXPECT_EQ(mem.Pixel(0, 1), kRed);
    // BlendColors takes the share of its first colour. Column i of a gradient n wide has the share
    // (n - i) / n, so column 9 of 10 gives 0.1 and column 5 gives 0.5; pure kBlue would belong to
    // column 10, which is outside.
    EXPECT_EQ(mem.Pixel(9, 1), CXTPDrawHelpers::BlendColors(kRed, kBlue, 0.1));
    EXPECT_EQ(mem.Pixel(5, 1), CXTPDrawHelpers::BlendColors(kRed, kBlue, 0.5));
    EXPECT_EQ(mem.Pixel(10, 1), kBack);

    MemoryDC thin(3, 3);
    dh()->GradientFill(thin.hdc(), CRect(1, 0, 2, 3), kRed, kBlue, TRUE);
    EXPECT_EQ(thin.Pixel(1, 1), kRed);
}

TEST_F(DrawHelpersWithoutMsImg32, LineFallbackDrawsOnlyInsideTheClipBox)
{
    MemoryDC mem(10, 10);
    ::IntersectClipRect(mem.hdc(), 0, 4, 10, 6);
    dh()->GradientFill(mem.hdc(), CRect(0, 0, 10, 10), kRed, kBlue, FALSE);
    ::SelectClipRgn(mem.hdc(), NULL);
    // The steps count from the top of the rectangle, not of the clip box: row 4 of 10 has the
    // share (10 - 4) / 10 = 0.6. The clip region is removed first because GetPixel returns
    // CLR_INVALID outside it.
    EXPECT_EQ(mem.Pixel(5, 3), kBack);
    EXPECT_EQ(mem.Pixel(5, 4), CXTPDrawHelpers::BlendColors(kRed, kBlue, 0.6));
    EXPECT_EQ(mem.Pixel(5, 6), kBack);
}

// The first colour fills the rectangle up to its last column, once because both colours are equal
// and once because the colour depth is 8.
TEST_F(DrawHelpers, EqualColoursAndLowColourDepthFillSolid)
{
    MemoryDC mem(10, 2);
    dh()->GradientFill(mem.hdc(), CRect(0, 0, 10, 2), kRed, kRed, TRUE);
    EXPECT_EQ(mem.Pixel(9, 0), kRed);
    SetColorDepth(8);
    dh()->GradientFill(mem.hdc(), CRect(0, 0, 10, 2), kBlue, kRed, TRUE);
    EXPECT_EQ(mem.Pixel(9, 0), kBlue);
    dh()->GradientFill(mem.hdc(), nullptr, kRed, kRed, TRUE); // nothing, no crash
}

TEST_F(DrawHelpersWithoutMsImg32, ClippedGradientShowsThatPartOfTheWholeGradient)
{
    MemoryDC mem(10, 2);
    // The clip reaches past the gradient's right edge, so columns 5 to 9 are drawn. Column 5 keeps
    // the share it has in the whole gradient, 0.5; a gradient begun afresh at the clip would show
    // kRed there.
    const CRect clip(5, 0, 20, 2);
    dh()->GradientFillClipped(mem.hdc(), CRect(0, 0, 10, 2), kRed, kBlue, TRUE, clip);
    EXPECT_EQ(mem.Pixel(4, 0), kBack);
    EXPECT_EQ(mem.Pixel(5, 0), CXTPDrawHelpers::BlendColors(kRed, kBlue, 0.5));

    MemoryDC none(10, 2);
    dh()->GradientFillClipped(none.hdc(), CRect(0, 0, 10, 2), kRed, kBlue, TRUE, CRect(10, 0, 20, 2));
    EXPECT_EQ(none.Pixel(9, 0), kBack);
}

// Eleven rows split into six and five, and the two parts meet in the blend of both colours. Row 5
// is step 5 of 6 from kRed, which leaves 1/6 of kRed; row 6 starts the lower part with the blend
// itself; row 10 is step 4 of 5 and keeps 1/5 of the blend.
TEST_F(DrawHelpersWithoutMsImg32, AGradientFactorSplitsTheRectangleAtTheBlend)
{
    MemoryDC mem(2, 11);
    CXTPPaintManagerColorGradient grc;
    grc.SetStandardValue(kRed, kBlue, 0.75f);
    dh()->GradientFillColorGradient(mem.hdc(), CRect(0, 0, 2, 11), grc, FALSE);
    const COLORREF middle = CXTPDrawHelpers::BlendColors(kRed, kBlue, 0.75);
    EXPECT_EQ(mem.Pixel(0, 0), kRed);
    EXPECT_EQ(mem.Pixel(0, 5), CXTPDrawHelpers::BlendColors(kRed, middle, 1.0 / 6));
    EXPECT_EQ(mem.Pixel(0, 6), middle);
    EXPECT_EQ(mem.Pixel(0, 10), CXTPDrawHelpers::BlendColors(middle, kBlue, 0.2));

    // The custom colours are the effective ones.
    grc.fGradientFactor = 0.5f;
    grc.clrLight.SetCustomValue(kBlue);
    dh()->GradientFillColorGradient(mem.hdc(), CRect(0, 0, 2, 11), grc, FALSE);
    EXPECT_EQ(mem.Pixel(1, 0), kBlue);
}

// The helper changes the clip region, so its effect shows in a fill of the whole bitmap made
// afterwards. The far corners lie at 4 because right and bottom are exclusive.
TEST_F(DrawHelpers, ExcludeCornersKeepsTheFourCornerPixels)
{
    MemoryDC mem(6, 6);
    dh()->ExcludeCorners(mem.hdc(), CRect(1, 1, 5, 5));
    HBRUSH brush = ::CreateSolidBrush(kRed);
    const RECT all = {0, 0, 6, 6};
    ::FillRect(mem.hdc(), &all, brush);
    ::DeleteObject(brush);
    ::SelectClipRgn(mem.hdc(), NULL); // pixels outside the clip region read as invalid
    for (POINT corner : {POINT{1, 1}, POINT{4, 1}, POINT{1, 4}, POINT{4, 4}})
        EXPECT_EQ(mem.Pixel(corner.x, corner.y), kBack) << corner.x << "," << corner.y;
    EXPECT_EQ(mem.Pixel(2, 1), kRed);
    EXPECT_EQ(mem.Pixel(0, 0), kRed);
}

// The packed value holds hue in the lowest byte, then saturation, then lightness. Hue runs up to
// 239: green stands at a third of it (239 / 3, cut to 79) and blue at two thirds (159). The greys
// here carry hue 239 with saturation 0.
TEST(HSL, WorkedValues)
{
    struct Case
    {
        COLORREF rgb;
        int h, s, l;
    } cases[] = {
        {RGB(255, 0, 0), 0, 239, 120},     {RGB(0, 255, 0), 79, 239, 120}, {RGB(0, 0, 255), 159, 239, 120},
        {RGB(255, 255, 255), 239, 0, 240}, {RGB(0, 0, 0), 239, 0, 0},
    };
    for (const Case& c : cases)
    {
        const DWORD hsl = CXTPDrawHelpers::RGBtoHSL(c.rgb);
        EXPECT_EQ((int)(hsl & 0xFF), c.h) << std::hex << c.rgb;
        EXPECT_EQ((int)((hsl >> 8) & 0xFF), c.s) << std::hex << c.rgb;
        EXPECT_EQ((int)((hsl >> 16) & 0xFF), c.l) << std::hex << c.rgb;
    }
    // The way back is not exact: full red returns as 253. Without saturation the hue does not
    // matter here, so white comes back from hue 0 although RGBtoHSL gives it 239.
    EXPECT_EQ(CXTPDrawHelpers::HSLtoRGB(0 | 239 << 8 | 120 << 16), RGB(253, 0, 0));
    EXPECT_EQ(CXTPDrawHelpers::HSLtoRGB(0 | 0 << 8 | 240 << 16), RGB(255, 255, 255));
    // Saturated colours between the primaries lose more: yellow comes back as (253, 244, 0).
    EXPECT_EQ(CXTPDrawHelpers::RGBtoHSL(RGB(255, 255, 0)), 39u | 239u << 8 | 120u << 16);
    EXPECT_EQ(CXTPDrawHelpers::HSLtoRGB(39 | 239 << 8 | 120 << 16), RGB(253, 244, 0));
}

// Pure red uses up the whole tolerance, 255 against 253. Yellow would not pass, since its green
// falls from 255 to 244.
TEST(HSL, RoundTripsStayWithinTwoPerChannel)
{
    for (COLORREF rgb : {RGB(255, 0, 0), RGB(10, 36, 106), RGB(212, 208, 200), RGB(128, 128, 128), RGB(100, 150, 200),
                         RGB(64, 128, 64), RGB(30, 60, 90), RGB(180, 180, 200)})
    {
        const COLORREF back = CXTPDrawHelpers::HSLtoRGB(CXTPDrawHelpers::RGBtoHSL(rgb));
        EXPECT_NEAR(GetRValue(back), GetRValue(rgb), 2) << std::hex << rgb;
        EXPECT_NEAR(GetGValue(back), GetGValue(rgb), 2) << std::hex << rgb;
        EXPECT_NEAR(GetBValue(back), GetBValue(rgb), 2) << std::hex << rgb;
    }
}

// A pair becomes one ampersand and a single one is dropped, even at the end of the text. In a&&&b
// a pair leaves the ampersand and the odd one goes.
TEST(StripMnemonics, RemovesMarkersAndUndoublesAmpersands)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&File && &Edit&", "File & Edit"}, {"", ""}, {"&&", "&"}, {"&", ""}, {"Plain", "Plain"}, {"a&&&b", "a&b"}};
    for (const auto& [in, out] : cases)
    {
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
    EXPECT_FALSE(dh()->IsContextRTL(mem.hdc()));
    dh()->SetContextRTL(mem.hdc(), LAYOUT_RTL);
    EXPECT_TRUE(dh()->IsContextRTL(mem.hdc()));
    EXPECT_FALSE(dh()->IsContextRTL(HDC(NULL)));

    HWND hWnd = TestWindow(WS_EX_LAYOUTRTL, CRect(0, 0, 10, 10));
    // KeyToLayout changes the key in place after the layout of the window: left becomes right when
    // it is right-to-left, while up has no mirror image.
    UINT key = VK_LEFT;
    CXTPDrawHelpers::KeyToLayout(hWnd, key);
    EXPECT_EQ(key, (UINT)VK_RIGHT);
    key = VK_UP;
    CXTPDrawHelpers::KeyToLayout(hWnd, key);
    EXPECT_EQ(key, (UINT)VK_UP);
    ::SetWindowLong(hWnd, GWL_EXSTYLE, 0);
    key = VK_RIGHT;
    CXTPDrawHelpers::KeyToLayout(hWnd, key);
    EXPECT_EQ(key, (UINT)VK_RIGHT);
    ::DestroyWindow(hWnd);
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
    HWND hWnd = TestWindow(0, CRect(10, 20, 110, 70), "Caption");
    // The window has no frame, so the client area is as large as the window: 110 - 10 = 100 by 70
    // - 20 = 50.
    EXPECT_EQ(CXTPWindowRect(hWnd), CRect(10, 20, 110, 70));
    EXPECT_EQ(CXTPClientRect(hWnd), CRect(0, 0, 100, 50));
    CString caption;
    CXTPDrawHelpers::GetWindowCaption(hWnd, caption);
    EXPECT_STREQ((LPCSTR)caption, "Caption");
    ::DestroyWindow(hWnd);
    EXPECT_TRUE(CXTPWindowRect(hWnd).IsRectEmpty());
    EXPECT_TRUE(CXTPClientRect(HWND(NULL)).IsRectEmpty());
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
    LOGFONTA lf = {};
    lf.lfHeight = -12;
    ::strcpy(lf.lfFaceName, "Arial");
    HFONT font1 = ::CreateFontIndirectA(&lf);
    lf.lfHeight = -16;
    HFONT font2 = ::CreateFontIndirectA(&lf);
    {
        // The guard has to remember what the DC held before its constructor selected font1 and
        // kRed. SetFont and SetColor replace the current values but not the remembered ones;
        // otherwise the scope would end with font1 still selected.
        CXTPFontDC fontDC(hdc, font1, kRed);
        fontDC.SetFont(font2);
        fontDC.SetColor(kBlue);
        EXPECT_EQ(::GetCurrentObject(hdc, OBJ_FONT), (HGDIOBJ)font2);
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
    // A guard given the font the DC already holds still puts that font back after a change.
    ::SelectObject(hdc, font1);
    {
        CXTPFontDC fontDC(hdc, font1);
        EXPECT_EQ(::GetCurrentObject(hdc, OBJ_FONT), (HGDIOBJ)font1);
        fontDC.SetFont(font2);
        EXPECT_EQ(::GetCurrentObject(hdc, OBJ_FONT), (HGDIOBJ)font2);
    }
    // After this check font0 goes back into the DC, because a font must not be deleted while a DC
    // holds it.
    EXPECT_EQ(::GetCurrentObject(hdc, OBJ_FONT), (HGDIOBJ)font1);
    ::SelectObject(hdc, font0);
    ::DeleteObject(font1);
    ::DeleteObject(font2);
}

TEST_F(DrawHelpers, OffscreenBufferIsValidOnlyWithItsOwnBitmap)
{
    MemoryDC mem(10, 10);
    {
        // Drawing on the buffer leaves the target alone until CopyTo. The rectangle and the point
        // both start at (2, 2), so pixel (3, 3) lands at the same place.
        CXTPOffscreenBuffer buffer(mem.hdc(), 10, 10);
        ASSERT_TRUE(buffer.IsValid());
        ::SetPixel(buffer.GetSafeHdc(), 3, 3, kRed);
        EXPECT_EQ(mem.Pixel(3, 3), kBack);
        EXPECT_TRUE(buffer.CopyTo(RECT{2, 2, 5, 5}, POINT{2, 2}));
        EXPECT_EQ(mem.Pixel(3, 3), kRed);
    }
    // No bitmap can be made this wide: nothing is valid and nothing is copied.
    CXTPOffscreenBuffer huge(mem.hdc(), 70000, 10);
    EXPECT_FALSE(huge.IsValid());
    EXPECT_EQ(huge.GetSafeHdc(), (HDC)NULL);
    EXPECT_FALSE(huge.CopyTo(RECT{0, 0, 10, 10}, POINT{0, 0}));
    EXPECT_FALSE(CXTPOffscreenBuffer(mem.hdc(), 0, 10).IsValid());
    EXPECT_EQ(mem.Pixel(0, 0), kBack);
}

} // namespace

namespace
{

TEST_F(DrawHelpers, BlurPointsAveragesEachPixelWithItsNeighbourAtTheOffset)
{
    MemoryDC mem(4, 1, RGB(200, 100, 0));
    ::SetPixel(mem.hdc(), 1, 0, RGB(0, 50, 255));
    // The array holds pairs of a pixel and the offset to its neighbour, so the count passed is 2
    // for four points. Pixel 0 is mixed with pixel 1: (200 + 0) / 2 = 100, (100 + 50) / 2 = 75 and
    // (0 + 255) / 2 cut to 127. Pixel 3 is mixed with pixel 2, which has the same colour.
    const POINT pairs[] = {{0, 0}, {1, 0}, {3, 0}, {-1, 0}};
    CXTPDrawHelpers::BlurPoints(mem.hdc(), pairs, 2);
    EXPECT_EQ(mem.Pixel(0, 0), RGB(100, 75, 127));
    EXPECT_EQ(mem.Pixel(3, 0), RGB(200, 100, 0));
    EXPECT_EQ(mem.Pixel(1, 0), RGB(0, 50, 255)) << "only listed pixels change";
}

TEST_F(DrawHelpers, TriangleFillsWithTheCurrentBrush)
{
    MemoryDC mem(10, 10);
    // Both guards are declared after the MemoryDC, so they end first and restore a DC that still
    // exists.
    CXTPBrushDC brush(mem.hdc(), kRed);
    CXTPPenDC pen(mem.hdc(), kRed);
    CXTPDrawHelpers::Triangle(mem.hdc(), CPoint(0, 0), CPoint(8, 0), CPoint(0, 8));
    EXPECT_EQ(mem.Pixel(2, 2), kRed);
    EXPECT_EQ(mem.Pixel(8, 8), kBack);
}

TEST_F(DrawHelpers, TopParentIsActiveWhenItsLastPopupIsInFront)
{
    // Neither window owns a popup, so the answer depends on which of the two is in the foreground.
    HWND hTop = TestWindow(0, CRect(0, 0, 50, 50));
    HWND hOther = TestWindow(0, CRect(60, 0, 110, 50));
    ::ShowWindow(hTop, SW_SHOW);
    ::ShowWindow(hOther, SW_SHOW);
    ::SetForegroundWindow(hTop);
    EXPECT_TRUE(CXTPDrawHelpers::IsTopParentActive(hTop));
    ::SetForegroundWindow(hOther);
    EXPECT_FALSE(CXTPDrawHelpers::IsTopParentActive(hTop));
    EXPECT_FALSE(CXTPDrawHelpers::IsTopParentActive(NULL));
    ::DestroyWindow(hOther);
    ::DestroyWindow(hTop);
}

} // namespace

namespace
{

TEST_F(DrawHelpers, RegisteredClassesUseTheDefaultProcedureAndTheArrow)
{
    HBRUSH hBackground = (HBRUSH)(COLOR_WINDOW + 1);
    // NULL for the instance registers the class under the application's own instance, where
    // GetClassInfo then finds it, and NULL for the cursor gives the arrow.
    ASSERT_TRUE(CXTPDrawHelpers::RegisterWndClass(NULL, "TkCommonRegistered", CS_DBLCLKS, NULL, hBackground));
    WNDCLASSA wc = {};
    ASSERT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), "TkCommonRegistered", &wc));
    EXPECT_EQ(wc.lpfnWndProc, (WNDPROC)::DefWindowProc);
    EXPECT_EQ(wc.hCursor, ::LoadCursorA(NULL, IDC_ARROW));
    EXPECT_EQ(wc.style, (UINT)CS_DBLCLKS);
    EXPECT_EQ(wc.hbrBackground, hBackground);
    // Registering again is no failure.
    EXPECT_TRUE(CXTPDrawHelpers::RegisterWndClass(NULL, "TkCommonRegistered", CS_DBLCLKS));

    HWND hWnd = ::CreateWindowEx(0, "TkCommonRegistered", "x", WS_POPUP, 0, 0, 10, 10, NULL, NULL,
                                 AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(hWnd, (HWND)NULL);
    EXPECT_EQ(::SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0), 1);
    ::DestroyWindow(hWnd);
}

} // namespace

namespace
{

// Rectangles as wide as the coordinate range: no overflow, and only the visible lines are drawn.
void ExpectGradientsSpanningTheCoordinateRangeDrawWhatIsVisible(CXTPDrawHelpers* dh)
{
    MemoryDC mem(4, 4);
    // The width is INT_MAX - INT_MIN = 2^32 - 1, more than an int can hold. Column 0 lies 2^31
    // columns from the left edge, halfway to within rounding, hence the share 0.5.
    const CRect huge(INT_MIN, 0, INT_MAX, 4);
    dh->GradientFill(mem.hdc(), huge, kRed, kBlue, TRUE);
    EXPECT_EQ(mem.Pixel(0, 0), CXTPDrawHelpers::BlendColors(kRed, kBlue, 0.5));
    dh->GradientFillClipped(mem.hdc(), huge, kBlue, kRed, TRUE, CRect(0, 0, 2, 4));
    EXPECT_EQ(mem.Pixel(0, 0), CXTPDrawHelpers::BlendColors(kRed, kBlue, 0.5));
    EXPECT_EQ(mem.Pixel(3, 0), CXTPDrawHelpers::BlendColors(kRed, kBlue, 0.5));

    CXTPPaintManagerColorGradient grc;
    grc.SetStandardValue(kRed, kBlue, 0.25f);
    // Row 0 is where the two parts of the split gradient meet, so it shows the blend itself, with
    // 0.25 of kRed.
    dh->GradientFillColorGradient(mem.hdc(), CRect(0, INT_MIN, 4, INT_MAX), grc, FALSE);
    EXPECT_EQ(mem.Pixel(0, 0), CXTPDrawHelpers::BlendColors(kRed, kBlue, 0.25));
}

// Pieces of one gradient drawn apart, each clipped to its part, join into the whole gradient to the
// last bit: neighbouring bars show one shade without a seam.
void ExpectClippedPiecesJoinIntoTheWholeGradient(CXTPDrawHelpers* dh)
{
    const COLORREF clrFrom = RGB(158, 190, 245), clrTo = RGB(196, 218, 250);
    // The gradient begins 37 columns left of the bitmap, so column x is step x + 37 of 1037. Red
    // rises by 38 over that length, one unit in about 27 columns, and a piece that rounded
    // differently would be off by one somewhere.
    const CRect rcWhole(-37, 0, 1000, 2);
    MemoryDC whole(300, 2), pieces(300, 2);
    dh->GradientFill(whole.hdc(), rcWhole, clrFrom, clrTo, TRUE);
    for (int x = 0; x < 300; x += 7)
        dh->GradientFillClipped(pieces.hdc(), rcWhole, clrFrom, clrTo, TRUE, CRect(x, 0, x + 7, 2));
    for (int x = 0; x < 300; ++x)
        ASSERT_EQ(pieces.Pixel(x, 1), whole.Pixel(x, 1)) << x;
}

TEST_F(DrawHelpers, ClippedPiecesJoinIntoTheWholeGradient)
{
    ExpectClippedPiecesJoinIntoTheWholeGradient(dh());
}

TEST_F(DrawHelpersWithoutMsImg32, ClippedPiecesJoinIntoTheWholeGradient)
{
    ExpectClippedPiecesJoinIntoTheWholeGradient(dh());
}

TEST_F(DrawHelpers, GradientsSpanningTheCoordinateRangeDrawWhatIsVisible)
{
    ExpectGradientsSpanningTheCoordinateRangeDrawWhatIsVisible(dh());
}

// The line loop has to start at the visible columns; counting up from INT_MIN would take billions
// of steps.
TEST_F(DrawHelpersWithoutMsImg32, GradientsSpanningTheCoordinateRangeDrawWhatIsVisible)
{
    ExpectGradientsSpanningTheCoordinateRangeDrawWhatIsVisible(dh());
}

} // namespace
