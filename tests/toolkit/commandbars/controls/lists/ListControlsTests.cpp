// The list controls of menus with scripted frames: the numbered captions, the MDI window list (nine
// of twelve, hidden children skipped, the active one checked, the first child id), the recent-file
// list (numbered, relative names, the greyed placeholder, long names), the tab groups' commands, each
// expansion removing what the last inserted, customise mode and drops on popup bars only.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/lists/XTPControlOleItems.h"
#include "toolkit/commandbars/controls/lists/XTPControlRecentFileList.h"
#include "toolkit/commandbars/controls/lists/XTPControlWindowList.h"
#include "toolkit/commandbars/controls/lists/XTPControlWorkspaceActions.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/XTPResource.h"

#include "platform/framework/docview/MDIChildWnd.h"
#include "platform/framework/docview/MDIFrameWnd.h"
#include "platform/framework/docview/OleDocument.h"
#include "platform/framework/docview/View.h"
#include "platform/framework/docview/RecentFileList.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace cbtest;

namespace
{

// Checks the caption formatter alone, without a menu. A number of 0 adds no prefix. Only 1 to 10
// get a mnemonic, set before the last digit, so ten becomes "1&0" while 11 stays plain.
TEST(ListCaptions, NumberedCaptionsShowTheirDigitAsMnemonicAndAmpersandsLiterally)
{
    struct Case
    {
        const char* name;
        int n;
        const char* expected;
    };
    // "R&D.txt" with 2 gives "&2 R&&D.txt": the ampersand of the number stays single and acts as
    // the mnemonic, the one from the name is doubled so the menu draws it. An empty name still
    // gets its number and the trailing blank.
    const Case cases[] = {
        {"a.txt", 0, "a.txt"},     {"a.txt", 1, "&1 a.txt"},      {"a.txt", 9, "&9 a.txt"}, {"a.txt", 10, "1&0 a.txt"},
        {"a.txt", 11, "11 a.txt"}, {"R&D.txt", 2, "&2 R&&D.txt"}, {"&&", 0, "&&&&"},        {"", 3, "&3 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(CXTPControlRecentFileList::FormatCaption(c.name, c.n)), c.expected) << c.n;
}

// The captions of the controls after the placeholder (visible ones only), with their states.
std::vector<std::string> Listed(CXTPCommandBar& bar)
{
    std::vector<std::string> items;
    // Starts at index 0, so ordinary controls in front of a list are included, and a list's
    // placeholder drops out only while it is hidden.
    for (int i = 0; i < bar.GetControlCount(); ++i)
    {
        CXTPControl* pControl = bar.GetControl(i);
        if (!pControl->IsVisible())
            continue;
        // Builds one comparable line per control, such as "65282 &2 Doc 3 [x]". The suffixes come
        // in the fixed order checked, grey, group, and expected strings have to keep to it.
        std::string item = std::to_string(pControl->GetID()) + " " + std::string(pControl->GetCaption());
        if (pControl->GetChecked())
            item += " [x]";
        if (!pControl->GetEnabled())
            item += " [grey]";
        if (pControl->GetBeginGroup())
            item += " [group]";
        items.push_back(item);
    }
    return items;
}

// MDI children must pass unhandled messages to DefMDIChildProc instead of DefWindowProc, or
// activation and the client's bookkeeping break.
LRESULT CALLBACK ChildProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefMDIChildProc(hWnd, message, wParam, lParam);
}

// A frame the test owns (the framework's frames delete themselves).
class CTestMDIFrame : public CMDIFrameWnd
{
protected:
    // The frame is a by-value member of the fixture, so the usual "delete this" at this point
    // would free memory that was not allocated on its own.
    void PostNcDestroy() override {}
};

// Fixture with a popup bar, an MDI frame that is created only on demand, and wrappers for its
// children. Tests put a list control in the popup, call Expand and compare what Listed returns.
class ListControls : public CommandBarsTest
{
protected:
    // May run more than once on the same object, since one test calls TearDown and SetUp between
    // its rounds. The result of registering the class is not examined, because the name may
    // already be registered from an earlier set-up.
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = ChildProc;
        wc.lpszClassName = "ListControlsChild";
        ::RegisterClass(&wc);
        m_popup.SetPosition(xtpBarPopup);
        m_popup.SetType(xtpBarTypePopup);
    }
    void TearDown() override
    {
        // Detach first: a wrapper that still holds its handle would destroy the window in its
        // destructor. The child windows go with the frame, which takes its MDI client and their
        // children along.
        for (auto& pChild : m_children)
            pChild->Detach();
        m_children.clear();
        // Tests that do not call MakeFrame leave the frame without a window.
        if (m_frame.GetSafeHwnd())
            m_frame.DestroyWindow();
        // The popup outlives a TearDown called in mid-test, so it has to be emptied here for the
        // next round to start with no controls.
        m_popup.GetControls()->RemoveAll();
        CommandBarsTest::TearDown();
    }
    // An MDI frame whose client numbers its children from nFirstId.
    void MakeFrame(UINT nFirstId)
    {
        // A failed ASSERT leaves only this helper, and the calling test carries on after it.
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400),
                                     nullptr, 0));
        // No window menu is given, so the client does not append a window list of its own to a
        // menu; the second member is the id the first child gets.
        CLIENTCREATESTRUCT ccs{NULL, nFirstId};
        // Created by hand so that the structure with the first id reaches the client as its
        // creation parameter. The handle is stored in the frame, where the helpers below and the
        // framework look for it.
        m_frame.m_hWndMDIClient = ::CreateWindowEx(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 600, 400,
                                                   m_frame.GetSafeHwnd(), NULL, NULL, &ccs);
        ASSERT_NE(m_frame.m_hWndMDIClient, nullptr);
        m_popup.SetSite(&m_frame);
    }
    // Creates a child through the client, which numbers children in creation order. A hidden child
    // uses up an id as well.
    HWND MakeChild(const std::string& caption, BOOL bVisible = TRUE)
    {
        MDICREATESTRUCTA mcs{"ListControlsChild",
                             caption.c_str(),
                             NULL,
                             0,
                             0,
                             200,
                             150,
                             (DWORD)((bVisible ? WS_VISIBLE : 0u) | WS_OVERLAPPEDWINDOW),
                             0};
        const HWND hWnd = (HWND)::SendMessage(m_frame.m_hWndMDIClient, WM_MDICREATE, 0, (LPARAM)&mcs);
        EXPECT_NE(hWnd, nullptr);
        // The frame knows its active child as a framework window.
        m_children.push_back(std::make_unique<CMDIChildWnd>());
        m_children.back()->Attach(hWnd);
        return hWnd;
    }
    // Lays the popup's controls out as a menu opening does.
    void Expand()
    {
        // The count is read again on every pass because a list inserts or removes controls during
        // the call. They stand behind the list, so the index stays valid, and fresh items are
        // visited in the same loop.
        for (int i = 0; i < m_popup.GetControlCount(); ++i)
            m_popup.GetControl(i)->OnBeforeLayout(0);
    }

    CTestMDIFrame m_frame;
    std::vector<std::unique_ptr<CMDIChildWnd>> m_children;
    CTestBar m_popup;
};

