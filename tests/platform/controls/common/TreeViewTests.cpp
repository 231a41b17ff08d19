// Tree views ("SysTreeView32"): the item model, navigation codes, selection and expansion with
// their notifications, hit tests and rectangles, scrolling, mouse and keys, sorting, label
// editing, custom draw and the painted selection.
#include "tests/support/platform/ControlTestSupport.h"

#include <functional>
#include <map>
#include <random>
#include <sstream>

using namespace ctltest;

namespace
{

// Test items are named; notifications are written down with those names.
std::map<HTREEITEM, std::string>& Names()
{
    static std::map<HTREEITEM, std::string> names;
    return names;
}
std::string NameOf(HTREEITEM h)
{
    if (!h)
        return "-";
    auto it = Names().find(h);
    return it == Names().end() ? "?" : it->second;
}

// "code old>new action" for the NMTREEVIEW notifications.
std::string DescribeTreeView(NMHDR* hdr)
{
    auto* nm = reinterpret_cast<NMTREEVIEW*>(hdr);
    std::ostringstream os;
    os << NameOf(nm->itemOld.hItem) << ">" << NameOf(nm->itemNew.hItem) << " a" << nm->action;
    return os.str();
}

class TreeView : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        Names().clear();
        for (UINT code : {TVN_SELCHANGING, TVN_SELCHANGED, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED, TVN_DELETEITEM,
                          TVN_BEGINDRAG, TVN_BEGINRDRAG, TVN_SINGLEEXPAND})
            S().answers[code] = [](NMHDR* hdr, std::string& d)
            {
                d = DescribeTreeView(hdr);
                return 0;
            };
    }
    HWND MakeTree(DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, int cx = 200, int cy = 160)
    {
        HWND tree = Child(WC_TREEVIEW, style, 10, 10, cx, cy);
        EXPECT_NE(tree, nullptr);
        SendMessage(tree, TVM_SETITEMHEIGHT, 16, 0);
        SendMessage(tree, TVM_SETINDENT, 20, 0);
        return tree;
    }
    static HTREEITEM Add(HWND tree, const char* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST,
                         LPARAM param = 0)
    {
        TVINSERTSTRUCT is{};
        is.hParent = parent;
        is.hInsertAfter = after;
        is.item.mask = TVIF_TEXT | TVIF_PARAM;
        is.item.pszText = const_cast<char*>(text);
        is.item.lParam = param;
        auto h = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&is)));
        if (h)
            Names()[h] = text;
        return h;
    }
    static HTREEITEM Next(HWND tree, UINT code, HTREEITEM h = nullptr)
    {
        return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(h)));
    }
    static std::string Text(HWND tree, HTREEITEM h)
    {
        char buffer[64] = {};
        TVITEM item{};
        item.mask = TVIF_TEXT;
        item.hItem = h;
        item.pszText = buffer;
        item.cchTextMax = sizeof(buffer);
        return SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)) ? buffer : "<fail>";
    }
    static UINT State(HWND tree, HTREEITEM h, UINT mask = 0xFFFF)
    {
        return static_cast<UINT>(SendMessage(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(h), mask));
    }
    static BOOL Expand(HWND tree, HTREEITEM h, UINT code = TVE_EXPAND)
    {
        return static_cast<BOOL>(SendMessage(tree, TVM_EXPAND, code, reinterpret_cast<LPARAM>(h)));
    }
    static BOOL Select(HWND tree, HTREEITEM h, UINT code = TVGN_CARET)
    {
        return static_cast<BOOL>(SendMessage(tree, TVM_SELECTITEM, code, reinterpret_cast<LPARAM>(h)));
    }
    static RECT ItemRect(HWND tree, HTREEITEM h, BOOL label)
    {
        RECT rc{};
        *reinterpret_cast<HTREEITEM*>(&rc) = h;
        if (!SendMessage(tree, TVM_GETITEMRECT, label, reinterpret_cast<LPARAM>(&rc)))
            return RECT{-1, -1, -1, -1};
        return rc;
    }
    static std::pair<std::string, UINT> Hit(HWND tree, int x, int y)
    {
        TVHITTESTINFO info{};
        info.pt = POINT{x, y};
        auto h = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
        EXPECT_EQ(h, info.hItem);
        return {NameOf(h), info.flags};
    }
    // A small tree: A (A1, A2 (A2a)), B, C.
    struct Small
    {
        HTREEITEM a, a1, a2, a2a, b, c;
    };
    Small MakeSmall(HWND tree)
    {
        Small s{};
        s.a = Add(tree, "A", TVI_ROOT, TVI_LAST, 1);
        s.b = Add(tree, "B", TVI_ROOT, TVI_LAST, 2);
        s.c = Add(tree, "C", TVI_ROOT, TVI_LAST, 3);
        s.a1 = Add(tree, "A1", s.a, TVI_LAST, 11);
        s.a2 = Add(tree, "A2", s.a, TVI_LAST, 12);
        s.a2a = Add(tree, "A2a", s.a2, TVI_LAST, 121);
        return s;
    }
};

} // namespace

TEST_F(TreeView, InsertsAtEveryPlaceKeepTheOrderAndTheScrollRange)
{
    // A model of the items (children in order) against the control, under random insertions at the
    // front, at the end and after a sibling, expansions (partial ones too) and deletions. The vertical
    // range, set as each item goes in or shows, must count the items shown before anything walks the
    // display order.
    HWND tree = MakeTree();
    std::map<HTREEITEM, std::vector<HTREEITEM>> kids; // nullptr: the root's
    std::map<HTREEITEM, HTREEITEM> parentOf;
    std::vector<HTREEITEM> all;
    std::mt19937 rng(5);
    auto expanded = [&](HTREEITEM h)
    { return (SendMessage(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(h), TVIS_EXPANDED) & TVIS_EXPANDED) != 0; };
    std::function<void(HTREEITEM, std::vector<HTREEITEM>&)> shown = [&](HTREEITEM p, std::vector<HTREEITEM>& out)
    {
        for (HTREEITEM c : kids[p])
        {
            out.push_back(c);
            if (expanded(c))
                shown(c, out);
        }
    };
    std::function<void(HTREEITEM)> forget = [&](HTREEITEM h)
    {
        for (HTREEITEM c : kids[h])
            forget(c);
        kids.erase(h);
        std::erase(all, h);
    };
    for (int step = 0; step < 500; ++step)
    {
        const int op = int(rng() % 10);
        if (op < 7 || all.empty())
        {
            HTREEITEM parent = all.empty() || rng() % 3 == 0 ? nullptr : all[rng() % all.size()];
            auto& list = kids[parent];
            HTREEITEM after = TVI_LAST;
            size_t at = list.size();
            if (const unsigned where = rng() % 3; where == 0)
                after = TVI_FIRST, at = 0;
            else if (where == 1 && !list.empty())
                at = rng() % list.size(), after = list[at++];
            const std::string name = "i" + std::to_string(step);
            HTREEITEM h = Add(tree, name.c_str(), parent ? parent : TVI_ROOT, after);
            ASSERT_TRUE(h);
            list.insert(list.begin() + long(at), h);
            parentOf[h] = parent;
            all.push_back(h);
        }
        else if (op < 9)
        {
            // A partial expansion expands again an item already expanded.
            HTREEITEM h = all[rng() % all.size()];
            const UINT code = rng() % 4 == 0 ? TVE_EXPAND | TVE_EXPANDPARTIAL : TVE_TOGGLE;
            SendMessage(tree, TVM_EXPAND, code, reinterpret_cast<LPARAM>(h));
        }
        else
        {
            HTREEITEM h = all[rng() % all.size()];
            ASSERT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(h)));
            std::erase(kids[parentOf[h]], h);
            forget(h);
        }
        std::vector<HTREEITEM> expected;
        shown(nullptr, expected);
        SCROLLINFO si{sizeof(si), SIF_RANGE};
        GetScrollInfo(tree, SB_VERT, &si);
        ASSERT_EQ(si.nMax, std::max(0, int(expected.size()) - 1)) << "step " << step;
        if (step % 5 == 4)
        {
            std::vector<HTREEITEM> walked;
            for (HTREEITEM h = Next(tree, TVGN_ROOT); h; h = Next(tree, TVGN_NEXTVISIBLE, h))
                walked.push_back(h);
            ASSERT_EQ(walked, expected) << "step " << step;
        }
    }
}

