// The tree control's mouse: clicks with and without Ctrl and Shift, the right button, drags, what
// is left to the tree view, and the rubber band. Every press comes with its release (and moves)
// already queued, so the control's loops end on their own.
#include "tests/toolkit/tabs/tree/TreeCtrlTestSupport.h"

#include "platform/kernel/Clock.h"

namespace tabtest
{
namespace
{

using Strings = std::vector<std::string>;

// Lets the button go once the clock passes a deadline, whatever the control's loop does: a loop
// that stopped scrolling fails the test instead of waiting for ever.
class ReleaseByDeadline
{
public:
    // The hook sits on the test's own thread and runs whenever that thread takes a message from
    // its queue, so the deadline is checked inside the control's loop too. Deadline and flag are
    // set before the hook is installed, so its first call already sees the new values.
    explicit ReleaseByDeadline(uint64_t ms)
    {
        s_deadline = plat::Clock::NowMs() + ms;
        s_released = false;
        m_hook = ::SetWindowsHookEx(WH_GETMESSAGE, &ReleaseByDeadline::Hook, nullptr, ::GetCurrentThreadId());
    }
    // Runs when a failed ASSERT leaves the test early as well, so the hook does not stay on the
    // thread for later tests.
    ~ReleaseByDeadline() { ::UnhookWindowsHookEx(m_hook); }
    // A copy would unhook the same handle a second time.
    ReleaseByDeadline(const ReleaseByDeadline&) = delete;
    ReleaseByDeadline& operator=(const ReleaseByDeadline&) = delete;

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        // The flag goes up before the release is sent, so that later messages past the deadline do
        // not send another one.
        if (!s_released && plat::Clock::NowMs() > s_deadline)
        {
            s_released = true;
            plat::input::Release();
        }
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    // Static because a hook procedure is given no pointer to its object. Two instances alive at
    // once would share one deadline, so a test uses one at a time.
    static inline uint64_t s_deadline = 0;
    static inline bool s_released = false;
    HHOOK m_hook = nullptr;
};

// A fresh tree for each test, holding Item 0 to Item 11. The tests name items by number, and the
// scrolling test continues the numbering at 12.
class TreeMouse : public TreeCtrlTest
{
protected:
    void SetUp() override
    {
        TreeCtrlTest::SetUp();
        Make();
        AddDozen();
        // Messages left over from building the tree are handled here, before a test queues its own
        // input.
        PumpFramework();
    }
};

// ---- Clicks ---------------------------------------------------------------------------------------

struct ClickCase
{
    // Also becomes the test's name suffix, so it has to be unique and made of letters, digits or
    // underscores.
    const char* what;
    std::vector<int> selected; // before
    int nCaret;
    int nTarget;
    // Held from before the press until after the release, so both ends of the click see them.
    std::vector<UINT> keys;
    Strings atPress; // the selection while the button is down
    Strings after;
    const char* caret;
};

// Found by GoogleTest through the argument's namespace; a failure then prints the case's name
// instead of the bytes of the struct.
void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << c.what;
}

class TreeClicks : public TreeMouse, public ::testing::WithParamInterface<ClickCase>
{
};

// Where atPress and after differ, the change waits for the release: a plain press on selected Item
// 4 keeps 2, 3 and 4 so that they could still be dragged, and the release leaves 4 alone. Shift
// selects at the press already, from the preset caret to the target: caret 5 and target 2 give 2
// to 5 and drop Item 0, while Ctrl+Shift from 3 to 5 keeps Item 0.
INSTANTIATE_TEST_SUITE_P(
    Clicks, TreeClicks,
    ::testing::Values(
        ClickCase{
            "PlainOnOneOfSeveralSelected", {2, 3, 4}, 3, 4, {}, {"Item 2", "Item 3", "Item 4"}, {"Item 4"}, "Item 4"},
        ClickCase{"PlainOnAnUnselectedItem", {2, 3}, 3, 6, {}, {"Item 6"}, {"Item 6"}, "Item 6"},
        ClickCase{"CtrlAddsAnUnselectedItem",
                  {2, 3},
                  3,
                  6,
                  {VK_CONTROL},
                  {"Item 2", "Item 3"},
                  {"Item 2", "Item 3", "Item 6"},
                  "Item 6"},
        ClickCase{"CtrlTakesASelectedItemAway", {2, 3}, 3, 2, {VK_CONTROL}, {"Item 2", "Item 3"}, {"Item 3"}, "Item 2"},
        ClickCase{"ShiftBelowTheAnchor",
                  {3},
                  3,
                  6,
                  {VK_SHIFT},
                  {"Item 3", "Item 4", "Item 5", "Item 6"},
                  {"Item 3", "Item 4", "Item 5", "Item 6"},
                  "Item 6"},
        ClickCase{"ShiftAboveTheAnchor",
                  {0, 5},
                  5,
                  2,
                  {VK_SHIFT},
                  {"Item 2", "Item 3", "Item 4", "Item 5"},
                  {"Item 2", "Item 3", "Item 4", "Item 5"},
                  "Item 2"},
        ClickCase{"CtrlShiftKeepsTheRest",
                  {0},
                  3,
                  5,
                  {VK_CONTROL, VK_SHIFT},
                  {"Item 0", "Item 3", "Item 4", "Item 5"},
                  {"Item 0", "Item 3", "Item 4", "Item 5"},
                  "Item 5"}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.what); });

