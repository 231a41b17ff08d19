// CListBox and CComboBox: their members reach the controls, their notifications reach the
// parent's message map, and owner-draw requests come back to the control objects' overridables.
#include "platform/framework/Afx.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/win/UserTesting.h"

#include "tests/support/platform/TestShell.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// The order of callbacks and notifications is recorded here for both the control classes and the
// host. SetUp clears it, as do tests that want to look at one step alone.
std::vector<std::string> g_log;

enum : UINT
{
    ID_LIST = 101,
    ID_COMBO = 102,
    ID_OWNER_LIST = 103,
};

class COwnerList : public CListBox
{
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override { g_log.push_back("draw " + std::to_string(lpDIS->itemID)); }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        g_log.push_back("measure");
        // The height is handed back through the structure, and the list then uses it for its
        // items.
        lpMIS->itemHeight = 21;
    }
    int CompareItem(LPCOMPAREITEMSTRUCT lpCIS) override
    {
        // The item data is unsigned, so the values are compared and not subtracted: a difference
        // could never be negative.
        return lpCIS->itemData1 < lpCIS->itemData2 ? -1 : lpCIS->itemData1 > lpCIS->itemData2 ? 1 : 0;
    }
    // Logs the item's data, whereas DrawItem logs its index, so the two kinds of entry must be
    // read differently.
    void DeleteItem(LPDELETEITEMSTRUCT lpDIS) override { g_log.push_back("delete " + std::to_string(lpDIS->itemData)); }
};

// Receives what the controls report to their parent. Only the four notifications in its message
// map reach the log, so closing a combo's list, for example, leaves no entry.
class CHostWnd : public CWnd
{
protected:
    void OnListSelChange() { g_log.push_back("list selchange"); }
    void OnListDblClk() { g_log.push_back("list dblclk"); }
    void OnComboSelChange() { g_log.push_back("combo selchange"); }
    void OnComboDropDown() { g_log.push_back("combo dropdown"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHostWnd, CWnd)
    ON_LBN_SELCHANGE(ID_LIST, &CHostWnd::OnListSelChange)
    ON_LBN_DBLCLK(ID_LIST, &CHostWnd::OnListDblClk)
    ON_CBN_SELCHANGE(ID_COMBO, &CHostWnd::OnComboSelChange)
    ON_CBN_DROPDOWN(ID_COMBO, &CHostWnd::OnComboDropDown)
END_MESSAGE_MAP()

struct ListComboWrappers : ::testing::Test
{
    void SetUp() override
    {
        vextest::EnterWindowTest();
        g_log.clear();
        ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The host window goes before the temporary wrappers are dropped and the window test
        // environment is left.
        host.DestroyWindow();
        CWnd::DeleteTempMap();
        vextest::LeaveWindowTest();
    }
    CHostWnd host;
};

} // namespace

TEST_F(ListComboWrappers, AListBoxObjectDrivesItsControlAndItsParentHearsTheUser)
{
    CListBox list;
    // Without LBS_NOTIFY the list would not tell its parent about selection changes or double
    // clicks.
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY | LBS_SORT, CRect(10, 10, 110, 110), &host, ID_LIST));
    EXPECT_EQ(list.GetDlgCtrlID(), (int)ID_LIST);
    list.AddString("pear");
    list.AddString("apple");
    // InsertString ignores the sort order, and -1 means the end: apple, pear, then fig at index 2.
    EXPECT_EQ(list.InsertString(-1, "fig"), 2);
    EXPECT_EQ(list.GetCount(), 3);
    CString text;
    list.GetText(0, text);
    EXPECT_STREQ((LPCTSTR)text, "apple");
    // An index out of range yields an empty text and replaces what the string held before.
    list.GetText(7, text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(list.FindStringExact(-1, "PEAR"), 1);
    // The search begins after item 1, so it tries fig, then apple, and comes back to pear.
    EXPECT_EQ(list.FindString(1, "p"), 1) << "wraps round to the start item";
    EXPECT_EQ(list.SelectString(-1, "fi"), 2);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.SetItemData(0, 42), TRUE);
    EXPECT_EQ(list.GetItemData(0), 42u);
    CRect rc;
    list.GetItemRect(1, &rc);
    BOOL outside = TRUE;
    EXPECT_EQ(list.ItemFromPoint(CPoint(5, rc.top + 1), outside), 1u);
    EXPECT_FALSE(outside);
    // Selections made by the program are not reported to the parent; only those made by the user
    // are.
    EXPECT_TRUE(g_log.empty());

    // The click is in screen coordinates. The host sits at the origin and the list at (10, 10), so
    // 10 is added to the item's top.
    plat::input::Click(20, 10 + rc.top + 1);
    plat::PumpMessages();
    EXPECT_EQ(g_log, (std::vector<std::string>{"list selchange"}));
    EXPECT_EQ(list.GetCurSel(), 1);
    list.DestroyWindow();
}

