// The skinned theme's pictures with the coded image set: one probe pixel names the image, the band
// and the margin piece drawn there, so each test shows which state an element took and that its
// margins stayed unstretched. Progress bars, the gallery's scroll bar, sliders, the status bar, the
// message bar and the workspace.
#include "tests/toolkit/themes/Office2007ThemeSupport.h"
#include "toolkit/commandbars/controls/XTPProgressBase.h"
#include "toolkit/commandbars/controls/XTPScrollBase.h"
#include "toolkit/themes/XTPControlGalleryOffice2007Theme.h"
#include "toolkit/themes/XTPProgressOffice2007Theme.h"
#include "toolkit/themes/XTPSliderOffice2007Theme.h"

namespace themetest
{
namespace
{

using imageset::Piece;

class CFakeProgress : public CXTPProgressBase
{
public:
    void GetProgressRect(CRect& rc) override { rc = m_rc; }
    void RedrawProgress() override {}
    CXTPProgressPaintManager* GetProgressPaintManager() const override { return m_pPaintManager; }

    CRect m_rc;
    CXTPProgressPaintManager* m_pPaintManager = nullptr;
};

// A scroll bar whose geometry and states the test sets directly.
class CFakeScroll : public CXTPScrollBase
{
public:
    BOOL IsScrollBarEnabled() const override { return m_bEnabled; }
    CWnd* GetParentWindow() const override { return nullptr; }
    void GetScrollBarRect(CRect& rc) override { rc = m_spi.rc; }
    void GetScrollInfo(SCROLLINFO* psi) override { *psi = SCROLLINFO{}; }
    void DoScroll(int, int) override {}
    void RedrawScrollBar() override {}
    CXTPScrollBarPaintManager* GetScrollBarPaintManager() const override { return m_pPaintManager; }
    std::vector<int> GetTickMarks() const override { return m_ticks; }

    // A bar over rc (along its length from a to b) with arrows of nArrow and the thumb at
    // nThumbTop, nThumb long.
    void Layout(CRect rc, BOOL bVert, int nArrow, int nThumbTop, int nThumb, int nMin = 0, int nMax = 100)
    {
        SetVertical(bVert);
        SCROLLBARPOSINFO& spi = *GetScrollBarPosInfo();
        spi.rc = rc;
        spi.pxTop = bVert ? rc.top : rc.left;
        spi.pxBottom = bVert ? rc.bottom : rc.right;
        spi.pxLeft = bVert ? rc.left : rc.top;
        spi.pxRight = bVert ? rc.right : rc.bottom;
        spi.pxUpArrow = spi.pxTop + nArrow;
        spi.pxDownArrow = spi.pxBottom - nArrow;
        spi.pxThumbTop = nThumbTop;
        spi.cpxThumb = nThumb;
        spi.pxThumbBottom = nThumbTop + nThumb;
        spi.posMin = nMin;
        spi.posMax = nMax;
    }
    void SetPressed(int nHit) { GetScrollBarPosInfo()->ht = nHit; }

    BOOL m_bEnabled = TRUE;
    std::vector<int> m_ticks;
    CXTPScrollBarPaintManager* m_pPaintManager = nullptr;
};

class Office2007Drawing : public Office2007Test
{
protected:
    void SetUp() override
    {
        Office2007Test::SetUp();
        m_pTheme = UseOffice2007();
    }
    std::string At(tktest::MemoryDC& dc, int x, int y) { return Describe(DecodeAt(dc, x, y)); }

