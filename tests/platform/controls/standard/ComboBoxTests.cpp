// The combo box ("ComboBox"): its model through CB_ messages, its geometry, the drop-down list
// opened and closed by mouse and keys, its notifications in order, its edit part, owner-draw
// requests and its painting.
#include "tests/support/platform/ControlTestSupport.h"

#include <string>
#include <vector>

using namespace ctltest;
namespace input = plat::input;
using Codes = std::vector<UINT>;

namespace
{

// These tests build one combo box at a time, drive it by messages, mouse and keys, and compare its
// model, geometry, pixels and the exact order of the notifications its parent recorded. MakeCombo
// must come first, because the other helpers work on the combo box and list handles it stores. Msg
// and Str talk to the control directly, while Click, ClickCombo and Keys simulate the user and
// pump the messages that follow. Notes() returns everything recorded since the notes were last
// cleared, so a test clears them before each phase it wants to judge alone.
constexpr int kId = 202;
constexpr int kField = 16 + 2;      // the test font's height and a pixel above and below
// 18 + 6 = 24: on each side, two pixels of border and one of gap.
constexpr int kHeight = kField + 6; // with the sunken border and the gap inside it
// Used both as the position inside the parent and as screen coordinates for the mouse and window
// rectangles. The tests therefore rely on the parent's client area starting at the screen's
// origin.
constexpr int kX = 20, kY = 20, kWidth = 150;

class ComboBoxTest : public ControlTest
{
protected:
    // The height asked for covers the field and the dropped list together, except for the simple
    // kind, where it is the window's own height.
    HWND MakeCombo(DWORD style, int cy = 200)
    {
        // The test font has to be set before anything is measured, since the heights expected here
        // are derived from its 16 pixels.
        m_combo = WithTestFont(Child("ComboBox", WS_TABSTOP | style, kX, kY, kWidth, cy, kId));
        // The low two bits of the style hold the kind. The simple kind's list is a child with the
        // id 1000, but a dropped list is a top-level window and has to be found by its class. That
        // search returns the first match, so a second drop-down combo box in the same test could
        // give the wrong list.
        m_list = (style & 3) == CBS_SIMPLE ? GetDlgItem(m_combo, 1000)
                                           : FindWindowEx(nullptr, nullptr, "ComboLBox", nullptr);
        return m_combo;
    }
    LRESULT Msg(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessage(m_combo, msg, wParam, lParam); }
    LRESULT Str(UINT msg, int start, const char* text)
    {
        // A start of -1 turns into the largest WPARAM value, which these messages read as "search
        // from the first item".
        return Msg(msg, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text));
    }
    void Add(std::initializer_list<const char*> texts)
    {
        for (const char* t : texts)
            Msg(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    }
    std::string Text(HWND hwnd)
    {
        char buffer[256] = {};
        GetWindowText(hwnd, buffer, sizeof(buffer));
        return buffer;
    }
    std::string ItemText(int i)
    {
        char buffer[256] = {};
        // A refused index gives "<err>", so it cannot be mistaken for an item with empty text.
        return Msg(CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer)) < 0 ? "<err>" : buffer;
    }
    // The centre of item `i` of the dropped list, in screen coordinates.
    POINT ListItem(int i)
    {
        // The rectangle is in the list's client coordinates and the mouse needs screen ones. The
        // result holds only as long as the list neither moves nor scrolls.
        RECT rc;
        SendMessage(m_list, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rc));
        POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ClientToScreen(m_list, &pt);
        return pt;
    }
    void Click(POINT pt)
    {
        // Waits longer than the double-click time first, so that two calls in a row count as two
        // single clicks.
        input::Wait(GetDoubleClickTime() + 1);
        input::Click(pt.x, pt.y);
        plat::PumpMessages();
    }
    // The default point is the middle of the field, 75 pixels in and 12 down. Pass another x to
    // reach the drop-down button.
    void ClickCombo(int x = kWidth / 2) { Click(POINT{kX + x, kY + kHeight / 2}); }
    void Keys(std::initializer_list<UINT> keys)
    {
        for (UINT vk : keys)
            input::Key(vk);
        // Pumped once after the last key, so the notes of one call cover the whole sequence.
        plat::PumpMessages();
    }
    // Limited to the combo box's id, so that other controls in the parent do not disturb the
    // expected lists.
    Codes Notes() const { return S().CodesFrom(kId); }
    bool ListShown() const { return IsWindowVisible(m_list) != FALSE; }

    HWND m_combo = nullptr;
    // Belongs to the combo box and is destroyed along with it, so the handle may be stale once a
    // test has destroyed the combo box.
    HWND m_list = nullptr;
};

} // namespace

