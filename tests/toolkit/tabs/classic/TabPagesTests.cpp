// The classic tab control's pages: insertion, removal, selection, focus, the frame's active view,
// keys, the owner's notices, the context menu, condensed labels and tooltip ids; each case in a
// frame with views and in a plain dialog without a frame (the dedicated-server console's case).
#include "tests/toolkit/tabs/classic/TabTestSupport.h"

#include "platform/win/UserInteraction.h"
#include "platform/win/UserTesting.h"
#include "toolkit/common/system/XTAuxData.h"

namespace tabtest
{
namespace
{

using Strings = std::vector<std::string>;

class TabPagesBase : public TabTest
{
protected:
    // Only the selected page is shown, enabled and sized to the display area.
    void ExpectOnlyPageShown(TabHost& host, int nSelected)
    {
        CProbeTabCtrl& tabs = host.Tabs();
        // A failed assertion here only leaves this helper; the calling test goes on.
        ASSERT_EQ(tabs.GetCurSel(), nSelected);
        const std::vector<CWnd*> pages = host.Pages();
        for (int i = 0; i < (int)pages.size(); ++i)
        {
            SCOPED_TRACE("page " + std::to_string(i));
            EXPECT_EQ(IsShown(pages[i]), i == nSelected);
            // IsWindowVisible also requires all the parents to be visible, so this check needs the
            // host itself to be on the screen.
            EXPECT_EQ(::IsWindowVisible(pages[i]->m_hWnd) != FALSE, i == nSelected);
            EXPECT_EQ(::IsWindowEnabled(pages[i]->m_hWnd) != FALSE, i == nSelected);
        }
        // A selection of -1 stands for no tab: the loop has shown that no page is visible, and
        // there is no rectangle to compare.
        if (nSelected < 0)
            return;
        CRect rcChild, rcPage;
        tabs.GetChildRect(rcChild);
        pages[nSelected]->GetWindowRect(&rcPage);
        // The page's rectangle comes in screen coordinates and the display area in those of the
        // control, so one has to be converted before they can be compared.
        tabs.ScreenToClient(&rcPage);
        EXPECT_EQ(rcPage, rcChild);
        // Two empty rectangles would be equal too, so the area must have some size for the
        // comparison to count.
        EXPECT_FALSE(rcChild.IsRectEmpty());
    }
    std::vector<UINT> ToolIds(TabHost& host)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < host.Tabs().GetTabCount(); ++i)
            ids.push_back(host.Tabs().GetTabItem(i)->uiToolTipId);
        return ids;
    }
};

class TabPages : public TabPagesBase, public ::testing::WithParamInterface<HostKind>
{
};
class TabPagesInAFrame : public TabPagesBase
{
};

INSTANTIATE_TEST_SUITE_P(Hosts, TabPages, ::testing::Values(HostKind::Frame, HostKind::Dialog), HostName);

// ---- Insertion ----

struct InsertCase
{
    const char* what;
    // These are the arguments of the insertion. An icon of -1 makes the tab's own position its
    // image index: "New" appended at 2 gets image 2, whereas an explicit 7 stays 7.
    int index, icon;
    Strings labels;
    int position, image;
};

TEST_P(TabPages, InsertingSelectsTheNewTabAndShowsAndFocusesOnlyItsPage)
{
    const InsertCase cases[] = {
        {"index -1 appends", -1, -1, {"Alpha", "Bravo", "New"}, 2, 2},
        {"index 0 goes first", 0, 7, {"New", "Alpha", "Bravo"}, 0, 7},
        {"a middle index", 1, -1, {"Alpha", "New", "Bravo"}, 1, 1},
        {"an index past the end appends", 9, -1, {"Alpha", "Bravo", "New"}, 2, 2},
    };
    for (const InsertCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TabHost host(GetParam());
        host.AddPages({"Alpha", "Bravo"});
        ASSERT_TRUE(host.AddPage("New", c.index, c.icon));
        // Messages posted by the insertion are handled before the focus and the visible page are
        // checked.
        plat::PumpMessages();
        CProbeTabCtrl& tabs = host.Tabs();
        EXPECT_EQ(host.Labels(), c.labels);
        EXPECT_EQ(host.TabTexts(), c.labels);
        ExpectOnlyPageShown(host, c.position);
        CWnd* pPage = host.Pages()[c.position];
        EXPECT_TRUE(HasFocus(pPage));
        EXPECT_EQ(tabs.GetTabView(c.position)->m_hWnd, pPage->m_hWnd);
        // The insertion makes the page a child of the control, whatever its parent was before.
        EXPECT_EQ(::GetParent(pPage->m_hWnd), tabs.m_hWnd);
        // The image is read back from the common control itself, which shows that the index
        // reached the item and not just the toolkit's record.
        TCITEM tci = {};
        tci.mask = TCIF_IMAGE;
        ASSERT_TRUE(tabs.GetItem(c.position, &tci));
        EXPECT_EQ(tci.iImage, c.image);
        // No page was the frame's active view, so the frame keeps its own.
        if (host.Frame())
        {
            EXPECT_EQ(host.Frame()->GetActiveView(), host.OutsideView());
        }
    }
}