// Covers the limit of nine, the skipping of hidden children, the check mark and the repeated
// expansion in one menu.
TEST_F(ListControls, TheWindowListShowsNineVisibleChildrenWithTheActiveOneChecked)
{
    MakeFrame(AFX_IDM_FIRST_MDICHILD);
    std::vector<HWND> children;
    // Doc 2 is hidden and Doc 4 carries an ampersand. Ids run from 65280 for Doc 1, so the hidden
    // Doc 2 holds 65281 and that id is absent from the result.
    for (int i = 1; i <= 12; ++i)
        children.push_back(MakeChild("Doc " + std::to_string(i) + (i == 4 ? " & Co" : ""), i != 2));
    ::SendMessage(m_frame.m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)children[2], 0);
    // An ordinary button in front of the list shows that expansion leaves other controls alone. It
    // has no caption, hence "100 " below.
    m_popup.GetControls()->Add(new CXTPControlButton, 100);
    auto* pList = static_cast<CXTPControlWindowList*>(m_popup.GetControls()->Add(new CXTPControlWindowList, 35000));
    // The separator set on the placeholder has to move to the first item, since the placeholder
    // itself is hidden after expansion.
    pList->SetBeginGroup(TRUE);
    Expand();
    // The digit counts shown children while the id counts created ones: Doc 3 is "&2" but 65282.
    // The ninth visible child is Doc 10, so Docs 11 and 12 are left out.
    const std::vector<std::string> expected = {
        "100 ",           "65280 &1 Doc 1 [group]", "65282 &2 Doc 3 [x]", "65283 &3 Doc 4 && Co", "65284 &4 Doc 5",
        "65285 &5 Doc 6", "65286 &6 Doc 7",         "65287 &7 Doc 8",     "65288 &8 Doc 9",       "65289 &9 Doc 10"};
    EXPECT_EQ(Listed(m_popup), expected);
    // Index 0 is the button and index 1 the hidden placeholder, so index 2 is the first inserted
    // item.
    EXPECT_EQ(std::string(m_popup.GetControl(2)->GetTooltip()), "Activate this window");
    EXPECT_TRUE(m_popup.GetControl(2)->IsTemporary());

    // A second expansion replaces exactly what the first inserted.
    const int nCount = m_popup.GetControlCount();
    Expand();
    EXPECT_EQ(m_popup.GetControlCount(), nCount);
    EXPECT_EQ(Listed(m_popup), expected);
}

