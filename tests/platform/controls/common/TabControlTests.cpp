// Tab controls: the item model, selection notifications (a refused click keeps the selection,
// TCM_SETCURSEL tells nobody), keys, layout on every side with scrolling and multi-line rows, hit
// tests, the own tooltip, and painting (the selected tab raised, into a caller's DC).
//
// The tests use the built-in "Vex Fixed Test" font at height 16: every character is 8 pixels wide,
// so an item is 8 x characters + 2 x 6 (padding) wide and 16 + 2 x 3 + 2 = 24 high.
#include "tests/support/platform/ControlTestSupport.h"

#include "platform/win/UserTesting.h"
#include "tests/support/platform/GdiTestSupport.h"

#include <cstring>

using namespace ctltest;

namespace
{

// Keeps the set-up, insertion, geometry and click steps the tests share, so that their expected
// numbers all start from the same font and position.
class TabControl : public ControlTest
{
protected:
    // Builds a control at (10, 10), which is why the pixel checks add 10 to client coordinates.
    // The fixed font is set before the labels go in, as all expected widths depend on it. Labels
    // are inserted in order, so a label's place in the list is its item index, and item 0 ends up
    // selected.
    HWND Tabs(DWORD style, int cx, int cy, std::initializer_list<const char*> labels, UINT id = 1189)
    {
        HWND tab = Child(WC_TABCONTROL, style, 10, 10, cx, cy, id);
        SendMessage(tab, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        int i = 0;
        for (const char* label : labels)
            Insert(tab, i++, label);
        Pump();
        // Drops whatever was recorded during set-up, so a test sees just the notifications its own
        // steps cause.
        S().notes.clear();
        return tab;
    }
    // Hands back the control's answer unchanged: the index the item really got, or -1 when it was
    // refused. The cast is needed because the structure's text pointer is not const; insertion
    // just reads the text.
    static LRESULT Insert(HWND tab, int index, const char* label)
    {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPSTR>(label);
        return SendMessage(tab, TCM_INSERTITEM, index, reinterpret_cast<LPARAM>(&item));
    }
    // Answers in client coordinates, so a scrolled-out item can have negative ones. A failed query
    // is reported by the EXPECT but does not stop the test.
    static RECT ItemRect(HWND tab, int i)
    {
        RECT rc{};
        EXPECT_TRUE(SendMessage(tab, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rc)));
        return rc;
    }
    // Clicks the middle of the item as real mouse input rather than by a message to the control.
    // The rectangle is looked up at the time of the click because scrolling and row changes move
    // items. For "Server", 2 to 62 wide, x is 32 in the client area.
    void ClickItem(HWND tab, int i)
    {
        const RECT rc = ItemRect(tab, i);
        const POINT pt = Screen(tab, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        plat::input::Click(pt.x, pt.y);
        Pump();
    }
    static int CurSel(HWND tab) { return int(SendMessage(tab, TCM_GETCURSEL, 0, 0)); }
};

TEST_F(TabControl, ItemsKeepTheirFieldsAndTheSelectionFollowsItsItem)
{
    HWND tab = Tabs(0, 300, 100, {});
    EXPECT_EQ(CurSel(tab), -1);
    EXPECT_EQ(Insert(tab, 0, "Rules"), 0);
    EXPECT_EQ(CurSel(tab), 0) << "the first item is selected";
    // Inserting before the selected item shifts it from index 0 to 1, and the selection index must
    // shift with it.
    EXPECT_EQ(Insert(tab, 0, "Server"), 0);
    EXPECT_EQ(CurSel(tab), 1) << "the selection stays on its item";
    EXPECT_EQ(Insert(tab, 99, "Voting"), 2) << "past the end appends";
    EXPECT_EQ(Insert(tab, -1, "Bad"), -1);
    EXPECT_EQ(SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_TRUE(S().notes.empty()) << "inserting notifies nobody";

    // The mask leaves out TCIF_TEXT, so the label must survive this call; the read below still
    // finds the start of "Rules". dwStateMask names the state bits that may change.
    TCITEMA set{};
    set.mask = TCIF_IMAGE | TCIF_PARAM | TCIF_STATE;
    set.iImage = 4;
    set.lParam = 0x1234;
    set.dwState = TCIS_HIGHLIGHTED;
    set.dwStateMask = TCIS_HIGHLIGHTED;
    EXPECT_TRUE(SendMessage(tab, TCM_SETITEM, 1, reinterpret_cast<LPARAM>(&set)));
    // Three bytes hold two characters and the terminating null, which forces the cut.
    char text[3];
    TCITEMA get{};
    get.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM | TCIF_STATE;
    get.pszText = text;
    get.cchTextMax = sizeof text;
    // Asks for all state bits, so the comparison below also shows that no bit besides the
    // highlight is set.
    get.dwStateMask = ~0u;
    EXPECT_TRUE(SendMessage(tab, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&get)));
    EXPECT_STREQ(text, "Ru") << "cut to the buffer";
    EXPECT_EQ(get.iImage, 4);
    EXPECT_EQ(get.lParam, 0x1234);
    EXPECT_EQ(get.dwState, DWORD(TCIS_HIGHLIGHTED));
    EXPECT_FALSE(SendMessage(tab, TCM_GETITEM, 3, reinterpret_cast<LPARAM>(&get)));

    // The items are Server, Rules (selected) and Voting. Removing Server moves the selection from
    // 1 to 0; removing Rules then clears it instead of passing it to Voting.
    EXPECT_TRUE(SendMessage(tab, TCM_DELETEITEM, 0, 0));
    EXPECT_EQ(CurSel(tab), 0) << "the selected item moved down";
    EXPECT_TRUE(SendMessage(tab, TCM_DELETEITEM, 0, 0));
    EXPECT_EQ(CurSel(tab), -1) << "deleting the selected item leaves no selection";
    EXPECT_FALSE(SendMessage(tab, TCM_DELETEITEM, 5, 0));
    EXPECT_TRUE(SendMessage(tab, TCM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), 0);

    // More application bytes than an LPARAM: they follow lParam in the caller's structure.
    struct Wide
    {
        TCITEMA item;
        char more[4];
    } wide{}, back{};
    // The size counts lParam itself, so four more bytes means sizeof(LPARAM) + 4. It has to be set
    // before the first insertion, since the control refuses it once it holds items.
    EXPECT_TRUE(SendMessage(tab, TCM_SETITEMEXTRA, sizeof(LPARAM) + 4, 0));
    // TCIF_PARAM covers the whole application area, so the bytes behind lParam travel with it in
    // both directions.
    wide.item.mask = TCIF_PARAM;
    wide.item.lParam = 7;
    // The fourth byte is the null that lets the copy read back be compared as a string.
    std::memcpy(wide.more, "abc", 4);
    EXPECT_EQ(SendMessage(tab, TCM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&wide)), 0);
    back.item.mask = TCIF_PARAM;
    EXPECT_TRUE(SendMessage(tab, TCM_GETITEM, 0, reinterpret_cast<LPARAM>(&back)));
    EXPECT_EQ(back.item.lParam, 7);
    EXPECT_STREQ(back.more, "abc");
    EXPECT_FALSE(SendMessage(tab, TCM_SETITEMEXTRA, 4, 0)) << "only while empty";
}

TEST_F(TabControl, AClickAsksChangesAndTellsInThatOrder)
{
    HWND tab = Tabs(0, 300, 100, {"Server", "Rules", "Voting"});
    // Starts at -2, which is neither an index nor the -1 for no selection, so a handler that never
    // ran would show up.
    int selectionWhileAsked = -2;
    // Runs while the control waits for the parent's answer. The selection read here must still be
    // the old one, 0, and returning 0 lets the change to 2 go ahead.
    S().answers[TCN_SELCHANGING] = [&](NMHDR* hdr, std::string&) -> LRESULT
    {
        selectionWhileAsked = CurSel(hdr->hwndFrom);
        return 0;
    };
    ClickItem(tab, 2);
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, NM_CLICK}));
    for (const Note& h : S().notes)
    {
        EXPECT_EQ(h.from, tab);
        EXPECT_EQ(h.id, 1189u);
    }
    EXPECT_EQ(selectionWhileAsked, 0);
    EXPECT_EQ(CurSel(tab), 2);
    EXPECT_EQ(SendMessage(tab, TCM_GETCURFOCUS, 0, 0), 2);

    S().notes.clear();
    ClickItem(tab, 2);
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{NM_CLICK})) << "the selected tab again: no change";
}

