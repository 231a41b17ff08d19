// List views ("SysListView32") in report view: columns in the header child, items with sub-items,
// state changes and their notifications, mouse and keys, rectangles, hit tests, scrolling,
// sorting and the painted selection.
#include "tests/support/platform/ControlTestSupport.h"

#include <sstream>

using namespace ctltest;

namespace
{

// "item:sub new/old changed" of the NMLISTVIEW notifications.
std::string DescribeListView(NMHDR* hdr)
{
    // The click codes send an NMITEMACTIVATE instead, but its members up to uChanged match those
    // of NMLISTVIEW, so one cast serves both.
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    std::ostringstream os;
    os << nm->iItem << ":" << nm->iSubItem;
    // State and change flags appear only where something changed. "1:0 3/0 c8" reads: item 1, new
    // state 3 (focused 1 plus selected 2), old state 0, changed LVIF_STATE (8). A plain click
    // stays "1:0".
    if (nm->uChanged)
        os << " " << nm->uNewState << "/" << nm->uOldState << " c" << nm->uChanged;
    return os.str();
}

class ListView : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        for (UINT code :
             {LVN_ITEMCHANGING, LVN_ITEMCHANGED, LVN_INSERTITEM, LVN_DELETEITEM, LVN_DELETEALLITEMS, LVN_COLUMNCLICK,
              LVN_BEGINDRAG, LVN_BEGINRDRAG, NM_CLICK, NM_DBLCLK, NM_RCLICK, LVN_ITEMACTIVATE})
            S().answers[code] = [](NMHDR* hdr, std::string& d)
            {
                // Describes the notification for the note. The 0 returned next lets a change
                // happen, and for LVN_DELETEALLITEMS it asks for the single notices as well.
                d = DescribeListView(hdr);
                return 0;
            };
    }
    // A report list with the columns "Nr" (40), "File" (120) and "Pack" (80) and `items` rows
    // "0".."n-1", each with "file<i>" and "pack<i>".
    HWND MakeList(int items = 3, DWORD style = LVS_REPORT | LVS_SHOWSELALWAYS, int cx = 260, int cy = 150)
    {
        HWND list = Child(WC_LISTVIEW, style, 10, 10, cx, cy);
        EXPECT_NE(list, nullptr);
        int i = 0;
        for (auto [text, width] : {std::pair{"Nr", 40}, std::pair{"File", 120}, std::pair{"Pack", 80}})
        {
            LVCOLUMN col{};
            col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
            col.fmt = LVCFMT_LEFT;
            col.pszText = const_cast<char*>(text);
            col.cx = width;
            // The returned index must equal the one asked for; the tests address the columns by
            // these numbers, with edges at 40, 160 and 240.
            EXPECT_EQ(SendMessage(list, LVM_INSERTCOLUMN, i, reinterpret_cast<LPARAM>(&col)), i);
            ++i;
        }
        for (int n = 0; n < items; ++n)
            AddRow(list, n, std::to_string(n), "file" + std::to_string(n), "pack" + std::to_string(n));
        Pump();
        // Columns and rows were announced while the list was filled. Clearing after the pump lets
        // the tests compare whole note lists.
        S().notes.clear();
        return list;
    }
    // Inserts the label as an item, then sets the two sub-item texts. The result is the index the
    // control chose, which can differ from `at`: 9 in a list of one row gives 1.
    static int AddRow(HWND list, int at, const std::string& label, const std::string& file, const std::string& pack,
                      LPARAM param = -1)
    {
        LVITEM item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = at;
        item.pszText = const_cast<char*>(label.c_str());
        // Without a parameter of its own a row stores the position asked for, so rows filled in
        // order carry 0, 1, 2 and so on. The sort test compares these values.
        item.lParam = param < 0 ? at : param;
        int index = static_cast<int>(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
        // Uses the returned index, because `at` may lie past the end and name no row.
        SetText(list, index, 1, file);
        SetText(list, index, 2, pack);
        return index;
    }
    static void SetText(HWND list, int index, int sub, const std::string& text)
    {
        LVITEM item{};
        item.iSubItem = sub;
        item.pszText = const_cast<char*>(text.c_str());
        SendMessage(list, LVM_SETITEMTEXT, index, reinterpret_cast<LPARAM>(&item));
    }
    // The buffer starts zeroed, so a failed read gives an empty string. Texts longer than 63
    // characters come back cut.
    static std::string GetText(HWND list, int index, int sub)
    {
        char buffer[64] = {};
        LVITEM item{};
        item.iSubItem = sub;
        item.pszText = buffer;
        item.cchTextMax = sizeof(buffer);
        SendMessage(list, LVM_GETITEMTEXT, index, reinterpret_cast<LPARAM>(&item));
        return buffer;
    }
    // Only bits in `mask` change; `state` gives their new values, so a state of 0 clears them.
    // Index -1 addresses the whole list.
    static BOOL SetState(HWND list, int index, UINT state, UINT mask)
    {
        LVITEM item{};
        item.state = state;
        item.stateMask = mask;
        return static_cast<BOOL>(SendMessage(list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item)));
    }
    static UINT State(HWND list, int index, UINT mask = 0xFFFF)
    {
        return static_cast<UINT>(SendMessage(list, LVM_GETITEMSTATE, index, mask));
    }
    static RECT ItemRect(HWND list, int index, int code)
    {
        RECT rc{};
        // The field works both ways: it carries the LVIR_ code in and the left edge out, so it
        // must be set before the message is sent.
        rc.left = code;
        SendMessage(list, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rc));
        return rc;
    }
    static std::vector<int> Selected(HWND list)
    {
        std::vector<int> v;
        // The search starts after the index it is given, so -1 includes row 0, and the index found
        // becomes the next start. The loop ends when the message returns -1, which also makes the
        // result empty for a list without a selection.
        for (int i = -1; (i = static_cast<int>(SendMessage(list, LVM_GETNEXTITEM, i, LVNI_SELECTED))) >= 0;)
            v.push_back(i);
        return v;
    }
};

} // namespace

