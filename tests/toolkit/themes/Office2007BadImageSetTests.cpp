// Damaged image sets under the skinned theme: INI texts cut short, with LF-only lines or colours of
// fewer than three numbers, and images smaller than their margins, of heights that are not a
// multiple of their bands, or missing. The theme refreshes, the shell and a frame draw, and every
// element stays within its rectangle.
#include "tests/toolkit/themes/Office2007ThemeSupport.h"
#include "tests/support/platform/GdiTestSupport.h"
#include "toolkit/commandbars/controls/XTPProgressBase.h"
#include "toolkit/commandbars/controls/XTPScrollBase.h"
#include "toolkit/commandbars/paintmanager/XTPProgressPaintManager.h"
#include "toolkit/commandbars/paintmanager/XTPScrollBarPaintManager.h"
#include "toolkit/themes/XTPControlGalleryOffice2007Theme.h"
#include "tools/imageset/ImageSetWriter.h"

#include <regex>

namespace themetest
{
namespace
{

// How the pictures of a set are damaged. Missing registers none, so the module then carries the
// INI text alone.
enum class BadImages
{
    Tiny,    // 1 x 1, smaller than any margin
    OffBand, // one row more than its bands
    Missing, // no image resource at all
};
// How the INI text is damaged: cut to its first third, stripped of its carriage returns, or left
// with two numbers in each colour.
enum class BadText
{
    Truncated,
    LineFeeds,
    TwoNumbers,
};

// A resource module of the coded text, damaged, and of every image, damaged.
HMODULE BadModule(BadText text, BadImages images)
{
    std::string strIni = imageset::CodedIni();
    switch (text)
    {
    case BadText::Truncated:
        // Integer division cuts at a byte count, so the text can end in the middle of a line, a
        // key or a number.
        strIni.resize(strIni.size() / 3);
        break;
    case BadText::LineFeeds:
        strIni = std::regex_replace(strIni, std::regex("\r\n"), "\n");
        break;
    case BadText::TwoNumbers:
        // Drops the third number: "=10 20 30" becomes "=10 20". Values without three numbers in a
        // row after the equals sign do not match and stay as they are.
        strIni = std::regex_replace(strIni, std::regex("=(\\d+) (\\d+) (\\d+)"), "=$1 $2");
        break;
    }
    PictureList pictures;
    if (images != BadImages::Missing)
        for (const imageset::ImageRow& row : imageset::Images())
            pictures.emplace_back(row.ResourceName(), PlainPicture(row, images == BadImages::Tiny));
    // Both enum values go into the name, so each combination registers under its own: LineFeeds
    // with Tiny gives office2007_bad_1_0.
    return RegisterDamagedSet("office2007_bad_" + std::to_string(int(text)) + "_" + std::to_string(int(images)), strIni,
                              std::move(pictures));
}

// A progress bar without a window: a fixed rectangle of 100 x 12. It names no paint manager
// because the test passes it straight to the theme's own.
class CProgress : public CXTPProgressBase
{
public:
    void GetProgressRect(CRect& rc) override { rc = CRect(10, 10, 110, 22); }
    void RedrawProgress() override {}
    CXTPProgressPaintManager* GetProgressPaintManager() const override { return nullptr; }
};

// A scroll bar without a window, used for both the gallery bar and the slider. The test sets m_rc
// and m_pPaintManager before CalcScrollBar, since the base class asks for them through these
// overrides.
class CScroll : public CXTPScrollBase
{
public:
    BOOL IsScrollBarEnabled() const override { return TRUE; }
    CWnd* GetParentWindow() const override { return nullptr; }
    void GetScrollBarRect(CRect& rc) override { rc = m_rc; }
    void GetScrollInfo(SCROLLINFO* psi) override
    {
        *psi = SCROLLINFO{};
        // The structure was zeroed, so the minimum is 0. With a page of 20 in 0 ... 100 the thumb
        // is shorter than its track, and position 30 puts it clear of both ends.
        psi->nMax = 100;
        psi->nPage = 20;
        psi->nPos = 30;
    }
    void DoScroll(int, int) override {}
    void RedrawScrollBar() override {}
    CXTPScrollBarPaintManager* GetScrollBarPaintManager() const override { return m_pPaintManager; }
    std::vector<int> GetTickMarks() const override { return {10, 50, 90}; }

