/*
 * Exercises the menu functions on two menus loaded from the fixture module and on menus built by
 * hand. The loading tests check what the plain and the extended template forms turn into, and that
 * damaged templates give no menu. The others build a small menu, change it and read it back
 * through a different call, so many expectations depend on the calls before them. Ownership is
 * followed throughout: a submenu dies with the menu it is attached to, and a dead handle must be
 * recognised as such.
 */
#include "platform/resources/Menu.h"
#include "platform/resources/WinRes.h"
#include "tests/support/platform/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vextest;

namespace
{

// Fetches an item's text through a fixed buffer, so a text of more than 127 bytes would come back
// cut. The flags decide whether item is a position or a command id.
std::string Text(HMENU menu, UINT item, UINT flags)
{
    char buf[128];
    GetMenuStringA(menu, item, buf, sizeof buf, flags);
    return buf;
}

TEST(Menu, LoadsAMenuTemplateWithPopupsFlagsAndSeparators)
{
    HMENU menu = LoadMenuA(FixtureModule(), MAKEINTRESOURCE(1));
    ASSERT_TRUE(IsMenu(menu));
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    EXPECT_EQ(GetMenuItemID(menu, 0), UINT(-1));                              // a popup has no command
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), UINT(5 << 8 | MF_POPUP)); // item count in the high byte
    EXPECT_EQ(GetMenuState(menu, 200, MF_BYCOMMAND), UINT(MF_HELP));
    EXPECT_EQ(Text(menu, 0, MF_BYPOSITION), "&File");

    // The handle still belongs to menu, so it is not destroyed separately.
    HMENU file = GetSubMenu(menu, 0);
    EXPECT_EQ(Text(file, 100, MF_BYCOMMAND), "&Open\tCtrl+O");
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), UINT(MF_SEPARATOR));
    EXPECT_EQ(GetMenuItemID(file, 1), 0u);
    EXPECT_EQ(GetMenuState(file, 101, MF_BYCOMMAND), UINT(MF_GRAYED));
    EXPECT_EQ(GetMenuState(file, 102, MF_BYCOMMAND), UINT(MF_CHECKED));
    // By command, the search goes down through submenus.
    EXPECT_EQ(GetMenuState(menu, 111, MF_BYCOMMAND), UINT(MF_MENUBARBREAK));
    EXPECT_EQ(Text(menu, 110, MF_BYCOMMAND), "One");
    // An id found nowhere gives all bits set, which cannot be confused with the 0 of a plain
    // enabled item.
    EXPECT_EQ(GetMenuState(menu, 999, MF_BYCOMMAND), UINT(-1));
    EXPECT_TRUE(DestroyMenu(menu));
}

TEST(Menu, MenuExTemplateKeepsTypesStatesIdsAndTheDefault)
{
    HMENU menu = LoadMenuA(FixtureModule(), MAKEINTRESOURCE(2));
    ASSERT_TRUE(IsMenu(menu));
    // The initialiser sets the structure size and the mask of wanted fields; the rest start at
    // zero.
    MENUITEMINFOA mii = {sizeof mii, MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE};
    ASSERT_TRUE(GetMenuItemInfoA(menu, 0, TRUE, &mii));
    EXPECT_EQ(mii.wID, 300u); // a MENUEX popup keeps its own id
    HMENU edit = mii.hSubMenu;
    ASSERT_TRUE(IsMenu(edit));

    struct Expected
    {
        UINT id, type, state;
    } expected[] = {{301, MFT_STRING, MFS_DEFAULT},
                    {0, MFT_SEPARATOR, 0},
                    {302, MFT_RADIOCHECK, MFS_CHECKED},
                    {303, MFT_OWNERDRAW, MFS_GRAYED}};
    ASSERT_EQ(GetMenuItemCount(edit), 4);
    for (UINT i = 0; i < 4; ++i)
    {
        MENUITEMINFOA item = {sizeof item, MIIM_ID | MIIM_FTYPE | MIIM_STATE};
        ASSERT_TRUE(GetMenuItemInfoA(edit, i, TRUE, &item));
        EXPECT_EQ(item.wID, expected[i].id) << i;
        EXPECT_EQ(item.fType, expected[i].type) << i;
        EXPECT_EQ(item.fState, expected[i].state) << i;
    }
    // FALSE asks for the default item's id; TRUE would give its position.
    EXPECT_EQ(GetMenuDefaultItem(edit, FALSE, 0), 301u);
    // The search starts at the top menu, as 304 is not among the four items of edit.
    // MFT_RIGHTJUSTIFY has the same value as the MF_HELP seen in the plain menu.
    EXPECT_EQ(GetMenuState(menu, 304, MF_BYCOMMAND), UINT(MFT_RIGHTJUSTIFY));
    DestroyMenu(menu);
    EXPECT_FALSE(IsMenu(edit)); // destroyed with its parent
}

