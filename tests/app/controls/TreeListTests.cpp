// The tree-list: item records and their columns, the sort order, the frame's children, layout and
// scrolling, header clicks, item operations, and what it paints.
#include "app/controls/TLFrame.h"
#include "resources/resource.h"
#include "tests/support/platform/ControlTestSupport.h"
#include "tests/support/platform/FrameworkPrinters.h"
#include "tests/support/platform/ImageCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using ctltest::ControlTest;

// ---- records and the order of texts --------------------------------------------------------------

struct ColumnCase
{
    // UTF-8 bytes holding all the columns of one record. The character C2 B6 stands between two
    // columns, so "name\xC2\xB6value" is column 0 "name" and column 1 "value".
    const char* text;
    int column;
    const char* expected;
};
// GoogleTest finds this overload through the argument's type and uses it to name the parameter in
// its output. Without it a failing case would be shown as raw bytes.
void PrintTo(const ColumnCase& c, std::ostream* os)
{
    *os << "column " << c.column << " of \"" << c.text << '"';
}

class RecordColumns : public ::testing::TestWithParam<ColumnCase>
{
};

TEST_P(RecordColumns, SplitOnTheSeparatorCharacterOnly)
{
    // The text is stored directly and not through SetColumnText, so these cases test the reading
    // side alone. A column past the last one must read as an empty string and not as null, because
    // EXPECT_STREQ treats the two as different.
    TreeListItemRecord record;
    record.m_strText = GetParam().text;
    EXPECT_STREQ(record.GetColumnText(GetParam().column), GetParam().expected);
}

// Several literals are split in two because a hex escape in C++ takes in each hex digit that
// follows. "\xB6" directly before "c", "b" or "1" would be read as one longer escape, whereas
// "value" and "x" may follow it unsplit. The same split is needed wherever such texts are written
// below.
INSTANTIATE_TEST_SUITE_P(Texts, RecordColumns,
                         ::testing::Values(ColumnCase{"name\xC2\xB6value", 0, "name"},
                                           ColumnCase{"name\xC2\xB6value", 1, "value"},
                                           ColumnCase{"name\xC2\xB6value", 2, ""}, ColumnCase{"alone", 1, ""},
                                           ColumnCase{"", 0, ""},
                                           ColumnCase{"a\xC2\xB6\xC2\xB6"
                                                      "c",
                                                      1, ""},
                                           ColumnCase{"a\xC2\xB6\xC2\xB6"
                                                      "c",
                                                      2, "c"},
                                           // "ö" (C3 B6) and "ж" (D0 B6) hold the old separator byte.
                                           ColumnCase{"K\xC3\xB6nig \xD0\xB6\xC2\xB6x", 0, "K\xC3\xB6nig \xD0\xB6"},
                                           ColumnCase{"K\xC3\xB6nig \xD0\xB6\xC2\xB6x", 1, "x"},
                                           ColumnCase{"a\xC2\xB6"
                                                      "b",
                                                      1, "b"}));

TEST(RecordColumns, SettingAColumnAddsTheSeparatorsItNeeds)
{
    // The record starts empty, so writing column 2 has to create columns 0 and 1 as well: the text
    // becomes two separators followed by "c".
    TreeListItemRecord record;
    record.SetColumnText(2, "c");
    EXPECT_EQ(std::string(record.m_strText), "\xC2\xB6\xC2\xB6"
                                             "c");
    // The second byte of this letter is B6, the same as the last byte of the separator. The writes
    // to columns 2 and 1 that follow must still find the column borders, which they do only if
    // both separator bytes are matched together.
    record.SetColumnText(0, "\xC3\xB6");
    record.SetColumnText(2, "C");
    record.SetColumnText(1, "b");
    EXPECT_EQ(std::string(record.m_strText), "\xC3\xB6\xC2\xB6"
                                             "b\xC2\xB6"
                                             "C");
    // A text holding the separator splits there.
    record.SetColumnText(0, "a\xC2\xB6"
                            "b");
    EXPECT_STREQ(record.GetColumnText(0), "a");
    EXPECT_STREQ(record.GetColumnText(1), "b");
    // The test never sets the colour or the bold flag, so these are the values a new record starts
    // with, and column writes leave them alone.
    EXPECT_EQ(record.m_crText, ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_FALSE(record.m_bBold);
}

struct OrderCase
{
    const char* a;
    const char* b;
    int ascending; // the sign of CompareItems(a, b)
};
// Gives each pair a readable name in GoogleTest's output, found through the type of the argument.
void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << '"' << c.a << "\" vs \"" << c.b << '"';
}

