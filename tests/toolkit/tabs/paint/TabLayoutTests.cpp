// The paint manager's layouts with the numbers worked out by hand: shrink-to-fit, several rows,
// the fixed, compressed and rotated styles, hidden tabs, and the margins for every position.
#include "tests/toolkit/tabs/TabManagerTestSupport.h"

namespace tabtest
{
namespace
{

// The property page whose tabs are as long as their data says, so that layouts get exact lengths.
class CFixedLengths : public CXTPTabPaintManager::CAppearanceSetPropertyPage
{
public:
    int GetItemLength(CDC*, CXTPTabManagerItem* pItem) override { return (int)pItem->GetData(); }
    void SetBottomMargin(int nBottom) { m_rcHeaderMargin.bottom = nBottom; }
};

class TabLayout : public TabManagerTest
{
protected:
    // A host with tabs of these lengths (row height 20: the icon's 16 + 4).
    std::unique_ptr<CTabManagerHost> MakeHost(const std::vector<int>& lengths)
    {
        auto host = std::make_unique<CTabManagerHost>();
        host->GetPaintManager()->SetAppearanceSet(new CFixedLengths());
        for (int nLength : lengths)
            host->AddItem(-1)->SetData(nLength);
        return host;
    }
};

TEST_F(TabLayout, ShrinkToFitGivesTheShortTabsTheirLengthAndSharesTheRest)
{
    struct Case
    {
        std::vector<int> lengths;
        int nAvailable;
        std::vector<int> expected;
    } cases[] = {
        {{30, 50, 90}, 120, {30, 45, 45}},
        {{90, 30, 50}, 120, {45, 30, 45}},
        {{200}, 120, {120}},
        {{10, 20}, 100, {10, 20}},
        {{40, 40, 40}, 100, {33, 33, 34}},
        // No room at all: nothing goes below 0.
        {{40, 40, 40}, 0, {0, 0, 0}},
        {{50, 60}, -20, {0, 0}},
        {{50}, -20, {0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nAvailable);
        auto host = MakeHost(c.lengths);
        host->Layout(CRect(0, 0, 1000, 100));
        host->GetPaintManager()->ShrinkItemsToFit(host.get(), c.nAvailable);
        EXPECT_EQ(host->ItemLengths(), c.expected);
    }
}

TEST_F(TabLayout, TheShrinkStyleFitsTheRowInTheControl)
{
    auto host = MakeHost({30, 50, 90});
    host->GetPaintManager()->SetLayout(xtpTabLayoutSizeToFit);
    // 120 free between the header margins (2 and 6).
    host->Layout(CRect(0, 0, 128, 100));
    EXPECT_EQ(host->ItemLengths(), (std::vector<int>{30, 45, 45}));
    EXPECT_EQ(host->ItemRects(),
              (std::vector<CRect>{CRect(2, 3, 32, 23), CRect(32, 3, 77, 23), CRect(77, 3, 122, 23)}));
    // The close button, always shown, takes its width off first.
    host->FindNavigateButton(xtpTabNavigateButtonClose)->SetFlags(xtpTabNavigateButtonAlways);
    host->Reposition();
    EXPECT_EQ(host->ItemLengths(), (std::vector<int>{30, 38, 38}));
    // The arrows never show in this style unless always.
    EXPECT_TRUE(host->FindNavigateButton(xtpTabNavigateButtonLeft)->GetRect().IsRectEmpty());
    EXPECT_TRUE(host->FindNavigateButton(xtpTabNavigateButtonRight)->GetRect().IsRectEmpty());
}

TEST_F(TabLayout, TheArrowsShowOnceTheTabsPassTheRowsEndByMoreThanAPixel)
{
    // Tabs 200 long; the row is the control less its last pixel, its end margin 6. The arrows
    // show when 200 - 1 > (width - 1) - 6, that is below a width of 206.
    struct Case
    {
        int nWidth;
        BOOL bShown;
    } cases[] = {{207, FALSE}, {206, FALSE}, {205, TRUE}, {150, TRUE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nWidth);
        auto host = MakeHost({100, 100});
        host->Layout(CRect(0, 0, c.nWidth, 100));
        EXPECT_EQ(host->FindNavigateButton(xtpTabNavigateButtonRight)->IsVisible(), c.bShown);
        EXPECT_EQ(host->FindNavigateButton(xtpTabNavigateButtonLeft)->IsVisible(), c.bShown);
    }
}

TEST_F(TabLayout, FiveTabsOf60In200MakeTwoBalancedJustifiedRows)
{
    auto host = MakeHost({60, 60, 60, 60, 60});
    host->GetPaintManager()->SetLayout(xtpTabLayoutMultiRow);
    host->GetPaintManager()->m_bMultiRowFixedSelection = TRUE;
    // Free width 200: the control less the margins (2 + 6) and the header's last pixel.
    host->Layout(CRect(0, 0, 209, 150));
    ASSERT_EQ(host->GetRowIndexer()->GetRowCount(), 2);
    EXPECT_EQ(host->ItemLengths(), (std::vector<int>{100, 100, 66, 67, 67}));
    // Row 0 lies next to the client; row 1 above it, overlapping by 2.
    EXPECT_EQ(host->ItemRects(),
              (std::vector<CRect>{CRect(2, 21, 102, 41), CRect(102, 21, 202, 41), CRect(2, 3, 68, 23),
                                  CRect(68, 3, 135, 23), CRect(135, 3, 202, 23)}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(host->GetItem(i)->GetItemRow(), i < 2 ? 0 : 1);
    // The header: two rows of 20 overlapping by 2, with the margins.
    EXPECT_EQ(host->GetHeaderRect().Height(), 20 + 20 - 2 + 3);
    EXPECT_EQ(host->CXTPTabManager::GetClientRect().top, host->GetHeaderRect().bottom - 1 + 2);
}

TEST_F(TabLayout, SeveralRowsStackAwayFromTheClientInEveryPosition)
{
    // Row 0 next to the client, row 1 one row further out, overlapping it by 2; across the row:
    // the band [start, start + 20) of each row in a control 150 deep.
    struct Case
    {
        XTPTabPosition position;
        int nRow0, nRow1;
    } cases[] = {
        {xtpTabPositionTop, 3 + 18, 3},
        {xtpTabPositionLeft, 3 + 18, 3},
        {xtpTabPositionBottom, 150 - 3 - 40 + 2, 150 - 3 - 40 + 2 + 18},
        {xtpTabPositionRight, 150 - 3 - 40 + 2, 150 - 3 - 40 + 2 + 18},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        auto host = MakeHost({60, 60, 60, 60, 60});
        host->GetPaintManager()->SetLayout(xtpTabLayoutMultiRow);
        host->GetPaintManager()->m_bMultiRowFixedSelection = TRUE;
        host->GetPaintManager()->SetPosition(c.position);
        const BOOL bHorizontal = host->IsHorizontalPosition();
        host->Layout(bHorizontal ? CRect(0, 0, 209, 150) : CRect(0, 0, 150, 209));
        ASSERT_EQ(host->GetRowIndexer()->GetRowCount(), 2);
        for (int i = 0; i < 5; ++i)
        {
            const CRect rc = host->GetItem(i)->GetRect();
            EXPECT_EQ(bHorizontal ? rc.top : rc.left, i < 2 ? c.nRow0 : c.nRow1) << i;
            EXPECT_EQ(bHorizontal ? rc.Height() : rc.Width(), 20) << i;
        }
    }
}

TEST_F(TabLayout, SelectingInTheUpperRowMovesThatRowNextToTheClient)
{
    auto host = MakeHost({60, 60, 60, 60, 60});
    host->GetPaintManager()->SetLayout(xtpTabLayoutMultiRow);
    host->Layout(CRect(0, 0, 209, 150));
    host->SetCurSel(3);
    EXPECT_EQ(host->GetItem(3)->GetItemRow(), 0);
    EXPECT_EQ(host->GetItem(3)->GetRect().top, 21);
    EXPECT_EQ(host->GetItem(0)->GetItemRow(), 1);
    EXPECT_EQ(host->GetItem(0)->GetRect().top, 3);
    // Kept where it is when asked to.
    host->GetPaintManager()->m_bMultiRowFixedSelection = TRUE;
    host->Reposition();
    EXPECT_EQ(host->GetItem(3)->GetRect().top, 3);
}

TEST_F(TabLayout, EveryTabGetsARowEvenOneWiderThanTheRow)
{
    // Justification off: every row may take the full width; a tab wider than a row still gets a
    // row of its own, and no tab is left without one.
    auto host = MakeHost({150, 250, 30, 150});
    host->GetPaintManager()->SetLayout(xtpTabLayoutMultiRow);
    host->GetPaintManager()->m_bMultiRowJustified = FALSE;
    host->GetPaintManager()->m_bMultiRowFixedSelection = TRUE;
    host->Layout(CRect(0, 0, 209, 150));
    ASSERT_EQ(host->GetRowIndexer()->GetRowCount(), 3);
    std::vector<int> rows;
    for (int i = 0; i < host->GetItemCount(); ++i)
        rows.push_back(host->GetItem(i)->GetItemRow());
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 2}));
    for (int i = 0; i < host->GetItemCount(); ++i)
        EXPECT_FALSE(host->GetItem(i)->GetRect().IsRectEmpty()) << i;
}

TEST_F(TabLayout, FixedAndCompressedStylesMeasureByTheirRules)
{
    CTabManagerHost host;
    host.AddTabs({"a", "Longest", "mid"}, {kSquareIcon, kSquareIcon, kNoIcon});
    CXTPTabPaintManager* pPaintManager = host.GetPaintManager();
    pPaintManager->SetLayout(xtpTabLayoutFixed);
    host.Layout(CRect(0, 0, 1000, 100));
    EXPECT_EQ(host.ItemLengths(), (std::vector<int>{70, 70, 70}));
    pPaintManager->m_nMinTabWidth = 80;
    host.Reposition();
    EXPECT_EQ(host.ItemLengths(), (std::vector<int>{80, 80, 80}));
    pPaintManager->m_nMinTabWidth = 0;
    pPaintManager->m_nMaxTabWidth = 60;
    host.Reposition();
    EXPECT_EQ(host.ItemLengths(), (std::vector<int>{60, 60, 60}));
    pPaintManager->m_nMaxTabWidth = 0;

    // Compressed: the selected tab as wide as the widest caption (7 x 8) with its icon and the
    // text margins; the others their icon + 8, or 8 alone; each with the button margins.
    pPaintManager->m_rcButtonMargin.SetRect(1, 0, 2, 0);
    pPaintManager->SetLayout(xtpTabLayoutCompressed);
    host.SetCurSel(0);
    EXPECT_EQ(host.ItemLengths(), (std::vector<int>{56 + 16 + 12 + 3, 16 + 8 + 3, 8 + 3}));
    host.SetCurSel(2);
    EXPECT_EQ(host.ItemLengths(), (std::vector<int>{16 + 8 + 3, 16 + 8 + 3, 56 + 12 + 3}));
}

TEST_F(TabLayout, RotatedTabsStandOnTheHeaderEdgeThatFacesTheClient)
{
    struct Case
    {
        XTPTabPosition position;
        CRect rcFirst;
        CRect rcSecond;
    } cases[] = {
        // Header 60 + 3 deep: the longest tab with the margins.
        {xtpTabPositionTop, CRect(2, 3, 22, 63), CRect(22, 33, 42, 63)},
        {xtpTabPositionBottom, CRect(2, 137, 22, 197), CRect(22, 137, 42, 167)},
        {xtpTabPositionLeft, CRect(3, 2, 63, 22), CRect(33, 22, 63, 42)},
        {xtpTabPositionRight, CRect(337, 2, 397, 22), CRect(337, 22, 367, 42)},
    };
    for (const Case& c : cases)
    {
        // A margin on the client's side deepens the header by as much as it keeps the tabs off
        // that edge: the tabs stay where they are.
        for (int nBottomMargin : {0, 4})
        {
            SCOPED_TRACE(::testing::Message() << "position " << c.position << ", margin " << nBottomMargin);
            auto host = MakeHost({60, 30});
            auto* pSet = new CFixedLengths();
            pSet->SetBottomMargin(nBottomMargin);
            host->GetPaintManager()->SetAppearanceSet(pSet);
            host->GetPaintManager()->SetLayout(xtpTabLayoutRotated);
            host->GetPaintManager()->SetPosition(c.position);
            host->Layout(CRect(0, 0, 400, 200));
            EXPECT_EQ(host->ItemRects(), (std::vector<CRect>{c.rcFirst, c.rcSecond}));
        }
    }
}

TEST_F(TabLayout, RotatedTabsTakeARowHeightEachAlongTheRow)
{
    // Ten tabs 5 long, turned: 10 x 20 along the row, more than a control 150 wide holds, so the
    // arrows show (the tabs' own lengths would have fitted).
    auto host = MakeHost(std::vector<int>(10, 5));
    host->GetPaintManager()->SetLayout(xtpTabLayoutRotated);
    host->Layout(CRect(0, 0, 150, 100));
    EXPECT_EQ(host->GetItemsLength(), 200);
    EXPECT_TRUE(host->FindNavigateButton(xtpTabNavigateButtonRight)->IsVisible());
    host->Layout(CRect(0, 0, 250, 100));
    EXPECT_FALSE(host->FindNavigateButton(xtpTabNavigateButtonRight)->IsVisible());
}

TEST_F(TabLayout, HiddenTabsLeaveTheWholeControlToTheClient)
{
    auto host = MakeHost({60, 30});
    CXTPTabPaintManager* pPaintManager = host->GetPaintManager();
    pPaintManager->m_bShowTabs = FALSE;
    pPaintManager->m_clientFrame = xtpTabFrameNone;
    host->FindNavigateButton(xtpTabNavigateButtonClose)->SetFlags(xtpTabNavigateButtonAlways);
    host->Layout(CRect(0, 0, 400, 200));
    EXPECT_TRUE(host->GetHeaderRect().IsRectEmpty());
    for (const CRect& rc : host->ItemRects())
        EXPECT_TRUE(rc.IsRectEmpty());
    for (int i = 0; i < host->GetNavigateButtonCount(); ++i)
        EXPECT_TRUE(host->GetNavigateButton(i)->GetRect().IsRectEmpty());
    EXPECT_EQ(host->CXTPTabManager::GetClientRect(), CRect(0, 0, 400, 200));
}

TEST_F(TabLayout, MarginsAndTheStaticFrameTurnWithThePosition)
{
    struct Case
    {
        XTPTabPosition position;
        CRect rcPlain;
        CRect rcFramed; // static frame and control margin (1, 2, 3, 4)
    } cases[] = {
        {xtpTabPositionTop, CRect(2, 3, 52, 23), CRect(5, 6, 55, 26)},
        {xtpTabPositionBottom, CRect(2, 177, 52, 197), CRect(5, 174, 55, 194)},
        {xtpTabPositionLeft, CRect(3, 2, 23, 52), CRect(6, 5, 26, 55)},
        {xtpTabPositionRight, CRect(377, 2, 397, 52), CRect(374, 5, 394, 55)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        auto host = MakeHost({50});
        CXTPTabPaintManager* pPaintManager = host->GetPaintManager();
        pPaintManager->SetPosition(c.position);
        host->Layout(CRect(0, 0, 400, 200));
        EXPECT_EQ(host->GetItem(0)->GetRect(), c.rcPlain);
        pPaintManager->m_bStaticFrame = TRUE;
        pPaintManager->m_rcControlMargin.SetRect(1, 2, 3, 4);
        pPaintManager->m_nItemExtraLength = 7;
        host->Reposition();
        CRect rcExpected = c.rcFramed;
        if (c.position == xtpTabPositionTop || c.position == xtpTabPositionBottom)
            rcExpected.right += 7;
        else
            rcExpected.bottom += 7;
        EXPECT_EQ(host->GetItem(0)->GetRect(), rcExpected);
        EXPECT_EQ(host->GetItem(0)->GetMeasuredLength(), 50);
    }
}

} // namespace
} // namespace tabtest