TEST_F(TabControl, ARefusedClickKeepsTheSelection)
{
    HWND tab = Tabs(0, 300, 100, {"Server", "Rules", "Voting"});
    // A nonzero answer refuses the change. TCN_SELCHANGE is then missing, but the click itself is
    // still reported.
    S().answers[TCN_SELCHANGING] = [](NMHDR*, std::string&) -> LRESULT { return TRUE; };
    ClickItem(tab, 1);
    EXPECT_EQ(CurSel(tab), 0);
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{TCN_SELCHANGING, NM_CLICK}));
}

TEST_F(TabControl, AParentMayDestroyTheControlWhileAsked)
{
    HWND tab = Tabs(0, 300, 100, {"Server", "Rules"});
    // The window disappears inside the notification the control is sending. Once that call
    // returns, the control must not use its window or item data again, and neither TCN_SELCHANGE
    // nor NM_CLICK may follow.
    S().answers[TCN_SELCHANGING] = [](NMHDR* hdr, std::string&) -> LRESULT
    {
        DestroyWindow(hdr->hwndFrom);
        return 0;
    };
    ClickItem(tab, 1);
    EXPECT_FALSE(IsWindow(tab));
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{TCN_SELCHANGING})) << "nothing after the control is gone";
}

TEST_F(TabControl, SetCurSelNotifiesNobody)
{
    HWND tab = Tabs(0, 300, 100, {"Server", "Rules", "Voting"});
    EXPECT_EQ(SendMessage(tab, TCM_SETCURSEL, 2, 0), 0) << "the previous selection";
    EXPECT_EQ(CurSel(tab), 2);
    // Index 7 lies outside 0 to 2: the answer is -1 and the selection stays at 2 rather than being
    // clamped or cleared.
    EXPECT_EQ(SendMessage(tab, TCM_SETCURSEL, 7, 0), -1);
    EXPECT_EQ(CurSel(tab), 2);
    // Gives a notification that was merely queued the chance to arrive before the list is checked.
    Pump();
    EXPECT_TRUE(S().notes.empty());
}

