// The MDI tab client window: tabs following the MDI children, the layout of the groups, the group
// commands and their enabling, the drop-target test, the drag of a tab between groups, the group
// menu, activating and closing a child.
#include "tests/toolkit/tabs/workspace/TabWorkspaceTestSupport.h"

#include "platform/win/UserTesting.h"
#include "tests/support/platform/Pixels.h"
#include "toolkit/common/XTPResource.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

namespace tabtest
{
namespace
{

using CWorkspace = CXTPTabClientWnd::CWorkspace;

using TabClient = TabWorkspaceTest;

// Follows one group through the life of its children: two exist before Attach, one is made
// afterwards, one is renamed and one destroyed. The tab order is compared as well as the captions,
// so a tab that was rebuilt in another place would be noticed.
TEST_F(TabClient, EveryChildHasATabThatFollowsItsCaptionActivationAndDestruction)
{
    const HWND a = MakeChild("Alpha");
    const HWND b = MakeChild("Beta");
    Attach(TRUE);
    ASSERT_EQ(m_client.GetWorkspaceCount(), 1);
    CWorkspace* pWorkspace = m_client.GetWorkspace(0);
    EXPECT_EQ(Captions(pWorkspace), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(pWorkspace->GetSelectedItem(), m_client.FindItem(b)) << "the active child's tab";

    // A new child joins the active group; activation selects its tab.
    const HWND c = MakeChild("Gamma");
    EXPECT_EQ(Captions(pWorkspace), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)a, 0);
    EXPECT_EQ(pWorkspace->GetSelectedItem(), m_client.FindItem(a));

    // A renamed child renames its tab at idle time; a destroyed one leaves.
    ::SetWindowText(c, "Delta");
    ::SendMessage(m_hWndMDIClient, WM_IDLEUPDATECMDUI, 0, 0);
    ::SendMessage(m_hWndMDIClient, WM_MDIDESTROY, (WPARAM)b, 0);
    EXPECT_EQ(Captions(pWorkspace), (std::vector<std::string>{"Alpha", "Delta"}));
    EXPECT_EQ(m_client.FindItem(b), nullptr);

    // The children fill the group's client area, under its tab row.
    const CRect rcClient = pWorkspace->GetClientRect();
    EXPECT_GT(rcClient.top, 0);
    // The active child and the one behind it get the same rectangle, so switching tabs needs no
    // resizing.
    EXPECT_EQ(Text(WindowRectInClient(a)), Text(rcClient));
    EXPECT_EQ(Text(WindowRectInClient(c)), Text(rcClient));
    // Beta's departure moved the renamed tab from index 2 to 1, and its tooltip gives the new
    // caption.
    EXPECT_EQ(GetTooltip(pWorkspace, 1), "Delta");
}

// Splits a group of three in both directions and compares the rectangles to the pixel. The middle
// child is activated first, so the split must take the active tab and not simply the last one.
TEST_F(TabClient, SplittingSharesTheGroupLessTheSplitterAndSetsTheArrangement)
{
    struct Case
    {
        const char* name;
        BOOL bStacked;
        CRect rcFirst;
        CRect rcSplitter;
        CRect rcSecond;
    } cases[] = {
        // 600 x 400: (600 - 4) x 0.5 = 298 each side of the splitter.
        {"side by side", FALSE, CRect(0, 0, 298, 400), CRect(298, 0, 302, 400), CRect(302, 0, 600, 400)},
        {"stacked", TRUE, CRect(0, 0, 600, 198), CRect(0, 198, 600, 202), CRect(0, 202, 600, 400)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const HWND a = MakeChild("A");
        const HWND b = MakeChild("B");
        MakeChild("C");
        Attach(TRUE);
        ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)b, 0);
        Split(c.bStacked);
        ASSERT_EQ(m_client.GetWorkspaceCount(), 2);
        EXPECT_EQ(m_client.IsHorizSplitting(), c.bStacked);
        EXPECT_EQ(Text(m_client.GetWorkspace(0)->GetControlRect()), Text(c.rcFirst));
        ASSERT_EQ(m_client.GetSplitters().GetSize(), 1);
        EXPECT_EQ(Text(m_client.GetSplitters()[0]), Text(c.rcSplitter));
        EXPECT_EQ(Text(m_client.GetWorkspace(1)->GetControlRect()), Text(c.rcSecond));
        // After the layout each share is the group's extent.
        EXPECT_DOUBLE_EQ(m_client.GetWorkspace(0)->GetShare(), c.bStacked ? 198.0 : 298.0);
        // B alone has moved; A and C stay behind, and C is the m_children.back() looked up below.
        EXPECT_EQ(Captions(m_client.GetWorkspace(1)), (std::vector<std::string>{"B"}));
        EXPECT_EQ(m_client.GetActiveWorkspace(), m_client.GetWorkspace(1));
        // The former group shows the child standing highest of those it kept.
        EXPECT_EQ(m_client.GetWorkspace(0)->GetSelectedItem(), m_client.FindItem(TopmostOf({a, m_children.back()})));
        EXPECT_EQ(Text(WindowRectInClient(b)), Text(m_client.GetWorkspace(1)->GetClientRect()));
        // The next case makes its own children and attaches again, so no group pointer may be
        // carried over from one case to the next.
        Reset();
    }
}

// A move needs a neighbouring group on that side. A new group needs a second tab to stay behind,
// and a direction that agrees with the present arrangement, which is free while there is one
// group.
TEST_F(TabClient, GroupCommandsAreEnabledByTheGroupsAndTheActiveTab)
{
    // 9155 previous, 9156 next, 9157 new horizontal, 9158 new vertical.
    struct Case
    {
        const char* name;
        BOOL bGroups;
        int nChildren;
        int nSplit; // 0 none, 1 side by side, 2 stacked: the last child split off
        int nActive;
        // The order is that of the ids: previous, next, new horizontal, new vertical. For child 0
        // of three, side by side, it shares the first group with child 1: there is a next group,
        // and another vertical one may be made, but no horizontal one.
        std::vector<BOOL> enabled;
    } cases[] = {
        {"groups off", FALSE, 2, 0, 1, {FALSE, FALSE, FALSE, FALSE}},
        {"one group of two", TRUE, 2, 0, 1, {FALSE, FALSE, TRUE, TRUE}},
        {"one group of one", TRUE, 1, 0, 0, {FALSE, FALSE, FALSE, FALSE}},
        {"side by side, in the first", TRUE, 3, 1, 0, {FALSE, TRUE, FALSE, TRUE}},
        {"side by side, alone in the last", TRUE, 3, 1, 2, {TRUE, FALSE, FALSE, FALSE}},
        {"stacked, in the first", TRUE, 3, 2, 1, {FALSE, TRUE, TRUE, FALSE}},
        {"stacked, alone in the last", TRUE, 3, 2, 2, {TRUE, FALSE, FALSE, FALSE}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<HWND> children;
        for (int i = 0; i < c.nChildren; ++i)
            children.push_back(MakeChild(("Child " + std::to_string(i)).c_str()));
        Attach(TRUE);
        // The split comes before the activation below because it takes the active child, which is
        // still the last one made; activating first would split off another child.
        if (c.nSplit)
            Split(c.nSplit == 2);
        m_client.EnableGroups(c.bGroups);
        ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)children[c.nActive], 0);
        std::vector<BOOL> enabled;
        // The loop counts on the four ids being consecutive, from 9155 to 9158.
        for (UINT nID = XTP_ID_WORKSPACE_MOVEPREVIOUS; nID <= XTP_ID_WORKSPACE_NEWVERTICAL; ++nID)
            enabled.push_back(m_client.IsWorkspaceCommandEnabled(nID));
        EXPECT_EQ(enabled, c.enabled);
        // Cancel depends on the groups being switched on and not on tabs or neighbours, so it is
        // allowed even for a single child.
        EXPECT_EQ(m_client.IsWorkspaceCommandEnabled(XTP_ID_WORKSPACE_CANCEL), c.bGroups) << "any other command";
        Reset();
    }
}

