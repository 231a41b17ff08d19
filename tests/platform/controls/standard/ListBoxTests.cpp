// The list box ("ListBox"): its model through LB_ messages, selection in each mode by mouse and
// keys, type-ahead, scrolling, owner-draw requests, notifications in order, and its painting.
#include "tests/support/platform/ControlTestSupport.h"

#include <string>
#include <vector>

using namespace ctltest;
namespace input = plat::input;
using Codes = std::vector<UINT>;

namespace
{

// The id each test box is created with. Notes() picks out the parent's records by it, and the
// owner-draw test expects it back as CtlID.
constexpr int kId = 101;
constexpr int kRow = 16; // the test font's cell height

// Fixture around one list box, held in m_list. The helpers reach the box through window messages
// or simulated input at screen points, so a test must create the box before it calls them. Results
// are read back from the box itself or from what the parent recorded in S().
class ListBoxTest : public ControlTest
{
protected:
    // A list box at (10,10), 6 rows of the test font tall.
    HWND MakeList(DWORD style, int cy = 6 * kRow)
    {
        // With the test font a text row is kRow pixels high, which RowY and the expected
        // rectangles rely on. A second call simply replaces the handle, so a test that makes
        // several boxes destroys the old one first.
        m_list = WithTestFont(Child("ListBox", style, 10, 10, 120, cy, kId));
        return m_list;
    }
    // The returned indexes are dropped: in a sorted box the items end up in collation order, not
    // in the order of the list given here.
    void Add(std::initializer_list<const char*> texts)
    {
        for (const char* t : texts)
            SendMessage(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    }
    LRESULT Msg(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessage(m_list, msg, wParam, lParam); }
    // A start of -1 becomes a WPARAM with all bits set, which the box takes as "search from the
    // first item". In a box without strings the text pointer carries an item's data value instead.
    LRESULT Find(UINT msg, int start, const char* text)
    {
        return Msg(msg, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text));
    }
    std::string Text(int i)
    {
        const LRESULT n = Msg(LB_GETTEXTLEN, i);
        // LB_ERR is negative and must be caught before the casts below: as a size_t it would be a
        // huge length, and resize would throw.
        if (n < 0)
            return "<err>";
        // LB_GETTEXT also writes a terminating null that LB_GETTEXTLEN does not count, so the
        // buffer gets one character more and is cut back afterwards. For "abc" that is 4
        // characters, then 3.
        std::string s(static_cast<size_t>(n) + 1, '\0');
        Msg(LB_GETTEXT, i, reinterpret_cast<LPARAM>(s.data()));
        s.resize(static_cast<size_t>(n));
        return s;
    }
    std::vector<std::string> Texts()
    {
        std::vector<std::string> out;
        for (int i = 0; i < Msg(LB_GETCOUNT); ++i)
            out.push_back(Text(i));
        return out;
    }
    std::vector<int> Selected()
    {
        // A single-selection box answers LB_GETSELCOUNT with LB_ERR. Clamping it to zero gives an
        // empty vector where a negative size would ask for an enormous one. The vector's size is
        // then the limit passed to LB_GETSELITEMS.
        std::vector<int> out(static_cast<size_t>(std::max<LRESULT>(0, Msg(LB_GETSELCOUNT))));
        Msg(LB_GETSELITEMS, out.size(), reinterpret_cast<LPARAM>(out.data()));
        return out;
    }
    // Screen point inside row `row` of the visible rows (the parent sits at the origin).
    static int RowY(int row) { return 10 + row * kRow + kRow / 2; }
    // A single click: after a pause, so it never pairs with the last one into a double click.
    void ClickRow(int row, std::initializer_list<UINT> held = {})
    {
        input::Wait(GetDoubleClickTime() + 1);
        // Modifiers go down before the click and come up after it, so the click lies between them
        // in the input order. The messages are pumped once everything has been fed in.
        for (UINT vk : held)
            input::KeyDown(vk);
        input::Click(40, RowY(row));
        for (UINT vk : held)
            input::KeyUp(vk);
        plat::PumpMessages();
    }
    // All keys are fed in before the single pump, so a test sees only the state after the last
    // one. To hold a modifier, wrap the call in KeyDown and KeyUp.
    void Keys(std::initializer_list<UINT> keys)
    {
        for (UINT vk : keys)
            input::Key(vk);
        plat::PumpMessages();
    }
    // The codes build up in the order they arrived until S().notes is cleared, so an expected list
    // covers everything since then.
    Codes Notes() const { return S().CodesFrom(kId); }

    // Not reset when the window is destroyed, which lets a test ask IsWindow about the old handle.
    HWND m_list = nullptr;
};

} // namespace

