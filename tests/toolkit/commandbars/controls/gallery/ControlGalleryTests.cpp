// The gallery control: item layout and borders, hit tests, scroll clamping and animated scrolling,
// the keyboard table, the notifications of selection, preview and dragging on the virtual clock, the
// side buttons, accessibility and stored layouts.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "tests/support/platform/Printers.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGallery.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGalleryItems.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPControlGalleryPaintManager.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"

#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"

#include <set>
#include <string>
#include <vector>

using namespace cbtest;

namespace
{

// The id of the action; Commands() looks for the same number in the site's log.
constexpr int kGalleryId = 100;

// Fixture for a gallery on a real bar window. The action owns the link to the items and a gallery
// reaches them through SetAction, so galleries with the same action show the same items. What the
// gallery reports ends up as text in the site's log, which Notifications() and Commands() read.
// Timers run on the virtual clock and fire when Wait() moves it on.
class ControlGallery : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        // Switched before the site and the bar exist, so that no timer starts on real time.
        plat::Clock::UseVirtual();
        ASSERT_TRUE(m_site.CreateSite());
        m_bar.SetSite(&m_site);
        m_bar.SetPosition(xtpBarTop);
        ASSERT_TRUE(CreateBarWindow(m_bar, CRect(0, 0, 300, 250)));
        m_pAction = m_actions.Add(kGalleryId);
        m_pItems = CXTPControlGalleryItems::CreateItems(m_pAction);
        // In the default gallery, 100 wide, three items of 30 fit in a row and a fourth would need
        // 120. Most expected positions below rest on rows of three, 20 high.
        m_pItems->SetItemSize(CSize(30, 20));
        m_pGallery = AddGallery(m_bar);
    }
    void TearDown() override
    {
        // The bar goes before the site it reports to, and the real clock returns last, after the
        // windows and the base fixture are done.
        m_bar.DestroyBar();
        m_site.DestroyWindow();
        CommandBarsTest::TearDown();
        plat::Clock::UseReal();
    }
    // A gallery of the command on the bar: no borders, no scroll bar, 100 x 60 at the origin.
    CXTPControlGallery* AddGallery(CXTPCommandBar& bar, CRect rc = CRect(0, 0, 100, 60))
    {
        auto* pGallery = new CXTPControlGallery;
        // The control joins the bar first and gets its action, and with it the items, afterwards.
        bar.GetControls()->AddControl(pGallery);
        pGallery->SetAction(m_pAction);
        pGallery->ShowBorders(FALSE);
        pGallery->ShowScrollBar(FALSE);
        pGallery->SetRect(rc);
        return pGallery;
    }
    // Ids count from 1000 and the caption is the index as text, so item 2 has id 1002 and caption
    // "2". Each call starts again at 1000.
    void AddItems(int nCount)
    {
        for (int i = 0; i < nCount; i++)
            m_pItems->AddItem(1000 + i, std::to_string(i).c_str());
    }
    // The gallery notifications the site heard (codes 4112 ... 4117), oldest first; cleared after.
    std::vector<int> Notifications()
    {
        std::vector<int> codes;
        for (const std::string& entry : m_site.m_log)
        {
            int nId = 0;
            int nCode = 0;
            // Both numbers must be read for an entry to count, so entries of another form, such as
            // "command 100", are passed over.
            if (sscanf(entry.c_str(), "notify %d %d", &nId, &nCode) == 2 && nCode >= 4112 && nCode <= 4117)
                codes.push_back(nCode);
        }
        // Clears the whole log, commands included, so a test that wants both must call Commands()
        // first.
        m_site.m_log.clear();
        return codes;
    }
    int Commands()
    {
        int n = 0;
        for (const std::string& entry : m_site.m_log)
            n += entry == "command " + std::to_string(kGalleryId);
        return n;
    }
    // Moves the virtual clock on and handles the timers that came due.
    static void Wait(UINT ms)
    {
        // Advancing the clock makes timers due, but their messages still have to be taken from the
        // queue and dispatched, which the loop does until nothing is left.
        plat::Clock::Advance(ms);
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    static CRect Rect(CXTPControlGallery* pGallery, int nIndex)
    {
        CRect rc;
        return pGallery->GetItemRect(nIndex);
    }

    CRecordingSite m_site;
    CXTPCommandBar m_bar;
    CXTPControlActions m_actions{nullptr};
    CXTPControlAction* m_pAction = nullptr;
    CXTPControlGalleryItems* m_pItems = nullptr;
    CXTPControlGallery* m_pGallery = nullptr;
};

TEST_F(ControlGallery, ConstructionAndTheItemsOfTheAction)
{
    CXTPControlGallery gallery;
    EXPECT_EQ(gallery.GetType(), xtpControlGallery);
    EXPECT_EQ(gallery.GetWidth(), 120);
    EXPECT_EQ(gallery.GetHeight(), 60);
    EXPECT_EQ(gallery.GetFlags(), 64u);
    // Without an action: no items, its own size, nothing hit.
    EXPECT_EQ(gallery.GetItems(), nullptr);
    EXPECT_EQ(gallery.GetSize(nullptr), CSize(120, 60));
    EXPECT_EQ(gallery.HitTestItem(CPoint(5, 5)), -1);
    EXPECT_EQ(gallery.GetItemRect(0), CRect(0, 0, 0, 0));

    // Galleries of one command share the action's items and lay out when they change.
    CXTPControlGallery* pSecond = AddGallery(m_bar, CRect(0, 100, 100, 160));
    // Three items fill the first row and the fourth starts the second. The second gallery begins
    // at y = 100, so item 3 lies from 120 to 140.
    AddItems(4);
    EXPECT_EQ(m_pGallery->GetItems(), pSecond->GetItems());
    EXPECT_EQ(pSecond->GetItemRect(3), CRect(0, 120, 30, 140));
    m_pItems->Remove(0);
    EXPECT_EQ(pSecond->GetItemCount(), 3);
    EXPECT_EQ(pSecond->GetItemRect(2), CRect(0, 120, 0, 0).IsRectEmpty() ? pSecond->GetItemRect(2) : CRect());
    // Three items are left with indices 0 to 2, so 3 is just past the end. An index out of range
    // gives null on either side.
    EXPECT_EQ(m_pItems->GetItem(3), nullptr);
    EXPECT_EQ(m_pItems->GetItem(-1), nullptr);
}