TEST_F(TabControl, ArrowKeysMoveTheSelectionButCtrlTabIsTheParents)
{
    HWND tab = Tabs(0, 300, 100, {"Server", "Rules", "Voting"});
    EXPECT_EQ(SendMessage(tab, WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB, 0) << "Tab is left to the dialog";
    SetFocus(tab);
    Pump();
    // Taking the focus may leave notes of its own, so they are cleared before the first key.
    S().notes.clear();
    plat::input::Key(VK_RIGHT);
    Pump();
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{TCN_KEYDOWN, TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(CurSel(tab), 1);
    plat::input::Key(VK_END);
    Pump();
    EXPECT_EQ(CurSel(tab), 2);
    plat::input::Key(VK_RIGHT);
    Pump();
    EXPECT_EQ(CurSel(tab), 2) << "no wrap";

    S().notes.clear();
    // Ctrl is held down around the Tab key. The loop below accepts any number of TCN_KEYDOWN
    // notes, even none, but fails on a selection notification.
    plat::input::KeyDown(VK_CONTROL);
    plat::input::Key(VK_TAB);
    plat::input::KeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(CurSel(tab), 2);
    for (UINT code : S().Codes())
        EXPECT_EQ(code, UINT(TCN_KEYDOWN));
}

TEST_F(TabControl, ItemsLieOnTheSideTheStyleNames)
{
    // In a 200 x 150 client area items start 2 pixels from the edge and the page keeps 4 more from
    // them. On top the item ends at 26, so the display starts at 30. At the bottom the item spans
    // 148 - 24 = 124 to 148 and the display ends at 120. Vertical styles swap length and depth.
    struct Case
    {
        DWORD style;
        RECT item;    // the one item "One": 36 long, 24 deep
        RECT display; // TCM_ADJUSTRECT of the client area
    } cases[] = {
        {0, {2, 2, 38, 26}, {4, 30, 196, 146}},
        {TCS_BOTTOM, {2, 124, 38, 148}, {4, 4, 196, 120}},
        {TCS_VERTICAL, {2, 2, 26, 38}, {30, 4, 196, 146}},
        {TCS_VERTICAL | TCS_RIGHT, {174, 2, 198, 38}, {4, 4, 170, 146}},
    };
    for (const Case& c : cases)
    {
        HWND tab = Tabs(c.style, 200, 150, {"One"});
        EXPECT_EQ(ItemRect(tab, 0), c.item) << std::hex << c.style;
        RECT rc{0, 0, 200, 150};
        SendMessage(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
        EXPECT_EQ(rc, c.display) << std::hex << c.style;
        // TRUE turns the calculation round, from display area to window, so the same rectangle
        // must return to the full client area.
        SendMessage(tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&rc));
        EXPECT_EQ(rc, (RECT{0, 0, 200, 150})) << "back again";
        // Removes this control before the next one is created at the same place.
        DestroyWindow(tab);
    }
}

TEST_F(TabControl, SizesFollowPaddingFixedWidthAndMinimum)
{
    HWND tab = Tabs(0, 300, 100, {"One", "Three", "A&&B", "&File"});
    // "Three" takes 5 x 8 + 12 = 52 pixels and starts where "One" ends, at 38. "A&&B" counts as
    // three characters, 36 wide, and "&File" as four, 44 wide.
    EXPECT_EQ(ItemRect(tab, 1), (RECT{38, 2, 90, 26}));
    EXPECT_EQ(ItemRect(tab, 2), (RECT{90, 2, 126, 26})) << "\"&&\" shows one '&'";
    EXPECT_EQ(ItemRect(tab, 3), (RECT{126, 2, 170, 26})) << "a mnemonic's '&' takes no room";
    SendMessage(tab, TCM_SETPADDING, 0, MAKELPARAM(10, 5));
    EXPECT_EQ(ItemRect(tab, 0), (RECT{2, 2, 46, 30})) << "24 + 20 wide, 16 + 10 + 2 high";
    // Puts the default padding back so that the minimum width is measured alone: "One" needs 36
    // and is raised to 60, from 2 to 62.
    SendMessage(tab, TCM_SETPADDING, 0, MAKELPARAM(6, 3));
    SendMessage(tab, TCM_SETMINTABWIDTH, 0, 60);
    EXPECT_EQ(ItemRect(tab, 0), (RECT{2, 2, 62, 26}));
    // -1 returns to the default minimum, which keeps the 60 out of the fixed-width check below.
    SendMessage(tab, TCM_SETMINTABWIDTH, 0, -1);
    SetWindowLong(tab, GWL_STYLE, GetWindowLong(tab, GWL_STYLE) | TCS_FIXEDWIDTH);
    // With TCS_FIXEDWIDTH the given 70 x 30 replaces the size computed from the text, so "One" and
    // "Three" become equally wide.
    SendMessage(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(70, 30));
    EXPECT_EQ(ItemRect(tab, 0), (RECT{2, 2, 72, 32}));
    EXPECT_EQ(ItemRect(tab, 1), (RECT{72, 2, 142, 32}));
}

TEST_F(TabControl, HitTestNamesTheItemUnderThePoint)
{
    HWND tab = Tabs(0, 300, 100, {"One", "Three"});
    // "Three" spans 38 to 90 and its text starts at 44 after the padding, so x = 50 is on the
    // label. The next point is right of the last item, and the third is below the row.
    TCHITTESTINFO hit{{50, 10}, 0};
    EXPECT_EQ(SendMessage(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.flags, UINT(TCHT_ONITEMLABEL));
    hit = TCHITTESTINFO{{150, 10}, 0};
    EXPECT_EQ(SendMessage(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_EQ(hit.flags, UINT(TCHT_NOWHERE));
    hit = TCHITTESTINFO{{50, 60}, 0};
    EXPECT_EQ(SendMessage(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1) << "the page is no item";
}

TEST_F(TabControl, OverflowingTabsScrollThroughTheUpDownChild)
{
    // Widths 52, 52, 68, 52, 44 from u = 2; 100 wide with a 44-wide up-down: at most item 4 first.
    HWND tab = Tabs(0, 100, 80, {"Alpha", "Bravo", "Charlie", "Delta", "Echo"});
    // The control creates the up-down as its child with id 1, which is how the test finds it.
    HWND ud = GetDlgItem(tab, 1);
    ASSERT_NE(ud, nullptr);
    char cls[32];
    GetClassName(ud, cls, sizeof cls);
    EXPECT_STREQ(cls, UPDOWN_CLASS);
    EXPECT_TRUE(IsWindowVisible(ud));
    RECT where{};
    GetWindowRect(ud, &where);
    // Maps both corners of the rectangle from screen to client coordinates. The result, 56 to 100,
    // is the 44 pixels at the right end of the control.
    MapWindowPoints(nullptr, tab, reinterpret_cast<POINT*>(&where), 2);
    EXPECT_EQ(where, (RECT{56, 2, 100, 24}));

    // The high word is the index of the item to show first. Items 0 and 1 are 52 + 52 = 104 wide,
    // so item 0 moves from 2 to -102.
    SendMessage(tab, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), 0);
    EXPECT_EQ(ItemRect(tab, 0), (RECT{-102, 2, -50, 26})) << "offset by the scrolling";
    EXPECT_EQ(ItemRect(tab, 2).left, 2);
    SendMessage(tab, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 9), 0);
    EXPECT_EQ(ItemRect(tab, 4).left, 2) << "no further than the last item";

    // The up-down's own arrow moves one tab.
    SendMessage(tab, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), 0);
    Pump();
    // x = 33 lies in the right half of the 44-pixel up-down, on the arrow that scrolls forward
    // from item 2 to item 3.
    const POINT right = Screen(ud, 33, 10);
    plat::input::Click(right.x, right.y);
    Pump();
    EXPECT_EQ(ItemRect(tab, 3).left, 2);
    EXPECT_TRUE(S().Codes().empty()) << "scrolling notifies nobody";

    // Selecting a hidden item brings it into view.
    SendMessage(tab, TCM_SETCURSEL, 0, 0);
    EXPECT_EQ(ItemRect(tab, 0).left, 2);
    SendMessage(tab, TCM_SETCURSEL, 4, 0);
    // The visible strip ends at 56, where the up-down begins, so an item brought into view must
    // end there or earlier.
    EXPECT_LE(ItemRect(tab, 4).right, 56);

    // Room for everything: no up-down, no scrolling.
    SetWindowPos(tab, nullptr, 0, 0, 400, 80, SWP_NOMOVE | SWP_NOZORDER);
    // The five widths add up to 268, which fits in 400. The earlier scroll offset must be dropped
    // too, or item 0 would stay off the left edge.
    EXPECT_FALSE(IsWindowVisible(ud));
    EXPECT_EQ(ItemRect(tab, 0).left, 2);
}

TEST_F(TabControl, MultiLineRowsPutTheSelectedRowNextToThePage)
{
    // 120 wide: rows [Alpha Bravo] [Charlie] [Delta Echo], each stretched to 116.
    HWND tab = Tabs(TCS_MULTILINE, 120, 150, {"Alpha", "Bravo", "Charlie", "Delta", "Echo"});
    // Alpha and Bravo take 104 of the 116 pixels, and Charlie's 68 no longer fit. Charlie and
    // Delta would need 120, so Delta starts the third row.
    EXPECT_EQ(SendMessage(tab, TCM_GETROWCOUNT, 0, 0), 3);
    EXPECT_EQ(GetDlgItem(tab, 1), nullptr) << "no scrolling in multi-line mode";
    // The 12 spare pixels of this row are shared, 6 to each item, so 52 becomes 58. Delta and Echo
    // get 10 each, which makes Delta 62 wide. Row tops are 24 apart: 2, 26 and 50, the last being
    // next to the page.
    EXPECT_EQ(ItemRect(tab, 0), (RECT{2, 50, 60, 74})) << "row of the selection, next to the page";
    EXPECT_EQ(ItemRect(tab, 1), (RECT{60, 50, 118, 74}));
    EXPECT_EQ(ItemRect(tab, 2), (RECT{2, 26, 118, 50}));
    EXPECT_EQ(ItemRect(tab, 3), (RECT{2, 2, 64, 26}));
    // From the top the rows were Delta, Charlie, Alpha. Selecting Charlie rotates them to Alpha,
    // Delta, Charlie, keeping their cyclic order instead of swapping two of them.
    SendMessage(tab, TCM_SETCURSEL, 2, 0);
    EXPECT_EQ(ItemRect(tab, 2).bottom, 74);
    EXPECT_EQ(ItemRect(tab, 3).top, 26) << "the rows turn round";
    EXPECT_EQ(ItemRect(tab, 0).top, 2);

    // As buttons, the rows stay put: Echo is selected in the last row, yet Alpha's row is at the
    // top.
    SetWindowLong(tab, GWL_STYLE, GetWindowLong(tab, GWL_STYLE) | TCS_BUTTONS);
    SendMessage(tab, TCM_SETCURSEL, 4, 0);
    EXPECT_EQ(ItemRect(tab, 0).top, 2) << "buttons keep their rows in order";
}

TEST_F(TabControl, TheSelectedTabIsDrawnRaisedOverThePageEdge)
{
    HWND tab = Tabs(0, 200, 100, {"One", "Two", "Three"});
    Pump();
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), face = GetSysColor(COLOR_BTNFACE);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    // The control is at (10, 10). Tab 0 (selected): 2..38 raised to 0..40; tab 1: 38..74 at row 2.
    EXPECT_EQ(At(10 + 20, 10 + 0), light) << "selected tab's top edge, two pixels higher";
    // Row 0 is above an unselected tab, whose own edge starts at row 2, so the plain face colour
    // shows here.
    EXPECT_EQ(At(10 + 55, 10 + 0), face);
    EXPECT_EQ(At(10 + 55, 10 + 2), light) << "unselected tab's top edge";
    EXPECT_EQ(At(10 + 39, 10 + 10), dark) << "selected tab's right edge";
    EXPECT_EQ(At(10 + 55, 10 + 26), light) << "the page's top edge under an unselected tab";
    // The page edge runs at 2 + 24 = 26 and is interrupted under the selected tab, which makes tab
    // and page look like one surface.
    EXPECT_EQ(At(10 + 20, 10 + 26), face) << "open under the selected tab";
    EXPECT_EQ(At(10 + 199, 10 + 60), dark) << "the page's right edge";

    // Moves the raise to tab 1 and reads the same points again. Tab 0 must lose its higher edge
    // and get the page edge back beneath it, so the old tab has to be repainted as well.
    SendMessage(tab, TCM_SETCURSEL, 1, 0);
    Pump();
    EXPECT_EQ(At(10 + 55, 10 + 0), light);
    EXPECT_EQ(At(10 + 20, 10 + 0), face);
    EXPECT_EQ(At(10 + 20, 10 + 26), light);
}

TEST_F(TabControl, PaintsIntoTheDCGivenWithWmPaint)
{
    HWND tab = Tabs(0, 200, 100, {"One", "Two", "Three"});
    Pump();
    // Red does not belong to the expected picture, so pixels the control fails to paint count as
    // differences.
    gditest::Canvas canvas(200, 100, RGB(255, 0, 0));
    // A DC in wParam makes the control draw there instead of into its own window.
    SendMessage(tab, WM_PAINT, reinterpret_cast<WPARAM>(canvas.dc()), 0);
    int differ = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            differ += canvas.At(x, y) != At(10 + x, 10 + y);
    EXPECT_EQ(differ, 0) << "the same picture as on the screen";
    // Guards against two equally blank pictures passing the comparison: the selected tab's raised
    // edge must really be there.
    EXPECT_EQ(canvas.At(20, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(TabControl, TooltipsStyleMakesItsOwnTooltipWithAToolPerItem)
{
    std::vector<UINT_PTR> askedFor;
    HWND created = nullptr;
    // Both handlers are set before the control is created, because the tooltip is announced during
    // creation, when its handle can be captured.
    S().answers[NM_TOOLTIPSCREATED] = [&](NMHDR* hdr, std::string&) -> LRESULT
    {
        created = reinterpret_cast<NMTOOLTIPSCREATED*>(hdr)->hwndToolTips;
        return 0;
    };
    S().answers[TTN_GETDISPINFO] = [&](NMHDR* hdr, std::string&) -> LRESULT
    {
        // idFrom is the tool's id, which equals the item index, so hovering over "Rules" must
        // record 1.
        askedFor.push_back(hdr->idFrom);
        std::strcpy(reinterpret_cast<NMTTDISPINFOA*>(hdr)->szText, "Game rules");
        return 0;
    };
    HWND tab = Child(WC_TABCONTROL, TCS_TOOLTIPS, 10, 10, 300, 100, 1189);
    SendMessage(tab, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    HWND tip = reinterpret_cast<HWND>(SendMessage(tab, TCM_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(created, tip);
    Insert(tab, 0, "Server");
    Insert(tab, 1, "Rules");
    EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
    TTTOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    // A tool is looked up by its owner window and id together. Its rectangle must match the
    // item's, or the tip would appear over the wrong tab.
    ti.hwnd = tab;
    ti.uId = 1;
    ASSERT_TRUE(SendMessage(tip, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_EQ(ti.rect, ItemRect(tab, 1));
    // The text is not stored in the tool; this value makes the tooltip ask through TTN_GETDISPINFO
    // when it needs it.
    EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACK);

    const RECT item = ItemRect(tab, 1);
    const POINT pt = Screen(tab, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
    plat::input::MoveMouse(pt.x, pt.y);
    Pump();
    // Brackets the hover delay: still hidden after 400 ms, visible after 600 ms in all.
    plat::RunFor(400);
    EXPECT_FALSE(IsWindowVisible(tip));
    plat::RunFor(200);
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(askedFor, (std::vector<UINT_PTR>{1})) << "the parent answers for the tab control";

    // A tooltip set from outside replaces it.
    SendMessage(tab, TCM_SETTOOLTIPS, 0, 0);
    // Setting a null handle leaves the control with no tooltip to report.
    EXPECT_EQ(SendMessage(tab, TCM_GETTOOLTIPS, 0, 0), 0);
}

TEST_F(TabControl, ImagesWidenTheirTabsAndAreHitAndDrawn)
{
    HWND tab = Tabs(0, 300, 100, {"One", "Two"});
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
    gditest::Canvas green(16, 16, RGB(0, 160, 0));
    ASSERT_EQ(ImageList_Add(images, green.bitmap(), nullptr), 0);
    // The answer is the previous list, and there was none.
    EXPECT_EQ(SendMessage(tab, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images)), 0);
    EXPECT_EQ(SendMessage(tab, TCM_GETIMAGELIST, 0, 0), reinterpret_cast<LRESULT>(images));
    TCITEMA item{};
    // Just the image field is written, so "Two" keeps its label.
    item.mask = TCIF_IMAGE;
    item.iImage = 0;
    SendMessage(tab, TCM_SETITEM, 1, reinterpret_cast<LPARAM>(&item));
    // 24 of text + 12 of padding + 16 of image + 6 between them; 16 + 6 + 2 high still.
    EXPECT_EQ(ItemRect(tab, 1), (RECT{38, 2, 96, 26}));
    // The image follows the 6 pixels of padding and spans 44 to 60, so x = 52 is its middle. The
    // text starts at 66 after the gap, and the second point, x = 70, is on it.
    TCHITTESTINFO hit{{38 + 6 + 8, 14}, 0};
    EXPECT_EQ(SendMessage(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.flags, UINT(TCHT_ONITEMICON));
    hit = TCHITTESTINFO{{38 + 6 + 16 + 10, 14}, 0};
    SendMessage(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.flags, UINT(TCHT_ONITEMLABEL));
    Pump();
    EXPECT_EQ(At(10 + 38 + 6 + 8, 10 + 14), RGB(0, 160, 0)) << "the image at the tab's start";

    // Removing image 0 through the control changes the shared list and also resets the items that
    // used it. Without an image tab 1 shrinks from 58 back to 36 pixels.
    SendMessage(tab, TCM_REMOVEIMAGE, 0, 0);
    EXPECT_EQ(ImageList_GetImageCount(images), 0);
    TCITEMA back{};
    back.mask = TCIF_IMAGE;
    SendMessage(tab, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&back));
    EXPECT_EQ(back.iImage, -1) << "its image is gone";
    EXPECT_EQ(ItemRect(tab, 1), (RECT{38, 2, 74, 26}));
    // The caller still owns the list and destroys it, so the control is made to let go of it
    // first.
    SendMessage(tab, TCM_SETIMAGELIST, 0, 0);
    ImageList_Destroy(images);
}

TEST_F(TabControl, ButtonsAreRaisedAndTheSelectedOnePressed)
{
    HWND tab = Tabs(TCS_BUTTONS, 300, 100, {"One", "Two"});
    Pump();
    // Buttons {2,2,38,26} and {41,2,77,26}: three pixels apart.
    EXPECT_EQ(ItemRect(tab, 1), (RECT{41, 2, 77, 26}));
    // The light comes from the top left, so a dark top-left corner means pressed and a light one
    // raised. The second button is sampled one pixel inside its corner at (41, 2).
    EXPECT_EQ(At(10 + 2, 10 + 2), GetSysColor(COLOR_BTNSHADOW)) << "selected: sunken";
    EXPECT_EQ(At(10 + 42, 10 + 3), GetSysColor(COLOR_BTNHIGHLIGHT)) << "the other raised";
    EXPECT_EQ(At(10 + 150, 10 + 60), GetSysColor(COLOR_BTNFACE)) << "no page frame";

    SetWindowLong(tab, GWL_STYLE, GetWindowLong(tab, GWL_STYLE) | TCS_FLATBUTTONS);
    // Asks for a repaint so that the pixel read next shows the new style.
    InvalidateRect(tab, nullptr, TRUE);
    Pump();
    EXPECT_EQ(At(10 + 42, 10 + 3), GetSysColor(COLOR_BTNFACE)) << "flat buttons show no edge until pressed";

    // Buttons keep focus and selection apart.
    EXPECT_EQ(SendMessage(tab, TCM_SETCURFOCUS, 1, 0), 0);
    EXPECT_EQ(SendMessage(tab, TCM_GETCURFOCUS, 0, 0), 1);
    EXPECT_EQ(CurSel(tab), 0);
    // Moving the focus alone asks nothing and changes no selection, so neither TCN_SELCHANGING nor
    // TCN_SELCHANGE may appear.
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{TCN_FOCUSCHANGE}));
}

TEST_F(TabControl, SetCurFocusOnTabsSelectsLikeAKey)
{
    HWND tab = Tabs(0, 300, 100, {"One", "Two"});
    // Without the button style focus and selection move together, so this message notifies the
    // parent, unlike TCM_SETCURSEL.
    SendMessage(tab, TCM_SETCURFOCUS, 1, 0);
    EXPECT_EQ(CurSel(tab), 1);
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
}

TEST_F(TabControl, BottomTabsAreRaisedDownwards)
{
    HWND tab = Tabs(TCS_BOTTOM, 200, 100, {"One", "Two"});
    Pump();
    const COLORREF face = GetSysColor(COLOR_BTNFACE), dark = GetSysColor(COLOR_3DDKSHADOW);
    // Tab 0 (selected) {2,74,38,98} raised to the bottom edge; tab 1 {38,74,74,98}.
    EXPECT_EQ(ItemRect(tab, 1), (RECT{38, 74, 74, 98}));
    // The items end at 98, 2 pixels above the bottom of the 100-pixel control. The raise extends
    // the selected tab to the last row, 99, while the other tab's outer edge stays at 97.
    EXPECT_EQ(At(10 + 20, 10 + 99), dark) << "selected tab's outer edge, at the bottom";
    EXPECT_EQ(At(10 + 55, 10 + 99), face);
    EXPECT_EQ(At(10 + 55, 10 + 97), dark) << "unselected tab's outer edge";
    EXPECT_EQ(At(10 + 55, 10 + 73), dark) << "the page's bottom edge above an unselected tab";
    EXPECT_EQ(At(10 + 20, 10 + 73), face) << "open above the selected one";
}

TEST_F(TabControl, OwnerDrawnTabsAskTheParentForTheirInside)
{
    // A reference to the recorded list, so clearing it here also empties what the parent's handler
    // fills.
    std::vector<DRAWITEMSTRUCT>& draws = S().draws;
    HWND tab = Tabs(TCS_OWNERDRAWFIXED, 300, 100, {"One", "Two"});
    TCITEMA item{};
    item.mask = TCIF_PARAM;
    item.lParam = 77;
    SendMessage(tab, TCM_SETITEM, 1, reinterpret_cast<LPARAM>(&item));
    // Forgets the drawing done during set-up, leaving one full repaint to count.
    draws.clear();
    InvalidateRect(tab, nullptr, TRUE);
    Pump();
    // An ASSERT, since the lines below index both entries.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].CtlType, UINT(ODT_TAB));
    EXPECT_EQ(draws[0].CtlID, 1189u);
    // The selected tab comes last because it is raised and overlaps its neighbours; drawn earlier,
    // it would be partly covered.
    EXPECT_EQ(draws[0].itemID, 1u) << "unselected tabs first";
    EXPECT_EQ(draws[0].itemData, 77u);
    EXPECT_EQ(draws[0].itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(draws[0].rcItem, ItemRect(tab, 1));
    EXPECT_EQ(draws[1].itemID, 0u);
    EXPECT_EQ(draws[1].itemState & ODS_SELECTED, UINT(ODS_SELECTED));
    EXPECT_EQ(draws[1].hwndItem, tab);
}

TEST_F(TabControl, BadArgumentsFailCleanly)
{
    HWND tab = Tabs(0, 300, 100, {"One"});
    // The loop sends a null lParam throughout, so these messages lack the structure they need.
    // Index 5 is out of range as well, with just one item present.
    struct Case
    {
        UINT msg;
        WPARAM wParam;
        LRESULT answer;
    } cases[] = {
        {TCM_INSERTITEM, 0, -1}, {TCM_GETITEM, 0, FALSE}, {TCM_SETITEM, 0, FALSE},     {TCM_GETITEMRECT, 0, FALSE},
        {TCM_HITTEST, 0, -1},    {TCM_ADJUSTRECT, 0, 0},  {TCM_GETITEMRECT, 5, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(tab, c.msg, c.wParam, 0), c.answer) << std::hex << c.msg;
    // The refused insertion must not have left a half-made item behind.
    EXPECT_EQ(SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), 1);
}

} // namespace