// Queues the whole click with its keys, then lets the control handle it in one go and compares the
// selection during the press with the one after the release.
TEST_P(TreeClicks, SelectOnPressAndFinishOnRelease)
{
    const ClickCase& c = GetParam();
    // Preset places just the caret here; the selection is then built item by item from the case's
    // vector.
    Preset({}, c.nCaret);
    for (int n : c.selected)
        m_tree->SetItemState(Item(n), TVIS_SELECTED, TVIS_SELECTED);
    // The SetItemState calls above notify the owner too; without this their notes would mix with
    // those of the click.
    S().notes.clear();
    // Longer than the double-click time, so that this press cannot pair with an earlier one and
    // arrive as a double click.
    plat::input::Wait(::GetDoubleClickTime() + 1);
    for (UINT vk : c.keys)
        plat::input::KeyDown(vk);
    const CPoint point = OnLabel(Item(c.nTarget));
    plat::input::MoveMouse(point.x, point.y);
    plat::input::Press();
    plat::input::Release();
    for (UINT vk : c.keys)
        plat::input::KeyUp(vk);
    PumpFramework();

    EXPECT_EQ(Names(m_tree->m_atPress), c.atPress);
    EXPECT_EQ(Selected(), c.after);
    EXPECT_EQ(Name(m_tree->GetSelectedItem()), c.caret);
    EXPECT_EQ(::GetFocus(), m_tree->m_hWnd);
    EXPECT_EQ(::GetCapture(), nullptr);
    // Told once, by the mix-in: the tree view's own click handling did not run.
    const Strings heard = Heard();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "click"), 1);
    // The click is told last, after the selection changes it caused.
    EXPECT_EQ(heard.back(), "click");
}

TEST_F(TreeMouse, CtrlClickingTwiceGivesTheItemItsStateBackAndTheCaretBothTimes)
{
    // Each starting state goes through two clicks. An unselected Item 4 is selected by the first
    // and cleared by the second; a selected one goes the other way. Item 1 is selected throughout
    // and shows that Ctrl touches nothing but its target.
    for (bool bWasSelected : {false, true})
    {
        Preset(bWasSelected ? std::initializer_list<int>{1, 4} : std::initializer_list<int>{1}, 1);
        for (int nClick = 0; nClick < 2; ++nClick)
        {
            ClickAt(OnLabel(Item(4)), {VK_CONTROL});
            EXPECT_EQ(m_tree->GetSelectedItem(), Item(4));
            const bool bSelectedNow = (m_tree->GetItemState(Item(4), TVIS_SELECTED) & TVIS_SELECTED) != 0;
            EXPECT_EQ(bSelectedNow, nClick == 0 ? !bWasSelected : bWasSelected) << "click " << nClick;
            EXPECT_TRUE(m_tree->GetItemState(Item(1), TVIS_SELECTED)) << "the other item stays";
        }
    }
}

TEST_F(TreeMouse, AParentThatRefusesKeepsTheItemsState)
{
    Preset({2}, 2);
    // A nonzero answer to TVN_SELCHANGING refuses the change. It is installed after Preset, whose
    // own changes still have to go through.
    S().answers[TVN_SELCHANGING] = [](NMHDR*, std::string&) -> LRESULT { return 1; };
    ClickAt(OnLabel(Item(5)));
    EXPECT_EQ(Selected(), (Strings{"Item 2"}));
    EXPECT_EQ(m_tree->GetSelectedItem(), Item(2));
    // The refusal holds for changes made by code as well, in both directions: Item 7 cannot be
    // selected, Item 2 cannot be deselected, and the call reports FALSE.
    EXPECT_FALSE(m_tree->SetItemState(Item(7), TVIS_SELECTED, TVIS_SELECTED));
    EXPECT_FALSE(m_tree->GetItemState(Item(7), TVIS_SELECTED));
    EXPECT_FALSE(m_tree->SetItemState(Item(2), 0, TVIS_SELECTED));
    EXPECT_TRUE(m_tree->GetItemState(Item(2), TVIS_SELECTED));
}

