// The Lua object inspector against real Lua: its sheets, the texts of keys and values, tables read
// when opened by the keys their items keep, and the Globals sheet read again when chosen.
#include "app/ScriptInspector.h"
#include "engine/Engine.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/platform/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Entries = std::multiset<std::pair<std::string, std::string>>;

// Each test starts with known Lua globals and an inspector inside a host window. Tests open items
// with Open or by real clicks, then compare whole branches through Children.
class InspectorTest : public apptest::EditorFixture
{
protected:
    void SetUp() override
    {
        apptest::EditorFixture::SetUp();
        // The tables are built to collide. Lev has both the number 10 and the string '10' as keys,
        // and a real key named Functions beside a function, which brings in the group of the same
        // name. Game has _Class and _Name, the tables inside Lev have neither, and Player is nil.
        ASSERT_TRUE(GScript->DoText("Game = { _Class = 'CGame', _Name = 'game', level = 3, paused = false, "
                                    "title = 'Hollow', Start = function() end, Stop = function() end, "
                                    "worker = coroutine.create(function() end) }\n"
                                    "Lev = { [10] = { a = 1 }, ['10'] = { b = 2 }, [1.5] = 'one and a half', "
                                    "Functions = { inner = true }, Load = function() end, big = 1e300, "
                                    "nested = { x = 1 }, [true] = 'yes' }\n"
                                    "GObjects = { }\nEntityToObject = { }\nPlayer = nil"));
        // The host must exist first, because the inspector is created as its child.
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                                    nullptr));
        ASSERT_TRUE(m_inspector.Create(WS_VISIBLE, CRect(0, 0, 600, 400), &m_host, 100));
        apptest::PumpMessages();
    }
    void TearDown() override
    {
        // Windows go in the reverse order of their creation, and the base fixture goes last
        // because they were built on top of it.
        m_inspector.DestroyWindow();
        m_host.DestroyWindow();
        apptest::EditorFixture::TearDown();
    }
    CNewTreeListCtrl& Tree(int sheet) { return m_inspector.GetSheet(sheet).GetTree(); }
    CNewTreeListCtrl& Main() { return Tree(CScriptInspector::sheetMain); }
    // The result is a multiset: the order of Lua keys does not matter, but two items with the same
    // texts still count as two. TVI_ROOT is a marker and not an item, so the top level starts from
    // GetRootItem. A branch without children gives an empty set.
    Entries Children(CNewTreeListCtrl& tree, HTREEITEM parent)
    {
        Entries entries;
        for (HTREEITEM h = parent == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(parent); h;
             h = tree.GetNextSiblingItem(h))
            entries.insert({tree.GetItemText(h, 0).GetString(), tree.GetItemText(h, 1).GetString()});
        return entries;
    }
    // The child with that key (and value, where two keys read alike).
    HTREEITEM Find(CNewTreeListCtrl& tree, HTREEITEM parent, const std::string& key, const char* value = nullptr)
    {
        for (HTREEITEM h = parent == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(parent); h;
             h = tree.GetNextSiblingItem(h))
            if (key == tree.GetItemText(h, 0).GetString() && (!value || value == tree.GetItemText(h, 1)))
                return h;
        // This marks the test as failed but does not stop it, so the caller goes on with a null
        // item.
        ADD_FAILURE() << "no item " << key;
        return nullptr;
    }
    // Opens an item as a click on its button does.
    HTREEITEM Open(CNewTreeListCtrl& tree, HTREEITEM item)
    {
        // The branch is read before it is expanded; until then an unopened table holds only its
        // empty placeholder child.
        CScriptInspector::RefreshBranch(&tree, item);
        tree.Expand(item, TVE_EXPAND);
        return item;
    }
    static std::string Fixed(double v)
    {
        // The first call only measures. 1e300 needs 301 digits, a point and 6 decimals, 308
        // characters in all, so a small fixed buffer would not do; the added 1 is for the
        // terminating zero.
        std::vector<char> text(std::snprintf(nullptr, 0, "%f", v) + 1);
        std::snprintf(text.data(), text.size(), "%f", v);
        return text.data();
    }

    // Declared before the inspector, so the host object is destroyed after its child.
    CWnd m_host;
    CScriptInspector m_inspector;
};