TEST_F(ListView, ColumnsLiveInTheHeaderAndItemsCarrySubItemTexts)
{
    HWND list = MakeList(0);
    auto header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(GetParent(header), list);
    EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_TRUE(IsWindowVisible(header));

    char text[16] = {};
    LVCOLUMN col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.pszText = text;
    col.cchTextMax = sizeof(text);
    ASSERT_TRUE(SendMessage(list, LVM_GETCOLUMN, 1, reinterpret_cast<LPARAM>(&col)));
    EXPECT_STREQ(text, "File");
    EXPECT_EQ(col.cx, 120);
    EXPECT_EQ(col.fmt, LVCFMT_LEFT);
    // The first column stays left aligned whatever is asked.
    col.mask = LVCF_FMT;
    col.fmt = LVCFMT_RIGHT;
    SendMessage(list, LVM_SETCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
    // The same request goes to columns 0 and 2, so the reads below show that the first one differs
    // by its position and not by the request.
    SendMessage(list, LVM_SETCOLUMN, 2, reinterpret_cast<LPARAM>(&col));
    col.mask = LVCF_FMT;
    SendMessage(list, LVM_GETCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
    EXPECT_EQ(col.fmt, LVCFMT_LEFT);
    SendMessage(list, LVM_GETCOLUMN, 2, reinterpret_cast<LPARAM>(&col));
    EXPECT_EQ(col.fmt, LVCFMT_RIGHT);

    // Items: inserted where asked (past the end: appended), each announced.
    EXPECT_EQ(AddRow(list, 0, "0", "[d] a.lua", ""), 0);
    EXPECT_EQ(AddRow(list, 9, "1", "b.lua", "base.pak"), 1);
    // Inserting at the front moves the others down: the rows are now "first", "0", "1". The texts
    // read below count on that order.
    EXPECT_EQ(AddRow(list, 0, "first", "c.lua", "x.pak"), 0);
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{LVN_INSERTITEM, LVN_INSERTITEM, LVN_INSERTITEM}));
    // The notes carry the index the row really got, so the insert asked for at 9 is reported as
    // "1:0".
    EXPECT_EQ(S().Details(), (std::vector<std::string>{"0:0", "1:0", "0:0"}));
    EXPECT_EQ(GetText(list, 1, 0), "0");
    EXPECT_EQ(GetText(list, 1, 1), "[d] a.lua");
    EXPECT_EQ(GetText(list, 1, 2), "");
    EXPECT_EQ(GetText(list, 2, 2), "base.pak");
    char small[4];
    LVITEM get{};
    get.iSubItem = 1;
    get.pszText = small;
    get.cchTextMax = sizeof(small);
    // The return value counts the characters copied without the terminator: a buffer of four takes
    // "b.l" from "b.lua".
    EXPECT_EQ(SendMessage(list, LVM_GETITEMTEXT, 2, reinterpret_cast<LPARAM>(&get)), 3);
    EXPECT_STREQ(small, "b.l");

    // Auto-sizing fits the widest text; the header follows.
    ASSERT_TRUE(SendMessage(list, LVM_SETCOLUMNWIDTH, 1, LVSCW_AUTOSIZE));
    int width = static_cast<int>(SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0));
    // Bounds instead of an exact width, because the text's width depends on the font. Below 120
    // means the column has shrunk from its first width.
    EXPECT_GT(width, 20);
    EXPECT_LT(width, 120);
    HDITEM hd{};
    hd.mask = HDI_WIDTH;
    SendMessage(header, HDM_GETITEM, 1, reinterpret_cast<LPARAM>(&hd));
    EXPECT_EQ(hd.cxy, width);

    // Deleting a column takes its texts along.
    ASSERT_TRUE(SendMessage(list, LVM_DELETECOLUMN, 1, 0));
    // The old column 2 has become column 1 and kept its texts, so "base.pak" is now found one
    // column to the left.
    EXPECT_EQ(GetText(list, 2, 1), "base.pak");

    // Deleting items: one by one, or all with a notice first (TRUE: no more notices).
    S().notes.clear();
    ASSERT_TRUE(SendMessage(list, LVM_DELETEITEM, 0, 0));
    EXPECT_EQ(S().Details(), (std::vector<std::string>{"0:0"}));
    EXPECT_EQ(GetText(list, 0, 0), "0");
    S().notes.clear();
    ASSERT_TRUE(SendMessage(list, LVM_DELETEALLITEMS, 0, 0));
    // The default answer 0 to the first notice keeps the single ones coming, one for each of the
    // two rows left.
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{LVN_DELETEALLITEMS, LVN_DELETEITEM, LVN_DELETEITEM}));
    EXPECT_EQ(S().notes[0].detail, "-1:0");
    AddRow(list, 0, "a", "", "");
    // Answering 1 silences the single notices but does not stop the deletion: the list is empty
    // afterwards.
    S().answers[LVN_DELETEALLITEMS] = [](NMHDR*, std::string&) { return 1; };
    S().notes.clear();
    ASSERT_TRUE(SendMessage(list, LVM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{LVN_DELETEALLITEMS}));
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 0);
    // Index 0 does not exist in an empty list, so the deletion reports failure.
    EXPECT_FALSE(SendMessage(list, LVM_DELETEITEM, 0, 0));
}