class CompareItems : public ::testing::TestWithParam<OrderCase>
{
};

// CompareItems is called directly, without a window. The two records and the sort parameters
// travel as LPARAMs, the form in which a tree view calls its sort callback. The result is compared
// with exactly -1, 0 or 1, so returning just any negative or positive number would fail here.
TEST_P(CompareItems, ComparesNumbersAfterTheSamePrefixByValue)
{
    TreeListItemRecord a, b;
    a.m_strText = GetParam().a;
    b.m_strText = GetParam().b;
    // The first comparison relies on the parameters being ascending by default, since nothing is
    // set before it.
    TreeListSortParams params;
    // Everything is captured by reference, so the second call sees the changed direction.
    // Descending must be the exact negation, and equal texts stay 0 both ways.
    const auto cmp = [&]
    {
        return CNewTreeListCtrl::CompareItems(reinterpret_cast<LPARAM>(&a), reinterpret_cast<LPARAM>(&b),
                                              reinterpret_cast<LPARAM>(&params));
    };
    EXPECT_EQ(cmp(), GetParam().ascending) << GetParam().a << " vs " << GetParam().b;
    params.bAscending = FALSE;
    EXPECT_EQ(cmp(), -GetParam().ascending);
}

// Digits compare as a number only after an equal prefix, which may be empty: "2 apples" goes
// before "10 apples", but "b5" goes after "a7" because the prefixes differ. Case is ignored, so
// "ITEM2" equals "item2". The 30-digit values exceed a 64-bit integer and still have to be ordered
// down to their last digit. "v007" and "v7" are both 7, and the text comparison then puts '0'
// before '7'.
INSTANTIATE_TEST_SUITE_P(
    Pairs, CompareItems,
    ::testing::Values(OrderCase{"item2", "item10", -1}, OrderCase{"item10", "item1", 1}, OrderCase{"ITEM2", "item2", 0},
                      OrderCase{"b5", "a7", 1}, OrderCase{"apple", "Banana", -1}, OrderCase{"x", "x", 0},
                      OrderCase{"v007", "v7", -1}, // equal numbers: the whole texts decide
                      OrderCase{"n123456789012345678901234567890", "n99", 1},
                      OrderCase{"n123456789012345678901234567890", "n123456789012345678901234567891", -1},
                      OrderCase{"2 apples", "10 apples", -1}, OrderCase{"a", "a1", -1}));

// ---- the frame ------------------------------------------------------------------------------------

// A frame of 300 x 200 in the parent, with the test face, the columns "Name" (100) and "Value" (120).
class TreeListTest : public ControlTest
{
protected:
    // The base class goes first because Make uses its parent window and font, and the window class
    // must be registered before a window can be created by its name. A fatal failure in here, also
    // one inside Make, keeps GoogleTest from running the test body.
    void SetUp() override
    {
        ControlTest::SetUp();
        ASSERT_TRUE(RegisterTreeListClass());
        Make();
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the frame's window goes while the parent it was created in
        // is still there.
        m_frame.DestroyWindow();
        ControlTest::TearDown();
    }
    void Make(const CRect& rect = CRect(0, 0, 300, 200))
    {
        ASSERT_TRUE(
            m_frame.Create(TREELIST_CLASSNAME, "list", WS_CHILD | WS_VISIBLE, rect, CWnd::FromHandle(m_parent), 1000));
        // The header and the tree exist only after this call, so the fonts and columns below
        // cannot be set any earlier.
        ASSERT_TRUE(m_frame.Initialize());
        // The fixed face is 8 pixels a character, and the pixel positions and text widths expected
        // in the tests are worked out from that. The header gets the same face as the tree.
        Tree().SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        m_frame.GetHeader().SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        Tree().InsertColumn(0, "Name", 0, 100);
        Tree().InsertColumn(1, "Value", 0, 120);
        Pump();
        // Drops the notifications caused by the set-up, so a test counts only what it causes
        // itself.
        S().notes.clear();
    }
    CNewTreeListCtrl& Tree() { return m_frame.GetTree(); }
    // Collects one column over a single level, in display order: the root items by default, or the
    // direct children of the given parent. Deeper items are not visited, and a level without items
    // gives an empty vector.
    std::vector<std::string> Column(int col, HTREEITEM parent = TVI_ROOT)
    {
        std::vector<std::string> texts;
        for (HTREEITEM h = parent == TVI_ROOT ? Tree().GetRootItem() : Tree().GetChildItem(parent); h;
             h = Tree().GetNextSiblingItem(h))
            texts.push_back(Tree().GetItemText(h, col).GetString());
        return texts;
    }
    // Converts through screen coordinates, so the result is relative to the frame's client area.
    // It can be negative, as for the header, which starts one pixel outside.
    CRect InFrame(HWND child) const
    {
        CRect rc;
        ::GetWindowRect(child, &rc);
        m_frame.ScreenToClient(&rc);
        return rc;
    }
    // 0 is ascending, 1 is descending and -1 means that the list is not sorted by this column.
    int SortState(int col) { return m_frame.GetHeader().GetSortState(col); }
    // Clicks with the mouse on the middle of the column's header, away from the dividers at its
    // ends, where a press would start a resize instead of a sort.
    void ClickHeader(int col)
    {
        CRect rc;
        m_frame.GetHeader().GetItemRect(col, &rc);
        Click(m_frame.GetHeader(), rc.CenterPoint().x, rc.CenterPoint().y);
    }
    // A point of the item's button, in the tree's client coordinates.
    CPoint ButtonOf(HTREEITEM hItem)
    {
        // FALSE asks for the rectangle of the whole row and not just of its label, so its vertical
        // centre can be used to probe left of the text.
        CRect row;
        Tree().GetItemRect(hItem, &row, FALSE);
        // The tree view reports no rectangle for the button, so the row is probed pixel by pixel
        // until a hit test names both this item and its button.
        for (int x = 0; x < 60; ++x)
        {
            UINT flags = 0;
            if (Tree().HitTest(CPoint(x, row.CenterPoint().y), &flags) == hItem && (flags & TVHT_ONITEMBUTTON))
                return CPoint(x, row.CenterPoint().y);
        }
        // This failure is not fatal: the caller goes on with the point (0, 0), and the test is
        // still reported as failed.
        ADD_FAILURE() << "no button";
        return CPoint();
    }

