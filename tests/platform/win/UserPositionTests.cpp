// Positioning, z-order, showing, minimising and maximising, and finding windows by point.
#include "platform/win/UserServices.h"
#include "tests/support/platform/UserTestSupport.h"

using namespace usertest;
using Strings = std::vector<std::string>;

namespace
{

// Places, stacks, shows and hit-tests windows, then compares the outcome with fixed expectations.
// Results are read in three ways: rectangles in screen coordinates through Rect, the front-to-back
// order of chosen top-level windows through TopLevelOrder, and the messages recorded in Log().
// Where messages matter, a test clears the log after creating its windows, so that the trace
// covers just the step under test. Steps within a test mostly build on the state left by the ones
// before, so their order matters.
class Position : public UserTest
{
};

// The window must exist, as the rectangle has no value other than the one GetWindowRect writes.
RECT Rect(HWND h)
{
    RECT r;
    GetWindowRect(h, &r);
    return r;
}

// Walks all top-level windows from front to back and keeps those in the given list, so other
// windows on the desktop do not disturb the comparison. The result follows the z-order, not the
// order of the list.
std::vector<HWND> TopLevelOrder(const std::vector<HWND>& among)
{
    std::vector<HWND> order;
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
        if (std::find(among.begin(), among.end(), h) != among.end())
            order.push_back(h);
    return order;
}

} // namespace

TEST_F(Position, SetWindowPosSendsOnlyWhatChanged)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100);
    // Other messages, such as those of activation, are left out of the comparison.
    const std::vector<UINT> watched = {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE};
    struct Case
    {
        int x, y, cx, cy;
        UINT flags;
        Strings trace;
    };
    // Each case starts from the place the previous one left. The last asks for 80 by 90, which the
    // window already has from the second, so it reports a move but no size. Zeros stand where
    // SWP_NOMOVE or SWP_NOSIZE makes the call ignore the values.
    const Case cases[] = {
        {50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER, {"w:WINDOWPOSCHANGING", "w:WINDOWPOSCHANGED", "w:MOVE"}},
        {0,
         0,
         80,
         90,
         SWP_NOMOVE | SWP_NOZORDER,
         {"w:WINDOWPOSCHANGING", "w:NCCALCSIZE", "w:WINDOWPOSCHANGED", "w:SIZE"}},
        {0,
         0,
         0,
         0,
         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED,
         {"w:WINDOWPOSCHANGING", "w:NCCALCSIZE", "w:WINDOWPOSCHANGED"}},
        {1, 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOSENDCHANGING, {"w:WINDOWPOSCHANGED", "w:MOVE"}},
        {50, 60, 80, 90, SWP_NOZORDER, {"w:WINDOWPOSCHANGING", "w:WINDOWPOSCHANGED", "w:MOVE"}},
    };
    for (const Case& c : cases)
    {
        Log().Clear();
        // The null insert-after handle equals HWND_TOP; SWP_NOZORDER, set in every case, keeps it
        // from raising the window.
        SetWindowPos(w, nullptr, c.x, c.y, c.cx, c.cy, c.flags);
        EXPECT_EQ(Log().Trace(watched), c.trace) << "flags " << std::hex << c.flags;
    }
    RECT r = Rect(w);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.bottom, 60 + 90);
}

TEST_F(Position, WindowPosChangingMayChangeTheRequest)
{
    HWND w = Make("w", WS_POPUP, 0, 0, 100, 100);
    Log().overrides[{w, WM_WINDOWPOSCHANGING}] = [](HWND, WPARAM, LPARAM l)
    {
        // The lParam points to the pending request itself, and SetWindowPos goes on with whatever
        // the handler leaves there.
        auto* wp = reinterpret_cast<WINDOWPOS*>(l);
        wp->x = wp->x / 10 * 10; // snap to a grid
        wp->cx = std::min(wp->cx, 150);
        return 0;
    };
    // x becomes 47 / 10 * 10 = 40 and the width is cut from 400 to 150, while the height of 120
    // passes unchanged.
    SetWindowPos(w, nullptr, 47, 5, 400, 120, SWP_NOZORDER);
    RECT r = Rect(w);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.right - r.left, 150);
    EXPECT_EQ(r.bottom - r.top, 120);
    // Searched from the end, because creating the window may have logged an earlier WM_SIZE.
    const Seen& changed =
        *std::find_if(Log().seen.rbegin(), Log().seen.rend(), [](const Seen& s) { return s.msg == WM_SIZE; });
    // WM_SIZE carries the client size, which equals the window size here because a plain popup has
    // no frame.
    EXPECT_EQ(changed.lParam, MAKELPARAM(150, 120));
}