TEST_F(ListView, SortedStylesInsertInOrder)
{
    HWND list = Child(WC_LISTVIEW, LVS_REPORT | LVS_SORTASCENDING, 10, 10, 200, 100);
    for (const char* t : {"pear", "Apple", "fig"})
    {
        LVITEM item{};
        item.mask = LVIF_TEXT;
        // All three ask for position 0, which without the sort style would give "fig", "Apple",
        // "pear". The alphabetical order below can therefore come from the style alone.
        item.iItem = 0;
        item.pszText = const_cast<char*>(t);
        SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
    EXPECT_EQ(GetText(list, 0, 0), "Apple");
    EXPECT_EQ(GetText(list, 1, 0), "fig");
    EXPECT_EQ(GetText(list, 2, 0), "pear");
}

TEST_F(ListView, StateChangesAreAnnouncedAndMayBeRefused)
{
    HWND list = MakeList(4, LVS_REPORT | LVS_SINGLESEL);
    ASSERT_TRUE(SetState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{LVN_ITEMCHANGING, LVN_ITEMCHANGED}));
    EXPECT_EQ(S().Details(), (std::vector<std::string>{"1:0 3/0 c8", "1:0 3/0 c8"}));
    EXPECT_EQ(S().notes[1].from, list);
    EXPECT_EQ(S().notes[1].id, 100u);
    // Nothing changes, nothing is said.
    S().notes.clear();
    // The bit is already set, so the call succeeds without a change and neither notification is
    // sent.
    ASSERT_TRUE(SetState(list, 1, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_TRUE(S().notes.empty());

    // Single selection: the selection and the focus leave item 1 first.
    ASSERT_TRUE(SetState(list, 3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
    // Keeps the "changed" notes only, as the "changing" ones would repeat the same details.
    std::vector<std::string> changed;
    for (const Note& n : S().notes)
        if (n.code == LVN_ITEMCHANGED)
            changed.push_back(n.detail);
    // Item 1 first loses the focus (3 to 2), then the selection (2 to 0), and only then does item
    // 3 take both at once (0 to 3). Focused is 1 and selected 2.
    EXPECT_EQ(changed, (std::vector<std::string>{"1:0 2/3 c8", "1:0 0/2 c8", "3:0 3/0 c8"}));
    EXPECT_EQ(Selected(list), (std::vector<int>{3}));
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 3);
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);

    // The owner refuses: the state stays.
    S().answers[LVN_ITEMCHANGING] = [](NMHDR*, std::string&) { return 1; };
    // The refusal shows in the result as well as in the state, so a caller can notice it.
    EXPECT_FALSE(SetState(list, 3, 0, LVIS_SELECTED));
    EXPECT_EQ(State(list, 3, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    // Without this the changes at the end of the test would be refused too.
    S().answers.erase(LVN_ITEMCHANGING);

    // Next-item codes.
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_ALL), 0);
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, 1, LVNI_ALL), 2);
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, 3, LVNI_ALL), -1);
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, 3, LVNI_ABOVE), 2);
    // Flags combine: below item 1 and selected leads past item 2 to item 3.
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, 1, LVNI_BELOW | LVNI_SELECTED), 3);
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, 1, LVNI_TORIGHT), -1);

    // Index -1 changes every item.
    SetWindowLong(list, GWL_STYLE, GetWindowLong(list, GWL_STYLE) & ~LVS_SINGLESEL);
    // The single-selection style had to go first, since such a list could not hold four selected
    // items.
    ASSERT_TRUE(SetState(list, -1, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(Selected(list), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_TRUE(SetState(list, -1, 0, LVIS_SELECTED));
    EXPECT_TRUE(Selected(list).empty());
}

TEST_F(ListView, ClicksSelectThenNotifyAndHeaderClicksReportTheColumn)
{
    HWND list = MakeList(6);
    RECT row1 = ItemRect(list, 1, LVIR_BOUNDS);
    const int y1 = (row1.top + row1.bottom) / 2;
    Click(list, 10, y1);
    std::vector<UINT> codes = S().Codes();
    // The click also gives the list the focus. That notice is not the subject here, so it is taken
    // out before the exact comparison.
    codes.erase(std::remove(codes.begin(), codes.end(), static_cast<UINT>(NM_SETFOCUS)), codes.end());
    // The click changes focus and selection in two steps, each with its own pair of notices, where
    // SetState above made both in one. NM_CLICK comes after them, so the owner already finds the
    // new selection.
    EXPECT_EQ(codes,
              (std::vector<UINT>{LVN_ITEMCHANGING, LVN_ITEMCHANGED, LVN_ITEMCHANGING, LVN_ITEMCHANGED, NM_CLICK}));
    EXPECT_EQ(S().Find(NM_CLICK)->detail, "1:0");
    EXPECT_EQ(Selected(list), (std::vector<int>{1}));
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 1);

    // Beside the first column only a full-row list selects; otherwise the click clears.
    S().notes.clear();
    // 100 lies in the "File" column, which runs from 40 to 160. The click reports that column but
    // no item.
    Click(list, 100, y1);
    EXPECT_TRUE(Selected(list).empty());
    EXPECT_EQ(S().Find(NM_CLICK)->detail, "-1:1");
    SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    EXPECT_EQ(SendMessage(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), LVS_EX_FULLROWSELECT);
    Click(list, 100, y1);
    EXPECT_EQ(Selected(list), (std::vector<int>{1}));

    // Ctrl toggles one item, Shift selects from the mark.
    RECT row3 = ItemRect(list, 3, LVIR_BOUNDS), row4 = ItemRect(list, 4, LVIR_BOUNDS);
    plat::input::KeyDown(VK_CONTROL);
    Click(list, 10, (row3.top + row3.bottom) / 2);
    plat::input::KeyUp(VK_CONTROL);
    Pump();
    // Ctrl adds item 3 without dropping item 1, and also moves the mark to 3.
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));
    plat::input::KeyDown(VK_SHIFT);
    Click(list, 10, (row4.top + row4.bottom) / 2);
    plat::input::KeyUp(VK_SHIFT);
    Pump();
    // The range runs from the mark at 3 to the clicked 4. Item 1 is dropped because a plain Shift
    // click replaces the selection.
    EXPECT_EQ(Selected(list), (std::vector<int>{3, 4}));

    // Double click: NM_DBLCLK and activation.
    S().notes.clear();
    DoubleClick(list, 10, y1);
    // Activation comes last, after NM_DBLCLK.
    EXPECT_EQ(S().Codes().back(), static_cast<UINT>(LVN_ITEMACTIVATE));
    EXPECT_EQ(S().Find(NM_DBLCLK)->detail, "1:0");

    // A header click is a column click.
    auto header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
    S().notes.clear();
    Click(header, 60, 5);
    // The header's parent is the list, so the test's parent hears the list's own LVN_COLUMNCLICK
    // and no header code.
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{LVN_COLUMNCLICK}));
    EXPECT_EQ(S().notes[0].detail, "-1:1");

    // Dragging an item, and the right button.
    S().notes.clear();
    // 15 pixels down is meant to exceed the small movement still counted as a click, so the press
    // becomes a drag of the item it started on.
    Drag(Screen(list, 10, y1), 0, 15);
    EXPECT_EQ(S().Codes().back(), static_cast<UINT>(LVN_BEGINDRAG));
    EXPECT_EQ(S().notes.back().detail, "1:0");
    S().notes.clear();
    Click(list, 10, (row4.top + row4.bottom) / 2, plat::input::Button::Right);
    EXPECT_EQ(S().Codes().back(), static_cast<UINT>(NM_RCLICK));
    // The right click selects too: item 4 replaces whatever was selected before it.
    EXPECT_EQ(Selected(list), (std::vector<int>{4}));
}