TEST_F(ListControls, TheFirstChildIdFollowsTheActiveChildsRange)
{
    struct Case
    {
        UINT nFirstId;
        UINT nExpected;
    };
    for (const Case& c : {Case{32768, 32768}, Case{1, 1}, Case{AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD}})
    {
        // The first child id is static and shared by all window lists. Resetting it in each round
        // means that 32768 and 1 can only come from this round's expansion.
        CXTPControlWindowList::SetFirstChildId(AFX_IDM_FIRST_MDICHILD);
        MakeFrame(c.nFirstId);
        const HWND a = MakeChild("A");
        // B is created last and becomes active; the activation that follows hands that back to A,
        // the child with the first id.
        MakeChild("B");
        ::SendMessage(m_frame.m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)a, 0);
        m_popup.GetControls()->Add(new CXTPControlWindowList, 35000);
        Expand();
        EXPECT_EQ(CXTPControlWindowList::GetFirstChildId(), c.nExpected);
        EXPECT_EQ(Listed(m_popup), (std::vector<std::string>{std::to_string(c.nFirstId) + " &1 A [x]",
                                                             std::to_string(c.nFirstId + 1) + " &2 B"}));
        // Swaps the frame for a fresh one, as the first id is fixed when the client is created.
        // The closing SetUp leaves a ready fixture for the framework's own TearDown.
        TearDown();
        SetUp();
    }
    // Restores the static value so that later tests do not inherit it.
    CXTPControlWindowList::SetFirstChildId(AFX_IDM_FIRST_MDICHILD);
}

// Shows that loading a menu picks the control class by command id: 35000 becomes a window list and
// 57616 a recent-file list.
TEST_F(ListControls, AMenuWithTheListIdsConvertsIntoListsThatExpandWhenItOpens)
{
    MakeFrame(AFX_IDM_FIRST_MDICHILD);
    MakeChild("Map");
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 100, "&Cascade");
    menu.AppendMenu(MF_STRING, 35000, "Windows");
    menu.AppendMenu(MF_STRING, 57616, "Recent File");
    menu.AppendMenu(MF_STRING, 57872, "<<OLE VERBS GO HERE>>");
    ASSERT_TRUE(m_popup.LoadMenu(&menu));
    // Loading alone expands nothing, so there is still one control per menu item.
    ASSERT_EQ(m_popup.GetControlCount(), 4);
    EXPECT_TRUE(m_popup.GetControl(1)->IsKindOf(RUNTIME_CLASS(CXTPControlWindowList)));
    EXPECT_TRUE(m_popup.GetControl(2)->IsKindOf(RUNTIME_CLASS(CXTPControlRecentFileList)));
    Expand();
    const std::vector<std::string> listed = Listed(m_popup);
    // Only the first two lines are compared, because the test does not set up any recent files or
    // OLE object for the other lists.
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed[0], "100 &Cascade");
    EXPECT_EQ(listed[1], "65280 &1 Map [x]");
}