TEST_F(Position, ZOrderKeepsTopmostInFrontAndOwnedAboveOwners)
{
    HWND a = Make("a", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    HWND b = Make("b", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    HWND c = Make("c", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    const std::vector<HWND> all = {a, b, c};
    // A new top-level window goes in front of the others, so the last one made comes first.
    EXPECT_EQ(TopLevelOrder(all), (std::vector<HWND>{c, b, a}));
    // The flags leave the z-order as the only change. Without SWP_NOACTIVATE, activation could
    // raise the window and blur what the insert-after handle did.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevelOrder(all), (std::vector<HWND>{a, c, b}));
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevelOrder(all), (std::vector<HWND>{c, b, a}));
    // A window given as the second argument is the one to be placed behind, so c lands directly
    // after b.
    SetWindowPos(c, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevelOrder(all), (std::vector<HWND>{b, c, a}));

    SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(GetWindowLong(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevelOrder(all), (std::vector<HWND>{a, b, c})) << "HWND_TOP stays below topmost windows";
    // Puts a in front of all windows that are not topmost, so the order stays the same and only
    // the style bit goes.
    SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_FALSE(GetWindowLong(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(TopLevelOrder(all), (std::vector<HWND>{a, b, c}));

    // For a popup the last argument is the owner, not a parent, so owned remains a top-level
    // window and shows up in the order.
    HWND owned = Make("owned", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, c);
    SetWindowPos(owned, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevelOrder({c, owned}), (std::vector<HWND>{owned, c})) << "an owned window stays above its owner";
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevelOrder({a, b, c, owned}), (std::vector<HWND>{owned, c, a, b})) << "and moves with it";
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Before this call the order is a, owned, c, b. SWP_NOOWNERZORDER lifts owned alone and leaves
    // c behind a.
    SetWindowPos(owned, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    EXPECT_EQ(TopLevelOrder({a, b, c, owned}), (std::vector<HWND>{owned, a, c, b})) << "the owner stays, as asked";
    SetWindowPos(owned, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevelOrder({a, b, c, owned}), (std::vector<HWND>{a, b, owned, c})) << "the owner follows below";
}

TEST_F(Position, MinimiseMaximiseAndRestoreKeepTheNormalPlace)
{
    HWND w = Make("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300);
    const RECT normal = Rect(w);
    Log().Clear();
    ShowWindow(w, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(w));
    RECT r = Rect(w);
    // The frame hangs over the work area by 4 pixels on each side: -4 to 1924 leaves a width of
    // 1920, and the bottom at 1044 leaves a height of 1040.
    EXPECT_EQ(r.left, -4);
    EXPECT_EQ(r.right, 1924);
    EXPECT_EQ(r.bottom, 1044) << "the work area leaves the task bar";
    // Returns a copy of the latest WM_SIZE in the log. It needs at least one there, which the
    // maximising above provides after the clear.
    auto lastSize = []
    { return *std::find_if(Log().seen.rbegin(), Log().seen.rend(), [](const Seen& s) { return s.msg == WM_SIZE; }); };
    EXPECT_EQ(lastSize().wParam, static_cast<WPARAM>(SIZE_MAXIMIZED));
    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    EXPECT_FALSE(IsZoomed(w));
    EXPECT_EQ(lastSize().wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
    EXPECT_EQ(lastSize().lParam, 0);
    // The structure's first field is its length, which has to be set before the call.
    WINDOWPLACEMENT wp{sizeof(wp)};
    GetWindowPlacement(w, &wp);
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    // This flag is how the window remembers that it was maximised, and it decides where the first
    // restore below leads.
    EXPECT_EQ(wp.flags, static_cast<UINT>(WPF_RESTORETOMAXIMIZED));
    EXPECT_TRUE(EqualRect(&wp.rcNormalPosition, &normal));
    ShowWindow(w, SW_RESTORE);
    EXPECT_TRUE(IsZoomed(w)) << "a window minimised from maximised restores to maximised";
    // The second restore starts from maximised and goes back to the normal rectangle.
    ShowWindow(w, SW_RESTORE);
    r = Rect(w);
    EXPECT_TRUE(EqualRect(&r, &normal));
    EXPECT_EQ(lastSize().wParam, static_cast<WPARAM>(SIZE_RESTORED));

    Log().Clear();
    // ShowWindow returns whether the window was visible before the call, hence true and then
    // false.
    EXPECT_TRUE(ShowWindow(w, SW_HIDE));
    EXPECT_FALSE(ShowWindow(w, SW_HIDE));
    EXPECT_EQ(Log().Trace({WM_SHOWWINDOW}), Strings{"w:SHOWWINDOW"}) << "only a change of visibility is announced";
    EXPECT_FALSE(IsWindowVisible(w));
}

TEST_F(Position, VisibilityDependsOnEveryAncestor)
{
    HWND top = Make("top", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300);
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top);
    // The child has WS_VISIBLE itself, but its parent is still hidden. Showing the parent is
    // enough; nothing is done to the child.
    EXPECT_FALSE(IsWindowVisible(child));
    ShowWindow(top, SW_SHOWNA);
    EXPECT_TRUE(IsWindowVisible(child));
}

// The geometry the paint layer reads in one call agrees with what each query gives on its own, down
// a nest of framed children, under a hidden ancestor and below the message-only root.
TEST_F(Position, WindowGeometryAgreesWithEachQuery)
{
    HWND top = Make("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 300, 300);
    HWND middle = Make("middle", WS_CHILD | WS_VISIBLE | WS_BORDER, 7, 9, 200, 200, top);
    HWND inner = Make("inner", WS_CHILD | WS_VISIBLE | WS_DLGFRAME, 11, 13, 100, 100, middle);
    HWND hidden = Make("hidden", WS_CHILD | WS_BORDER, 20, 20, 100, 100, top);
    // Has WS_VISIBLE under a parent that lacks it, so style and visibility must differ in the
    // result.
    HWND under = Make("under", WS_CHILD | WS_VISIBLE, 3, 4, 20, 20, hidden);
    // A popup's root is the popup itself, although inner is passed as its owner: ownership does
    // not count as parenthood.
    HWND popup = Make("popup", WS_POPUP | WS_VISIBLE | WS_CAPTION, 60, 70, 80, 90, inner);
    // Sits below the message-only root instead of the desktop, so it is its own root and does not
    // count as visible despite its style.
    HWND message = Make("message", WS_CHILD | WS_VISIBLE, 1, 2, 50, 50, HWND_MESSAGE);
    HWND messageChild = Make("messageChild", WS_CHILD | WS_VISIBLE, 5, 6, 10, 10, message);
    struct Case
    {
        const char* name;
        HWND hwnd;
        HWND root;
    };
    const HWND desktop = GetDesktopWindow();
    for (const Case& c :
         {Case{"top", top, top}, Case{"middle", middle, top}, Case{"inner", inner, top}, Case{"hidden", hidden, top},
          Case{"under", under, top}, Case{"popup", popup, popup}, Case{"message", message, message},
          Case{"messageChild", messageChild, message}, Case{"desktop", desktop, desktop}})
    {
        SCOPED_TRACE(c.name);
        plat::WindowGeometry g;
        ASSERT_TRUE(plat::GetWindowGeometry(c.hwnd, g));
        EXPECT_EQ(g.style, DWORD(GetWindowLong(c.hwnd, GWL_STYLE)));
        EXPECT_EQ(g.exStyle, DWORD(GetWindowLong(c.hwnd, GWL_EXSTYLE)));
        EXPECT_EQ(g.root, c.root);
        EXPECT_EQ(g.rootWindow, Rect(c.root));
        EXPECT_EQ(g.window, Rect(c.hwnd));
        RECT client;
        GetClientRect(c.hwnd, &client);
        // Treats the rectangle as two points and maps both from client to screen coordinates, the
        // form in which the geometry holds it.
        MapWindowPoints(c.hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
        EXPECT_EQ(g.client, client);
        EXPECT_EQ(g.visible, bool(IsWindowVisible(c.hwnd)));
    }
    // Spot checks that the nest is what it claims: offsets add up through each frame.
    plat::WindowGeometry g;
    ASSERT_TRUE(plat::GetWindowGeometry(inner, g));
    EXPECT_TRUE(g.visible);
    RECT middleClient;
    GetClientRect(middle, &middleClient);
    MapWindowPoints(middle, nullptr, reinterpret_cast<POINT*>(&middleClient), 2);
    // A child's position counts from its parent's client area, so middle's border is already
    // included before the 11 and 13 are added.
    EXPECT_EQ(g.window.left, middleClient.left + 11);
    EXPECT_EQ(g.window.top, middleClient.top + 13);
    // The dialog frame pushes the client area in from the window's edge.
    EXPECT_LT(g.window.left, g.client.left);
    ASSERT_TRUE(plat::GetWindowGeometry(under, g));
    EXPECT_FALSE(g.visible);
    ASSERT_TRUE(plat::GetWindowGeometry(messageChild, g));
    EXPECT_FALSE(g.visible);
    // A handle that names no window makes the call return false.
    EXPECT_FALSE(plat::GetWindowGeometry(reinterpret_cast<HWND>(0x7FFFFFF0), g));
    DestroyWindow(message); // the fixture's clean-up walks the desktop's windows only
}

TEST_F(Position, DeferredPositionsApplyTogetherAndMerge)
{
    HWND a = Make("a", WS_POPUP, 0, 0, 10, 10);
    HWND b = Make("b", WS_POPUP, 0, 0, 10, 10);
    // Two windows are expected although three changes follow, since the two for a merge into one.
    HDWP d = BeginDeferWindowPos(2);
    // Each call returns the handle to use next, so d has to be reassigned.
    d = DeferWindowPos(d, a, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    d = DeferWindowPos(d, b, nullptr, 0, 0, 30, 40, SWP_NOMOVE | SWP_NOZORDER);
    // Sets a's size without undoing its move: SWP_NOMOVE makes the zeros here count for nothing,
    // and the earlier 5, 5 stays. The result spans 5 to 25.
    d = DeferWindowPos(d, a, nullptr, 0, 0, 20, 20, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Rect(a).left, 0) << "nothing moves before the end";
    ASSERT_TRUE(EndDeferWindowPos(d));
    RECT ra = Rect(a), rb = Rect(b);
    EXPECT_EQ(ra.left, 5);
    EXPECT_EQ(ra.right, 25);
    EXPECT_EQ(rb.bottom, 40);
    EXPECT_FALSE(EndDeferWindowPos(d)) << "the handle is gone";
}

TEST_F(Position, PointsFindTheDeepestVisibleEnabledWindow)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 100, 100, 300, 300);
    HWND panel = Make("panel", WS_CHILD | WS_VISIBLE, 0, 0, 200, 200, top);
    HWND button = Make("button", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, panel);
    HWND hidden = Make("hidden", WS_CHILD, 100, 10, 50, 50, panel);
    Make("disabled", WS_CHILD | WS_VISIBLE | WS_DISABLED, 10, 100, 50, 50, panel);
    HWND glass = Make("glass", WS_CHILD | WS_VISIBLE, 150, 150, 100, 100, top);
    HWND under = Make("under", WS_CHILD | WS_VISIBLE, 150, 150, 100, 100, top);
    // Glass and under cover the same area, 250 to 350 on the screen; this answer makes the search
    // pass over glass.
    Log().overrides[{glass, WM_NCHITTEST}] = [](HWND, WPARAM, LPARAM) { return static_cast<LRESULT>(HTTRANSPARENT); };
    struct Case
    {
        POINT pt;
        HWND expected;
    };
    // Points are in screen coordinates, with top at 100, 100. The button spans 110 to 160, so 120,
    // 120 hits it. 210, 120 falls on the hidden child and 120, 210 on the disabled one, and both
    // give panel. 350, 120 lies beyond panel's edge at 300, and 450, 450 is outside top.
    const Case cases[] = {
        {{120, 120}, button}, {{210, 120}, panel}, {{120, 210}, panel},
        {{320, 320}, under},  {{350, 120}, top},   {{450, 450}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowFromPoint(c.pt), c.expected) << c.pt.x << "," << c.pt.y;
    // Here the point is in panel's client coordinates, not the screen's: the hidden child spans
    // 100 to 150 across and 10 to 60 down.
    EXPECT_EQ(ChildWindowFromPoint(panel, POINT{110, 20}), hidden) << "ChildWindowFromPoint sees hidden windows";
    EXPECT_EQ(ChildWindowFromPointEx(panel, POINT{110, 20}, CWP_SKIPINVISIBLE), panel);
    EXPECT_EQ(RealChildWindowFromPoint(top, POINT{220, 220}), under);

    // A window region clips hit testing.
    plat::SetWindowRegionTest(button, [](int x, int y) { return x + y < 50; });
    EXPECT_EQ(WindowFromPoint(POINT{112, 112}), button);
    EXPECT_EQ(WindowFromPoint(POINT{155, 155}), panel);
}

TEST_F(Position, ChildrenHearOfActivationThroughWmChildActivate)
{
    HWND top = Make("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300);
    HWND child = Make("child", WS_CHILD | WS_CAPTION | WS_VISIBLE, 0, 0, 100, 100, top);
    Log().Clear();
    // Both calls move the child to the front, but SWP_NOACTIVATE silences this one, so the single
    // WM_CHILDACTIVATE expected below belongs to the next.
    SetWindowPos(child, HWND_TOP, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(child, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
    EXPECT_EQ(Log().Trace({WM_CHILDACTIVATE}), Strings{"child:CHILDACTIVATE"});
    EXPECT_EQ(GetActiveWindow(), top) << "a child is never the active window";
}