// Moves tabs across two groups until one is empty. The groups go from A B | C to B | C A, then to
// B C | A, and finally to the single group B C A.
TEST_F(TabClient, MovingToTheNextGroupAndBackRemovesTheGroupLeftEmpty)
{
    const HWND a = MakeChild("A");
    MakeChild("B");
    const HWND c = MakeChild("C");
    Attach(TRUE);
    // C is active as the last child made, so it is the one that starts the second group.
    Split(FALSE);
    ASSERT_EQ(m_client.GetWorkspaceCount(), 2);
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)a, 0);
    m_client.OnWorkspaceCommand(XTP_ID_WORKSPACE_MOVENEXT);
    // A moved tab is appended to the group it joins and becomes its selected tab.
    EXPECT_EQ(Captions(m_client.GetWorkspace(1)), (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(m_client.GetWorkspace(1)->GetSelectedItem(), m_client.FindItem(a));
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)c, 0);
    m_client.OnWorkspaceCommand(XTP_ID_WORKSPACE_MOVEPREVIOUS);
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)a, 0);
    // A was the last tab of the second group, so this move must also remove the group and its
    // splitter, and give the whole 600 x 400 back to the first.
    m_client.OnWorkspaceCommand(XTP_ID_WORKSPACE_MOVEPREVIOUS);
    ASSERT_EQ(m_client.GetWorkspaceCount(), 1);
    EXPECT_EQ(Captions(m_client.GetWorkspace(0)), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(Text(m_client.GetWorkspace(0)->GetControlRect()), Text(CRect(0, 0, 600, 400)));
    EXPECT_EQ(m_client.GetSplitters().GetSize(), 0);
}

