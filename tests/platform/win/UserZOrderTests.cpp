// The z-order under many insertions, moves and destructions, checked step by step against a plain
// model: each parent's children in a vector, topmost windows in front of the others, owned windows
// carried above their owners. Random operations with fixed seeds; the windows stay hidden so that no
// activation reorders them behind the model's back.
#include "tests/support/platform/UserTestSupport.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>

using namespace usertest;

namespace
{

class ZOrder : public UserTest
{
};

// Insert and Destroy keep the maps and the topmost set in step. The caller sets parent[w] before
// Insert, and owner[w] if w is owned; a missing entry reads as null, so w would land in the list
// of a null parent.
struct Model
{
    std::map<HWND, std::vector<HWND>> lists; // parent -> children, topmost first
    std::map<HWND, HWND> owner;
    std::map<HWND, HWND> parent;
    std::set<HWND> topmost;
    HWND desktop = GetDesktopWindow();

    // Follows the owner links upward, so indirect owners count: if a owns b and b owns c,
    // OwnedBy(c, a) is true. The walk ends at a null or unrecorded owner, so the recorded owners
    // must not form a loop.
    bool OwnedBy(HWND w, HWND by) const
    {
        for (auto it = owner.find(w); it != owner.end() && it->second; it = owner.find(it->second))
            if (it->second == by)
                return true;
        return false;
    }

    // Replays one SetWindowPos: w leaves its list, its place is worked out without it, and it
    // returns with windows it owns. moveOwner is false for SWP_NOOWNERZORDER; the owners then stay
    // put and w may not sink below them.
    void Insert(HWND w, HWND after, bool moveOwner)
    {
        auto& list = lists[parent[w]];
        // Removes nothing for a new window, so creating and moving share the code below.
        std::erase(list, w);
        const bool topLevel = parent[w] == desktop;
        // The topmost mark has to change before the bands are measured, because it decides which
        // band w goes to. HWND_TOP or a sibling leaves the mark alone.
        if (topLevel && after == HWND_TOPMOST)
            topmost.insert(w);
        else if (topLevel && (after == HWND_NOTOPMOST || after == HWND_BOTTOM))
            topmost.erase(w);
        const bool isTopmost = topLevel && topmost.count(w);
        size_t bandStart = 0, bandEnd = list.size();
        if (topLevel)
        {
            // The leading run of topmost windows is the topmost band; the normal band starts where
            // it ends.
            size_t firstNormal = 0;
            while (firstNormal < list.size() && topmost.count(list[firstNormal]))
                ++firstNormal;
            bandStart = isTopmost ? 0 : firstNormal;
            bandEnd = isTopmost ? firstNormal : list.size();
        }
        size_t pos = bandStart;
        if (after == HWND_BOTTOM)
            pos = bandEnd;
        else if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST)
        {
            // Right below the sibling, but kept inside w's own band. With the list T1, T2, N1 and
            // a normal w behind T1, index 0 + 1 = 1 is raised to 2, the start of the normal band.
            // An unknown sibling leaves w at the band's start.
            auto it = std::find(list.begin(), list.end(), after);
            if (it != list.end())
                pos = std::clamp(size_t(it - list.begin()) + 1, bandStart, bandEnd);
        }
        // Takes an index, not an iterator, because the list is erased from between the search and
        // the insertion.
        auto insertAt = [&](size_t at, const std::vector<HWND>& hs)
        { list.insert(list.begin() + long(std::min(at, list.size())), hs.begin(), hs.end()); };
        if (!topLevel)
        {
            insertAt(pos, {w});
            return;
        }
        // The owners may not move, so w stops right above the highest of its owners that lies
        // above pos. With O, A, B and w owned by O, going behind A gives pos 2, which becomes 0:
        // w, O, A, B.
        if (!moveOwner)
            for (size_t i = 0; i < pos && i < list.size(); ++i)
                if (OwnedBy(w, list[i]))
                {
                    pos = i;
                    break;
                }
        // Windows owned by w that lie below its new place are pulled up to stand right above it,
        // in their old order. With x, d, y, e, where w owns d and e, and pos 2, the result is x,
        // d, e, w, y.
        std::vector<HWND> group;
        for (size_t i = pos; i < list.size();)
        {
            if (OwnedBy(list[i], w))
            {
                group.push_back(list[i]);
                list.erase(list.begin() + long(i));
                continue;
            }
            ++i;
        }
        group.push_back(w);
        insertAt(pos, group);
        if (!moveOwner)
            return;
        // Brings the owners up or down to w, nearest owner first. Windows of the same owner that
        // lie below w come along above that owner: w, A, s, O with w and s owned by O becomes w,
        // s, O, A.
        HWND below = w;
        for (HWND o = owner[w]; o && parent[o] == parent[w]; o = owner[o])
        {
            auto at = std::find(list.begin(), list.end(), below) - list.begin();
            std::vector<HWND> moving;
            for (size_t i = size_t(at) + 1; i < list.size(); ++i)
                if (list[i] != o && OwnedBy(list[i], o))
                    moving.push_back(list[i]);
            moving.push_back(o);
            for (HWND h : moving)
                std::erase(list, h);
            // An owner that stood above this window has just been taken out, which shifts the
            // index, so it is looked up again.
            at = std::find(list.begin(), list.end(), below) - list.begin();
            insertAt(size_t(at) + 1, moving);
            below = o;
        }
    }