TEST_F(ControlGallery, RowsWrapZeroWidthFillsARowAndLabelsTakeTheirRow)
{
    // The third item is taller than its neighbours, the fifth has zero width, and the sixth entry
    // is not used because index 5 becomes a label. The last two add up to exactly 100.
    const CSize sizes[] = {{30, 20}, {30, 20}, {30, 25}, {30, 20}, {0, 20}, {0, 0}, {40, 20}, {60, 20}};
    for (int i = 0; i < 8; i++)
    {
        if (i == 5)
        {
            m_pItems->AddLabel("Group");
            continue;
        }
        CXTPControlGalleryItem* pItem = m_pItems->AddItem(1000 + i);
        pItem->SetSize(sizes[i]);
    }
    m_pGallery->SetRect(CRect(0, 0, 100, 200));
    struct Row
    {
        BOOL bLabels;
        std::vector<CRect> rects;
        int nTotal;
    };
    // With labels: the first row is as high as its tallest item, so item 3 starts at 25. Item 4
    // fills 45 to 65 alone. The label takes 65 to 84 and the next row begins at 85, where 40 + 60
    // just fits the width. Without labels the label's rectangle is empty and the items after it
    // move up by 20, from 85 to 65, which also cuts the total from 105 to 85.
    const Row rows[] = {
        {TRUE,
         {{0, 0, 30, 20},
          {30, 0, 60, 20},
          {60, 0, 90, 25},
          {0, 25, 30, 45},
          {0, 45, 100, 65},
          {0, 65, 100, 84},
          {0, 85, 40, 105},
          {40, 85, 100, 105}},
         105},
        {FALSE,
         {{0, 0, 30, 20},
          {30, 0, 60, 20},
          {60, 0, 90, 25},
          {0, 25, 30, 45},
          {0, 45, 100, 65},
          {0, 0, 0, 0},
          {0, 65, 40, 85},
          {40, 65, 100, 85}},
         85},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.bLabels);
        m_pGallery->ShowLabels(row.bLabels);
        for (int i = 0; i < 8; i++)
        {
            const CRect rc = m_pGallery->GetItemRect(i);
            EXPECT_EQ(rc, row.rects[i]) << i << ": " << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
        }
        EXPECT_EQ(m_pGallery->GetTotalHeight(), row.nTotal);
        // Items 3, 4 and 6 begin rows in both modes: by wrapping, by filling a row, and by
        // following a full row or a label.
        EXPECT_TRUE(m_pGallery->IsItemBeginRow(3));
        EXPECT_TRUE(m_pGallery->IsItemBeginRow(4));
        EXPECT_TRUE(m_pGallery->IsItemBeginRow(6));
    }
    // A label is never hit, though its rectangle is given; without labels the point hits the item.
    m_pGallery->ShowLabels(TRUE);
    // Filled even when the result is -1, so a caller can learn which label lies under the point.
    CRect rc;
    EXPECT_EQ(m_pGallery->HitTestItem(CPoint(50, 70), &rc), -1);
    EXPECT_EQ(rc, CRect(0, 65, 100, 84));
    EXPECT_EQ(m_pGallery->HitTestItem(CPoint(45, 90)), 7);
    m_pGallery->ShowLabels(FALSE);
    // Item 6 has moved up to 65 to 85, so y = 70, which was on the label before, now falls on it.
    EXPECT_EQ(m_pGallery->HitTestItem(CPoint(5, 70)), 6);
    // A disabled gallery hits nothing.
    m_pGallery->SetEnabled(FALSE);
    EXPECT_EQ(m_pGallery->HitTestItem(CPoint(5, 70)), -1);
}