TEST_F(TreeView, InsertionBuildsTheHierarchyThatEveryNavigationCodeWalks)
{
    HWND tree = MakeTree();
    Small s = MakeSmall(tree);
    // TVI_FIRST, after a given sibling, and sorted insertion.
    HTREEITEM first = Add(tree, "first", TVI_ROOT, TVI_FIRST);
    HTREEITEM afterB = Add(tree, "afterB", TVI_ROOT, s.b);
    HTREEITEM k = Add(tree, "k", s.c, TVI_SORT);
    HTREEITEM d = Add(tree, "D", s.c, TVI_SORT);
    HTREEITEM m = Add(tree, "m", s.c, TVI_SORT);
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 11);

    EXPECT_EQ(Next(tree, TVGN_ROOT), first);
    EXPECT_EQ(Next(tree, TVGN_NEXT, first), s.a);
    EXPECT_EQ(Next(tree, TVGN_NEXT, s.b), afterB);
    EXPECT_EQ(Next(tree, TVGN_PREVIOUS, s.c), afterB);
    EXPECT_EQ(Next(tree, TVGN_PREVIOUS, first), nullptr);
    EXPECT_EQ(Next(tree, TVGN_CHILD, s.c), d);
    EXPECT_EQ(Next(tree, TVGN_NEXT, d), k);
    EXPECT_EQ(Next(tree, TVGN_NEXT, k), m);
    EXPECT_EQ(Next(tree, TVGN_CHILD, TVI_ROOT), first);
    EXPECT_EQ(Next(tree, TVGN_PARENT, s.a2a), s.a2);
    EXPECT_EQ(Next(tree, TVGN_PARENT, s.a), nullptr);

    // Visible order follows expansion; collapsed children are not visible.
    EXPECT_EQ(Next(tree, TVGN_NEXTVISIBLE, s.a), s.b);
    EXPECT_EQ(Next(tree, TVGN_NEXTVISIBLE, s.a1), nullptr);
    EXPECT_EQ(Next(tree, TVGN_LASTVISIBLE), s.c);
    ASSERT_TRUE(Expand(tree, s.a));
    ASSERT_TRUE(Expand(tree, s.a2));
    ASSERT_TRUE(Expand(tree, s.c));
    EXPECT_EQ(Next(tree, TVGN_NEXTVISIBLE, s.a), s.a1);
    EXPECT_EQ(Next(tree, TVGN_NEXTVISIBLE, s.a2a), s.b);
    EXPECT_EQ(Next(tree, TVGN_PREVIOUSVISIBLE, s.b), s.a2a);
    EXPECT_EQ(Next(tree, TVGN_LASTVISIBLE), m);
    EXPECT_EQ(Next(tree, TVGN_FIRSTVISIBLE), first);
    EXPECT_EQ(Next(tree, TVGN_CARET), nullptr);
    EXPECT_EQ(Next(tree, TVGN_DROPHILITE), nullptr);
    ASSERT_TRUE(Select(tree, s.b, TVGN_DROPHILITE));
    EXPECT_EQ(Next(tree, TVGN_DROPHILITE), s.b);
    EXPECT_EQ(State(tree, s.b, TVIS_DROPHILITED), static_cast<UINT>(TVIS_DROPHILITED));

    // A parent that is not an item, and handles of deleted items, find nothing.
    EXPECT_EQ(Add(tree, "bad", reinterpret_cast<HTREEITEM>(0x7777)), nullptr);
    ASSERT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(s.a2)));
    EXPECT_EQ(Next(tree, TVGN_NEXT, s.a2a), nullptr);
    EXPECT_EQ(Text(tree, s.a2), "<fail>");
    EXPECT_FALSE(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(s.a2)));
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 9);
}

TEST_F(TreeView, ItemFieldsAreReadAndWrittenByMaskAndCallbacksAskTheParent)
{
    HWND tree = MakeTree();
    TVINSERTSTRUCT is{};
    is.hParent = TVI_ROOT;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE | TVIF_CHILDREN;
    is.item.pszText = const_cast<char*>("Alpha");
    is.item.iImage = 3;
    is.item.iSelectedImage = 4;
    is.item.lParam = 77;
    is.item.state = TVIS_BOLD | INDEXTOSTATEIMAGEMASK(2);
    is.item.stateMask = TVIS_BOLD | TVIS_STATEIMAGEMASK;
    is.item.cChildren = 1;
    auto h = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&is)));
    ASSERT_NE(h, nullptr);

    char buffer[4];
    TVITEM item{};
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE | TVIF_CHILDREN;
    item.hItem = h;
    item.pszText = buffer;
    item.cchTextMax = sizeof(buffer);
    item.stateMask = 0xFFFF;
    ASSERT_TRUE(SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(buffer, "Alp"); // cut to the buffer, terminated
    EXPECT_EQ(item.iImage, 3);
    EXPECT_EQ(item.iSelectedImage, 4);
    EXPECT_EQ(item.lParam, 77);
    EXPECT_EQ(item.state, static_cast<UINT>(TVIS_BOLD | INDEXTOSTATEIMAGEMASK(2)));
    EXPECT_EQ(item.cChildren, 1); // announced, though it has none yet

    // Setting changes only what the mask names; state bits only under the state mask.
    TVITEM set{};
    set.mask = TVIF_TEXT | TVIF_STATE;
    set.hItem = h;
    set.pszText = const_cast<char*>("Beta");
    set.state = TVIS_EXPANDED;
    set.stateMask = TVIS_BOLD;
    ASSERT_TRUE(SendMessage(tree, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&set)));
    EXPECT_EQ(Text(tree, h), "Beta");
    EXPECT_EQ(State(tree, h), static_cast<UINT>(INDEXTOSTATEIMAGEMASK(2)));
    EXPECT_EQ(State(tree, h, TVIS_STATEIMAGEMASK), static_cast<UINT>(INDEXTOSTATEIMAGEMASK(2)));

    // Text and images from the parent, asked with TVN_GETDISPINFO each time they are needed.
    S().answers[TVN_GETDISPINFO] = [](NMHDR* hdr, std::string& d)
    {
        auto* di = reinterpret_cast<NMTVDISPINFO*>(hdr);
        d = std::to_string(di->item.mask) + ":" + std::to_string(di->item.lParam);
        if (di->item.mask & TVIF_TEXT)
            lstrcpyn(di->item.pszText, "from parent", di->item.cchTextMax);
        if (di->item.mask & TVIF_IMAGE)
            di->item.iImage = 9;
        return 0;
    };
    set = TVITEM{};
    set.mask = TVIF_TEXT | TVIF_IMAGE;
    set.hItem = h;
    set.pszText = LPSTR_TEXTCALLBACK;
    set.iImage = I_IMAGECALLBACK;
    ASSERT_TRUE(SendMessage(tree, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&set)));
    S().notes.clear();
    EXPECT_EQ(Text(tree, h), "from parent");
    item = TVITEM{};
    item.mask = TVIF_IMAGE;
    item.hItem = h;
    ASSERT_TRUE(SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.iImage, 9);
    ASSERT_EQ(S().notes.size(), 2u);
    EXPECT_EQ(S().notes[0].code, static_cast<UINT>(TVN_GETDISPINFO));
    EXPECT_EQ(S().notes[0].from, tree);
    EXPECT_EQ(S().notes[0].id, 100u);
    EXPECT_EQ(S().notes[0].wParam, 100u);
    EXPECT_EQ(S().Details(), (std::vector<std::string>{"1:77", "2:77"}));

    // A null item and an unknown handle fail.
    item.hItem = reinterpret_cast<HTREEITEM>(0x5555);
    EXPECT_FALSE(SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_FALSE(SendMessage(tree, TVM_GETITEM, 0, 0));
    EXPECT_FALSE(SendMessage(tree, TVM_SETITEM, 0, 0));
}