TEST_F(ListBoxTest, ItemsAreAddedInsertedDeletedAndReadBack)
{
    MakeList(WS_BORDER);
    EXPECT_EQ(Msg(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b")), 0);
    EXPECT_EQ(Msg(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("d")), 1);
    EXPECT_EQ(Msg(LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("a")), 0);
    // Index -1 appends. The list holds a, b, d at this point, so the new item gets index 3.
    EXPECT_EQ(Msg(LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("e")), 3);
    // Inserting at 2 pushes "d" and "e" one place down and completes the alphabet order without
    // LBS_SORT.
    EXPECT_EQ(Msg(LB_INSERTSTRING, 2, reinterpret_cast<LPARAM>("c")), 2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(Msg(LB_GETTEXTLEN, 4), 1);
    EXPECT_EQ(Msg(LB_DELETESTRING, 1), 4) << "the count left";
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "c", "d", "e"}));

    // Bad indexes and buffers are refused without touching anything.
    char buffer[8] = "x";
    // The box now has four items, indexes 0 to 3. Reading or deleting at 4 is therefore the first
    // bad index, while an insert at 4 would still append, so its first bad index is 5. Item
    // heights are refused at 0 and at 256. The last three rows are multiple-selection messages
    // sent to a single-selection box.
    struct Case
    {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    } bad[] = {
        {LB_INSERTSTRING, 5, reinterpret_cast<LPARAM>("z")},
        {LB_INSERTSTRING, static_cast<WPARAM>(-2), reinterpret_cast<LPARAM>("z")},
        {LB_DELETESTRING, 4, 0},
        {LB_DELETESTRING, static_cast<WPARAM>(-1), 0},
        {LB_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)},
        {LB_GETTEXT, 0, 0},
        {LB_GETTEXTLEN, 9, 0},
        {LB_GETITEMDATA, 4, 0},
        {LB_SETITEMDATA, 4, 1},
        {LB_SETTOPINDEX, 4, 0},
        {LB_SETITEMHEIGHT, 0, 256},
        {LB_SETITEMHEIGHT, 0, 0},
        {LB_GETSELCOUNT, 0, 0},
        {LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(buffer)},
        {LB_SETSEL, TRUE, 0},
    };
    for (const Case& c : bad)
        EXPECT_EQ(Msg(c.msg, c.wParam, c.lParam), LB_ERR) << "message 0x" << std::hex << c.msg;
    // Two rows of the table pointed at this buffer, so the unchanged "x" shows that a refused
    // request writes nothing.
    EXPECT_STREQ(buffer, "x");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "c", "d", "e"}));
    EXPECT_EQ(Msg(LB_GETITEMHEIGHT), kRow);

    EXPECT_EQ(Msg(LB_SETITEMDATA, 2, 0x1234), TRUE);
    EXPECT_EQ(Msg(LB_GETITEMDATA, 2), 0x1234);
    EXPECT_EQ(Msg(LB_RESETCONTENT), LB_OKAY);
    EXPECT_EQ(Msg(LB_GETCOUNT), 0);
    EXPECT_EQ(Msg(LB_GETCURSEL), LB_ERR);
}

TEST_F(ListBoxTest, SortedBoxesOrderByThePlatformCollation)
{
    MakeList(LBS_SORT);
    // The sizes sort as text, character by character, not as numbers: "1024x768" comes before
    // "640x480" because '1' sorts before '6'.
    Add({"800x600", "1024x768", "640x480", "1600x1200", "1280x1024"});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1024x768", "1280x1024", "1600x1200", "640x480", "800x600"}));

    // Case does not split the order; equal texts keep the order they came in; an insert at an
    // index is not sorted.
    Msg(LB_RESETCONTENT);
    Add({"cherry", "Banana", "apple", "banana"});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"apple", "Banana", "banana", "cherry"}));
    // The new item goes behind its equals: "Banana" is at 1 and "banana" at 2, so it lands at 3
    // and moves "cherry" to 4.
    EXPECT_EQ(Msg(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("BANANA")), 3);
    Msg(LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zebra"));
    EXPECT_EQ(Text(0), "zebra");
}