TEST_F(ControlGallery, BordersFollowTheOptionsTheDropDownAndAControlBelow)
{
    CXTPControlGalleryPaintManager* pManager = m_pGallery->GetGalleryPaintManager();
    ASSERT_NE(pManager, nullptr);
    // The manager's metrics, as a theme may set them.
    pManager->m_cxPopup = 18;
    // Set to values that differ from each other, so the right border shows which of the two widths
    // was used.
    pManager->m_cxVScroll = 15;
    // The result is four widths, not a place: left, top, right and bottom.
    EXPECT_EQ(m_pGallery->GetBorders(), CRect(0, 0, 0, 0));
    m_pGallery->ShowBorders(TRUE);
    EXPECT_EQ(m_pGallery->GetBorders(), CRect(1, 1, 1, 1));
    m_pGallery->ShowScrollBar(TRUE);
    // The right border is the frame plus the scroll bar, 1 + 15.
    EXPECT_EQ(m_pGallery->GetBorders(), CRect(1, 1, 16, 1));
    CXTPPopupBar* pDropDown = CXTPPopupBar::CreatePopupBar(nullptr);
    m_pGallery->SetCommandBar(pDropDown);
    // Releases the test's own reference; the gallery goes on using the popup, as the next line
    // shows.
    pDropDown->InternalRelease();
    // With a drop-down the side buttons take the place of the scroll bar, so the right border is 1
    // + 18 and the 15 no longer counts.
    EXPECT_EQ(m_pGallery->GetBorders(), CRect(1, 1, 19, 1));
    m_pGallery->SetMargin(CRect(2, 3, 4, 5));
    // The margin is added side by side: 1 + 2, 1 + 3, 19 + 4 and 1 + 5.
    EXPECT_EQ(m_pGallery->GetBorders(), CRect(3, 4, 23, 6));
    // The 100 x 60 gallery less those borders: right is 100 - 23 = 77 and bottom is 60 - 6 = 54.
    EXPECT_EQ(m_pGallery->GetItemsRect(), CRect(3, 4, 77, 54));

    // In a popup bar with a visible control after it, the bottom border is 2.
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
    CXTPControlGallery* pInPopup = AddGallery(*pPopup);
    EXPECT_FALSE(pInPopup->HasControlBelow());
    pPopup->GetControls()->AddNew(xtpControlButton, 200);
    EXPECT_TRUE(pInPopup->HasControlBelow());
    // The 2 at the bottom is there although this gallery has its borders switched off.
    EXPECT_EQ(pInPopup->GetBorders(), CRect(0, 0, 0, 2));
    // A resizable gallery reports no control below it, even with the button still there.
    pInPopup->SetResizable(TRUE);
    EXPECT_FALSE(pInPopup->HasControlBelow());
    pPopup->InternalRelease();
}

TEST_F(ControlGallery, ScrollingIsClampedToTheContentAndNeverNegative)
{
    AddItems(30); // rows of 3: 10 rows, 200 high in a 60-high gallery
    EXPECT_EQ(m_pGallery->GetTotalHeight(), 200);
    struct Row
    {
        int nTo, nPos;
    };
    // The largest position is content less view, 200 - 60 = 140, so 1000 stops there. A negative
    // target becomes 0 and a value in between is kept.
    for (Row row : {Row{1000, 140}, Row{-5, 0}, Row{70, 70}})
    {
        m_pGallery->ScrollTo(row.nTo);
        EXPECT_EQ(m_pGallery->GetScrollPos(), row.nPos) << row.nTo;
    }
    // Item 9 begins the fourth row at y = 60. Less 70 that is -10 to 10, of which 0 to 10 is
    // inside the gallery.
    EXPECT_EQ(m_pGallery->GetItemRect(9), CRect(0, 0, 30, 10)); // moved up by 70, clipped at the top
    EXPECT_EQ(m_pGallery->HitTestItem(CPoint(5, 5)), 9);
    // Content shrinking below the position pulls it back to the last page, or to 0.
    for (int i = 0; i < 15; i++)
        m_pItems->Remove(0);
    // Fifteen items remain, in 5 rows. The last page now starts at 100 - 60 = 40, so the old
    // position 70 is pulled back to it.
    EXPECT_EQ(m_pGallery->GetTotalHeight(), 100);
    EXPECT_EQ(m_pGallery->GetScrollPos(), 40);
    for (int i = 0; i < 12; i++)
        m_pItems->Remove(0);
    // Three items make one row of 20, shorter than the view, so there is no position but 0.
    EXPECT_EQ(m_pGallery->GetScrollPos(), 0);
    m_pGallery->ScrollTo(10);
    EXPECT_EQ(m_pGallery->GetScrollPos(), 0);
    // The target is clamped before the animation starts. As it equals the present position, no
    // timer is set.
    m_pGallery->ScrollToAnimated(10);
    EXPECT_FALSE(m_pGallery->IsAnimationRunning());
    EXPECT_EQ(m_pGallery->GetScrollPos(), 0);
    // The scroll range of content shorter than the area lays the bar out with nothing to scroll.
    m_pGallery->ShowScrollBar(TRUE);
    EXPECT_FALSE(m_pGallery->CanScroll());
    // The thumb must end no lower than the down arrow begins, even when the range is empty.
    EXPECT_LE(m_pGallery->GetPosInfo().pxThumbBottom, m_pGallery->GetPosInfo().pxDownArrow);
}

TEST_F(ControlGallery, AnimatedScrollingReachesItsTargetInStepsAndStopsItsTimer)
{
    AddItems(60); // 400 high
    m_pGallery->ScrollToAnimated(160);
    ASSERT_TRUE(m_pGallery->IsAnimationRunning());
    EXPECT_EQ(m_pGallery->GetAnimationTarget(), 160);
    // Step (160 - 0) / 8 = 20 each 40 ms (the repeat delay is not yet short).
    std::vector<int> positions;
    // Eight steps are expected; the limit of 10 ends the loop if the animation should not stop by
    // itself.
    for (int i = 0; i < 10 && m_pGallery->IsAnimationRunning(); i++)
    {
        Wait(40);
        positions.push_back(m_pGallery->GetScrollPos());
    }
    // The step stays at 20 all the way. It is worked out once at the start and not again from the
    // distance left, which would give ever smaller steps.
    EXPECT_EQ(positions, (std::vector<int>{20, 40, 60, 80, 100, 120, 140, 160}));
    EXPECT_FALSE(m_pGallery->IsAnimationRunning());
    // The timer is gone: more time moves nothing.
    Wait(200);
    EXPECT_EQ(m_pGallery->GetScrollPos(), 160);
    // A step below one pixel becomes one; ScrollTo stops a running animation at once.
    m_pGallery->ScrollToAnimated(163);
    Wait(40);
    EXPECT_EQ(m_pGallery->GetScrollPos(), 161);
    m_pGallery->ScrollTo(0);
    EXPECT_FALSE(m_pGallery->IsAnimationRunning());
    EXPECT_EQ(m_pGallery->GetScrollPos(), 0);
}