TEST_F(ComboBoxTest, MessagesReachTheListsModel)
{
    MakeCombo(CBS_DROPDOWNLIST | CBS_SORT);
    Add({"640x480", "800x600", "1024x768", "1280x1024", "1600x1200"});
    EXPECT_EQ(Msg(CB_GETCOUNT), 5);
    std::vector<std::string> texts;
    for (int i = 0; i < 5; ++i)
        texts.push_back(ItemText(i));
    // The sort compares text, not numbers: "1024x768" comes first and "800x600" last. The indexes
    // used below refer to this order.
    EXPECT_EQ(texts, (std::vector<std::string>{"1024x768", "1280x1024", "1600x1200", "640x480", "800x600"}));
    EXPECT_EQ(Msg(CB_GETLBTEXTLEN, 3), 7);
    // Five items have the indexes 0 to 4, so 5 is the first bad one.
    EXPECT_EQ(Msg(CB_GETLBTEXTLEN, 5), CB_ERR);
    EXPECT_EQ(Msg(CB_GETCURSEL), CB_ERR);

    // A search begins after `start`. From 0 the prefix "1" finds item 1, and from 2 it passes
    // items 3 and 4 and comes round to item 0. An exact search ignores case but refuses a mere
    // prefix such as "800".
    struct Case
    {
        UINT msg;
        int start;
        const char* text;
        LRESULT found;
    } cases[] = {
        {CB_FINDSTRING, -1, "1", 0},
        {CB_FINDSTRING, 0, "1", 1},
        {CB_FINDSTRING, 2, "1", 0}, // wraps
        {CB_FINDSTRINGEXACT, -1, "800X600", 4},
        {CB_FINDSTRINGEXACT, -1, "800", CB_ERR},
        {CB_SELECTSTRING, -1, "16", 2},
        {CB_SELECTSTRING, -1, "9", CB_ERR},
    };
    // The order matters, because CB_SELECTSTRING changes the selection. "16" selects item 2, and
    // the failed "9" after it must leave that in place for the check below.
    for (const Case& c : cases)
        EXPECT_EQ(Str(c.msg, c.start, c.text), c.found) << "0x" << std::hex << c.msg << " \"" << c.text << "\"";
    EXPECT_EQ(Msg(CB_GETCURSEL), 2);
    EXPECT_EQ(Text(m_combo), "1600x1200") << "the window text is the selected item's";
    EXPECT_EQ(Msg(WM_GETTEXTLENGTH), 9);
    char small[5];
    // Five bytes hold four characters and the terminator, and the terminator is not counted in the
    // result.
    EXPECT_EQ(Msg(WM_GETTEXT, sizeof(small), reinterpret_cast<LPARAM>(small)), 4);
    EXPECT_STREQ(small, "1600");

    EXPECT_EQ(Msg(CB_SETCURSEL, 4), 4);
    EXPECT_EQ(Msg(CB_SETCURSEL, 9), CB_ERR);
    EXPECT_EQ(Msg(CB_GETCURSEL), 4) << "a bad index changes nothing";
    // WM_SETTEXT selects the entry of that text, or refuses.
    EXPECT_EQ(Msg(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("640X480")), TRUE);
    EXPECT_EQ(Msg(CB_GETCURSEL), 3);
    EXPECT_EQ(Msg(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("320x200")), CB_ERR);
    EXPECT_EQ(Msg(CB_GETCURSEL), 3);

    EXPECT_EQ(Msg(CB_SETITEMDATA, 1, 77), TRUE);
    EXPECT_EQ(Msg(CB_GETITEMDATA, 1), 77);
    // Returns the number of items left. The ones behind the deleted item move down by one, so the
    // data set on item 1 is now at 0 and the selection goes from 3 to 2.
    EXPECT_EQ(Msg(CB_DELETESTRING, 0), 4);
    EXPECT_EQ(Msg(CB_GETITEMDATA, 0), 77);
    EXPECT_EQ(Msg(CB_GETCURSEL), 2);
    // No edit: the edit's messages are refused.
    EXPECT_EQ(Msg(CB_SETEDITSEL, 0, MAKELPARAM(0, -1)), CB_ERR);
    EXPECT_EQ(Msg(CB_GETEDITSEL), CB_ERR);
    EXPECT_EQ(Msg(CB_LIMITTEXT, 5), CB_ERR);
    EXPECT_EQ(Msg(CB_RESETCONTENT), CB_OKAY);
    EXPECT_EQ(Msg(CB_GETCOUNT), 0);
    EXPECT_EQ(Text(m_combo), "");
    EXPECT_TRUE(Notes().empty()) << "messages notify nobody";
}