// Asks for the drop target directly, without a mouse loop, so that single points can be tested.
// The row of a group takes the tab in; a band along the bottom or right edge makes a new group;
// the rest of the client is a plain drop, and outside it there is no target.
TEST_F(TabClient, TheDropTargetDependsOnTheRowTheEdgesAndTheArrangement)
{
    struct Case
    {
        const char* name;
        int nSplit;   // 0 one group, 1 side by side, 2 stacked
        // After a split the first group holds A and B and the second C alone, so 0 drags B and 1
        // drags C.
        int nDragged; // the group of the dragged tab (its last)
        CPoint point;
        XTPTabClientDropTarget target;
        int nTarget; // -1: none
    } cases[] = {
        {"outside", 0, 0, CPoint(700, 100), xtpTabClientDropNone, -1},
        {"the row", 0, 0, CPoint(300, 5), xtpTabClientDropGroup, 0},
        {"near the bottom", 0, 0, CPoint(100, 380), xtpTabClientDropNewHorizontal, 0},
        {"near the right", 0, 0, CPoint(580, 100), xtpTabClientDropNewVertical, 0},
        {"the middle", 0, 0, CPoint(300, 200), xtpTabClientDropClient, -1},
        {"30 above the bottom", 0, 0, CPoint(100, 370), xtpTabClientDropClient, -1},
        {"29 above the bottom", 0, 0, CPoint(100, 371), xtpTabClientDropNewHorizontal, 0},
        {"side by side: no stacking", 1, 0, CPoint(100, 390), xtpTabClientDropClient, -1},
        {"side by side: the first's right edge", 1, 0, CPoint(290, 100), xtpTabClientDropNewVertical, 0},
        {"side by side: the second's row", 1, 0, CPoint(400, 5), xtpTabClientDropGroup, 1},
        {"alone in its group: not split", 1, 1, CPoint(590, 100), xtpTabClientDropClient, -1},
        {"alone, another group is", 1, 1, CPoint(290, 100), xtpTabClientDropNewVertical, 0},
        {"stacked: no side by side", 2, 0, CPoint(590, 100), xtpTabClientDropClient, -1},
        {"stacked: the first's bottom", 2, 0, CPoint(100, 190), xtpTabClientDropNewHorizontal, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeChild("A");
        MakeChild("B");
        MakeChild("C");
        Attach(TRUE);
        if (c.nSplit)
            Split(c.nSplit == 2);
        CWorkspace* pSource = m_client.GetWorkspace(c.nDragged);
        CXTPTabManagerItem* pItem = pSource->GetItem(pSource->GetItemCount() - 1);
        m_client.UpdateDropTarget(pSource, pItem, c.point);
        EXPECT_EQ(m_client.GetDropTarget(), c.target);
        // For -1 the test relies on GetWorkspace giving the same null result as a target without a
        // group.
        EXPECT_EQ(m_client.GetDropTargetWorkspace(), m_client.GetWorkspace(c.nTarget));
        CRect rcFeedback;
        // Joining a group frames its client area under the row. A new group frames the half it
        // would take, so the first of two side by side groups, 0 to 298, is framed from 149 on.
        // Other targets leave the rectangle empty.
        if (c.target == xtpTabClientDropGroup)
            rcFeedback = m_client.GetWorkspace(c.nTarget)->GetClientRect();
        else if (c.target == xtpTabClientDropNewHorizontal || c.target == xtpTabClientDropNewVertical)
        {
            rcFeedback = m_client.GetWorkspace(c.nTarget)->GetControlRect();
            if (c.target == xtpTabClientDropNewHorizontal)
                rcFeedback.top = rcFeedback.CenterPoint().y;
            else
                rcFeedback.left = rcFeedback.CenterPoint().x;
        }
        EXPECT_EQ(Text(m_client.GetDropFeedbackRect()), Text(rcFeedback));
        Reset();
    }
}

// Drags one tab out of its group, back into it and out of the window, with the real mouse loop.
// The groups left by one drag are the starting point of the next.
TEST_F(TabClient, DraggingATabOutSplitsItsGroupAndTheFeedbackFollowsOnlyChanges)
{
    MakeChild("A");
    const HWND b = MakeChild("B");
    Attach(TRUE);
    CWorkspace* pWorkspace = m_client.GetWorkspace(0);
    // The point is taken before the drag, since the split lays the tabs out anew.
    const CPoint from = TabCenter(pWorkspace, 1);
    // Into the client, twice at the same target, then near the right edge.
    Drag(from, {CPoint(300, 200), CPoint(310, 210), CPoint(585, 200), CPoint(586, 201)});
    // Capture and frame both have to be gone when the loop returns, however the drag ended.
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(m_client.IsDragFeedbackShown());
    // Client (empty feedback: nothing drawn anew), then the right half: one redraw.
    EXPECT_EQ(m_client.GetFeedbackRedrawCount(), 1);
    // The release at the right edge gives a new vertical group, which means side by side and not
    // stacked.
    ASSERT_EQ(m_client.GetWorkspaceCount(), 2);
    EXPECT_FALSE(m_client.IsHorizSplitting());
    EXPECT_EQ(Captions(m_client.GetWorkspace(1)), (std::vector<std::string>{"B"}));
    EXPECT_EQ(reinterpret_cast<HWND>(::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0)), b);

    // Back onto the first group's row: the tab joins it and the second group goes.
    Drag(TabCenter(m_client.GetWorkspace(1), 0), {CPoint(300, 200), CPoint(100, 5)});
    ASSERT_EQ(m_client.GetWorkspaceCount(), 1);
    // B comes in behind A because a tab dropped on a row is appended there.
    EXPECT_EQ(Captions(m_client.GetWorkspace(0)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(m_client.GetWorkspace(0)->GetSelectedItem(), m_client.FindItem(b));

    // Released outside the client: nothing moves.
    Drag(TabCenter(m_client.GetWorkspace(0), 1), {CPoint(300, 200), CPoint(650, 200)});
    // The client is 600 wide, so 650 has no target, although the drag had passed over the client
    // before.
    EXPECT_EQ(m_client.GetWorkspaceCount(), 1);
    EXPECT_EQ(Captions(m_client.GetWorkspace(0)), (std::vector<std::string>{"A", "B"}));
}

// Sets two drags apart from the splitting kind: one that stays inside the row and one of a tab
// that has no other beside it.
TEST_F(TabClient, ADragInsideTheRowReordersAndTheOnlyTabIsOnlyActivated)
{
    const HWND a = MakeChild("A");
    MakeChild("B");
    MakeChild("C");
    Attach(TRUE);
    CWorkspace* pWorkspace = m_client.GetWorkspace(0);
    // All three points are worked out before the drag starts, so they are the centres in the old
    // order; A passes B and then C on its way to the end.
    Drag(TabCenter(pWorkspace, 0), {TabCenter(pWorkspace, 1), TabCenter(pWorkspace, 2)});
    EXPECT_EQ(Captions(pWorkspace), (std::vector<std::string>{"B", "C", "A"}));
    // Reordering moves the tab itself, so no frame is drawn while the mouse stays in the row.
    EXPECT_EQ(m_client.GetFeedbackRedrawCount(), 0);
    EXPECT_EQ(pWorkspace->GetSelectedItem(), m_client.FindItem(a));
    Reset();

    const HWND only = MakeChild("Only");
    Attach(TRUE);
    ::SetFocus(NULL);
    // The group has to be fetched again, as the earlier pointer belonged to the window before
    // Reset.
    pWorkspace = m_client.GetWorkspace(0);
    // With a second tab in the group, 585 would split it off; a lone tab gives a click and no
    // drag.
    Drag(TabCenter(pWorkspace, 0), {CPoint(300, 200), CPoint(585, 200)});
    EXPECT_EQ(m_client.GetWorkspaceCount(), 1);
    EXPECT_EQ(m_client.GetFeedbackRedrawCount(), 0) << "no drag at all";
    // The focus was cleared before the press, so finding it in the child proves that the press
    // activated it.
    EXPECT_EQ(::GetFocus(), only) << "activated";
}

// Drops a tab in the middle of the client, where no edge decides, and checks the menu that then
// offers the choice. The commands are sent afterwards by hand, so their effect is tested apart
// from the menu's tracking.
TEST_F(TabClient, ADropInsideTheClientOpensTheGroupMenu)
{
    MakeChild("A");
    MakeChild("B");
    Attach(TRUE);
    Drag(TabCenter(m_client.GetWorkspace(0), 1), {CPoint(300, 200)});
    CXTPPopupBar* pMenu = m_client.GetGroupMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_TRUE(pMenu->IsVisible());
    CXTPControls* pControls = pMenu->GetControls();
    // The placeholder hides behind the group commands the client allows now, then Cancel.
    std::vector<int> expected = {CXTPControlWorkspaceActions::kPlaceholderId};
    // The menu puts the new groups before the moves, which is not the order of the ids, so the ids
    // are written out here.
    for (UINT nID : {XTP_ID_WORKSPACE_NEWHORIZONTAL, XTP_ID_WORKSPACE_NEWVERTICAL, XTP_ID_WORKSPACE_MOVEPREVIOUS,
                     XTP_ID_WORKSPACE_MOVENEXT})
    {
        if (m_client.IsWorkspaceCommandEnabled(nID))
            expected.push_back((int)nID);
    }
    expected.push_back(XTP_ID_WORKSPACE_CANCEL);
    // The placeholder, two new groups and Cancel make four; with one group there is no neighbour
    // for the two moves. Without this check the list could agree with a wrong set of enabled
    // commands.
    ASSERT_EQ(expected.size(), 4u) << "two new groups may be made, none moved to";
    std::vector<int> ids;
    for (int i = 0; i < pControls->GetCount(); ++i)
        ids.push_back(pControls->GetAt(i)->GetID());
    EXPECT_EQ(ids, expected);
    EXPECT_TRUE(pControls->GetAt(0)->IsKindOf(RUNTIME_CLASS(CXTPControlWorkspaceActions)));
    EXPECT_FALSE(pControls->GetAt(0)->IsVisible());
    // The ampersand that marks the access key is kept in the text.
    EXPECT_EQ(std::string(pControls->GetAt(1)->GetTooltip()), "New Hori&zontal Tab Group");
    CXTPControl* pCancel = pControls->GetAt(pControls->GetCount() - 1);
    EXPECT_EQ(pCancel->GetID(), XTP_ID_WORKSPACE_CANCEL);
    EXPECT_TRUE(pCancel->GetBeginGroup());
    EXPECT_EQ(std::string(pCancel->GetTooltip()), "C&ancel");
    EXPECT_EQ(CXTPControlWorkspaceActions::FindHost(m_hWndMDIClient), &m_client);
    CRect rcMenu;
    pMenu->GetWindowRect(&rcMenu);
    // The corner of the menu lies exactly where the mouse was released.
    EXPECT_EQ(rcMenu.TopLeft(), CPoint(300, 200));
    // Losing the track closes the menu without a choice, which must leave the groups as they were.
    pMenu->OnTrackLost();
    EXPECT_EQ(m_client.GetWorkspaceCount(), 1) << "nothing moved";
    // Its commands reach the client window, the site of the menu.
    ::SendMessage(m_hWndMDIClient, WM_COMMAND, XTP_ID_WORKSPACE_CANCEL, 0);
    EXPECT_EQ(m_client.GetWorkspaceCount(), 1);
    ::SendMessage(m_hWndMDIClient, WM_COMMAND, XTP_ID_WORKSPACE_NEWVERTICAL, 0);
    // The active tab B moves into the new group, just as if the command had been chosen in the
    // menu.
    EXPECT_EQ(m_client.GetWorkspaceCount(), 2);
}

// Closes the last tab of a group twice, first by calling the button's handler and then with a real
// click, because in both cases the group disappears while its own code is running.
TEST_F(TabClient, TheCloseButtonClosesTheChildAndTheGroupGoesWithItsLastTab)
{
    MakeChild("A");
    const HWND b = MakeChild("B");
    Attach(TRUE);
    Split(FALSE);
    ASSERT_EQ(m_client.GetWorkspaceCount(), 2);
    CWorkspace* pSecond = m_client.GetWorkspace(1);
    CXTPTabManagerNavigateButton* pClose = pSecond->FindNavigateButton(xtpTabNavigateButtonClose);
    ASSERT_NE(pClose, nullptr);
    // The child is destroyed before this call returns, and the group with it; pSecond and pClose
    // must not be used again until they are fetched anew.
    pSecond->OnNavigateButtonClick(pClose);
    EXPECT_FALSE(::IsWindow(b));
    EXPECT_EQ(m_client.GetWorkspaceCount(), 1);
    EXPECT_EQ(Captions(m_client.GetWorkspace(0)), (std::vector<std::string>{"A"}));
    MSG msg;
    // The message is only looked at and stays in the queue, so that the pump below still handles
    // it.
    EXPECT_TRUE(::PeekMessage(&msg, m_hWndMDIClient, WM_IDLEUPDATECMDUI, WM_IDLEUPDATECMDUI, PM_NOREMOVE))
        << "the command states are brought up to date";
    plat::PumpMessages();
    EXPECT_EQ(Text(m_client.GetWorkspace(0)->GetControlRect()), Text(CRect(0, 0, 600, 400)));

    // Clicked with the mouse, the button's own press loop runs on the group that goes.
    const HWND c = MakeChild("C");
    Split(FALSE);
    ASSERT_EQ(m_client.GetWorkspaceCount(), 2);
    pSecond = m_client.GetWorkspace(1);
    pClose = pSecond->FindNavigateButton(xtpTabNavigateButtonClose);
    // A button shown at all times gets a place in the row at the next layout; without the
    // recalculation its rectangle would still be that of the earlier state, and the click could
    // miss.
    pClose->SetFlags(xtpTabNavigateButtonAlways);
    m_client.RecalcLayout();
    const CPoint pt = pClose->GetRect().CenterPoint();
    ASSERT_FALSE(pClose->GetRect().IsRectEmpty());
    plat::input::Click(pt.x, pt.y);
    plat::PumpMessages();
    ::SendMessage(m_hWndMDIClient, WM_IDLEUPDATECMDUI, 0, 0);
    // These are checked after the pump and the idle message, since the click and what follows from
    // it are handled there.
    EXPECT_FALSE(::IsWindow(c));
    EXPECT_EQ(m_client.GetWorkspaceCount(), 1);
}

// Activates a child in three states: minimised, behind another, and already active with the focus
// on a control inside it.
TEST_F(TabClient, ActivatingRestoresAMinimisedChildAndLeavesTheFocusInsideIt)
{
    const HWND a = MakeChild("A");
    const HWND b = MakeChild("B");
    const HWND hEdit = ::CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, a, NULL, NULL, NULL);
    Attach(TRUE);
    CWorkspace* pWorkspace = m_client.GetWorkspace(0);

    ::ShowWindow(a, SW_MINIMIZE);
    ASSERT_TRUE(::IsIconic(a));
    // Activating must restore the window as well as bring it to the front, or the user would see
    // the tab selected and the child still an icon.
    pWorkspace->ActivateItem(m_client.FindItem(a));
    EXPECT_FALSE(::IsIconic(a));
    EXPECT_EQ(reinterpret_cast<HWND>(::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0)), a);

    ::SetFocus(hEdit);
    pWorkspace->ActivateItem(m_client.FindItem(b));
    pWorkspace->ActivateItem(m_client.FindItem(a));
    ::SetFocus(hEdit);
    // A is active already and owns the edit control, so this call must not pull the focus up to
    // the child window itself.
    pWorkspace->ActivateItem(m_client.FindItem(a));
    EXPECT_EQ(::GetFocus(), hEdit) << "the focus already lay in the child";

    EXPECT_FALSE(pWorkspace->IsMouseLocked());
    // The lock belongs to the shared mouse manager, not to the group; the matching unlock keeps it
    // from reaching later tests.
    XTPMouseManager()->LockMouseMove();
    EXPECT_TRUE(pWorkspace->IsMouseLocked());
    XTPMouseManager()->UnlockMouseMove();
}