    CTLFrame m_frame;
};

TEST_F(TreeListTest, InitializeMakesTheChildrenWithTheirIdsAndTheSortMarks)
{
    WNDCLASS wc = {};
    ASSERT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), TREELIST_CLASSNAME, &wc));
    EXPECT_EQ(wc.style, 0x400Bu);
    EXPECT_EQ(wc.hbrBackground, ::GetStockObject(WHITE_BRUSH));

    CNewHeaderCtrl& header = m_frame.GetHeader();
    EXPECT_EQ(header.GetDlgCtrlID(), CTLFrame::IDC_HEADER);
    EXPECT_EQ(Tree().GetDlgCtrlID(), CTLFrame::IDC_TREE);
    EXPECT_EQ(m_frame.GetScrollBar().GetDlgCtrlID(), CTLFrame::IDC_HSCROLL);
    EXPECT_TRUE(header.GetStyle() & HDS_BUTTONS);
    // Only these bits are compared, so further styles on the tree do not matter.
    const DWORD treeStyles = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
    EXPECT_EQ(Tree().GetStyle() & treeStyles, treeStyles);

    // The header along the top, one pixel out on the left and top; the tree below it.
    const CRect rcHeader = InFrame(header);
    EXPECT_EQ(rcHeader.TopLeft(), CPoint(-1, -1));
    // From y = -1 a height of 16 puts the header's lower edge at 15, and the tree starts one pixel
    // below that.
    EXPECT_EQ(rcHeader.Height(), 16);
    EXPECT_EQ(InFrame(Tree()).top, 16);

    CImageList& marks = m_frame.GetSortImages();
    EXPECT_EQ(header.GetSortImageList(), &marks);
    EXPECT_EQ(marks.GetImageCount(), 2);
    IMAGEINFO info = {};
    ASSERT_TRUE(marks.GetImageInfo(0, &info));
    EXPECT_EQ(info.rcImage.right - info.rcImage.left, 16);
    EXPECT_EQ(vextest::Color(marks.GetBkColor()), vextest::Color(0xFFFF00));

    // The first column inserted is the sorted one.
    EXPECT_EQ(SortState(0), 0);
    EXPECT_EQ(SortState(1), -1);
    EXPECT_EQ(Tree().GetColumnCount(), 2);
    EXPECT_EQ(Tree().GetColumnsWidth(), 220);
    Tree().InsertColumn(2, "Right", 1, 10);
    // The width is left out and counts as 0: 100 + 120 + 10 + 0 gives the 230 checked below.
    Tree().InsertColumn(3, "Centre", 2);
    EXPECT_EQ(Tree().GetColumnAlign(2), 1);
    EXPECT_EQ(Tree().GetColumnAlign(3), 2);
    EXPECT_EQ(Tree().GetColumnWidth(2), 10);
    EXPECT_EQ(Tree().GetColumnsWidth(), 230);
}