    // Starts from the top-level windows that exist.
    void TakeTopLevelWindows();

    // Takes owned windows and children along, recursively, before w itself goes.
    void Destroy(HWND w)
    {
        // Gathered before the recursion, since the nested calls erase from owner and could
        // invalidate a running iterator.
        std::vector<HWND> owned;
        for (auto& [h, o] : owner)
            if (o == w && lists[desktop].end() != std::find(lists[desktop].begin(), lists[desktop].end(), h))
                owned.push_back(h);
        for (HWND h : owned)
            Destroy(h);
        // Loops over a copy because each nested call erases its window from lists[w].
        for (HWND c : std::vector<HWND>(lists[w]))
            Destroy(c);
        // This needs parent[w], so that entry goes later. Nothing of w may stay behind, or a later
        // window with the same handle value would inherit its topmost mark.
        std::erase(lists[parent[w]], w);
        lists.erase(w);
        owner.erase(w);
        parent.erase(w);
        topmost.erase(w);
    }
};

// Reads the real order from the top down, the same way round as a list in Model, so the two
// compare directly. GetTopWindow takes null for the top-level windows.
std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> out;
    for (HWND h = GetTopWindow(parent == GetDesktopWindow() ? nullptr : parent); h; h = GetWindow(h, GW_HWNDNEXT))
        out.push_back(h);
    return out;
}

// Windows that exist before the test also show up in Children(desktop), so the model has to know
// them. Their own children are not recorded.
void Model::TakeTopLevelWindows()
{
    for (HWND h : Children(desktop))
    {
        lists[desktop].push_back(h);
        parent[h] = desktop;
        owner[h] = GetWindow(h, GW_OWNER);
        if (GetWindowLong(h, GWL_EXSTYLE) & WS_EX_TOPMOST)
            topmost.insert(h);
    }
}

// Walks up from the last window and inserts at the front, so the result matches Children when the
// links agree in both directions. GW_HWNDLAST needs some sibling to start from, hence the first
// window.
std::vector<HWND> Backwards(HWND parent)
{
    std::vector<HWND> out;
    HWND first = GetTopWindow(parent == GetDesktopWindow() ? nullptr : parent);
    for (HWND h = first ? GetWindow(first, GW_HWNDLAST) : nullptr; h; h = GetWindow(h, GW_HWNDPREV))
        out.insert(out.begin(), h);
    return out;
}

} // namespace