TEST_F(InspectorTest, FourSheetsWithNameAndValueColumnsAndTheMainObjects)
{
    ASSERT_EQ(m_inspector.GetTabCount(), 4);
    const char* labels[] = {"Main", "Globals", "Locals", "Watch"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_STREQ(m_inspector.GetTabItem(i)->szTabLabel, labels[i]);
        CTLFrame& sheet = m_inspector.GetSheet(i);
        // Sheets are numbered from 1211 to 1214, and the caption repeats the same number.
        EXPECT_EQ(sheet.GetDlgCtrlID(), 1211 + i);
        CString caption;
        sheet.GetWindowText(caption);
        EXPECT_EQ(std::string(caption), "Sheet " + std::to_string(1211 + i));
        EXPECT_EQ(m_inspector.GetTabWindow(i), &sheet);
        EXPECT_EQ(sheet.GetTree().GetColumnWidth(0), 150);
        EXPECT_EQ(sheet.GetTree().GetColumnWidth(1), 300);
        char text[32] = {};
        HDITEM item = {};
        // The header copies its text into the caller's buffer, so mask, pointer and size must be
        // set before GetItem.
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        sheet.GetHeader().GetItem(1, &item);
        EXPECT_STREQ(text, "Value");
    }
    EXPECT_EQ(m_inspector.GetSelectedTab(), 0);
    EXPECT_TRUE(m_inspector.GetSheet(0).IsWindowVisible());
    EXPECT_FALSE(m_inspector.GetSheet(1).IsWindowVisible());

    // Player is listed with its label although the global is nil, so the five names do not depend
    // on what the script has defined.
    EXPECT_EQ(Children(Main(), TVI_ROOT), (Entries{{"EntityToObject", "{...}"},
                                                   {"Game", "{...}"},
                                                   {"GObjects", "{Collection}"},
                                                   {"Lev", "{CLevel}"},
                                                   {"Player", "{CActor}"}}));
    // No table has been read yet: even the empty GObjects and the nil Player have this child.
    for (HTREEITEM h = Main().GetRootItem(); h; h = Main().GetNextSiblingItem(h))
        EXPECT_EQ(Children(Main(), h), (Entries{{"", ""}})) << "one empty child, for the button";
    EXPECT_EQ(Tree(CScriptInspector::sheetLocals).GetCount(), 0u);
    EXPECT_EQ(Tree(CScriptInspector::sheetWatch).GetCount(), 0u);
}