// Unlike the dialog parser, the menu reader gets no allowance for padding: any length short of the
// full resource must be refused.
TEST(Menu, CutOrUnendedTemplatesGiveNoMenu)
{
    HRSRC r = FindResourceA(FixtureModule(), MAKEINTRESOURCE(2), RT_MENU);
    auto data = static_cast<const BYTE*>(LockResource(LoadResource(FixtureModule(), r)));
    DWORD size = SizeofResource(FixtureModule(), r);
    for (DWORD cut = 0; cut < size; ++cut)
        EXPECT_EQ(plat::CreateMenuFromTemplate(data, cut), nullptr) << cut;
    // Popups nested past any sensible depth are refused rather than followed.
    std::vector<BYTE> deep = {0, 0, 0, 0};
    // One level is six bytes: a flags word with MF_POPUP, then the UTF-16 text "x" and its
    // terminator. A popup entry carries no id, so the next level starts straight after it. The
    // four zero bytes before the loop are the template header.
    for (int i = 0; i < 100; ++i)
        deep.insert(deep.end(), {MF_POPUP, 0, 'x', 0, 0, 0});
    EXPECT_EQ(plat::CreateMenuFromTemplate(deep.data(), deep.size()), nullptr);
}

// The calls form a chain in which each successful one reports the state left by the one before, so
// their order matters.
TEST(Menu, CheckAndEnableReturnThePreviousState)
{
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 10, "Ten");
    AppendMenuA(menu, MF_STRING | MF_GRAYED, 11, "Eleven");
    EXPECT_EQ(CheckMenuItem(menu, 10, MF_CHECKED), DWORD(MF_UNCHECKED));
    // Position 0 is item 10, checked by the line above.
    EXPECT_EQ(CheckMenuItem(menu, 0, MF_BYPOSITION | MF_UNCHECKED), DWORD(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 99, MF_CHECKED), DWORD(-1));
    // Item 11 was appended grayed. The next two calls then see enabled and disabled in turn, the
    // last one reaching the same item by position 1.
    EXPECT_EQ(EnableMenuItem(menu, 11, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, 11, MF_DISABLED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, 1, MF_BYPOSITION | MF_ENABLED), MF_DISABLED);
    EXPECT_EQ(EnableMenuItem(menu, 99, MF_ENABLED), -1);
    DestroyMenu(menu);
}

// All five items start checked, so the test shows which marks are cleared as well as which one is
// set.
TEST(Menu, RadioCheckMarksOneItemOfTheRange)
{
    HMENU menu = CreatePopupMenu();
    for (UINT id = 20; id < 25; ++id)
        AppendMenuA(menu, MF_STRING | MF_CHECKED, id, "item");
    // Within 21 to 23 only 22 stays checked and becomes a radio item. Items 20 and 24 lie outside
    // the range and keep their plain check.
    EXPECT_TRUE(CheckMenuRadioItem(menu, 21, 23, 22, MF_BYCOMMAND));
    std::vector<UINT> states;
    for (UINT id = 20; id < 25; ++id)
        states.push_back(GetMenuState(menu, id, MF_BYCOMMAND));
    EXPECT_EQ(states, (std::vector<UINT>{MF_CHECKED, 0, MF_CHECKED | MFT_RADIOCHECK, 0, MF_CHECKED}));
    EXPECT_TRUE(CheckMenuRadioItem(menu, 0, 4, 4, MF_BYPOSITION));
    // Item 22 loses its check to item 24 but keeps the radio type, which is separate from the
    // checked state.
    EXPECT_EQ(GetMenuState(menu, 22, MF_BYCOMMAND), UINT(MFT_RADIOCHECK));
    EXPECT_EQ(GetMenuState(menu, 24, MF_BYCOMMAND), UINT(MF_CHECKED | MFT_RADIOCHECK));
    // The range fails because its last id, 99, is not in the menu.
    EXPECT_FALSE(CheckMenuRadioItem(menu, 20, 99, 21, MF_BYCOMMAND));
    DestroyMenu(menu);
}