TEST_F(TreeView, CaretChangesAreAnnouncedAndARefusalKeepsTheOldCaret)
{
    HWND tree = MakeTree();
    Small s = MakeSmall(tree);
    ASSERT_TRUE(Select(tree, s.a));
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED}));
    EXPECT_EQ(S().Details(), (std::vector<std::string>{"->A a0", "->A a0"}));
    EXPECT_EQ(S().notes[0].from, tree);
    EXPECT_EQ(S().notes[0].id, 100u);
    EXPECT_EQ(State(tree, s.a, TVIS_SELECTED), static_cast<UINT>(TVIS_SELECTED));

    // Selecting the caret again says nothing.
    S().notes.clear();
    ASSERT_TRUE(Select(tree, s.a));
    EXPECT_TRUE(S().notes.empty());

    // The parent refuses: by message and by key, the caret stays.
    LPARAM seenParam = 0;
    S().answers[TVN_SELCHANGING] = [&](NMHDR* hdr, std::string& d)
    {
        d = DescribeTreeView(hdr);
        seenParam = reinterpret_cast<NMTREEVIEW*>(hdr)->itemNew.lParam;
        return 1;
    };
    EXPECT_FALSE(Select(tree, s.b));
    EXPECT_EQ(seenParam, 2);
    SetFocus(tree);
    S().notes.clear();
    Key(VK_DOWN);
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{TVN_KEYDOWN, TVN_SELCHANGING}));
    EXPECT_EQ(S().notes[1].detail, "A>B a2"); // TVC_BYKEYBOARD
    EXPECT_EQ(Next(tree, TVGN_CARET), s.a);
    EXPECT_EQ(State(tree, s.a, TVIS_SELECTED), static_cast<UINT>(TVIS_SELECTED));
    EXPECT_EQ(State(tree, s.b, TVIS_SELECTED), 0u);

    // Accepted, the old item loses its selected state; a hidden item's branch opens.
    S().answers.erase(TVN_SELCHANGING);
    ASSERT_TRUE(Select(tree, s.a2a));
    EXPECT_EQ(State(tree, s.a, TVIS_SELECTED), 0u);
    EXPECT_EQ(State(tree, s.a2, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
    EXPECT_EQ(Next(tree, TVGN_NEXTVISIBLE, s.a2), s.a2a);
    // A null caret removes the selection.
    ASSERT_TRUE(Select(tree, nullptr));
    EXPECT_EQ(Next(tree, TVGN_CARET), nullptr);
    EXPECT_EQ(State(tree, s.a2a, TVIS_SELECTED), 0u);
}

TEST_F(TreeView, ExpansionNotifiesOnceByMessageAndCollapsingBringsTheCaretUp)
{
    HWND tree = MakeTree();
    Small s = MakeSmall(tree);
    EXPECT_FALSE(Expand(tree, s.b)); // no children
    ASSERT_TRUE(Expand(tree, s.a));
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
    EXPECT_EQ(S().Details(), (std::vector<std::string>{"->A a2", "->A a2"}));
    EXPECT_EQ(State(tree, s.a, TVIS_EXPANDED | TVIS_EXPANDEDONCE),
              static_cast<UINT>(TVIS_EXPANDED | TVIS_EXPANDEDONCE));

    // Once expanded, messages collapse and expand it silently.
    S().notes.clear();
    ASSERT_TRUE(Expand(tree, s.a, TVE_TOGGLE));
    ASSERT_TRUE(Expand(tree, s.a, TVE_TOGGLE));
    EXPECT_TRUE(S().notes.empty());
    EXPECT_EQ(State(tree, s.a, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));

    // A refused expansion leaves the item closed.
    S().answers[TVN_ITEMEXPANDING] = [](NMHDR*, std::string&) { return 1; };
    EXPECT_FALSE(Expand(tree, s.a2));
    EXPECT_EQ(State(tree, s.a2, TVIS_EXPANDED), 0u);
    S().answers.erase(TVN_ITEMEXPANDING);

    // Partial expansion shows the children and keeps the plus sign.
    ASSERT_TRUE(Expand(tree, s.a2, TVE_EXPAND | TVE_EXPANDPARTIAL));
    EXPECT_EQ(State(tree, s.a2, TVIS_EXPANDED | TVIS_EXPANDPARTIAL),
              static_cast<UINT>(TVIS_EXPANDED | TVIS_EXPANDPARTIAL));
    EXPECT_EQ(Next(tree, TVGN_NEXTVISIBLE, s.a2), s.a2a);

    // Collapsing the branch that holds the caret moves the caret to the collapsed item.
    ASSERT_TRUE(Select(tree, s.a2a));
    S().notes.clear();
    ASSERT_TRUE(Expand(tree, s.a, TVE_COLLAPSE));
    EXPECT_EQ(Next(tree, TVGN_CARET), s.a);
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED}));
    EXPECT_EQ(S().notes[0].detail, "A2a>A a0");

    // Collapse-reset removes the children and forgets the first expansion.
    S().notes.clear();
    ASSERT_TRUE(Expand(tree, s.a, TVE_COLLAPSE | TVE_COLLAPSERESET));
    EXPECT_EQ(Next(tree, TVGN_CHILD, s.a), nullptr);
    EXPECT_EQ(S().Details(), (std::vector<std::string>{"A1>- a0", "A2a>- a0", "A2>- a0"}));
    EXPECT_EQ(State(tree, s.a, TVIS_EXPANDEDONCE), 0u);
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 3);
}