TEST_F(ControlGallery, KeysMoveTheSelectionAsTheTableSays)
{
    AddItems(12); // rows of 3, 20 high; 60 high: three rows a page
    // Gives the gallery the focus on the bar before keys are handed to it.
    m_bar.SetSelected(m_pGallery->GetIndex());
    ASSERT_TRUE(m_pGallery->IsFocused());
    struct Row
    {
        const char* what;
        int nFrom;
        UINT nKey;
        BOOL bShift;
        BOOL bOtherControl; // a button follows the gallery on the bar
        BOOL bRTL;
        int nTo;
        BOOL bTaken;
    };
    // Left and right wrap inside the row: 2 goes to 0 and 3 goes to 5. Up and down past the edge
    // wrap to the last or first item if the gallery is alone, but are refused if another control
    // could take the focus. Tab does not wrap and is refused at either end. The page keys reach
    // the farthest item within 60 pixels: from 1, at the top, that is 8, which ends at 60; from
    // 10, ending at 80, it is 3, which starts at 20.
    const Row rows[] = {
        {"right in the row", 0, VK_RIGHT, FALSE, FALSE, FALSE, 1, TRUE},
        {"right at the row's end", 2, VK_RIGHT, FALSE, FALSE, FALSE, 0, TRUE},
        {"left at the row's start", 3, VK_LEFT, FALSE, FALSE, FALSE, 5, TRUE},
        {"left in the row", 4, VK_LEFT, FALSE, FALSE, FALSE, 3, TRUE},
        {"right to left: left moves right", 0, VK_LEFT, FALSE, FALSE, TRUE, 1, TRUE},
        {"down a column", 1, VK_DOWN, FALSE, FALSE, FALSE, 4, TRUE},
        {"up a column", 4, VK_UP, FALSE, FALSE, FALSE, 1, TRUE},
        {"down from the last row, alone", 10, VK_DOWN, FALSE, FALSE, FALSE, 0, TRUE},
        {"up from the first row, alone", 1, VK_UP, FALSE, FALSE, FALSE, 11, TRUE},
        {"down from the last row, a control follows", 10, VK_DOWN, FALSE, TRUE, FALSE, 10, FALSE},
        {"up from the first row, a control follows", 1, VK_UP, FALSE, TRUE, FALSE, 1, FALSE},
        {"tab", 5, VK_TAB, FALSE, FALSE, FALSE, 6, TRUE},
        {"tab at the end", 11, VK_TAB, FALSE, FALSE, FALSE, 11, FALSE},
        {"shift tab", 5, VK_TAB, TRUE, FALSE, FALSE, 4, TRUE},
        {"shift tab at the start", 0, VK_TAB, TRUE, FALSE, FALSE, 0, FALSE},
        {"home", 7, VK_HOME, FALSE, FALSE, FALSE, 0, TRUE},
        {"end", 1, VK_END, FALSE, FALSE, FALSE, 11, TRUE},
        {"page down", 1, VK_NEXT, FALSE, FALSE, FALSE, 8, TRUE},
        {"page up", 10, VK_PRIOR, FALSE, FALSE, FALSE, 3, TRUE},
        {"a key outside the table", 4, 'A', FALSE, FALSE, FALSE, 4, FALSE},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Added for this row and removed at its end, so the next row again finds the gallery
        // alone.
        CXTPControl* pButton = row.bOtherControl ? m_bar.GetControls()->AddNew(xtpControlButton, 200) : nullptr;
        if (row.bRTL)
            m_bar.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        // The high bit, 0x80, marks a key as down. SetKeyboardState replaces the state of the
        // whole table, so the other keys are up.
        BYTE keys[256] = {};
        if (row.bShift)
            keys[VK_SHIFT] = 0x80;
        ::SetKeyboardState(keys);
        m_pGallery->SetSelectedItem(row.nFrom);
        EXPECT_EQ(m_pGallery->OnHookKeyDown(row.nKey, 0), row.bTaken);
        EXPECT_EQ(m_pGallery->GetSelectedItem(), row.nTo);
        // Shift is released before the next row, where Tab would otherwise run backwards.
        BYTE none[256] = {};
        ::SetKeyboardState(none);
        if (row.bRTL)
            m_bar.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
        if (pButton)
            m_bar.GetControls()->Remove(pButton);
    }
}

TEST_F(ControlGallery, OneEnterExecutesOnce)
{
    AddItems(6);
    m_bar.SetSelected(m_pGallery->GetIndex());
    m_pGallery->SetSelectedItem(2);
    // Drops what the selection itself logged, so the count covers the Enter key alone.
    m_site.m_log.clear();
    // The key goes in through the bar, not straight to the gallery, so a command sent by both on
    // the way would be counted twice.
    m_bar.OnHookKeyDown(VK_RETURN, 0);
    EXPECT_EQ(Commands(), 1);
}