TEST_F(ListView, KeysMoveTheFocusAndTheSelection)
{
    HWND list = MakeList(20, LVS_REPORT, 260, 120);
    SetFocus(list);
    const int rows = static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    // With one or two rows in view the page steps below would hardly move, so the expected numbers
    // need at least three.
    ASSERT_GT(rows, 2);
    struct Step
    {
        UINT vk;
        int focus;
    };
    // The first Down finds no focus and goes to row 0. Page Down first goes to the last row in
    // view, then moves on by a page less one row, so one row stays in sight. With 6 rows per page
    // that is 5, then 10, and Up gives 9.
    const std::vector<Step> steps = {
        {VK_DOWN, 0},          {VK_DOWN, 1}, {VK_END, 19}, {VK_HOME, 0}, {VK_NEXT, rows - 1}, {VK_NEXT, 2 * rows - 2},
        {VK_UP, 2 * rows - 3},
    };
    for (const Step& s : steps)
    {
        Key(s.vk);
        EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), s.focus);
        EXPECT_EQ(Selected(list), (std::vector<int>{s.focus}));
    }
    // The focused item is in view.
    int top = static_cast<int>(SendMessage(list, LVM_GETTOPINDEX, 0, 0));
    // Together with the next check this puts the focused row between the top row and the last
    // whole row in view.
    EXPECT_LE(top, 2 * rows - 3);
    EXPECT_GT(top + rows, 2 * rows - 3);
    // Shift extends from the mark; LVN_KEYDOWN comes first.
    S().notes.clear();
    plat::input::KeyDown(VK_SHIFT);
    Key(VK_DOWN);
    Key(VK_DOWN);
    plat::input::KeyUp(VK_SHIFT);
    Pump();
    // The mark stays where the focus was when Shift went down, so two steps down select three
    // rows: 9, 10 and 11 with 6 rows per page.
    EXPECT_EQ(Selected(list), (std::vector<int>{2 * rows - 3, 2 * rows - 2, 2 * rows - 1}));
    EXPECT_EQ(S().notes.front().code, static_cast<UINT>(LVN_KEYDOWN));
}