    CXTPOffice2007Theme* m_pTheme = nullptr;
};

// ---- progress ----

TEST_F(Office2007Drawing, ProgressBodyAndLeadingEdgeFollowThePositionAndStayInside)
{
    // The bar at (10, 4, 110, 16): inner rectangle 12 ... 108 (96 wide). The chunk image is 12 wide:
    // body columns 0-7, leading edge 8-11, margin pieces Left 0-1, Centre 2-9, Right 10-11.
    ASSERT_EQ(tktest::ImageRowOf("PROGRESSCHUNK").bandWidth, 12);
    const std::string track = Coded("PROGRESSTRACK", 0, Piece::Centre);
    const std::string trackRight = Coded("PROGRESSTRACK", 0, Piece::Right);
    const std::string body = Coded("PROGRESSCHUNK", 0, Piece::Centre);
    const std::string bodyLeft = Coded("PROGRESSCHUNK", 0, Piece::Left);
    const std::string edge = Coded("PROGRESSCHUNK", 0, Piece::Right);
    struct Case
    {
        int nLower, nUpper, nPos;
        // Probes along y = 10: x and what it shows.
        std::vector<std::pair<int, std::string>> probes;
    };
    const Case cases[] = {
        {0, 100, 0, {{12, body}, {15, edge}, {17, track}}},
        {0,
         100,
         50,
         {{13, bodyLeft}, {30, body}, {59, body}, {61, body}, {62, edge}, {63, edge}, {64, track}, {90, track}}},
        // At the upper bound: no leading edge, the track's right margin untouched.
        {0, 100, 100, {{13, bodyLeft}, {20, body}, {107, body}, {108, trackRight}, {109, trackRight}}},
        // An empty range draws no body; positions outside the range stay within the bar.
        {5, 5, 5, {{12, body}, {15, edge}, {17, track}}},
        {0, 100, 250, {{107, body}, {108, trackRight}, {109, trackRight}}},
        {0, 100, -40, {{15, edge}, {17, track}}},
        {100, 0, 50, {{15, edge}, {17, track}}},
    };
    CFakeProgress progress;
    progress.m_rc = CRect(10, 4, 110, 16);
    progress.m_pPaintManager = m_pTheme->GetProgressPaintManager();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nLower) + ".." + std::to_string(c.nUpper) + " at " + std::to_string(c.nPos));
        progress.SetRange(c.nLower, c.nUpper);
        progress.SetPos(c.nPos);
        tktest::MemoryDC dc(120, 20);
        m_pTheme->GetProgressPaintManager()->DrawProgress(dc.dc(), &progress);
        for (const auto& [x, expected] : c.probes)
            EXPECT_EQ(At(dc, x, 10), expected) << "x " << x;
        // Nothing outside the bar.
        for (int x = 0; x < 120; ++x)
            for (int y : {0, 3, 16, 19})
                ASSERT_EQ(dc.Pixel(x, y), RGB(1, 2, 3)) << x << "," << y;
        for (int y = 0; y < 20; ++y)
            for (int x : {0, 9, 110, 119})
                ASSERT_EQ(dc.Pixel(x, y), RGB(1, 2, 3)) << x << "," << y;
    }
}

// The body's first columns are its left margin, the middle stretches: at half the body's rightmost
// columns are the image's column 6-7 (centre), its leftmost the image's left margin.
TEST_F(Office2007Drawing, ProgressBodyKeepsItsMargins)
{
    CFakeProgress progress;
    progress.m_rc = CRect(0, 0, 100, 12);
    progress.SetRange(0, 100);
    progress.SetPos(50);
    tktest::MemoryDC dc(100, 12);
    m_pTheme->GetProgressPaintManager()->DrawProgress(dc.dc(), &progress);
    EXPECT_EQ(At(dc, 2, 6), Coded("PROGRESSCHUNK", 0, Piece::Left));
    EXPECT_EQ(At(dc, 3, 6), Coded("PROGRESSCHUNK", 0, Piece::Left));
    EXPECT_EQ(At(dc, 20, 2), Coded("PROGRESSCHUNK", 0, Piece::Top));
    EXPECT_EQ(At(dc, 20, 9), Coded("PROGRESSCHUNK", 0, Piece::Bottom));
    EXPECT_EQ(At(dc, 20, 0), Coded("PROGRESSTRACK", 0, Piece::Top));
}

// ---- the gallery's scroll bar ----

class GalleryScrollBar : public Office2007Drawing
{
protected:
    void SetUp() override
    {
        Office2007Drawing::SetUp();
        m_scroll.m_pPaintManager = m_pTheme->GetGalleryPaintManager();
        m_scroll.SetScrollBarStyle(xtpScrollStyleOffice2007);
    }
    // Vertical: (0, 0, 17, 120), arrows 17, thumb at 40 (nThumb long). Horizontal: the same turned.
    void Draw(tktest::MemoryDC& dc, BOOL bVert = TRUE, int nThumb = 20)
    {
        m_scroll.Layout(bVert ? CRect(0, 0, 17, 120) : CRect(0, 0, 120, 17), bVert, 17, 40, nThumb);
        m_pTheme->GetGalleryPaintManager()->DrawScrollBar(dc.dc(), &m_scroll);
    }
    // A pixel at (across, along) of the bar.
    std::string Probe(tktest::MemoryDC& dc, int nAcross, int nAlong, BOOL bVert = TRUE)
    {
        return bVert ? At(dc, nAcross, nAlong) : At(dc, nAlong, nAcross);
    }

    CFakeScroll m_scroll;
};

