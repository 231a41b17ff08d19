// The appearance sets: their metrics as a table per id, the stacked-bar layout, and the tab shapes
// in pixels with every colour of the colour set coded, so that each line tells which colour drew it.
#include "tests/toolkit/tabs/TabManagerTestSupport.h"

#include <functional>

#include "toolkit/common/drawing/XTPColorManager.h"

namespace tabtest
{
namespace
{

COLORREF CI(int nIndex)
{
    return XTPColorManager()->GetColor(nIndex);
}

using TabAppearance = TabManagerTest;

// The fixed test face at -13 has a 13-pixel space.
void UseFontOfHeight(CXTPTabPaintManager* pPaintManager, LONG lfHeight)
{
    LOGFONT lf = {};
    ::lstrcpy(lf.lfFaceName, "Vex Fixed Test");
    lf.lfHeight = lfHeight;
    pPaintManager->SetFontIndirect(&lf);
}

TEST_F(TabAppearance, EachIdHasItsMarginsRowsColoursAndDrawRectangle)
{
    struct Case
    {
        XTPTabAppearanceStyle id;
        CRect margin;   // with h the row height added where the set adds it
        int nSpacing;   // between rows
        int nColor;     // the colour set it installs
        int nSupported; // the colour ids it is meant for
        CRect drawGrow; // the draw rectangle: the tab grown by (left, top, right, bottom)
    };
    const int h = 18;
    const CRect inflated(2, 2, 2, 2);
    const Case cases[] = {
        {xtpTabAppearancePropertyPage, {2, 3, 6, 0}, -2, 1, 13, inflated},
        {xtpTabAppearancePropertyPageSelected, {2, 3, 6, 0}, -2, 1, 13, inflated},
        {xtpTabAppearancePropertyPageFlat, {2, 2, 4, 0}, -2, 1, 7, inflated},
        {xtpTabAppearancePropertyPage2003, {2 + h, 3, 6, 0}, -2, 4, 85, {h, 0, 2, 0}},
        {xtpTabAppearanceStateButtons, {2, 2, 4, 2}, 0, 2, 95, inflated},
        {xtpTabAppearanceVisualStudio, {4, 2, 4, 0}, -2, 2, 7, inflated},
        {xtpTabAppearanceFlat, {2, 2, 4, 0}, -2, 2, 7, inflated},
        {xtpTabAppearanceExcel, {2 + h / 2, 3, 2 + h / 2, 0}, -2, 2, 7, {h / 2, 0, h / 2, 0}},
        {xtpTabAppearanceVisio, {0, 0, 0, 0}, -2, 1, 5, inflated},
        {xtpTabAppearanceVisualStudio2005, {2 + h / 2, 3, 6, 0}, -2, 4, 85, {h / 2, 0, h / 2, 0}},
        {xtpTabAppearancePropertyPage2007, {4, 1, 0, 0}, -2, 32, 32, inflated},
        {xtpTabAppearancePropertyPageAccess2007, {4, 1, 12, 0}, -2, 128, 128, {0, 0, 12, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        CTabManagerHost host;
        CXTPTabPaintManager* pPaintManager = host.GetPaintManager();
        UseFontOfHeight(pPaintManager, -13);
        pPaintManager->SetAppearance(c.id);
        CXTPTabPaintManager::CAppearanceSet* pSet = pPaintManager->GetAppearanceSet();
        EXPECT_EQ(pSet->GetRowHeight(), c.id == xtpTabAppearancePropertyPageAccess2007 ? 24 : 18);
        EXPECT_EQ(Text(pSet->GetHeaderMargin()), Text(c.margin));
        EXPECT_EQ(pSet->GetRowSpacing(), c.nSpacing);
        EXPECT_EQ(pPaintManager->GetColor(), c.nColor);
        EXPECT_EQ(pSet->GetSupportedColorSets(), c.nSupported);
        EXPECT_EQ(pSet->IsDrawLeftToRight(), c.id == xtpTabAppearanceVisualStudio2005);
        host.AddTabs({"Tab"});
        host.Layout(CRect(0, 0, 300, 120));
        CRect rcExpected = host.GetItem(0)->GetRect();
        rcExpected.InflateRect(c.drawGrow);
        EXPECT_EQ(Text(pSet->GetButtonDrawRect(host.GetItem(0))), Text(rcExpected));
    }
}

TEST_F(TabAppearance, TwoRowsMakeTheHeaderAndTheClientOverlapsItByOnePixel)
{
    struct Case
    {
        XTPTabPosition position;
        const char* header;
        const char* client;
    } cases[] = {
        // Two rows of 18 with spacing -2: 34, plus the property page's margins 3 + 0.
        {xtpTabPositionTop, "{0,0,200,37}", "{0,36,200,150}"},
        {xtpTabPositionBottom, "{0,113,200,150}", "{0,0,200,114}"},
        {xtpTabPositionLeft, "{0,0,37,150}", "{36,0,200,150}"},
        {xtpTabPositionRight, "{163,0,200,150}", "{0,0,164,150}"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        CTabManagerHost host;
        CXTPTabPaintManager* pPaintManager = host.GetPaintManager();
        UseFontOfHeight(pPaintManager, -13);
        pPaintManager->m_bShowIcons = FALSE;
        pPaintManager->SetLayout(xtpTabLayoutMultiRow);
        pPaintManager->SetPosition(c.position);
        host.AddTabs({"aaaaaaaaaaaaaa", "bbbbbbbbbbbbbb"});
        host.Layout(CRect(0, 0, 200, 150));
        ASSERT_EQ(host.GetRowIndexer()->GetRowCount(), 2);
        CXTPTabPaintManager::CAppearanceSet* pSet = pPaintManager->GetAppearanceSet();
        EXPECT_EQ(Text(pSet->GetHeaderRect(CRect(0, 0, 200, 150), &host)), c.header);
        EXPECT_EQ(Text(pSet->GetClientRect(CRect(0, 0, 200, 150), &host)), c.client);
    }
}

TEST_F(TabAppearance, TheClientIsAdjustedByFrameStyleAndIsTheWholeControlWithoutTabs)
{
    struct Case
    {
        XTPTabClientFrame frame;
        BOOL bShowTabs;
        const char* client;
    } cases[] = {
        // Header 18 + 3 (flat-free property page, one row), client from 20.
        {xtpTabFrameBorder, TRUE, "{2,22,298,118}"},
        {xtpTabFrameSingleLine, TRUE, "{0,22,300,120}"},
        {xtpTabFrameNone, TRUE, "{0,20,300,120}"},
        {xtpTabFrameNone, FALSE, "{0,0,300,120}"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.frame << " " << c.bShowTabs);
        CTabManagerHost host;
        CXTPTabPaintManager* pPaintManager = host.GetPaintManager();
        UseFontOfHeight(pPaintManager, -13);
        pPaintManager->m_bShowIcons = FALSE;
        pPaintManager->m_clientFrame = c.frame;
        pPaintManager->m_bShowTabs = c.bShowTabs;
        host.AddTabs({"One", "Two"});
        host.Layout(CRect(0, 0, 300, 120));
        EXPECT_EQ(Text(host.CXTPTabManager::GetClientRect()), c.client);
        if (!c.bShowTabs)
        {
            EXPECT_EQ(pPaintManager->GetAppearanceSet()->GetHeaderRect(CRect(0, 0, 300, 120), &host).Height(), 0);
        }
    }
}

TEST_F(TabAppearance, VisioStacksBarsAroundTheClientUnderTheSelectedOne)
{
    CTabManagerHost host;
    CXTPTabPaintManager* pPaintManager = host.GetPaintManager();
    UseFontOfHeight(pPaintManager, -13);
    pPaintManager->m_bShowIcons = FALSE;
    pPaintManager->SetAppearance(xtpTabAppearanceVisio);
    host.AddTabs({"A", "B", "C", "D", "E"});
    host.SetCurSel(2);
    host.Layout(CRect(0, 0, 200, 200));
    const int b = 18;
    // Three bars above the client (the selected one last), two at the bottom.
    EXPECT_EQ(Texts(host.ItemRects()),
              Texts({CRect(1, 1, 199, 1 + b), CRect(1, 1 + b, 199, 1 + 2 * b), CRect(1, 1 + 2 * b, 199, 1 + 3 * b),
                     CRect(1, 200 - 2 * b, 199, 200 - b), CRect(1, 200 - b, 199, 200)}));
    EXPECT_EQ(Text(host.CXTPTabManager::GetClientRect()), Text(CRect(1, 3 * b + 1, 199, 200 - 2 * b)));
    EXPECT_TRUE(host.GetHeaderRect().IsRectEmpty());

    tktest::MemoryDC dc(200, 200);
    host.DrawInto(dc.dc());
    // The grip of the first bar: dashes three pixels long on every second line from top + 4.
    const CRect rc = host.GetItem(0)->GetRect();
    for (int x = rc.right - 7; x < rc.right - 4; ++x)
    {
        EXPECT_EQ(dc.Pixel(x, rc.top + 4), CI(38));
        EXPECT_EQ(dc.Pixel(x, rc.top + 6), CI(38));
        EXPECT_NE(dc.Pixel(x, rc.top + 5), CI(38));
    }
    EXPECT_NE(dc.Pixel(rc.right - 4, rc.top + 4), CI(38));
    EXPECT_NE(dc.Pixel(rc.right - 7, rc.bottom - 3), CI(38));
    // Each bar in the highlight at its top and the frame border at its bottom.
    EXPECT_EQ(dc.Pixel(rc.left + 3, rc.top), CI(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(dc.Pixel(rc.left + 3, rc.bottom - 1), CI(COLOR_3DSHADOW));

    // The last one selected: the client one pixel shorter, no bar below it.
    host.SetCurSel(4);
    host.Layout(CRect(0, 0, 200, 200));
    EXPECT_EQ(Text(host.CXTPTabManager::GetClientRect()), Text(CRect(1, 5 * b + 1, 199, 199)));
}

// Shapes. Every colour the drawing reads gets a code: the 3-D edges E(i), the faces and frames.
constexpr COLORREF E(int i)
{
    return RGB(200, 10 * i, 0);
}
constexpr COLORREF kHeader = RGB(1, 100, 1);
constexpr COLORREF kNormalFace = RGB(2, 2, 150);
constexpr COLORREF kSelectedFace = RGB(3, 150, 150);
constexpr COLORREF kFrame = RGB(150, 4, 150);
constexpr COLORREF kHighlight = RGB(5, 5, 250);
constexpr COLORREF kSelectedText = RGB(6, 60, 6);
constexpr COLORREF kOutline[6] = {RGB(90, 1, 1), RGB(90, 2, 2), RGB(90, 3, 3),
                                  RGB(90, 4, 4), RGB(90, 5, 5), RGB(90, 6, 6)};
constexpr COLORREF kBackground = RGB(7, 7, 7);

class TabShapes : public TabManagerTest
{
protected:
    // One or two tabs in the appearance with the default colours coded; nSelected -1 for none.
    std::unique_ptr<CTabManagerHost> MakeCoded(XTPTabAppearanceStyle appearance, XTPTabPosition position, int nSelected,
                                               int nTabs = 1)
    {
        auto host = std::make_unique<CTabManagerHost>();
        CXTPTabPaintManager* pPaintManager = host->GetPaintManager();
        UseFontOfHeight(pPaintManager, -13);
        pPaintManager->m_bShowIcons = FALSE;
        pPaintManager->m_bDrawFocusRect = FALSE;
        pPaintManager->SetAppearance(appearance);
        pPaintManager->SetColor(xtpTabColorDefault);
        pPaintManager->SetPosition(position);
        CXTPTabPaintManager::CColorSet* pColors = pPaintManager->GetColorSet();
        for (int i = 0; i < 7; ++i)
            pColors->m_csPropertyPage[i].SetCustomValue(E(i + 1));
        for (int i = 0; i < 6; ++i)
        {
            pColors->m_csExcelSelected[i].SetCustomValue(kOutline[i]);
            pColors->m_csExcelNormal[i].SetCustomValue(kOutline[i]);
        }
        pColors->m_clrHeaderFace.SetCustomValue(kHeader, kHeader);
        pColors->m_clrButtonNormal.SetCustomValue(kNormalFace);
        pColors->m_clrButtonSelected.SetCustomValue(kSelectedFace);
        pColors->m_clrFrameBorder.SetCustomValue(kFrame);
        pColors->m_clrBorderHighlight.SetCustomValue(kHighlight);
        pColors->m_clrSelectedText.SetCustomValue(kSelectedText);
        pColors->m_clrControlFace.SetCustomValue(kBackground);
        // Captions out of the way: one blank character.
        std::vector<std::string> captions(nTabs, "  ");
        host->AddTabs(captions);
        host->Layout(CRect(0, 0, 200, 200));
        if (nSelected < 0)
            host->SetSelectedItem(nullptr);
        else
            host->SetCurSel(nSelected);
        m_dc.dc()->FillSolidRect(0, 0, 200, 200, kBackground);
        host->DrawInto(m_dc.dc());
        return host;
    }
    // The pixel (u, v) of a tab's upright figure where its row position puts it.
    COLORREF At(const CTabManagerHost& host, int nItem, int u, int v)
    {
        const CRect rc = host.GetItem(nItem)->GetRect();
        switch (host.GetPosition())
        {
        case xtpTabPositionLeft:
            return m_dc.Pixel(rc.left + v, rc.top + u);
        case xtpTabPositionBottom:
            return m_dc.Pixel(rc.left + u, rc.bottom - 1 - v);
        case xtpTabPositionRight:
            return m_dc.Pixel(rc.right - 1 - v, rc.top + u);
        default:
            return m_dc.Pixel(rc.left + u, rc.top + v);
        }
    }
    static int Depth(const CTabManagerHost& host, int nItem)
    {
        const CRect rc = host.GetItem(nItem)->GetRect();
        return host.IsHorizontalPosition() ? rc.Height() : rc.Width();
    }
    static int Length(const CTabManagerHost& host, int nItem)
    {
        const CRect rc = host.GetItem(nItem)->GetRect();
        return host.IsHorizontalPosition() ? rc.Width() : rc.Height();
    }

    tktest::MemoryDC m_dc{200, 200};
};

const XTPTabPosition kPositions[] = {xtpTabPositionTop, xtpTabPositionBottom, xtpTabPositionLeft, xtpTabPositionRight};

TEST_F(TabShapes, ThePropertyPageEdgesAndTheSelectedJoinLineTurnWithTheRow)
{
    for (XTPTabPosition position : kPositions)
    {
        SCOPED_TRACE(position);
        for (int nSelected : {-1, 0})
        {
            auto host = MakeCoded(xtpTabAppearancePropertyPage, position, nSelected);
            // The selected tab is 2 larger toward the start, the outside and the end.
            const int g = nSelected == 0 ? 2 : 0;
            const int w = Length(*host, 0), h = Depth(*host, 0);
            EXPECT_EQ(At(*host, 0, -g, 6), E(1)) << "start edge";
            EXPECT_EQ(At(*host, 0, 8, -g), E(1)) << "outer edge";
            EXPECT_EQ(At(*host, 0, -g + 1, -g + 1), E(1)) << "corner";
            EXPECT_EQ(At(*host, 0, w + g - 1, 6), E(3)) << "end edge";
            EXPECT_EQ(At(*host, 0, w + g - 2, 6), E(2)) << "inner end edge";
            EXPECT_EQ(At(*host, 0, 8, 6), nSelected == 0 ? kSelectedFace : kNormalFace);
            // The selected tab joins the client: its last line has its face, not the client's edge.
            if (nSelected == 0)
            {
                EXPECT_EQ(At(*host, 0, 8, h - 1), kSelectedFace);
            }
        }
    }
}

TEST_F(TabShapes, The2003TabIsAFacedPolygonWithItsOutlineAndTheSelectedOnesWhiteLines)
{
    for (XTPTabPosition position : kPositions)
    {
        SCOPED_TRACE(position);
        for (BOOL bSelected : {FALSE, TRUE})
        {
            auto host = MakeCoded(xtpTabAppearancePropertyPage2003, position, bSelected ? 0 : -1);
            const int w = Length(*host, 0), h = Depth(*host, 0);
            const COLORREF c1 = bSelected ? E(5) : E(4);
            const COLORREF c2 = bSelected ? RGB(255, 255, 255) : E(6);
            const COLORREF c3 = bSelected ? RGB(255, 255, 255) : E(7);
            const COLORREF face = bSelected ? kSelectedFace : kNormalFace;
            EXPECT_EQ(At(*host, 0, 12, 0), c1) << "outer edge";
            EXPECT_EQ(At(*host, 0, w, 8), c1) << "end edge";
            EXPECT_EQ(At(*host, 0, w - 1, 8), c2) << "inner end edge";
            EXPECT_EQ(At(*host, 0, 12, 1), c3) << "inner outer edge";
            EXPECT_EQ(At(*host, 0, 12, 8), face);
            // The slant at the start: face right of it, nothing of the tab left of it.
            EXPECT_EQ(At(*host, 0, 10 - h, h - 3), face);
            EXPECT_EQ(At(*host, 0, 2 - h, h - 3), kHeader);
            EXPECT_EQ(At(*host, 0, 12, -1), kHeader) << "nothing outside";
            // The selected tab's line over the client's edge.
            if (bSelected)
            {
                EXPECT_EQ(At(*host, 0, 12, h - 1), face);
            }
        }
    }
}

TEST_F(TabShapes, SlantedTabsAreTheSameFigureInEveryRowPosition)
{
    // A row at the bottom, left or right draws the figure of a top row turned: pixel for pixel the
    // same face and outline, the face meeting its outline on every side.
    // (The Excel tab's bottom row differs on purpose: its flat edges take other colours.)
    const std::pair<XTPTabAppearanceStyle, std::vector<XTPTabPosition>> kShapes[] = {
        {xtpTabAppearancePropertyPage2003, {xtpTabPositionBottom, xtpTabPositionLeft, xtpTabPositionRight}},
        {xtpTabAppearanceVisualStudio2005, {xtpTabPositionBottom, xtpTabPositionLeft, xtpTabPositionRight}},
        {xtpTabAppearanceExcel, {xtpTabPositionLeft, xtpTabPositionRight}},
    };
    for (const auto& [appearance, positions] : kShapes)
    {
        for (int nSelected : {-1, 0})
        {
            SCOPED_TRACE(::testing::Message() << "appearance " << appearance << ", selected " << nSelected);
            // Every tab 40 long, whatever its caption measures across a turned row.
            auto make = [&](XTPTabPosition position)
            {
                auto host = MakeCoded(appearance, position, nSelected);
                host->GetPaintManager()->SetLayout(xtpTabLayoutFixed);
                host->GetPaintManager()->m_nFixedTabWidth = 40;
                host->Layout(CRect(0, 0, 200, 200));
                m_dc.dc()->FillSolidRect(0, 0, 200, 200, kBackground);
                host->DrawInto(m_dc.dc());
                return host;
            };
            auto top = make(xtpTabPositionTop);
            const int w = Length(*top, 0), h = Depth(*top, 0);
            std::vector<COLORREF> upright;
            for (int v = 0; v < h; ++v)
            {
                for (int u = -h; u < w + h; ++u)
                    upright.push_back(At(*top, 0, u, v));
            }
            for (XTPTabPosition position : positions)
            {
                SCOPED_TRACE(position);
                auto turned = make(position);
                ASSERT_EQ(Length(*turned, 0), w);
                ASSERT_EQ(Depth(*turned, 0), h);
                int nDifferent = 0;
                size_t i = 0;
                for (int v = 0; v < h; ++v)
                {
                    for (int u = -h; u < w + h; ++u, ++i)
                    {
                        if (At(*turned, 0, u, v) != upright[i] && nDifferent++ < 3)
                            ADD_FAILURE() << "figure pixel (" << u << ", " << v << ")";
                    }
                }
                EXPECT_EQ(nDifferent, 0);
            }
        }
    }
}

TEST_F(TabShapes, TheExcelTrapezoidTakesTheOutlineColoursAndABottomRowMirrorsIt)
{
    for (XTPTabPosition position : {xtpTabPositionTop, xtpTabPositionBottom})
    {
        SCOPED_TRACE(position);
        const BOOL bBottom = position == xtpTabPositionBottom;
        auto host = MakeCoded(xtpTabAppearanceExcel, position, 0, 2);
        const CRect rc = host->GetItem(1)->GetRect();
        const int b = rc.Height() - 1;
        const int d = b / 2;
        const int l = -(d / 2), r = rc.Width() - d / 2;
        // The flat edge: colour 1 outside, 4 inside (2 and 6 on a bottom row).
        EXPECT_EQ(At(*host, 1, (l + r) / 2 + d / 2, 0), bBottom ? kOutline[1] : kOutline[0]);
        EXPECT_EQ(At(*host, 1, (l + r) / 2 + d / 2, 1), bBottom ? kOutline[5] : kOutline[3]);
        // The slanted sides keep 1 at the start and 3 at the end.
        EXPECT_EQ(At(*host, 0, l + d / 2, b - 1 - 2 * (d / 2)), kOutline[0]);
        EXPECT_EQ(At(*host, 1, r + d / 2, 2 * (d / 2)), kOutline[2]);
        EXPECT_EQ(At(*host, 1, (l + r) / 2, b / 2 + 1), kNormalFace);
        // The selected tab's base line merges with the client.
        EXPECT_EQ(At(*host, 0, rc.Width() / 2, b), kSelectedFace);
    }
}

TEST_F(TabShapes, AnExcelLineWithoutValueIsLeftUndrawn)
{
    auto host = std::make_unique<CTabManagerHost>();
    // The default colours give the unselected tabs' inner lines no value.
    CXTPTabPaintManager* pPaintManager = host->GetPaintManager();
    pPaintManager->m_bShowIcons = FALSE;
    pPaintManager->SetAppearance(xtpTabAppearanceExcel);
    pPaintManager->SetColor(xtpTabColorDefault);
    ASSERT_EQ(pPaintManager->GetColorSet()->m_csExcelNormal[3], XTP_TABCOLOR_NONE);
    host->AddTabs({"  ", "  "});
    host->Layout(CRect(0, 0, 200, 100));
    host->SetCurSel(0);
    tktest::MemoryDC dc(200, 100);
    host->DrawInto(dc.dc());
    const CRect rc = host->GetItem(1)->GetRect();
    const int x = rc.left + rc.Width() / 2;
    EXPECT_EQ(dc.Pixel(x, rc.top), CI(COLOR_BTNTEXT));
    EXPECT_EQ(dc.Pixel(x, rc.top + 1), CI(COLOR_WINDOW)) << "the face, no line over it";
}

TEST_F(TabShapes, TheVisualStudio2005PolygonHasItsOutlineAndFace)
{
    for (XTPTabPosition position : kPositions)
    {
        SCOPED_TRACE(position);
        auto host = MakeCoded(xtpTabAppearanceVisualStudio2005, position, -1);
        const int w = Length(*host, 0), h = Depth(*host, 0);
        const int d = h / 2, t = h - 2 * d;
        EXPECT_EQ(At(*host, 0, w / 2, t), E(4)) << "outline";
        EXPECT_EQ(At(*host, 0, w / 2, t + 1), E(7)) << "inner line";
        EXPECT_EQ(At(*host, 0, w - 5, t + 2), E(6)) << "end's inner line";
        EXPECT_EQ(At(*host, 0, w / 2, t + 6), kNormalFace);
        EXPECT_EQ(At(*host, 0, w / 2, t - 1), kHeader);
        // The long slants: face inside both ends near the base, header beyond them.
        EXPECT_EQ(At(*host, 0, 2 - d, h - 2), kHeader);
        EXPECT_EQ(At(*host, 0, w + d, h - 2), kHeader);
    }
}

TEST_F(TabShapes, VisualStudioSeparatesTabsAndRaisesTheSelectedOne)
{
    auto host = MakeCoded(xtpTabAppearanceVisualStudio, xtpTabPositionTop, 0, 2);
    const CRect sel = host->GetItem(0)->GetRect();
    const CRect other = host->GetItem(1)->GetRect();
    // The separator at the far end, 2 short of each end of the band.
    EXPECT_EQ(m_dc.Pixel(other.right - 1, other.top + 2), kFrame);
    EXPECT_EQ(m_dc.Pixel(other.right - 1, other.bottom - 3), kFrame);
    EXPECT_NE(m_dc.Pixel(other.right - 1, other.top + 1), kFrame);
    EXPECT_NE(m_dc.Pixel(other.right - 1, other.bottom - 2), kFrame);
    // The selected one: highlight at top and left, the selected text colour at the right.
    EXPECT_EQ(m_dc.Pixel(sel.left + 5, sel.top), kHighlight);
    EXPECT_EQ(m_dc.Pixel(sel.left, sel.top + 5), kHighlight);
    EXPECT_EQ(m_dc.Pixel(sel.right - 1, sel.top + 5), kSelectedText);
    // Its bottom line lies past the header, clipped away: the tab runs into the client.
    EXPECT_EQ(m_dc.Pixel(sel.left + 5, sel.bottom - 1), kSelectedFace);
    EXPECT_EQ(m_dc.Pixel(sel.left + 5, sel.top + 5), kSelectedFace);
}

TEST_F(TabShapes, FlatFacesGrowByOnePixelAndTheSelectedOneReachesTheClient)
{
    for (XTPTabPosition position : {xtpTabPositionTop, xtpTabPositionRight})
    {
        SCOPED_TRACE(position);
        auto host = MakeCoded(xtpTabAppearanceFlat, position, 0, 2);
        const int w = Length(*host, 1), h = Depth(*host, 1);
        // The unselected tab: framed, its frame one pixel past its end.
        EXPECT_EQ(At(*host, 1, w, 5), kFrame);
        EXPECT_EQ(At(*host, 1, 0, 5), kFrame);
        EXPECT_EQ(At(*host, 1, 5, 0), kFrame);
        EXPECT_EQ(At(*host, 1, 5, h - 1), kFrame);
        EXPECT_EQ(At(*host, 1, 5, 5), kNormalFace);
        // The selected one open toward the client, its face one pixel into it.
        EXPECT_EQ(At(*host, 0, 5, h), kSelectedFace);
    }
}

TEST_F(TabShapes, StateButtonsAreEtchedApartAndTheSelectedOneFilled)
{
    auto host = MakeCoded(xtpTabAppearanceStateButtons, xtpTabPositionTop, 0, 2);
    const CRect other = host->GetItem(1)->GetRect();
    EXPECT_EQ(m_dc.Pixel(other.right - 2, other.top + 5), CI(COLOR_3DSHADOW));
    EXPECT_EQ(m_dc.Pixel(other.right - 1, other.top + 5), CI(COLOR_3DHIGHLIGHT));
    EXPECT_NE(m_dc.Pixel(other.right - 2, other.top + 1), CI(COLOR_3DSHADOW));
    // The default selected face has no value: the checkerboard of face and highlight.
    const CRect sel = host->GetItem(0)->GetRect();
    const COLORREF a = m_dc.Pixel(sel.left + 5, sel.top + 5), b = m_dc.Pixel(sel.left + 6, sel.top + 5);
    EXPECT_NE(a, b);
    EXPECT_TRUE((a == CI(COLOR_3DFACE) && b == CI(COLOR_3DHIGHLIGHT)) ||
                (b == CI(COLOR_3DFACE) && a == CI(COLOR_3DHIGHLIGHT)));
    EXPECT_EQ(m_dc.Pixel(sel.left, sel.top), CI(COLOR_3DSHADOW)) << "the button border's first colour";
}

TEST_F(TabShapes, FillClientFillsHeaderAndFramesTheClientBySetAndFrameStyle)
{
    struct Case
    {
        XTPTabAppearanceStyle appearance;
        XTPTabClientFrame frame;
        COLORREF top, bottom; // the client's top and bottom lines
        BOOL bFilled;         // the client filled by the colour set
    } cases[] = {
        {xtpTabAppearanceFlat, xtpTabFrameBorder, kFrame, kFrame, TRUE},
        {xtpTabAppearanceFlat, xtpTabFrameSingleLine, kFrame, kSelectedFace, TRUE},
        {xtpTabAppearanceExcel, xtpTabFrameNone, kHeader, kBackground, FALSE},
        {xtpTabAppearanceVisualStudio, xtpTabFrameBorder, kHighlight, kSelectedText, TRUE},
        {xtpTabAppearanceVisualStudio, xtpTabFrameSingleLine, kHighlight, kBackground, FALSE},
        {xtpTabAppearancePropertyPage2003, xtpTabFrameBorder, E(5), E(5), TRUE},
        {xtpTabAppearanceVisualStudio2005, xtpTabFrameSingleLine, E(5), kBackground, FALSE},
        {xtpTabAppearanceStateButtons, xtpTabFrameBorder, kBackground, kBackground, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.appearance << " " << c.frame);
        auto coded = MakeCoded(c.appearance, xtpTabPositionTop, 0);
        coded->GetPaintManager()->m_clientFrame = c.frame;
        m_dc.dc()->FillSolidRect(0, 0, 200, 200, kBackground);
        coded->DrawInto(m_dc.dc());
        const CRect rcClient =
            coded->GetPaintManager()->GetAppearanceSet()->GetClientRect(CRect(0, 0, 200, 200), coded.get());
        EXPECT_EQ(m_dc.Pixel(150, rcClient.top), c.top);
        EXPECT_EQ(m_dc.Pixel(150, rcClient.bottom - 1), c.bottom);
        EXPECT_EQ(m_dc.Pixel(150, 100), c.bFilled ? kSelectedFace : kBackground);
        if (c.appearance != xtpTabAppearanceStateButtons)
        {
            EXPECT_EQ(m_dc.Pixel(150, rcClient.top - 3), kHeader) << "the header";
        }
    }
}

} // namespace
} // namespace tabtest