TEST_P(TabPages, AnInsertionTheCommonControlRefusesLeavesNoRecordAndGivesThePageBack)
{
    TabHost host(GetParam());
    host.AddPages({"Alpha", "Bravo"});
    CProbeTabCtrl& tabs = host.Tabs();
    CWnd* pPage = host.MakePage();
    ASSERT_NE(pPage, nullptr);
    // A negative index other than -1: the common control takes no such item.
    EXPECT_FALSE(tabs.InsertTabItem("Bad", pPage, -2, -1));
    EXPECT_EQ(host.Labels(), (Strings{"Alpha", "Bravo"}));
    EXPECT_EQ(tabs.GetItemCount(), 2);
    EXPECT_FALSE(tabs.IsTabWindow(pPage));
    // The page had already been prepared for the tab, so a refusal has to undo that: it is hidden
    // and its parent is the host's window again, where MakePage had put it.
    EXPECT_FALSE(::IsWindowVisible(pPage->m_hWnd));
    EXPECT_EQ(::GetParent(pPage->m_hWnd), host.Window()->m_hWnd);
    ExpectOnlyPageShown(host, 1);
    // The tabs after it still work.
    ASSERT_TRUE(host.AddPage("Charlie"));
    EXPECT_EQ(host.Labels(), (Strings{"Alpha", "Bravo", "Charlie"}));
    ExpectOnlyPageShown(host, 2);
}

TEST_P(TabPages, NullAndDeadPagesAndUnknownIndexesChangeNothing)
{
    TabHost host(GetParam());
    host.AddPages({"Alpha"});
    CProbeTabCtrl& tabs = host.Tabs();
    EXPECT_FALSE(tabs.InsertTabItem("Null", nullptr, -1, -1));
    EXPECT_FALSE(tabs.AddControlTab("Null", nullptr));
    CWnd* pDead = host.MakePage();
    // The handle is copied first, because destroying the window clears it in the wrapper and a
    // view even deletes its own object.
    const HWND hDead = pDead->m_hWnd;
    pDead->DestroyWindow();
    CWnd dead;
    dead.m_hWnd = hDead; // a wrapper whose window is gone
    EXPECT_FALSE(tabs.InsertTabItem("Dead", &dead, -1, -1));
    // The borrowed handle is cleared before the wrapper goes out of scope, as the CWnd destructor
    // would otherwise try to destroy a window it never owned.
    dead.m_hWnd = nullptr;
    // Indexes past the end and negative ones are ignored by selection and removal alike, and the
    // getters answer null for them.
    tabs.SetActiveTab(5);
    tabs.SetActiveTab(-1);
    tabs.RemoveTab(3);
    tabs.RemoveTab(-1);
    EXPECT_EQ(tabs.GetTabView(1), nullptr);
    EXPECT_EQ(tabs.GetTabLabel(-1), nullptr);
    EXPECT_EQ(host.Labels(), Strings{"Alpha"});
    ExpectOnlyPageShown(host, 0);
}

// ---- Removal ----

struct RemoveCase
{
    const char* what;
    Strings start;
    int selected, remove;
    BOOL destroy;
    Strings labels;
    int newSelection;
};