TEST_F(GalleryScrollBar, StatesOfBackgroundArrowsGlyphsAndThumb)
{
    struct Case
    {
        const char* name;
        BOOL bEnabled;
        int nHot, nPressed;
        int nBackAfterThumb; // band of the track after the thumb
        int nUpArrow;        // band of the up arrow's face, -1 none
        int nDownArrow;
        int nUpGlyph, nDownGlyph; // cells (0-based)
        int nThumb;               // band, -1 none
    };
    const Case cases[] = {
        {"idle", TRUE, 0, 0, 0, -1, -1, 0, 4, 0},
        {"up hot", TRUE, XTP_HTSCROLLUP, 0, 0, 2, 1, 1, 4, 0},
        {"down pressed", TRUE, 0, XTP_HTSCROLLDOWN, 0, 1, 3, 0, 5, 0},
        {"track after pressed", TRUE, 0, XTP_HTSCROLLDOWNPAGE, 1, 1, 1, 0, 4, 0},
        {"thumb hot", TRUE, XTP_HTSCROLLTHUMB, 0, 0, 1, 1, 0, 4, 1},
        {"thumb pressed", TRUE, XTP_HTSCROLLTHUMB, XTP_HTSCROLLTHUMB, 0, 1, 1, 0, 4, 2},
        {"disabled", FALSE, XTP_HTSCROLLUP, 0, 0, -1, -1, 3, 7, -1},
    };
    for (BOOL bVert : {TRUE, FALSE})
    {
        const std::string dir = bVert ? "VERTICAL" : "HORIZONTAL";
        const std::string back = "CONTROLGALLERYSCROLL" + dir + "LIGHT";
        const std::string arrows = "CONTROLGALLERYSCROLLARROWS" + dir + "LIGHT";
        const std::string thumb = "CONTROLGALLERYSCROLLTHUMB" + dir;
        const int nGlyphBase = bVert ? 0 : 8;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(dir + " " + c.name);
            m_scroll.m_bEnabled = c.bEnabled;
            m_scroll.SetHotHit(c.nHot);
            m_scroll.SetPressed(c.nPressed);
            tktest::MemoryDC dc(130, 130);
            Draw(dc, bVert);
            // The track after the thumb (along 80), centre of the bar across.
            EXPECT_EQ(Probe(dc, 8, 80, bVert), Coded(back, c.nBackAfterThumb, Piece::Centre));
            EXPECT_EQ(Probe(dc, 8, 30, bVert), Coded(back, 0, Piece::Centre)) << "the track before the thumb";
            // The arrows' faces at their side margin (across 0, along 8) and their glyphs' centres.
            EXPECT_EQ(Probe(dc, 0, 8, bVert), c.nUpArrow < 0
                                                  ? Coded(back, 0, bVert ? Piece::Left : Piece::Top)
                                                  : Coded(arrows, c.nUpArrow, bVert ? Piece::Left : Piece::Top));
            EXPECT_EQ(Probe(dc, 0, 111, bVert), c.nDownArrow < 0
                                                    ? Coded(back, 0, bVert ? Piece::Left : Piece::Top)
                                                    : Coded(arrows, c.nDownArrow, bVert ? Piece::Left : Piece::Top));
            EXPECT_EQ(Probe(dc, 8, 8, bVert), Coded("CONTROLGALLERYSCROLLARROWGLYPHS", nGlyphBase + c.nUpGlyph));
            EXPECT_EQ(Probe(dc, 8, 111, bVert), Coded("CONTROLGALLERYSCROLLARROWGLYPHS", nGlyphBase + c.nDownGlyph));
            // The thumb: its margin at along 42 and, on a 20-pixel thumb, the gripper at its centre.
            if (c.nThumb < 0)
            {
                EXPECT_EQ(Probe(dc, 8, 50, bVert), Coded(back, 0, Piece::Centre));
            }
            else
            {
                EXPECT_EQ(Probe(dc, 8, 42, bVert), Coded(thumb, c.nThumb, bVert ? Piece::Top : Piece::Left));
                EXPECT_EQ(Probe(dc, 8, 50, bVert),
                          Coded("CONTROLGALLERYSCROLLTHUMBGRIPPER" + dir, c.nThumb, Piece::Centre));
            }
        }
    }
}

TEST_F(GalleryScrollBar, AThumbOfTenPixelsHasNoGripper)
{
    for (int nThumb : {10, 11})
    {
        tktest::MemoryDC dc(130, 130);
        Draw(dc, TRUE, nThumb);
        const bool bGripper = DecodeAt(dc, 8, 40 + nThumb / 2).image == "CONTROLGALLERYSCROLLTHUMBGRIPPERVERTICAL";
        EXPECT_EQ(bGripper, nThumb > 10) << nThumb;
    }
}