TEST(Menu, InsertModifyRemoveAndDeleteWorkByPositionAndByCommandInSubmenus)
{
    HMENU bar = CreateMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 31, "Thirty-one");
    // With MF_POPUP the id argument carries the submenu's handle, and the submenu then belongs to
    // bar.
    AppendMenuA(bar, MF_POPUP, UINT_PTR(sub), "&Sub");
    AppendMenuA(bar, MF_STRING, 40, "Forty");
    EXPECT_TRUE(InsertMenuA(bar, 31, MF_BYCOMMAND | MF_STRING, 30, "Thirty")); // before 31, inside sub
    EXPECT_EQ(Text(sub, 0, MF_BYPOSITION), "Thirty");
    EXPECT_TRUE(InsertMenuA(bar, UINT(-1), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr)); // -1 appends
    EXPECT_EQ(GetMenuState(bar, 2, MF_BYPOSITION), UINT(MF_SEPARATOR));
    // Finds 30 inside sub although the call names bar, and gives the item a new id, so the old one
    // is no longer found.
    EXPECT_TRUE(ModifyMenuA(bar, 30, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 32, "Thirty-two"));
    EXPECT_EQ(GetMenuState(bar, 32, MF_BYCOMMAND), UINT(MF_CHECKED));
    EXPECT_EQ(GetMenuState(bar, 30, MF_BYCOMMAND), UINT(-1));

    // Removing only detaches the submenu, which is why the same handle can be inserted again
    // below.
    EXPECT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION)); // the submenu survives removal...
    EXPECT_TRUE(IsMenu(sub));
    EXPECT_TRUE(InsertMenuA(bar, 0, MF_BYPOSITION | MF_POPUP, UINT_PTR(sub), "&Sub"));
    EXPECT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION)); // ...but not deletion
    EXPECT_FALSE(IsMenu(sub));
    // Item 40 and the separator remain, so the popup appended next lands at position 2.
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_FALSE(DeleteMenu(bar, 77, MF_BYCOMMAND));

    HMENU other = CreatePopupMenu();
    AppendMenuA(bar, MF_POPUP, UINT_PTR(other), "Other");
    EXPECT_TRUE(ModifyMenuA(bar, 2, MF_BYPOSITION | MF_STRING, 50, "Fifty")); // replaces the popup
    EXPECT_FALSE(IsMenu(other));
    // The handle died when its item was replaced, and a dead menu cannot be attached.
    EXPECT_FALSE(AppendMenuA(bar, MF_POPUP, UINT_PTR(other), "stale handle"));
    DestroyMenu(bar);
    EXPECT_FALSE(IsMenu(bar));
    // A destroyed menu reports -1, not the 0 of an empty one.
    EXPECT_EQ(GetMenuItemCount(bar), -1);
}

TEST(Menu, ItemInfoReadsAndWritesEveryFieldInBothCharacterSets)
{
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    MENUITEMINFOW insert = {sizeof insert};
    // Names the fields the insert reads; a field set below without its bit here would be ignored.
    insert.fMask = MIIM_STRING | MIIM_ID | MIIM_DATA | MIIM_SUBMENU | MIIM_STATE | MIIM_BITMAP | MIIM_CHECKMARKS;
    insert.dwTypeData = const_cast<LPWSTR>(L"Größe");
    insert.wID = 60;
    insert.dwItemData = 0xABCD;
    insert.hSubMenu = sub;
    insert.fState = MFS_DEFAULT;
    // These handles are made-up numbers, different from one another so that a mix-up of the three
    // fields would show.
    insert.hbmpItem = reinterpret_cast<HBITMAP>(0x1230);
    insert.hbmpChecked = reinterpret_cast<HBITMAP>(0x1240);
    insert.hbmpUnchecked = reinterpret_cast<HBITMAP>(0x1250);
    ASSERT_TRUE(InsertMenuItemW(menu, 0, TRUE, &insert));

    MENUITEMINFOA get = {sizeof get, MIIM_STRING};
    ASSERT_TRUE(GetMenuItemInfoA(menu, 0, TRUE, &get));
    EXPECT_EQ(get.cch, 7u); // with no buffer: the length in bytes of UTF-8
    // Five bytes leave four for text beside the terminator. G and r take one each and ö takes two,
    // so ß no longer fits.
    char small[5];
    get.dwTypeData = small;
    get.cch = sizeof small;
    ASSERT_TRUE(GetMenuItemInfoA(menu, 0, TRUE, &get));
    EXPECT_STREQ(small, "Grö"); // cut at a character boundary and terminated
    EXPECT_EQ(get.cch, 4u);

    MENUITEMINFOA all = {sizeof all, MIIM_ID | MIIM_DATA | MIIM_SUBMENU | MIIM_STATE | MIIM_BITMAP | MIIM_CHECKMARKS};
    ASSERT_TRUE(GetMenuItemInfoA(menu, 60, FALSE, &all));
    EXPECT_EQ(all.wID, 60u);
    EXPECT_EQ(all.dwItemData, 0xABCDu);
    EXPECT_EQ(all.hSubMenu, sub);
    EXPECT_EQ(all.fState, UINT(MFS_DEFAULT));
    EXPECT_EQ(all.hbmpItem, insert.hbmpItem);
    EXPECT_EQ(all.hbmpChecked, insert.hbmpChecked);
    EXPECT_EQ(all.hbmpUnchecked, insert.hbmpUnchecked);

    // Written through the narrow call and read back through the wide one, to show that both work
    // on the same stored text.
    MENUITEMINFOA set = {sizeof set, MIIM_FTYPE | MIIM_STRING};
    set.fType = MFT_RADIOCHECK | MFT_MENUBREAK;
    set.dwTypeData = const_cast<LPSTR>("Renamed");
    ASSERT_TRUE(SetMenuItemInfoA(menu, 0, TRUE, &set));
    wchar_t wide[16];
    MENUITEMINFOW w = {sizeof w, MIIM_STRING | MIIM_FTYPE};
    w.dwTypeData = wide;
    // Must hold the buffer's capacity before the call, counted here in wide characters.
    w.cch = 16;
    ASSERT_TRUE(GetMenuItemInfoW(menu, 0, TRUE, &w));
    EXPECT_EQ(std::wstring(wide), L"Renamed");
    EXPECT_EQ(w.fType, UINT(MFT_RADIOCHECK | MFT_MENUBREAK));

    // A wrong structure size is refused before the item matters: position 0 does exist.
    MENUITEMINFOA bad = {sizeof bad - 1, MIIM_ID};
    EXPECT_FALSE(GetMenuItemInfoA(menu, 0, TRUE, &bad));
    // Here the structure is valid and only the position is wrong, as the menu has a single item.
    EXPECT_FALSE(GetMenuItemInfoA(menu, 5, TRUE, &all));
    DestroyMenu(menu);
}

