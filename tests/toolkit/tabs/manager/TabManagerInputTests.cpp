// The tab manager's input: keys, hit tests, clicks, the reorder drag, hot tracking, and the
// navigate buttons with their press loop on the virtual clock.
#include "tests/toolkit/tabs/TabManagerTestSupport.h"

#include "platform/win/UserTesting.h"

namespace tabtest
{
namespace
{

// At 52 pixels each the ten tabs make a row of 520, longer than the 400-pixel host, so the row has
// something to scroll. Three of them make 156 and fit.
const std::vector<std::string> kTenTabs = {"Tab 0", "Tab 1", "Tab 2", "Tab 3", "Tab 4",
                                           "Tab 5", "Tab 6", "Tab 7", "Tab 8", "Tab 9"};

class TabInput : public TabManagerTest
{
protected:
    // Ten tabs of 52 in a row at the top of a 400 x 200 host.
    std::unique_ptr<CTabManagerHost> MakeRow(DWORD dwExStyle = 0)
    {
        auto host = MakeHost(dwExStyle);
        host->AddTabs(kTenTabs);
        host->SetFocus();
        plat::PumpMessages();
        return host;
    }
    // The result is in client coordinates, as HitTest and PerformMouseMove take it; simulated
    // mouse input needs ToScreen first.
    CPoint TabCenter(CTabManagerHost& host, int nItem) { return host.GetItem(nItem)->GetRect().CenterPoint(); }
    // Presses the left button at a client point, runs what is queued, and releases at another.
    void Drag(CTabManagerHost& host, CPoint from, CPoint to)
    {
        // Both points are fixed before the press, so tabs that move during the drag do not shift
        // the target.
        const CPoint a = host.ToScreen(from);
        const CPoint b = host.ToScreen(to);
        plat::input::MoveMouse(a.x, a.y);
        plat::input::Press();
        plat::input::MoveMouse(b.x, b.y);
        // The release is issued before the pump. A press can start a loop that runs until the
        // button comes up, and that loop must find its end already waiting.
        plat::input::Release();
        plat::PumpMessages();
    }
};

TEST_F(TabInput, KeysMoveTheSelectionOnlyAlongTheRow)
{
    struct Case
    {
        const char* name;
        XTPTabPosition position;
        DWORD dwExStyle;
        int nStart;
        UINT nKey;
        // An arrow key counts as handled even where the selection stays put, as with "left at the
        // first" or "up on a top row". Only keys outside the arrows, Home and End are expected to
        // give FALSE.
        BOOL bHandled;
        int nSelected;
    } cases[] = {
        // Tab 0 and 1 hidden or disabled, tab 9 disabled.
        {"home skips", xtpTabPositionTop, 0, 5, VK_HOME, TRUE, 2},
        {"end skips", xtpTabPositionTop, 0, 5, VK_END, TRUE, 8},
        {"left", xtpTabPositionTop, 0, 5, VK_LEFT, TRUE, 4},
        {"right", xtpTabPositionTop, 0, 5, VK_RIGHT, TRUE, 6},
        {"left at the first", xtpTabPositionTop, 0, 2, VK_LEFT, TRUE, 2},
        {"right onto disabled", xtpTabPositionTop, 0, 8, VK_RIGHT, TRUE, 8},
        {"up on a top row", xtpTabPositionTop, 0, 5, VK_UP, TRUE, 5},
        {"down on a top row", xtpTabPositionTop, 0, 5, VK_DOWN, TRUE, 5},
        {"up on a left row", xtpTabPositionLeft, 0, 5, VK_UP, TRUE, 4},
        {"down on a right row", xtpTabPositionRight, 0, 5, VK_DOWN, TRUE, 6},
        {"right on a left row", xtpTabPositionLeft, 0, 5, VK_RIGHT, TRUE, 5},
        {"left right-to-left", xtpTabPositionTop, WS_EX_LAYOUTRTL, 5, VK_LEFT, TRUE, 6},
        {"right right-to-left", xtpTabPositionTop, WS_EX_LAYOUTRTL, 5, VK_RIGHT, TRUE, 4},
        {"other key", xtpTabPositionTop, 0, 5, VK_PRIOR, FALSE, 5},
        {"return", xtpTabPositionTop, 0, 5, VK_RETURN, FALSE, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new host for each case, since hidden and disabled tabs and the position would
        // otherwise carry over.
        auto host = MakeHost(c.dwExStyle);
        host->AddTabs(kTenTabs);
        // With 0 hidden and 1 and 9 disabled, the reachable tabs are 2 to 8. That is why Home from
        // 5 lands on 2, End lands on 8, and Left at 2 or Right at 8 goes nowhere.
        host->GetItem(0)->SetVisible(FALSE);
        host->GetItem(1)->SetEnabled(FALSE);
        host->GetItem(9)->SetEnabled(FALSE);
        host->GetPaintManager()->SetPosition(c.position);
        host->SetCurSel(c.nStart);
        EXPECT_EQ(host->PerformKeyDown(host->m_hWnd, c.nKey), c.bHandled);
        EXPECT_EQ(host->GetCurSel(), c.nSelected);
    }
    // This host has neither a window nor tabs, so the key has nothing to select and must be turned
    // down without a crash.
    CTabManagerHost empty;
    EXPECT_FALSE(empty.PerformKeyDown(NULL, VK_HOME));
}

TEST_F(TabInput, HitTestFindsOnlyEnabledVisibleTabsInsideTheHeader)
{
    auto host = MakeRow();
    // Taken once, while tab 1 is in its normal place. Every later check uses this same point, so
    // only the tab's state differs between them.
    const CPoint second = TabCenter(*host, 1);
    EXPECT_EQ(host->HitTest(second), host->GetItem(1));
    // Left of the header at the height of the tabs, so only the x coordinate can cause the miss.
    EXPECT_EQ(host->HitTest(CPoint(-5, second.y)), nullptr);
    EXPECT_EQ(host->HitTest(CPoint(second.x, 100)), nullptr); // the client area
    host->GetItem(1)->SetEnabled(FALSE);
    EXPECT_EQ(host->HitTest(second), nullptr);
    host->GetItem(1)->SetEnabled(TRUE);
    // A hidden tab has no length: the next one moves under the point.
    host->GetItem(1)->SetVisible(FALSE);
    // Both tabs are 52 wide, so tab 2 takes over exactly the place tab 1 had.
    EXPECT_EQ(host->HitTest(second), host->GetItem(2));
}

TEST_F(TabInput, AClickActivatesAtOnceOrOnAReleaseOverTheTab)
{
    auto host = MakeRow();
    // With reordering on, a press would start the drag instead of the click loop that the later
    // steps look at.
    host->SetAllowReorder(FALSE);
    // Selection on the button going down.
    Drag(*host, TabCenter(*host, 2), CPoint(10, 150));
    EXPECT_EQ(host->GetCurSel(), 2);
    // The click loop: a release off the tab does nothing, a release over it activates.
    host->GetPaintManager()->m_bSelectOnButtonDown = FALSE;
    // The press is on tab 4, but the release at (10, 150) is below the header, so tab 2 from the
    // first step stays selected.
    Drag(*host, TabCenter(*host, 4), CPoint(10, 150));
    EXPECT_EQ(host->GetCurSel(), 2);
    // The pressed mark must be cleared on an abandoned click too, or the tab would go on being
    // treated as held.
    EXPECT_EQ(host->GetPressedItem(), nullptr);
    // Three pixels across and one down stay within a 52-pixel tab, so the release need not hit the
    // exact point of the press.
    Drag(*host, TabCenter(*host, 4), TabCenter(*host, 4) + CPoint(3, 1));
    EXPECT_EQ(host->GetCurSel(), 4);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(TabInput, DraggingATabSwapsItWithTheTabsItPassesAndSelectsIt)
{
    auto host = MakeRow();
    // Selecting another tab first means the final selection can only have come from the drag.
    host->SetCurSel(0);
    // The mouse jumps from tab 1 to tab 3 in one move, so tab 2 is never under it. The two ends
    // change places and tab 2 stays in the middle; sliding the tab along would have given 0, 2, 3,
    // 1.
    Drag(*host, TabCenter(*host, 1), TabCenter(*host, 3));
    // Over tab 3 the dragged one swapped with it: every tab renumbered.
    EXPECT_EQ(host->Captions(), (std::vector<std::string>{"Tab 0", "Tab 3", "Tab 2", "Tab 1", "Tab 4", "Tab 5", "Tab 6",
                                                          "Tab 7", "Tab 8", "Tab 9"}));
    // Each item stores its own index, which must agree with its place in the row after a swap.
    for (int i = 0; i < host->GetItemCount(); ++i)
        EXPECT_EQ(host->GetItem(i)->GetIndex(), i);
    // A single swap must be reported once, with the dragged tab named first.
    EXPECT_EQ(host->m_log, (std::vector<std::string>{"moved Tab 1 Tab 3"}));
    EXPECT_EQ(std::string(host->GetSelectedItem()->GetCaption()), "Tab 1");
}

TEST_F(TabInput, EscEndsADragAndKeepsTheSwapsMade)
{
    auto host = MakeRow();
    host->SetCurSel(0);
    const CPoint a = host->ToScreen(TabCenter(*host, 1));
    const CPoint b = host->ToScreen(TabCenter(*host, 2));
    plat::input::MoveMouse(a.x, a.y);
    plat::input::Press();
    plat::input::MoveMouse(b.x, b.y);
    // Esc arrives while the left button is still down, so the drag ends by the key and not by a
    // release.
    plat::input::KeyDown(VK_ESCAPE);
    plat::input::KeyUp(VK_ESCAPE);
    plat::PumpMessages();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(host->Captions()[1], "Tab 2");
    EXPECT_EQ(host->Captions()[2], "Tab 1");
    // The button comes up only after the drag is over. This late release must neither move a tab
    // nor undo the swap.
    plat::input::Release();
    plat::PumpMessages();
    EXPECT_EQ(host->Captions()[2], "Tab 1");
}

TEST_F(TabInput, TabsRemovedWhileALoopRunsAreLeftAlone)
{
    // The three numbers are indexes before the deletion. In each case the tab closes while the
    // button is held, and selectedAfter names the caption expected once the loop has returned.
    struct Case
    {
        const char* name;
        BOOL bReorder;
        int nSelected;
        int nPressed;
        int nDeleted;
        std::string selectedAfter;
    } cases[] = {
        // The click loop: the pressed tab closes inside it; released where it was, nothing happens.
        {"click, pressed tab", FALSE, 0, 2, 2, "Tab 0"},
        // The drag: the selection it would restore closes inside it.
        {"drag, selection", TRUE, 0, 3, 0, "Tab 3"},
        // The drag: the dragged tab itself closes.
        {"drag, dragged tab", TRUE, 5, 3, 3, "Tab 5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto host = MakeRow();
        host->SetAllowReorder(c.bReorder);
        // Otherwise the press itself would select the tab, and the selection chosen on the next
        // line would be lost before the loop began.
        host->GetPaintManager()->m_bSelectOnButtonDown = FALSE;
        host->SetCurSel(c.nSelected);
        // While the loop still runs, nothing points at the closed tab.
        CXTPTabManagerItem* pPressedInside = nullptr;
        CXTPTabManagerItem* pSelectedInside = nullptr;
        int nRepositionsInside = 0;
        // Runs from within the loop. The lambda holds references to this pass's locals, which
        // works because the loop ends inside Drag, before they go out of scope.
        host->m_insideLoop = [&]
        {
            host->DeleteItem(c.nDeleted);
            pPressedInside = host->GetPressedItem();
            pSelectedInside = host->GetSelectedItem();
            // Read after the deletion, so the layout caused by the deletion is not mistaken for
            // one made when the loop ends.
            nRepositionsInside = host->m_nRepositions;
        };
        const CPoint at = TabCenter(*host, c.nPressed);
        // Press and release share one point. In the first case tab 2 has closed by the release, so
        // the tab after it has moved under the mouse, and it must not be activated in place of the
        // pressed one.
        Drag(*host, at, at);
        EXPECT_EQ(pPressedInside, nullptr);
        // A selection that changes after the loop is laid out (and so shown) again.
        if (host->GetSelectedItem() != pSelectedInside)
        {
            EXPECT_GT(host->m_nRepositions, nRepositionsInside);
        }
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(host->GetItemCount(), 9);
        EXPECT_EQ(host->GetPressedItem(), nullptr);
        // Compared by caption because indexes shift with the deletion: after tab 3 closes, "Tab 5"
        // sits at index 4.
        EXPECT_EQ(std::string(host->GetSelectedItem()->GetCaption()), c.selectedAfter);
    }
}

TEST_F(TabInput, HotTrackingFollowsTheMouseAndLetsGoWhenItLeaves)
{
    auto host = MakeRow();
    // Set explicitly, so the highlight does not depend on the paint manager's default.
    host->GetPaintManager()->m_bHotTracking = TRUE;
    const CPoint one = host->ToScreen(TabCenter(*host, 1));
    plat::input::MoveMouse(one.x, one.y);
    plat::PumpMessages();
    EXPECT_EQ(host->GetHighlightedItem(), host->GetItem(1));
    // Its drawing rectangle was redrawn.
    const CRect rcDraw = host->GetPaintManager()->GetAppearanceSet()->GetButtonDrawRect(host->GetItem(1));
    // Looks for the exact drawing rectangle among the recorded redraws, whatever else was redrawn
    // along with it.
    EXPECT_NE(std::find(host->m_redraws.begin(), host->m_redraws.end(), rcDraw), host->m_redraws.end());
    // Onto a window below the host.
    HWND hBelow = ::CreateWindowEx(WS_EX_NOACTIVATE, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 250, 400, 150, NULL, NULL,
                                   NULL, NULL);
    plat::input::MoveMouse(one.x, 300);
    plat::PumpMessages();
    ::DestroyWindow(hBelow);
    EXPECT_EQ(host->GetHighlightedItem(), nullptr);
    EXPECT_EQ(host->m_log, (std::vector<std::string>{"mouse leave"}));
    // A locked mouse tracks nothing and clears what was hot.
    plat::input::MoveMouse(one.x, one.y);
    plat::PumpMessages();
    // The tab has to be hot again here, or the check after locking would pass without showing
    // anything.
    ASSERT_EQ(host->GetHighlightedItem(), host->GetItem(1));
    host->m_bMouseLocked = TRUE;
    // The move goes to a different tab, so both parts are checked: tab 1 is let go and tab 2 is
    // not taken up.
    host->PerformMouseMove(host->m_hWnd, TabCenter(*host, 2));
    EXPECT_EQ(host->GetHighlightedItem(), nullptr);
}

TEST_F(TabInput, AnInactiveApplicationHasNoHotTab)
{
    auto host = MakeRow();
    host->GetPaintManager()->m_bHotTracking = TRUE;
    // Called directly with a client point, so the simulated mouse stays where it is and no leave
    // message can interfere.
    host->PerformMouseMove(host->m_hWnd, TabCenter(*host, 1));
    ASSERT_EQ(host->GetHighlightedItem(), host->GetItem(1));
    CTabManagerHost other;
    // The second host window, clear of the first, is the one thing that changes between the two
    // moves. Hot tracking stays on, yet the move over tab 2 must end with no hot tab.
    other.CreateHost(CRect(500, 0, 600, 100));
    host->PerformMouseMove(host->m_hWnd, TabCenter(*host, 2));
    EXPECT_EQ(host->GetHighlightedItem(), nullptr);
}

// Navigate buttons.

using TabNavigateButtons = TabInput;

TEST_F(TabNavigateButtons, ButtonsArePlacedFromTheFarEndCloseFirst)
{
    // Buttons are 14 wide and 15 high, and the close button ends one pixel short of the 400 x 200
    // host's edge. On a top row that gives 385 to 399 for close, then 371 and 357 as left edges
    // going back. On a left row they stack upwards instead, with tops at 184, 169 and 154.
    struct Case
    {
        XTPTabPosition position;
        CRect rcClose, rcRight, rcLeft;
    } cases[] = {
        {xtpTabPositionTop, CRect(385, 3, 399, 18), CRect(371, 3, 385, 18), CRect(357, 3, 371, 18)},
        {xtpTabPositionBottom, CRect(385, 180, 399, 195), CRect(371, 180, 385, 195), CRect(357, 180, 371, 195)},
        {xtpTabPositionLeft, CRect(4, 184, 18, 199), CRect(4, 169, 18, 184), CRect(4, 154, 18, 169)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        auto host = MakeRow();
        // Forced on so that it takes the far-end place; while it is hidden the arrows are not
        // pushed inwards by it.
        host->FindNavigateButton(xtpTabNavigateButtonClose)->SetFlags(xtpTabNavigateButtonAlways);
        host->GetPaintManager()->SetPosition(c.position);
        EXPECT_EQ(Text(host->FindNavigateButton(xtpTabNavigateButtonClose)->GetRect()), Text(c.rcClose));
        EXPECT_EQ(Text(host->FindNavigateButton(xtpTabNavigateButtonRight)->GetRect()), Text(c.rcRight));
        EXPECT_EQ(Text(host->FindNavigateButton(xtpTabNavigateButtonLeft)->GetRect()), Text(c.rcLeft));
    }
}

TEST_F(TabNavigateButtons, VisibilityFollowsTheModeTheLayoutAndTheLength)
{
    // In automatic mode the arrows depend on whether the row overflows: 520 pixels do, 156 do not,
    // and a row shrunk to fit never does. "Always" overrides that for a single row, but rows
    // stacked by the multi-row layout show no arrows even then.
    struct Case
    {
        const char* name;
        int nTabs;
        XTPTabLayoutStyle layout;
        XTPTabNavigateButtonFlags arrows;
        int nOffset;
        BOOL bArrowsShown;
    } cases[] = {
        {"too long", 10, xtpTabLayoutAutoSize, xtpTabNavigateButtonAutomatic, 0, TRUE},
        {"fits", 3, xtpTabLayoutAutoSize, xtpTabNavigateButtonAutomatic, 0, FALSE},
        {"always", 3, xtpTabLayoutAutoSize, xtpTabNavigateButtonAlways, 0, TRUE},
        {"never", 10, xtpTabLayoutAutoSize, xtpTabNavigateButtonNone, 0, FALSE},
        {"shrunk", 10, xtpTabLayoutSizeToFit, xtpTabNavigateButtonAutomatic, 0, FALSE},
        {"shrunk, always", 10, xtpTabLayoutSizeToFit, xtpTabNavigateButtonAlways, 0, TRUE},
        {"rows", 10, xtpTabLayoutMultiRow, xtpTabNavigateButtonAlways, 0, FALSE},
        {"scrolled", 10, xtpTabLayoutAutoSize, xtpTabNavigateButtonAutomatic, -40, TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto host = MakeHost();
        host->AddTabs(std::vector<std::string>(kTenTabs.begin(), kTenTabs.begin() + c.nTabs));
        host->FindNavigateButton(xtpTabNavigateButtonLeft)->SetFlags(c.arrows);
        host->FindNavigateButton(xtpTabNavigateButtonRight)->SetFlags(c.arrows);
        host->GetPaintManager()->SetLayout(c.layout);
        // Applied after the layout is chosen, so the "scrolled" case checks that arrows remain
        // when the row is partly scrolled away.
        host->SetScrollOffset(c.nOffset);
        EXPECT_EQ(host->FindNavigateButton(xtpTabNavigateButtonLeft)->IsVisible(), c.bArrowsShown);
        EXPECT_EQ(host->FindNavigateButton(xtpTabNavigateButtonRight)->IsVisible(), c.bArrowsShown);
        // The close button: hidden in mode 1 without a closable selected tab.
        CXTPTabManagerNavigateButton* pClose = host->FindNavigateButton(xtpTabNavigateButtonClose);
        EXPECT_FALSE(pClose->IsVisible());
    }
}

TEST_F(TabNavigateButtons, TheCloseButtonShowsInMode1ForAClosableSelection)
{
    auto host = MakeRow();
    CXTPTabManagerNavigateButton* pClose = host->FindNavigateButton(xtpTabNavigateButtonClose);
    pClose->SetFlags(xtpTabNavigateButtonAutomatic);
    // A layout is run after the flag changes, so that visibility is read under the new mode.
    // Nothing is selected yet, hence no button.
    host->Reposition();
    EXPECT_FALSE(pClose->IsVisible());
    // No Reposition follows, so changing the selection must bring the button up to date by itself.
    // After SetClosable the layout is asked for explicitly.
    host->SetCurSel(1);
    EXPECT_TRUE(pClose->IsVisible());
    host->GetItem(1)->SetClosable(FALSE);
    host->Reposition();
    EXPECT_FALSE(pClose->IsVisible());
}

TEST_F(TabNavigateButtons, ArrowsEnableByOffsetAndLengthWithTooltipsByOrientation)
{
    auto host = MakeRow();
    CXTPTabManagerNavigateButton* pLeft = host->FindNavigateButton(xtpTabNavigateButtonLeft);
    CXTPTabManagerNavigateButton* pRight = host->FindNavigateButton(xtpTabNavigateButtonRight);
    // At offset 0 nothing lies before the first tab, so only the right arrow has somewhere to go.
    EXPECT_FALSE(pLeft->IsEnabled());
    EXPECT_TRUE(pRight->IsEnabled());
    // A disabled button is found (its index given) but not answered.
    int nIndex = -1;
    // The index starts at -1, so reading 0 afterwards proves that it was written even though the
    // answer is null.
    EXPECT_EQ(host->HitTestNavigateButton(pLeft->GetRect().CenterPoint(), TRUE, &nIndex), nullptr);
    EXPECT_EQ(nIndex, 0);
    EXPECT_EQ(host->HitTestNavigateButton(pRight->GetRect().CenterPoint(), TRUE, &nIndex), pRight);
    EXPECT_EQ(nIndex, 1);
    EXPECT_EQ(std::string(pLeft->GetTooltip()), "Scroll Left");
    EXPECT_EQ(std::string(pRight->GetTooltip()), "Scroll Right");
    EXPECT_EQ(std::string(host->FindNavigateButton(xtpTabNavigateButtonClose)->GetTooltip()), "Close");
    // The last tab brought into view: the left arrow works; the right one still does, its rule
    // allowing for both arrows and the margins.
    host->EnsureVisible(host->GetItem(9));
    EXPECT_TRUE(pLeft->IsEnabled());
    EXPECT_TRUE(pRight->IsEnabled());
    // Scrolled to the end of the row (the layout pulls the offset back to it): the right arrow is
    // off too.
    host->SetScrollOffset(-400);
    EXPECT_EQ(host->GetScrollOffset(), 363 - 520);
    EXPECT_FALSE(pRight->IsEnabled());
    host->GetPaintManager()->SetPosition(xtpTabPositionRight);
    EXPECT_EQ(std::string(pLeft->GetTooltip()), "Scroll Up");
    EXPECT_EQ(std::string(pRight->GetTooltip()), "Scroll Down");
    // Going back to a horizontal row shows that the texts follow the current position and are not
    // fixed at the first change.
    host->GetPaintManager()->SetPosition(xtpTabPositionBottom);
    EXPECT_EQ(std::string(pLeft->GetTooltip()), "Scroll Left");
}

TEST_F(TabNavigateButtons, HoldingTheLeftArrowScrolls20PixelsEvery20MsUntilItDisables)
{
    auto host = MakeRow();
    // Five steps of 20 bring -100 to 0, so the arrow runs out of room well before the button is
    // released at 300 ms.
    host->SetScrollOffset(-100);
    CXTPTabManagerNavigateButton* pLeft = host->FindNavigateButton(xtpTabNavigateButtonLeft);
    ASSERT_TRUE(pLeft->IsEnabled());
    // The repeats fall at 21, 42, 63, 84 and 105 ms; each look comes between two.
    std::vector<int> seen;
    // Scheduled before the press, because the press loop keeps control until it ends. The lambdas
    // hold seen and host by reference, and the last one runs inside the pump below.
    for (UINT at : {10u, 30u, 50u, 70u, 90u, 150u})
        After(at, [&] { seen.push_back(host->GetScrollOffset()); });
    After(300, [] { plat::input::Release(); });
    const CPoint pt = host->ToScreen(pLeft->GetRect().CenterPoint());
    plat::input::MoveMouse(pt.x, pt.y);
    plat::input::Press();
    plat::PumpMessages();
    // The look at 10 ms still finds -100, so the press does not scroll at once; the first step
    // comes with the first repeat. The look at 150 ms finds 0, so the offset does not run past the
    // start.
    EXPECT_EQ(seen, (std::vector<int>{-100, -80, -60, -40, -20, 0}));
    EXPECT_EQ(host->GetScrollOffset(), 0);
    EXPECT_FALSE(pLeft->IsEnabled());
    EXPECT_FALSE(pLeft->IsPressed());
    EXPECT_EQ(::GetCapture(), nullptr);
    // Scrolling is done by the manager itself, and the host is told of no command.
    EXPECT_TRUE(host->m_log.empty());
}

TEST_F(TabNavigateButtons, TheCloseButtonActsOnAReleaseOverItOnly)
{
    auto host = MakeRow();
    CXTPTabManagerNavigateButton* pClose = host->FindNavigateButton(xtpTabNavigateButtonClose);
    pClose->SetFlags(xtpTabNavigateButtonAlways);
    host->Reposition();
    const CPoint center = host->ToScreen(pClose->GetRect().CenterPoint());
    std::vector<BOOL> pressed;
    // The looks at 5 and 15 ms fall on either side of the move at 10 ms, so the pressed state is
    // read with the mouse on the button and then off it while the left button stays down.
    After(5, [&] { pressed.push_back(pClose->IsPressed()); });
    // The button is 15 pixels high, so 60 below its centre is well outside it.
    After(10, [&] { plat::input::MoveMouse(center.x, center.y + 60); });
    After(15, [&] { pressed.push_back(pClose->IsPressed()); });
    After(20, [] { plat::input::Release(); });
    plat::input::MoveMouse(center.x, center.y);
    plat::input::Press();
    plat::PumpMessages();
    EXPECT_EQ(pressed, (std::vector<BOOL>{TRUE, FALSE}));
    EXPECT_TRUE(host->m_log.empty());
    const CPoint client = pClose->GetRect().CenterPoint();
    // One pixel off the centre is still on the button, so this release counts and gives exactly
    // one command.
    Drag(*host, client, client + CPoint(1, 1));
    EXPECT_EQ(host->m_log, (std::vector<std::string>{"command 2"}));
    EXPECT_FALSE(pClose->IsPressed());
}

TEST_F(TabNavigateButtons, EscCancelModeARightButtonOrALostCaptureEndThePress)
{
    struct Case
    {
        const char* name;
        // Runs while the left button is held on the close button. Each way of ending the press
        // must drop the capture and leave the command unsent.
        std::function<void(CTabManagerHost&)> end;
    } cases[] = {
        {"esc", [](CTabManagerHost&) { plat::input::KeyDown(VK_ESCAPE); }},
        {"cancel mode", [](CTabManagerHost& host) { host.PostMessage(WM_CANCELMODE); }},
        {"right button", [](CTabManagerHost&) { plat::input::Press(plat::input::Button::Right); }},
        {"capture lost", [](CTabManagerHost&) { ::ReleaseCapture(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto host = MakeRow();
        CXTPTabManagerNavigateButton* pClose = host->FindNavigateButton(xtpTabNavigateButtonClose);
        pClose->SetFlags(xtpTabNavigateButtonAlways);
        host->Reposition();
        // Starts as TRUE, so the check fails if the timed look never runs.
        BOOL bCaptureAfter = TRUE;
        After(10, [&] { c.end(*host); });
        // Taken at 50 ms, before the left button comes up at 60 ms, so a lost capture can only be
        // due to the ending under test and not to the release.
        After(50, [&] { bCaptureAfter = ::GetCapture() != NULL; });
        After(60, [] { plat::input::Release(); });
        const CPoint pt = host->ToScreen(pClose->GetRect().CenterPoint());
        plat::input::MoveMouse(pt.x, pt.y);
        plat::input::Press();
        // Long enough for all three timed steps, the last of which is at 60 ms.
        plat::RunFor(100);
        // Done in every case, whether or not its key or button was used, so nothing stays down for
        // the next one.
        plat::input::KeyUp(VK_ESCAPE);
        plat::input::Release(plat::input::Button::Right);
        plat::PumpMessages();
        EXPECT_FALSE(bCaptureAfter);
        EXPECT_TRUE(host->m_log.empty());
        EXPECT_FALSE(pClose->IsPressed());
    }
}

TEST_F(TabNavigateButtons, ATabClosedInsideItsOwnCloseButtonsLoopEndsTheLoop)
{
    auto host = MakeHost();
    host->SetCloseButtonMode(xtpTabNavigateButtonAlways);
    host->AddTabs({"Tab 0", "Tab 1", "Tab 2"});
    // Tab 0, whose button is pressed, is not the selected tab, so closing it leaves the selection
    // on "Tab 1".
    host->SetCurSel(1);
    plat::PumpMessages(); // painting places the tabs' own buttons
    CXTPTabManagerNavigateButton* pButton = host->GetItem(0)->GetNavigateButtons()[0];
    ASSERT_FALSE(pButton->GetRect().IsRectEmpty());
    // The point is worked out now, because the timer closes tab 0 at 10 ms and its button is not
    // used after that.
    const CPoint pt = host->ToScreen(pButton->GetRect().CenterPoint());
    BOOL bCaptureAfter = TRUE;
    After(10, [&] { host->DeleteItem(0); });
    // At 40 ms the left button is still down, so the capture must have been given up because the
    // tab closed, not because of the release at 50 ms.
    After(40, [&] { bCaptureAfter = ::GetCapture() != NULL; });
    After(50, [] { plat::input::Release(); });
    plat::input::MoveMouse(pt.x, pt.y);
    plat::input::Press();
    plat::RunFor(100);
    EXPECT_FALSE(bCaptureAfter);
    EXPECT_EQ(host->Captions(), (std::vector<std::string>{"Tab 1", "Tab 2"}));
    EXPECT_TRUE(host->m_log.empty());
    // And a release over a tab's own close button runs the command for it.
    host->m_onCommand = [&](UINT) { host->DeleteItem(host->GetCurSel()); };
    // The remaining tabs moved when tab 0 closed, so they have to be painted again before a
    // button's rectangle can be used.
    plat::PumpMessages();
    CXTPTabManagerNavigateButton* pOwn = host->GetItem(0)->GetNavigateButtons()[0];
    ASSERT_FALSE(pOwn->GetRect().IsRectEmpty());
    Drag(*host, pOwn->GetRect().CenterPoint(), pOwn->GetRect().CenterPoint());
    EXPECT_EQ(host->m_log, (std::vector<std::string>{"command 2"}));
    EXPECT_EQ(host->GetItemCount(), 1);
}

} // namespace
} // namespace tabtest