// A client window that gives its tabs the automatic colour it is told.
class CColoringClient : public CXTPTabClientWnd
{
public:
    // All tabs get the same answer; -1 means no automatic colour, which leaves the tab's own in
    // force.
    COLORREF GetItemColor(const CXTPTabManagerItem*) const override { return m_clr; }
    COLORREF m_clr = (COLORREF)-1;
};

// Uses a local client window in place of m_client, so the colour hook can be replaced. The parts
// share one tab, and each changes one setting and reads its effect back.
TEST_F(TabClient, TabsTakeIconsColoursAndFramesFromTheirWindow)
{
    CColoringClient client;
    const HWND a = MakeChild("A");
    ASSERT_TRUE(client.Attach(m_hWndMDIClient, TRUE));
    CWorkspace* pWorkspace = client.GetWorkspace(0);
    CXTPTabManagerItem* pItem = pWorkspace->GetItem(0);
    CXTPTabPaintManager* pPaintManager = client.GetPaintManager();

    // Colours: the tab's own for -1, one of the automatic ones as RGB.
    pItem->SetColor(RGB(1, 2, 3));
    EXPECT_EQ(pItem->GetColor(), RGB(1, 2, 3));
    // This is an index into the automatic colours and not an RGB value, and it wins over the tab's
    // own colour set above.
    client.m_clr = xtpTabColorBlue + 1;
    EXPECT_EQ(pItem->GetColor(), CXTPTabManager::TranslateAutomaticColor(xtpTabColorBlue + 1));
    // Guards the line before it: if the index came back untranslated, the tab would be painted in
    // an unrelated colour.
    EXPECT_NE(pItem->GetColor(), xtpTabColorBlue + 1);

    // Frames: drawn by the paint manager unless the client hides them.
    pPaintManager->m_bStaticFrame = TRUE;
    EXPECT_TRUE(pWorkspace->IsFrameDrawn());
    // The paint manager still asks for a frame, so the client's setting alone must suppress it.
    client.HideFrame(TRUE);
    EXPECT_FALSE(pWorkspace->IsFrameDrawn());

    // Icons: none shown at all, none for the child, then the child's own drawn at its place.
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 32, 32);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // On a white ground any pixel the icon code touches can be recognised.
    dc.FillSolidRect(0, 0, 32, 32, RGB(255, 255, 255));
    CSize szIcon(16, 16);
    pPaintManager->m_bShowIcons = FALSE;
    EXPECT_FALSE(pWorkspace->DrawIcon(&dc, CPoint(4, 4), pItem, TRUE, szIcon));
    pPaintManager->m_bShowIcons = TRUE;
    // The result tells whether icons are shown, not whether one was drawn: it is TRUE here
    // although the bitmap stays white.
    EXPECT_TRUE(pWorkspace->DrawIcon(&dc, CPoint(4, 4), pItem, TRUE, szIcon));
    EXPECT_EQ(dc.GetPixel(8, 8), RGB(255, 255, 255)) << "the child has no icon";
    CImageList images;
    images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0);
    CBitmap red;
    red.CreateCompatibleBitmap(&screen, 16, 16);
    {
        CDC paint;
        paint.CreateCompatibleDC(&screen);
        CBitmap* pPrev = paint.SelectObject(&red);
        paint.FillSolidRect(0, 0, 16, 16, RGB(200, 0, 0));
        // A bitmap still selected into a device context cannot be added to an image list, so it is
        // taken out first.
        paint.SelectObject(pPrev);
    }
    // Green is the transparent colour and the bitmap has none of it, so the icon is opaque over
    // its full 16 x 16.
    images.Add(&red, RGB(0, 255, 0));
    // The extracted icon belongs to the test, as a window does not take over what WM_SETICON gives
    // it. It is therefore taken off the child before it is destroyed.
    const HICON hIcon = images.ExtractIcon(0);
    ::SendMessage(a, WM_SETICON, ICON_SMALL, (LPARAM)hIcon);
    EXPECT_EQ(pWorkspace->GetItemIcon(pItem), hIcon);
    EXPECT_TRUE(pWorkspace->DrawIcon(&dc, CPoint(4, 4), pItem, FALSE, szIcon));
    EXPECT_EQ(dc.GetPixel(8, 8), RGB(255, 255, 255)) << "only asked";
    EXPECT_TRUE(pWorkspace->DrawIcon(&dc, CPoint(4, 4), pItem, TRUE, szIcon));
    // Drawn at 4 with a size of 16, the icon covers 4 to 19; pixel 20 is the first outside it and
    // stays white.
    EXPECT_EQ(dc.GetPixel(4, 4), RGB(200, 0, 0));
    EXPECT_EQ(dc.GetPixel(19, 19), RGB(200, 0, 0));
    EXPECT_EQ(dc.GetPixel(20, 20), RGB(255, 255, 255));
    dc.SelectObject(pOld);
    ::SendMessage(a, WM_SETICON, ICON_SMALL, 0);
    ::DestroyIcon(hIcon);

    // While the layout is locked a change only marks it pending.
    client.LockLayout();
    // A new caption can change the width of the tab, so it asks for a layout, which has to wait
    // for the unlock.
    pItem->SetCaption("Renamed");
    EXPECT_TRUE(client.IsLayoutPending());
    client.UnlockLayout();
    EXPECT_FALSE(client.IsLayoutPending());
    // The MDI client outlives this local object, so the two are separated before it goes out of
    // scope.
    client.Detach();
}