TEST_F(TreeListTest, ItemsKeepTheirColumnsUserValuesAndCount)
{
    HTREEITEM a = Tree().InsertItem("alpha\xC2\xB6one");
    HTREEITEM b = Tree().InsertNameValueItem("beta", "two");
    // Inserted under b, so this item counts towards GetItemCount but does not appear in Column,
    // which lists the root level here. The 77 is the user value, which is kept apart from the
    // item's record.
    HTREEITEM c = Tree().InsertItemFull(TVIF_STATE, "gamma", 0, 0, TVIS_BOLD, TVIS_BOLD, 77, b, TVI_LAST);
    EXPECT_EQ(Tree().GetItemCount(), 3);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"one", "two"}));
    // Column 0 is also the label the tree view shows.
    EXPECT_STREQ(Tree().CTreeCtrl::GetItemText(a), "alpha");
    EXPECT_STREQ(Tree().CTreeCtrl::GetItemText(b), "beta");
    EXPECT_EQ(Tree().GetItemUserData(c), 77u);
    Tree().SetItemUserData(a, 5);
    EXPECT_EQ(Tree().GetItemUserData(a), 5u);

    Tree().SetItemText(a, 0, "first");
    // The item had two columns, so writing column 3 also creates an empty column 2, while column 1
    // keeps "one".
    Tree().SetItemText(a, 3, "far");
    EXPECT_STREQ(Tree().GetItemText(a, 0), "first");
    EXPECT_STREQ(Tree().GetItemText(a, 1), "one");
    EXPECT_STREQ(Tree().GetItemText(a, 2), "");
    EXPECT_STREQ(Tree().GetItemText(a, 3), "far");
    EXPECT_STREQ(Tree().CTreeCtrl::GetItemText(a), "first");
    EXPECT_STREQ(Tree().GetItemTextByIndex(1, 1), "two");

    Tree().SetItemBold(a, TRUE);
    // Bold is held twice, in the record and as the tree view's state bit, and SetItemBold has to
    // change both together.
    EXPECT_TRUE(Tree().GetItemRecord(a)->m_bBold);
    EXPECT_EQ(Tree().GetItemState(a, TVIS_BOLD), UINT(TVIS_BOLD));
    Tree().SetItemTextColor(a, RGB(1, 2, 3));
    EXPECT_EQ(Tree().GetItemRecord(a)->m_crText, RGB(1, 2, 3));

    // Root items by index; a child's index is the number of root items.
    EXPECT_EQ(Tree().GetItemByIndex(0), a);
    EXPECT_EQ(Tree().GetItemByIndex(1), b);
    EXPECT_EQ(Tree().GetItemByIndex(2), nullptr);
    EXPECT_EQ(Tree().GetItemByIndex(-1), nullptr);
    EXPECT_EQ(Tree().GetItemIndex(b), 1);
    EXPECT_EQ(Tree().GetItemIndex(c), 2);

    // Deleting a parent takes its subtree, records and all.
    EXPECT_TRUE(Tree().DeleteItemByIndex(1));
    EXPECT_EQ(Tree().GetItemCount(), 1);
    EXPECT_EQ(Tree().GetCount(), 1u);
    // An index past the end is refused with FALSE and removes nothing.
    EXPECT_FALSE(Tree().DeleteItemByIndex(5));
    Tree().InsertItem("x", a);
    Tree().InsertItem("y", a);
    // Removes the two new children but keeps the item itself, so the count returns to 1.
    Tree().DeleteChildren(a);
    EXPECT_EQ(Tree().GetItemCount(), 1);
    EXPECT_EQ(Tree().GetChildItem(a), nullptr);
    Tree().DeleteAllItems();
    EXPECT_EQ(Tree().GetItemCount(), 0);
    EXPECT_EQ(Tree().GetCount(), 0u);
}

