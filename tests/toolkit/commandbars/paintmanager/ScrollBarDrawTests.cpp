// Drawing of scroll bars inside controls and of sliders: the flat style in pixels, the classic style
// against the platform's own frame controls and edges, the visual-style style through the recording
// stand-in's call log, the style each theme gives, and the slider's buttons, track, tick and thumb.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "tests/support/toolkit/FakeUxTheme.h"
#include "tests/toolkit/commandbars/controls/TestScroll.h"

#include <utility>
#include <vector>

using namespace cbtest;

namespace
{

constexpr COLORREF kCanvas = RGB(1, 2, 3);

class ScrollBarDraw : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        tktest::UseClassicScheme();
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
        m_scroll.m_pWnd = &m_wnd;
        UseMetrics(m_paintManager);
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        CommandBarsTest::TearDown();
        fake_uxtheme::Uninstall();
    }
    static void UseMetrics(CXTPScrollBarPaintManager& paintManager)
    {
        paintManager.m_cyVScroll = paintManager.m_cxVScroll = kArrow;
        paintManager.m_cxHScroll = paintManager.m_cyHScroll = kArrow;
    }
    // The bar drawn on a fresh canvas.
    std::unique_ptr<tktest::MemoryDC> Draw(CXTPScrollBarPaintManager& paintManager)
    {
        auto dc = std::make_unique<tktest::MemoryDC>(160, 130, kCanvas);
        paintManager.DrawScrollBar(dc->dc(), &m_scroll);
        return dc;
    }
    // The bounding box of the pixels of one colour in rc.
    static CRect BoxOf(tktest::MemoryDC& dc, CRect rc, COLORREF clr)
    {
        CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                if (dc.Pixel(x, y) == clr)
                    box.SetRect(std::min((int)box.left, x), std::min((int)box.top, y), std::max((int)box.right, x + 1),
                                std::max((int)box.bottom, y + 1));
        return box.left == INT_MAX ? CRect(0, 0, 0, 0) : box;
    }

    CXTPScrollBarPaintManager m_paintManager{nullptr};
    CTestScroll m_scroll{&m_paintManager};
    CWnd m_wnd;
};

TEST_F(ScrollBarDraw, FlatStyleFramesFacesGlyphsTrackAndThumb)
{
    m_scroll.SetScrollBarStyle(xtpScrollStyleFlat);
    m_scroll.Set(117, 99, 10, 30); // thumb 42 ... 50
    const COLORREF clrFace = ::GetSysColor(COLOR_3DFACE);
    const COLORREF clrLight = ::GetSysColor(COLOR_3DHIGHLIGHT);
    const COLORREF clrShadow = ::GetSysColor(COLOR_3DSHADOW);
    const COLORREF clrTrack = ::GetSysColor(COLOR_SCROLLBAR);
    {
        auto dc = Draw(m_paintManager);
        // Arrow boxes: face inside, highlight at the top-left, shadow at the bottom-right.
        EXPECT_EQ(dc->Pixel(0, 0), clrLight);
        EXPECT_EQ(dc->Pixel(16, 16), clrShadow);
        EXPECT_EQ(dc->Pixel(1, 1), clrFace);
        EXPECT_EQ(dc->Pixel(0, 100), clrLight);
        EXPECT_EQ(dc->Pixel(16, 116), clrShadow);
        // The Marlett glyphs in black, no taller than the arrow less 4, centred.
        for (CRect rcArrow : {CRect(0, 0, 17, 17), CRect(0, 100, 17, 117)})
        {
            const CRect box = BoxOf(*dc, rcArrow, RGB(0, 0, 0));
            EXPECT_FALSE(box.IsRectEmpty());
            EXPECT_LE(box.Height(), 13);
            EXPECT_LE(box.Width(), 13);
            EXPECT_NEAR(box.CenterPoint().x, rcArrow.CenterPoint().x, 2);
            EXPECT_NEAR(box.CenterPoint().y, rcArrow.CenterPoint().y, 2);
        }
        // The up glyph points up: its top row is narrower than its bottom row.
        const CRect box = BoxOf(*dc, CRect(0, 0, 17, 17), RGB(0, 0, 0));
        EXPECT_LT(BoxOf(*dc, CRect(0, box.top, 17, box.top + 1), RGB(0, 0, 0)).Width(),
                  BoxOf(*dc, CRect(0, box.bottom - 1, 17, box.bottom), RGB(0, 0, 0)).Width());
        // The track in the host's scroll-bar brush, the thumb a framed face.
        EXPECT_EQ(dc->Pixel(8, 30), clrTrack);
        EXPECT_EQ(dc->Pixel(8, 70), clrTrack);
        EXPECT_EQ(dc->Pixel(8, 46), clrFace);
        EXPECT_EQ(dc->Pixel(0, 42), clrLight);
        EXPECT_EQ(dc->Pixel(16, 49), clrShadow);
    }
    {
        // Pressed: the arrow's frame swapped; a pressed track part inverted.
        m_scroll.GetScrollBarPosInfo()->ht = XTP_HTSCROLLUP;
        auto dc = Draw(m_paintManager);
        EXPECT_EQ(dc->Pixel(0, 0), clrShadow);
        EXPECT_EQ(dc->Pixel(16, 16), clrLight);
        EXPECT_EQ(dc->Pixel(0, 100), clrLight);
        m_scroll.GetScrollBarPosInfo()->ht = XTP_HTSCROLLDOWNPAGE;
        auto dcTrack = Draw(m_paintManager);
        EXPECT_EQ(dcTrack->Pixel(8, 70), clrTrack ^ 0xFFFFFF);
        EXPECT_EQ(dcTrack->Pixel(8, 30), clrTrack);
        m_scroll.GetScrollBarPosInfo()->ht = 0;
    }
    {
        // Disabled: shadow-coloured glyphs and no thumb; arrows under 6 pixels get no glyph.
        m_scroll.m_bEnabled = FALSE;
        auto dc = Draw(m_paintManager);
        EXPECT_TRUE(BoxOf(*dc, CRect(0, 0, 17, 17), RGB(0, 0, 0)).IsRectEmpty());
        EXPECT_FALSE(BoxOf(*dc, CRect(1, 1, 16, 16), clrShadow).IsRectEmpty());
        EXPECT_EQ(dc->Pixel(8, 46), clrTrack);
        m_scroll.m_bEnabled = TRUE;
        m_scroll.Set(10, 99, 10, 0);
        m_scroll.SetVertical(TRUE); // a vertical bar of two 5-pixel arrows
        m_scroll.CalcScrollBar();
        auto dcSmall = Draw(m_paintManager);
        EXPECT_TRUE(BoxOf(*dcSmall, CRect(0, 0, 17, 10), RGB(0, 0, 0)).IsRectEmpty());
    }
}

