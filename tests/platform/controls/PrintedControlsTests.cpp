// Each control alone in the states a dialog seldom shows (other styles, checked, scrolled, focused,
// disabled) printed whole with its parent (WM_PRINT with children, bottom of the z-order first)
// shows what the screen shows, also after it repaints alone: a control whose WM_PRINTCLIENT path
// draws otherwise than its WM_PAINT, that paints outside itself or leaves stale pixels shows here.
#include "tests/support/platform/ControlTestSupport.h"

#include <functional>
#include <string>

using namespace ctltest;

namespace
{

// Puts controls in unusual styles and states, one at a time under the same parent, and compares
// what printing gives with what the screen shows. A table row holds a control's class, style, size
// and text, with an optional function that brings it into its state by messages; the Add functions
// here are such fills, or parts of them. A control is compared as filled, then focused, then
// disabled, in that order. It is destroyed before the next one is made, because they share the
// same place and id.
class PrintedControls : public ControlTest
{
};

// Works for a message that takes its string in lParam and nothing in wParam, such as CB_ADDSTRING
// and LB_ADDSTRING. The number follows the stem directly, so "dm_map" gives "dm_map0" while "item
// " brings its own space.
void AddStrings(HWND hwnd, UINT msg, int count, const char* stem)
{
    for (int i = 0; i < count; ++i)
    {
        const std::string text = stem + std::to_string(i);
        SendMessage(hwnd, msg, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

// Builds three expanded roots with three children apiece, twelve items in all.
void AddTreeItems(HWND tree)
{
    for (int i = 0; i < 3; ++i)
    {
        const std::string text = "Level " + std::to_string(i);
        TVINSERTSTRUCT is{};
        is.hParent = TVI_ROOT;
        is.hInsertAfter = TVI_LAST;
        is.item.mask = TVIF_TEXT;
        is.item.pszText = const_cast<char*>(text.c_str());
        const LRESULT parent = SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&is));
        // The same structure now serves the children: the handle just returned becomes their
        // parent, and TVI_LAST, still set, keeps them in the order Spawn, Door, Light.
        is.hParent = reinterpret_cast<HTREEITEM>(parent);
        for (const char* child : {"Spawn", "Door", "Light"})
        {
            is.item.pszText = const_cast<char*>(child);
            SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&is));
        }
        // Expanding has to wait for the children, since an item without children does not expand.
        SendMessage(tree, TVM_EXPAND, TVE_EXPAND, parent);
        if (i == 1)
            SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, parent);
    }
}

// Used for both the report and the list style. Rows get a label only, so the second column stays
// empty.
void AddListRows(HWND list)
{
    LVCOLUMN col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    // Two columns of 80 make 160, more than the 140 pixels of the report case, so that list is
    // also too narrow for its columns.
    col.cx = 80;
    for (const char* title : {"Player", "Score"})
    {
        col.pszText = const_cast<char*>(title);
        SendMessage(list, LVM_INSERTCOLUMN, title[0] == 'P' ? 0 : 1, reinterpret_cast<LPARAM>(&col));
    }
    for (int row = 0; row < 12; ++row)
    {
        const std::string text = "Player " + std::to_string(row);
        LVITEM item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<char*>(text.c_str());
        SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
    LVITEM selected{};
    // The mask names the bits to change and the state gives their values, so both need the same
    // flags; with an empty mask the message would change nothing.
    selected.stateMask = selected.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessage(list, LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&selected));
}

void AddTabs(HWND tabs)
{
    int page = 0;
    for (const char* s : {"Server", "Rules", "Maps", "Voting", "Console", "Players"})
    {
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(s);
        // The post-increment hands out the insert positions 0 to 5, which keeps the tabs in the
        // order of the list.
        SendMessage(tabs, TCM_INSERTITEM, page++, reinterpret_cast<LPARAM>(&item));
    }
    // Index 2 is "Maps", so the selected tab has neighbours on both sides.
    SendMessage(tabs, TCM_SETCURSEL, 2, 0);
}

} // namespace