TEST_F(ZOrder, ManyInsertionsMovesAndDestructionsKeepTheModelsOrder)
{
    for (unsigned seed : {1u, 2u, 3u, 4u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Model m;
        m.TakeTopLevelWindows();
        std::mt19937 rng(seed);
        // Gives 0 to n - 1; n must not be 0. The generator's output is fixed by the standard, so a
        // seed repeats its run, but an added or removed call changes all later steps of that run.
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        std::vector<HWND> tops, frames;
        for (int step = 0; step < 600; ++step)
        {
            // 0 to 3 creates, 4 to 7 moves, 8 and 9 destroy. With fewer than three top-level
            // windows the step creates whatever the number.
            const int op = pick(10);
            if (op < 4 || tops.size() < 3)
            {
                // A top-level window, perhaps owned, perhaps topmost; or a child of a frame.
                if (!frames.empty() && pick(4) == 0)
                {
                    HWND p = frames[size_t(pick(int(frames.size())))];
                    HWND c = Make("c", WS_CHILD, 0, 0, 5, 5, p);
                    m.parent[c] = p;
                    m.owner[c] = nullptr;
                    m.Insert(c, HWND_BOTTOM, true);
                    // Passes over the comparisons at the end of the step, so the new child is
                    // first compared in a later step.
                    continue;
                }
                HWND own = !tops.empty() && pick(2) ? tops[size_t(pick(int(tops.size())))] : nullptr;
                const DWORD ex = pick(5) == 0 ? WS_EX_TOPMOST : 0;
                HWND w = Make("w", WS_POPUP, 0, 0, 5, 5, own, ex);
                m.parent[w] = m.desktop;
                m.owner[w] = own;
                // Insert does not set the mark for HWND_TOP, so it must be there already for w to
                // reach the topmost band.
                if (ex)
                    m.topmost.insert(w);
                m.Insert(w, HWND_TOP, true);
                tops.push_back(w);
                if (pick(3) == 0)
                    frames.push_back(w);
            }
            else if (op < 8)
            {
                // A move: to the top, bottom, topmost, not topmost, or behind another window.
                std::vector<HWND> pool = tops;
                for (HWND f : frames)
                    for (HWND c : m.lists[f])
                        pool.push_back(c);
                HWND w = pool[size_t(pick(int(pool.size())))];
                const HWND& list0 = m.parent[w];
                const auto& siblings = m.lists[list0];
                HWND after;
                switch (pick(6))
                {
                case 0:
                    after = HWND_TOP;
                    break;
                case 1:
                    after = HWND_BOTTOM;
                    break;
                case 2:
                    after = HWND_TOPMOST;
                    break;
                case 3:
                    after = HWND_NOTOPMOST;
                    break;
                default:
                    // Numbers 4 and 5 come here. The siblings include w itself, so the list is not
                    // empty and after may be w.
                    after = siblings[size_t(pick(int(siblings.size())))];
                }
                const bool noOwner = pick(3) == 0;
                SetWindowPos(w, after, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | (noOwner ? SWP_NOOWNERZORDER : 0));
                // A window put behind itself is expected to stay. Insert would take w out first,
                // not find it, and move it to the start of its band.
                if (after != w)
                    m.Insert(w, after, !noOwner);
            }
            else
            {
                HWND w = tops[size_t(pick(int(tops.size())))];
                DestroyWindow(w);
                m.Destroy(w);
                // One destruction may take owned windows with it, so the handles are sorted out by
                // asking IsWindow.
                std::erase_if(tops, [](HWND h) { return !IsWindow(h); });
                std::erase_if(frames, [](HWND h) { return !IsWindow(h); });
            }
            ASSERT_EQ(Children(m.desktop), m.lists[m.desktop]) << "step " << step;
            for (HWND f : frames)
                ASSERT_EQ(Children(f), m.lists[f]) << "step " << step;
            // The order alone would not show a wrong WS_EX_TOPMOST bit, so the style is compared
            // as well.
            for (HWND h : tops)
                ASSERT_EQ(bool(GetWindowLong(h, GWL_EXSTYLE) & WS_EX_TOPMOST), m.topmost.count(h) != 0);
        }
        EXPECT_EQ(Backwards(m.desktop), m.lists[m.desktop]) << "the order reads the same from the bottom up";
        for (HWND h : tops)
            DestroyWindow(h);
    }
}

TEST_F(ZOrder, WindowsPutOneBelowTheOtherAgainAndAgainKeepTheirOrder)
{
    // Each new window goes right below the one made before it, so the room between two windows is
    // split again and again; then every other one is destroyed, and the owner with its windows.
    Model m;
    m.TakeTopLevelWindows();
    std::vector<HWND> made;
    HWND owner = Make("owner", WS_POPUP, 0, 0, 5, 5);
    m.parent[owner] = m.desktop;
    m.Insert(owner, HWND_TOP, true);
    for (int i = 0; i < 300; ++i)
    {
        // Windows 0, 3, 6 and so on have no owner; the others belong to owner.
        HWND own = i % 3 ? owner : nullptr;
        HWND w = Make("w", WS_POPUP, 0, 0, 5, 5, own);
        m.parent[w] = m.desktop;
        m.owner[w] = own;
        m.Insert(w, HWND_TOP, true);
        if (!made.empty())
        {
            SetWindowPos(w, made.back(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
            // For i = 1, leaving other windows aside, the model has w1, owner, w0 after the
            // insertion at the top. Going behind w0 would put w1 below its owner, so Insert stops
            // it above: w1, owner, w0 again.
            m.Insert(w, made.back(), false);
        }
        made.push_back(w);
        ASSERT_EQ(Children(m.desktop), m.lists[m.desktop]) << "window " << i;
    }
    for (size_t i = 0; i < made.size(); i += 2)
    {
        DestroyWindow(made[i]);
        m.Destroy(made[i]);
    }
    EXPECT_EQ(Children(m.desktop), m.lists[m.desktop]);
    EXPECT_EQ(Backwards(m.desktop), m.lists[m.desktop]);
    DestroyWindow(owner);
    m.Destroy(owner);
    EXPECT_EQ(Children(m.desktop), m.lists[m.desktop]);
    // Even windows were destroyed one by one and owned ones went with owner. So 3, 9 and 15 still
    // exist, while 1 and 5 do not.
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(IsWindow(made[i]) != FALSE, i % 2 == 1 && i % 3 == 0) << "owned windows go with their owner, " << i;
}

TEST_F(ZOrder, DialogItemsAreFoundByIdFirstInZOrder)
{
    // A few controls are found by a walk, many by an index built once the list grows: both alike.
    for (int fillers : {0, 40})
    {
        SCOPED_TRACE(fillers);
        HWND dialog = Make("dialog", WS_POPUP, 0, 0, 100, 100);
        HWND other = Make("other", WS_POPUP, 0, 0, 100, 100);
        auto child = [&](UINT_PTR id) { return Make("c", WS_CHILD, 0, 0, 5, 5, dialog, 0, "Spy", id); };
        HWND a = child(5), b = child(5), c = child(7);
        std::vector<HWND> filler;
        // The ids 1000, 1001 and 1002 repeat, so filler[1] is the highest of several windows with
        // id 1001.
        for (int i = 0; i < fillers; ++i)
            filler.push_back(child(UINT_PTR(1000 + i % 3)));
        EXPECT_EQ(GetDlgItem(dialog, 5), a) << "two with one id: the first in z-order";
        EXPECT_EQ(GetDlgItem(dialog, 1001), fillers ? filler[1] : nullptr);
        // The ids stay as they are and only the order changes, so a lookup by index has to follow
        // moves too.
        SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        EXPECT_EQ(GetDlgItem(dialog, 5), b);
        SetWindowLong(b, GWL_ID, 9);
        EXPECT_EQ(GetDlgItem(dialog, 5), a);
        EXPECT_EQ(GetDlgItem(dialog, 9), b);
        // The order is now b, a, c with the ids 9, 7, 7, which leaves no window with id 5.
        SetWindowLongPtr(a, GWLP_ID, 7);
        EXPECT_EQ(GetDlgItem(dialog, 5), nullptr);
        EXPECT_EQ(GetDlgItem(dialog, 7), a) << "a is above c";
        DestroyWindow(a);
        EXPECT_EQ(GetDlgItem(dialog, 7), c);
        SetParent(c, other);
        EXPECT_EQ(GetDlgItem(dialog, 7), nullptr);
        EXPECT_EQ(GetDlgItem(other, 7), c) << "the id moves with the window to its new parent";
        SetWindowLong(c, GWL_ID, 1);
        EXPECT_EQ(GetDlgItem(other, 1), c);
        EXPECT_EQ(GetDlgItem(other, 7), nullptr);
        DestroyWindow(dialog);
        DestroyWindow(other);
    }
}

// Uses no Model, because OwnedBy would run round such a loop without end.
TEST_F(ZOrder, OwnersThatOwnEachOtherAreMovedAndDestroyedWithoutLooping)
{
    // GWLP_HWNDPARENT can close an owner loop; raising or destroying either window must still end.
    HWND a = Make("a", WS_POPUP, 0, 0, 5, 5);
    HWND b = Make("b", WS_POPUP, 0, 0, 5, 5, a);
    HWND other = Make("other", WS_POPUP, 0, 0, 5, 5);
    SetWindowLongPtr(a, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(b));
    ASSERT_EQ(GetWindow(a, GW_OWNER), b);
    ASSERT_EQ(GetWindow(b, GW_OWNER), a);
    for (HWND raised : {a, b, other})
    {
        SetWindowPos(raised, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        std::vector<HWND> all = Children(GetDesktopWindow());
        auto at = [&](HWND h) { return std::find(all.begin(), all.end(), h) - all.begin(); };
        // Following the loop could drop a window from the list or put it in twice; the total has
        // to stay two.
        EXPECT_EQ(std::count(all.begin(), all.end(), a) + std::count(all.begin(), all.end(), b), 2);
        if (raised != other)
        {
            EXPECT_LT(at(a), at(other)) << "the loop rises as one";
            EXPECT_LT(at(b), at(other)) << "the loop rises as one";
        }
        else
        {
            EXPECT_EQ(at(other), 0);
        }
    }
    // The destruction of a reaches b, whose owned window is a again, and the call must still
    // succeed.
    EXPECT_TRUE(DestroyWindow(a));
    EXPECT_FALSE(IsWindow(a));
    EXPECT_FALSE(IsWindow(b)) << "b is owned by a";
    EXPECT_TRUE(IsWindow(other));
}
