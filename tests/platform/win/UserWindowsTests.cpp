// Window classes, creation and destruction, relations, window data and subclassing.
#include "tests/support/platform/UserTestSupport.h"

using namespace usertest;
using Strings = std::vector<std::string>;

namespace
{

// Creates, relates, changes and destroys windows through the public calls and checks the messages,
// relations, stored data and positions that result. Windows of the "Spy" class report to a shared
// log under the name given to Make, so a trace reads as name:MESSAGE, and clearing the log
// isolates what the next call sends. A test can put an override in the log to answer a message
// itself. Classes registered with extra bytes use the same procedure; their windows must be
// destroyed before the class is unregistered, since a class with windows stays.
class Windows : public UserTest
{
protected:
    // A spy class whose windows have `extraBytes` of their own.
    static bool RegisterWithExtra(const char* name, int extraBytes)
    {
        // Members not set below stay zero. RegisterClass returns 0 on failure, for example when
        // the name is taken.
        WNDCLASSA wc{};
        wc.lpfnWndProc = SpyProc;
        wc.cbWndExtra = extraBytes;
        wc.lpszClassName = name;
        return RegisterClass(&wc) != 0;
    }
};

} // namespace

TEST_F(Windows, CreationRunsTheMessageSequenceAndTellsTheParent)
{
    HWND top = Make("top", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200);
    ASSERT_TRUE(top);
    // The trace is unfiltered, so an additional message would fail the test as well as a lost one.
    // Nothing about showing appears, because the window is created without WS_VISIBLE.
    EXPECT_EQ(Log().Trace(),
              (Strings{"top:GETMINMAXINFO", "top:NCCREATE", "top:NCCALCSIZE", "top:CREATE", "top:SIZE", "top:MOVE"}));
    Log().Clear();
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, top, 0, "Spy", 7);
    ASSERT_TRUE(child);
    // The parent hears of the child once the child has accepted WM_CREATE, and before the child is
    // shown.
    EXPECT_EQ(Log().Trace({WM_NCCREATE, WM_CREATE, WM_PARENTNOTIFY, WM_SHOWWINDOW}),
              (Strings{"child:NCCREATE", "child:CREATE", "top:PARENTNOTIFY", "child:SHOWWINDOW"}));
    const Seen& notify =
        *std::find_if(Log().seen.begin(), Log().seen.end(), [](const Seen& s) { return s.msg == WM_PARENTNOTIFY; });
    // The low word is the event and the high word the child's id: WM_CREATE is 1 and the id 7, so
    // the value is 0x00070001.
    EXPECT_EQ(notify.wParam, MAKEWPARAM(WM_CREATE, 7));
    EXPECT_EQ(reinterpret_cast<HWND>(notify.lParam), child);
    char text[16];
    // The length returned leaves out the terminating null: 5 for "child".
    EXPECT_EQ(GetWindowText(child, text, sizeof(text)), 5);
    EXPECT_STREQ(text, "child");
}

TEST_F(Windows, CreationRefusedByTheWindowFailsAndDestroysIt)
{
    struct Case
    {
        UINT refusingMessage;
        LRESULT answer;
        Strings tail;
    };
    // A window that refuses WM_NCCREATE gets WM_NCDESTROY alone. One that refuses WM_CREATE has
    // been through the first step, so it gets WM_DESTROY as well.
    for (const Case& c : {Case{WM_NCCREATE, FALSE, {"w:NCCREATE", "w:NCDESTROY"}},
                          Case{WM_CREATE, -1, {"w:NCCREATE", "w:CREATE", "w:DESTROY", "w:NCDESTROY"}}})
    {
        // A new log also drops the override of the case before, which would otherwise refuse the
        // window too early.
        Log() = SpyLog{};
        // The override is keyed by message alone, because the window has no known handle before it
        // is created.
        Log().classOverrides[c.refusingMessage] = [&](HWND, WPARAM, LPARAM) { return c.answer; };
        EXPECT_FALSE(Make("w", WS_OVERLAPPED, 0, 0, 10, 10));
        // Make returns no handle for a failed creation, so it is taken from the first message
        // seen. The name is entered after the messages were logged and still shows in the trace,
        // which looks names up when it is read.
        HWND made = Log().seen.front().hwnd;
        Log().names[made] = "w";
        EXPECT_EQ(Log().Trace({WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}), c.tail);
        EXPECT_FALSE(IsWindow(made));
    }
}