TEST_F(TreeListTest, CopyAndMoveTakeLeavesWithTheirRecordsAndRefuseParents)
{
    HTREEITEM parent = Tree().InsertItem("parent\xC2\xB6p");
    HTREEITEM child = Tree().InsertItem("child\xC2\xB6"
                                        "c",
                                        parent);
    HTREEITEM target = Tree().InsertItem("target");
    Tree().SetItemTextColor(child, RGB(200, 0, 0));
    Tree().SetItemUserData(child, 9);

    // An item with children is refused by both operations. They return null before changing
    // anything, as the unchanged counts below show.
    EXPECT_EQ(Tree().CopyItem(parent, target), nullptr);
    EXPECT_EQ(Tree().MoveItem(parent, target), nullptr);
    EXPECT_EQ(Tree().GetItemCount(), 3);
    EXPECT_EQ(Tree().GetCount(), 3u);

    HTREEITEM copy = Tree().CopyItem(child, target);
    ASSERT_NE(copy, nullptr);
    // The records must be separate, otherwise changing or deleting one of the items would affect
    // the other.
    EXPECT_NE(Tree().GetItemRecord(copy), Tree().GetItemRecord(child)) << "a record of its own";
    EXPECT_EQ(Column(1, target), std::vector<std::string>{"c"});
    EXPECT_EQ(Tree().GetItemCount(), 4);

    // The moved item's record is copied before the source goes (AddressSanitizer would object).
    HTREEITEM moved = Tree().MoveItem(child, target, TVI_FIRST);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(Tree().GetChildItem(parent), nullptr);
    EXPECT_EQ(Column(0, target), (std::vector<std::string>{"child", "child"}));
    // The colour and the user value are read through the new handle, because the old one is no
    // longer valid once the item has moved.
    EXPECT_EQ(Tree().GetItemRecord(moved)->m_crText, RGB(200, 0, 0));
    EXPECT_EQ(Tree().GetItemUserData(moved), 9u);
    // A move adds one item and removes one, so the count stays at the 4 reached by the copy.
    EXPECT_EQ(Tree().GetItemCount(), 4);
}

TEST_F(TreeListTest, SortsByNumberAfterTheSamePrefix)
{
    for (const char* text : {"item2", "item10", "item1", "b5", "a7"})
        Tree().InsertItem(text);
    // The numbers put "item2" before "item10", where a plain text order would do the opposite. The
    // second argument is TRUE for ascending.
    Tree().SortItems(0, TRUE);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"a7", "b5", "item1", "item2", "item10"}));
    Tree().SortItems(0, FALSE);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"item10", "item2", "item1", "b5", "a7"}));
}

TEST_F(TreeListTest, HeaderClicksFlipTheSortedColumnAndResetTheOthers)
{
    // The values run against the names (a-3, b-2, c-1), so sorting by column 1 gives a different
    // row order from sorting by column 0. The children of this item show that a click also sorts
    // the levels below the root.
    HTREEITEM a = Tree().InsertItem("a\xC2\xB6"
                                    "3");
    Tree().InsertItem("c\xC2\xB6"
                      "1");
    Tree().InsertItem("b\xC2\xB6"
                      "2");
    Tree().InsertItem("k2", a);
    Tree().InsertItem("k10", a);
    Tree().InsertItem("k1", a);
    Pump();

    // The column flips even on its first click, because the first column inserted already counts
    // as sorted ascending.
    ClickHeader(0); // column 0 was ascending
    EXPECT_EQ(SortState(0), 1);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(Column(0, a), (std::vector<std::string>{"k10", "k2", "k1"}));
    ClickHeader(0);
    EXPECT_EQ(SortState(0), 0);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Column(0, a), (std::vector<std::string>{"k1", "k2", "k10"}));
    // A column that was not sorted starts ascending, and the one sorted before goes back to -1, so
    // only one of them carries a mark.
    ClickHeader(1);
    EXPECT_EQ(SortState(0), -1);
    EXPECT_EQ(SortState(1), 0);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"1", "2", "3"}));
    // A snapshot after exactly three header clicks. The click on column 1 further down is not in
    // it.
    const std::vector<UINT> codes = S().Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), UINT(HDN_ITEMCLICK)), 3)
        << "the clicks reach the frame's parent too";

    // The mark sits after the sorted column's text, a third of the margin down: the grey middle of
    // the triangle 8 pixels across and 5 down the image. "Name" and "Value" are 32 and 40 pixels
    // wide, the margin 16.
    CNewHeaderCtrl& header = m_frame.GetHeader();
    const COLORREF grey = RGB(128, 128, 128);
    // Column 1 starts at x = 100, so the point is 100 + 16 + 40 + 16 + 8 = 180 across and 5 + 5 =
    // 10 down.
    EXPECT_EQ(vextest::Color(Pixel(header, 100 + 16 + 40 + 16 + 8, 5 + 5)), vextest::Color(grey));
    // The same place in column 0 is x = 16 + 32 + 16 + 8 = 72. It must not be grey now that this
    // column has lost its mark.
    EXPECT_NE(vextest::Color(Pixel(header, 16 + 32 + 16 + 8, 5 + 5)), vextest::Color(grey));
    ClickHeader(1);
    EXPECT_EQ(SortState(1), 1);
    // The probed point is grey in the marks of both directions, so the same position serves after
    // the flip.
    EXPECT_EQ(vextest::Color(Pixel(header, 100 + 16 + 40 + 16 + 8, 5 + 5)), vextest::Color(grey));
}