TEST_P(TabPages, RemovingATabSelectsByThePositionRule)
{
    // The new selection depends only on the removed position, not on what was selected: position i
    // gives i - 1, but at least 0, and -1 once no tab is left. Removing 2 of three selects 1, and
    // removing 0 selects 0 even while tab 2 is the selected one.
    const RemoveCase cases[] = {
        {"tab 0 of three: the new tab 0", {"A", "B", "C"}, 0, 0, TRUE, {"B", "C"}, 0},
        {"the last of three: the new last", {"A", "B", "C"}, 2, 2, TRUE, {"A", "B"}, 1},
        {"the middle one: the one before it", {"A", "B", "C"}, 1, 1, FALSE, {"A", "C"}, 0},
        {"tab 0 while the last is selected: still the new tab 0", {"A", "B", "C"}, 2, 0, TRUE, {"B", "C"}, 0},
        {"the only tab: no selection", {"A"}, 0, 0, TRUE, {}, -1},
    };
    for (const RemoveCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TabHost host(GetParam());
        for (const std::string& label : c.start)
            ASSERT_TRUE(host.AddPage(label.c_str()));
        CProbeTabCtrl& tabs = host.Tabs();
        tabs.SetActiveTab(c.selected);
        // Page and handle are taken before the removal, which shifts the positions and, with
        // destroy set, may delete the page object.
        CWnd* pRemoved = host.Pages()[c.remove];
        const HWND hRemoved = pRemoved->m_hWnd;
        tabs.RemoveTab(c.remove, c.destroy);
        plat::PumpMessages();
        EXPECT_EQ(host.Labels(), c.labels);
        EXPECT_EQ(host.TabTexts(), c.labels);
        ExpectOnlyPageShown(host, c.newSelection);
        if (c.newSelection >= 0)
        {
            EXPECT_TRUE(HasFocus(host.Pages()[c.newSelection]));
        }
        // Only the handle is used from here on, as it can be tested even when the page is gone. A
        // page that is not destroyed must live on, hidden.
        EXPECT_EQ(::IsWindow(hRemoved) != FALSE, !c.destroy);
        if (!c.destroy)
        {
            EXPECT_FALSE(::IsWindowVisible(hRemoved));
        }
    }
}

TEST_P(TabPages, RemovingByClassAndWindowAndAllTabs)
{
    TabHost host(GetParam());
    host.AddPages({"A", "B", "C"});
    CProbeTabCtrl& tabs = host.Tabs();
    CWnd* pSecond = host.Pages()[1];
    // With FALSE the window survives its tab, so pSecond may still be used below.
    tabs.RemoveTabByWindow(pSecond, FALSE);
    EXPECT_EQ(host.Labels(), (Strings{"A", "C"}));
    EXPECT_TRUE(::IsWindow(pSecond->m_hWnd));
    // The pages are views in the frame and dialogs in the dialog. A and C are both of this class,
    // and the lookup answers with the first; the removal by class takes that one too and leaves C
    // in place.
    CRuntimeClass* pClass = host.Kind() == HostKind::Frame ? RUNTIME_CLASS(CPageView) : RUNTIME_CLASS(CDialog);
    EXPECT_STREQ(tabs.GetTabLabelByClass(pClass), "A");
    EXPECT_EQ(tabs.GetTabViewByClass(pClass)->m_hWnd, host.Pages()[0]->m_hWnd);
    tabs.RemoveTabByClass(pClass);
    EXPECT_EQ(host.Labels(), Strings{"C"});
    EXPECT_TRUE(tabs.RemoveAllTabs());
    EXPECT_EQ(tabs.GetTabCount(), 0);
    EXPECT_EQ(tabs.GetItemCount(), 0);
    EXPECT_EQ(tabs.GetActiveTabView(), nullptr);
}

// ---- The frame's active view ----

TEST_P(TabPages, PageSwitchesKeepTheFramesActiveViewInStepAndGiveTheOutsideViewBack)
{
    TabHost host(GetParam());
    // Adding the pages leaves tab 2 selected, so the click on tab 0 is a real change.
    host.AddPages({"A", "B", "C"});
    CProbeTabCtrl& tabs = host.Tabs();
    plat::input::Click(host.TabCenter(0).x, host.TabCenter(0).y);
    plat::PumpMessages();
    ExpectOnlyPageShown(host, 0);
    EXPECT_TRUE(HasFocus(host.Pages()[0]));
    if (!host.Frame())
    {
        // No frame: nothing to keep in step, and nothing fails for the lack of one.
        EXPECT_EQ(tabs.GetTabFrame(), nullptr);
        tabs.RemoveTab(0);
        tabs.ShowWindow(SW_HIDE);
        tabs.ShowWindow(SW_SHOW);
        tabs.RemoveAllTabs();
        EXPECT_EQ(tabs.GetTabCount(), 0);
        return;
    }
    CFrameWnd* pFrame = host.Frame();
    EXPECT_EQ(tabs.GetTabFrame(), pFrame);
    // A chosen page becomes the frame's active view; the frame's own view is remembered.
    EXPECT_EQ(pFrame->GetActiveView(), host.Pages()[0]);
    plat::input::Click(host.TabCenter(2).x, host.TabCenter(2).y);
    plat::PumpMessages();
    EXPECT_EQ(pFrame->GetActiveView(), host.Pages()[2]);
    // With a page active, SetActiveTab moves the active view along.
    tabs.SetActiveTab(1);
    // Checked without pumping: the active view has moved by the time SetActiveTab returns. The
    // removal and the hiding below are held to the same.
    EXPECT_EQ(pFrame->GetActiveView(), host.Pages()[1]);
    // Removing the active page gives the frame its own view back.
    tabs.RemoveTab(1);
    EXPECT_EQ(pFrame->GetActiveView(), host.OutsideView());
    // So does hiding the control.
    plat::input::Click(host.TabCenter(1).x, host.TabCenter(1).y);
    plat::PumpMessages();
    // Index 1 is page C now: B left with its tab, and the removal selected A, so the click on tab
    // 1 was a change again.
    EXPECT_EQ(pFrame->GetActiveView(), host.Pages()[1]);
    tabs.ShowWindow(SW_HIDE);
    EXPECT_EQ(pFrame->GetActiveView(), host.OutsideView());
    // Showing the control does not touch the selection, which is still C, so the click on tab 0
    // that follows makes A active once more.
    tabs.ShowWindow(SW_SHOW);
    // And removing every tab.
    plat::input::Click(host.TabCenter(0).x, host.TabCenter(0).y);
    plat::PumpMessages();
    EXPECT_EQ(pFrame->GetActiveView(), host.Pages()[0]);
    tabs.RemoveAllTabs();
    EXPECT_EQ(pFrame->GetActiveView(), host.OutsideView());
}

