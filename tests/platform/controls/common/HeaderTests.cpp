// Header controls ("SysHeader32"): items and their notifications, layout, hit tests, resizing by
// dragging a divider, clicks, and painting (sort marks, owner draw).
#include "tests/support/platform/ControlTestSupport.h"

#include <sstream>

using namespace ctltest;

namespace
{

// "item:width" of the HDN_ notifications (width -1 when no HDITEM comes along).
std::string DescribeHeader(NMHDR* hdr)
{
    // The cast holds for codes that send an NMHEADER, which begins with an NMHDR. SetUp uses this
    // function for such codes alone.
    auto* nm = reinterpret_cast<NMHEADER*>(hdr);
    std::ostringstream os;
    // The pointer is tested before the mask because a notification may bring no HDITEM: a click on
    // item 1 gives "1:-1", a change to width 80 gives "0:80".
    os << nm->iItem << ":" << ((nm->pitem && (nm->pitem->mask & HDI_WIDTH)) ? nm->pitem->cxy : -1);
    // The left button is 0 and adds nothing, so details of ordinary clicks and drags stay as short
    // as "item:width".
    if (nm->iButton)
        os << ":b" << nm->iButton;
    return os.str();
}

class Header : public ControlTest
{
protected:
    // Gives the header notifications a default answer that describes them and lets them pass. A
    // test that wants to refuse one overwrites the entry for that code.
    void SetUp() override
    {
        ControlTest::SetUp();
        for (UINT code : {HDN_ITEMCHANGING, HDN_ITEMCHANGED, HDN_ITEMCLICK, HDN_ITEMDBLCLICK, HDN_DIVIDERDBLCLICK,
                          HDN_BEGINTRACK, HDN_TRACK, HDN_ENDTRACK})
            S().answers[code] = [](NMHDR* hdr, std::string& d)
            {
                // The text becomes the note's detail. The 0 returned below it agrees to the change
                // or the tracking; the tests refuse with 1.
                d = DescribeHeader(hdr);
                return 0;
            };
    }
    // A header at (10, 10) with items of widths 50, 60 and 70.
    HWND MakeHeader(DWORD style = HDS_BUTTONS)
    {
        HWND header = Child(WC_HEADER, style, 10, 10, 300, 20);
        EXPECT_NE(header, nullptr);
        int i = 0;
        // These widths put the dividers at 50, 110 and 180, the numbers the tests below rely on.
        // The last 120 of the 300 pixels stay empty.
        for (auto [text, width] : {std::pair{"Name", 50}, std::pair{"Size", 60}, std::pair{"Kind", 70}})
        {
            HDITEM item{};
            item.mask = HDI_TEXT | HDI_WIDTH | HDI_LPARAM | HDI_FORMAT;
            item.pszText = const_cast<char*>(text);
            item.cxy = width;
            // Values 100 to 102 differ from the indices, so a test can tell the stored data from
            // the position.
            item.lParam = 100 + i;
            item.fmt = HDF_LEFT | HDF_STRING;
            EXPECT_EQ(SendMessage(header, HDM_INSERTITEM, i, reinterpret_cast<LPARAM>(&item)), i);
            ++i;
        }
        Pump();
        // Drops what the creation caused, so the exact lists in the tests hold only what they did
        // themselves. It comes after the pump, which may still deliver something.
        S().notes.clear();
        return header;
    }
    // The item starts zeroed, so a failed read also gives 0; a test that expects width 0 must use
    // an index that exists.
    static int Width(HWND header, int index)
    {
        HDITEM item{};
        item.mask = HDI_WIDTH;
        SendMessage(header, HDM_GETITEM, index, reinterpret_cast<LPARAM>(&item));
        return item.cxy;
    }
};

} // namespace