TEST_F(Windows, DestructionGoesParentThenChildrenAndFreesChildrenFirst)
{
    HWND owner = Make("owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300);
    HWND a = Make("a", WS_CHILD, 0, 0, 10, 10, owner);
    HWND a1 = Make("a1", WS_CHILD, 0, 0, 5, 5, a);
    HWND b = Make("b", WS_CHILD, 20, 0, 10, 10, owner, WS_EX_NOPARENTNOTIFY);
    HWND popup = Make("popup", WS_POPUP, 0, 0, 50, 50, a); // owned by the top-level window of a
    EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
    Log().Clear();
    ASSERT_TRUE(DestroyWindow(owner));
    // The owned popup is destroyed completely before its owner starts. WM_DESTROY then runs from
    // the top down, while a window gets WM_NCDESTROY only after its children have had theirs. So a
    // window still has its children in WM_DESTROY and has lost them by WM_NCDESTROY.
    EXPECT_EQ(Log().Trace({WM_DESTROY, WM_NCDESTROY}),
              (Strings{"popup:DESTROY", "popup:NCDESTROY", "owner:DESTROY", "a:DESTROY", "a1:DESTROY", "b:DESTROY",
                       "a1:NCDESTROY", "a:NCDESTROY", "b:NCDESTROY", "owner:NCDESTROY"}));
    for (HWND h : {owner, a, a1, b, popup})
        EXPECT_FALSE(IsWindow(h));

    // A child's own destruction tells its parent first, unless it asked not to.
    HWND parent = Make("parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300);
    HWND quiet = Make("quiet", WS_CHILD, 0, 0, 10, 10, parent, WS_EX_NOPARENTNOTIFY);
    HWND loud = Make("loud", WS_CHILD, 0, 0, 10, 10, parent, 0, "Spy", 3);
    Log().Clear();
    DestroyWindow(quiet);
    DestroyWindow(loud);
    EXPECT_EQ(Log().Trace({WM_PARENTNOTIFY, WM_DESTROY}),
              (Strings{"quiet:DESTROY", "parent:PARENTNOTIFY", "loud:DESTROY"}));
}

TEST_F(Windows, RelationsFollowParentsOwnersAndCreationOrder)
{
    HWND frame = Make("frame", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300);
    HWND first = Make("first", WS_CHILD, 0, 0, 10, 10, frame, 0, "Spy", 101);
    HWND second = Make("second", WS_CHILD, 0, 0, 10, 10, frame, 0, "Spy", 102);
    HWND inner = Make("inner", WS_CHILD, 0, 0, 5, 5, second, 0, "Spy", 103);
    HWND popup = Make("popup", WS_POPUP, 0, 0, 10, 10, inner);
    // This window is owned by the popup, but it is neither WS_POPUP nor WS_CHILD. GetParent
    // reports an owner for popups alone, so it gives null for this one.
    HWND tool = Make("tool", WS_OVERLAPPED | WS_CAPTION, 0, 0, 10, 10, popup);

    EXPECT_EQ(GetParent(inner), second);
    EXPECT_EQ(GetParent(popup), frame); // a popup's "parent" is its owner
    EXPECT_EQ(GetParent(tool), nullptr);
    EXPECT_EQ(GetParent(frame), nullptr);
    // For the same frame GetParent gives null and GA_PARENT gives the desktop, so the two are not
    // interchangeable for top-level windows.
    EXPECT_EQ(GetAncestor(frame, GA_PARENT), GetDesktopWindow());
    EXPECT_EQ(GetAncestor(inner, GA_ROOT), frame);
    // GA_ROOTOWNER follows owners as well as parents. IsChild below follows parents alone, so the
    // owned popup is not a child of the frame.
    EXPECT_EQ(GetAncestor(popup, GA_ROOTOWNER), frame);
    EXPECT_TRUE(IsChild(frame, inner));
    EXPECT_FALSE(IsChild(frame, popup));
    // Children keep creation order from the top of the z-order, as tab order relies on.
    EXPECT_EQ(GetWindow(frame, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDPREV), first);
    EXPECT_EQ(GetDlgItem(frame, 102), second);
    // Id 103 belongs to a grandchild, and GetDlgItem looks at direct children only.
    EXPECT_EQ(GetDlgItem(frame, 103), nullptr);
    EXPECT_EQ(GetDlgCtrlID(inner), 103);
    // Both the class name and the title match in any case.
    EXPECT_EQ(FindWindowEx(frame, nullptr, "spy", "SECOND"), second);
    EXPECT_EQ(FindWindow("Spy", "frame"), frame);

    std::vector<HWND> seen;
    EnumChildWindows(
        frame,
        [](HWND h, LPARAM p)
        {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    // Grandchildren are included, each after its own parent. The owned popup is not, as it is no
    // child of the frame.
    EXPECT_EQ(seen, (std::vector<HWND>{first, second, inner}));

    // SetParent returns the former parent. The moved window goes on top of its new siblings, so it
    // is the first child now.
    EXPECT_EQ(SetParent(inner, frame), second);
    EXPECT_EQ(GetWindow(frame, GW_CHILD), inner);
    EXPECT_FALSE(SetParent(frame, inner)) << "a window cannot move under its own descendant";
}

// The ancestry queries answer alike for no window, a window gone, a shallow nest, and a nest deeper
// than they walk without the lock before they walk again under it.
TEST_F(Windows, AncestryQueriesAnswerAtEveryDepth)
{
    HWND top = Make("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300);
    HWND other = Make("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300);
    // The index in this list is the depth: entry 0 is the top window and entry 300 the deepest
    // child.
    std::vector<HWND> nest{top};
    for (int i = 0; i < 300; ++i)
        nest.push_back(Make("n", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, nest.back(), WS_EX_NOPARENTNOTIFY));
    HWND gone = Make("gone", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top);
    DestroyWindow(gone);

    EXPECT_FALSE(IsWindowVisible(nullptr));
    EXPECT_FALSE(IsWindowVisible(gone));
    EXPECT_FALSE(IsChild(top, nullptr));
    EXPECT_FALSE(IsChild(top, gone));
    // Depths 1, 20 and 300: a direct child, a shallow nest and the deepest window.
    for (size_t depth : {size_t(1), size_t(20), nest.size() - 1})
    {
        SCOPED_TRACE(depth);
        HWND deep = nest[depth];
        EXPECT_TRUE(IsChild(top, deep));
        EXPECT_TRUE(IsChild(nest[depth - 1], deep));
        EXPECT_FALSE(IsChild(other, deep));
        EXPECT_FALSE(IsChild(deep, top));
        EXPECT_TRUE(IsWindowVisible(deep));
        // The deep window keeps its own WS_VISIBLE style here; it counts as hidden because an
        // ancestor is. Each hide is undone before the next step, so that a failure to show comes
        // from one ancestor alone. At depth 1 both hides act on the top window.
        ShowWindow(top, SW_HIDE);
        EXPECT_FALSE(IsWindowVisible(deep));
        ShowWindow(top, SW_SHOWNA);
        ShowWindow(nest[depth - 1], SW_HIDE);
        EXPECT_FALSE(IsWindowVisible(deep));
        ShowWindow(nest[depth - 1], SW_SHOWNA);
    }
    // Below the message-only root nothing shows, however deep.
    SetParent(nest[1], HWND_MESSAGE);
    EXPECT_FALSE(IsWindowVisible(nest.back()));
    // Moving the first child took the whole nest along: the relations below it hold, while the old
    // top window is no longer an ancestor.
    EXPECT_TRUE(IsChild(nest[1], nest.back()));
    EXPECT_FALSE(IsChild(top, nest.back()));
    DestroyWindow(nest[1]); // no longer the top's to take with it
}
TEST_F(Windows, WindowAndClassDataKeepTheirWidthsAndReportBadIndexes)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = SpyProc;
    wc.cbWndExtra = 2 * sizeof(LONG_PTR);
    wc.cbClsExtra = sizeof(LONG_PTR);
    wc.lpszClassName = "Extra";
    ASSERT_TRUE(RegisterClass(&wc));
    EXPECT_FALSE(RegisterClass(&wc)) << "registered twice";
    wc.lpszClassName = "EXTRA";
    EXPECT_FALSE(RegisterClass(&wc)) << "class names are the same in any case";
    HWND w = Make("w", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, 0, "eXtra");
    // Needs more than 32 bits, so a value cut down to a LONG anywhere on the way would not compare
    // equal.
    const LONG_PTR big = static_cast<LONG_PTR>(0x123456789ABCLL);
    SetWindowLongPtr(w, sizeof(LONG_PTR), big);
    EXPECT_EQ(GetWindowLongPtr(w, sizeof(LONG_PTR)), big);
    SetWindowLongPtr(w, GWLP_USERDATA, big);
    EXPECT_EQ(GetWindowLongPtr(w, GWLP_USERDATA), big);
    // With 8-byte values there are 16 extra bytes. A read at 12 starts inside them but would end
    // at 20, so it gives 0 and not a partial value.
    EXPECT_EQ(GetWindowLongPtr(w, static_cast<int>(2 * sizeof(LONG_PTR) - 4)), 0) << "reads past the extra bytes";
    SetClassLongPtr(w, 0, big);
    // Class data is reached through a window, but it is stored once for the class.
    EXPECT_EQ(GetClassLongPtr(w, 0), static_cast<ULONG_PTR>(big));
    EXPECT_EQ(GetClassLongPtr(w, GCLP_WNDPROC), reinterpret_cast<ULONG_PTR>(&SpyProc));
    char name[8];
    EXPECT_EQ(GetClassName(w, name, sizeof(name)), 5);
    // The name comes back as it was registered, not as "eXtra", the spelling used to create the
    // window.
    EXPECT_STREQ(name, "Extra");
    EXPECT_FALSE(UnregisterClass("Extra", nullptr)) << "a class with windows stays";
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClass("extra", nullptr));
}

// Extra bytes are one run of memory whatever the width or the offset a value is written at.
TEST_F(Windows, ExtraBytesReadBackAtEveryOffsetAndWidth)
{
    ASSERT_TRUE(RegisterWithExtra("Extra40", 40));
    HWND w = Make("w", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, 0, "Extra40");
    // Values written at each place, then what every place reads.
    for (int at : {0, 4, 8, 12, 16, 20, 28, 32})
        SetWindowLongPtr(w, at, static_cast<LONG_PTR>(0x0101010101010101ULL * unsigned(at + 1)));
    // Overwrites bytes 12 to 19, lowest byte first: 0x88 lands at 12 and 0x11 at 19. The loop
    // above filled the bytes around them with the offset plus one, such as 0x09 from 8 on.
    SetWindowLongPtr(w, 12, static_cast<LONG_PTR>(0x1122334455667788ULL)); // across the first 16 bytes' end
    SetWindowLong(w, 2, 0x0A0B0C0D);                                       // within a word, unaligned
    SetWindowLong(w, 36, 0x31323334);                                      // the last four bytes
    struct Case
    {
        int at;
        bool wide;
        unsigned long long expected;
    };
    // Expected values follow from the byte layout. The wide read at 0 finds 01 01 from the first
    // write, then 0D 0C 0B 0A from the write at 2, then 05 05 from the write at 4; with the lowest
    // byte first that is 0x05050A0B0C0D0101. The write order matters, as later writes cover parts
    // of earlier ones.
    const Case cases[] = {
        {0, true, 0x05050A0B0C0D0101},  {0, false, 0x0C0D0101},         {2, false, 0x0A0B0C0D},
        {8, true, 0x5566778809090909},  {12, false, 0x55667788},        {16, false, 0x11223344},
        {12, true, 0x1122334455667788}, {20, true, 0x1515151515151515}, {32, true, 0x3132333421212121},
        {36, false, 0x31323334},
    };
    for (const Case& c : cases)
    {
        // A result of 0 can be data or a failure. Clearing the last error first is what lets the
        // check below tell them apart.
        SetLastError(0);
        // A narrow value passes through ULONG so that one with its top bit set would not be
        // sign-extended when widened.
        const auto got = c.wide ? static_cast<unsigned long long>(GetWindowLongPtr(w, c.at))
                                : static_cast<unsigned long long>(static_cast<ULONG>(GetWindowLong(w, c.at)));
        EXPECT_EQ(got, c.expected) << "at " << c.at << (c.wide ? " wide" : " narrow");
        EXPECT_EQ(GetLastError(), 0u) << "at " << c.at;
    }
    // A wide read at 33 would end at 41, one byte past the 40 there are. Offset 40 starts at the
    // end, and -1 is not an index with a meaning of its own.
    for (int at : {33, 40, -1})
    {
        SetLastError(0);
        EXPECT_EQ(GetWindowLongPtr(w, at), 0) << "at " << at;
        EXPECT_EQ(GetLastError(), 1413u) << "at " << at;
    }
    DestroyWindow(w);
    UnregisterClass("Extra40", nullptr);
}

// A window made after another went may take its place in memory: nothing of the old one shows, and
// the old handle finds nothing.
TEST_F(Windows, AWindowMadeAfterAnotherWentShowsNothingOfIt)
{
    ASSERT_TRUE(RegisterWithExtra("Reused", 24));
    HWND parent = Make("parent", WS_OVERLAPPED, 0, 0, 200, 200);
    std::vector<HWND> gone;
    for (int i = 0; i < 8; ++i)
    {
        // Style, extended style, id, extra bytes, user data, text and property are all set to
        // something a new window would not have, so that each can be recognised if it leaks
        // through.
        HWND w = Make("old", WS_CHILD | WS_DISABLED, 0, 0, 10, 10, parent, WS_EX_CLIENTEDGE, "Reused", 40 + i);
        SetWindowLongPtr(w, 0, 0x1234);
        SetWindowLongPtr(w, 16, 0x5678);
        SetWindowLongPtr(w, GWLP_USERDATA, 0x9ABC);
        SetWindowText(w, "old text");
        SetProp(w, "Old", reinterpret_cast<HANDLE>(1));
        gone.push_back(w);
    }
    // All of them go before the first new window is made, so eight places are free for the eight
    // that follow.
    for (HWND w : gone)
        DestroyWindow(w);
    for (int i = 0; i < 8; ++i)
    {
        HWND w = Make("new", WS_CHILD, 0, 0, 10, 10, parent, 0, "Reused", 50);
        EXPECT_EQ(GetWindowLongPtr(w, 0), 0);
        EXPECT_EQ(GetWindowLongPtr(w, 16), 0);
        EXPECT_EQ(GetWindowLongPtr(w, GWLP_USERDATA), 0);
        EXPECT_EQ(GetWindowLong(w, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
        EXPECT_TRUE(IsWindowEnabled(w));
        char text[16];
        GetWindowText(w, text, sizeof(text));
        EXPECT_STREQ(text, "new");
        EXPECT_EQ(GetProp(w, "Old"), nullptr);
        EXPECT_EQ(GetDlgCtrlID(w), 50);
    }
    // The new windows are still alive here. An old handle must not lead to one of them, even if
    // its memory is in use again.
    for (HWND w : gone)
    {
        SetLastError(0);
        EXPECT_FALSE(IsWindow(w));
        EXPECT_EQ(GetWindowLong(w, GWL_STYLE), 0);
        EXPECT_EQ(GetLastError(), 1400u);
        EXPECT_EQ(GetWindowLongPtr(w, 0), 0);
        EXPECT_EQ(GetDlgCtrlID(w), 0);
        EXPECT_EQ(GetWindowThreadProcessId(w, nullptr), 0u);
        EXPECT_EQ(GetDlgItem(parent, 40), nullptr);
    }
    // The new windows go with their parent, which leaves the class without windows and lets it be
    // unregistered.
    DestroyWindow(parent);
    UnregisterClass("Reused", nullptr);
}

TEST_F(Windows, StyleChangesAskTheWindowWhichMayAdjustThem)
{
    HWND w = Make("w", WS_OVERLAPPED, 0, 0, 100, 100);
    // WM_STYLECHANGING passes a pointer to the proposed style, and what the window writes there is
    // what gets stored. The border is therefore in the final style though the caller did not ask
    // for it.
    Log().overrides[{w, WM_STYLECHANGING}] = [](HWND, WPARAM, LPARAM l)
    {
        reinterpret_cast<STYLESTRUCT*>(l)->styleNew |= WS_BORDER;
        return 0;
    };
    Log().Clear();
    SetWindowLong(w, GWL_STYLE, WS_OVERLAPPED | WS_TABSTOP);
    EXPECT_EQ(Log().Trace(), (Strings{"w:STYLECHANGING", "w:STYLECHANGED"}));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(w, GWL_STYLE)), WS_OVERLAPPED | WS_TABSTOP | WS_BORDER);
}

TEST_F(Windows, TextRoundTripsAndTruncatesThroughTheMessages)
{
    HWND w = Make("w", WS_OVERLAPPED, 0, 0, 100, 100);
    SetWindowText(w, "Hello, world");
    // The size given to GetWindowText counts the null, so six bytes hold five characters.
    // GetWindowTextLength still reports the whole stored text.
    char small[6];
    EXPECT_EQ(GetWindowText(w, small, sizeof(small)), 5);
    EXPECT_STREQ(small, "Hello");
    EXPECT_EQ(GetWindowTextLength(w), 12);
    SetWindowTextW(w, L"Gr\u00fc\u00dfe");
    // Five characters, of which two take two bytes each in UTF-8: 3 + 2 * 2 = 7. The wide call
    // counts 5.
    EXPECT_EQ(GetWindowTextLength(w), 7) << "UTF-8 bytes";
    EXPECT_EQ(GetWindowTextLengthW(w), 5);
    wchar_t wide[8];
    GetWindowTextW(w, wide, 8);
    EXPECT_EQ(std::wstring(wide), L"Gr\u00fc\u00dfe");
}

namespace
{

// Subclassers stacked on one window, each passing on to the procedure it replaced.
struct Subclasser
{
    // A window procedure gets no pointer of the caller's, so the trail and the chain are static.
    // They serve one window at a time, and trail must point to a live vector before WM_USER is
    // sent.
    static inline std::vector<std::string>* trail = nullptr;
    static inline WNDPROC previous[3] = {};
    template <int N>
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l)
    {
        // Only the test's own message is recorded; others run down the chain unrecorded.
        if (m == WM_USER)
            trail->push_back(std::to_string(N));
        return CallWindowProc(previous[N], h, m, w, l);
    }
};
const WNDPROC kProcs[3] = {Subclasser::Proc<0>, Subclasser::Proc<1>, Subclasser::Proc<2>};

} // namespace

TEST_F(Windows, SubclassChainsSurviveRemovalInAnyOrder)
{
    // Covers removal from the bottom up, from the top down, and with the middle one first.
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {1, 2, 0}};
    for (const auto& order : orders)
    {
        HWND w = Make("w", WS_OVERLAPPED, 0, 0, 100, 100);
        std::vector<std::string> trail;
        Subclasser::trail = &trail;
        // Each call returns the procedure it replaces. Afterwards entry 0 holds SpyProc, entry 1
        // the first subclasser and entry 2 the second, so a message enters at 2 and ends in
        // SpyProc.
        for (int i = 0; i < 3; ++i)
            Subclasser::previous[i] =
                reinterpret_cast<WNDPROC>(SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(kProcs[i])));
        Log().Clear();
        SendMessage(w, WM_USER, 0, 0);
        EXPECT_EQ(trail, (Strings{"2", "1", "0"}));
        std::vector<bool> removed(3, false);
        for (int k : order)
        {
            // Removing from the top restores the procedure; from inside, the one above takes over
            // the removed one's predecessor.
            int above = -1;
            // Finds the nearest subclasser above that is still in place, as that is the one whose
            // entry leads to the one being removed.
            for (int j = k + 1; j < 3; ++j)
                if (!removed[j])
                {
                    above = j;
                    break;
                }
            // With the order 1, 0, 2: removing 1 makes entry 2 point to the first subclasser, and
            // removing 0 makes it point to SpyProc. Nothing is above 2, so its removal puts
            // SpyProc back on the window itself.
            if (above < 0)
                SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclasser::previous[k]));
            else
                Subclasser::previous[above] = Subclasser::previous[k];
            removed[k] = true;
            trail.clear();
            Log().Clear();
            SendMessage(w, WM_USER, 0, 0);
            Strings expected;
            for (int j = 2; j >= 0; --j)
                if (!removed[j])
                    expected.push_back(std::to_string(j));
            EXPECT_EQ(trail, expected);
            EXPECT_EQ(Log().Trace({WM_USER}), Strings{"w:USER"}) << "the window's own procedure still runs";
        }
        EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtr(w, GWLP_WNDPROC)), &SpyProc);
        DestroyWindow(w);
    }
}

