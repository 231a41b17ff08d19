// The tree control's keys, collapsing, switching multiple selection off, its tooltip, the
// search and tree-order navigation, and the per-item colours and fonts kept for each item.
#include "tests/toolkit/tabs/tree/TreeCtrlTestSupport.h"

#include "platform/framework/controls/Edit.h"

namespace tabtest
{
namespace
{

using Strings = std::vector<std::string>;

class TreeKeys : public TreeCtrlTest
{
protected:
    void SetUp() override
    {
        TreeCtrlTest::SetUp();
        Make(kStyle | TVS_EDITLABELS);
        AddDozen();
        PumpFramework();
        m_tree->SetFocus();
        PumpFramework();
    }
    void Press(UINT vk, std::initializer_list<UINT> keys = {})
    {
        HoldKeys(keys);
        plat::input::Key(vk);
        ReleaseKeys(keys);
        PumpFramework();
    }
    // The notifications the mix-in sent (one item each); the tree view's caret moves name two.
    Strings OwnChanges() const
    {
        Strings own;
        for (const std::string& s : Heard())
            if (s.find('>') == std::string::npos && s.find("changing") == 0)
                own.push_back(s);
        return own;
    }
};

TEST_F(TreeKeys, PlainNavigationKeysLeaveTheNewCaretAlone)
{
    struct Case
    {
        std::initializer_list<int> selected;
        int nCaret;
        UINT vk;
        Strings after;
        const char* caret;
        size_t nOwnChanges; // deselections the mix-in asked for before the tree view moved
    };
    const Case cases[] = {
        {{2, 3, 4}, 3, VK_DOWN, {"Item 4"}, "Item 4", 3},
        {{3}, 3, VK_DOWN, {"Item 4"}, "Item 4", 0}, // only the caret: nothing to clear
        {{3, 9}, 3, VK_HOME, {"Item 0"}, "Item 0", 2},
        {{5}, 3, VK_UP, {"Item 2"}, "Item 2", 1}, // the selected item is not the caret
    };
    for (const Case& c : cases)
    {
        Preset(c.selected, c.nCaret);
        Press(c.vk);
        EXPECT_EQ(Selected(), c.after) << c.vk;
        EXPECT_EQ(Name(m_tree->GetSelectedItem()), c.caret) << c.vk;
        EXPECT_EQ(OwnChanges().size(), c.nOwnChanges) << c.vk;
        EXPECT_EQ(m_tree->GetAnchorItem(), nullptr);
    }
}

TEST_F(TreeKeys, ShiftSelectsFromTheAnchorAndCtrlMovesOnlyTheCaret)
{
    Preset({3}, 3);
    Press(VK_DOWN, {VK_SHIFT});
    Press(VK_DOWN, {VK_SHIFT});
    EXPECT_EQ(Selected(), (Strings{"Item 3", "Item 4", "Item 5"}));
    EXPECT_EQ(m_tree->GetSelectedItem(), Item(5));
    EXPECT_EQ(m_tree->GetAnchorItem(), Item(3));
    // Back past the anchor: the range turns round it.
    Press(VK_UP, {VK_SHIFT});
    Press(VK_UP, {VK_SHIFT});
    Press(VK_UP, {VK_SHIFT});
    EXPECT_EQ(Selected(), (Strings{"Item 2", "Item 3"}));
    EXPECT_EQ(m_tree->GetSelectedItem(), Item(2));
    // A page: from the anchor to where the tree view put the caret.
    Press(VK_NEXT, {VK_SHIFT});
    const HTREEITEM hPaged = m_tree->GetSelectedItem();
    ASSERT_NE(hPaged, Item(2));
    Strings expected;
    for (int i = 3; Item(i - 1) != hPaged; ++i)
        expected.push_back("Item " + std::to_string(i));
    EXPECT_EQ(Selected(), expected);

    // Ctrl: the caret moves, the selection stays.
    Preset({3, 7}, 3);
    Press(VK_DOWN, {VK_CONTROL});
    Press(VK_DOWN, {VK_CONTROL});
    EXPECT_EQ(m_tree->GetSelectedItem(), Item(5));
    EXPECT_EQ(Selected(), (Strings{"Item 3", "Item 7"}));
    Press(VK_UP, {VK_CONTROL});
    EXPECT_EQ(m_tree->GetSelectedItem(), Item(4));
    EXPECT_EQ(Selected(), (Strings{"Item 3", "Item 7"}));
    // A plain key ends the range: the anchor goes.
    Press(VK_DOWN);
    EXPECT_EQ(m_tree->GetAnchorItem(), nullptr);
    EXPECT_EQ(Selected(), (Strings{"Item 5"}));
}

TEST_F(TreeKeys, EnterTogglesTheCaretsBranchAndEnterOrEscapeEndAnEdit)
{
    const HTREEITEM hParent = Item(2);
    Add("Child A", hParent);
    Add("Child B", hParent);
    Preset({2}, 2);
    Press(VK_RETURN);
    EXPECT_TRUE(m_tree->GetItemState(hParent, TVIS_EXPANDED));
    Press(VK_RETURN);
    EXPECT_FALSE(m_tree->GetItemState(hParent, TVIS_EXPANDED));

    S().answers[TVN_ENDLABELEDIT] = [](NMHDR*, std::string&) -> LRESULT { return TRUE; };
    struct Case
    {
        UINT vk;
        const char* label;
    };
    for (const Case& c : {Case{VK_RETURN, "Renamed"}, Case{VK_ESCAPE, "Renamed"}})
    {
        CEdit* pEdit = m_tree->EditLabel(Item(5));
        ASSERT_NE(pEdit, nullptr);
        EXPECT_EQ(m_tree->GetEditItem(), Item(5));
        ::SetWindowText(pEdit->m_hWnd, c.vk == VK_RETURN ? "Renamed" : "Thrown away");
        Press(c.vk);
        EXPECT_EQ(m_tree->GetEditControl(), nullptr) << c.vk;
        EXPECT_EQ(m_tree->GetEditItem(), nullptr);
        EXPECT_EQ(std::string(m_tree->GetItemText(Item(5))), c.label);
        EXPECT_FALSE(m_tree->GetItemState(hParent, TVIS_EXPANDED)) << "the key went to the edit alone";
    }
}

TEST_F(TreeKeys, ASecondClickOnTheCaretsLabelEditsIt)
{
    Preset({3, 4}, 3);
    // A click beside the items takes the second click's right away; a click on an item that
    // leaves the caret where it was gives it back.
    ClickAt(Beside(Item(8)));
    ClickAt(OnLabel(Item(3)));
    plat::RunFor(::GetDoubleClickTime() + 10);
    EXPECT_EQ(m_tree->GetEditControl(), nullptr);
    EXPECT_EQ(Selected(), (Strings{"Item 3"}));

    m_tree->SetItemState(Item(4), TVIS_SELECTED, TVIS_SELECTED);
    ClickAt(OnLabel(Item(3)));
    EXPECT_EQ(Selected(), (Strings{"Item 3"}));
    plat::RunFor(::GetDoubleClickTime() + 10);
    ASSERT_NE(m_tree->GetEditControl(), nullptr);
    EXPECT_EQ(m_tree->GetEditItem(), Item(3));
    // The edit follows its label when the tree changes size.
    CRect rcEditBefore;
    m_tree->GetEditControl()->GetWindowRect(&rcEditBefore);
    m_tree->SetWindowPos(nullptr, 0, 0, 150, 200, SWP_NOMOVE | SWP_NOZORDER);
    CRect rcLabel, rcEdit;
    m_tree->GetItemRect(Item(3), &rcLabel, TRUE);
    m_tree->GetEditControl()->GetWindowRect(&rcEdit);
    m_tree->ScreenToClient(&rcEdit);
    EXPECT_EQ(rcEdit.TopLeft(), CPoint(rcLabel.left - 3, rcLabel.top - 1));
    EXPECT_EQ(rcEdit.Size(), rcEditBefore.Size());
}

TEST_F(TreeKeys, CollapsingAHiddenCaretsBranchBringsTheCaretToTheNode)
{
    const HTREEITEM hParent = Item(2);
    const HTREEITEM hChild1 = Add("Child A", hParent);
    const HTREEITEM hChild2 = Add("Child B", hParent);
    m_tree->Expand(hParent, TVE_EXPAND);
    Preset({}, 0);
    m_tree->FocusItem(hChild2);
    m_tree->SetItemState(hChild1, TVIS_SELECTED, TVIS_SELECTED);
    m_tree->SetItemState(hChild2, TVIS_SELECTED, TVIS_SELECTED);
    m_tree->SetItemState(Item(7), TVIS_SELECTED, TVIS_SELECTED);
    // The user folds the branch with its button.
    CRect rcRow;
    m_tree->GetItemRect(hParent, &rcRow, FALSE);
    CPoint button(m_tree->GetIndent() / 2, rcRow.CenterPoint().y);
    m_tree->ClientToScreen(&button);
    ClickAt(button);
    ASSERT_FALSE(m_tree->GetItemState(hParent, TVIS_EXPANDED));
    EXPECT_EQ(m_tree->GetSelectedItem(), hParent);
    EXPECT_FALSE(m_tree->GetItemState(hParent, TVIS_SELECTED));
    EXPECT_FALSE(m_tree->GetItemState(hChild1, TVIS_SELECTED));
    EXPECT_FALSE(m_tree->GetItemState(hChild2, TVIS_SELECTED));
    EXPECT_EQ(Selected(), (Strings{"Item 7"}));
}

TEST_F(TreeKeys, TheHotItemGoesOnTheTickAfterTheCursorLeftTheTree)
{
    m_tree->ModifyStyle(0, TVS_TRACKSELECT);
    const CPoint point = OnLabel(Item(2));
    plat::input::MoveMouse(point.x, point.y);
    PumpFramework();
    ASSERT_EQ(m_tree->GetHotItem(), Item(2));
    // Over the parent, beside the tree: the tree hears no move, its timer finds the cursor gone.
    plat::input::MoveMouse(300, point.y);
    PumpFramework();
    EXPECT_EQ(m_tree->GetHotItem(), Item(2));
    plat::RunFor(CXTTreeBase::kHotElapse);
    EXPECT_EQ(m_tree->GetHotItem(), nullptr);
    EXPECT_FALSE(m_tree->KillTimer(CXTTreeBase::kHotTimer)) << "the timer stopped";
    // A move over the frame clears it at once.
    plat::input::MoveMouse(point.x, point.y);
    PumpFramework();
    ASSERT_EQ(m_tree->GetHotItem(), Item(2));
    m_tree->SendMessage(WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(point.x, point.y));
    EXPECT_EQ(m_tree->GetHotItem(), nullptr);
}

TEST_F(TreeKeys, SwitchingMultipleSelectionOffKeepsOnlyTheCaret)
{
    Preset({2, 3, 4}, 3);
    EXPECT_TRUE(m_tree->EnableMultiSelect(FALSE));
    EXPECT_EQ(Selected(), (Strings{"Item 3"}));
    EXPECT_EQ(m_tree->GetSelectedItem(), Item(3));
    EXPECT_FALSE(m_tree->EnableMultiSelect(FALSE));
    // The tree view's own selection from now on: a click selects the item alone.
    ClickAt(OnLabel(Item(6)));
    EXPECT_EQ(Selected(), (Strings{"Item 6"}));
}

TEST_F(TreeKeys, TheTreesTooltipComesToTheTopWithoutMovingOrActivating)
{
    auto* pTip = m_tree->GetToolTips();
    ASSERT_NE(pTip, nullptr);
    const HWND hTip = pTip->m_hWnd;
    // A topmost window made after the tooltip lies above it.
    HWND hOther = ::CreateWindowEx(WS_EX_TOPMOST, "Static", "", WS_POPUP | WS_VISIBLE, 500, 500, 50, 50, nullptr,
                                   nullptr, nullptr, nullptr);
    ASSERT_NE(hOther, nullptr);
    auto above = [](HWND hUpper, HWND hLower)
    {
        for (HWND h = ::GetWindow(hLower, GW_HWNDPREV); h; h = ::GetWindow(h, GW_HWNDPREV))
            if (h == hUpper)
                return true;
        return false;
    };
    ASSERT_TRUE(above(hOther, hTip));
    CRect rcBefore;
    ::GetWindowRect(hTip, &rcBefore);
    const HWND hActive = ::GetActiveWindow();

    NMHDR nm = {hTip, 1, TTN_SHOW};
    m_tree->SendMessage(WM_NOTIFY, 1, (LPARAM)&nm);
    EXPECT_TRUE(above(hTip, hOther));
    CRect rcAfter;
    ::GetWindowRect(hTip, &rcAfter);
    EXPECT_EQ(rcAfter, rcBefore);
    EXPECT_EQ(::GetActiveWindow(), hActive);
    EXPECT_FALSE(::IsWindowVisible(hTip));
    ::DestroyWindow(hOther);
}

// ---- Search -----------------------------------------------------------------------------------------

class TreeSearch : public TreeCtrlTest
{
protected:
    void SetUp() override
    {
        TreeCtrlTest::SetUp();
        Make();
        // alpha one / beta_two (gamma, Delta 3) / epsilon (alphabet) / zeta alpha2
        Add("alpha one");
        const HTREEITEM hBeta = Add("beta_two");
        Add("gamma", hBeta);
        Add("Delta 3", hBeta);
        const HTREEITEM hEpsilon = Add("epsilon");
        Add("alphabet", hEpsilon);
        Add("zeta alpha2");
    }
    HTREEITEM ByName(const char* name) const
    {
        for (const auto& [h, n] : m_names)
            if (n == name)
                return h;
        return NULL;
    }
};

TEST_F(TreeSearch, FindItemWalksTheTreeInOrderAndWrapsOnce)
{
    struct Case
    {
        const char* text;
        BOOL bCase, bDown, bWhole;
        const char* start; // null: the caret
        const char* found;
    };
    const Case cases[] = {
        {"", FALSE, TRUE, FALSE, "alpha one", "none"},
        {"ALPHA", FALSE, TRUE, FALSE, "alpha one", "alpha one"},
        {"ALPHA", TRUE, TRUE, FALSE, "alpha one", "none"},
        {"delta", FALSE, TRUE, FALSE, "alpha one", "Delta 3"},       // into collapsed branches
        {"alpha", FALSE, TRUE, TRUE, "beta_two", "zeta alpha2"},     // "alphabet" is no word; a digit ends one
        {"two", FALSE, TRUE, TRUE, "alpha one", "none"},             // "_" joins words
        {"gamma", FALSE, TRUE, FALSE, "gamma", "gamma"},             // the start itself first
        {"one", FALSE, TRUE, FALSE, "zeta alpha2", "alpha one"},     // wraps to the root
        {"alpha2", FALSE, FALSE, FALSE, "alpha one", "zeta alpha2"}, // up from the root: the last item
        {"gamma", FALSE, FALSE, FALSE, "epsilon", "gamma"},
        {"alphabet", FALSE, FALSE, FALSE, "alphabet", "alphabet"},
        {"nowhere", FALSE, TRUE, FALSE, "epsilon", "none"},
        {"nowhere", FALSE, FALSE, FALSE, "epsilon", "none"},
        {"eps", FALSE, TRUE, FALSE, nullptr, "epsilon"}, // from the caret
    };
    m_tree->FocusItem(ByName("epsilon"));
    for (const Case& c : cases)
    {
        const HTREEITEM hStart = c.start ? ByName(c.start) : NULL;
        EXPECT_EQ(Name(m_tree->FindItem(c.text, c.bCase, c.bDown, c.bWhole, hStart)), c.found)
            << "\"" << c.text << "\" from " << (c.start ? c.start : "the caret") << (c.bDown ? " down" : " up");
    }
    // A derived class may refuse a match: the search goes on past it.
    m_tree->m_refused = {"alpha one"};
    EXPECT_EQ(Name(m_tree->FindItem("alpha", FALSE, TRUE, FALSE, ByName("alpha one"))), "alphabet");
    EXPECT_EQ(Name(m_tree->FindItem("one", FALSE, TRUE, FALSE, ByName("alpha one"))), "none");
}

TEST_F(TreeSearch, FindItemInChildrenSearchesEachChildsBranchBeforeItsLabel)
{
    const HTREEITEM hRoot = Add("root");
    const HTREEITEM hA = Add("x first", hRoot);
    Add("x deeper", hA);
    Add("x second", hRoot);
    EXPECT_EQ(Name(m_tree->FindItemInChildren("x", FALSE, FALSE, hRoot)), "x deeper");
    EXPECT_EQ(Name(m_tree->FindItemInChildren("SECOND", FALSE, FALSE, hRoot)), "x second");
    EXPECT_EQ(Name(m_tree->FindItemInChildren("root", FALSE, FALSE, hRoot)), "none") << "only below the item";
    EXPECT_EQ(Name(m_tree->FindItemInChildren("x", FALSE, FALSE, ByName("x second"))), "none") << "no children";
    EXPECT_EQ(Name(m_tree->FindItemInChildren("", FALSE, FALSE, hRoot)), "none");
}

TEST_F(TreeSearch, TreeOrderVisitsEveryItemForwardsAndBackwards)
{
    Strings forward, backward;
    for (HTREEITEM h = m_tree->GetNextTreeItem(NULL, TVGN_ROOT); h; h = m_tree->GetNextItemInOrder(h))
        forward.push_back(Name(h));
    for (HTREEITEM h = m_tree->GetLastItem(NULL); h; h = m_tree->GetPrevItemInOrder(h))
        backward.insert(backward.begin(), Name(h));
    const Strings expected = {"alpha one", "beta_two", "gamma", "Delta 3", "epsilon", "alphabet", "zeta alpha2"};
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(backward, expected);
    EXPECT_EQ(Name(m_tree->GetLastItem(ByName("beta_two"))), "Delta 3");
}

// ---- Colours and fonts ------------------------------------------------------------------------------

TEST_F(TreeSearch, EachItemKeepsItsColoursAndFontUntilItIsDeleted)
{
    const HTREEITEM hGamma = ByName("gamma");
    EXPECT_EQ(m_tree->GetItemColor(hGamma), COLORREF(-1));
    EXPECT_EQ(m_tree->GetItemBackColor(hGamma), COLORREF(-1));
    LOGFONT lf = {};
    EXPECT_FALSE(m_tree->GetItemFont(hGamma, &lf));

    m_tree->SetItemColor(hGamma, RGB(200, 0, 0));
    EXPECT_EQ(m_tree->GetItemColor(hGamma), RGB(200, 0, 0));
    EXPECT_EQ(m_tree->GetItemBackColor(hGamma), COLORREF(-1)) << "each colour on its own";
    EXPECT_FALSE(m_tree->GetItemFont(hGamma, &lf)) << "an entry without a face has no font";
    LOGFONT own = {};
    own.lfHeight = -20;
    strcpy(own.lfFaceName, "Vex Fixed Test");
    m_tree->SetItemFont(hGamma, &own);
    ASSERT_TRUE(m_tree->GetItemFont(hGamma, &lf));
    EXPECT_EQ(lf.lfHeight, -20);
    m_tree->SetItemBold(hGamma);
    EXPECT_TRUE(m_tree->IsItemBold(hGamma));
    m_tree->SetItemBold(hGamma, FALSE);
    EXPECT_FALSE(m_tree->IsItemBold(hGamma));

    // Deleting the item forgets its entry: the handle is never reused, and nothing stays behind.
    m_tree->DeleteItem(ByName("beta_two"));
    EXPECT_EQ(m_tree->GetItemColor(hGamma), COLORREF(-1));
    EXPECT_FALSE(m_tree->GetItemFont(hGamma, &lf));
}

} // namespace
} // namespace tabtest