TEST_F(ListView, RectanglesHitTestsAndScrolling)
{
    // The columns need 240 pixels and the list is 200 wide, so there is something to scroll in
    // both directions.
    HWND list = MakeList(20, LVS_REPORT, 200, 120);
    auto header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
    RECT hr;
    GetWindowRect(header, &hr);
    const int headerHeight = hr.bottom - hr.top;
    RECT row0 = ItemRect(list, 0, LVIR_BOUNDS), row1 = ItemRect(list, 1, LVIR_BOUNDS);
    // The distance between two row tops is the row height that the scrolling checks below count
    // in.
    const int h = row1.top - row0.top;
    EXPECT_EQ(row0.top, headerHeight);
    EXPECT_EQ(row0.left, 0);
    EXPECT_EQ(row0.right, 240); // every column
    RECT label = ItemRect(list, 1, LVIR_LABEL);
    EXPECT_EQ(label.left, 0);
    EXPECT_EQ(label.right, 40);
    RECT sub{};
    // LVM_GETSUBITEMRECT takes the sub-item number in `top` and the LVIR_ code in `left`, then
    // overwrites both with the rectangle.
    sub.top = 2;
    sub.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessage(list, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&sub)));
    // Column 2 starts after 40 + 120 = 160 and is 80 wide.
    EXPECT_EQ(sub, (RECT{160, row1.top, 240, row1.bottom}));

    struct Case
    {
        int x, y, item, sub;
        UINT flags;
    };
    RECT client;
    GetClientRect(list, &client);
    const std::vector<Case> cases = {
        {10, row1.top + 2, 1, 0, LVHT_ONITEMLABEL},
        {50, row1.top + 2, 1, 1, LVHT_ONITEMLABEL}, // sub-item hit test
        {-1, 20, -1, -1, LVHT_TOLEFT},
        {10, client.bottom, -1, -1, LVHT_BELOW},
    };
    for (const Case& c : cases)
    {
        LVHITTESTINFO info{};
        info.pt = POINT{c.x, c.y};
        EXPECT_EQ(SendMessage(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info)), c.item) << c.x;
        EXPECT_EQ(info.iSubItem, c.sub) << c.x;
        EXPECT_EQ(info.flags, c.flags) << c.x;
    }
    LVHITTESTINFO plain{};
    plain.pt = POINT{50, row1.top + 2};
    // At the same point the plain hit test finds nothing: without full-row select only the first
    // column belongs to the item.
    EXPECT_EQ(SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&plain)), -1);
    EXPECT_EQ(plain.flags, static_cast<UINT>(LVHT_NOWHERE));

    // Vertical scrolling by rows; the scroll bar shows it.
    const int rows = static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    // The integer division counts whole rows only; a row cut off at the bottom is left out.
    EXPECT_EQ(rows, (client.bottom - headerHeight) / h);
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(list, SB_VERT, &si);
    // The range runs over row indices, so 20 rows end at 19. With a page of `rows` the last
    // position is 20 - rows, which SB_BOTTOM reaches below.
    EXPECT_EQ(si.nMax, 19);
    EXPECT_EQ(static_cast<int>(si.nPage), rows);
    ASSERT_TRUE(SendMessage(list, LVM_ENSUREVISIBLE, 10, FALSE));
    // Row 10 becomes the last whole row in view, no further than needed: with 5 rows per page the
    // top is 6.
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 10 - rows + 1);
    SendMessage(list, LVM_SCROLL, 0, -h * 2 - h / 3); // rounds to two rows
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 10 - rows - 1);
    SendMessage(list, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 0);
    SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 20 - rows);
    GetScrollInfo(list, SB_VERT, &si);
    EXPECT_EQ(si.nPos, 20 - rows);

    // Horizontal scrolling by pixels moves the rows and the header together.
    SendMessage(list, LVM_SCROLL, 30, 0);
    // At least 40 pixels of the columns lie outside the client area, so the 30 asked for are
    // scrolled in full.
    EXPECT_EQ(ItemRect(list, 0, LVIR_BOUNDS).left, -30);
    RECT moved;
    GetWindowRect(header, &moved);
    EXPECT_EQ(moved.left, hr.left - 30);

    // Out of report view the header hides; back in it, it shows where it was.
    const LONG style = GetWindowLong(list, GWL_STYLE);
    // The view type is a value in several bits, not a flag. The old one is cleared with
    // LVS_TYPEMASK before the new one goes in.
    SetWindowLong(list, GWL_STYLE, (style & ~LVS_TYPEMASK) | LVS_LIST);
    EXPECT_FALSE(GetWindowLong(header, GWL_STYLE) & WS_VISIBLE);
    SetWindowLong(list, GWL_STYLE, style);
    EXPECT_TRUE(GetWindowLong(header, GWL_STYLE) & WS_VISIBLE);
    GetWindowRect(header, &moved);
    // The horizontal offset of 30 has outlived the change of view, for the rows and the header
    // would otherwise come apart.
    EXPECT_EQ(moved.left, hr.left - 30);
    EXPECT_EQ(moved.bottom - moved.top, headerHeight);
}