TEST_F(ComboBoxTest, KeepsItsOwnHeightAndDropsTheListToTheHeightAskedFor)
{
    MakeCombo(CBS_DROPDOWNLIST | WS_VSCROLL, 200);
    RECT rc;
    GetWindowRect(m_combo, &rc);
    // Of the 200 pixels asked for, the window itself keeps only the 24 of its field.
    EXPECT_EQ(rc.bottom - rc.top, kHeight);
    // WS_VSCROLL is the list's: the combo box keeps its whole width as client area.
    EXPECT_FALSE(GetWindowLong(m_combo, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(m_combo, &rc);
    EXPECT_EQ(rc.right, kWidth);
    // Twelve items, two more than the ten that fit, so the dropped list needs its scroll bar.
    for (const char* s : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"})
        Msg(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    Msg(CB_SHOWDROPDOWN, TRUE);
    EXPECT_TRUE(GetWindowLong(m_list, GWL_STYLE) & WS_VSCROLL) << "more items than the dropped list shows";
    Msg(CB_SHOWDROPDOWN, FALSE);
    GetWindowRect(m_combo, &rc);
    // The index -1 stands for the field, and other indexes for the items of the list.
    EXPECT_EQ(Msg(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), kField);
    EXPECT_EQ(Msg(CB_GETITEMHEIGHT, 0), 16) << "the list's items";
    // The rest of the height asked for is the dropped list's, a whole number of items tall.
    Msg(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.left, kX);
    EXPECT_EQ(rc.right, kX + kWidth);
    EXPECT_EQ(rc.top, kY + kHeight);
    // Without the border's 2 pixels 174 remain, and 174 / 16 leaves room for 10 whole items, which
    // makes 162 pixels.
    EXPECT_EQ(rc.bottom - rc.top, 10 * 16 + 2) << "200 - 24 = 176: the border and as many whole items as fit";
    // Resizing asks for a new dropped height and keeps the field's.
    SetWindowPos(m_combo, nullptr, 0, 0, kWidth, 100, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(m_combo, &rc);
    EXPECT_EQ(rc.bottom - rc.top, kHeight);
    Msg(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rc));
    // Of the new height of 100, 100 - 24 - 2 = 74 pixels remain for items. Four fit, so the list
    // is 66 tall.
    EXPECT_EQ(rc.bottom - rc.top, 4 * 16 + 2);
    // A taller field makes a taller combo box.
    EXPECT_EQ(Msg(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 30), CB_OKAY);
    GetWindowRect(m_combo, &rc);
    // The field's 30 pixels and the same 6 around it.
    EXPECT_EQ(rc.bottom - rc.top, 36);
    // A height this large is refused with an error.
    EXPECT_EQ(Msg(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 300), CB_ERR);
}

TEST_F(ComboBoxTest, TheMouseDropsTheListChoosesAnItemAndCancelsOutside)
{
    MakeCombo(CBS_DROPDOWNLIST);
    Add({"zero", "one", "two", "three"});
    Settle();
    ClickCombo();
    EXPECT_EQ(GetFocus(), m_combo);
    EXPECT_EQ(Notes(), (Codes{CBN_SETFOCUS, CBN_DROPDOWN}));
    EXPECT_TRUE(Msg(CB_GETDROPPEDSTATE));
    ASSERT_TRUE(ListShown());
    RECT rc;
    GetWindowRect(m_list, &rc);
    EXPECT_EQ(rc.top, kY + kHeight) << "under the field";
    // With the capture, the combo box also hears of clicks outside its windows, which is how such
    // a click can cancel the list.
    EXPECT_EQ(GetCapture(), m_combo);
    EXPECT_EQ(GetActiveWindow(), m_parent) << "the list does not take the activation";

    // Hovering shows the item under the mouse selected; a click chooses it.
    S().notes.clear();
    // Asked for only now, as the list has its place on the screen once it has dropped.
    const POINT two = ListItem(2);
    input::MoveMouse(two.x, two.y);
    plat::PumpMessages();
    // Hovering moves only the list's own selection. The parent hears nothing until the click.
    EXPECT_EQ(SendMessage(m_list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(Notes().empty());
    Click(two);
    // The list is closed before the parent hears of the change, so a parent handling CBN_SELCHANGE
    // already finds it gone.
    EXPECT_EQ(Notes(), (Codes{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_FALSE(ListShown());
    EXPECT_FALSE(Msg(CB_GETDROPPEDSTATE));
    EXPECT_EQ(Msg(CB_GETCURSEL), 2);
    EXPECT_EQ(Text(m_combo), "two");
    EXPECT_EQ(GetCapture(), nullptr);

    // Open again, hover another item, click outside: the choice stands.
    S().notes.clear();
    ClickCombo();
    const POINT zero = ListItem(0);
    input::MoveMouse(zero.x, zero.y);
    // The field and the list end at x = 170, so this point is well outside both.
    Click(POINT{350, 280});
    EXPECT_EQ(Notes(), (Codes{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    // The hovered item 0 was only shown. Cancelling goes back to the item chosen before.
    EXPECT_EQ(Msg(CB_GETCURSEL), 2);
    EXPECT_FALSE(ListShown());

    // Press on the field, drag into the list and release on an item.
    S().notes.clear();
    // Keeps the press below from counting as the second half of a double-click.
    input::Wait(1000);
    input::MoveMouse(kX + 10, kY + 5);
    input::Press();
    const POINT three = ListItem(3);
    input::MoveMouse(three.x, three.y);
    input::Release();
    plat::PumpMessages();
    // One press and one release make the whole gesture: the press opens the list and the release
    // over an item chooses it.
    EXPECT_EQ(Notes(), (Codes{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(Msg(CB_GETCURSEL), 3);

    // A click on the combo box while dropped closes it.
    S().notes.clear();
    ClickCombo();
    ClickCombo();
    EXPECT_EQ(Notes(), (Codes{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_FALSE(ListShown());
}

TEST_F(ComboBoxTest, KeysChangeTheSelectionAndOpenAndCloseTheList)
{
    MakeCombo(CBS_DROPDOWNLIST);
    Add({"alpha", "beta", "gamma", "delta"});
    SetFocus(m_combo);
    Settle();
    // With nothing selected, Down goes to the first item.
    Keys({VK_DOWN});
    EXPECT_EQ(Msg(CB_GETCURSEL), 0);
    Keys({VK_DOWN, VK_END});
    EXPECT_EQ(Msg(CB_GETCURSEL), 3);
    // One notification per key: to item 0, then 1, then 3.
    EXPECT_EQ(Notes(), (Codes{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}));

    S().notes.clear();
    Keys({VK_F4});
    EXPECT_TRUE(ListShown());
    // Moving in the open list is reported at once, so Enter afterwards brings CBN_SELENDOK and
    // CBN_CLOSEUP but no second CBN_SELCHANGE. Compare the mouse, where the change is reported
    // last.
    Keys({VK_UP});
    Keys({VK_RETURN});
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(Msg(CB_GETCURSEL), 2);
    EXPECT_EQ(Notes(), (Codes{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));

    S().notes.clear();
    // Alt is held down around the arrow key, which makes it open the list instead of stepping to
    // the next item.
    input::KeyDown(VK_MENU);
    input::Key(VK_DOWN);
    input::KeyUp(VK_MENU);
    plat::PumpMessages();
    EXPECT_TRUE(ListShown());
    Keys({VK_ESCAPE});
    EXPECT_FALSE(ListShown());
    Keys({VK_F4, VK_F4});
    // Esc closes the list as cancelled, while F4 on an open list closes it as accepted.
    EXPECT_EQ(Notes(), (Codes{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP}));

    // Typing picks by prefix through the list.
    S().notes.clear();
    input::Type("b");
    plat::PumpMessages();
    // The prefix "b" leads from "gamma" to "beta".
    EXPECT_EQ(Msg(CB_GETCURSEL), 1);
    EXPECT_EQ(Notes(), (Codes{CBN_SELCHANGE}));
    // The wheel steps through the items of a closed, focused box.
    S().notes.clear();
    input::MoveMouse(kX + 10, kY + 5);
    // One notch towards the user is a negative delta and steps forward, here from item 1 to 2.
    input::Wheel(-WHEEL_DELTA);
    plat::PumpMessages();
    EXPECT_EQ(Msg(CB_GETCURSEL), 2);
    EXPECT_EQ(Notes(), (Codes{CBN_SELCHANGE}));
}

TEST_F(ComboBoxTest, LosingTheFocusWhileDroppedCancelsFirst)
{
    MakeCombo(CBS_DROPDOWNLIST);
    Add({"a", "b"});
    // Gives the focus somewhere else to go. It stands to the right of the combo box, clear of the
    // field and the list.
    HWND other = WithTestFont(Child("ListBox", 0, 250, 20, 100, 100, 303));
    Settle();
    ClickCombo();
    S().notes.clear();
    SetFocus(other);
    // The list has to be closed before CBN_KILLFOCUS goes out, so that the parent does not find it
    // still open when it hears of the loss.
    EXPECT_EQ(Notes(), (Codes{CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboBoxTest, ShowDropdownOpensAndClosesWithTheSameNotifications)
{
    MakeCombo(CBS_DROPDOWNLIST);
    Add({"a", "b"});
    EXPECT_EQ(Msg(CB_SHOWDROPDOWN, TRUE), TRUE);
    EXPECT_TRUE(Msg(CB_GETDROPPEDSTATE));
    EXPECT_TRUE(ListShown());
    // The list is already open, so this must add nothing: only one CBN_DROPDOWN is expected below.
    Msg(CB_SHOWDROPDOWN, TRUE);
    // Closing by message counts as a cancel and not as a choice.
    Msg(CB_SHOWDROPDOWN, FALSE);
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(Notes(), (Codes{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    // A disabled combo box does not drop.
    EnableWindow(m_combo, FALSE);
    Msg(CB_SHOWDROPDOWN, TRUE);
    EXPECT_FALSE(Msg(CB_GETDROPPEDSTATE));
}

TEST_F(ComboBoxTest, PaintsTheFieldBorderButtonAndHighlightedSelection)
{
    MakeCombo(CBS_DROPDOWNLIST);
    Add({"abc"});
    Msg(CB_SETCURSEL, 0);
    UpdateWindow(m_parent);
    const int right = kX + kWidth;
    EXPECT_EQ(At(kX, kY), GetSysColor(COLOR_3DSHADOW)) << "sunken: dark outer top-left";
    EXPECT_EQ(At(right - 1, kY + kHeight - 1), GetSysColor(COLOR_3DHILIGHT)) << "light outer bottom-right";
    // The button lies inside the two-pixel border and is as wide as a vertical scroll bar. Points
    // 5 pixels to its left fall on the item's background, beyond the short text.
    const int buttonLeft = right - 2 - GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(At(buttonLeft + 3, kY + 5), GetSysColor(COLOR_3DFACE)) << "the drop-down button";
    EXPECT_EQ(At(buttonLeft - 5, kY + 6), GetSysColor(COLOR_WINDOW));
    // Text at 2 + 1 + 2 pixels in, one pixel below the item's top.
    EXPECT_EQ(At(kX + 5, kY + 3 + 1 + 4), GetSysColor(COLOR_WINDOWTEXT));

    // The field shows the selection highlighted only while it has the focus.
    SetFocus(m_combo);
    UpdateWindow(m_parent);
    EXPECT_EQ(At(buttonLeft - 5, kY + 6), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(At(kX + 5, kY + 3 + 1 + 4), GetSysColor(COLOR_HIGHLIGHTTEXT));
    // Column 2 is the gap between the border and the item, which keeps the window colour even when
    // the item is highlighted.
    EXPECT_EQ(At(kX + 2, kY + 6), GetSysColor(COLOR_WINDOW)) << "the pixel around the item";

    // Dropped: the field loses its highlight to the list, which shows the selection in its own.
    Msg(CB_SHOWDROPDOWN, TRUE);
    UpdateWindow(m_parent);
    // The dropped list is a top-level window of its own, so updating the parent does not paint it.
    UpdateWindow(m_list);
    EXPECT_EQ(At(buttonLeft - 5, kY + 6), GetSysColor(COLOR_WINDOW));
    // One pixel of border and half of a 16-pixel item lead to the middle of the first row, and
    // column 60 is past its text.
    EXPECT_EQ(vextest::FramePixel(m_list, 60, 1 + 8), GetSysColor(COLOR_HIGHLIGHT));
    Msg(CB_SHOWDROPDOWN, FALSE);

    EnableWindow(m_combo, FALSE);
    UpdateWindow(m_parent);
    EXPECT_EQ(At(kX + 5, kY + 3 + 1 + 4), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(At(buttonLeft - 5, kY + 6), GetSysColor(COLOR_3DFACE)) << "disabled: the static colours";
}

TEST_F(ComboBoxTest, ThePartsColourRequestsReachTheParent)
{
    MakeCombo(CBS_DROPDOWNLIST);
    Add({"a"});
    UpdateWindow(m_parent);
    Msg(CB_SHOWDROPDOWN, TRUE);
    UpdateWindow(m_list);
    bool field = false, list = false;
    // There may be several requests in any order, so the loop only notes whether each expected
    // pair of message and window turned up.
    for (auto [msg, from] : S().colors)
    {
        field |= msg == WM_CTLCOLOREDIT && from == m_combo;
        list |= msg == WM_CTLCOLORLISTBOX && from == m_list;
    }
    EXPECT_TRUE(field);
    EXPECT_TRUE(list) << "the list asks through the combo box, naming itself";
}

TEST_F(ComboBoxTest, OwnerDrawCombosAskTheParentInTheirOwnName)
{
    // Must be set before the combo box is made, because it asks for its heights while it is being
    // created.
    S().measuredHeight = 20;
    MakeCombo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    // Checked first, since the next line reads an entry that must exist. The field and the list's
    // items each ask for a height.
    ASSERT_GE(S().measures.size(), 2u);
    EXPECT_EQ(S().measures[0].itemID, static_cast<UINT>(-1)) << "the field first";
    for (const MEASUREITEMSTRUCT& m : S().measures)
    {
        EXPECT_EQ(m.CtlType, static_cast<UINT>(ODT_COMBOBOX));
        EXPECT_EQ(m.CtlID, static_cast<UINT>(kId));
    }
    RECT rc;
    GetWindowRect(m_combo, &rc);
    // The field's measured 20 pixels and the 6 around it.
    EXPECT_EQ(rc.bottom - rc.top, 26);
    Add({"x", "y"});
    Msg(CB_SETITEMDATA, 1, 5);
    Msg(CB_SETCURSEL, 1);
    // Drops the requests made so far, so that the last one left is the field's painting with item
    // 1 selected.
    S().draws.clear();
    UpdateWindow(m_parent);
    ASSERT_FALSE(S().draws.empty());
    const DRAWITEMSTRUCT& d = S().draws.back();
    EXPECT_EQ(d.itemID, 1u);
    // This flag tells the parent that it is drawing the field and not a row of the list.
    EXPECT_EQ(d.itemState & ODS_COMBOBOXEDIT, static_cast<UINT>(ODS_COMBOBOXEDIT));
    EXPECT_EQ(d.hwndItem, m_combo);
    EXPECT_EQ(d.itemData, 5u);
    Msg(CB_SHOWDROPDOWN, TRUE);
    S().draws.clear();
    UpdateWindow(m_list);
    // One request for each of the two rows. They too name the combo box, not the list, as the
    // control to draw for.
    ASSERT_EQ(S().draws.size(), 2u);
    EXPECT_EQ(S().draws[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(S().draws[0].hwndItem, m_combo);
    EXPECT_EQ(S().draws[1].itemState & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
    Msg(CB_SHOWDROPDOWN, FALSE);
    S().deletes.clear();
    DestroyWindow(m_combo);
    // There are two items but only one request: WM_DELETEITEM is sent for items with nonzero data,
    // and only item 1 was given any.
    ASSERT_EQ(S().deletes.size(), 1u);
    EXPECT_EQ(S().deletes[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_FALSE(IsWindow(m_list)) << "the dropped list goes with its combo box";
}

TEST_F(ComboBoxTest, TheEditPartShowsTheSelectionAndReportsTheUsersChanges)
{
    MakeCombo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    // The edit is a child with the fixed id 1001, which is also the id it carries in its own
    // notifications below.
    HWND edit = GetDlgItem(m_combo, 1001);
    ASSERT_NE(edit, nullptr);
    char cls[32];
    GetClassName(edit, cls, sizeof(cls));
    EXPECT_STREQ(cls, "Edit");
    RECT rc;
    GetWindowRect(edit, &rc);
    // Three pixels in from the corner: the border's two and the gap's one.
    EXPECT_EQ(rc.left, kX + 3);
    EXPECT_EQ(rc.top, kY + 3);
    EXPECT_EQ(rc.bottom - rc.top, kField);
    EXPECT_EQ(rc.right, kX + kWidth - 3 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_TRUE(GetWindowLong(edit, GWL_STYLE) & 0x0080L) << "ES_AUTOHSCROLL";

    Add({"red", "green", "blue"});
    Msg(CB_SETCURSEL, 1);
    EXPECT_EQ(Text(edit), "green");
    EXPECT_EQ(Text(m_combo), "green");
    Msg(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("BLUE"));
    // The edit keeps the text exactly as given, although the entry it matches is written "blue".
    EXPECT_EQ(Text(edit), "BLUE");
    EXPECT_EQ(Msg(CB_GETCURSEL), 2) << "the entry of that text";
    Msg(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("cyan"));
    // Text that matches no entry is accepted here and clears the selection. The kind without an
    // edit refuses it and keeps the selection.
    EXPECT_EQ(Msg(CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(Msg(CB_SETEDITSEL, 0, MAKELPARAM(0, -1)), TRUE);
    EXPECT_EQ(Msg(CB_LIMITTEXT, 10), TRUE);
    EXPECT_TRUE(Notes().empty()) << "text set by messages is not the user's";

    // What the edit reports of the user's typing becomes the combo box's notifications.
    // A single-line edit reports text set straight into it with EN_UPDATE and EN_CHANGE, as typing.
    SetWindowText(edit, "re");
    EXPECT_EQ(Notes(), (Codes{CBN_EDITUPDATE, CBN_EDITCHANGE}));
    EXPECT_EQ(Msg(CB_GETCURSEL), CB_ERR) << "no entry is called \"re\"";
    Msg(CB_SHOWDROPDOWN, TRUE);
    // The text was set before the list opened, so the edit's change is reported again by hand to
    // make the open list follow it. "re" begins "red", which is item 0.
    SendMessage(m_combo, WM_COMMAND, MAKEWPARAM(1001, EN_CHANGE), reinterpret_cast<LPARAM>(edit));
    EXPECT_EQ(Msg(CB_GETCURSEL), 0) << "dropped, the first entry it begins is shown";
    Msg(CB_SHOWDROPDOWN, FALSE);
    EXPECT_EQ(Msg(CB_GETCURSEL), CB_ERR) << "cancelled: back to no selection";

    // The list keys go to the combo box before the edit.
    S().notes.clear();
    // The focus is set on the combo box itself, as a dialog would do.
    SetFocus(m_combo);
    EXPECT_EQ(GetFocus(), edit) << "the combo box passes the focus to its edit";
    // Sent straight to the edit, to show that the combo box takes the key out before the edit can
    // use it. The two presses go from no selection to item 0 and then to item 1.
    SendMessage(edit, WM_KEYDOWN, VK_DOWN, 0);
    SendMessage(edit, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Msg(CB_GETCURSEL), 1);
    EXPECT_EQ(Text(edit), "green");
    SendMessage(edit, WM_KEYDOWN, VK_F4, 0);
    EXPECT_TRUE(Msg(CB_GETDROPPEDSTATE));
    EXPECT_NE(SendMessage(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0)
        << "Enter and Esc are the list's while dropped";
    SendMessage(edit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(Msg(CB_GETDROPPEDSTATE));
    EXPECT_EQ(Notes(), (Codes{CBN_SETFOCUS, CBN_SELCHANGE, CBN_SELCHANGE, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP}));

    // The edit's colour request reaches the parent naming the edit.
    HDC hdc = GetDC(edit);
    Msg(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(edit));
    ReleaseDC(edit, hdc);
    EXPECT_EQ(S().colors.back(), (std::pair<UINT, HWND>{WM_CTLCOLOREDIT, edit}));

    // The drop-down button is the only part of the field that drops the list.
    S().notes.clear();
    // 8 pixels from the right edge lies on the drop-down button.
    ClickCombo(kWidth - 8);
    EXPECT_TRUE(Msg(CB_GETDROPPEDSTATE));
    Msg(CB_RESETCONTENT);
    EXPECT_EQ(Text(edit), "");
}

TEST_F(ComboBoxTest, TypingInTheEditIsReportedAndFollowedByTheList)
{
    MakeCombo(CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL);
    HWND edit = GetDlgItem(m_combo, 1001);
    Add({"red", "green", "blue"});
    Settle();
    // 10 pixels in is within the edit, so the click sets the caret there and the list stays
    // closed.
    Click(POINT{kX + 10, kY + kHeight / 2});
    EXPECT_EQ(GetFocus(), edit) << "a click on the field is the edit's";
    EXPECT_EQ(Notes(), (Codes{CBN_SETFOCUS}));
    EXPECT_FALSE(Msg(CB_GETDROPPEDSTATE));

    S().notes.clear();
    input::Type("gr");
    plat::PumpMessages();
    EXPECT_EQ(Text(m_combo), "gr");
    // One pair for each of the two characters typed.
    EXPECT_EQ(Notes(), (Codes{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
    // "gr" only begins an entry, and a closed list selects only on the whole text.
    EXPECT_EQ(Msg(CB_GETCURSEL), CB_ERR);
    input::Type("EEN");
    plat::PumpMessages();
    // The edit now holds "grEEN", which matches "green" because case is ignored.
    EXPECT_EQ(Msg(CB_GETCURSEL), 1) << "the text names an entry";

    // Dropped, the first entry the text begins with is shown; Enter takes it.
    S().notes.clear();
    Keys({VK_F4});
    // Selects all the text, so that the next character replaces it instead of being added.
    Msg(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    input::Type("b");
    plat::PumpMessages();
    EXPECT_EQ(Msg(CB_GETCURSEL), 2);
    Keys({VK_RETURN});
    EXPECT_FALSE(Msg(CB_GETDROPPEDSTATE));
    EXPECT_EQ(Text(edit), "blue");
    // The selection went from "green" to "blue" while the list was open, but the change is
    // reported only after Enter has closed it.
    EXPECT_EQ(Notes(), (Codes{CBN_DROPDOWN, CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));

    // The arrows in the edit step through the list.
    S().notes.clear();
    Keys({VK_UP});
    EXPECT_EQ(Text(edit), "green");
    EXPECT_EQ(Notes(), (Codes{CBN_SELCHANGE}));

    // The edit's selection and limit through the combo box.
    EXPECT_EQ(Msg(CB_SETEDITSEL, 0, MAKELPARAM(1, 3)), TRUE);
    DWORD start = 0, end = 0;
    // The range comes back twice, through the two pointers and packed into the result.
    EXPECT_EQ(Msg(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)), MAKELONG(1, 3));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);
    Msg(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    // With all the text selected, typing replaces it, and the limit of 4 lets through only the
    // first four of the seven letters.
    EXPECT_EQ(Msg(CB_LIMITTEXT, 4), TRUE);
    input::Type("abcdefg");
    plat::PumpMessages();
    EXPECT_EQ(Text(edit), "abcd");

    S().notes.clear();
    SetFocus(m_parent);
    EXPECT_EQ(Notes(), (Codes{CBN_KILLFOCUS}));
}

TEST_F(ComboBoxTest, CaseStylesReachTheEdit)
{
    // The style is given to the combo box, but the edit inside it is what has to turn the typed
    // letters into capitals.
    MakeCombo(CBS_DROPDOWN | CBS_UPPERCASE);
    SetFocus(m_combo);
    input::Type("Red");
    plat::PumpMessages();
    EXPECT_EQ(Text(m_combo), "RED");
}

TEST_F(ComboBoxTest, TheSimpleKindShowsItsListUnderTheEdit)
{
    MakeCombo(CBS_SIMPLE, 120);
    ASSERT_NE(m_list, nullptr);
    RECT rc;
    GetWindowRect(m_combo, &rc);
    EXPECT_EQ(rc.bottom - rc.top, 120) << "the simple kind keeps its size";
    GetWindowRect(m_list, &rc);
    EXPECT_EQ(rc.top, kY + kHeight);
    // The list fills the rest of the window below the field: from 20 + 24 = 44 down to 20 + 120 =
    // 140.
    EXPECT_EQ(rc.bottom, kY + 120);
    EXPECT_TRUE(ListShown());
    HWND edit = GetDlgItem(m_combo, 1001);
    Add({"one", "two", "three"});
    Settle();
    // No need to drop anything first, since this kind's list is always on show.
    const POINT two = ListItem(1);
    Click(two);
    EXPECT_EQ(Msg(CB_GETCURSEL), 1);
    EXPECT_EQ(Text(edit), "two");
    EXPECT_EQ(GetFocus(), edit) << "the focus goes to the edit, not the list";
    EXPECT_EQ(Notes(), (Codes{CBN_SETFOCUS, CBN_SELCHANGE}));
    S().notes.clear();
    // Separates the earlier click from the double-click that follows.
    input::Wait(1000);
    input::DoubleClick(two.x, two.y);
    plat::PumpMessages();
    // The item was already selected, so there is no second CBN_SELCHANGE.
    EXPECT_EQ(Notes(), (Codes{CBN_DBLCLK}));
    EXPECT_FALSE(Msg(CB_SHOWDROPDOWN, TRUE) && Msg(CB_GETDROPPEDSTATE)) << "nothing to drop";
}

TEST_F(ComboBoxTest, AParentThatDestroysTheComboWhileNotifiedIsSafe)
{
    MakeCombo(CBS_DROPDOWNLIST);
    Add({"a", "b"});
    Settle();
    // The parent destroys the combo box in the middle of its own notification. CBN_SELENDOK comes
    // while the list is still open and the mouse captured, so the combo box must not touch its
    // destroyed windows when the call returns.
    S().onMessage[WM_COMMAND] = [this](HWND, WPARAM wParam, LPARAM) -> std::optional<LRESULT>
    {
        // The high word of wParam is the notification code and the low word the control's id.
        if (HIWORD(wParam) == CBN_SELENDOK)
            DestroyWindow(m_combo);
        return std::nullopt;
    };
    ClickCombo();
    Click(ListItem(1));
    EXPECT_FALSE(IsWindow(m_combo));
    EXPECT_FALSE(IsWindow(m_list));
    // Nothing may keep the mouse captured once the windows are gone.
    EXPECT_EQ(GetCapture(), nullptr);
}