TEST_F(TreeView, DeletingNotifiesChildrenFirstAndTheCaretMovesToANeighbour)
{
    HWND tree = MakeTree();
    Small s = MakeSmall(tree);
    std::vector<LPARAM> params;
    S().answers[TVN_DELETEITEM] = [&](NMHDR* hdr, std::string& d)
    {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(hdr);
        d = NameOf(nm->itemOld.hItem);
        params.push_back(nm->itemOld.lParam);
        return 0;
    };
    ASSERT_TRUE(Select(tree, s.a2a));
    S().notes.clear();
    ASSERT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(s.a2)));
    // The caret goes to the previous sibling (there is no next), then the branch is deleted.
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED, TVN_DELETEITEM, TVN_DELETEITEM}));
    EXPECT_EQ(S().notes[2].detail, "A2a");
    EXPECT_EQ(S().notes[3].detail, "A2");
    EXPECT_EQ(params, (std::vector<LPARAM>{121, 12}));
    EXPECT_EQ(Next(tree, TVGN_CARET), s.a1);

    // An owner that deletes other items while hearing of a deletion is safe.
    S().answers[TVN_DELETEITEM] = [&](NMHDR* hdr, std::string& d)
    {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(hdr);
        d = NameOf(nm->itemOld.hItem);
        if (nm->itemOld.hItem == s.b)
            SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(s.c));
        return 0;
    };
    S().notes.clear();
    ASSERT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)));
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Next(tree, TVGN_CARET), nullptr);
    EXPECT_EQ(Next(tree, TVGN_ROOT), nullptr);
    std::vector<std::string> deleted = S().Details();
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<std::string>{"A", "A1", "B", "C"}));

    // Destroying the control tells the owner of every item left.
    Add(tree, "X");
    S().notes.clear();
    DestroyWindow(tree);
    EXPECT_EQ(S().Details(), (std::vector<std::string>{"X"}));
}

TEST_F(TreeView, RectanglesAndHitTestsFollowTheRowLayout)
{
    HWND tree = MakeTree(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_CHECKBOXES);
    SendMessage(tree, TVM_SETITEMHEIGHT, 16, 0); // the check boxes' list made the default taller
    Small s = MakeSmall(tree);
    ASSERT_TRUE(Expand(tree, s.a));
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 0);
    SendMessage(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    // Row 1 is A1 at level 1: columns 0-19 (lines) and 20-39 (its button column), the state
    // image 40-55, the image 56-71, then the label.
    RECT row = ItemRect(tree, s.a1, FALSE);
    RECT label = ItemRect(tree, s.a1, TRUE);
    RECT client;
    GetClientRect(tree, &client);
    EXPECT_EQ(row, (RECT{0, 16, client.right, 32}));
    EXPECT_EQ(label.left, 72);
    EXPECT_EQ(label.top, 16);
    EXPECT_EQ(label.bottom, 32);
    EXPECT_GT(label.right, label.left + 6);
    EXPECT_EQ(ItemRect(tree, s.a2a, TRUE), (RECT{-1, -1, -1, -1})); // in a collapsed branch

    struct Case
    {
        int x, y;
        std::string item;
        UINT flags;
    };
    const std::vector<Case> cases = {
        {5, 8, "A", TVHT_ONITEMBUTTON},   // A's own column holds its button
        {5, 40, "A2", TVHT_ONITEMINDENT}, // an ancestor's column
        {25, 40, "A2", TVHT_ONITEMBUTTON},
        {25, 24, "A1", TVHT_ONITEMINDENT}, // no children, no button
        {45, 24, "A1", TVHT_ONITEMSTATEICON},
        {60, 24, "A1", TVHT_ONITEMICON},
        {label.left + 2, 24, "A1", TVHT_ONITEMLABEL},
        {label.right + 2, 24, "A1", TVHT_ONITEMRIGHT},
        {5, 120, "-", TVHT_NOWHERE}, // below the last item, inside the window
        {5, -3, "-", TVHT_ABOVE},
        {5, client.bottom, "-", TVHT_BELOW},
        {-1, 5, "-", TVHT_TOLEFT},
        {client.right, 5, "-", TVHT_TORIGHT},
        {-1, -1, "-", TVHT_TOLEFT | TVHT_ABOVE},
    };
    for (const Case& c : cases)
    {
        auto [item, flags] = Hit(tree, c.x, c.y);
        EXPECT_EQ(item, c.item) << c.x << "," << c.y;
        EXPECT_EQ(flags, c.flags) << c.x << "," << c.y;
    }
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessage(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0)), images);
    EXPECT_NE(SendMessage(tree, TVM_GETIMAGELIST, TVSIL_STATE, 0), 0);
    DestroyWindow(tree);
    ImageList_Destroy(images);
}