namespace
{
// Gets the lParam values of two items, not their indices, and the caller's own value as the third
// argument. A larger value sorts first. Comparing instead of subtracting avoids an overflow.
int CALLBACK ByParamDescending(LPARAM a, LPARAM b, LPARAM sort)
{
    EXPECT_EQ(sort, 5);
    return a < b ? 1 : a > b ? -1 : 0;
}
} // namespace

TEST_F(ListView, RowsAddedOrRemovedWithRedrawOffLeaveTheListAsIfRedrawHadStayedOn)
{
    // One list changed with redraw on, the other with redraw off until the end: when redraw comes
    // back, bars, client area, top row and header agree.
    HWND on = MakeList(0, LVS_REPORT, 200, 120), off = MakeList(0, LVS_REPORT, 200, 120);
    // Compares what a missed update would leave wrong; `what` names the stage in a failure.
    auto same = [&](const char* what)
    {
        for (int bar : {SB_VERT, SB_HORZ})
        {
            SCROLLINFO a{sizeof(a), SIF_ALL}, b{sizeof(b), SIF_ALL};
            GetScrollInfo(on, bar, &a);
            GetScrollInfo(off, bar, &b);
            EXPECT_EQ(a.nMax, b.nMax) << what;
            EXPECT_EQ(a.nPage, b.nPage) << what;
            EXPECT_EQ(a.nPos, b.nPos) << what;
        }
        // The style bits tell whether the scroll bars are there and whether the window is visible,
        // which WM_SETREDRAW can touch.
        EXPECT_EQ(GetWindowLong(on, GWL_STYLE), GetWindowLong(off, GWL_STYLE)) << what;
        RECT ca, cb, ha, hb;
        GetClientRect(on, &ca);
        GetClientRect(off, &cb);
        EXPECT_EQ(ca, cb) << what;
        GetWindowRect(reinterpret_cast<HWND>(SendMessage(on, LVM_GETHEADER, 0, 0)), &ha);
        GetWindowRect(reinterpret_cast<HWND>(SendMessage(off, LVM_GETHEADER, 0, 0)), &hb);
        // Lines the two headers up on the left, so the comparison is about width, top and bottom.
        OffsetRect(&hb, ha.left - hb.left, 0);
        EXPECT_EQ(ha, hb) << what;
        EXPECT_EQ(SendMessage(on, LVM_GETTOPINDEX, 0, 0), SendMessage(off, LVM_GETTOPINDEX, 0, 0)) << what;
    };
    // One list gets its 40 rows with redraw off, the other updates as it goes. The rows are far
    // more than 120 pixels can show, so a vertical bar has to appear.
    SendMessage(off, WM_SETREDRAW, FALSE, 0);
    for (int n = 0; n < 40; ++n)
        for (HWND list : {on, off})
            AddRow(list, n, std::to_string(n), "file", "pack");
    SendMessage(off, WM_SETREDRAW, TRUE, 0);
    same("filled");
    // Both lists are scrolled to the end with redraw on, so the deletions start from the same far
    // position.
    for (HWND list : {on, off})
        SendMessage(list, LVM_ENSUREVISIBLE, 39, FALSE);
    SendMessage(off, WM_SETREDRAW, FALSE, 0);
    // Removing row 0 35 times leaves five rows. The old top row lies past that end, so the scroll
    // position has to come back as well.
    for (int n = 0; n < 35; ++n)
        for (HWND list : {on, off})
            SendMessage(list, LVM_DELETEITEM, 0, 0);
    SendMessage(off, WM_SETREDRAW, TRUE, 0);
    same("mostly emptied from the bottom of the view");
}