TEST_F(Windows, AdjustWindowRectFollowsTheNonClientModel)
{
    struct Case
    {
        DWORD style, exStyle;
        BOOL menu;
        RECT expected; // around a client of 0,0,200,100
    };
    // A caption adds 19 pixels, so a popup with one has 3 + 19 = 22 on top and a sizable window 4
    // + 19 = 23. A menu adds 19 more, giving 42, and a client edge 2 on each side, giving 44. A
    // tool window's caption is smaller: 3 + 15 = 18. WS_VSCROLL adds nothing.
    const Case cases[] = {
        {WS_CHILD, 0, FALSE, {0, 0, 200, 100}},
        {WS_CHILD | WS_BORDER, 0, FALSE, {-1, -1, 201, 101}},
        {WS_CHILD, WS_EX_CLIENTEDGE, FALSE, {-2, -2, 202, 102}},
        {WS_POPUP | WS_CAPTION, 0, FALSE, {-3, -22, 203, 103}},
        {WS_OVERLAPPEDWINDOW, 0, FALSE, {-4, -23, 204, 104}},
        {WS_OVERLAPPEDWINDOW, 0, TRUE, {-4, -42, 204, 104}},
        {WS_OVERLAPPEDWINDOW | WS_VSCROLL, WS_EX_CLIENTEDGE, TRUE, {-6, -44, 206, 106}},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, FALSE, {-3, -18, 203, 103}},
    };
    for (const Case& c : cases)
    {
        RECT r{0, 0, 200, 100};
        AdjustWindowRectEx(&r, c.style, c.menu, c.exStyle);
        EXPECT_TRUE(EqualRect(&r, &c.expected)) << std::hex << c.style << " " << c.exStyle << ": " << std::dec << r.left
                                                << "," << r.top << "," << r.right << "," << r.bottom;
        // A window of that outer size gets exactly that client area.
        HWND w =
            CreateWindowEx(c.exStyle, "Spy", "", c.style & ~WS_CHILD & ~WS_VSCROLL, 0, 0, r.right - r.left,
                           r.bottom - r.top, nullptr, c.menu ? reinterpret_cast<HMENU>(1) : nullptr, nullptr, nullptr);
        RECT client;
        GetClientRect(w, &client);
        // The window above is created without WS_CHILD, as it has no parent, so its frame need not
        // match the rectangle worked out for a child style. WS_VSCROLL is dropped there too,
        // because a scroll bar would take its width from the client area.
        if (!(c.style & WS_CHILD))
        {
            EXPECT_EQ(client.right, 200) << std::hex << c.style;
        }
        DestroyWindow(w);
    }
}