// The steps build on one another: item 0 grows from 50 to 80, refuses 10, then is deleted, and
// later indices and edges follow from that.
TEST_F(Header, ItemsAreKeptAndEveryChangeIsAnnounced)
{
    HWND header = MakeHeader();
    HDITEM extra{};
    extra.mask = HDI_TEXT | HDI_WIDTH;
    extra.pszText = const_cast<char*>("Extra");
    extra.cxy = 30;
    EXPECT_EQ(SendMessage(header, HDM_INSERTITEM, 99, reinterpret_cast<LPARAM>(&extra)), 3); // appended
    EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 4);

    // Room for three characters and the terminator, so "Size" must come back cut to "Siz".
    char text[4];
    HDITEM item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_LPARAM | HDI_FORMAT;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    ASSERT_TRUE(SendMessage(header, HDM_GETITEM, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(text, "Siz");
    EXPECT_EQ(item.cxy, 60);
    EXPECT_EQ(item.lParam, 101);
    EXPECT_EQ(item.fmt, HDF_LEFT | HDF_STRING);

    RECT rc{};
    ASSERT_TRUE(SendMessage(header, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc)));
    EXPECT_EQ(rc.left, 110);
    EXPECT_EQ(rc.right, 180);

    // A change is announced before and after; the owner may refuse it.
    HDITEM wider{};
    wider.mask = HDI_WIDTH;
    wider.cxy = 80;
    ASSERT_TRUE(SendMessage(header, HDM_SETITEM, 0, reinterpret_cast<LPARAM>(&wider)));
    // Nothing was cleared since MakeHeader, so the exact list also shows that the insert and the
    // reads above left no note.
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{HDN_ITEMCHANGING, HDN_ITEMCHANGED}));
    EXPECT_EQ(S().Details(), (std::vector<std::string>{"0:80", "0:80"}));
    EXPECT_EQ(S().notes[0].from, header);
    EXPECT_EQ(S().notes[0].id, 100u);
    ASSERT_TRUE(SendMessage(header, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc)));
    // Item 2 starts after 80 + 60, where it started at 110 before.
    EXPECT_EQ(rc.left, 140);
    S().answers[HDN_ITEMCHANGING] = [](NMHDR*, std::string&) { return 1; };
    wider.cxy = 10;
    EXPECT_FALSE(SendMessage(header, HDM_SETITEM, 0, reinterpret_cast<LPARAM>(&wider)));
    EXPECT_EQ(Width(header, 0), 80);

    ASSERT_TRUE(SendMessage(header, HDM_DELETEITEM, 0, 0));
    EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 3);
    // The former item 1, 60 wide, has moved up to index 0.
    EXPECT_EQ(Width(header, 0), 60);
    // Three items are left, so index 3 is the first that does not exist.
    EXPECT_FALSE(SendMessage(header, HDM_DELETEITEM, 3, 0));
    EXPECT_FALSE(SendMessage(header, HDM_GETITEM, 5, reinterpret_cast<LPARAM>(&item)));
    EXPECT_FALSE(SendMessage(header, HDM_GETITEMRECT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&rc)));
    EXPECT_EQ(SendMessage(header, HDM_INSERTITEM, 0, 0), -1);
}