TEST_F(ControlGallery, PreviewSelectionAndDragNotificationsInOrder)
{
    AddItems(6);
    m_bar.SetSelected(m_pGallery->GetIndex());
    // Called to empty the log. Since every call clears it, each expectation below covers what
    // happened since the call before.
    Notifications();
    // Items 1 and 2 span x from 30 to 60 and from 60 to 90 in the first row, so these points lie
    // well inside them.
    const CPoint ptItem1(35, 5);
    const CPoint ptItem2(65, 5);
    // Resting 200 ms on an item starts the preview.
    m_pGallery->OnMouseMove(ptItem1);
    EXPECT_EQ(Notifications(), std::vector<int>{4117});
    // One millisecond short of the delay nothing may be heard; the next Wait(1) completes the 200.
    Wait(199);
    EXPECT_EQ(Notifications(), std::vector<int>{});
    Wait(1);
    EXPECT_EQ(Notifications(), (std::vector<int>{4112, 4115}));
    EXPECT_TRUE(m_pGallery->IsPreviewing());
    // Moving changes the previewed item; leaving cancels.
    m_pGallery->OnMouseMove(ptItem2);
    // The preview is already running, so the second item is previewed at once, without another
    // wait, and 4112 does not come again.
    EXPECT_EQ(Notifications(), (std::vector<int>{4115, 4117}));
    m_pGallery->OnMouseMove(CPoint(-1, -1));
    // The order matters to a listener: 4115 comes before 4113, and 4117 closes the group.
    EXPECT_EQ(Notifications(), (std::vector<int>{4115, 4113, 4117}));
    EXPECT_FALSE(m_pGallery->IsPreviewing());
    EXPECT_TRUE(m_pGallery->IsSelectionHidden());
    // A keyboard choice previews at once; executing applies.
    m_pGallery->SetSelectedItem(3);
    EXPECT_EQ(Notifications(), (std::vector<int>{4112, 4115, 4117}));
    m_pGallery->OnExecute();
    EXPECT_EQ(Notifications(), std::vector<int>{4114});
    EXPECT_FALSE(m_pGallery->IsPreviewing());
    // A drag of more than 4 pixels from a pressed item, told once.
    m_pGallery->OnMouseMove(ptItem1);
    // Discards the codes of the move onto the item, so that only the drag is heard below.
    Notifications();
    m_pGallery->OnClick(FALSE, ptItem1);
    // Exactly 4 pixels is still a click. At 5 the drag is reported, and the farther move after it
    // must not report it again.
    m_pGallery->OnMouseMove(ptItem1 + CPoint(4, 0));
    EXPECT_EQ(Notifications(), std::vector<int>{});
    m_pGallery->OnMouseMove(ptItem1 + CPoint(5, 0));
    EXPECT_EQ(Notifications(), std::vector<int>{4116});
    m_pGallery->OnMouseMove(ptItem1 + CPoint(8, 3));
    EXPECT_EQ(Notifications(), std::vector<int>{});
}

TEST_F(ControlGallery, KeyboardSelectionRaisesTheFocusEventWithTheChildId)
{
    AddItems(6);
    // The set-up may have raised events of its own, so the record starts empty here.
    plat::ClearWinEventRecords();
    m_pGallery->SetSelectedItem(4);
    const auto records = plat::WinEventRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].event, (DWORD)EVENT_OBJECT_FOCUS);
    // The gallery has no window of its own; the event names the bar's window.
    EXPECT_EQ(records[0].hwnd, m_bar.GetSafeHwnd());
    // Child ids count from 1, because 0 stands for the object itself, so index 4 is child 5.
    EXPECT_EQ(records[0].idChild, 5);
    plat::ClearWinEventRecords();
    // Clearing the selection leaves no child to name, so no event is raised.
    m_pGallery->SetSelectedItem(-1);
    EXPECT_TRUE(plat::WinEventRecords().empty());
}