TEST_F(Windows, PointsMapBetweenNestedWindows)
{
    HWND frame = Make("frame", WS_OVERLAPPEDWINDOW, 100, 50, 400, 300);
    HWND a = Make("a", WS_CHILD | WS_BORDER, 10, 20, 100, 100, frame);
    HWND b = Make("b", WS_CHILD, 200, 30, 100, 100, frame);
    POINT p{5, 5};
    ClientToScreen(a, &p);
    // The screen position, the frame's left edge, the child's offset, the child's own border and
    // the point add up to 120. Down the screen the frame counts 23, since the caption is part of
    // it, and the sum is 99.
    EXPECT_EQ(p.x, 100 + 4 + 10 + 1 + 5);
    EXPECT_EQ(p.y, 50 + 23 + 20 + 1 + 5);
    POINT q{0, 0};
    MapWindowPoints(a, b, &q, 1);
    // The client area of a starts at 11,21 in the frame, its offset plus its border, and that of b
    // at 200,30. The frame's own position cancels out, leaving -189 and -9.
    EXPECT_EQ(q.x, 11 - 200);
    EXPECT_EQ(q.y, 21 - 30);
    RECT wr;
    GetWindowRect(a, &wr);
    // The window rectangle includes the border, so the extra pixel counted for client points is
    // absent here.
    EXPECT_EQ(wr.left, 100 + 4 + 10);
    EXPECT_EQ(wr.right, wr.left + 100);
}