// A client window that closes the child of the tab being clicked, from a message the drag loop
// dispatches.
class CClosingClient : public CXTPTabClientWnd
{
public:
    BOOL OnBeforeItemClick(CXTPTabManagerItem* pItem) override
    {
        if (m_bClose)
            ::PostMessage(reinterpret_cast<HWND>(pItem->GetData()), WM_CLOSE, 0, 0);
        // TRUE lets the click go on, which is needed for the loop to start at all.
        return TRUE;
    }
    BOOL m_bClose = TRUE;
};

// Lets the child of the pressed tab disappear while the loop still runs, first with another tab
// left in the group and then with none. A drop must not act on a tab that is gone.
TEST_F(TabClient, ATabWhoseChildClosesDuringTheDragIsLeftAlone)
{
    CClosingClient client;
    const HWND a = MakeChild("A");
    const HWND b = MakeChild("B");
    MakeChild("C");
    ASSERT_TRUE(client.Attach(m_hWndMDIClient, TRUE));
    // C is active and starts the second group, which leaves A and B in the first.
    client.OnWorkspaceCommand(XTP_ID_WORKSPACE_NEWVERTICAL);
    ASSERT_EQ(client.GetWorkspaceCount(), 2);
    // B dragged onto the second group's row while its child closes.
    CWorkspace* pFirst = client.GetWorkspace(0);
    const CPoint from = pFirst->GetItem(1)->GetRect().CenterPoint();
    // Makes sure the point belongs to B, as the outcome below would mean little for another tab.
    ASSERT_EQ(client.FindItem(b), pFirst->GetItem(1));
    // The release at 450 is on the second group's row, where B would have joined C had its child
    // lived.
    Drag(from, {CPoint(300, 200), CPoint(450, 5)});
    EXPECT_FALSE(::IsWindow(b));
    EXPECT_EQ(client.FindItem(b), nullptr);
    ASSERT_EQ(client.GetWorkspaceCount(), 2);
    EXPECT_EQ(Captions(client.GetWorkspace(0)), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Captions(client.GetWorkspace(1)), (std::vector<std::string>{"C"}));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(client.IsDragFeedbackShown());

    // The last tab of a group closing while dragged: the group goes, the loop ends safely.
    const CPoint fromA = client.GetWorkspace(0)->GetItem(0)->GetRect().CenterPoint();
    // A is alone, so its closing also removes the group in which the press began; the loop has to
    // end without going back to it.
    Drag(fromA, {CPoint(100, 200), CPoint(450, 5)});
    EXPECT_FALSE(::IsWindow(a));
    EXPECT_EQ(client.FindItem(a), nullptr);
    ASSERT_EQ(client.GetWorkspaceCount(), 1);
    EXPECT_EQ(Captions(client.GetWorkspace(0)), (std::vector<std::string>{"C"}));
    plat::PumpMessages();
    client.Detach();
}