TEST_F(TreeView, ScrollingMovesWholeItemsVerticallyAndPixelsHorizontally)
{
    HWND tree = MakeTree(TVS_HASLINES, 120, 80); // 5 rows of 16 pixels
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 20; ++i)
        items.push_back(Add(tree, ("item " + std::to_string(i)).c_str()));
    EXPECT_EQ(SendMessage(tree, TVM_GETVISIBLECOUNT, 0, 0), 5);
    auto first = [&] { return Next(tree, TVGN_FIRSTVISIBLE); };

    // The window's scroll bars show the model: a vertical one for 20 items in 5 rows, none across.
    auto bar = [&](int which)
    {
        SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(tree, which, &si);
        return std::vector<int>{si.nMin, si.nMax, static_cast<int>(si.nPage), si.nPos};
    };
    EXPECT_EQ(bar(SB_VERT), (std::vector<int>{0, 19, 5, 0}));
    EXPECT_TRUE(GetWindowLong(tree, GWL_STYLE) & WS_VSCROLL);
    EXPECT_FALSE(GetWindowLong(tree, GWL_STYLE) & WS_HSCROLL);

    SendMessage(tree, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(first(), items[1]);
    EXPECT_EQ(bar(SB_VERT)[3], 1);
    SendMessage(tree, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(first(), items[6]);
    SendMessage(tree, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 12), 0);
    EXPECT_EQ(first(), items[12]);
    SendMessage(tree, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(first(), items[15]); // the last item at the bottom, no further
    SendMessage(tree, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(first(), items[15]);
    SendMessage(tree, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(first(), items[0]);
    EXPECT_EQ(ItemRect(tree, items[2], FALSE).top, 32);

    // Ensure-visible scrolls just enough; the first-visible code puts the item at the top.
    EXPECT_TRUE(SendMessage(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(items[9])));
    EXPECT_EQ(first(), items[5]);
    EXPECT_FALSE(SendMessage(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(items[7])));
    ASSERT_TRUE(Select(tree, items[8], TVGN_FIRSTVISIBLE));
    EXPECT_EQ(first(), items[8]);
    EXPECT_EQ(ItemRect(tree, items[8], FALSE).top, 0);
    EXPECT_EQ(ItemRect(tree, items[7], FALSE).top, -16);

    // The wheel scrolls three lines a notch.
    SetFocus(tree);
    POINT p = Screen(tree, 10, 10);
    plat::input::MoveMouse(p.x, p.y);
    plat::input::Wheel(-WHEEL_DELTA);
    Pump();
    EXPECT_EQ(first(), items[11]);

    // Horizontally by pixels, as far as the widest label reaches.
    HTREEITEM wide = Add(tree, "a label much wider than this small tree view window");
    RECT before = ItemRect(tree, wide, TRUE);
    SendMessage(tree, WM_HSCROLL, SB_LINERIGHT, 0);
    RECT after = ItemRect(tree, wide, TRUE);
    EXPECT_LT(after.left, before.left);
    SendMessage(tree, WM_HSCROLL, SB_RIGHT, 0);
    RECT client;
    GetClientRect(tree, &client);
    EXPECT_EQ(ItemRect(tree, wide, TRUE).right, client.right);
    EXPECT_TRUE(GetWindowLong(tree, GWL_STYLE) & WS_HSCROLL);
    EXPECT_EQ(bar(SB_HORZ)[3], before.left - ItemRect(tree, wide, TRUE).left);
    SendMessage(tree, WM_HSCROLL, SB_LEFT, 0);
    EXPECT_EQ(ItemRect(tree, wide, TRUE).left, before.left);

    // The width follows what is visible: a wide child shows only once its parent is open, and
    // the bar goes with the widest item.
    ASSERT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(wide)));
    EXPECT_FALSE(GetWindowLong(tree, GWL_STYLE) & WS_HSCROLL);
    HTREEITEM hiddenWide = Add(tree, "another label much wider than this small tree view", items[0]);
    EXPECT_FALSE(GetWindowLong(tree, GWL_STYLE) & WS_HSCROLL);
    ASSERT_TRUE(Expand(tree, items[0]));
    EXPECT_TRUE(GetWindowLong(tree, GWL_STYLE) & WS_HSCROLL);
    EXPECT_EQ(bar(SB_HORZ)[1] + 1, ItemRect(tree, hiddenWide, TRUE).right + bar(SB_HORZ)[3]);
    ASSERT_TRUE(Expand(tree, items[0], TVE_COLLAPSE));
    EXPECT_FALSE(GetWindowLong(tree, GWL_STYLE) & WS_HSCROLL);

    // A click on the bar's down arrow scrolls a line.
    RECT wr;
    GetWindowRect(tree, &wr);
    int top = bar(SB_VERT)[3];
    plat::input::Wait(GetDoubleClickTime() + 1);
    plat::input::Click(wr.right - 3, wr.bottom - 3); // no bar across now
    Pump();
    EXPECT_GT(bar(SB_VERT)[3], top); // a line, or more should the bar's repeat come first
    EXPECT_EQ(Next(tree, TVGN_FIRSTVISIBLE), items[bar(SB_VERT)[3]]);
}

TEST_F(TreeView, ClicksSelectAfterNmClickToggleOnTheButtonAndDragsStartDragging)
{
    HWND tree = MakeTree();
    Small s = MakeSmall(tree);
    RECT b = ItemRect(tree, s.b, TRUE);
    Click(tree, b.left + 4, b.top + 8);
    EXPECT_EQ(GetFocus(), tree);
    // NM_CLICK comes before the selection changes (the owner still sees the old caret).
    std::vector<UINT> codes = S().Codes();
    codes.erase(std::remove(codes.begin(), codes.end(), static_cast<UINT>(NM_SETFOCUS)), codes.end());
    EXPECT_EQ(codes, (std::vector<UINT>{NM_CLICK, TVN_SELCHANGING, TVN_SELCHANGED}));
    EXPECT_EQ(S().Find(TVN_SELCHANGED)->detail, "->B a1"); // TVC_BYMOUSE
    EXPECT_EQ(Next(tree, TVGN_CARET), s.b);

    // The button toggles without selecting; the user's toggles always notify.
    S().notes.clear();
    Click(tree, 10, 8);
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED, NM_CLICK}));
    EXPECT_EQ(State(tree, s.a, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
    S().notes.clear();
    Click(tree, 10, 8);
    EXPECT_EQ(S().Details()[0], "->A a1");
    EXPECT_EQ(State(tree, s.a, TVIS_EXPANDED), 0u);
    EXPECT_EQ(Next(tree, TVGN_CARET), s.b);

    // A double click on a label selects the item with its first click and toggles it.
    RECT a = ItemRect(tree, s.a, TRUE);
    S().notes.clear();
    DoubleClick(tree, a.left + 4, a.top + 8);
    EXPECT_NE(S().Find(NM_DBLCLK), nullptr);
    EXPECT_EQ(State(tree, s.a, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));

    // Pressing on an item and moving beyond the drag distance starts a drag, without selecting.
    RECT c = ItemRect(tree, s.c, TRUE);
    POINT from = Screen(tree, c.left + 4, c.top + 8);
    S().notes.clear();
    POINT ptDrag{};
    S().answers[TVN_BEGINDRAG] = [&](NMHDR* hdr, std::string& d)
    {
        d = DescribeTreeView(hdr);
        ptDrag = reinterpret_cast<NMTREEVIEW*>(hdr)->ptDrag;
        return 0;
    };
    Drag(from, 10, 10);
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{TVN_BEGINDRAG}));
    EXPECT_EQ(S().notes[0].detail, "->C a0");
    EXPECT_EQ(ptDrag.x, c.left + 4);
    EXPECT_EQ(ptDrag.y, c.top + 8);
    EXPECT_EQ(Next(tree, TVGN_CARET), s.a);

    // A right click tells the owner and leaves the caret; a right drag starts a right drag.
    S().notes.clear();
    Click(tree, c.left + 4, c.top + 8, plat::input::Button::Right);
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{NM_RCLICK}));
    EXPECT_EQ(Next(tree, TVGN_CARET), s.a);
    S().notes.clear();
    Drag(from, 0, 12, plat::input::Button::Right);
    EXPECT_EQ(S().Codes(), (std::vector<UINT>{TVN_BEGINRDRAG}));

    // With TVS_DISABLEDRAGDROP nothing is dragged.
    SetWindowLong(tree, GWL_STYLE, GetWindowLong(tree, GWL_STYLE) | TVS_DISABLEDRAGDROP);
    S().notes.clear();
    Drag(from, 10, 10);
    EXPECT_TRUE(S().notes.empty());
}

TEST_F(TreeView, CheckBoxesToggleByClickAndSpace)
{
    HWND tree = MakeTree(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_CHECKBOXES);
    Small s = MakeSmall(tree);
    EXPECT_EQ(State(tree, s.b, TVIS_STATEIMAGEMASK), static_cast<UINT>(INDEXTOSTATEIMAGEMASK(1)));
    RECT row = ItemRect(tree, s.b, FALSE);
    RECT label = ItemRect(tree, s.b, TRUE);
    Click(tree, label.left - 8, (row.top + row.bottom) / 2); // on the state image
    EXPECT_EQ(State(tree, s.b, TVIS_STATEIMAGEMASK), static_cast<UINT>(INDEXTOSTATEIMAGEMASK(2)));
    EXPECT_EQ(Next(tree, TVGN_CARET), nullptr);
    ASSERT_TRUE(Select(tree, s.b));
    Key(VK_SPACE);
    EXPECT_EQ(State(tree, s.b, TVIS_STATEIMAGEMASK), static_cast<UINT>(INDEXTOSTATEIMAGEMASK(1)));
}