TEST_F(PrintedControls, EachControlAloneInOddStatesPrintsAsShown)
{
    const struct
    {
        const char* name;
        const char* cls;
        DWORD style;
        int cx, cy;
        const char* text;
        // Null where style and text alone make the state. The others send their messages after the
        // control exists and before the first comparison.
        std::function<void(HWND)> fill;
    } cases[] = {
        {"push-like check box, checked", "Button", BS_AUTOCHECKBOX | BS_PUSHLIKE, 90, 24, "Friendly",
         [](HWND h) { SendMessage(h, BM_SETCHECK, BST_CHECKED, 0); }},
        {"three-state check box, indeterminate", "Button", BS_AUTO3STATE, 120, 16, "Friendly fire",
         [](HWND h) { SendMessage(h, BM_SETCHECK, BST_INDETERMINATE, 0); }},
        {"radio button, text left, checked", "Button", BS_AUTORADIOBUTTON | BS_LEFTTEXT, 120, 16, "Public",
         [](HWND h) { SendMessage(h, BM_SETCHECK, BST_CHECKED, 0); }},
        {"default push button, pushed", "Button", BS_DEFPUSHBUTTON, 90, 24, "OK",
         [](HWND h) { SendMessage(h, BM_SETSTATE, TRUE, 0); }},
        {"flat multi-line button", "Button", BS_PUSHBUTTON | BS_FLAT | BS_MULTILINE, 70, 40, "Reload the level now",
         nullptr},
        {"group box alone", "Button", BS_GROUPBOX, 140, 80, "Options", nullptr},
        {"sunken centred static", "Static", SS_CENTER | SS_SUNKEN | SS_CENTERIMAGE, 140, 24, "Centred", nullptr},
        {"static with an end ellipsis", "Static", SS_LEFT | SS_ENDELLIPSIS, 80, 16, "A long text cut with an ellipsis",
         nullptr},
        {"etched frame", "Static", SS_ETCHEDFRAME, 100, 60, "", nullptr},
        {"grey rectangle", "Static", SS_GRAYRECT, 60, 30, "", nullptr},
        {"multi-line edit, scrolled both ways", "Edit",
         ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_BORDER, 160, 80, "",
         [](HWND h)
         {
             std::string text;
             for (int i = 0; i < 20; ++i)
                 text += "Line " + std::to_string(i) + " of the server's log, longer than the edit\r\n";
             SetWindowText(h, text.c_str());
             // EM_LINESCROLL takes characters in wParam and lines in lParam: 4 to the right, 6
             // down. The text must be in place first, as an empty edit has nowhere to scroll.
             SendMessage(h, EM_LINESCROLL, 4, 6);
             SendMessage(h, EM_SETSEL, 200, 260);
         }},
        {"password edit", "Edit", ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER, 120, 20, "secret", nullptr},
        {"read-only edit", "Edit", ES_READONLY | WS_BORDER, 120, 20, "read only", nullptr},
        {"editable combo box", "ComboBox", CBS_DROPDOWN | WS_VSCROLL, 120, 120, "",
         [](HWND h)
         {
             AddStrings(h, CB_ADDSTRING, 5, "dm_map");
             SetWindowText(h, "typed");
         }},
        {"simple combo box", "ComboBox", CBS_SIMPLE | WS_VSCROLL, 120, 100, "",
         [](HWND h)
         {
             AddStrings(h, CB_ADDSTRING, 12, "dm_map");
             SendMessage(h, CB_SETCURSEL, 3, 0);
         }},
        {"multi-column list box", "ListBox", LBS_MULTICOLUMN | LBS_EXTENDEDSEL | WS_HSCROLL | WS_BORDER, 160, 60, "",
         [](HWND h)
         {
             AddStrings(h, LB_ADDSTRING, 20, "item ");
             // An extended-selection list box takes LB_SETSEL for single items; LB_SETCURSEL is
             // meant for single-selection boxes.
             SendMessage(h, LB_SETSEL, TRUE, 2);
             SendMessage(h, LB_SETSEL, TRUE, 5);
         }},
        {"vertical scroll bar, up arrow disabled", "ScrollBar", SBS_VERT, 17, 100, "",
         [](HWND h)
         {
             SetScrollRange(h, SB_CTL, 0, 10, FALSE);
             SetScrollPos(h, SB_CTL, 0, TRUE);
             EnableScrollBar(h, SB_CTL, ESB_DISABLE_UP);
         }},
        {"vertical track bar with ticks both sides and a selection", TRACKBAR_CLASS,
         TBS_VERT | TBS_BOTH | TBS_AUTOTICKS | TBS_ENABLESELRANGE, 40, 120, "",
         [](HWND h)
         {
             // The range goes first because the selection and the position must lie inside it: 4
             // to 12 is selected out of 0 to 20, with the thumb at 8 in its middle.
             SendMessage(h, TBM_SETRANGE, FALSE, MAKELPARAM(0, 20));
             SendMessage(h, TBM_SETSEL, FALSE, MAKELPARAM(4, 12));
             SendMessage(h, TBM_SETPOS, TRUE, 8);
         }},
        {"vertical smooth progress bar", PROGRESS_CLASS, PBS_VERTICAL | PBS_SMOOTH | WS_BORDER, 20, 100, "",
         [](HWND h) { SendMessage(h, PBM_SETPOS, 60, 0); }},
        {"horizontal up-down alone", UPDOWN_CLASS, UDS_HORZ | UDS_WRAP, 40, 20, "", nullptr},
        {"header with buttons", WC_HEADER, HDS_BUTTONS, 200, 22, "",
         [](HWND h)
         {
             HDITEM item{};
             item.mask = HDI_TEXT | HDI_WIDTH;
             item.cxy = 90;
             for (const char* s : {"Name", "Value"})
             {
                 item.pszText = const_cast<char*>(s);
                 // Index 9 is past the end, which appends, so "Name" comes before "Value" without
                 // a counter.
                 SendMessage(h, HDM_INSERTITEM, 9, reinterpret_cast<LPARAM>(&item));
             }
         }},
        {"report list view scrolled, a row selected", WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, 140, 100,
         "",
         [](HWND h)
         {
             AddListRows(h);
             // Row 11 is the last of the twelve, and FALSE asks for the whole row, so the list
             // scrolls to its end.
             SendMessage(h, LVM_ENSUREVISIBLE, 11, FALSE);
         }},
        {"list-style list view", WC_LISTVIEW, LVS_LIST | WS_BORDER, 160, 80, "", AddListRows},
        {"tree view with check boxes and full-row selection", WC_TREEVIEW,
         TVS_CHECKBOXES | TVS_FULLROWSELECT | TVS_SHOWSELALWAYS | WS_BORDER, 140, 100, "", AddTreeItems},
        {"multi-line tab control", WC_TABCONTROL, TCS_MULTILINE, 160, 80, "", AddTabs},
        {"tab control of buttons", WC_TABCONTROL, TCS_BUTTONS, 200, 40, "", AddTabs},
        {"tab control with its tabs below", WC_TABCONTROL, TCS_BOTTOM, 200, 80, "", AddTabs},
    };
    // Checks one state in two ways: the printed image against the shown one, then the shown one
    // against itself after the windows were redrawn singly. Both use EXPECT, so a mismatch is
    // reported under its label and the remaining cases still run.
    auto expectPrintedAsShown = [&](const std::string& what)
    {
        Pump();
        // The caret is the screen's only: WM_PRINT never draws it.
        HideCaret(GetFocus());
        const vextest::PrintDifference diff = vextest::PrintedUnlikeShown(m_parent);
        EXPECT_EQ(diff.count, 0) << what << "\n" << diff.Describe();
        // An empty string means no difference; otherwise the text lands in the failure message.
        EXPECT_EQ(vextest::UnlikeShownWithEachWindowRedrawnAlone(m_parent), "") << what;
    };
    for (const auto& c : cases)
    {
        HWND control = WithTestFont(Child(c.cls, WS_TABSTOP | c.style, 20, 20, c.cx, c.cy, 100, c.text, 0));
        ASSERT_NE(control, nullptr) << c.name;
        if (c.fill)
            c.fill(control);
        expectPrintedAsShown(c.name);
        // The focus comes before the disabling, since a disabled window cannot take the keyboard
        // focus.
        SetFocus(control);
        expectPrintedAsShown(std::string(c.name) + ", focused");
        EnableWindow(control, FALSE);
        expectPrintedAsShown(std::string(c.name) + ", disabled");
        DestroyWindow(control);
        Pump();
    }
}