TEST_F(TabPagesInAFrame, AnOutsideViewThatDiedIsNotGivenBack)
{
    TabHost host(HostKind::Frame);
    host.AddPages({"A", "B"});
    plat::input::Click(host.TabCenter(0).x, host.TabCenter(0).y);
    plat::PumpMessages();
    // The frame's own view must have been replaced, and so remembered by the control, for its
    // death to matter.
    ASSERT_EQ(host.Frame()->GetActiveView(), host.Pages()[0]);
    host.OutsideView()->DestroyWindow(); // the view deletes itself
    host.Tabs().RemoveTab(0);
    // The remembered view is gone, so the frame is left without an active view instead of holding
    // a pointer to a deleted object.
    EXPECT_EQ(host.Frame()->GetActiveView(), nullptr);
    ExpectOnlyPageShown(host, 0);
}

// ---- Keys ----

struct KeyCase
{
    const char* what;
    int start;
    std::vector<UINT> modifiers;
    UINT key;
    int expected;
};

TEST_P(TabPages, CtrlTabAndF6MoveThroughTheTabsWithWrapAndLeaveTheFocusOnTheControl)
{
    // With three tabs, a step forward from 2 goes to (2 + 1) % 3 = 0, and a step back from 0 goes
    // to (0 - 1 + 3) % 3 = 2. Shift gives the direction for both keys; Ctrl is required for Tab
    // and makes no difference to F6.
    const KeyCase cases[] = {
        {"Ctrl+Tab on the last tab wraps to the first", 2, {VK_CONTROL}, VK_TAB, 0},
        {"Ctrl+Tab moves forward", 0, {VK_CONTROL}, VK_TAB, 1},
        {"Ctrl+Shift+Tab on the first tab wraps to the last", 0, {VK_CONTROL, VK_SHIFT}, VK_TAB, 2},
        {"F6 moves forward", 1, {}, VK_F6, 2},
        {"Shift+F6 on the first tab wraps to the last", 0, {VK_SHIFT}, VK_F6, 2},
        {"F6 with Ctrl too", 2, {VK_CONTROL}, VK_F6, 0},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TabHost host(GetParam());
        host.AddPages({"A", "B", "C"});
        CProbeTabCtrl& tabs = host.Tabs();
        tabs.SetActiveTab(c.start);
        // Selecting a tab can put the focus into its page, so it is moved to the control before
        // the key is pressed.
        tabs.SetFocus();
        for (UINT vk : c.modifiers)
            plat::input::KeyDown(vk);
        plat::input::Key(c.key);
        for (UINT vk : c.modifiers)
            plat::input::KeyUp(vk);
        Pump();
        EXPECT_EQ(tabs.GetCurSel(), c.expected);
        EXPECT_TRUE(IsShown(host.Pages()[c.expected]));
        EXPECT_EQ(::GetFocus(), tabs.m_hWnd);
        // The owner hears nothing of keyboard changes.
        EXPECT_TRUE(Owner().heard.empty());
    }
}