TEST_F(TreeView, KeysMoveTheCaretThroughTheVisibleItems)
{
    HWND tree = MakeTree(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 200, 64); // 4 rows
    Small s = MakeSmall(tree);
    HTREEITEM d = Add(tree, "D"), e = Add(tree, "E"), f = Add(tree, "F");
    SetFocus(tree);
    ASSERT_TRUE(Select(tree, s.a));
    struct Step
    {
        UINT vk;
        HTREEITEM caret;
        UINT expandedA;
    };
    const std::vector<Step> steps = {
        {VK_RIGHT, s.a, TVIS_EXPANDED},  // opens
        {VK_RIGHT, s.a1, TVIS_EXPANDED}, // then goes to the first child
        {VK_DOWN, s.a2, TVIS_EXPANDED},
        {VK_MULTIPLY, s.a2, TVIS_EXPANDED}, // opens the whole branch
        {VK_DOWN, s.a2a, TVIS_EXPANDED},
        {VK_BACK, s.a2, TVIS_EXPANDED},
        {VK_SUBTRACT, s.a2, TVIS_EXPANDED},
        {VK_LEFT, s.a, TVIS_EXPANDED},  // closed already: to the parent
        {VK_NEXT, s.b, TVIS_EXPANDED},  // the last item in view (rows A, A1, A2, B)
        {VK_NEXT, e, TVIS_EXPANDED},    // then a page further
        {VK_PRIOR, s.b, TVIS_EXPANDED}, // to the first item in view
        {VK_HOME, s.a, TVIS_EXPANDED},
        {VK_END, f, TVIS_EXPANDED},
        {VK_UP, e, TVIS_EXPANDED},
        {VK_HOME, s.a, TVIS_EXPANDED},
        {VK_LEFT, s.a, 0}, // collapses
        {VK_ADD, s.a, TVIS_EXPANDED},
    };
    for (size_t i = 0; i < steps.size(); ++i)
    {
        Key(steps[i].vk);
        EXPECT_EQ(NameOf(Next(tree, TVGN_CARET)), NameOf(steps[i].caret)) << "step " << i;
        EXPECT_EQ(State(tree, s.a, TVIS_EXPANDED), steps[i].expandedA) << "step " << i;
    }
    EXPECT_EQ(State(tree, s.a2a, TVIS_SELECTED), 0u);
    (void)d;

    // TVN_KEYDOWN tells the key first.
    S().notes.clear();
    WORD key = 0;
    S().answers[TVN_KEYDOWN] = [&](NMHDR* hdr, std::string&)
    {
        key = reinterpret_cast<NMTVKEYDOWN*>(hdr)->wVKey;
        return 0;
    };
    Key(VK_DOWN);
    EXPECT_EQ(key, VK_DOWN);
    EXPECT_EQ(S().notes.at(0).code, static_cast<UINT>(TVN_KEYDOWN));
}

TEST_F(TreeView, TypingSelectsByPrefixAndTheSearchEndsAfterAPause)
{
    HWND tree = MakeTree();
    HTREEITEM apple = Add(tree, "apple");
    HTREEITEM banana = Add(tree, "Banana");
    HTREEITEM berry = Add(tree, "berry");
    HTREEITEM blue = Add(tree, "Blueberry");
    SetFocus(tree);
    ASSERT_TRUE(Select(tree, apple));
    plat::input::Type("bl");
    Pump();
    EXPECT_EQ(Next(tree, TVGN_CARET), blue);
    char search[16] = {};
    EXPECT_EQ(SendMessage(tree, TVM_GETISEARCHSTRING, 0, reinterpret_cast<LPARAM>(search)), 2);
    EXPECT_STREQ(search, "bl");
    // After a pause a new search starts; the same letter again steps through its items.
    plat::RunFor(2000);
    plat::input::Type("b");
    Pump();
    EXPECT_EQ(Next(tree, TVGN_CARET), banana);
    plat::input::Type("b");
    Pump();
    EXPECT_EQ(Next(tree, TVGN_CARET), berry);
    // The owner can keep a character out of the search.
    S().answers[TVN_KEYDOWN] = [](NMHDR*, std::string&) { return 1; };
    plat::RunFor(2000);
    plat::input::Type("a");
    Pump();
    EXPECT_EQ(Next(tree, TVGN_CARET), berry);
}

namespace
{
int CALLBACK ByParamDescending(LPARAM a, LPARAM b, LPARAM sort)
{
    EXPECT_EQ(sort, 42);
    return a < b ? 1 : a > b ? -1 : 0;
}
int CALLBACK Nonsense(LPARAM a, LPARAM b, LPARAM)
{
    return (a * 7 + b * 3) % 3 - 1; // not an order at all
}
} // namespace

TEST_F(TreeView, ChildrenSortByLabelOrByTheCallerSComparison)
{
    HWND tree = MakeTree();
    HTREEITEM root = Add(tree, "root");
    for (const char* t : {"pear", "Apple", "fig", "banana"})
        Add(tree, t, root, TVI_LAST, t[0]);
    HTREEITEM nested = Add(tree, "zz", root);
    Add(tree, "y", nested);
    Add(tree, "x", nested);
    auto children = [&](HTREEITEM parent)
    {
        std::vector<std::string> v;
        for (HTREEITEM c = Next(tree, TVGN_CHILD, parent); c; c = Next(tree, TVGN_NEXT, c))
            v.push_back(Text(tree, c));
        return v;
    };
    ASSERT_TRUE(SendMessage(tree, TVM_SORTCHILDREN, TRUE, reinterpret_cast<LPARAM>(root)));
    EXPECT_EQ(children(root), (std::vector<std::string>{"Apple", "banana", "fig", "pear", "zz"}));
    EXPECT_EQ(children(nested), (std::vector<std::string>{"x", "y"}));

    TVSORTCB cb{root, ByParamDescending, 42};
    ASSERT_TRUE(SendMessage(tree, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&cb)));
    EXPECT_EQ(children(root), (std::vector<std::string>{"pear", "fig", "banana", "Apple", "zz"}));

    // A comparison that is no order still leaves every child in place once.
    cb.lpfnCompare = Nonsense;
    ASSERT_TRUE(SendMessage(tree, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&cb)));
    std::vector<std::string> after = children(root);
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (std::vector<std::string>{"Apple", "banana", "fig", "pear", "zz"}));
}