// With a site that is not an MDI frame the placeholder stays visible and enabled under its own
// caption.
TEST_F(ListControls, WithoutAnMDIFrameTheWindowListShowsItsPlaceholder)
{
    CRecordingSite site;
    ASSERT_TRUE(site.CreateSite());
    m_popup.SetSite(&site);
    CXTPControl* pList = m_popup.GetControls()->Add(new CXTPControlWindowList, 35000);
    pList->SetCaption("&Windows");
    Expand();
    EXPECT_EQ(Listed(m_popup), (std::vector<std::string>{"35000 &Windows"}));
    site.DestroyWindow();
}

// A view of a compound document that shows one item selected.
class COleTestView : public CView
{
public:
    void OnDraw(CDC*) override {}
    // With m_pSelected null no real item matches, which is how the test expresses an empty
    // selection.
    BOOL IsSelected(const CObject* pDocItem) const override { return pDocItem == m_pSelected; }
    // Sets the base class's pointer directly, so the document does not know of this view. The test
    // must clear the pointer again before the view dies.
    void SetDocument(CDocument* pDocument) { m_pDocument = pDocument; }
    COleClientItem* m_pSelected = nullptr;

protected:
    // View and frame live on the test's stack, so neither may delete itself when its window is
    // destroyed.
    void PostNcDestroy() override {}
};

class COleTestFrame : public CFrameWnd
{
protected:
    void PostNcDestroy() override {}
};

// The popup's site is a frame, its active view names the document, and the view decides which item
// counts as selected. The test varies the verbs, the item's state and the selection one at a time.
TEST_F(ListControls, TheSelectedObjectsVerbsBecomeOnePopup)
{
    COleTestFrame frame;
    ASSERT_TRUE(
        frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    COleTestView view;
    ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 1));
    COleDocument document;
    view.SetDocument(&document);
    // FALSE skips the activation notice to the view; only the frame's record of its active view is
    // needed.
    frame.SetActiveView(&view, FALSE);
    auto* pItem = new COleClientItem(&document);
    pItem->SetUserType("Picture");
    pItem->SetVerbs({"&Edit", "&Open"});
    view.m_pSelected = pItem;
    m_popup.SetSite(&frame);
    m_popup.GetControls()->Add(new CXTPControlOleItems, 57872);

    struct Case
    {
        const char* name;
        std::vector<CString> verbs;
        UINT nState;
        BOOL bSelected;
        std::vector<std::string> expected;
    };
    // The popup appears only for a selected, merely loaded item with at least two verbs. Each
    // later case changes one of these conditions and must also remove the popup left by the case
    // before.
    const Case cases[] = {
        {"two verbs", {"&Edit", "&Open"}, COleClientItem::loadedState, TRUE, {"0 Picture &Object"}},
        {"one verb: no popup", {"&Edit"}, COleClientItem::loadedState, TRUE, {}},
        {"active in place", {"&Edit", "&Open"}, COleClientItem::activeUIState, TRUE, {}},
        {"nothing selected", {"&Edit", "&Open"}, COleClientItem::loadedState, FALSE, {}},
    };
    for (const Case& c : cases)
    {
        pItem->SetVerbs(c.verbs);
        pItem->SetItemState(c.nState);
        view.m_pSelected = c.bSelected ? pItem : nullptr;
        Expand();
        EXPECT_EQ(Listed(m_popup), c.expected) << c.name;
        // The placeholder remains in the bar though hidden, hence the 1 added to the visible
        // entries.
        EXPECT_EQ(m_popup.GetControlCount(), 1 + (int)c.expected.size()) << c.name;
    }
    // The last case left nothing selected, so the working state is set up again before looking
    // inside the popup.
    pItem->SetVerbs({"&Edit", "&Open"});
    pItem->SetItemState(COleClientItem::loadedState);
    view.m_pSelected = pItem;
    Expand();
    ASSERT_EQ(m_popup.GetControlCount(), 2);
    CXTPControl* pPopup = m_popup.GetControl(1);
    EXPECT_EQ(std::string(pPopup->GetParameter()), "OLEMENUPOPUP");
    EXPECT_EQ(pPopup->GetType(), xtpControlPopup);
    ASSERT_NE(pPopup->GetCommandBar(), nullptr);
    CXTPControls* pVerbs = pPopup->GetCommandBar()->GetControls();
    ASSERT_EQ(pVerbs->GetCount(), 2);
    // Verb ids start at the placeholder's own id, and captions keep their mnemonics.
    EXPECT_EQ(pVerbs->GetAt(0)->GetID(), 57872);
    EXPECT_EQ(std::string(pVerbs->GetAt(1)->GetCaption()), "&Open");

    m_popup.GetControls()->RemoveAll();
    // The document is declared after the view and so is destroyed first. A view still pointing to
    // it would call into a dead object from its destructor.
    view.SetDocument(nullptr);
    view.DestroyWindow();
    frame.DestroyWindow();
}