TEST_P(TabPages, TabWithoutCtrlAndKeysWithNoTabsAreNotTaken)
{
    TabHost host(GetParam());
    CProbeTabCtrl& tabs = host.Tabs();
    // The message is built by hand and given straight to the control, so the return value shows
    // whether the key was taken.
    MSG msg = {};
    msg.hwnd = tabs.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F6;
    // No tabs: nothing to move to (and no division by a count of 0).
    EXPECT_FALSE(tabs.PreTranslateTabKeys(&msg));
    // The message itself does not carry the modifier, so Ctrl is pressed through the input layer,
    // where the key state can be read.
    plat::input::KeyDown(VK_CONTROL);
    msg.wParam = VK_TAB;
    EXPECT_FALSE(tabs.PreTranslateTabKeys(&msg));
    plat::input::KeyUp(VK_CONTROL);
    host.AddPages({"A", "B"});
    tabs.SetActiveTab(0);
    EXPECT_FALSE(tabs.PreTranslateMessage(&msg)); // Tab alone
    // Only the press of a key moves the selection; were the release taken as well, one stroke of
    // F6 would go two tabs on.
    msg.message = WM_KEYUP;
    msg.wParam = VK_F6;
    EXPECT_FALSE(tabs.PreTranslateMessage(&msg));
    EXPECT_EQ(tabs.GetCurSel(), 0);
}

// (In a page dialog, the page's own dialog manager takes the keys typed in it.)
TEST_F(TabPagesInAFrame, F6FromInsideAViewPageReachesTheControl)
{
    TabHost host(HostKind::Frame);
    host.AddPages({"A", "B"});
    host.Tabs().SetActiveTab(0);
    // The key goes to the window with the focus, so the test means something only if that is the
    // page and not the control.
    ASSERT_TRUE(HasFocus(host.Pages()[0]));
    plat::input::Key(VK_F6);
    Pump();
    EXPECT_EQ(host.Tabs().GetCurSel(), 1);
    EXPECT_EQ(::GetFocus(), host.Tabs().m_hWnd);
}

// ---- The owner's notices ----