TEST_F(TreeView, LabelEditingAsksTheOwnerBeforeAndAfter)
{
    HWND tree = MakeTree(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS);
    Small s = MakeSmall(tree);
    std::string begun;
    S().answers[TVN_BEGINLABELEDIT] = [&](NMHDR* hdr, std::string& d)
    {
        auto* di = reinterpret_cast<NMTVDISPINFO*>(hdr);
        d = NameOf(di->item.hItem) + ":" + di->item.pszText;
        return di->item.hItem == s.c ? 1 : 0; // C may not be edited
    };
    std::string ended;
    LRESULT accept = 1;
    S().answers[TVN_ENDLABELEDIT] = [&](NMHDR* hdr, std::string& d)
    {
        auto* di = reinterpret_cast<NMTVDISPINFO*>(hdr);
        d = NameOf(di->item.hItem) + ":" + (di->item.pszText ? di->item.pszText : "(null)");
        // The edit is still there while the owner decides.
        EXPECT_NE(SendMessage(tree, TVM_GETEDITCONTROL, 0, 0), 0);
        return accept;
    };
    EXPECT_EQ(SendMessage(tree, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(s.c)), 0);
    auto edit = reinterpret_cast<HWND>(SendMessage(tree, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(s.b)));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(tree, TVM_GETEDITCONTROL, 0, 0)), edit);
    EXPECT_EQ(GetParent(edit), tree);
    char text[16] = {};
    GetWindowText(edit, text, sizeof(text));
    EXPECT_STREQ(text, "B");
    // Placed over the label: 3 pixels left of it and one up.
    RECT label = ItemRect(tree, s.b, TRUE), er;
    GetWindowRect(edit, &er);
    MapWindowPoints(nullptr, tree, reinterpret_cast<POINT*>(&er), 2);
    EXPECT_EQ(er.left, label.left - 3);
    EXPECT_EQ(er.top, label.top - 1);

    // The whole label is selected: typing replaces it, Enter ends the edit.
    SendMessage(edit, EM_SETSEL, 0, -1);
    plat::input::Type("Bee\r");
    Pump();
    EXPECT_EQ(Text(tree, s.b), "Bee");
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(SendMessage(tree, TVM_GETEDITCONTROL, 0, 0), 0);

    // Cancelled: the owner hears a null text; refused: the label stays.
    edit = reinterpret_cast<HWND>(SendMessage(tree, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(s.b)));
    SetWindowText(edit, "Boo");
    SendMessage(tree, TVM_ENDEDITLABELNOW, TRUE, 0);
    accept = 0;
    edit = reinterpret_cast<HWND>(SendMessage(tree, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(s.b)));
    SetWindowText(edit, "Bzz");
    SendMessage(tree, TVM_ENDEDITLABELNOW, FALSE, 0);
    EXPECT_EQ(Text(tree, s.b), "Bee");
    std::vector<std::string> seen;
    for (const Note& n : S().notes)
        if (n.code == TVN_BEGINLABELEDIT || n.code == TVN_ENDLABELEDIT)
            seen.push_back(n.detail);
    EXPECT_EQ(seen, (std::vector<std::string>{"C:C", "B:B", "B:Bee", "B:Bee", "B:(null)", "B:Bee", "B:Bzz"}));

    // A second click on the focused caret's label starts editing after the double-click time.
    accept = 1;
    SetFocus(tree);
    ASSERT_TRUE(Select(tree, s.a));
    RECT a = ItemRect(tree, s.a, TRUE);
    Click(tree, a.left + 4, a.top + 8);
    EXPECT_EQ(SendMessage(tree, TVM_GETEDITCONTROL, 0, 0), 0);
    plat::RunFor(GetDoubleClickTime() + 10);
    edit = reinterpret_cast<HWND>(SendMessage(tree, TVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetFocus(), edit);
    // Clicking back into the tree ends the edit and keeps the text.
    SetWindowText(edit, "Aa");
    RECT c = ItemRect(tree, s.c, TRUE);
    Click(tree, c.left + 4, c.top + 8);
    EXPECT_EQ(Text(tree, s.a), "Aa");
    EXPECT_FALSE(IsWindow(edit));
}

TEST_F(TreeView, CustomDrawAsksForEveryItemInViewAndItsColoursAreUsed)
{
    HWND tree = MakeTree(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
    Small s = MakeSmall(tree);
    ASSERT_TRUE(Select(tree, s.b));
    std::vector<std::string> stages;
    S().answers[NM_CUSTOMDRAW] = [&](NMHDR* hdr, std::string&) -> LRESULT
    {
        auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(hdr);
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT)
        {
            stages.push_back("pre");
            return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        }
        if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
        {
            auto h = reinterpret_cast<HTREEITEM>(cd->nmcd.dwItemSpec);
            stages.push_back(NameOf(h) + ":" + std::to_string(cd->nmcd.lItemlParam) + ":" + std::to_string(cd->iLevel) +
                             ((cd->nmcd.uItemState & CDIS_SELECTED) ? ":sel" : ""));
            if (h == s.c)
                cd->clrTextBk = RGB(10, 200, 30);
            return h == s.a ? CDRF_SKIPDEFAULT : CDRF_DODEFAULT;
        }
        if (cd->nmcd.dwDrawStage == CDDS_POSTPAINT)
            stages.push_back("post");
        return 0;
    };
    InvalidateRect(tree, nullptr, TRUE);
    RECT c = ItemRect(tree, s.c, TRUE);
    EXPECT_EQ(Pixel(tree, c.left + 1, c.top + 8), RGB(10, 200, 30));
    EXPECT_EQ(stages, (std::vector<std::string>{"pre", "A:1:0", "B:2:0:sel", "C:3:0", "post"}));
    // A skipped item draws nothing, not even its button.
    EXPECT_EQ(Pixel(tree, 10 - 4, 8), GetSysColor(COLOR_WINDOW));
}