TEST_F(ListBoxTest, FindStringStartsAfterTheGivenIndexAndWraps)
{
    MakeList(0);
    Add({"Alpha", "beta", "alps", "Gamma", "ALPHA"});
    // The rows run in order on one box. The searches leave the selection alone; the
    // LB_SELECTSTRING for "be" selects item 1, and the failing one after it must not disturb that,
    // which is checked below the loop.
    struct Case
    {
        UINT msg;
        int start;
        const char* text;
        LRESULT found;
    } cases[] = {
        {LB_FINDSTRING, -1, "al", 0}, // from the first item
        {LB_FINDSTRING, 0, "al", 2},  // after item 0
        {LB_FINDSTRING, 2, "AL", 4},  // case-insensitive
        {LB_FINDSTRING, 4, "al", 0},  // wraps to the first item
        {LB_FINDSTRING, 3, "gam", 3}, // wraps all the way round to the start item itself
        {LB_FINDSTRING, -1, "", 0},   // every item starts with nothing
        {LB_FINDSTRING, -1, "delta", LB_ERR},
        {LB_FINDSTRING, 5, "al", LB_ERR}, // start past the end
        {LB_FINDSTRING, -2, "al", LB_ERR},
        {LB_FINDSTRINGEXACT, -1, "alpha", 0},
        {LB_FINDSTRINGEXACT, 0, "alpha", 4},
        {LB_FINDSTRINGEXACT, 4, "ALPHA", 0},
        {LB_FINDSTRINGEXACT, -1, "alp", LB_ERR}, // a prefix is not the whole entry
        {LB_SELECTSTRING, 0, "be", 1},
        {LB_SELECTSTRING, 1, "zeta", LB_ERR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(c.msg, c.start, c.text), c.found)
            << "0x" << std::hex << c.msg << " from " << std::dec << c.start << " for \"" << c.text << "\"";
    EXPECT_EQ(Msg(LB_GETCURSEL), 1) << "the failed LB_SELECTSTRING kept the selection";

    Msg(LB_RESETCONTENT);
    EXPECT_EQ(Find(LB_FINDSTRING, -1, "a"), LB_ERR);
}

TEST_F(ListBoxTest, SingleSelectionFollowsMessagesWithoutNotifying)
{
    MakeList(LBS_NOTIFY);
    Add({"a", "b", "c", "d"});
    EXPECT_EQ(Msg(LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Msg(LB_SETCURSEL, 2), 2);
    EXPECT_EQ(Msg(LB_GETCURSEL), 2);
    // Tested as greater than zero, not just non-zero, because LB_ERR is -1 and would pass as
    // "true".
    EXPECT_GT(Msg(LB_GETSEL, 2), 0);
    EXPECT_EQ(Msg(LB_GETSEL, 1), 0);
    EXPECT_EQ(Msg(LB_SETCURSEL, 9), LB_ERR);
    EXPECT_EQ(Msg(LB_GETCURSEL), 2);
    // Items before the selection move it; deleting it leaves nothing selected.
    Msg(LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("z"));
    // The selection belongs to the item, not the index: "c" was at 2 and sits at 3 once "z" is put
    // in front.
    EXPECT_EQ(Msg(LB_GETCURSEL), 3);
    Msg(LB_DELETESTRING, 0);
    EXPECT_EQ(Msg(LB_GETCURSEL), 2);
    Msg(LB_DELETESTRING, 2);
    EXPECT_EQ(Msg(LB_GETCURSEL), LB_ERR);
    Msg(LB_SETCURSEL, 0);
    // The answer is the same as for a bad index, so the return value alone cannot tell clearing
    // from failure. Index 9 above left the selection in place; here LB_GETCURSEL must find none.
    EXPECT_EQ(Msg(LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR) << "clearing answers LB_ERR";
    EXPECT_EQ(Msg(LB_GETCURSEL), LB_ERR);
    // Multiple-selection messages do not apply to a single-selection box.
    EXPECT_EQ(Msg(LB_SETSEL, TRUE, 1), LB_ERR);
    // The box has LBS_NOTIFY, so the silence comes from the changes being made by message and not
    // from a missing style.
    EXPECT_TRUE(Notes().empty());
}

TEST_F(ListBoxTest, MultipleSelectionMessagesSetAndReportEachItem)
{
    // Both multiple-selection styles must answer these messages alike; they differ only in how
    // mouse and keys select.
    for (DWORD style : {LBS_MULTIPLESEL, LBS_EXTENDEDSEL})
    {
        MakeList(style);
        Add({"a", "b", "c", "d", "e"});
        // LB_SETSEL takes the state in wParam and the index in lParam, the other way round from
        // what the other messages suggest. An index of -1, used further down, means every item.
        EXPECT_EQ(Msg(LB_SETSEL, TRUE, 1), LB_OKAY);
        EXPECT_EQ(Msg(LB_SETSEL, TRUE, 3), LB_OKAY);
        EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
        EXPECT_EQ(Msg(LB_GETCARETINDEX), 3);
        EXPECT_EQ(Msg(LB_SETCURSEL, 2), LB_ERR);
        // Inserting and deleting move the selection with the items.
        Msg(LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("z"));
        // Traced: {1, 3} becomes {2, 4} after the insert at 0. Deleting item 2 removes a selected
        // item, and the other moves from 4 to 3.
        Msg(LB_DELETESTRING, 2);
        EXPECT_EQ(Selected(), (std::vector<int>{3}));
        Msg(LB_SETSEL, TRUE, static_cast<LPARAM>(-1));
        EXPECT_EQ(Msg(LB_GETSELCOUNT), 5);
        // The -7 marks are no valid index, so the second one shows whether the box wrote past the
        // one entry it was allowed, with five items selected.
        int two[2] = {-7, -7};
        EXPECT_EQ(Msg(LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(two)), 1) << "no more than asked";
        EXPECT_EQ(two[1], -7);
        Msg(LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
        EXPECT_EQ(Msg(LB_GETSELCOUNT), 0);
        // The list is now z, a, c, d, e, which puts "c" at index 2. The selection was cleared just
        // before, so only this item may be reported.
        EXPECT_EQ(Find(LB_SELECTSTRING, -1, "c"), 2);
        EXPECT_EQ(Selected(), (std::vector<int>{2}));
        // The next round creates its box with the same id and in the same place, so this one has
        // to be gone first.
        DestroyWindow(m_list);
    }
}

TEST_F(ListBoxTest, ClicksSelectAndNotifyOnRelease)
{
    MakeList(LBS_NOTIFY | WS_BORDER);
    Add({"a", "b", "c"});
    Settle();
    // The extra pixel allows for the border, which moves the client area and its rows down by one.
    input::MoveMouse(40, RowY(1) + 1);
    input::Press();
    plat::PumpMessages();
    EXPECT_EQ(GetFocus(), m_list);
    EXPECT_EQ(Msg(LB_GETCURSEL), 1) << "selected at the press";
    EXPECT_EQ(Notes(), (Codes{LBN_SETFOCUS})) << "the change is told at the release";
    input::Release();
    plat::PumpMessages();
    EXPECT_EQ(Notes(), (Codes{LBN_SETFOCUS, LBN_SELCHANGE}));
    EXPECT_EQ(S().notes.back().from, m_list);

    // Clicking the selected item again changes nothing and says nothing; a double click says so.
    S().notes.clear();
    ClickRow(1);
    EXPECT_TRUE(Notes().empty());
    // The first click of the pair selects row 2 and reports the change; the second adds LBN_DBLCLK
    // without another LBN_SELCHANGE.
    input::DoubleClick(40, RowY(2) + 1);
    plat::PumpMessages();
    EXPECT_EQ(Notes(), (Codes{LBN_SELCHANGE, LBN_DBLCLK}));
    EXPECT_EQ(Msg(LB_GETCURSEL), 2);
    // Below the last item nothing is hit.
    S().notes.clear();
    // With three items, rows 0 to 2 are filled. Row 4 is still inside the six-row box but has no
    // item.
    ClickRow(4);
    EXPECT_EQ(Msg(LB_GETCURSEL), 2);
    EXPECT_TRUE(Notes().empty());

    SetFocus(m_parent);
    EXPECT_EQ(Notes(), (Codes{LBN_KILLFOCUS}));
}

TEST_F(ListBoxTest, WithoutNotifyOnlyFocusChangesAreTold)
{
    MakeList(0);
    Add({"a", "b"});
    Settle();
    ClickRow(0);
    input::DoubleClick(40, RowY(1));
    Keys({VK_DOWN});
    SetFocus(m_parent);
    EXPECT_EQ(Notes(), (Codes{LBN_SETFOCUS, LBN_KILLFOCUS}));
    // The selection did move, only silently: the double click put it on item 1, the last one, so
    // Down had nowhere to go.
    EXPECT_EQ(Msg(LB_GETCURSEL), 1);
}

TEST_F(ListBoxTest, ExtendedSelectionTakesShiftRangesAndControlToggles)
{
    MakeList(LBS_EXTENDEDSEL | LBS_NOTIFY);
    Add({"a", "b", "c", "d", "e", "f"});
    Settle();
    ClickRow(1);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    // The plain click on row 1 set the anchor, and Shift selects everything from there to row 3.
    ClickRow(3, {VK_SHIFT});
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
    ClickRow(2, {VK_CONTROL});
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    ClickRow(5, {VK_CONTROL});
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3, 5}));
    ClickRow(0);
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
    // One LBN_SETFOCUS from the first click, then one LBN_SELCHANGE for each of the five clicks,
    // whether it added, removed or replaced items.
    EXPECT_EQ(Notes(),
              (Codes{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));

    // Dragging stretches the range from the press, and gives back what it leaves.
    input::MoveMouse(40, RowY(1));
    input::Press();
    input::MoveMouse(40, RowY(4));
    plat::PumpMessages();
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3, 4}));
    // The pointer comes back before the button is released, so items 3 and 4 drop out and the
    // range shrinks from 1-4 to 1-2.
    input::MoveMouse(40, RowY(2));
    input::Release();
    plat::PumpMessages();
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));

    // Keys: Shift+arrows extend from the anchor, plain arrows select one.
    S().notes.clear();
    // A plain key also moves the anchor. Home puts it on item 0, so two Downs with Shift held
    // select 0 to 2.
    Keys({VK_HOME});
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
    input::KeyDown(VK_SHIFT);
    Keys({VK_DOWN, VK_DOWN});
    input::KeyUp(VK_SHIFT);
    plat::PumpMessages();
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Msg(LB_GETCARETINDEX), 2);
    EXPECT_EQ(Notes(), (Codes{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
}

TEST_F(ListBoxTest, MultipleSelectionTogglesWithClicksAndSpace)
{
    MakeList(LBS_MULTIPLESEL | LBS_NOTIFY);
    Add({"a", "b", "c", "d"});
    Settle();
    ClickRow(0);
    ClickRow(2);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
    ClickRow(0);
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
    // Arrows move only the caret; Space toggles the item under it.
    Keys({VK_DOWN, VK_DOWN, VK_DOWN});
    EXPECT_EQ(Msg(LB_GETCARETINDEX), 3);
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
    Keys({VK_SPACE});
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3}));
    // Three clicks and one Space make four changes; the arrows report nothing because they leave
    // the selection alone.
    EXPECT_EQ(Notes(), (Codes{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndScrollItIntoView)
{
    MakeList(LBS_NOTIFY | WS_VSCROLL, 4 * kRow);
    Add({"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"});
    // The focus is set before Settle, and its LBN_SETFOCUS is not part of the notes compared at
    // the end. Tests that call Settle first do expect that code.
    SetFocus(m_list);
    Settle();
    Keys({VK_DOWN});
    EXPECT_EQ(Msg(LB_GETCURSEL), 0) << "the first arrow selects the item with the focus rectangle";
    Keys({VK_DOWN, VK_DOWN});
    EXPECT_EQ(Msg(LB_GETCURSEL), 2);
    // The page keys move by one row less than the four that fit: from 2 to 5. Showing item 5 in
    // the bottom row makes the top index 5 - 3 = 2.
    Keys({VK_NEXT});
    EXPECT_EQ(Msg(LB_GETCURSEL), 5);
    EXPECT_EQ(Msg(LB_GETTOPINDEX), 2) << "scrolled just enough to show it";
    Keys({VK_END});
    EXPECT_EQ(Msg(LB_GETCURSEL), 9);
    EXPECT_EQ(Msg(LB_GETTOPINDEX), 6);
    // Page Up goes from 9 to 6, which is already the top row, so nothing has to scroll.
    Keys({VK_PRIOR});
    EXPECT_EQ(Msg(LB_GETCURSEL), 6);
    Keys({VK_HOME, VK_UP});
    EXPECT_EQ(Msg(LB_GETCURSEL), 0);
    EXPECT_EQ(Msg(LB_GETTOPINDEX), 0);
    // Three Downs, Page Down, End, Page Up and Home make seven. The parentheses matter: Codes(7,
    // x) is seven copies of x, while braces would make a list of the two values.
    EXPECT_EQ(Notes(), (Codes(7, LBN_SELCHANGE))) << "one per change, none for Up at the top";
}

TEST_F(ListBoxTest, TypedCharactersFindItemsByPrefix)
{
    MakeList(LBS_NOTIFY);
    Add({"apple", "banana", "blueberry", "cherry", "cranberry", "date"});
    SetFocus(m_list);
    Settle();
    input::Type("b");
    plat::PumpMessages();
    EXPECT_EQ(Msg(LB_GETCURSEL), 1);
    // The pause is long enough for the box to forget the typed prefix. Without it the second "b"
    // would be added to the first instead of starting a new search.
    input::Wait(1500);
    input::Type("b");
    plat::PumpMessages();
    EXPECT_EQ(Msg(LB_GETCURSEL), 2) << "the same letter again, after a pause, goes to the next match";
    input::Wait(1500);
    input::Type("cr");
    plat::PumpMessages();
    EXPECT_EQ(Msg(LB_GETCURSEL), 4) << "letters typed together form a prefix";
    input::Wait(1500);
    input::Type("q");
    plat::PumpMessages();
    EXPECT_EQ(Msg(LB_GETCURSEL), 4) << "no match leaves the selection";
    // The changes go to items 1, 2, 3 and 4. Typing "cr" accounts for two of them: "c" alone stops
    // at "cherry", then "r" narrows the prefix to "cranberry". The unmatched "q" adds none.
    EXPECT_EQ(Notes(), (Codes{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
}

TEST_F(ListBoxTest, ScrollingKeepsTheTopIndexInRangeAndTheScrollBarWhereNeeded)
{
    // The two extra pixels are the top and bottom border, which leaves a client area of exactly
    // four rows.
    MakeList(WS_VSCROLL | WS_BORDER, 4 * kRow + 2);
    RECT rc;
    GetClientRect(m_list, &rc);
    EXPECT_EQ(rc.bottom, 4 * kRow) << "integral height";
    // Measured while there is no bar, as the base for checking how much width the bar takes once
    // it appears.
    const int fullWidth = rc.right;
    EXPECT_FALSE(GetWindowLong(m_list, GWL_STYLE) & WS_VSCROLL) << "no bar while everything fits";
    Add({"0", "1", "2", "3"});
    // Four items in four rows still fit exactly; the bar is due only when there is more than that.
    EXPECT_FALSE(GetWindowLong(m_list, GWL_STYLE) & WS_VSCROLL);
    Add({"4", "5", "6", "7", "8", "9"});
    EXPECT_TRUE(GetWindowLong(m_list, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(m_list, &rc);
    EXPECT_EQ(rc.right, fullWidth - GetSystemMetrics(SM_CXVSCROLL));

    EXPECT_EQ(Msg(LB_SETTOPINDEX, 3), LB_OKAY);
    EXPECT_EQ(Msg(LB_GETTOPINDEX), 3);
    Msg(LB_SETTOPINDEX, 9);
    // Ten items with four rows showing: 10 - 4 = 6 is the highest top index, and a request for 9
    // is cut to it.
    EXPECT_EQ(Msg(LB_GETTOPINDEX), 6) << "no further than the last page";
    // Each step starts from the top index the one before it left, beginning at 6, so the order of
    // the rows matters. Line up gives 5 and page up 5 - 4 = 1: the bar pages by all four rows,
    // unlike the page keys. A thumb position of 50 and a line down at the end both stop at 6.
    struct Step
    {
        int code, pos, top;
    } steps[] = {{SB_LINEUP, 0, 5},  {SB_PAGEUP, 0, 1}, {SB_LINEDOWN, 0, 2},   {SB_PAGEDOWN, 0, 6},
                 {SB_TOP, 0, 0},     {SB_BOTTOM, 0, 6}, {SB_THUMBTRACK, 3, 3}, {SB_THUMBPOSITION, 50, 6},
                 {SB_LINEDOWN, 0, 6}};
    for (const Step& s : steps)
    {
        Msg(WM_VSCROLL, MAKEWPARAM(s.code, s.pos));
        EXPECT_EQ(Msg(LB_GETTOPINDEX), s.top) << "code " << s.code;
    }
    // The wheel scrolls three lines a notch (no more than a page).
    Msg(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA));
    // A positive wheel delta scrolls up: 6 - 3 = 3.
    EXPECT_EQ(Msg(LB_GETTOPINDEX), 3);
    // The bar says the same: the items, the rows that fit, the top index.
    SCROLLINFO si{sizeof(si), SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(m_list, SB_VERT, &si));
    EXPECT_EQ(si.nMin, 0);
    // nMax is the last index, not the count. With a page of 4 the bar's highest position is 9 - 4
    // + 1 = 6, the same limit the top index has.
    EXPECT_EQ(si.nMax, 9);
    EXPECT_EQ(si.nPage, 4u);
    EXPECT_EQ(si.nPos, 3);
    // A click on the bar's down arrow scrolls a line.
    RECT wr;
    GetWindowRect(m_list, &wr);
    // Aims at the middle of the bottom arrow. The window rectangle's right and bottom include the
    // one-pixel border, hence the 1 taken off before half the arrow's size.
    input::Click(wr.right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2, wr.bottom - 1 - GetSystemMetrics(SM_CYVSCROLL) / 2);
    plat::PumpMessages();
    EXPECT_EQ(Msg(LB_GETTOPINDEX), 4);
    // Goes back from 4 to 3, the top index on which the rectangles below are worked out.
    Msg(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0));

    // Item rectangles follow the scroll position; points find items.
    RECT item;
    EXPECT_EQ(Msg(LB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&item)), 1);
    // Item 4 is one row below top item 3, so it spans 16 to 32. Item 0, three rows above the view,
    // still gets a rectangle, with a negative top of -48.
    EXPECT_EQ(item.top, kRow);
    EXPECT_EQ(item.bottom, 2 * kRow);
    EXPECT_EQ(Msg(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)), 1);
    EXPECT_EQ(item.top, -3 * kRow);
    // The low word is the item and the high word tells whether the point is outside the client
    // area. y = 19 falls in the second row, item 4. y = 200 is outside, so the answer is the last
    // item showing, 3 + 3 = 6, with the high word set to 1.
    EXPECT_EQ(Msg(LB_ITEMFROMPOINT, 0, MAKELPARAM(5, kRow + 3)), MAKELONG(4, 0));
    EXPECT_EQ(Msg(LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 200)), MAKELONG(6, 1));

    // Emptying the list takes the bar away again.
    Msg(LB_RESETCONTENT);
    EXPECT_FALSE(GetWindowLong(m_list, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(Msg(LB_GETTOPINDEX), 0);
}

TEST_F(ListBoxTest, DraggingPastTheEdgeScrollsOnTheClock)
{
    MakeList(LBS_NOTIFY | WS_VSCROLL, 4 * kRow);
    Add({"0", "1", "2", "3", "4", "5", "6", "7"});
    Settle();
    input::MoveMouse(40, RowY(0));
    input::Press();
    // Twenty pixels below the box with the button still held, which is what keeps the scrolling
    // going.
    input::MoveMouse(40, 10 + 4 * kRow + 20);
    plat::PumpMessages();
    // Moving the mouse out does not scroll by itself; the rows move only as time passes.
    EXPECT_EQ(Msg(LB_GETTOPINDEX), 0);
    plat::RunFor(350);
    // Eight items in four rows allow a top index of up to 4, so 3 is what the elapsed time gave
    // and not the end of the list.
    EXPECT_EQ(Msg(LB_GETTOPINDEX), 3);
    EXPECT_EQ(Msg(LB_GETCURSEL), 6) << "the selection follows the last row shown";
    input::Release();
    plat::PumpMessages();
    // The selection passed over several items, but the parent hears of it once, at the release.
    EXPECT_EQ(Notes(), (Codes{LBN_SETFOCUS, LBN_SELCHANGE}));
    plat::RunFor(500);
    // There was still one row left to scroll, so the unchanged top index shows that the release
    // stopped it.
    EXPECT_EQ(Msg(LB_GETTOPINDEX), 3) << "released: no more scrolling";
}

TEST_F(ListBoxTest, OwnerDrawBoxesAskTheParentToMeasureDrawCompareAndDelete)
{
    // Must be set before the box is created, because a fixed-height box asks for its item height
    // during creation.
    S().measuredHeight = 20;
    m_list = WithTestFont(Child("ListBox", LBS_OWNERDRAWFIXED | LBS_SORT, 10, 10, 120, 100, kId));
    ASSERT_EQ(S().measures.size(), 1u) << "a fixed-height box measures once, at creation";
    EXPECT_EQ(S().measures[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(S().measures[0].CtlID, static_cast<UINT>(kId));
    EXPECT_EQ(Msg(LB_GETITEMHEIGHT), 20);
    RECT rc;
    GetClientRect(m_list, &rc);
    EXPECT_EQ(rc.bottom, 100) << "integral height of 20-pixel items";

    // Without LBS_HASSTRINGS the items are their data: sorting asks WM_COMPAREITEM.
    for (LPARAM data : {30, 10, 20})
        Msg(LB_ADDSTRING, 0, data);
    EXPECT_FALSE(S().compares.empty());
    // The new item has no index yet while its place is being looked for, so it is compared as -1.
    EXPECT_EQ(S().compares[0].itemID1, static_cast<UINT>(-1));
    EXPECT_EQ(Msg(LB_GETITEMDATA, 0), 10);
    EXPECT_EQ(Msg(LB_GETITEMDATA, 2), 30);
    // The "text" here is the number 20 cast to a pointer. The box compares it as item data and
    // must not read it as a string.
    EXPECT_EQ(Find(LB_FINDSTRING, -1, reinterpret_cast<const char*>(20)), 1) << "found by data";
    ULONG_PTR data = 0;
    // Without strings, LB_GETTEXT copies the item's data into the buffer and answers its size in
    // bytes.
    EXPECT_EQ(Msg(LB_GETTEXT, 2, reinterpret_cast<LPARAM>(&data)), static_cast<LRESULT>(sizeof(ULONG_PTR)));
    EXPECT_EQ(data, 30u);

    Msg(LB_SETCURSEL, 1);
    // Cleared after the selection change, so that only the paint forced by UpdateWindow is
    // counted: one request for each of the three items.
    S().draws.clear();
    UpdateWindow(m_list);
    ASSERT_EQ(S().draws.size(), 3u);
    // A reference into the recorded draws, so it is used up before the messages below can cause
    // more drawing.
    const DRAWITEMSTRUCT& d = S().draws[1];
    EXPECT_EQ(d.itemID, 1u);
    EXPECT_EQ(d.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(d.itemState & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
    EXPECT_EQ(S().draws[0].itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(d.hwndItem, m_list);
    EXPECT_EQ(d.rcItem.top, 20);
    EXPECT_EQ(d.rcItem.bottom, 40);
    EXPECT_EQ(d.itemData, 20u);

    // Every item with data is given back: deleted, reset, or with the window.
    Msg(LB_DELETESTRING, 0);
    ASSERT_EQ(S().deletes.size(), 1u);
    EXPECT_EQ(S().deletes[0].itemData, 10u);
    EXPECT_EQ(S().deletes[0].itemID, 0u);
    DestroyWindow(m_list);
    // One from the deletion above and two for the items still in the box when its window was
    // destroyed.
    EXPECT_EQ(S().deletes.size(), 3u);
}

TEST_F(ListBoxTest, VariableOwnerDrawItemsHaveTheirOwnHeights)
{
    S().measuredHeight = 12;
    m_list = WithTestFont(Child("ListBox", LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, 10, 10, 120, 100, kId));
    Add({"a", "b"});
    Msg(LB_SETITEMDATA, 1, 7);
    // Goes between "a" and "b", so the third measure request carries index 1 and not the end of
    // the list.
    Msg(LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("x"));
    ASSERT_EQ(S().measures.size(), 3u) << "one WM_MEASUREITEM per item";
    EXPECT_EQ(S().measures[2].itemID, 1u);
    EXPECT_EQ(Msg(LB_SETITEMHEIGHT, 1, 30), LB_OKAY);
    EXPECT_EQ(Msg(LB_GETITEMHEIGHT, 0), 12);
    EXPECT_EQ(Msg(LB_GETITEMHEIGHT, 1), 30);
    RECT rc;
    Msg(LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc));
    // Items 0 and 1 take 12 + 30 = 42 pixels, and item 2 adds its own 12 to end at 54. That makes
    // y = 41 the last pixel of item 1.
    EXPECT_EQ(rc.top, 42);
    EXPECT_EQ(rc.bottom, 54);
    EXPECT_EQ(Msg(LB_ITEMFROMPOINT, 0, MAKELPARAM(3, 41)), MAKELONG(1, 0));
    EXPECT_EQ(Text(1), "x") << "with LBS_HASSTRINGS the texts are kept";
}

TEST_F(ListBoxTest, PaintsItemsOnTheParentsBrushWithTheSelectionHighlighted)
{
    MakeList(WS_BORDER);
    Add({"ab", "cd", "ef"});
    Msg(LB_SETCURSEL, 1);
    UpdateWindow(m_parent);
    // Inside the border (client starts at 11,11): row 0 plain, row 1 highlighted.
    const int x0 = 11, y0 = 11;
    EXPECT_EQ(At(x0 + 1, y0 + 1), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(At(x0 + 2, y0 + 5), GetSysColor(COLOR_WINDOWTEXT)) << "text starts two pixels in";
    // Far to the right of the two letters, so this shows that the highlight fills the row and not
    // just the space behind the text.
    EXPECT_EQ(At(x0 + 100, y0 + kRow + 8), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(At(x0 + 3, y0 + kRow + 5), GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(At(x0 + 100, y0 + 2 * kRow + 8), GetSysColor(COLOR_WINDOW));

    // The parent's WM_CTLCOLORLISTBOX brush fills the box; items stand on the DC's background
    // colour, which the parent sets too (or leaves as it is).
    HBRUSH brush = CreateSolidBrush(RGB(200, 0, 0));
    // While this is CLR_INVALID the handler leaves the DC's background colour alone. The handler
    // captures it by reference, so assigning it later changes the next paint.
    COLORREF bk = CLR_INVALID;
    S().onMessage[WM_CTLCOLORLISTBOX] = [&](HWND, WPARAM wParam, LPARAM) -> std::optional<LRESULT>
    {
        if (bk != CLR_INVALID)
            SetBkColor(reinterpret_cast<HDC>(wParam), bk);
        return reinterpret_cast<LRESULT>(brush);
    };
    // UpdateWindow paints only what has been marked invalid, so each change of colours needs this
    // call first.
    InvalidateRect(m_list, nullptr, TRUE);
    UpdateWindow(m_list);
    ASSERT_FALSE(S().colors.empty());
    EXPECT_EQ(S().colors.back().first, static_cast<UINT>(WM_CTLCOLORLISTBOX));
    EXPECT_EQ(S().colors.back().second, m_list);
    EXPECT_EQ(At(x0 + 100, y0 + 8), RGB(255, 255, 255));
    // Three items end 48 pixels down. At 64 there is only the brush, while the row above stands on
    // the DC's white background.
    EXPECT_EQ(At(x0 + 100, y0 + 4 * kRow), RGB(200, 0, 0)) << "below the items";
    bk = RGB(200, 0, 0);
    InvalidateRect(m_list, nullptr, TRUE);
    UpdateWindow(m_list);
    EXPECT_EQ(At(x0 + 100, y0 + 8), RGB(200, 0, 0));
    // The selected row keeps the highlight colour even when the parent chooses another background.
    EXPECT_EQ(At(x0 + 100, y0 + kRow + 8), GetSysColor(COLOR_HIGHLIGHT));

    // Disabled, the text is grey.
    S().onMessage.erase(WM_CTLCOLORLISTBOX);
    // The handler that returned this brush has just been removed, so the paint below no longer
    // asks for it.
    DeleteObject(brush);
    EnableWindow(m_list, FALSE);
    UpdateWindow(m_list);
    // The same pixel of the unselected first row that showed the normal text colour earlier.
    EXPECT_EQ(At(x0 + 2, y0 + 5), GetSysColor(COLOR_GRAYTEXT));
}

TEST_F(ListBoxTest, PaintsIntoAGivenDcAndShowsTheFocusRectangle)
{
    MakeList(0, 3 * kRow);
    Add({"ab", "cd"});
    // The frame is drawn only for a box that has the focus, so this comes before the printing.
    SetFocus(m_list);
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(GetDC(nullptr), 120, 3 * kRow);
    HGDIOBJ old = SelectObject(mem, bmp);
    // The box draws into the given DC with its client corner at (0, 0), so the pixels read below
    // need no offset for its place in the parent.
    Msg(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
    // The focus rectangle is a dotted frame around the caret item (item 0).
    EXPECT_NE(GetPixel(mem, 0, 0), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetPixel(mem, 60, kRow + 8), GetSysColor(COLOR_WINDOW));
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
}

TEST_F(ListBoxTest, AParentThatDestroysTheBoxWhileNotifiedIsSafe)
{
    MakeList(LBS_NOTIFY);
    Add({"a", "b"});
    Settle();
    // The notification arrives while the box is still handling the mouse release, so its window
    // disappears in the middle of its own work. Getting back from the click at all is part of what
    // is tested.
    S().onMessage[WM_COMMAND] = [this](HWND, WPARAM wParam, LPARAM) -> std::optional<LRESULT>
    {
        if (HIWORD(wParam) == LBN_SELCHANGE)
            DestroyWindow(m_list);
        return std::nullopt;
    };
    ClickRow(1);
    EXPECT_FALSE(IsWindow(m_list));
}