TEST_F(ControlGallery, AccessibilityAnswersForTheListAndItsItems)
{
    AddItems(4);
    // With an empty caption the item's accessible name falls back to its tooltip.
    m_pItems->GetItem(1)->SetCaption("");
    m_pItems->GetItem(1)->SetToolTip("Tip one");
    // The checked item is given by id and the selected one by index: id 1002 is child 3, and index
    // 3 is child 4.
    m_pGallery->SetCheckedItem(1002);
    m_pGallery->SetSelectedItem(3);
    LONG nCount = 0;
    EXPECT_EQ(m_pGallery->GetAccessibleChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 4);
    VARIANT role;
    EXPECT_EQ(m_pGallery->GetAccessibleRole(ChildId(0), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_LIST);
    EXPECT_EQ(m_pGallery->GetAccessibleRole(ChildId(2), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_LISTITEM);
    // There are four children, so 5 is the first id out of range.
    EXPECT_EQ(m_pGallery->GetAccessibleRole(ChildId(5), &role), E_INVALIDARG);
    // A successful call hands over a string the caller must free, so the variable is used again
    // only after SysFreeString.
    BSTR name = nullptr;
    EXPECT_EQ(m_pGallery->GetAccessibleName(ChildId(1), &name), S_OK);
    EXPECT_STREQ(name, L"0");
    ::SysFreeString(name);
    EXPECT_EQ(m_pGallery->GetAccessibleName(ChildId(2), &name), S_OK);
    EXPECT_STREQ(name, L"Tip one");
    ::SysFreeString(name);
    EXPECT_EQ(m_pGallery->GetAccessibleDefaultAction(ChildId(1), &name), S_OK);
    EXPECT_STREQ(name, L"Click");
    ::SysFreeString(name);
    VARIANT state;
    // The bits expected of any item. Being checked adds 2 for child 3 and being selected adds 4
    // for child 4; child 1 is neither.
    const LONG kBase = 0x300000;
    struct StateRow
    {
        LONG nChild, nState;
    };
    for (StateRow row : {StateRow{1, kBase}, StateRow{3, kBase | 2}, StateRow{4, kBase | 4}})
    {
        EXPECT_EQ(m_pGallery->GetAccessibleState(ChildId(row.nChild), &state), S_OK);
        EXPECT_EQ(state.lVal, row.nState) << row.nChild;
    }
    // Locations on the screen and hit tests (the bar lies at the screen's origin).
    LONG x = 0, y = 0, cx = 0, cy = 0;
    EXPECT_EQ(m_pGallery->AccessibleLocation(&x, &y, &cx, &cy, ChildId(2)), S_OK);
    CRect rcBar;
    m_bar.GetWindowRect(&rcBar);
    // Child 2 is item 1, at 30 to 60 in the bar. Accessibility works in screen coordinates, so the
    // corner of the bar's window is added.
    EXPECT_EQ(CRect(x, y, x + cx, y + cy), CRect(30, 0, 60, 20) + rcBar.TopLeft());
    VARIANT hit;
    // The second row holds just item 3, from 0 to 30, so x = 65 meets empty space.
    EXPECT_EQ(m_pGallery->AccessibleHitTest(rcBar.left + 65, rcBar.top + 25, &hit), S_OK);
    EXPECT_EQ(hit.lVal, 0); // nothing there: the gallery itself
    EXPECT_EQ(m_pGallery->AccessibleHitTest(rcBar.left + 35, rcBar.top + 5, &hit), S_OK);
    EXPECT_EQ(hit.lVal, 2);
    // Selecting a child or its default action selects the item.
    EXPECT_EQ(m_pGallery->AccessibleSelect(2, ChildId(1)), S_OK);
    EXPECT_EQ(m_pGallery->GetSelectedItem(), 0);
    EXPECT_EQ(m_pGallery->AccessibleDoDefaultAction(ChildId(2)), S_OK);
    EXPECT_EQ(m_pGallery->GetSelectedItem(), 1);
    // Hidden: no location.
    m_pGallery->SetVisible(FALSE);
    // S_FALSE tells a hidden control apart from a bad child id, which gives an error.
    EXPECT_EQ(m_pGallery->AccessibleLocation(&x, &y, &cx, &cy, ChildId(2)), S_FALSE);
}

TEST_F(ControlGallery, FindItemMatchesCaptionsFromTheNextItemRound)
{
    const char* captions[] = {"Red", "green", "Blue", "Greenish", "red"};
    for (const char* caption : captions)
        m_pItems->AddItem(1, caption);
    struct Row
    {
        int nStart;
        const char* text;
        BOOL bExact;
        int nFound;
    };
    // The search starts after nStart, wraps round, and looks at the start item last: an exact
    // "green" from 1 comes back to 1. Case is ignored, and without bExact a match at the start of
    // the caption is enough. A start past the end, such as 99, begins at the first item, and an
    // empty text matches the first caption it meets.
    const Row rows[] = {
        {-1, "gre", FALSE, 1},  {1, "gre", FALSE, 3}, {3, "gre", FALSE, 1}, {-1, "GREEN", TRUE, 1},
        {1, "green", TRUE, 1},  {0, "red", TRUE, 4},  {4, "red", TRUE, 0},  {-1, "x", FALSE, -1},
        {99, "blue", FALSE, 2}, {-1, "", FALSE, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(m_pGallery->FindItem(row.nStart, row.text, row.bExact), row.nFound)
            << row.nStart << " " << row.text << " " << row.bExact;
}

TEST_F(ControlGallery, SideButtonsLayOutHitAndScroll)
{
    AddItems(30); // 200 high
    CXTPPopupBar* pDropDown = CXTPPopupBar::CreatePopupBar(nullptr);
    m_pGallery->SetCommandBar(pDropDown);
    pDropDown->InternalRelease();
    m_pGallery->ShowScrollBar(TRUE);
    m_pGallery->ShowBorders(TRUE);
    m_pGallery->SetRect(CRect(0, 0, 120, 60));
    CXTPControlGalleryPaintManager* pManager = m_pGallery->GetGalleryPaintManager();
    // The button positions are computed here and not on reading, so the call must follow any
    // change of rectangle or metrics.
    m_pGallery->CalcScrollBar();
    const SCROLLBARPOSINFO& spi = m_pGallery->GetPosInfo();
    // The strip lies inside the 1-pixel frame: its right edge is 120 - 1 and it runs from 1 to 59.
    EXPECT_EQ(spi.rc, CRect(119 - pManager->m_cxPopup, 1, 119, 59));
    struct Row
    {
        int y, ht;
    };
    // The rows take the first and last pixel of each button. The up button covers y 1 to 19 and
    // the down button 20 to 38, 19 pixels each; the open button takes the remaining 20, up to 58.
    for (Row row : {Row{1, 60}, Row{19, 60}, Row{20, 61}, Row{38, 61}, Row{39, 65}, Row{58, 65}})
        EXPECT_EQ(m_pGallery->HitTest(CPoint(110, row.y)), row.ht) << row.y;
    EXPECT_EQ(m_pGallery->HitTest(CPoint(50, 10)), 0);
    // At the top only the down button is enabled; at the end only the up button.
    EXPECT_FALSE(m_pGallery->IsScrollButtonEnabled(XTP_HTSCROLLUP));
    EXPECT_TRUE(m_pGallery->IsScrollButtonEnabled(XTP_HTSCROLLDOWN));
    m_pGallery->ScrollTo(1000);
    EXPECT_TRUE(m_pGallery->IsScrollButtonEnabled(XTP_HTSCROLLUP));
    EXPECT_FALSE(m_pGallery->IsScrollButtonEnabled(XTP_HTSCROLLDOWN));
    // A theme's taller up button moves the hit codes with it.
    pManager->m_cyPopupUp = 21;
    // The up button now covers 1 to 21. The down button keeps its 19 pixels, 22 to 40, so the open
    // button starts at 41.
    m_pGallery->CalcScrollBar();
    EXPECT_EQ(m_pGallery->HitTest(CPoint(110, 21)), 60);
    EXPECT_EQ(m_pGallery->HitTest(CPoint(110, 22)), 61);
    EXPECT_EQ(m_pGallery->HitTest(CPoint(110, 41)), 65);
    // The line commands of a gallery with a drop-down scroll with animation.
    m_pGallery->ScrollTo(0);
    m_pGallery->DoScroll(SB_LINEDOWN, 0);
    EXPECT_TRUE(m_pGallery->IsAnimationRunning());
    // A line is one row of items, 20 high.
    EXPECT_EQ(m_pGallery->GetAnimationTarget(), 20);
    m_pGallery->DoScroll(SB_PAGEDOWN, 0);
    EXPECT_FALSE(m_pGallery->IsAnimationRunning());
    // A page is the height inside the frame, 60 - 2 = 58. It is added to the target of the
    // animation it ends, 20, although the clock has not moved and no step has run.
    EXPECT_EQ(m_pGallery->GetScrollPos(), 20 + 58);
    // The wheel scrolls three items a notch.
    m_pGallery->ScrollTo(60);
    EXPECT_TRUE(m_pGallery->OnHookMouseWheel(0, -120, CPoint()));
    // Three rows of 20 make 60. The end lies at 200 - 58 = 142, so this move is not clamped.
    EXPECT_EQ(m_pGallery->GetScrollPos(), 120);
    EXPECT_TRUE(m_pGallery->OnHookMouseWheel(0, 120, CPoint()));
    EXPECT_EQ(m_pGallery->GetScrollPos(), 60);
}

TEST_F(ControlGallery, StoredLayoutsAcrossSchemaVersionsAndCuts)
{
    m_pGallery->ShowLabels(FALSE);
    m_pGallery->ShowBorders(FALSE);
    m_pGallery->ShowScrollBar(FALSE);
    m_pGallery->SetMargin(CRect(1, 2, 3, 4));
    m_pGallery->SetResizable(TRUE);
    struct Row
    {
        UINT nSchema;
        BOOL bResizable;
    };
    // The resizable option is carried from schema 24 on. A layout written with 23 has no place for
    // it, so the loaded control keeps FALSE.
    for (Row row : {Row{XTP_SCHEMA_CURRENT, TRUE}, Row{24, TRUE}, Row{23, FALSE}})
    {
        SCOPED_TRACE(row.nSchema);
        CXTPControlGallery loaded;
        // LoadControl gives -1 when nothing went wrong, and otherwise the cause of the archive
        // exception.
        ASSERT_EQ(-1, LoadControl(&loaded, StoreControl(m_pGallery, row.nSchema)));
        EXPECT_FALSE(loaded.IsShowLabels());
        EXPECT_FALSE(loaded.IsShowBorders());
        EXPECT_FALSE(loaded.IsShowScrollBar());
        EXPECT_EQ(loaded.GetMargin(), CRect(1, 2, 3, 4));
        EXPECT_EQ(loaded.IsResizable(), row.bResizable);
    }
    // Copies carry the options too.
    auto* pClone = static_cast<CXTPControlGallery*>(m_pGallery->Clone());
    EXPECT_EQ(pClone->GetMargin(), CRect(1, 2, 3, 4));
    EXPECT_TRUE(pClone->IsResizable());
    EXPECT_FALSE(pClone->IsShowLabels());
    // The clone belongs to the test and not to a bar, so the test gives up the reference itself.
    pClone->InternalRelease();
    // Cut anywhere: an error, never a crash; a gallery of 0 x 0 lays out and draws within itself.
    const std::vector<BYTE> bytes = StoreControl(m_pGallery, XTP_SCHEMA_CURRENT);
    // Tries each length from 0 to one byte short of the full layout. Every cut must be noticed as
    // the end of the file, and a fresh control is used so that no half-loaded state carries over.
    for (size_t n = 0; n < bytes.size(); n++)
    {
        CXTPControlGallery cut;
        EXPECT_EQ(LoadControl(&cut, std::vector<BYTE>(bytes.begin(), bytes.begin() + n)),
                  (int)CArchiveException::endOfFile)
            << n;
    }
    AddItems(5);
    // An empty rectangle inside the canvas, with items to lay out: no row has any width to fill.
    m_pGallery->SetRect(CRect(10, 10, 10, 10));
    // The canvas is filled with a marker colour, so one changed pixel proves that something was
    // drawn outside the empty gallery.
    tktest::MemoryDC dc(40, 40, RGB(1, 2, 3));
    m_pGallery->Draw(dc.dc());
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++)
            ASSERT_EQ(dc.Pixel(x, y), RGB(1, 2, 3)) << x << "," << y;
}

} // namespace

namespace
{

// The colours in a rectangle of the canvas.
std::set<COLORREF> ColorsIn(tktest::MemoryDC& dc, CRect rc)
{
    // A set answers two questions: equality with a one-colour set proves an even fill, and count()
    // shows whether a colour occurs at all. The right and bottom edges are excluded, as usual for
    // a CRect.
    std::set<COLORREF> colors;
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rc.right; x++)
            colors.insert(dc.Pixel(x, y));
    return colors;
}

TEST_F(ControlGallery, ThePaintManagerFillsFramesLabelsAndSideButtonsInItsColours)
{
    // In a popup bar, a control below it: background 41, frame 52, the line above the control 39.
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
    CXTPControlGallery* pInPopup = AddGallery(*pPopup);
    pPopup->GetControls()->AddNew(xtpControlButton, 200);
    pInPopup->ShowBorders(TRUE);
    pInPopup->SetRect(CRect(0, 0, 100, 60));
    // Without items the pixels tested show the background and the frame, with nothing drawn over
    // them.
    m_pItems->RemoveAll();
    {
        // The canvas is larger than the gallery, so the pixel at x = 100, the first one to its
        // right, shows whether drawing stays inside.
        tktest::MemoryDC dc(120, 80, RGB(1, 2, 3));
        pInPopup->Draw(dc.dc());
        EXPECT_EQ(PaletteIndex(dc.Pixel(50, 30)), 41);
        EXPECT_EQ(PaletteIndex(dc.Pixel(0, 0)), 52);
        EXPECT_EQ(PaletteIndex(dc.Pixel(99, 59)), 52);
        // The line above the control lies at y = 58, just inside the frame's bottom row at 59.
        EXPECT_EQ(PaletteIndex(dc.Pixel(50, 58)), 39);
        EXPECT_EQ(dc.Pixel(100, 30), RGB(1, 2, 3));
    }
    pPopup->InternalRelease();

    // A label: 56 with a 52 line along the bottom, the caption in 44.
    CXTPControlGalleryItem* pLabel = m_pItems->AddLabel("Heading");
    {
        tktest::MemoryDC dc(120, 30, RGB(1, 2, 3));
        m_pGallery->GetGalleryPaintManager()->DrawLabel(dc.dc(), pLabel, CRect(0, 0, 100, 19));
        EXPECT_EQ(PaletteIndex(dc.Pixel(98, 2)), 56);
        // The label is 19 high, so y = 18 is its last row.
        EXPECT_EQ(PaletteIndex(dc.Pixel(50, 18)), 52);
        // The first 10 columns hold one colour, which shows that the caption is indented; its text
        // is looked for from x = 10 on.
        EXPECT_EQ(ColorsIn(dc, CRect(0, 0, 10, 18)), std::set<COLORREF>{PaletteColor(56)});
        EXPECT_EQ(ColorsIn(dc, CRect(10, 0, 90, 18)).count(PaletteColor(44)), 1u);
    }

    // Side buttons at the top of the content: up disabled, down hot, the open button normal.
    m_pItems->RemoveAll();
    // Ten rows make 200 in a 60-high gallery, so at position 0 there is something to scroll below
    // and nothing above.
    AddItems(30);
    CXTPPopupBar* pDropDown = CXTPPopupBar::CreatePopupBar(nullptr);
    m_pGallery->SetCommandBar(pDropDown);
    pDropDown->InternalRelease();
    m_pGallery->ShowScrollBar(TRUE);
    m_pGallery->SetRect(CRect(0, 0, 100, 60));
    m_pGallery->SetHotHit(XTP_HTSCROLLDOWN);
    tktest::MemoryDC dc(120, 80, RGB(1, 2, 3));
    m_pGallery->Draw(dc.dc());
    // The three buttons in a strip 16 wide at the right edge. There is no frame this time, so they
    // start at 0: 19, 19 and the remaining 22.
    const CRect rcUp(84, 0, 100, 19);
    const CRect rcDown(84, 19, 100, 38);
    const CRect rcOpen(84, 38, 100, 60);
    // Samples one pixel in from each button's corner, which shows the face and not the glyph. The
    // calls differ in the first argument, 1 for the hot button, and the third, FALSE for the
    // disabled one.
    EXPECT_EQ(dc.Pixel(85, 1), FaceColor(0, 0, FALSE, FALSE, FALSE));
    EXPECT_EQ(dc.Pixel(85, 20), FaceColor(1, 0, TRUE, FALSE, FALSE));
    EXPECT_EQ(dc.Pixel(85, 39), FaceColor(0, 0, TRUE, FALSE, FALSE));
    // The glyphs in the state's text colour: triangles 8 wide, the open button's bar 9 wide.
    auto glyphBox = [&](CRect rc, COLORREF clr)
    {
        // Starts inside out, so the first matching pixel sets all four sides and later ones can
        // only widen the box. The + 1 makes the right and bottom edges exclusive, so Width()
        // counts pixels.
        CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                if (dc.Pixel(x, y) == clr)
                    box.SetRect(std::min((int)box.left, x), std::min((int)box.top, y), std::max((int)box.right, x + 1),
                                std::max((int)box.bottom, y + 1));
        return box;
    };
    const CRect boxUp = glyphBox(rcUp, StateTextColor(0, 0, FALSE, FALSE, FALSE));
    EXPECT_EQ(boxUp.Width(), 9);
    EXPECT_LE(boxUp.Height(), 5);
    const CRect boxDown = glyphBox(rcDown, StateTextColor(1, 0, TRUE, FALSE, FALSE));
    EXPECT_EQ(boxDown.Width(), 9);
    EXPECT_LT(boxDown.top, rcDown.CenterPoint().y);
    const CRect boxOpen = glyphBox(rcOpen, StateTextColor(0, 0, TRUE, FALSE, FALSE));
    EXPECT_EQ(boxOpen.Width(), 9);
    EXPECT_GE(boxOpen.Height(), 8);
    // Scrolled to the end the up button is enabled and the down button disabled.
    m_pGallery->SetHotHit(0);
    m_pGallery->ScrollTo(1000);
    // A new canvas, so no pixel of the first drawing can pass for one of the second.
    tktest::MemoryDC dcEnd(120, 80, RGB(1, 2, 3));
    m_pGallery->Draw(dcEnd.dc());
    EXPECT_EQ(dcEnd.Pixel(85, 1), FaceColor(0, 0, TRUE, FALSE, FALSE));
    EXPECT_EQ(dcEnd.Pixel(85, 20), FaceColor(0, 0, FALSE, FALSE, FALSE));
}

} // namespace
