// The skinned theme's gallery paint manager on a real gallery with the coded image set: the side
// buttons' state table, labels and the gallery's background.
#include "tests/toolkit/themes/Office2007ThemeSupport.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGallery.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGalleryItems.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/themes/XTPControlGalleryOffice2007Theme.h"

namespace themetest
{
namespace
{

using imageset::Piece;

// Puts a 100 by 60 gallery on a top bar and fills it with thirty items of 30 by 20. At most three
// fit side by side, so there are at least ten rows, 200 pixels against 60 visible, and the tests
// have something to scroll.
class Office2007Gallery : public Office2007Test
{
protected:
    void SetUp() override
    {
        Office2007Test::SetUp();
        m_pTheme = UseOffice2007();
        ASSERT_TRUE(m_site.CreateSite());
        m_bar.SetSite(&m_site);
        m_bar.SetPosition(xtpBarTop);
        ASSERT_TRUE(cbtest::CreateBarWindow(m_bar, CRect(0, 0, 300, 250)));
        m_pAction = m_actions.Add(100);
        // The gallery is never handed these items itself; it reaches them through the action they
        // are created on, which SetAction passes to it below.
        m_pItems = CXTPControlGalleryItems::CreateItems(m_pAction);
        m_pItems->SetItemSize(CSize(30, 20));
        for (int i = 0; i < 30; i++)
            m_pItems->AddItem(1000 + i, std::to_string(i).c_str());
        m_pGallery = new CXTPControlGallery;
        m_bar.GetControls()->AddControl(m_pGallery);
        m_pGallery->SetAction(m_pAction);
        m_pGallery->ShowBorders(FALSE);
        CXTPPopupBar* pDropDown = CXTPPopupBar::CreatePopupBar(nullptr);
        m_pGallery->SetCommandBar(pDropDown);
        // Gives up the creating reference. This has to follow SetCommandBar: released earlier, the
        // popup could be gone before the gallery receives it.
        pDropDown->InternalRelease();
        m_pGallery->ShowScrollBar(TRUE);
        m_pGallery->SetRect(CRect(0, 0, 100, 60));
    }
    void TearDown() override
    {
        m_bar.DestroyBar();
        m_site.DestroyWindow();
        Office2007Test::TearDown();
    }
    CXTPControlGalleryOffice2007Theme* Manager()
    {
        return static_cast<CXTPControlGalleryOffice2007Theme*>(m_pTheme->GetGalleryPaintManager());
    }