TEST_F(TreeMouse, TheOwnerHearsEachSelectedStateChangeAskedAndTold)
{
    Preset({2}, 2);
    ASSERT_TRUE(m_tree->SetItemState(Item(5), TVIS_SELECTED, TVIS_SELECTED));
    ASSERT_TRUE(m_tree->SetItemState(Item(2), 0, TVIS_SELECTED));
    ASSERT_TRUE(m_tree->SetItemState(Item(5), TVIS_SELECTED, TVIS_SELECTED)) << "no change: nothing to tell";
    // Three calls succeeded but just two pairs were sent: Item 5 was already selected at the
    // third, which returns TRUE without asking or telling.
    EXPECT_EQ(Heard(), (Strings{"changing +Item 5", "changed +Item 5", "changing -Item 2", "changed -Item 2"}));
    // The notification has to carry the tree's own window and control id, as one from the tree
    // view itself would.
    const ctltest::Note* pNote = S().Find(TVN_SELCHANGING);
    ASSERT_NE(pNote, nullptr);
    EXPECT_EQ(pNote->from, m_tree->m_hWnd);
    EXPECT_EQ(pNote->id, kTreeId);
    // The caret moves without touching the selection; taking it away keeps the item selected.
    m_tree->FocusItem(Item(8));
    EXPECT_EQ(m_tree->GetSelectedItem(), Item(8));
    EXPECT_EQ(Selected(), (Strings{"Item 5"}));
    // Both bits are asked for and one comes back: the caret is reported as TVIS_FOCUSED without
    // the item being selected.
    EXPECT_EQ(m_tree->GetItemState(Item(8), TVIS_FOCUSED | TVIS_SELECTED), UINT(TVIS_FOCUSED));
    m_tree->FocusItem(Item(5));
    m_tree->FocusItem(NULL);
    EXPECT_EQ(m_tree->GetSelectedItem(), nullptr);
    EXPECT_EQ(Selected(), (Strings{"Item 5"}));
    // Taking the caret from an unselected item while asking for it to be selected does both.
    m_tree->FocusItem(Item(8));
    // The mask names both bits and the state just one: TVIS_SELECTED is set, and TVIS_FOCUSED,
    // being in the mask alone, is cleared.
    ASSERT_TRUE(m_tree->SetItemState(Item(8), TVIS_SELECTED, TVIS_SELECTED | TVIS_FOCUSED));
    EXPECT_EQ(m_tree->GetSelectedItem(), nullptr);
    EXPECT_EQ(Selected(), (Strings{"Item 5", "Item 8"}));
}

TEST_F(TreeMouse, TheRightButtonSelectsAnUnselectedItemAloneAndClearsBesideTheItems)
{
    struct Case
    {
        const char* what;
        bool bOnItem;
        int nTarget;
        Strings after;
        const char* caret;
    };
    // A right press on an item that is already selected keeps the whole selection, so that a menu
    // can apply to all of it, and the caret stays on Item 2. Beside the items the selection goes
    // but the caret stays.
    const Case cases[] = {{"unselected item", true, 7, {"Item 7"}, "Item 7"},
                          {"selected item", true, 3, {"Item 2", "Item 3"}, "Item 2"},
                          {"beside the items", false, 5, {}, "Item 2"}};
    for (const Case& c : cases)
    {
        Preset({2, 3}, 2);
        ClickAt(c.bOnItem ? OnLabel(Item(c.nTarget)) : Beside(Item(c.nTarget)), {}, plat::input::Button::Right);
        EXPECT_EQ(Selected(), c.after) << c.what;
        EXPECT_EQ(Name(m_tree->GetSelectedItem()), c.caret) << c.what;
        EXPECT_EQ(Heard().back(), "rclick") << c.what << ": the tree view's own handling follows";
    }

    // With TVS_SINGLEEXPAND the tree view has the right button to itself.
    m_tree->ModifyStyle(0, TVS_SINGLEEXPAND);
    // The same click on Item 7 that selected it alone in the first case now leaves 2 and 3
    // selected. This comes last because the style stays on the tree.
    Preset({2, 3}, 2);
    ClickAt(OnLabel(Item(7)), {}, plat::input::Button::Right);
    EXPECT_EQ(Selected(), (Strings{"Item 2", "Item 3"}));
}