// Supplies the list through the virtual getter, so the test does not depend on the recent files of
// an application object.
class CTestRecentFileList : public CXTPControlRecentFileList
{
public:
    CRecentFileList* GetRecentFileList() override { return m_pList; }
    CRecentFileList* m_pList = nullptr;
};

TEST_F(ListControls, RecentFilesAreNumberedRelativeToTheCurrentFolder)
{
    char szDir[1024] = {};
    ASSERT_GT(::GetCurrentDirectoryA(sizeof(szDir), szDir), 0u);
    const std::string dir(szDir);
    // Room for 12 names, exactly as many as are added below. The display length of 1000 is larger
    // than the long name used later.
    CRecentFileList list(0, "Recent", "File%d", 12, 1000);
    auto* pList = new CTestRecentFileList;
    pList->m_pList = &list;
    pList->SetCaption("Recent File");
    m_popup.GetControls()->Add(pList, 57616);

    // Empty: the placeholder, greyed.
    Expand();
    EXPECT_EQ(Listed(m_popup), (std::vector<std::string>{"57616 Recent File [grey]"}));

    // Add puts the newest name first, so counting down leaves file1 ahead of file10. After the two
    // further additions the long name is first, R&D second and file1 third.
    for (int i = 10; i >= 1; --i)
        list.Add((dir + "/file" + std::to_string(i) + ".lvl").c_str());
    list.Add("/elsewhere/R&D.lvl");
    list.Add((dir + "/" + std::string(400, 'x') + ".lvl").c_str());
    Expand();
    const std::vector<std::string> listed = Listed(m_popup);
    ASSERT_EQ(listed.size(), 12u);
    // A file outside the current folder keeps its full path, while those inside it are shown by
    // name alone.
    EXPECT_EQ(listed[1], "57617 &2 /elsewhere/R&&D.lvl");
    EXPECT_EQ(listed[2], "57618 &3 file1.lvl");
    // Index 9 is the tenth entry: id 57616 + 9 and the number "1&0". The two names in front of
    // file1 make this file8.
    EXPECT_EQ(listed[9], "57625 1&0 file8.lvl");
    EXPECT_EQ(listed[10], "57626 11 file9.lvl");
    EXPECT_EQ(listed[11], "57627 12 file10.lvl");
    // A name longer than a path may be is cut to one.
    const CString strLong = m_popup.GetControl(1)->GetCaption();
    // The three extra characters are the prefix "&1 ", which does not count towards the limit.
    EXPECT_EQ(strLong.GetLength(), 3 + MAX_PATH);
    EXPECT_EQ(std::string(strLong.Left(6)), "&1 xxx");

    // An empty entry ends the list.
    list.m_arrNames[3] = "";
    Expand();
    // Entries 0 to 2 remain; the filled ones behind the gap are not shown.
    EXPECT_EQ(Listed(m_popup).size(), 3u);
    // Entries that left the list take their items along at the next expansion.
    list.m_arrNames.resize(1);
    Expand();
    const std::vector<std::string> left = Listed(m_popup);
    EXPECT_EQ(left.size(), 1u);
    // Only the id and the number are compared, nine characters, to keep the long name out of it.
    // The first item shares its id with the hidden placeholder.
    EXPECT_EQ(left.front().substr(0, 9), "57616 &1 ");
    // A temporary control of the program after the items, with the id after the last one the list
    // may hold, is none of its items.
    CXTPControl* pAfter = m_popup.GetControls()->Add(new CXTPControlButton, 57616 + 12);
    pAfter->SetCaption("After");
    pAfter->SetTemporary(TRUE);
    Expand();
    EXPECT_EQ(Listed(m_popup).back(), "57628 After");
    // Removed so that the customise check below sees the placeholder alone.
    m_popup.GetControls()->Remove(pAfter);

    // Customise mode: the placeholder alone, enabled.
    CXTPCommandBars commandBars;
    m_popup.SetCommandBars(&commandBars);
    commandBars.SetCustomizeMode(TRUE);
    Expand();
    EXPECT_EQ(Listed(m_popup), (std::vector<std::string>{"57616 Recent File"}));
    commandBars.SetCustomizeMode(FALSE);
    // The command bars object is local and dies before the popup, so the link is cut here.
    m_popup.SetCommandBars(nullptr);
}