    CRect m_rc;
    CXTPScrollBarPaintManager* m_pPaintManager = nullptr;
};

// Everything outside rc keeps the canvas's colour.
void ExpectOnlyInside(tktest::MemoryDC& dc, CRect rc, int cx, int cy, const char* what)
{
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
        {
            // PtInRect leaves out the right and bottom edges, so for a rectangle ending at 110 a
            // painted pixel at x = 110 already counts as a spill.
            if (!rc.PtInRect(CPoint(x, y)))
            {
                // The assertion leaves this helper at the first wrong pixel, which keeps a large
                // spill to one message; the calling test goes on with its next element.
                ASSERT_EQ(dc.Pixel(x, y), RGB(1, 2, 3)) << what << " at " << x << "," << y;
            }
        }
}

class Office2007BadSets : public Office2007Test, public ::testing::WithParamInterface<std::tuple<BadText, BadImages>>
{
};

// Draws with one damaged set. Each element gets a canvas larger than its rectangle, so whatever it
// paints too far lands on pixels that ExpectOnlyInside compares with the background.
TEST_P(Office2007BadSets, DrawWithoutAFaultAndWithinTheirRectangles)
{
    const auto [text, images] = GetParam();
    XTPOffice2007Images()->SetHandle(BadModule(text, images), kDamagedIniResource);
    auto* pTheme = static_cast<CXTPOffice2007Theme*>(UseTheme(xtpThemeOffice2007, FALSE));
    pTheme->RefreshMetrics();
    // Where the cut falls decides whether the menu bar colour survives in a truncated text, so
    // that set is not checked here.
    if (text != BadText::Truncated)
    {
        // LF-only lines make one long line; two numbers are no colour.
        EXPECT_EQ(pTheme->m_clrMenuBarText, (COLORREF)-1);
    }

    // The shell, whole.
    CThemeShell shell;
    shell.Build();
    ::DeleteObject(shell.Render());

    // Elements within their rectangles.
    {
        CProgress progress;
        progress.SetPos(60);
        tktest::MemoryDC dc(120, 32);
        pTheme->GetProgressPaintManager()->DrawProgress(dc.dc(), &progress);
        ExpectOnlyInside(dc, CRect(10, 10, 110, 22), 120, 32, "progress");
    }
    // The same bar in both directions, 17 pixels thick and 100 long; only the rectangle's sides
    // change places.
    for (BOOL bVert : {TRUE, FALSE})
    {
        CScroll scroll;
        scroll.m_pPaintManager = pTheme->GetGalleryPaintManager();
        scroll.SetScrollBarStyle(xtpScrollStyleOffice2007);
        scroll.SetVertical(bVert);
        scroll.m_rc = bVert ? CRect(10, 10, 27, 110) : CRect(10, 10, 110, 27);
        // Needs the paint manager, style, direction and rectangle set above, and must run before
        // the drawing that uses the positions it works out.
        scroll.CalcScrollBar();
        scroll.SetHotHit(XTP_HTSCROLLTHUMB);
        tktest::MemoryDC dc(120, 120);
        pTheme->GetGalleryPaintManager()->DrawScrollBar(dc.dc(), &scroll);
        ExpectOnlyInside(dc, scroll.m_rc, 120, 120, "gallery scroll bar");
    }
    {
        CScroll slider;
        slider.m_pPaintManager = pTheme->GetSliderPaintManager();
        slider.SetVertical(FALSE);
        slider.m_rc = CRect(10, 10, 110, 26);
        slider.CalcScrollBar();
        tktest::MemoryDC dc(120, 40);
        pTheme->GetSliderPaintManager()->DrawScrollBar(dc.dc(), &slider);
        ExpectOnlyInside(dc, slider.m_rc, 120, 40, "slider");
    }
    {
        tktest::MemoryDC dc(120, 80);
        pTheme->FillWorkspace(dc.dc(), CRect(10, 10, 110, 70));
        ExpectOnlyInside(dc, CRect(10, 10, 110, 70), 120, 80, "workspace");
    }
    // One width for each glyph size: 14 takes the 13 pixel glyphs, 20 the 17 pixel ones and 30 the
    // 23 pixel ones. Hot and pressed are both set, so a background is drawn as well.
    for (int cx : {14, 20, 30})
    {
        tktest::MemoryDC dc(50, 40);
        pTheme->GetFramePaintManager()->DrawFrameCaptionButton(dc.dc(), CRect(10, 10, 10 + cx, 30), SC_CLOSE, TRUE,
                                                               TRUE, TRUE);
        ExpectOnlyInside(dc, CRect(10, 10, 10 + cx, 30), 50, 40, "caption button");
    }

    // A frame with its caption and status bar.
    HWND hWnd = tktest::TestWindow(0, CRect(0, 0, 200, 120), "Frame");
    ::SetWindowLong(hWnd, GWL_STYLE, WS_OVERLAPPEDWINDOW);
    // The least a frame hook can report: an active frame with a border of 4, its own caption, one
    // close button and a status bar 22 pixels high.
    struct CHook : IXTPFrameHook
    {
        HWND h;
        HWND GetFrameHwnd() const override { return h; }
        int GetFrameBorder() const override { return 4; }
        BOOL IsFrameActive() const override { return TRUE; }
        BOOL IsSystemCaption() const override { return TRUE; }
        int GetCaptionHeight() const override { return 23; }
        BOOL IsStatusBarVisible(int* pn) const override
        {
            // The height is optional; a caller that only asks for visibility may pass null.
            if (pn)
                *pn = 22;
            return TRUE;
        }
        int GetCaptionButtonCount() const override { return 1; }
        XTP_FRAME_CAPTION_BUTTON GetCaptionButton(int) const override
        {
            XTP_FRAME_CAPTION_BUTTON b;
            b.rc = CRect(170, 4, 190, 20);
            b.nCommand = SC_CLOSE;
            return b;
        }
    } hook;
    hook.h = hWnd;
    // Together with the hook's visible status bar and border of 4 this takes the path that joins
    // the bar to the frame, with its extra corner pieces.
    pTheme->GetFramePaintManager()->m_bFrameStatusBar = TRUE;
    tktest::MemoryDC dc(220, 140);
    pTheme->GetFramePaintManager()->DrawFrame(dc.dc(), &hook);
    // The canvas is 20 pixels larger than the frame in both directions, which leaves a strip on
    // the right and at the bottom to catch a spill.
    ExpectOnlyInside(dc, CRect(0, 0, 200, 120), 220, 140, "frame");
    ::DeleteObject(pTheme->GetFramePaintManager()->CalcFrameRegion(&hook, 200, 120));
    ::DestroyWindow(hWnd);
}

// Three texts by three image damages make nine runs.
INSTANTIATE_TEST_SUITE_P(
    Damaged, Office2007BadSets,
    ::testing::Combine(::testing::Values(BadText::Truncated, BadText::LineFeeds, BadText::TwoNumbers),
                       ::testing::Values(BadImages::Tiny, BadImages::OffBand, BadImages::Missing)));

// No set at all: the theme and the frame draw their plain parts.
TEST_F(Office2007Test, WithoutAnImageSetTheShellDraws)
{
    // Clears the image set before the theme is chosen, so the theme starts without pictures or INI
    // text.
    XTPOffice2007Images()->SetHandle(NULL);
    UseTheme(xtpThemeOffice2007, FALSE);
    CThemeShell shell;
    shell.Build();
    HBITMAP hBitmap = shell.Render();
    // Only the existence of a bitmap is checked, since without a set there are no coded pixels to
    // decode.
    EXPECT_NE(hBitmap, nullptr);
    ::DeleteObject(hBitmap);
}

} // namespace
} // namespace themetest