TEST_F(TreeMouse, TheRightButtonThroughTheMixInKeepsTheAnchorRules)
{
    // Sends the right button through the mix-in's own click handling, which the tests above leave
    // to the default route.
    m_tree->m_bRightToMixIn = TRUE;
    // A plain right click: the item alone, the anchor kept; Ctrl makes the item the anchor; Shift
    // does nothing to the selection.
    Preset({1, 2}, 1);
    ClickAt(OnLabel(Item(2)), {VK_SHIFT});
    ASSERT_EQ(m_tree->GetAnchorItem(), Item(1)) << "a Shift-click set it";
    ClickAt(OnLabel(Item(6)), {}, plat::input::Button::Right);
    EXPECT_EQ(Selected(), (Strings{"Item 6"}));
    EXPECT_EQ(m_tree->GetAnchorItem(), Item(1));
    // Ctrl with the right button moves the anchor from 1 to 8 without toggling Item 8, unlike Ctrl
    // with the left button.
    ClickAt(OnLabel(Item(8)), {VK_CONTROL}, plat::input::Button::Right);
    EXPECT_EQ(m_tree->GetAnchorItem(), Item(8));
    EXPECT_EQ(Selected(), (Strings{"Item 6"}));
    ClickAt(OnLabel(Item(9)), {VK_SHIFT}, plat::input::Button::Right);
    EXPECT_EQ(Selected(), (Strings{"Item 6"}));
    EXPECT_EQ(Heard().back(), "rclick");
}

TEST_F(TreeMouse, ExpandButtonsAndCheckBoxesAreLeftToTheTreeView)
{
    const HTREEITEM hParent = Item(3);
    Add("Child", hParent);
    m_tree->ModifyStyle(0, TVS_CHECKBOXES);
    // The check boxes move the labels to the right, so the tree has to take up the style before
    // the rectangles are read.
    PumpFramework();
    // Items 1 and 5 are selected and neither click may change that: one goes to the button of
    // unselected Item 3, the other to the box of selected Item 5.
    Preset({1, 5}, 1);
    CRect rcRow, rcLabel;
    m_tree->GetItemRect(hParent, &rcRow, FALSE);
    m_tree->GetItemRect(hParent, &rcLabel, TRUE);
    // The button column is left of the state image, which is left of the label.
    CPoint button(m_tree->GetIndent() / 2, rcRow.CenterPoint().y);
    m_tree->ClientToScreen(&button);
    ClickAt(button);
    EXPECT_TRUE(m_tree->GetItemState(hParent, TVIS_EXPANDED)) << "the tree view expanded it";
    CPoint check(rcLabel.left - 8, rcRow.CenterPoint().y);
    m_tree->ClientToScreen(&check);
    // Shown to be unchecked first, so that the check found after the click must come from it.
    ASSERT_FALSE(m_tree->GetCheck(Item(5)));
    CRect rc5;
    m_tree->GetItemRect(Item(5), &rc5, TRUE);
    CPoint check5(rc5.left - 8, rc5.CenterPoint().y);
    m_tree->ClientToScreen(&check5);
    ClickAt(check5);
    EXPECT_TRUE(m_tree->GetCheck(Item(5)));
    EXPECT_EQ(Selected(), (Strings{"Item 1", "Item 5"}));
    EXPECT_EQ(m_tree->GetSelectedItem(), Item(1));
}

// ---- Drags ------------------------------------------------------------------------------------------