TEST_F(TreeListTest, TheScrollBarShowsWhileTheColumnsAreWiderThanTheTree)
{
    CScrollBar& bar = m_frame.GetScrollBar();
    CNewHeaderCtrl& header = m_frame.GetHeader();
    // The expected ranges are written in terms of the tree's client width. Here it is 300, as the
    // header rectangle checked below shows: 301 wide, with one pixel outside on the left.
    const int client = [&]
    {
        CRect rc;
        Tree().GetClientRect(&rc);
        return rc.Width();
    }();
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_EQ(InFrame(header), CRect(-1, -1, 300, 15)) << "the client width, one pixel out on the left";
    EXPECT_EQ(InFrame(Tree()).bottom, 200);

    // The layout has to follow within the call itself, since no messages are pumped before the
    // checks. 420 pixels of columns in a view of 300 leave a range of 0 to 120.
    Tree().InsertColumn(2, "More", 0, 200); // 420 in all
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_TRUE(bar.IsWindowEnabled());
    int lo = -1, hi = -1;
    bar.GetScrollRange(&lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 420 - client);
    // The tree gives up the height of the scroll bar at its lower edge.
    EXPECT_EQ(InFrame(Tree()).bottom, 200 - ::GetSystemMetrics(SM_CYHSCROLL));
    // 420 is rounded up to 600, and the pixel outside on the left makes 601. The header must be
    // wider than the view so that it still covers it after sliding left.
    EXPECT_EQ(InFrame(header).Width(), 2 * client + 1) << "the next multiple of the client width";

    // The bar's requests move the view and the header with it.
    m_frame.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 50), reinterpret_cast<LPARAM>(bar.m_hWnd));
    EXPECT_EQ(Tree().GetOffset(), 50);
    EXPECT_EQ(bar.GetScrollPos(), 50);
    EXPECT_EQ(InFrame(header).left, -51);
    // One line is 10 pixels, so the view goes from 50 to 60. A page would then pass the end and
    // stops at 120, and a line back gives 110.
    m_frame.SendMessage(WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(bar.m_hWnd));
    EXPECT_EQ(Tree().GetOffset(), 60);
    m_frame.SendMessage(WM_HSCROLL, SB_PAGERIGHT, reinterpret_cast<LPARAM>(bar.m_hWnd));
    EXPECT_EQ(Tree().GetOffset(), 420 - client) << "no further than the range";
    m_frame.SendMessage(WM_HSCROLL, SB_LINELEFT, reinterpret_cast<LPARAM>(bar.m_hWnd));
    EXPECT_EQ(Tree().GetOffset(), 410 - client);
    // Puts the view at its right end, which the next step depends on.
    m_frame.SendMessage(WM_HSCROLL, SB_RIGHT, reinterpret_cast<LPARAM>(bar.m_hWnd));

    // Narrower columns while the view stands at their end keep their right end at the edge.
    HDITEM item = {};
    item.mask = HDI_WIDTH;
    item.cxy = 150;
    // The width is changed on the header itself and not through the tree, so the tree's total, its
    // offset and the scroll bar all have to follow a change made there. 100 + 120 + 150 = 370
    // leaves an offset of 70.
    header.SetItem(2, &item);
    EXPECT_EQ(Tree().GetColumnsWidth(), 370);
    EXPECT_EQ(Tree().GetOffset(), 370 - client);
    EXPECT_EQ(InFrame(header).left, -1 - (370 - client));

    // Once they fit, the bar goes and the view returns to the start.
    item.cxy = 20;
    // 100 + 120 + 20 = 240 fits into 300.
    header.SetItem(2, &item);
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_EQ(Tree().GetOffset(), 0);
    EXPECT_EQ(InFrame(header).left, -1);
    // A request can still arrive while the bar is hidden. With nothing to scroll it must leave the
    // offset at 0.
    m_frame.SendMessage(WM_HSCROLL, SB_PAGERIGHT, reinterpret_cast<LPARAM>(bar.m_hWnd));
    EXPECT_EQ(Tree().GetOffset(), 0);
}