TEST_F(ListComboWrappers, OwnerDrawRequestsComeBackToTheListObject)
{
    COwnerList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, CRect(10, 10, 110, 110), &host, ID_OWNER_LIST));
    // With a fixed item height the list asks once, while it is being created.
    EXPECT_EQ(g_log, (std::vector<std::string>{"measure"}));
    EXPECT_EQ(list.GetItemHeight(0), 21);
    // The list has no LBS_HASSTRINGS style, so the number passed in place of a text pointer is
    // stored as the item's data.
    for (LPARAM data : {3, 1, 2})
        list.SendMessage(LB_ADDSTRING, 0, data);
    EXPECT_EQ(list.GetItemData(0), 1u) << "sorted by CompareItem";
    EXPECT_EQ(list.GetItemData(2), 3u);
    g_log.clear();
    list.UpdateWindow();
    // Three items of height 21 take 63 pixels and fit in the list, so each is drawn once, from the
    // top.
    EXPECT_EQ(g_log, (std::vector<std::string>{"draw 0", "draw 1", "draw 2"}));
    g_log.clear();
    list.DeleteString(1);
    // After sorting, index 1 holds the data 2, and that is the value logged.
    EXPECT_EQ(g_log, (std::vector<std::string>{"delete 2"}));
    list.DestroyWindow();
}

TEST_F(ListComboWrappers, AComboBoxObjectDrivesItsControlAndItsParentHearsTheUser)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 160, 200), &host, ID_COMBO));
    CRect rc;
    combo.GetWindowRect(&rc);
    EXPECT_LT(rc.Height(), 100) << "the height asked for is the dropped list's";
    for (const char* s : {"Deathmatch", "Team Deathmatch", "Capture the Flag"})
        combo.AddString(s);
    EXPECT_EQ(combo.SelectString(-1, "team"), 1);
    CString text;
    combo.GetLBText(combo.GetCurSel(), text);
    EXPECT_STREQ((LPCTSTR)text, "Team Deathmatch");
    EXPECT_EQ(combo.GetLBTextLen(2), 16);
    EXPECT_EQ(combo.FindStringExact(-1, "deathmatch"), 0);
    // Index -1 asks for the height of the closed selection field and not of a list item.
    EXPECT_EQ(combo.GetItemHeight(-1), combo.GetItemHeight(0) + 2);
    EXPECT_FALSE(combo.GetDroppedState());
    combo.ShowDropDown();
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);
    EXPECT_EQ(g_log, (std::vector<std::string>{"combo dropdown"}));

    g_log.clear();
    // Key input goes to the window with the focus, so the combo must have it before the key is
    // sent.
    combo.SetFocus();
    plat::input::Key(VK_DOWN);
    plat::PumpMessages();
    // The selection was at 1, and the key moves it down by one with the list closed. As a user
    // action this does notify the parent.
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"combo selchange"}));
    combo.DestroyWindow();
}