TEST_F(TreeMouse, ADragPastTheDragDistanceSelectsTheItemAndTellsTheOwner)
{
    struct Case
    {
        bool bRight;
        bool bDisabled;
        int dx;
        Strings heard;
    };
    // One pixel past the system's drag distance. With a distance of 4 this is 5, and the last case
    // moves 4, which still counts as a click.
    const int nBeyond = ::GetSystemMetrics(SM_CXDRAG) + 1;
    const Case cases[] = {
        {false, false, nBeyond, {"drag +Item 4"}},
        {true, false, nBeyond, {"rdrag +Item 4"}},
        {false, true, nBeyond, {}},
        {false, false, nBeyond - 1, {"click"}}, // within the distance it stays a click
    };
    m_tree->m_bRightToMixIn = TRUE;
    for (const Case& c : cases)
    {
        // The style is removed first and then added back if wanted, so no case inherits it from
        // the one before.
        m_tree->ModifyStyle(TVS_DISABLEDRAGDROP, c.bDisabled ? TVS_DISABLEDRAGDROP : 0);
        Preset({1}, 1);
        const plat::input::Button button = c.bRight ? plat::input::Button::Right : plat::input::Button::Left;
        const CPoint from = OnLabel(Item(4));
        plat::input::Wait(::GetDoubleClickTime() + 1);
        plat::input::MoveMouse(from.x, from.y);
        plat::input::Press(button);
        plat::input::MoveMouse(from.x + c.dx, from.y);
        plat::input::Release(button);
        PumpFramework();
        Strings heard;
        // Selection changes are left out, and the prefix tests keep "drag" and "rdrag" apart. With
        // dragging disabled neither a drag nor a click may remain.
        for (const std::string& s : Heard())
            if (s.rfind("drag", 0) == 0 || s.rfind("rdrag", 0) == 0 || s == "click")
                heard.push_back(s);
        EXPECT_EQ(heard, c.heard) << c.bRight << c.bDisabled << c.dx;
        // Holds for each case: the pressed item gets caret and selection whether the press ends as
        // a drag, as a click or as neither.
        EXPECT_EQ(m_tree->GetSelectedItem(), Item(4));
        EXPECT_TRUE(m_tree->GetItemState(Item(4), TVIS_SELECTED));
        if (!c.bRight && c.dx == nBeyond && !c.bDisabled)
        {
            const ctltest::Note* pDrag = S().Find(TVN_BEGINDRAG);
            ASSERT_NE(pDrag, nullptr);
        }
    }
}

// ---- Rubber band ------------------------------------------------------------------------------------

class TreeRubberBand : public TreeMouse
{
protected:
    // Presses beside one item's label, moves over the labels to each row in turn, releases.
    void Band(int nFrom, std::initializer_list<int> rows, std::initializer_list<UINT> keys = {}, bool bEscape = false)
    {
        plat::input::Wait(::GetDoubleClickTime() + 1);
        HoldKeys(keys);
        // Near the top of the first row, so that a band back on that row still has a height.
        const CPoint start = Beside(Item(nFrom)) - CSize(0, kItemHeight / 2 - 3);
        plat::input::MoveMouse(start.x, start.y);
        plat::input::Press();
        for (int nRow : rows)
        {
            const CPoint to = OnLabel(Item(nRow), 10);
            plat::input::MoveMouse(to.x, to.y);
            // Queued moves coalesce into the newest, as on the platform: a key nobody uses
            // between them keeps each one.
            plat::input::Key(VK_F24);
        }
        // Queued after the moves and before the release, so the band is still open when the key
        // arrives.
        if (bEscape)
            plat::input::Key(VK_ESCAPE);
        plat::input::Release();
        ReleaseKeys(keys);
        PumpFramework();
    }
};

// The band starts beside row 3 and ends on row 6, so 3 to 6 are selected, and 0 and 9, which it
// never touches, are dropped.
TEST_F(TreeRubberBand, WithoutKeysTheBandSelectsWhatItCoversOnly)
{
    Preset({0, 9}, 0);
    Band(3, {4, 6});
    EXPECT_EQ(Selected(), (Strings{"Item 3", "Item 4", "Item 5", "Item 6"}));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(::GetFocus(), m_tree->m_hWnd);
    // KillTimer fails when no such timer exists, which proves that the band stopped its own.
    EXPECT_FALSE(::KillTimer(m_tree->m_hWnd, CXTTreeBase::kRubberBandTimer)) << "the band's timer is gone";
}

// Over 3 to 6 the band turns 3, 5 and 6 on and 4 off. Back on 3 it gives 4 to 6 their old state,
// so 3, 4 and 8 remain. The second band stops at 6 and keeps the toggled state: 3, 5, 6 and 8.
TEST_F(TreeRubberBand, CtrlTogglesWhatTheBandCoversAndRestoresWhatItLeaves)
{
    Preset({4, 8}, 4);
    Band(3, {6, 3}, {VK_CONTROL}); // over 3 to 6, then back to 3 alone
    EXPECT_EQ(Selected(), (Strings{"Item 3", "Item 4", "Item 8"}));
    Preset({4, 8}, 4);
    Band(3, {6}, {VK_CONTROL});
    EXPECT_EQ(Selected(), (Strings{"Item 3", "Item 5", "Item 6", "Item 8"}));
}