TEST_F(TreeListTest, ColumnsFitTheParentsWidthInProportion)
{
    CNewHeaderCtrl& header = m_frame.GetHeader();
    Tree().InsertColumn(2, "Third", 0, 80);
    const auto widths = [&] {
        return std::vector<int>{Tree().GetColumnWidth(0), Tree().GetColumnWidth(1), Tree().GetColumnWidth(2)};
    };
    header.FitColumnsToWidth(-1, 0);
    EXPECT_EQ(widths(), (std::vector<int>{100, 120, 80})) << "only while asked to fill the parent";

    header.SetFitToParent(TRUE);
    // The columns add up to 100 + 120 + 80 = 300, the width of the frame, so the scaling has
    // nothing to change.
    header.FitColumnsToWidth(-1, 0); // 300 already
    EXPECT_EQ(widths(), (std::vector<int>{100, 120, 80}));
    // Below the sum: 100 pixels for the first two (220), the third kept.
    header.FitColumnsToWidth(2, 200);
    // The given width of 200 is taken from the frame's 300, and the other two columns share the
    // remaining 100 by their old widths: 100 * 100 / 220 = 45 and 120 * 100 / 220 = 54, both
    // rounded down. The named column is not resized by the call and stays at 80.
    EXPECT_EQ(widths(), (std::vector<int>{45, 54, 80}));
    header.FitColumnsToWidth(2, 100);
    // The shares come from the current widths, 45 and 54, and not from the first ones. With 200 to
    // divide they are 45 * 200 / 99 = 90 and 54 * 200 / 99 = 109.
    EXPECT_EQ(widths(), (std::vector<int>{90, 109, 80}));

    // Nothing to scale by.
    HDITEM item = {};
    item.mask = HDI_WIDTH;
    item.cxy = 0;
    for (int c = 0; c < 3; ++c)
        header.SetItem(c, &item);
    // The widths now add up to 0, which cannot serve as a divisor. The call must leave the columns
    // as they are.
    header.FitColumnsToWidth(-1, 0);
    EXPECT_EQ(widths(), (std::vector<int>{0, 0, 0}));
}