TEST(Menu, DefaultItemIsUniqueAndHonoursTheLookupFlags)
{
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 71, "Inner");
    AppendMenuA(menu, MF_STRING, 70, "Seventy");
    AppendMenuA(menu, MF_POPUP, UINT_PTR(sub), "Sub");
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), UINT(-1));
    EXPECT_TRUE(SetMenuDefaultItem(menu, 70, FALSE));
    // TRUE makes 1 a position, which is the popup. Item 70 loses its default state, as the zero
    // state below confirms.
    EXPECT_TRUE(SetMenuDefaultItem(menu, 1, TRUE)); // moves the default
    EXPECT_EQ(GetMenuDefaultItem(menu, TRUE, 0), 1u);
    EXPECT_EQ(GetMenuState(menu, 70, MF_BYCOMMAND), 0u);
    SetMenuDefaultItem(sub, 71, FALSE);
    // The default of menu is the popup itself, so the flag makes the search go on into sub and
    // return its default, 71.
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, GMDI_GOINTOPOPUPS), 71u);
    EXPECT_FALSE(SetMenuDefaultItem(menu, 71, FALSE)); // only the menu's own items
    SetMenuDefaultItem(menu, 70, FALSE);
    EnableMenuItem(menu, 70, MF_GRAYED);
    // A grayed default is passed over unless GMDI_USEDISABLED asks for it.
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), UINT(-1));
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED), 70u);
    // An id of -1 clears the default. The check after it uses GMDI_USEDISABLED so that a grayed
    // default still in place would be found.
    EXPECT_TRUE(SetMenuDefaultItem(menu, UINT(-1), FALSE));
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED), UINT(-1));
    DestroyMenu(menu);
}

TEST(Menu, BitmapAndOwnerDrawItemsKeepTheirHandleAndData)
{
    HMENU menu = CreatePopupMenu();
    auto bitmap = reinterpret_cast<HBITMAP>(0x4440);
    // The text argument carries a bitmap handle here, and the application's own value for the
    // owner-drawn item below.
    AppendMenuA(menu, MF_BITMAP, 80, reinterpret_cast<LPCSTR>(bitmap));
    AppendMenuA(menu, MF_OWNERDRAW, 81, reinterpret_cast<LPCSTR>(0x5550));
    // MIIM_TYPE returns the type together with its content, so dwTypeData holds the bitmap handle
    // instead of a text pointer.
    MENUITEMINFOA info = {sizeof info, MIIM_TYPE};
    ASSERT_TRUE(GetMenuItemInfoA(menu, 80, FALSE, &info));
    EXPECT_EQ(info.fType, UINT(MFT_BITMAP));
    EXPECT_EQ(reinterpret_cast<HBITMAP>(info.dwTypeData), bitmap);
    MENUITEMINFOA data = {sizeof data, MIIM_DATA | MIIM_FTYPE};
    ASSERT_TRUE(GetMenuItemInfoA(menu, 81, FALSE, &data));
    EXPECT_EQ(data.fType, UINT(MFT_OWNERDRAW));
    EXPECT_EQ(data.dwItemData, 0x5550u);
    // A bitmap item has no text, so its length is 0.
    EXPECT_EQ(GetMenuStringA(menu, 80, nullptr, 0, MF_BYCOMMAND), 0);
    DestroyMenu(menu);
}

} // namespace