// The screen's pixel at a point, as a DC of the screen reads it.
COLORREF ScreenAt(CPoint pt)
{
    const HDC hDC = ::GetDC(NULL);
    const COLORREF clr = ::GetPixel(hDC, pt.x, pt.y);
    ::ReleaseDC(NULL, hDC);
    return clr;
}

// A client window that reads the screen along the feedback's left edge each time it is drawn.
class CSamplingClient : public CXTPTabClientWnd
{
public:
    void DrawDragFeedback(const CRect& rcFeedback) override
    {
        // The base class draws first, so the sample shows the screen after the change and not
        // before it.
        CXTPTabClientWnd::DrawDragFeedback(rcFeedback);
        // While the desktop is locked only the feedback's own DC reads the screen.
        const HDC hDC = m_pDesktopDC->GetSafeHdc();
        // An empty rectangle means the frame is being taken off; the sample is then read where the
        // frame last stood, to see whether the old pixels are back.
        m_samples.push_back(Sample(rcFeedback.IsRectEmpty() ? m_rcLast : rcFeedback,
                                   [hDC](CPoint pt) { return ::GetPixel(hDC, pt.x, pt.y); }));
        if (!rcFeedback.IsRectEmpty())
            m_rcLast = rcFeedback;
    }
    // Pixels side by side on the frame's left edge (the half-tone inverts every other one).
    template <typename Read>
    static std::vector<COLORREF> Sample(const CRect& rc, Read read)
    {
        // One pixel in from the left and 20 down lies on the left side of the frame, clear of its
        // upper corner.
        const CPoint pt(rc.left + 1, rc.top + 20);
        // In a half-tone pattern direct neighbours differ, so reading to the right and below
        // catches pixels of both kinds.
        return {read(pt), read(pt + CPoint(1, 0)), read(pt + CPoint(0, 1))};
    }
    static std::vector<COLORREF> Sample(const CRect& rc) { return Sample(rc, ScreenAt); }
    std::vector<std::vector<COLORREF>> m_samples;
    CRect m_rcLast;
};