TEST_F(Header, LayoutTakesTheHeadersHeightFromTheTopOfTheRectangle)
{
    HWND header = MakeHeader();
    RECT area{5, 7, 305, 207};
    WINDOWPOS wp{};
    // The message works through these two pointers: it shortens the rectangle and writes the
    // header's own place into the WINDOWPOS.
    HDLAYOUT layout{&area, &wp};
    ASSERT_TRUE(SendMessage(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
    EXPECT_EQ(wp.hwnd, header);
    EXPECT_EQ(wp.x, 5);
    EXPECT_EQ(wp.y, 7);
    EXPECT_EQ(wp.cx, 300);
    EXPECT_GT(wp.cy, 12);
    // The two parts meet without gap or overlap: the header takes wp.cy from the top and the rest
    // starts right below it.
    EXPECT_EQ(area.top, 7 + wp.cy);
    EXPECT_EQ(area.bottom, 207);

    // A hidden header takes nothing.
    SetWindowLong(header, GWL_STYLE, GetWindowLong(header, GWL_STYLE) | HDS_HIDDEN);
    area = RECT{0, 0, 100, 100};
    ASSERT_TRUE(SendMessage(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
    EXPECT_EQ(wp.cy, 0);
    EXPECT_EQ(area.top, 0);
}

TEST_F(Header, HitTestsFindItemsAndTheirDividers)
{
    HWND header = MakeHeader();
    HDITEM zero{};
    zero.mask = HDI_WIDTH;
    zero.cxy = 0;
    SendMessage(header, HDM_INSERTITEM, 3, reinterpret_cast<LPARAM>(&zero)); // a hidden item at 180
    struct Case
    {
        int x, y, item;
        UINT flags;
    };
    // The dividers are at 50, 110 and 180. 47 and 52 lie on both sides of the first and give item
    // 0, the item that ends there. At 180 items 2 and 3 end together, and 178 gives the zero-width
    // item 3 as HHT_ONDIVOPEN. 20 and 300 are the first coordinates outside the 300 by 20 window.
    const std::vector<Case> cases = {
        {10, 5, 0, HHT_ONHEADER},   {47, 5, 0, HHT_ONDIVIDER},  {52, 5, 0, HHT_ONDIVIDER}, {60, 5, 1, HHT_ONHEADER},
        {112, 5, 1, HHT_ONDIVIDER}, {178, 5, 3, HHT_ONDIVOPEN}, {250, 5, -1, HHT_NOWHERE}, {-1, 5, -1, HHT_TOLEFT},
        {10, -1, -1, HHT_ABOVE},    {10, 20, -1, HHT_BELOW},    {300, 5, -1, HHT_TORIGHT},
    };
    for (const Case& c : cases)
    {
        HDHITTESTINFO info{};
        info.pt = POINT{c.x, c.y};
        EXPECT_EQ(SendMessage(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), c.item) << c.x;
        EXPECT_EQ(info.iItem, c.item) << c.x;
        EXPECT_EQ(info.flags, c.flags) << c.x;
    }
}

TEST_F(Header, DraggingADividerTracksThenChangesTheWidth)
{
    HWND header = MakeHeader();
    Drag(Screen(header, 50, 5), 20, 0);
    EXPECT_EQ(S().Codes(),
              (std::vector<UINT>{HDN_BEGINTRACK, HDN_TRACK, HDN_ENDTRACK, HDN_ITEMCHANGING, HDN_ITEMCHANGED}));
    // Tracking starts with the old width 50 and goes on with 50 + 20 = 70. Without full drag the
    // item changes only after the tracking has ended.
    EXPECT_EQ(S().Details(), (std::vector<std::string>{"0:50", "0:70", "0:70", "0:70", "0:70"}));
    EXPECT_EQ(Width(header, 0), 70);

    // With HDS_FULLDRAG the width follows the mouse; a width never goes below zero.
    SetWindowLong(header, GWL_STYLE, GetWindowLong(header, GWL_STYLE) | HDS_FULLDRAG);
    S().notes.clear();
    // The divider of item 1 is now at 70 + 60 = 130. Moving it 100 to the left would give -40,
    // which is held at 0.
    Drag(Screen(header, 130, 5), -100, 0);
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{HDN_BEGINTRACK, HDN_ITEMCHANGING, HDN_ITEMCHANGED, HDN_ENDTRACK}));
    EXPECT_EQ(S().Details(), (std::vector<std::string>{"1:60", "1:0", "1:0", "1:0"}));
    EXPECT_EQ(Width(header, 1), 0);

    // Esc puts the width back.
    S().notes.clear();
    POINT from = Screen(header, 140, 5); // item 2 now ends at 140
    // Waits out the double-click time, so that this press is not taken as the second click of a
    // pair.
    plat::input::Wait(GetDoubleClickTime() + 1);
    plat::input::MoveMouse(from.x, from.y);
    plat::input::Press();
    plat::input::MoveMouse(from.x + 30, from.y);
    // Esc arrives while the button is still down, in the middle of the tracking; the release that
    // follows must not bring the new width back.
    plat::input::Key(VK_ESCAPE);
    plat::input::Release();
    Pump();
    EXPECT_EQ(Width(header, 2), 70);
    EXPECT_EQ(S().Codes().back(), static_cast<UINT>(HDN_ENDTRACK));
    EXPECT_EQ(S().notes.back().detail, "2:70");

    // The owner may refuse the tracking.
    S().answers[HDN_BEGINTRACK] = [](NMHDR*, std::string&) { return 1; };
    S().notes.clear();
    Drag(Screen(header, 140, 5), 30, 0);
    EXPECT_EQ(Width(header, 2), 70);
    // The single note is HDN_BEGINTRACK itself: after a refusal neither tracking nor an end is
    // reported.
    EXPECT_EQ(S().notes.size(), 1u);
}

TEST_F(Header, AButtonHeaderReportsAClickReleasedOverTheSameItem)
{
    HWND header = MakeHeader();
    Click(header, 80, 5);
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{HDN_ITEMCLICK}));
    EXPECT_EQ(S().notes[0].detail, "1:-1");

    // Released elsewhere: no click.
    S().notes.clear();
    // From 80 in item 1 to 140 in item 2, so press and release hit different items.
    Drag(Screen(header, 80, 5), 60, 0);
    EXPECT_TRUE(S().notes.empty());

    // A double click on a divider.
    DoubleClick(header, 50, 5);
    EXPECT_EQ(S().Codes().back(), static_cast<UINT>(HDN_DIVIDERDBLCLICK));

    // Without HDS_BUTTONS items are not buttons.
    DestroyWindow(header);
    HWND plain = MakeHeader(0);
    Click(plain, 80, 5);
    EXPECT_TRUE(S().notes.empty());
}