TEST_F(TreeView, TheSelectedLabelIsHighlightedByFocusAndStyle)
{
    HWND other = Child(kParentClass, 0, 300, 10, 50, 50, 200);
    HWND tree = MakeTree(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
    Small s = MakeSmall(tree);
    ASSERT_TRUE(Select(tree, s.b));
    SetFocus(tree);
    RECT b = ItemRect(tree, s.b, TRUE);
    const int x = b.left + 1, y = (b.top + b.bottom) / 2;
    EXPECT_EQ(Pixel(tree, x, y), GetSysColor(COLOR_HIGHLIGHT));
    // The unselected label beside it keeps the window colour; A's button frame is drawn.
    RECT c = ItemRect(tree, s.c, TRUE);
    EXPECT_EQ(Pixel(tree, c.left + 1, (c.top + c.bottom) / 2), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(Pixel(tree, 10 - 4, 8 - 4), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(Pixel(tree, 10 - 2, 8), GetSysColor(COLOR_WINDOWTEXT)); // the plus sign

    // Without focus: the button face with TVS_SHOWSELALWAYS, nothing without it.
    SetFocus(other);
    EXPECT_EQ(Pixel(tree, x, y), GetSysColor(COLOR_BTNFACE));
    SetWindowLong(tree, GWL_STYLE, GetWindowLong(tree, GWL_STYLE) & ~TVS_SHOWSELALWAYS);
    InvalidateRect(tree, nullptr, TRUE);
    EXPECT_EQ(Pixel(tree, x, y), GetSysColor(COLOR_WINDOW));

    // A drop target is highlighted whatever the focus, and the caret is then not.
    ASSERT_TRUE(Select(tree, s.c, TVGN_DROPHILITE));
    SetFocus(tree);
    EXPECT_EQ(Pixel(tree, c.left + 1, (c.top + c.bottom) / 2), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Pixel(tree, x, y), GetSysColor(COLOR_WINDOW));

    // Colours set by message; -1 is the default.
    SendMessage(tree, TVM_SETBKCOLOR, 0, RGB(1, 2, 3));
    EXPECT_EQ(SendMessage(tree, TVM_GETBKCOLOR, 0, 0), RGB(1, 2, 3));
    EXPECT_EQ(Pixel(tree, 150, 150), RGB(1, 2, 3));
    EXPECT_EQ(SendMessage(tree, TVM_SETBKCOLOR, 0, -1), RGB(1, 2, 3));
    EXPECT_EQ(SendMessage(tree, TVM_GETBKCOLOR, 0, 0), -1);
    EXPECT_EQ(SendMessage(tree, TVM_GETTEXTCOLOR, 0, 0), -1);
    EXPECT_EQ(Pixel(tree, 150, 150), GetSysColor(COLOR_WINDOW));
}

TEST_F(TreeView, HeightIndentAndStyleMessages)
{
    HWND tree = MakeTree();
    EXPECT_EQ(SendMessage(tree, TVM_GETITEMHEIGHT, 0, 0), 16);
    EXPECT_EQ(SendMessage(tree, TVM_SETITEMHEIGHT, 21, 0), 16);
    EXPECT_EQ(SendMessage(tree, TVM_GETITEMHEIGHT, 0, 0), 20); // odd heights round down
    SetWindowLong(tree, GWL_STYLE, GetWindowLong(tree, GWL_STYLE) | TVS_NONEVENHEIGHT);
    SendMessage(tree, TVM_SETITEMHEIGHT, 21, 0);
    EXPECT_EQ(SendMessage(tree, TVM_GETITEMHEIGHT, 0, 0), 21);
    SendMessage(tree, TVM_SETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    int byDefault = static_cast<int>(SendMessage(tree, TVM_GETITEMHEIGHT, 0, 0));
    EXPECT_GE(byDefault, 14);
    EXPECT_EQ(SendMessage(tree, TVM_GETINDENT, 0, 0), 20);
    SendMessage(tree, TVM_SETINDENT, 1, 0);
    EXPECT_GT(SendMessage(tree, TVM_GETINDENT, 0, 0), 1); // not below the minimum
    EXPECT_EQ(SendMessage(tree, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(TreeView, SingleExpandOpensTheNewItemAndClosesTheOld)
{
    HWND tree = MakeTree(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SINGLEEXPAND);
    Small s = MakeSmall(tree);
    HTREEITEM b1 = Add(tree, "B1", s.b);
    (void)b1;
    RECT a = ItemRect(tree, s.a, TRUE);
    Click(tree, a.left + 4, a.top + 8);
    EXPECT_EQ(State(tree, s.a, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
    RECT b = ItemRect(tree, s.b, TRUE);
    Click(tree, b.left + 4, b.top + 8);
    EXPECT_EQ(State(tree, s.b, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
    EXPECT_EQ(State(tree, s.a, TVIS_EXPANDED), 0u);
    EXPECT_NE(S().Find(TVN_SINGLEEXPAND), nullptr);
}

TEST_F(TreeView, AnOwnerThatDestroysTheControlDuringANotificationIsSafe)
{
    HWND tree = MakeTree();
    Small s = MakeSmall(tree);
    S().answers[NM_CLICK] = [&](NMHDR*, std::string&)
    {
        DestroyWindow(tree);
        return 0;
    };
    RECT b = ItemRect(tree, s.b, TRUE);
    Click(tree, b.left + 4, b.top + 8);
    EXPECT_FALSE(IsWindow(tree));
    EXPECT_EQ(S().Find(TVN_SELCHANGING), nullptr);
}

TEST_F(TreeView, HotTrackingMarksTheItemUnderTheMouseAndFullRowSelectFillsTheRow)
{
    HWND tree = MakeTree(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_TRACKSELECT | TVS_FULLROWSELECT);
    Small s = MakeSmall(tree);
    std::vector<std::string> hot;
    S().answers[NM_CUSTOMDRAW] = [&](NMHDR* hdr, std::string&) -> LRESULT
    {
        auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(hdr);
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && (cd->nmcd.uItemState & CDIS_HOT))
            hot.push_back(NameOf(reinterpret_cast<HTREEITEM>(cd->nmcd.dwItemSpec)));
        return CDRF_DODEFAULT;
    };
    RECT b = ItemRect(tree, s.b, TRUE);
    POINT p = Screen(tree, b.left + 4, b.top + 8);
    plat::input::MoveMouse(p.x + 1, p.y); // from anywhere the cursor was
    plat::input::MoveMouse(p.x, p.y);
    Pump();
    ASSERT_FALSE(hot.empty());
    EXPECT_EQ(hot.back(), "B");
    // Leaving the window ends the hot state.
    hot.clear();
    plat::input::MoveMouse(390, 290);
    Pump();
    plat::RunFor(100);
    EXPECT_TRUE(hot.empty());

    // Without lines, full-row select highlights the whole row of the caret.
    SetFocus(tree);
    ASSERT_TRUE(Select(tree, s.c));
    RECT row = ItemRect(tree, s.c, FALSE);
    EXPECT_EQ(Pixel(tree, row.right - 5, (row.top + row.bottom) / 2), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Pixel(tree, row.right - 5, row.bottom + 2), GetSysColor(COLOR_WINDOW));
}

TEST_F(TreeView, ALabelCutOffByTheEdgeShowsWholeInTheTreesOwnTipLaidOverIt)
{
    HWND tree = WithTestFont(MakeTree(TVS_HASBUTTONS, 120, 100));
    SendMessage(tree, TVM_SETITEMHEIGHT, 20, 0);
    const HTREEITEM fits = Add(tree, "short");
    const HTREEITEM cut = Add(tree, "a label far too long"); // 20 characters: 160 pixels
    auto tip = reinterpret_cast<HWND>(SendMessage(tree, TVM_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(GetWindow(tip, GW_OWNER), GetAncestor(tree, GA_ROOT));
    auto hover = [&](HTREEITEM item)
    {
        const RECT label = ItemRect(tree, item, TRUE);
        const POINT p = Screen(tree, label.left + 4, label.top + 5);
        plat::input::MoveMouse(p.x + 1, p.y);
        plat::input::MoveMouse(p.x, p.y);
        Pump();
        plat::RunFor(GetDoubleClickTime() + 50);
    };

    // A label that fits needs no tip.
    hover(fits);
    EXPECT_FALSE(IsWindowVisible(tip));

    // The cut-off one: after the initial delay the whole text, its letters where the label's are.
    hover(cut);
    ASSERT_TRUE(IsWindowVisible(tip));
    const RECT label = ItemRect(tree, cut, TRUE);
    RECT text{label.left + 3, label.top, label.left + 3 + 160, label.bottom};
    MapWindowPoints(tree, nullptr, reinterpret_cast<POINT*>(&text), 2);
    RECT expected = text;
    SendMessage(tip, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&expected));
    RECT shown{};
    GetWindowRect(tip, &shown);
    EXPECT_EQ(shown.left, expected.left);
    EXPECT_EQ(shown.right - shown.left, expected.right - expected.left) << "the whole label's width";
    EXPECT_EQ(shown.top + shown.bottom, text.top + text.bottom) << "centred on the row";

    // Back over the label that fits, the tip goes.
    hover(fits);
    EXPECT_FALSE(IsWindowVisible(tip));

    // The tip goes with the tree; a tree made without tips has none.
    DestroyWindow(tree);
    EXPECT_FALSE(IsWindow(tip));
    HWND plain = MakeTree(TVS_NOTOOLTIPS);
    EXPECT_EQ(SendMessage(plain, TVM_GETTOOLTIPS, 0, 0), 0);
}