TEST_F(InspectorTest, OpeningATableShowsItsValuesAndGathersItsFunctions)
{
    HTREEITEM game = Find(Main(), TVI_ROOT, "Game");
    // By a click on its button, as the user opens it.
    Main().SelectItem(game);
    CRect row;
    Main().GetItemRect(game, &row, FALSE);
    // The button's place depends on the indent, so the middle of the row is probed pixel by pixel
    // until the hit test reports it. The loop stops after one click, since a second would close
    // the item again.
    for (int x = 0; x < 40; ++x)
    {
        UINT flags = 0;
        if (Main().HitTest(CPoint(x, row.CenterPoint().y), &flags) == game && (flags & TVHT_ONITEMBUTTON))
        {
            vextest::ClickAt(Main(), x, row.CenterPoint().y);
            break;
        }
    }
    // This also fails when the probe found no button, as nothing was clicked then.
    EXPECT_TRUE(Main().GetItemState(game, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(Children(Main(), game), (Entries{{"_Class", "CGame"},
                                               {"_Name", "game"},
                                               {"level", "3.000000"},
                                               {"paused", "false"},
                                               {"title", "Hollow"},
                                               {"worker", "???"},
                                               {"Functions", "{...}"}}));
    HTREEITEM functions = Find(Main(), game, "Functions");
    // The group was filled together with its table, so its children are there before it is opened.
    EXPECT_EQ(Children(Main(), functions), (Entries{{"Start", "function"}, {"Stop", "function"}}));
    // Opening the group reads its functions again, nothing else.
    Open(Main(), functions);
    EXPECT_EQ(Children(Main(), functions), (Entries{{"Start", "function"}, {"Stop", "function"}}));
    // A second opening reads the table afresh.
    ASSERT_TRUE(GScript->DoText("Game.level = 4; Game.title = nil"));
    Open(Main(), game);
    // A count of exactly 1 shows that the old children were replaced and not added to.
    EXPECT_EQ(Children(Main(), game).count({"level", "4.000000"}), 1u);
    EXPECT_EQ(Children(Main(), game).count({"title", "Hollow"}), 0u);
}

TEST_F(InspectorTest, ValuesKeysAndTablesWithoutNames)
{
    HTREEITEM lev = Open(Main(), Find(Main(), TVI_ROOT, "Lev"));
    // The number key 10 reads like the string "10", without decimals, while 1.5 reads as 1.500000.
    // Tables without names show {...-...}, which tells the real Functions key apart from the group
    // with {...}.
    EXPECT_EQ(Children(Main(), lev), (Entries{{"10", "{...-...}"},
                                              {"10", "{...-...}"},
                                              {"1.500000", "one and a half"},
                                              {"Functions", "{...-...}"},
                                              {"Functions", "{...}"},
                                              {"big", Fixed(1e300)},
                                              {"nested", "{...-...}"},
                                              {"true", "yes"}}));
    // Guards the expected text itself: the long number must appear in full, not cut to a usual
    // buffer size.
    EXPECT_GT(Fixed(1e300).size(), 300u);

    // The string key "10" and the number key 10 each lead to their own table.
    HTREEITEM first = Main().GetChildItem(lev);
    std::vector<Entries> tens;
    // Opening an item changes only what lies below it, so moving on to the next sibling stays
    // valid.
    for (HTREEITEM h = first; h; h = Main().GetNextSiblingItem(h))
        if (Main().GetItemText(h, 0) == "10")
            tens.push_back(Children(Main(), Open(Main(), h)));
    // The two items may come in either order; sorting puts the table with "a" before the one with
    // "b".
    std::sort(tens.begin(), tens.end());
    EXPECT_EQ(tens, (std::vector<Entries>{{{"a", "1.000000"}}, {{"b", "2.000000"}}}));

    // The real key "Functions" is a table like any other; the group holds Load.
    HTREEITEM real = Open(Main(), Find(Main(), lev, "Functions", "{...-...}"));
    EXPECT_EQ(Children(Main(), real), (Entries{{"inner", "true"}}));
    HTREEITEM group = Find(Main(), lev, "Functions", "{...}");
    EXPECT_EQ(Children(Main(), group), (Entries{{"Load", "function"}}));

    // A table inside a table, by the keys all the way down.
    HTREEITEM nested = Open(Main(), Find(Main(), lev, "nested"));
    EXPECT_EQ(Children(Main(), nested), (Entries{{"x", "1.000000"}}));
}

TEST_F(InspectorTest, OpeningANilGlobalLeavesNoChildren)
{
    // Opening must take away the placeholder even when there is no table to read.
    HTREEITEM player = Open(Main(), Find(Main(), TVI_ROOT, "Player"));
    EXPECT_EQ(Main().GetChildItem(player), nullptr);
    HTREEITEM objects = Open(Main(), Find(Main(), TVI_ROOT, "GObjects"));
    EXPECT_EQ(Main().GetChildItem(objects), nullptr) << "an empty table";
}

TEST_F(InspectorTest, APointerKeyShowsAsPtr)
{
    // The C API is used because plain Lua code cannot make a light userdata. Only the address of
    // marker matters.
    lua_State* L = GScript->GetState();
    static int marker = 0;
    lua_getglobal(L, "EntityToObject");
    lua_pushlightuserdata(L, &marker);
    lua_newtable(L);
    // Table, key and value lie on the stack in that order, so the table is at -3. The call pops
    // key and value, and the pop below removes the table, leaving the stack as it was.
    lua_settable(L, -3);
    lua_pop(L, 1);
    HTREEITEM entities = Open(Main(), Find(Main(), TVI_ROOT, "EntityToObject"));
    EXPECT_EQ(Children(Main(), entities), (Entries{{"ptr", "???"}}));
}

TEST_F(InspectorTest, TheGlobalsSheetIsReadAgainAndSortedWhenChosen)
{
    CNewTreeListCtrl& globals = Tree(CScriptInspector::sheetGlobals);
    // The sheet stays empty until it is chosen for the first time.
    EXPECT_EQ(globals.GetCount(), 0u);
    // Chooses a tab by clicking its centre. The tab's rectangle does not include scrolling, so the
    // offset is subtracted across, and the top of the tab row is added downwards.
    const auto choose = [&](int tab)
    {
        const CRect rc = m_inspector.GetTabRect(tab);
        const int row = m_inspector.GetTabRowTop();
        vextest::ClickAt(m_inspector, rc.left + rc.Width() / 2 - m_inspector.GetScrollOffset(), row + rc.Height() / 2);
    };
    choose(CScriptInspector::sheetGlobals);
    ASSERT_EQ(m_inspector.GetSelectedTab(), CScriptInspector::sheetGlobals);
    EXPECT_EQ(Find(globals, TVI_ROOT, "Game") != nullptr, true);
    std::vector<std::string> names;
    for (HTREEITEM h = globals.GetRootItem(); h; h = globals.GetNextSiblingItem(h))
        names.push_back(globals.GetItemText(h, 0).GetString());
    // The order ignores case, so the check has to compare the same way; a plain string comparison
    // would put all capitals first.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                               [](const std::string& a, const std::string& b)
                               { return CString(a.c_str()).CompareNoCase(b.c_str()) < 0; }));
    // The name is absent before the script sets it, so finding it later proves a new reading.
    EXPECT_EQ(std::count(names.begin(), names.end(), "zzz_new"), 0);

    ASSERT_TRUE(GScript->DoText("zzz_new = 'fresh'"));
    // Going to another sheet first makes the next click a real change of tab.
    choose(CScriptInspector::sheetMain);
    choose(CScriptInspector::sheetGlobals);
    EXPECT_EQ(Children(globals, TVI_ROOT).count({"zzz_new", "fresh"}), 1u);
    // The index given for a null item serves as the end of the list, so one less is the last item.
    EXPECT_EQ(globals.GetItemText(globals.GetItemByIndex(globals.GetItemIndex(nullptr) - 1), 0), "zzz_new")
        << "last in the order";
}

} // namespace