TEST_F(Header, ItemsArePaintedAsButtonsWithSortMarksOrByTheirOwner)
{
    HWND header = MakeHeader();
    HDITEM item{};
    // With HDI_FORMAT alone the messages below leave texts and widths as they were, so the edges
    // stay at 50, 110 and 180.
    item.mask = HDI_FORMAT;
    item.fmt = HDF_LEFT | HDF_STRING | HDF_SORTUP;
    SendMessage(header, HDM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
    item.fmt = HDF_LEFT | HDF_STRING | HDF_SORTDOWN;
    SendMessage(header, HDM_SETITEM, 1, reinterpret_cast<LPARAM>(&item));
    item.fmt = HDF_OWNERDRAW | HDF_RIGHT;
    SendMessage(header, HDM_SETITEM, 2, reinterpret_cast<LPARAM>(&item));
    RECT client;
    GetClientRect(header, &client);
    // The mark is four rows high and centred: a client height of 20 gives 8, so it covers rows 8
    // to 11.
    const int mid = (client.bottom - 4) / 2;
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), face = GetSysColor(COLOR_BTNFACE);
    // The mark's 7-pixel base lies at the right margin: up at the bottom row, down at the top row.
    const int markLeft = 50 - 6 - 7;
    EXPECT_EQ(Pixel(header, markLeft, mid + 3), shadow);
    EXPECT_EQ(Pixel(header, markLeft, mid), face);
    // Three pixels into the 7-pixel base is the middle, where the upward mark has its tip in the
    // top row.
    EXPECT_EQ(Pixel(header, markLeft + 3, mid), shadow);
    EXPECT_EQ(Pixel(header, 110 - 6 - 7, mid), shadow);
    EXPECT_EQ(Pixel(header, 110 - 6 - 7, mid + 3), face);
    // A raised button: light top-left edge, dark bottom-right.
    EXPECT_NE(Pixel(header, 1, 1), Pixel(header, 48, client.bottom - 2));

    // The owner draws item 2 inside its rectangle.
    ASSERT_FALSE(S().draws.empty());
    // The last draw is taken because the item may be drawn more than once. The check above stops
    // the test on an empty list, where back() would be undefined.
    const DRAWITEMSTRUCT& d = S().draws.back();
    EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_HEADER));
    EXPECT_EQ(d.CtlID, 100u);
    EXPECT_EQ(d.itemID, 2u);
    EXPECT_EQ(d.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(d.hwndItem, header);
    EXPECT_EQ(d.itemData, 102u);
    EXPECT_EQ(d.rcItem.left, 110);
    EXPECT_EQ(d.rcItem.right, 180);
}