// Compares the screen at the same three pixels before the drag, with the frame drawn, with it
// removed, and after the release.
TEST_F(TabClient, TheFeedbackFramesTheDropAreaOnTheScreenAndComesOffAgain)
{
    CSamplingClient client;
    MakeChild("A");
    MakeChild("B");
    ASSERT_TRUE(client.Attach(m_hWndMDIClient, TRUE));
    ::UpdateWindow(m_hWndFrame);
    // All painting has to be finished before the first reading, or a late repaint would look like
    // a trace of the frame.
    plat::PumpMessages();
    const CRect rcControl = client.GetWorkspace(0)->GetControlRect();
    // The right half is where a new vertical group would go, 300 to 600, so its left edge is where
    // the frame is expected.
    const CRect rcRightHalf(rcControl.CenterPoint().x, rcControl.top, rcControl.right, rcControl.bottom);
    const std::vector<COLORREF> before = CSamplingClient::Sample(rcRightHalf);

    // Near the right edge, then out of the client: drawn, then taken off; the release does nothing.
    Drag(client.GetWorkspace(0)->GetItem(1)->GetRect().CenterPoint(), {CPoint(585, 200), CPoint(650, 200)});
    // One call draws the frame at 585 and one removes it at 650; a third would mean that the
    // release had drawn again.
    ASSERT_EQ(client.m_samples.size(), 2u);
    // The half-tone frame inverts every other pixel under it.
    int nInverted = 0;
    for (size_t i = 0; i < before.size(); ++i)
    {
        const COLORREF clr = client.m_samples[0][i];
        // The mask clears the top byte, which a colour read from the screen has as zero:
        // 0x00C0C0C0 inverts to 0x003F3F3F.
        EXPECT_TRUE(clr == before[i] || clr == (~before[i] & 0xFFFFFF)) << i;
        nInverted += clr == (~before[i] & 0xFFFFFF);
    }
    // The loop also accepts unchanged pixels, so without this count it would pass with no frame at
    // all.
    EXPECT_GT(nInverted, 0);
    // Inverting a pixel twice restores it, so removal is the same drawing over again and needs no
    // saved background.
    EXPECT_EQ(client.m_samples[1], before) << "and comes off again";
    EXPECT_EQ(CSamplingClient::Sample(rcRightHalf), before);
    EXPECT_EQ(client.GetWorkspaceCount(), 1);
    client.Detach();
}