    CXTPOffice2007Theme* m_pTheme = nullptr;
    cbtest::CRecordingSite m_site;
    CXTPCommandBar m_bar;
    CXTPControlActions m_actions{nullptr};
    CXTPControlAction* m_pAction = nullptr;
    CXTPControlGalleryItems* m_pItems = nullptr;
    CXTPControlGallery* m_pGallery = nullptr;
};

TEST_F(Office2007Gallery, SideButtonStates)
{
    // Buttons 15 wide at the right edge (85 ... 100): up 0 ... 21, down 21 ... 40, open 40 ... 60.
    struct Case
    {
        const char* name;
        int nScroll, nHot, nPressed;
        BOOL bEnabled;
        // Expected image bands: 0 idle, 1 while another button is hot or pressed, 2 hot, 3
        // pressed, 4 unable to act. With the down button hot at scroll 0, up shows 4, down 2 and
        // open 1. A disabled gallery shows 4 on all three, even with a hot button.
        int nUp, nDown, nOpen;
    };
    // A scroll of 1000 lies past the end for any layout, since even one item per row gives only 30
    // * 20 = 600. The row therefore relies on ScrollTo limiting the position.
    const Case cases[] = {
        {"at the top", 0, 0, 0, TRUE, 4, 0, 0},
        {"down hot", 0, XTP_HTSCROLLDOWN, 0, TRUE, 4, 2, 1},
        {"down pressed", 20, 0, XTP_HTSCROLLDOWN, TRUE, 1, 3, 1},
        {"open hot, scrolled", 20, XTP_HTSCROLLPOPUP, 0, TRUE, 1, 1, 2},
        {"at the end", 1000, 0, 0, TRUE, 0, 4, 0},
        {"disabled", 20, XTP_HTSCROLLUP, 0, FALSE, 4, 4, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pGallery->SetEnabled(c.bEnabled);
        m_pGallery->ScrollTo(c.nScroll);
        m_pGallery->SetHotHit(c.nHot);
        // The pressed code is set on both sides of CalcScrollBar, so the recalculation runs with
        // it and the drawing sees it whatever the recalculation leaves in ht.
        m_pGallery->GetScrollBarPosInfo()->ht = c.nPressed;
        m_pGallery->CalcScrollBar();
        m_pGallery->GetScrollBarPosInfo()->ht = c.nPressed;
        tktest::MemoryDC dc(120, 80);
        Manager()->DrawPopupScrollButtons(dc.dc(), m_pGallery);
        // Column 86 is the second column of each button, inside its unstretched left margin; rows
        // 10, 30 and 50 fall well inside the three buttons.
        EXPECT_EQ(Describe(DecodeAt(dc, 86, 10)), Coded("CONTROLGALLERYUP", c.nUp, Piece::Left));
        EXPECT_EQ(Describe(DecodeAt(dc, 86, 30)), Coded("CONTROLGALLERYDOWN", c.nDown, Piece::Left));
        EXPECT_EQ(Describe(DecodeAt(dc, 86, 50)), Coded("CONTROLGALLERYPOPUP", c.nOpen, Piece::Left));
        EXPECT_EQ(dc.Pixel(84, 10), RGB(1, 2, 3)) << "15 wide in the 16-pixel column";
    }

    // Without the images nothing is drawn.
    XTPOffice2007Images()->SetHandle(NULL);
    // Clears the image set the earlier draws depend on, so it has to come after the table. The
    // gallery is still disabled and scrolled to 20 from the last case.
    tktest::MemoryDC none(120, 80);
    Manager()->DrawPopupScrollButtons(none.dc(), m_pGallery);
    EXPECT_EQ(none.Pixel(92, 10), RGB(1, 2, 3));
}

TEST_F(Office2007Gallery, LabelAndBackground)
{
    CXTPControlGalleryItem* pLabel = m_pItems->AddLabel("Heading");
    tktest::MemoryDC label(120, 30);
    Manager()->DrawLabel(label.dc(), pLabel, CRect(0, 0, 100, 19));
    // Column 98 is right of the short caption, so it shows the plain label background. Row 18 is
    // the last of the 19 rows and holds a line in a fixed grey, not a colour from the INI text.
    EXPECT_EQ(Color(label.Pixel(98, 2)), Color(CodedKey("Toolbar", "ControlLabel")));
    EXPECT_EQ(Color(label.Pixel(50, 18)), Color(RGB(197, 197, 197)));
    EXPECT_EQ(Color(label.Pixel(5, 9)), Color(CodedKey("Toolbar", "ControlLabel"))) << "the caption starts 10 in";

    // On a tool bar: the normal colour, the selected one while selected; the border colour.
    m_pGallery->ShowBorders(TRUE);
    tktest::MemoryDC normal(120, 80);
    Manager()->FillControl(normal.dc(), m_pGallery, CRect(0, 0, 100, 60));
    EXPECT_EQ(Color(normal.Pixel(50, 30)), Color(CodedKey("Toolbar", "ControlGalleryNormal")));
    EXPECT_EQ(Color(normal.Pixel(0, 30)), Color(CodedKey("Toolbar", "ControlGalleryBorder")));
    m_pGallery->OnSetSelected(TRUE);
    tktest::MemoryDC selected(120, 80);
    Manager()->FillControl(selected.dc(), m_pGallery, CRect(0, 0, 100, 60));
    EXPECT_EQ(Color(selected.Pixel(50, 30)), Color(CodedKey("Toolbar", "ControlGallerySelected")));
}

} // namespace
} // namespace themetest