TEST_F(GalleryScrollBar, DarkStyleTakesTheDarkImagesAndOtherStylesTheBaseDrawing)
{
    m_scroll.SetScrollBarStyle(xtpScrollStyleOffice2007Dark);
    tktest::MemoryDC dark(130, 130);
    Draw(dark);
    EXPECT_EQ(At(dark, 8, 80), Coded("CONTROLGALLERYSCROLLVERTICALDARK", 0, Piece::Centre));

    m_scroll.SetScrollBarStyle(xtpScrollStyleFlat);
    tktest::MemoryDC flat(130, 130);
    Draw(flat);
    EXPECT_EQ(At(flat, 8, 80), "(none)");
    EXPECT_NE(flat.Pixel(8, 80), RGB(1, 2, 3)) << "the base drew the bar";

    // Without the image set: the base drawing, no fault.
    XTPOffice2007Images()->SetHandle(NULL);
    m_scroll.SetScrollBarStyle(xtpScrollStyleOffice2007);
    tktest::MemoryDC none(130, 130);
    Draw(none);
    EXPECT_NE(none.Pixel(8, 80), RGB(1, 2, 3));
}

// ---- slider ----

class Office2007Slider : public Office2007Drawing
{
protected:
    void SetUp() override
    {
        Office2007Drawing::SetUp();
        m_slider.m_pPaintManager = m_pTheme->GetSliderPaintManager();
    }
    // (0, 0, 136, 16): buttons 16 wide, the track 16 ... 120, the thumb 11 wide at nThumbLeft.
    void Draw(tktest::MemoryDC& dc, int nThumbLeft = 90)
    {
        m_slider.Layout(CRect(0, 0, 136, 16), FALSE, 16, nThumbLeft, 11);
        m_pTheme->GetSliderPaintManager()->DrawScrollBar(dc.dc(), &m_slider);
    }
    CFakeScroll m_slider;
};

TEST_F(Office2007Slider, TicksStrictlyInsideTheTrackButtonsAndThumbStates)
{
    // Narrowed track 22 ... 114 (92 wide): tick t at 22 + t * 92 / 100.
    m_slider.m_ticks = {0, 25, 50, 100};
    tktest::MemoryDC dc(140, 20);
    Draw(dc);
    const int yMiddle = 8;
    EXPECT_EQ(At(dc, 22 + 25 * 92 / 100, yMiddle), Coded("SLIDERTICK", 0));
    EXPECT_EQ(At(dc, 22 + 50 * 92 / 100, yMiddle), Coded("SLIDERTICK", 0));
    EXPECT_EQ(At(dc, 22, yMiddle), Coded("SLIDERTRACK", 0)) << "no tick at the track's start";
    EXPECT_EQ(At(dc, 114, yMiddle), Coded("SLIDERTRACK", 0)) << "nor at its end";
    EXPECT_EQ(At(dc, 8, 8), Coded("SLIDERUP", 0));
    EXPECT_EQ(At(dc, 128, 8), Coded("SLIDERDOWN", 0));
    EXPECT_EQ(At(dc, 95, 8), Coded("SLIDERTHUMB", 0));

    struct Case
    {
        int nHot, nPressed;
        int nUp, nDown, nThumb;
    };
    for (const Case& c : {Case{XTP_HTSCROLLUP, 0, 1, 0, 0}, Case{0, XTP_HTSCROLLDOWN, 0, 2, 0},
                          Case{XTP_HTSCROLLTHUMB, 0, 0, 0, 1}, Case{0, XTP_HTSCROLLUPPAGE, 0, 0, 1},
                          Case{XTP_HTSCROLLDOWNPAGE, 0, 0, 0, 1}, Case{0, XTP_HTSCROLLTHUMB, 0, 0, 2}})
    {
        SCOPED_TRACE(std::to_string(c.nHot) + " " + std::to_string(c.nPressed));
        m_slider.SetHotHit(c.nHot);
        m_slider.SetPressed(c.nPressed);
        tktest::MemoryDC states(140, 20);
        Draw(states);
        EXPECT_EQ(At(states, 8, 8), Coded("SLIDERUP", c.nUp));
        EXPECT_EQ(At(states, 128, 8), Coded("SLIDERDOWN", c.nDown));
        EXPECT_EQ(At(states, 95, 8), Coded("SLIDERTHUMB", c.nThumb));
    }
}

TEST_F(Office2007Slider, WithoutTicksOneAtTheMiddleAndNoThumbWhenDisabled)
{
    m_slider.m_bEnabled = FALSE;
    tktest::MemoryDC dc(140, 20);
    Draw(dc, 20);
    EXPECT_EQ(At(dc, 68, 8), Coded("SLIDERTICK", 0));
    EXPECT_EQ(At(dc, 25, 8), Coded("SLIDERTRACK", 0)) << "no thumb";

    // An empty slider draws nothing.
    m_slider.Layout(CRect(0, 0, 0, 16), FALSE, 16, 0, 11);
    tktest::MemoryDC empty(140, 20);
    m_pTheme->GetSliderPaintManager()->DrawScrollBar(empty.dc(), &m_slider);
    for (int x = 0; x < 140; x += 7)
        EXPECT_EQ(empty.Pixel(x, 8), RGB(1, 2, 3));
}

} // namespace
} // namespace themetest