// Differs from Ctrl in what happens to an item the band leaves: Item 4 was selected before, is
// covered on the way to 5 and is deselected on the way back instead of getting its old state
// again.
TEST_F(TreeRubberBand, ShiftAddsWhatItCoversAndDropsEarlierItemsItCoveredAndLeft)
{
    Preset({1, 4, 8}, 1);
    Band(3, {5, 3}, {VK_SHIFT});
    // 1 and 8 were never covered; 4 was, and was left.
    EXPECT_EQ(Selected(), (Strings{"Item 1", "Item 3", "Item 8"}));
}

// Escape does not bring back the selection from before the band: 0 and 9 are gone as well as 3 to
// 5.
TEST_F(TreeRubberBand, EscapeClearsTheWholeSelection)
{
    Preset({0, 9}, 0);
    Band(3, {5}, {}, true);
    EXPECT_EQ(Selected(), Strings{});
    EXPECT_EQ(::GetCapture(), nullptr);
}

// With no rows given, the button goes down and up in the same place. Under Ctrl 0 and 9 survive,
// and the second call, without keys, clears that same selection.
TEST_F(TreeRubberBand, APressWithoutADragClearsTheSelectionUnlessKeysAreHeld)
{
    Preset({0, 9}, 0);
    Band(3, {}, {VK_CONTROL});
    EXPECT_EQ(Selected(), (Strings{"Item 0", "Item 9"}));
    Band(3, {});
    EXPECT_EQ(Selected(), Strings{});
}

// Holds the button above the tree with no further mouse moves queued, so the scrolling has to come
// from the band's timer. The scroll handler ends the band after four steps, which fixes both the
// timing and the final position.
TEST_F(TreeRubberBand, HeldAboveTheTreeItScrollsUpOnEveryTick)
{
    // Enough further items to make the tree scroll, numbered on from the dozen made in SetUp.
    for (int i = 12; i < 40; ++i)
        Add(("Item " + std::to_string(i)).c_str());
    m_tree->EnsureVisible(Item(39));
    PumpFramework();
    // The scroll position counts rows, and as no item has children it is also the number of the
    // top item; the item numbers below rely on this.
    const int nTopBefore = m_tree->GetScrollPos(SB_VERT);
    // Leaves room for four steps up without reaching the first item, where scrolling would stop
    // early.
    ASSERT_GT(nTopBefore, 10);
    // Each scroll up is written down with its time; the fourth lets the button go.
    std::vector<uint64_t> at;
    m_tree->m_onVScroll = [&](UINT nCode)
    {
        if (nCode != SB_LINEUP)
            return;
        at.push_back(plat::Clock::NowMs());
        // Released from inside the fourth scroll, so the loop ends there and no fifth step is
        // expected.
        if (at.size() == 4)
            plat::input::Release();
    };
    // Has to live until PumpFramework returns. Four ticks end the band well before the deadline;
    // if they do not come, the release arrives after two seconds and the count below fails.
    const ReleaseByDeadline watchdog(2000);
    const CPoint start = Beside(Item(nTopBefore + 2));
    CRect rcTree;
    m_tree->GetWindowRect(&rcTree);
    plat::input::Wait(::GetDoubleClickTime() + 1);
    plat::input::MoveMouse(start.x, start.y);
    // Unlike in the other tests no release is queued behind the press: the scroll handler or the
    // watchdog sends it.
    plat::input::Press();
    plat::input::MoveMouse(start.x - 100, rcTree.top - 5);
    PumpFramework();

    ASSERT_EQ(at.size(), 4u);
    // Starts at the second entry, since the first scroll has no earlier one to measure from.
    for (size_t i = 1; i < at.size(); ++i)
        EXPECT_EQ(at[i] - at[i - 1], CXTTreeBase::kRubberBandElapse) << "tick " << i;
    EXPECT_EQ(m_tree->GetScrollPos(SB_VERT), nTopBefore - 4);
    EXPECT_EQ(::GetCapture(), nullptr);
    // The band reaches from the press to above the tree: every item from its row up to the top
    // row shown is selected.
    EXPECT_TRUE(m_tree->GetItemState(Item(nTopBefore + 2), TVIS_SELECTED));
    EXPECT_TRUE(m_tree->GetItemState(Item(nTopBefore - 4), TVIS_SELECTED));
}

} // namespace
} // namespace tabtest