// A window that also answers for the tab groups. Subclassed onto the MDI client, it becomes the
// framework's object for that handle, and each test case fills the set of permitted commands.
class CTestGroupsHost : public CWnd, public CXTPWorkspaceActionsHost
{
public:
    BOOL IsWorkspaceCommandEnabled(UINT nID) const override { return m_enabled.count(nID) != 0; }
    std::set<UINT> m_enabled;
};

TEST_F(ListControls, WorkspaceActionsListWhatTheTabGroupsAllow)
{
    MakeFrame(AFX_IDM_FIRST_MDICHILD);
    CTestGroupsHost host;
    host.SubclassWindow(m_frame.m_hWndMDIClient);
    CXTPControl* pActions = m_popup.GetControls()->Add(new CXTPControlWorkspaceActions, 35002);
    pActions->SetBeginGroup(TRUE);
    struct Case
    {
        std::set<UINT> enabled;
        std::vector<std::string> expected;
    };
    // The display order is the control's own, 9157, 9158, 9155, 9156, not the sorted order of the
    // set. Commands that are not permitted are left out, not greyed, and the separator goes to
    // whichever item comes first.
    const Case cases[] = {
        {{9155, 9156, 9157, 9158},
         {"9157 New Hori&zontal Tab Group [group]", "9158 New &Vertical Tab Group", "9155 Move to P&revious Tab Group",
          "9156 Move to Ne&xt Tab Group"}},
        {{9156}, {"9156 Move to Ne&xt Tab Group [group]"}},
        {{}, {}},
    };
    for (const Case& c : cases)
    {
        host.m_enabled = c.enabled;
        Expand();
        EXPECT_EQ(Listed(m_popup), c.expected);
    }
    // Gives the client its former window procedure back before the local host is destroyed;
    // TearDown still sends messages to that window.
    host.UnsubclassWindow();
}

TEST_F(ListControls, CustomiseModeShowsEachListAsOnePlaceholderAndDropsOnlyOnPopupBars)
{
    MakeFrame(AFX_IDM_FIRST_MDICHILD);
    MakeChild("A");
    CXTPControl* pList = m_popup.GetControls()->Add(new CXTPControlWindowList, 35000);
    pList->SetCaption("&Windows");
    Expand();
    // The hidden placeholder and the item for child A.
    ASSERT_EQ(m_popup.GetControlCount(), 2);
    CXTPCommandBars commandBars;
    m_popup.SetCommandBars(&commandBars);
    commandBars.SetCustomizeMode(TRUE);
    // In customise mode expansion still removes the earlier items but inserts none, and shows the
    // placeholder again.
    Expand();
    EXPECT_EQ(m_popup.GetControlCount(), 1);
    EXPECT_EQ(Listed(m_popup), (std::vector<std::string>{"35000 &Windows"}));
    commandBars.SetCustomizeMode(FALSE);
    m_popup.SetCommandBars(nullptr);

    CTestBar toolBar;
    toolBar.SetType(xtpBarTypeNormal);
    // The first control sits in the popup and belongs to it; the other two are in no bar, so the
    // answer depends on the target bar and not on where the control is now.
    for (CXTPControl* pControl : {pList, static_cast<CXTPControl*>(new CXTPControlRecentFileList),
                                  static_cast<CXTPControl*>(new CXTPControlWorkspaceActions)})
    {
        EXPECT_TRUE(pControl->CanCustomizeDrop(&m_popup));
        EXPECT_FALSE(pControl->CanCustomizeDrop(&toolBar));
        // The two controls created for this loop have no bar to release them, so their reference
        // is given up here. Releasing pList too would take away the one its bar holds.
        if (pControl != pList)
            pControl->InternalRelease();
    }
}

} // namespace
