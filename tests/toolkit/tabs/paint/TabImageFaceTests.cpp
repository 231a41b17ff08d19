// The Office 2007 faces of the two image-set appearances, with the coded image set: each band and
// margin of an image has a colour that names it, so a pixel tells which image, state and piece
// drew it.
#include "tests/toolkit/tabs/TabManagerTestSupport.h"

#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "toolkit/common/images/XTPOffice2007Images.h"

namespace tabtest
{
namespace
{

using imageset::Piece;
using vextest::Color;

class TabImageFaces : public TabManagerTest
{
protected:
    // Three tabs, the second selected, in the appearance at the position.
    std::unique_ptr<CTabManagerHost> Make(XTPTabAppearanceStyle appearance, XTPTabPosition position, BOOL bImages)
    {
        if (bImages)
        {
            EXPECT_TRUE(XTPOffice2007Images()->SetHandle(tktest::CodedSetModule()));
        }
        else
        {
            XTPOffice2007Images()->SetHandle(NULL, "NO_SUCH_INI");
        }
        auto host = std::make_unique<CTabManagerHost>();
        CXTPTabPaintManager* pPaintManager = host->GetPaintManager();
        pPaintManager->m_bShowIcons = FALSE;
        pPaintManager->m_bDrawFocusRect = FALSE;
        pPaintManager->SetAppearance(appearance);
        pPaintManager->SetPosition(position);
        pPaintManager->GetColorSet()->m_clrControlFace.SetCustomValue(kBackground);
        host->AddTabs({"  ", "  ", "  "});
        host->Layout(CRect(0, 0, 300, 200));
        host->SetCurSel(1);
        return host;
    }
    void Draw(CTabManagerHost& host)
    {
        m_dc.dc()->FillSolidRect(0, 0, 300, 200, kBackground);
        host.DrawInto(m_dc.dc());
    }
    // The pixel (u, v) of a tab's upright figure where its row position puts it.
    COLORREF At(const CTabManagerHost& host, const CRect& rc, int u, int v)
    {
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

    static constexpr COLORREF kBackground = RGB(250, 250, 7);
    tktest::MemoryDC m_dc{300, 200};
};

TEST_F(TabImageFaces, NothingOfATabIsDrawnWithoutTheImageSet)
{
    for (XTPTabAppearanceStyle appearance : {xtpTabAppearancePropertyPage2007, xtpTabAppearancePropertyPageAccess2007})
    {
        SCOPED_TRACE(appearance);
        auto host = Make(appearance, xtpTabPositionTop, FALSE);
        host->GetItem(0)->SetCaption("Caption");
        Draw(*host);
        // Each tab shows the header's fill (a solid colour, or the background) down to the client.
        const COLORREF clrHeader = m_dc.Pixel(299, 5);
        const int nClientTop =
            host->GetPaintManager()->GetAppearanceSet()->GetClientRect(CRect(0, 0, 300, 200), host.get()).top;
        for (int i = 0; i < 3; ++i)
        {
            const CRect rc = host->GetItem(i)->GetRect();
            int nDrawn = 0;
            for (int y = rc.top; y < nClientTop; ++y)
            {
                for (int x = rc.left; x < rc.right; ++x)
                    nDrawn += m_dc.Pixel(x, y) != clrHeader;
            }
            EXPECT_EQ(nDrawn, 0) << i;
        }
    }
}

TEST_F(TabImageFaces, RibbonTabsShowOnlyForTheSelectedOrHotTabBySixStates)
{
    struct Case
    {
        BOOL bActive;
        int nHot; // -1 none
        int nSelectedState, nHotState;
    } cases[] = {
        {FALSE, -1, 3, -1},
        {FALSE, 1, 4, -1},
        {TRUE, 1, 5, -1},
        {FALSE, 2, 3, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.bActive << " " << c.nHot);
        auto host = Make(xtpTabAppearancePropertyPage2007, xtpTabPositionTop, TRUE);
        host->m_bFocused = c.bActive;
        if (c.nHot >= 0)
            host->SetHighlighted(host->GetItem(c.nHot), NULL);
        Draw(*host);
        const CRect rcSel = host->GetItem(1)->GetRect();
        const int nState = c.nSelectedState;
        EXPECT_EQ(Color(m_dc.Pixel(rcSel.CenterPoint().x, rcSel.CenterPoint().y)),
                  Color(tktest::CodedPiece("RIBBONTAB", nState, Piece::Centre)));
        // The 5-pixel corners unstretched; the magenta corner pixel left out.
        EXPECT_EQ(Color(m_dc.Pixel(rcSel.left + 4, rcSel.top + 2)),
                  Color(tktest::CodedPiece("RIBBONTAB", nState, Piece::TopLeft)));
        EXPECT_EQ(Color(m_dc.Pixel(rcSel.left + 5, rcSel.top + 2)),
                  Color(tktest::CodedPiece("RIBBONTAB", nState, Piece::Top)));
        EXPECT_EQ(Color(m_dc.Pixel(rcSel.right - 5, rcSel.bottom - 5)),
                  Color(tktest::CodedPiece("RIBBONTAB", nState, Piece::BottomRight)));
        // The others show the header.
        const COLORREF clrHeader = host->GetPaintManager()->GetColorSet()->m_clrHeaderFace.clrLight;
        const CRect rcLast = host->GetItem(2)->GetRect();
        EXPECT_EQ(Color(m_dc.Pixel(rcLast.CenterPoint().x, rcLast.CenterPoint().y)),
                  Color(c.nHotState < 0 ? clrHeader : tktest::CodedPiece("RIBBONTAB", c.nHotState, Piece::Centre)));
        const CRect rcFirst = host->GetItem(0)->GetRect();
        EXPECT_EQ(Color(m_dc.Pixel(rcFirst.CenterPoint().x, rcFirst.CenterPoint().y)), Color(clrHeader));
    }
}

TEST_F(TabImageFaces, RowsAtTheSidesAndBottomDrawTheFaceTurned)
{
    for (XTPTabPosition position : {xtpTabPositionLeft, xtpTabPositionBottom, xtpTabPositionRight})
    {
        SCOPED_TRACE(position);
        auto host = Make(xtpTabAppearancePropertyPage2007, position, TRUE);
        Draw(*host);
        const CRect rc = host->GetItem(1)->GetRect();
        // The upright figure's top edge lies at the row's outer edge, its start at the row start.
        EXPECT_EQ(Color(At(*host, rc, 12, 2)), Color(tktest::CodedPiece("RIBBONTAB", 3, Piece::Top)));
        EXPECT_EQ(Color(At(*host, rc, 2, 12)), Color(tktest::CodedPiece("RIBBONTAB", 3, Piece::Left)));
        EXPECT_EQ(Color(At(*host, rc, 3, 2)), Color(tktest::CodedPiece("RIBBONTAB", 3, Piece::TopLeft)));
    }
}

TEST_F(TabImageFaces, AccessTabsDrawEveryTabLengthenedByFourStates)
{
    auto host = Make(xtpTabAppearancePropertyPageAccess2007, xtpTabPositionTop, TRUE);
    host->SetHighlighted(host->GetItem(2), NULL);
    Draw(*host);
    const int h = host->GetPaintManager()->GetAppearanceSet()->GetRowHeight();
    ASSERT_GE(h, 24);
    // Each tab's own face past the lengthened end of the one before it.
    const int nStates[] = {0, 2, 1};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const CRect rc = host->GetItem(i)->GetRect();
        EXPECT_EQ(Color(m_dc.Pixel(rc.left + 13, rc.CenterPoint().y)),
                  Color(tktest::CodedPiece("ACCESSTAB", nStates[i], Piece::Centre)));
    }
    // The last tab reaches h / 2 - 1 past its end, its right margin of 22 at its size.
    const CRect rc = host->GetItem(2)->GetRect();
    const int nEnd = rc.right + h / 2 - 1;
    EXPECT_EQ(Color(m_dc.Pixel(nEnd - 1, rc.CenterPoint().y)), Color(tktest::CodedPiece("ACCESSTAB", 1, Piece::Right)));
    EXPECT_EQ(Color(m_dc.Pixel(nEnd - 22, rc.CenterPoint().y)),
              Color(tktest::CodedPiece("ACCESSTAB", 1, Piece::Right)));
    EXPECT_EQ(Color(m_dc.Pixel(nEnd - 23, rc.CenterPoint().y)),
              Color(tktest::CodedPiece("ACCESSTAB", 1, Piece::Centre)));
    EXPECT_NE(Color(m_dc.Pixel(nEnd, rc.CenterPoint().y)), Color(tktest::CodedPiece("ACCESSTAB", 1, Piece::Right)));
}

TEST_F(TabImageFaces, TheRibbonGroupsFrameTheClient)
{
    auto host = Make(xtpTabAppearancePropertyPage2007, xtpTabPositionTop, TRUE);
    Draw(*host);
    const CRect rcClient =
        host->GetPaintManager()->GetAppearanceSet()->GetClientRect(CRect(0, 0, 300, 200), host.get());
    EXPECT_EQ(Color(m_dc.Pixel(rcClient.CenterPoint().x, rcClient.CenterPoint().y)),
              Color(tktest::CodedPiece("RIBBONGROUPS", 0, Piece::Centre)));
    EXPECT_EQ(Color(m_dc.Pixel(rcClient.CenterPoint().x, rcClient.top + 3)),
              Color(tktest::CodedPiece("RIBBONGROUPS", 0, Piece::Top)));
    // The header in the header face.
    EXPECT_EQ(Color(m_dc.Pixel(250, 0)), Color(host->GetPaintManager()->GetColorSet()->m_clrHeaderFace.clrLight));
}

} // namespace
} // namespace tabtest