TEST_F(TreeListTest, FitTextToWidthCutsWholeCharactersAndStops)
{
    CClientDC dc(&Tree());
    dc.SelectObject(CFont::FromHandle(m_font)); // 8 pixels a character
    // "abcdef" is 48 pixels wide. It fits in 56 but is cut in 50, so some room beyond the text
    // itself is required. The dots count towards the width: "ab..." takes 40. In 5 pixels not even
    // the dots fit, yet they are returned and the cutting ends there, while an empty text stays
    // empty. The last two cases use characters of two and three bytes, where cutting by single
    // bytes would leave a broken one.
    struct Case
    {
        const char* text;
        int width;
        const char* expected;
    } cases[] = {
        {"abcdef", 56, "abcdef"},
        {"abcdef", 50, "ab..."},
        {"abcdef", 5, "..."},
        {"", 5, ""},
        {"\xC3\xB6\xC3\xB6\xC3\xB6\xC3\xB6\xC3\xB6\xC3\xB6", 50, "\xC3\xB6\xC3\xB6..."},
        {"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 40, "\xE2\x82\xAC..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(CNewTreeListCtrl::FitTextToWidth(c.text, &dc, c.width)), c.expected)
            << c.text << " in " << c.width;
    CDC::DeleteTempMap();
}

TEST_F(TreeListTest, ClicksSelectToggleThroughTheCallbackAndReachTheParent)
{
    // Static, so the callback can reach it without a capture. It outlives a single run of the test
    // and is therefore cleared first.
    static std::vector<std::pair<HTREEITEM, bool>> calls;
    calls.clear();
    Tree().SetToggleCallback(
        [](CNewTreeListCtrl* pTree, HTREEITEM hItem) {
            // Records the state at the moment of the call, which shows whether the callback runs
            // before or after the item opens.
            calls.push_back({hItem, (pTree->GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0});
        });
    HTREEITEM table = Tree().InsertItem("table\xC2\xB6{...}");
    // An empty child is enough to give the row a button to click.
    Tree().InsertItem("", table);
    HTREEITEM other = Tree().InsertItem("other\xC2\xB6x");
    Pump();
    // From here on the recorded notes come from the clicks and no longer from inserting the items.
    S().notes.clear();

    const CPoint button = ButtonOf(table);
    Click(Tree(), button.x, button.y);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(table, false)) << "told before it opens";
    EXPECT_TRUE(Tree().GetItemState(table, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(::GetFocus(), Tree().m_hWnd);

    // A click in the value column selects the row and toggles nothing.
    CRect row;
    Tree().GetItemRect(other, &row, FALSE);
    // x = 150 lies in the second column, which runs from 100 to 220.
    Click(Tree(), 150, row.CenterPoint().y);
    EXPECT_EQ(Tree().GetSelectedItem(), other);
    EXPECT_EQ(calls.size(), 1u);
    const ctltest::Note* changed = S().Find(TVN_SELCHANGED);
    ASSERT_NE(changed, nullptr) << "the tree's notifications reach the frame's parent";
    // The note carries the tree's id and not the frame's own 1000, so a parent can tell which
    // child it came from.
    EXPECT_EQ(changed->id, UINT_PTR(CTLFrame::IDC_TREE));

    // The context menu goes to the parent with the window it was asked for.
    std::vector<std::pair<HWND, LPARAM>> menus;
    // Returning a value answers the message at this point. The window and the position are stored
    // to be compared with what was sent.
    S().onMessage[WM_CONTEXTMENU] = [&](HWND, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT>
    {
        menus.push_back({reinterpret_cast<HWND>(wParam), lParam});
        return 0;
    };
    m_frame.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Tree().m_hWnd), MAKELPARAM(12, 34));
    EXPECT_EQ(menus, (std::vector<std::pair<HWND, LPARAM>>{{Tree().m_hWnd, MAKELPARAM(12, 34)}}));
}

TEST_F(TreeListTest, SubclassingADialogItemMakesTheChildren)
{
    // Creates the window from its class name alone, as a dialog does for a control in its
    // template. No CTLFrame object belongs to it yet, and for a child window the menu argument is
    // its id, 55.
    HWND item = ::CreateWindowEx(0, TREELIST_CLASSNAME, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, m_parent,
                                 reinterpret_cast<HMENU>(55), nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    CTLFrame frame;
    // Attaches the object to the existing window. Initialize is not called in this test, so the
    // subclassing itself has to make the header and the tree.
    ASSERT_TRUE(frame.SubclassDlgItem(55, CWnd::FromHandle(m_parent)));
    EXPECT_EQ(frame.m_hWnd, item);
    EXPECT_NE(frame.GetTree().m_hWnd, nullptr);
    EXPECT_NE(frame.GetHeader().m_hWnd, nullptr);
}

// Two columns, a bold row and a coloured one, the first selected while the tree has the focus.
TEST_F(TreeListTest, PaintsTheFurtherColumnsInTheRowsLook)
{
    HTREEITEM plain = Tree().InsertItem("plain\xC2\xB6value one");
    HTREEITEM bold = Tree().InsertItem("bold\xC2\xB6value two");
    // At 8 pixels a character this value is far wider than its column of 120, so the picture also
    // covers a text that is cut.
    HTREEITEM red = Tree().InsertItem("red\xC2\xB6value three is far too long to fit");
    Tree().InsertItem("child\xC2\xB6"
                      "4",
                      red);
    Tree().Expand(red, TVE_EXPAND);
    Tree().SetItemBold(bold, TRUE);
    Tree().SetItemTextColor(red, RGB(200, 0, 0));
    Tree().SelectItem(plain);
    // A selected row is drawn differently without the focus, so the focus is set before the pixels
    // are read.
    Tree().SetFocus();
    Pump();

    CRect row;
    Tree().GetItemRect(red, &row, FALSE);
    int reds = 0;
    // The range from 100 to 220 is the second column, so red pixels from the label in the first
    // one are not counted.
    for (int x = 100; x < 220; ++x)
        for (int y = row.top; y < row.bottom; ++y)
            reds += Pixel(Tree(), x, y) == RGB(200, 0, 0);
    EXPECT_GT(reds, 20) << "the value in the row's colour";
    // A DC given with WM_PRINTCLIENT gets the same picture.
    const ctltest::Image printed = Render(Tree());
    // Samples every 7th column and every 3rd row and stops at the first difference, whose position
    // is printed.
    for (int x = 0; x < printed.width; x += 7)
        for (int y = 0; y < printed.height; y += 3)
            ASSERT_EQ(vextest::Color(printed.At(x, y)), vextest::Color(Pixel(Tree(), x, y))) << x << "," << y;

    // The screenshot in the dialogs' face, so that it reads as the editor shows it.
    CFont face;
    face.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    // Replaces the test face only after the pixel checks, which rely on the fixed one.
    Tree().SetFont(&face);
    m_frame.GetHeader().SetFont(&face);
    Pump();
    HBITMAP shot = Screenshot(m_frame);
    EXPECT_TRUE(vextest::CompareWithReference(shot, "tests/app/controls/fixtures/tree_list.png", 0));
    ::DeleteObject(shot);
}

} // namespace