// Compares the window on the screen with a second drawing of the same groups, made by their paint
// manager into a bitmap, so no colours of the theme are written into the test.
TEST_F(TabClient, PaintsEachGroupAsItsPaintManagerDrawsItAndTheSplittersInTheFaceColour)
{
    MakeChild("A");
    MakeChild("B");
    Attach(TRUE);
    Split(FALSE);
    ::UpdateWindow(m_hWndFrame);
    // The window must have painted itself completely before its pixels are read.
    plat::PumpMessages();
    // The groups drawn apart into a bitmap of the client's size.
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 600, 400);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    for (int i = 0; i < 2; ++i)
        m_client.GetPaintManager()->DrawTabControl(m_client.GetWorkspace(i), &dc,
                                                   m_client.GetWorkspace(i)->GetControlRect());
    for (int i = 0; i < 2; ++i)
    {
        CWorkspace* pWorkspace = m_client.GetWorkspace(i);
        const CRect rcTab = pWorkspace->GetItem(0)->GetRect();
        const CRect rcHeader = pWorkspace->GetHeaderRect();
        // Three places differ in what they show: the middle of the tab, its upper left corner and
        // the far end of the row. Both drawings use client coordinates, so one point serves for
        // both.
        for (const CPoint& pt : {rcTab.CenterPoint(), CPoint(rcTab.left + 2, rcTab.top + 2),
                                 CPoint(rcHeader.right - 3, rcHeader.CenterPoint().y)})
        {
            EXPECT_EQ(vextest::ScreenPixel(m_hWndMDIClient, pt.x, pt.y), dc.GetPixel(pt))
                << i << " " << pt.x << "," << pt.y;
        }
    }
    // The old bitmap goes back first, as the new one cannot be deleted properly while it is
    // selected.
    dc.SelectObject(pOld);
    const CRect rcSplitter = m_client.GetSplitters()[0];
    // The splitter spans 298 to 302, so the pixel at 299 lies inside it and not on a group beside
    // it.
    EXPECT_EQ(vextest::ScreenPixel(m_hWndMDIClient, rcSplitter.left + 1, 100), ::GetSysColor(COLOR_3DFACE));
}

} // namespace
} // namespace tabtest
