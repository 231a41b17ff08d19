// The tab manager's tabs: adding, deleting and selecting, their own close buttons, the automatic
// colours, and scrolling the row.
#include "tests/toolkit/tabs/TabManagerTestSupport.h"

namespace tabtest
{
namespace
{

// A manager without a paint manager, as a workspace is before its window exists.
class CBareManager : public CXTPTabManager
{
public:
    CXTPTabPaintManager* GetPaintManager() const override { return nullptr; }
    void Reposition() override {}
    void RedrawControl(LPCRECT, BOOL) override {}
    BOOL DrawIcon(CDC*, CPoint, CXTPTabManagerItem*, BOOL, CSize&) const override { return FALSE; }
    void SetSelectedItem(CXTPTabManagerItem* pItem) override { m_pSelected = pItem; }
};

using TabItems = TabManagerTest;

TEST_F(TabItems, AddItemInsertsAtTheIndexAndAppendsOutsideTheList)
{
    struct Case
    {
        int nIndex;
        std::vector<std::string> order;
    } cases[] = {
        {0, {"new", "a", "b", "c"}}, {1, {"a", "new", "b", "c"}},  {3, {"a", "b", "c", "new"}},
        {4, {"a", "b", "c", "new"}}, {99, {"a", "b", "c", "new"}}, {-1, {"a", "b", "c", "new"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nIndex);
        CTabManagerHost host;
        host.AddTabs({"a", "b", "c"});
        host.AddItem(c.nIndex)->SetCaption("new");
        EXPECT_EQ(host.Captions(), c.order);
        for (int i = 0; i < host.GetItemCount(); ++i)
            EXPECT_EQ(host.GetItem(i)->GetIndex(), i);
    }
}

TEST_F(TabItems, DeletingTheSelectedTabSelectsTheOneThatTakesItsPlace)
{
    struct Case
    {
        int nCount;
        int nSelected;
        int nDeleted;
        BOOL bDeleted;
        int nSelectedAfter; // -1: nothing selected
        std::string selectedCaption;
    } cases[] = {
        {4, 1, 1, TRUE, 1, "t2"},  // the next one moves into its index
        {4, 3, 3, TRUE, 2, "t2"},  // the last: the new last one
        {1, 0, 0, TRUE, -1, ""},   // the only one: nothing left to select
        {4, 1, 2, TRUE, 1, "t1"},  // another one: the selection stays
        {4, 1, 4, FALSE, 1, "t1"}, // outside the list: refused
        {4, 1, -1, FALSE, 1, "t1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << c.nCount << " tabs, " << c.nSelected << " selected, delete " << c.nDeleted);
        CTabManagerHost host;
        std::vector<std::string> captions;
        for (int i = 0; i < c.nCount; ++i)
            captions.push_back("t" + std::to_string(i));
        host.AddTabs(captions);
        host.SetCurSel(c.nSelected);
        EXPECT_EQ(host.DeleteItem(c.nDeleted), c.bDeleted);
        EXPECT_EQ(host.GetCurSel(), c.nSelectedAfter);
        if (c.nSelectedAfter >= 0)
            EXPECT_EQ(std::string(host.GetSelectedItem()->GetCaption()), c.selectedCaption);
        else
            EXPECT_EQ(host.GetSelectedItem(), nullptr);
    }
}

TEST_F(TabItems, ATabHeldPastItsRemovalNoLongerStandsForAnIndex)
{
    // Whoever still holds a removed tab (a loop, a host) cannot remove another through it, nor
    // select it.
    for (BOOL bAll : {FALSE, TRUE})
    {
        SCOPED_TRACE(bAll);
        CTabManagerHost host;
        host.AddTabs({"a", "b", "c"});
        CXTPTabManagerItem* pItem = host.GetItem(1);
        pItem->InternalAddRef();
        if (bAll)
            host.DeleteAllItems();
        else
            host.DeleteItem(1);
        host.AddTabs({"d", "e"});
        const int nCount = host.GetItemCount();
        EXPECT_EQ(pItem->GetIndex(), -1);
        pItem->Remove();
        EXPECT_EQ(host.GetItemCount(), nCount);
        // Nor select it: the selection would outlive it.
        pItem->Select();
        EXPECT_NE(host.GetSelectedItem(), pItem);
        pItem->InternalRelease();
    }
}

TEST_F(TabItems, SetCurSelClampsAndDeleteAllClearsEveryPointer)
{
    CTabManagerHost host;
    host.SetCurSel(2);
    EXPECT_EQ(host.GetSelectedItem(), nullptr);
    host.AddTabs({"a", "b", "c"});
    for (auto [nIndex, nExpected] : {std::pair{-5, 0}, {1, 1}, {2, 2}, {7, 2}})
    {
        host.SetCurSel(nIndex);
        EXPECT_EQ(host.GetCurSel(), nExpected) << nIndex;
    }
    host.DeleteAllItems();
    EXPECT_EQ(host.GetItemCount(), 0);
    EXPECT_EQ(host.GetSelectedItem(), nullptr);
    EXPECT_EQ(host.GetHighlightedItem(), nullptr);
    EXPECT_EQ(host.GetPressedItem(), nullptr);
}

// A tab that notes what its manager shows when it hears of its removal.
class CWatchingItem : public CXTPTabManagerItem
{
public:
    explicit CWatchingItem(std::vector<std::string>& log) : m_log(log) {}
    void OnRemoved() override
    {
        CXTPTabManager* pManager = GetTabManager();
        m_log.push_back(std::string(GetCaption()) + ": " + std::to_string(pManager->GetItemCount()) + " tabs, " +
                        (pManager->GetSelectedItem() ? "a selection" : "no selection"));
        CXTPTabManagerItem::OnRemoved();
    }

private:
    std::vector<std::string>& m_log;
};

TEST_F(TabItems, DeletingAllTabsEmptiesTheManagerBeforeAnyTabHearsOfItsRemoval)
{
    // A tab's removal may reach back into its manager (a ribbon tab's groups leave the bar that
    // shows the strip): it must find no tab released before it, nor a selection.
    std::vector<std::string> log;
    CTabManagerHost host;
    for (const char* caption : {"a", "b"})
        host.AddItem(host.GetItemCount(), new CWatchingItem(log))->SetCaption(caption);
    host.SetCurSel(0);
    host.DeleteAllItems();
    EXPECT_EQ(log, (std::vector<std::string>{"a: 0 tabs, no selection", "b: 0 tabs, no selection"}));
}

TEST_F(TabItems, TabsAddedAfterTheCloseModeIsSetCarryTheirOwnCloseButton)
{
    CTabManagerHost host;
    host.AddTabs({"before"});
    host.SetCloseButtonMode(xtpTabNavigateButtonAlways);
    host.AddTabs({"after 1", "after 2"});
    EXPECT_EQ(host.GetItem(0)->GetNavigateButtons().GetSize(), 0);
    for (int i = 1; i <= 2; ++i)
    {
        ASSERT_EQ(host.GetItem(i)->GetNavigateButtons().GetSize(), 1);
        CXTPTabManagerNavigateButton* pButton = host.GetItem(i)->GetNavigateButtons()[0];
        EXPECT_EQ(pButton->GetID(), (UINT)xtpTabNavigateButtonClose);
        EXPECT_EQ(pButton->GetFlags(), xtpTabNavigateButtonAlways);
        EXPECT_EQ(pButton->GetItem(), host.GetItem(i));
        EXPECT_NE(dynamic_cast<CXTPTabManager::CNavigateButtonTabClose*>(pButton), nullptr);
    }
}

TEST_F(TabItems, TabsTakeTheEightAutomaticColoursInTurn)
{
    const COLORREF expected[] = {RGB(138, 168, 228), RGB(255, 219, 117), RGB(189, 205, 159), RGB(240, 158, 159),
                                 RGB(186, 166, 225), RGB(154, 191, 180), RGB(247, 182, 131), RGB(216, 171, 192)};
    CTabManagerHost host;
    for (int i = 0; i < 10; ++i)
        host.AddItem(-1);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(host.GetItemColor(host.GetItem(i)), expected[i % 8]) << i;
        EXPECT_EQ(host.GetItem(i)->GetColor(), expected[i % 8]) << i;
    }
    // A colour of its own passes through, the ninth automatic value too.
    for (COLORREF clr : {RGB(1, 2, 3), (COLORREF)0x1000008, (COLORREF)0xFFFFFF})
    {
        host.GetItem(0)->SetColor(clr);
        EXPECT_EQ(host.GetItemColor(host.GetItem(0)), clr);
    }
}

TEST_F(TabItems, WithoutAPaintManagerEveryTabTakesTheFirstAutomaticColour)
{
    CBareManager manager;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(manager.GetItemColor(manager.AddItem(-1)), RGB(138, 168, 228));
    EXPECT_TRUE(manager.DeleteItem(0));
    EXPECT_EQ(manager.GetItemCount(), 2);
}

// Scrolling.

using TabScrolling = TabManagerTest;

TEST_F(TabScrolling, TheOffsetNeverGoesPositiveAndStepsBy20)
{
    CTabManagerHost host;
    host.AddTabs({"a"});
    const int nBefore = host.m_nRepositions;
    host.ScrollTabs(FALSE);
    EXPECT_EQ(host.GetScrollOffset(), 0);
    EXPECT_EQ(host.m_nRepositions, nBefore);
    host.ScrollTabs(TRUE);
    host.ScrollTabs(TRUE);
    EXPECT_EQ(host.GetScrollOffset(), -40);
    host.ScrollTabs(FALSE);
    EXPECT_EQ(host.GetScrollOffset(), -20);
    host.SetScrollOffset(35);
    EXPECT_EQ(host.GetScrollOffset(), 0);
}

TEST_F(TabScrolling, EnsureVisibleBringsATabIntoTheHeaderFromEitherSide)
{
    auto host = MakeHost();
    // Ten tabs of 60 ("Tab N" is 5 characters: 40 + 12 + the icon 16 - no icon here: 52).
    host->AddTabs({"Tab 0", "Tab 1", "Tab 2", "Tab 3", "Tab 4", "Tab 5", "Tab 6", "Tab 7", "Tab 8", "Tab 9"});
    const CRect rcHeader = host->GetHeaderRect();
    ASSERT_EQ(host->GetItem(0)->GetLength(), 52);
    // The last tab lies beyond the header's end: it is brought in with 2 pixels to spare.
    CXTPTabManagerItem* pLast = host->GetItem(9);
    const int nOver = pLast->GetRect().right - rcHeader.right;
    ASSERT_GT(nOver, 0);
    host->EnsureVisible(pLast);
    EXPECT_EQ(host->GetScrollOffset(), -nOver - 2);
    EXPECT_EQ(host->GetItem(9)->GetRect().right, host->GetHeaderRect().right - 2);
    // The first now starts before the header: it comes back with the header margin's left.
    const int nOffset = host->GetScrollOffset();
    const int nBefore = host->GetHeaderRect().left - host->GetItem(2)->GetRect().left;
    ASSERT_GT(nBefore, 0);
    host->EnsureVisible(host->GetItem(2));
    EXPECT_EQ(host->GetScrollOffset(), nOffset + nBefore + 2);
}

TEST_F(TabScrolling, AWiderControlPullsAScrolledRowBack)
{
    auto host = MakeHost();
    host->AddTabs({"Tab 0", "Tab 1", "Tab 2", "Tab 3", "Tab 4", "Tab 5", "Tab 6", "Tab 7", "Tab 8", "Tab 9"});
    host->SetScrollOffset(-100);
    EXPECT_EQ(host->GetScrollOffset(), -100);
    host->Layout(CRect(0, 0, 1000, 200));
    EXPECT_EQ(host->GetScrollOffset(), 0);
    EXPECT_EQ(host->GetItem(0)->GetRect().left, host->GetHeaderRect().left + 2);
}

TEST_F(TabScrolling, APartlyScrolledRowIsPulledBackOnlyAsFarAsItsEnd)
{
    auto host = MakeHost();
    host->AddTabs({"Tab 0", "Tab 1", "Tab 2", "Tab 3", "Tab 4", "Tab 5", "Tab 6", "Tab 7", "Tab 8", "Tab 9"});
    host->SetScrollOffset(-1000);
    const CRect rcHeader = host->GetHeaderRect();
    const int nFree = rcHeader.Width() - 2 - 6;
    EXPECT_EQ(host->GetScrollOffset(), nFree - 520);
    EXPECT_EQ(host->GetItem(9)->GetRect().right, rcHeader.right - 6);
}

} // namespace
} // namespace tabtest