TEST_P(TabPages, TheOwnerMayRefuseAChangeAndIsToldOfEveryChange)
{
    struct Case
    {
        const char* what;
        // The owner's answers: a nonzero refuse to the changing notice stops the change, and a
        // nonzero handled to the change notice leaves the switching of pages to the owner.
        LRESULT refuse, handled;
        std::vector<UINT> heard;
        int selection;
        // This differs from the selection when the owner handles the change: tab 0 is selected
        // then, while page 2 is still the one shown.
        int shownPage;
    } const cases[] = {
        {"refused: the old tab and page stay", 1, 0, {TCN_XT_SELCHANGING}, 2, 2},
        {"accepted: the new page shows", 0, 0, {TCN_XT_SELCHANGING, TCN_XT_SELCHANGE}, 0, 0},
        {"handled by the owner: the pages are left to it", 0, 1, {TCN_XT_SELCHANGING, TCN_XT_SELCHANGE}, 0, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TabHost host(GetParam());
        host.AddPages({"A", "B", "C"});
        CProbeTabCtrl& tabs = host.Tabs();
        // A new probe for each case, assigned after the pages are added, so that only the click's
        // notices are in its record.
        Owner() = OwnerProbe();
        Owner().answerSelChanging = c.refuse;
        Owner().answerSelChange = c.handled;
        plat::input::Click(host.TabCenter(0).x, host.TabCenter(0).y);
        plat::PumpMessages();
        EXPECT_EQ(Owner().heard, c.heard);
        EXPECT_EQ(Owner().lastId, (WPARAM)IDC_PAGE_TABS);
        // Goes through CWnd* because the notice carries the address as that type, which need not
        // equal the address of a derived object.
        EXPECT_EQ(Owner().lastTab, (LPARAM)(CWnd*)&tabs);
        EXPECT_EQ(tabs.GetCurSel(), c.selection);
        const std::vector<CWnd*> pages = host.Pages();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(IsShown(pages[i]), i == c.shownPage) << "page " << i;
    }
}

// ---- Commands, context menu, views ----

TEST_P(TabPages, TheContextMenusChoiceGoesToTheFrameAndThereIsNoMenuWithoutOne)
{
    TabHost host(GetParam());
    host.AddPages({"A", "B"});
    CProbeTabCtrl& tabs = host.Tabs();
    // The 1 picks the second sub-menu of the resource, counted from 0. The text checks below tell
    // it from the other one: "Close tab" must be there and "Nothing" must not.
    tabs.SetTabContextMenu(IDR_TAB_MENU, 1);
    EXPECT_EQ(tabs.GetTabContextMenu(), (UINT)IDR_TAB_MENU);
    // The choice is queued before the click because a popup menu does not return until it has an
    // answer.
    plat::interaction::PushPopupMenuChoice(ID_TAB_CLOSE_PAGE);
    const CPoint point = host.TabCenter(1);
    plat::input::Click(point.x, point.y, plat::input::Button::Right);
    plat::PumpMessages();
    const auto records = plat::interaction::Records();
    // Without a frame there is nobody to own the menu or to take its command, so neither a menu
    // nor a command may be recorded.
    if (!host.Frame())
    {
        EXPECT_TRUE(records.empty());
        EXPECT_TRUE(Log().empty());
        return;
    }
    // The checks below read the first record, so a different count has to stop the test.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, plat::interaction::Kind::PopupMenu);
    EXPECT_EQ(records[0].owner, host.Frame()->m_hWnd);
    EXPECT_EQ(records[0].flags & TPM_RIGHTBUTTON, (UINT)TPM_RIGHTBUTTON);
    EXPECT_TRUE(records[0].answerQueued);
    EXPECT_EQ(records[0].answer, std::to_string(ID_TAB_CLOSE_PAGE));
    // The configured sub-menu, at the click.
    EXPECT_EQ(records[0].caption, std::to_string(point.x) + "," + std::to_string(point.y));
    EXPECT_NE(records[0].text.find("Close tab"), std::string::npos) << records[0].text;
    EXPECT_EQ(records[0].text.find("Nothing"), std::string::npos) << records[0].text;
    EXPECT_EQ(Log(), Strings{"frame: close page"});
}

TEST_F(TabPagesInAFrame, CommandsGoToTheVisiblePageFirst)
{
    TabHost host(HostKind::Frame);
    host.AddPages({"A", "B"});
    host.Tabs().SendMessage(WM_COMMAND, ID_TAB_NEXT_PAGE);
    EXPECT_EQ(Log(), Strings{"view: command"});
    host.Tabs().RemoveAllTabs();
    // The log keeps growing, so the first command's entry is cleared to show that the second one
    // reaches no view.
    Log().clear();
    host.Tabs().SendMessage(WM_COMMAND, ID_TAB_NEXT_PAGE);
    EXPECT_TRUE(Log().empty());
}

TEST_P(TabPages, ViewCreationThatFailsAddsNoTab)
{
    TabHost host(GetParam());
    host.AddPages({"A"});
    CProbeTabCtrl& tabs = host.Tabs();
    EXPECT_FALSE(tabs.AddViewTab("None", nullptr));
    EXPECT_FALSE(tabs.AddViewTab("Not a window", RUNTIME_CLASS(CNotAWindow)));
    CCreateContext context; // no class in it
    EXPECT_FALSE(tabs.AddViewTab("Empty context", nullptr, nullptr, &context));
    EXPECT_EQ(tabs.CreateTabView(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(host.Labels(), Strings{"A"});
    // A view whose tab the common control refuses is not left behind.
    const int nChildren = [&]
    {
        int n = 0;
        for (HWND h = ::GetWindow(tabs.m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
            ++n;
        return n;
    }();
    // As with -2 above, the common control takes no item at a negative index other than -1.
    EXPECT_FALSE(tabs.AddViewTab("Refused", RUNTIME_CLASS(CPageView), nullptr, nullptr, -3));
    int nAfter = 0;
    for (HWND h = ::GetWindow(tabs.m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        ++nAfter;
    EXPECT_EQ(nAfter, nChildren);
}

class TabViewBorders : public TabTest, public ::testing::WithParamInterface<int>
{
};

INSTANTIATE_TEST_SUITE_P(Themes, TabViewBorders, ::testing::Values(0, 1, 2));

TEST_P(TabViewBorders, ViewsHaveABorderUnderTheDefaultThemeOnly)
{
    UseTheme(GetParam());
    // The border depends on the theme alone, so both kinds of host must give the same answer.
    for (HostKind kind : {HostKind::Frame, HostKind::Dialog})
    {
        TabHost host(kind);
        ASSERT_TRUE(host.Tabs().AddViewTab("View", RUNTIME_CLASS(CPageView)));
        CWnd* pView = host.Tabs().GetTabView(0);
        ASSERT_NE(pView, nullptr);
        // Views turn a WS_BORDER into the sunken client edge.
        const bool bBorder = (pView->GetStyle() & WS_BORDER) || (pView->GetExStyle() & WS_EX_CLIENTEDGE);
        EXPECT_EQ(bBorder, GetParam() == 0) << HostName({kind, 0});
        EXPECT_EQ(pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    }
}

TEST_P(TabViewBorders, WithPageBordersOnThePagesKeepTheirEdgesUnderTheDefaultThemeOnly)
{
    UseTheme(GetParam());
    TabHost host(HostKind::Dialog);
    CProbeTabCtrl& tabs = host.Tabs();
    // Set before the insertion, because it is the insertion that takes the edges off the page.
    tabs.m_bPageBorder = TRUE;
    CWnd* pPage = host.MakePage();
    pPage->ModifyStyle(0, WS_BORDER);
    pPage->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    ASSERT_TRUE(tabs.InsertTabItem("Page", pPage, -1, -1));
    const bool bKeeps = GetParam() == 0;
    EXPECT_EQ((pPage->GetStyle() & WS_BORDER) != 0, bKeeps);
    EXPECT_EQ((pPage->GetExStyle() & WS_EX_CLIENTEDGE) != 0, bKeeps);
    // The record holds the style the page came with, so it shows WS_BORDER even under the themes
    // that strip it from the window.
    EXPECT_EQ(tabs.GetTabItem(0)->dwStyle & WS_BORDER, (DWORD)WS_BORDER);
}

// ---- Set-up ----

TEST_P(TabPages, SetUpRunsOnceWhetherTheControlIsCreatedOrSubclassed)
{
    TabHost host(GetParam());
    CProbeTabCtrl& tabs = host.Tabs();
    EXPECT_EQ((HFONT)tabs.SendMessage(WM_GETFONT), (HFONT)XTAuxData().font.GetSafeHandle());
    EXPECT_EQ(tabs.GetStyle() & (WS_CLIPCHILDREN | WS_CLIPSIBLINGS), (DWORD)(WS_CLIPCHILDREN | WS_CLIPSIBLINGS));
    // In the dialog both sides are null.
    EXPECT_EQ(tabs.GetTabFrame(), host.Frame());
    EXPECT_FALSE(tabs.m_bPreSubclassInit && host.Kind() == HostKind::Frame);
    // The vertical style takes the vertical font.
    EXPECT_TRUE(tabs.ModifyTabStyle(0, TCS_VERTICAL | TCS_MULTILINE));
    EXPECT_EQ((HFONT)tabs.SendMessage(WM_GETFONT), (HFONT)XTAuxData().fontVert.GetSafeHandle());
    EXPECT_FALSE(tabs.ModifyTabStyle(0, TCS_VERTICAL)); // nothing changed
}

TEST_P(TabPages, ViewsGetTheInitialUpdateWhenTheControlIsToldToSendIt)
{
    TabHost host(GetParam());
    // The console's control sends it; the frame's does not until told.
    ASSERT_TRUE(host.Tabs().AddViewTab("View", RUNTIME_CLASS(CPageView)));
    // The view is created with its tab, so any initial update is in the log by the time AddViewTab
    // returns.
    EXPECT_EQ(Log(), GetParam() == HostKind::Dialog ? Strings{"view: initial update"} : Strings{});
    Log().clear();
    host.Tabs().SetSendInitialUpdate(TRUE);
    ASSERT_TRUE(host.Tabs().AddViewTab("View", RUNTIME_CLASS(CPageView)));
    EXPECT_EQ(Log(), Strings{"view: initial update"});
    // Its owner is the control's parent.
    EXPECT_EQ(host.Tabs().GetTabView(1)->GetOwner(), host.Window());
}

TEST_P(TabPages, ResizingTheControlFitsTheShownPageAndHitTestsFindTabs)
{
    TabHost host(GetParam());
    host.AddPages({"A", "B", "C"});
    host.Tabs().SetActiveTab(1);
    // Once smaller and once larger: the page must follow the display area both ways.
    host.ResizeTabs(300, 150);
    ExpectOnlyPageShown(host, 1);
    host.ResizeTabs(420, 260);
    ExpectOnlyPageShown(host, 1);
    CRect rc;
    host.Tabs().GetItemRect(2, &rc);
    EXPECT_EQ(host.Tabs().TabHitTest(rc.left + 2, rc.top + 2), 2);
    const CPoint center = host.TabCenter(0);
    plat::input::MoveMouse(center.x, center.y);
    // Without arguments the test uses the position of the mouse, which was moved onto tab 0 just
    // before.
    EXPECT_EQ(host.Tabs().TabHitTest(), 0);
}

// ---- Tooltips ----

TEST_P(TabPages, ToolIdsFollowPositionsOnlyWhileTheControlHasATooltip)
{
    TabHost host(GetParam());
    host.AddPages({"A", "B", "C"});
    CProbeTabCtrl& tabs = host.Tabs();
    CToolTipCtrl* pToolTip = tabs.GetTabToolTips();
    // The console's control has tooltips (TCS_TOOLTIPS); the frame's has none.
    ASSERT_EQ(pToolTip != nullptr, GetParam() == HostKind::Dialog);
    // The ids start as the positions in both hosts; only after a removal can the two be told
    // apart.
    EXPECT_EQ(ToolIds(host), (std::vector<UINT>{0, 1, 2}));
    tabs.RemoveTab(0);
    if (!pToolTip)
    {
        // Nothing renumbers the records without a tooltip, so B and C keep the ids they were
        // given.
        EXPECT_EQ(ToolIds(host), (std::vector<UINT>{1, 2}));
        EXPECT_FALSE(tabs.EnableTabToolTips(TRUE));
        EXPECT_FALSE(tabs.AddTabTool(3, "x"));
        return;
    }
    EXPECT_EQ(ToolIds(host), (std::vector<UINT>{0, 1}));
    CString text;
    // The tools move down with the tabs: id 1 belonged to B before the removal and has to give C's
    // text now.
    pToolTip->GetText(text, &tabs, 1);
    EXPECT_EQ(text, "C");
    tabs.SetTabTipText(1, "Third page");
    pToolTip->GetText(text, &tabs, 1);
    EXPECT_EQ(text, "Third page");
    // The text is kept in the tab's record as well as in the tooltip, so both are checked.
    EXPECT_EQ(tabs.GetTabItem(1)->szToolTipLabel, "Third page");
    EXPECT_TRUE(tabs.EnableToolTips(FALSE));
}

// ---- Label condensing ----

// Labels in the fixed face: a tab is 8 pixels a character + 12 + 22 for its image (every tab has
// an image index); the row needs 4 more. "Alpha" 74, "Bravo" 74, "Charlie" 90: 242 in all.
struct CondenseCase
{
    int width;
    Strings texts;
};

TEST_P(TabPages, CondensingShortensTheWidestLabelsFirstAndGrowingRestoresThem)
{
    TabHost host(GetParam(), HostOptions{0, {10, 10, 410, 210}, TRUE});
    host.AddPages({"Alpha", "Bravo", "Charlie"});
    // At 200 the tabs may take 196. "Cha..." at 82 goes to "Ch..." at 74; then all three tie and
    // become "A...", "B..." and "C..." at 66 each, 198 in all. That is still too much, so the
    // first goes down to "..." at 58, and 190 fits. At 241 "Char..." would be as wide as
    // "Charlie", hence "Cha...".
    const CondenseCase steps[] = {
        {242, {"Alpha", "Bravo", "Charlie"}},
        {241, {"Alpha", "Bravo", "Cha..."}},
        // Equal widths: the first loses first. A label stops at "..." alone.
        {200, {"...", "B...", "C..."}},
        {10, {"...", "...", "..."}},
        // No room at all: the labels stay as they are.
        {0, {"...", "...", "..."}},
        {400, {"Alpha", "Bravo", "Charlie"}},
        {200, {"...", "B...", "C..."}},
    };
    // The steps share one host on purpose: each starts from the texts the step before left, and
    // the second 200 must give the same result as the first.
    for (const CondenseCase& step : steps)
    {
        SCOPED_TRACE("width " + std::to_string(step.width));
        host.ResizeTabs(step.width, 200);
        EXPECT_EQ(host.TabTexts(), step.texts);
        // Only the text on the tab is shortened. The label in the record stays whole, and that is
        // what growing restores from.
        EXPECT_EQ(host.Labels(), (Strings{"Alpha", "Bravo", "Charlie"}));
    }
    // Turning condensing off writes the full labels back.
    host.Tabs().SetAutoCondense(FALSE);
    EXPECT_EQ(host.TabTexts(), (Strings{"Alpha", "Bravo", "Charlie"}));
}

TEST_P(TabPages, ALabelNoShorterFormMakesNarrowerKeepsItsText)
{
    TabHost host(GetParam(), HostOptions{0, {10, 10, 410, 210}, TRUE});
    // "i" is 43 and "ab" 50 pixels wide, "..." 58.
    host.AddPages({"i", "Charlie", "ab"});
    host.ResizeTabs(10, 200);
    // "Charlie" shrinks from 90 to 58, but "..." would make the other two wider, so they are left
    // alone. The row is still too wide for 10 pixels, and the shortening has to end all the same.
    EXPECT_EQ(host.TabTexts(), (Strings{"i", "...", "ab"}));
}

} // namespace
} // namespace tabtest