TEST_F(ListView, SortItemsOrdersByTheCallersComparisonAndTheFocusFollows)
{
    HWND list = MakeList(4);
    ASSERT_TRUE(SetState(list, 1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED));
    // The rows carry 0 to 3 as their lParam, so the descending order puts them at 3, 2, 1, 0. The
    // 5 is passed through to the comparison, which checks it.
    ASSERT_TRUE(SendMessage(list, LVM_SORTITEMS, 5, reinterpret_cast<LPARAM>(&ByParamDescending)));
    EXPECT_EQ(GetText(list, 0, 0), "3");
    EXPECT_EQ(GetText(list, 3, 1), "file0");
    // The focused row had the value 1 and lands at index 2. Focus and selection belong to the item
    // and move along with it.
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);
    EXPECT_EQ(Selected(list), (std::vector<int>{2}));
}

TEST_F(ListView, TheSelectedRowIsHighlightedByFocusAndStyle)
{
    // A second window to take the focus away. It starts at 300, to the right of the list's 10 to
    // 270, and so covers none of the pixels read.
    HWND other = Child(kParentClass, 0, 300, 10, 50, 50, 200);
    HWND list = MakeList(3);
    SetFocus(list);
    ASSERT_TRUE(SetState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
    RECT row = ItemRect(list, 1, LVIR_BOUNDS);
    const int y = (row.top + row.bottom) / 2;
    EXPECT_EQ(Pixel(list, 1, y), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Pixel(list, 150, y), GetSysColor(COLOR_WINDOW)); // only the label without full-row select
    SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    EXPECT_EQ(Pixel(list, 150, y), GetSysColor(COLOR_HIGHLIGHT));
    // Just below the selected row the window colour is back, so the highlight ends with its row.
    EXPECT_EQ(Pixel(list, 150, row.bottom + 2), GetSysColor(COLOR_WINDOW));
    SetFocus(other);
    // Without the focus the selection stays visible in the button face, because MakeList sets
    // LVS_SHOWSELALWAYS by default.
    EXPECT_EQ(Pixel(list, 150, y), GetSysColor(COLOR_BTNFACE));
    SetWindowLong(list, GWL_STYLE, GetWindowLong(list, GWL_STYLE) & ~LVS_SHOWSELALWAYS);
    // The new style alone is not relied on to repaint the list, so the repaint is asked for here.
    InvalidateRect(list, nullptr, TRUE);
    EXPECT_EQ(Pixel(list, 150, y), GetSysColor(COLOR_WINDOW));
    // The header is painted above the rows in the button face.
    EXPECT_EQ(Pixel(list, 30, 4), GetSysColor(COLOR_BTNFACE));
    // A background colour set by message.
    SendMessage(list, LVM_SETBKCOLOR, 0, RGB(5, 6, 7));
    EXPECT_EQ(SendMessage(list, LVM_GETBKCOLOR, 0, 0), RGB(5, 6, 7));
    // y 140 lies near the bottom of the 150-pixel list, below its three rows. No repaint is asked
    // for here, so the message itself has to bring it.
    EXPECT_EQ(Pixel(list, 150, 140), RGB(5, 6, 7));
}

TEST_F(ListView, AnOwnerThatDestroysTheListDuringANotificationIsSafe)
{
    HWND list = MakeList(3);
    // Runs inside the list's own handling of the click, at the first LVN_ITEMCHANGED. A plain
    // click sends more after that, so the control returns from this call in mid-work with its
    // window gone.
    S().answers[LVN_ITEMCHANGED] = [&](NMHDR*, std::string&)
    {
        DestroyWindow(list);
        return 0;
    };
    RECT row = ItemRect(list, 1, LVIR_BOUNDS);
    Click(list, 10, (row.top + row.bottom) / 2);
    EXPECT_FALSE(IsWindow(list));
}

// List and tree views fill their background in WM_ERASEBKGND and skip that fill in the paint that
// follows inside the same BeginPaint. Every other path must still show the background: a print into
// the caller's DC, a print after an erase into that DC that something drew over, and a paint whose
// erase a subclass swallowed.
namespace
{

// The view's own procedure, to which the subclass passes on what it does not swallow. One variable
// is enough because the views are tested in turn and the procedure is put back before the next.
WNDPROC g_viewProc = nullptr;
LRESULT CALLBACK NoEraseProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Returning 1 claims that the background was erased, so BeginPaint does not ask the paint to
    // do it.
    if (msg == WM_ERASEBKGND)
        return 1;
    return CallWindowProc(g_viewProc, hwnd, msg, wParam, lParam);
}

} // namespace