TEST_F(ScrollBarDraw, ClassicStyleUsesThePlatformsFrameControlsAndEdges)
{
    m_scroll.SetScrollBarStyle(xtpScrollStyleSystem); // without visual styles: classic
    m_scroll.Set(117, 99, 10, 30);
    struct Row
    {
        int ht;
        BOOL bEnabled;
        UINT nUpState;
    };
    for (const Row& row : {Row{0, TRUE, 0}, Row{XTP_HTSCROLLUP, TRUE, DFCS_PUSHED}, Row{0, FALSE, DFCS_INACTIVE}})
    {
        SCOPED_TRACE(row.nUpState);
        m_scroll.m_bEnabled = row.bEnabled;
        m_scroll.GetScrollBarPosInfo()->ht = row.ht;
        auto dc = Draw(m_paintManager);
        tktest::MemoryDC expected(160, 130, kCanvas);
        CRect rcUp(0, 0, 17, 17);
        CRect rcDown(0, 100, 17, 117);
        expected.dc()->DrawFrameControl(rcUp, DFC_SCROLL, DFCS_SCROLLUP | row.nUpState);
        expected.dc()->DrawFrameControl(rcDown, DFC_SCROLL, DFCS_SCROLLDOWN | (row.bEnabled ? 0 : DFCS_INACTIVE));
        CRect rcThumb(0, 42, 17, 50);
        expected.dc()->FillSolidRect(rcThumb, ::GetSysColor(COLOR_3DFACE));
        expected.dc()->DrawEdge(rcThumb, EDGE_RAISED, BF_RECT);
        for (int y = 0; y < 117; y++)
        {
            if (y >= 17 && y < 100 && (!row.bEnabled || y < 42 || y >= 50))
                continue; // the track
            for (int x = 0; x < 17; x++)
                ASSERT_EQ(dc->Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(ScrollBarDraw, VisualStylePartsAndStatesPerPart)
{
    fake_uxtheme::Install();
    ASSERT_NE(::LoadLibraryA("UXTHEME.DLL"), nullptr);
    m_paintManager.RefreshMetrics();
    UseMetrics(m_paintManager);
    m_scroll.SetScrollBarStyle(xtpScrollStyleSystem);
    using Calls = std::vector<std::pair<int, int>>;
    auto drawn = [&]
    {
        fake_uxtheme::Fake().draws.clear();
        Draw(m_paintManager);
        Calls calls;
        for (const auto& d : fake_uxtheme::Fake().draws)
        {
            EXPECT_EQ(d.themeClass, L"SCROLLBAR");
            calls.push_back({d.part, d.state});
        }
        return calls;
    };
    m_scroll.Set(117, 99, 10, 30);
    EXPECT_EQ(drawn(), (Calls{{1, 1}, {1, 5}, {6, 1}, {7, 1}, {3, 1}, {9, 1}}));
    m_scroll.SetHotHit(XTP_HTSCROLLTHUMB);
    m_scroll.GetScrollBarPosInfo()->ht = XTP_HTSCROLLDOWN;
    EXPECT_EQ(drawn(), (Calls{{1, 1}, {1, 7}, {6, 1}, {7, 1}, {3, 2}, {9, 1}}));
    m_scroll.SetHotHit(0);
    m_scroll.GetScrollBarPosInfo()->ht = 0;
    m_scroll.m_bEnabled = FALSE;
    EXPECT_EQ(drawn(), (Calls{{1, 4}, {1, 8}, {6, 4}, {7, 4}, {3, 4}}));
    m_scroll.m_bEnabled = TRUE;
    m_scroll.Set(CRect(0, 0, 117, 17), 99, 10, 30);
    EXPECT_EQ(drawn(), (Calls{{1, 9}, {1, 13}, {4, 1}, {5, 1}, {2, 1}, {8, 1}}));
}

TEST_F(ScrollBarDraw, EachThemeGivesItsStyleUnlessOverridden)
{
    class CThemeOf : public CTestTheme
    {
    public:
        explicit CThemeOf(XTPPaintTheme theme) : m_theme(theme) {}
        XTPPaintTheme GetThemeType() const override { return m_theme; }
        XTPPaintTheme m_theme;
    };
    const std::pair<XTPPaintTheme, int> rows[] = {
        {xtpThemeDefault, 2}, {xtpThemeOffice, 3},     {xtpThemeOffice2003, 3}, {xtpThemeNativeXP, 3},
        {xtpThemeWhidbey, 3}, {xtpThemeOffice2007, 5}, {xtpThemeRibbon, 5},     {xtpThemeVisualStudio2008, 3},
    };
    for (auto [theme, nStyle] : rows)
    {
        CThemeOf* pTheme = new CThemeOf(theme);
        CXTPScrollBarPaintManager paintManager(pTheme);
        CTestScroll scroll(&paintManager);
        EXPECT_EQ(scroll.GetScrollBarStyle(), nStyle) << theme;
        scroll.SetScrollBarStyle(xtpScrollStyleFlat);
        EXPECT_EQ(scroll.GetScrollBarStyle(), xtpScrollStyleFlat);
        pTheme->InternalRelease();
    }
}

TEST_F(ScrollBarDraw, SliderButtonsTrackTickAndThumb)
{
    CXTPSliderPaintManager slider(nullptr);
    slider.RefreshMetrics();
    EXPECT_EQ(slider.m_cxHScroll, 16);
    EXPECT_EQ(slider.m_cyHScroll, 16);
    EXPECT_EQ(slider.m_nThumbWidth, 11);
    m_scroll.m_pPaintManager = &slider;
    m_scroll.Set(CRect(0, 0, 150, 16), 100, 1, 0); // thumb 16 ... 27, the tick at 74
    const COLORREF clrFace = ::GetSysColor(COLOR_3DFACE);
    const COLORREF clrLight = ::GetSysColor(COLOR_3DHIGHLIGHT);
    const COLORREF clrShadow = ::GetSysColor(COLOR_3DSHADOW);
    const COLORREF kBlack = RGB(0, 0, 0);
    {
        auto dc = Draw(slider);
        // Minus: an 8 x 2 bar; plus: the bar and a 2 x 8 one; no face while neither hot nor pressed.
        EXPECT_EQ(BoxOf(*dc, CRect(0, 0, 16, 16), kBlack), CRect(4, 7, 12, 9));
        EXPECT_EQ(BoxOf(*dc, CRect(134, 0, 150, 16), kBlack), CRect(138, 4, 146, 12));
        EXPECT_EQ(dc->Pixel(2, 2), kCanvas);
        // The track's line pair across the middle, 6 pixels in from the buttons.
        EXPECT_EQ(dc->Pixel(40, 7), clrShadow);
        EXPECT_EQ(dc->Pixel(40, 8), clrLight);
        EXPECT_EQ(dc->Pixel(127, 7), clrShadow);
        EXPECT_EQ(dc->Pixel(128, 7), kCanvas);
        // The tick: shadow segments above and below the line, the highlight beside them.
        EXPECT_EQ(dc->Pixel(74, 3), clrShadow);
        EXPECT_EQ(dc->Pixel(74, 10), clrShadow);
        EXPECT_EQ(dc->Pixel(75, 6), clrLight);
        // The thumb: a face with a light top edge and a point at the bottom.
        EXPECT_EQ(dc->Pixel(21, 5), clrFace);
        EXPECT_EQ(dc->Pixel(21, 0), clrLight);
        EXPECT_EQ(dc->Pixel(16, 15), kCanvas); // outside the point
    }
    {
        m_scroll.SetHotHit(XTP_HTSCROLLTHUMB);
        auto dc = Draw(slider);
        EXPECT_EQ(dc->Pixel(21, 5), ::GetSysColor(COLOR_HIGHLIGHT));
        m_scroll.SetHotHit(XTP_HTSCROLLUP);
        auto dcHot = Draw(slider);
        EXPECT_EQ(dcHot->Pixel(1, 1), clrLight);
        EXPECT_EQ(dcHot->Pixel(3, 3), clrFace);
        EXPECT_EQ(dcHot->Pixel(5, 7), kBlack);
    }
}

} // namespace