TEST_F(ListView, EveryPaintShowsTheBackgroundWhetherOrNotItsOwnEraseRan)
{
    // Two colours unlike each other and unlike usual system colours, so a pixel tells plainly
    // whether the background or the caller's mark is on top.
    constexpr COLORREF kBack = RGB(1, 2, 3), kMark = RGB(250, 0, 250);
    const struct
    {
        const char* cls;
        DWORD style;
        UINT setBk;
    } views[] = {{WC_LISTVIEW, LVS_REPORT, LVM_SETBKCOLOR}, {WC_TREEVIEW, 0, TVM_SETBKCOLOR}};
    for (const auto& v : views)
    {
        SCOPED_TRACE(v.cls);
        // The view is empty, so the point (100, 70) in its lower right shows background and no
        // item.
        HWND view = Child(v.cls, v.style, 10, 10, 120, 80);
        SendMessage(view, v.setBk, 0, static_cast<LPARAM>(kBack));
        InvalidateRect(view, nullptr, TRUE);
        EXPECT_EQ(Pixel(view, 100, 70), kBack);

        // Printed into a DC of the caller's, once as it comes and once after an erase into that DC
        // that the caller then drew over.
        EXPECT_EQ(vextest::PrintClient(view).At(100, 70), kBack);
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one compatible
        // with it could not show the colours.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 120, 80);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // Erases first and then paints the mark over it. A view that remembered this erase and
        // skipped its fill in the print would leave the mark visible.
        SendMessage(view, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        const RECT all{0, 0, 120, 80};
        HBRUSH mark = CreateSolidBrush(kMark);
        FillRect(dc, &all, mark);
        SendMessage(view, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        EXPECT_EQ(GetPixel(dc, 100, 70), kBack);
        // The bitmap must be out of the DC before it is deleted, so the old one goes back first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);

        // A subclass that swallows the erase: the paint fills the background itself.
        g_viewProc =
            reinterpret_cast<WNDPROC>(SetWindowLongPtr(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NoEraseProc)));
        // Draws on the window directly, without making any part of it invalid, so no repaint
        // removes the mark before it is read.
        HDC own = GetDC(view);
        FillRect(own, &all, mark);
        ReleaseDC(view, own);
        // Proves that the mark is really there. Otherwise the last check could pass on the old
        // background without any repaint.
        EXPECT_EQ(PixelNow(view, 100, 70), kMark);
        // TRUE asks for an erase, which the subclass swallows, so the background found next must
        // come from the paint itself.
        InvalidateRect(view, nullptr, TRUE);
        EXPECT_EQ(Pixel(view, 100, 70), kBack);
        // The view gets its own procedure back before it is destroyed, so its closing messages do
        // not pass through the subclass.
        SetWindowLongPtr(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_viewProc));
        DeleteObject(mark);
        DestroyWindow(view);
    }
}
