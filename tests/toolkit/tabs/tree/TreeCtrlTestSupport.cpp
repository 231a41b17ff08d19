/*
 * Drives a multi-selecting tree control through simulated input and turns what happens into
 * strings that tests can compare. SetUp installs an answer that describes each selection or drag
 * notification. A test then builds the tree with Make, fills it with Add and sets a starting state
 * with Preset, which also empties the notes. After input such as ClickAt, Selected and Heard read
 * back the result, both relying on the handle-to-name map that Add fills.
 */
#include "tests/toolkit/tabs/tree/TreeCtrlTestSupport.h"

#include <algorithm>

namespace tabtest
{

BEGIN_MESSAGE_MAP(CProbeTree, CXTTreeCtrl)
    ON_WM_RBUTTONDOWN()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

void CProbeTree::TrackClickOrDrag(HTREEITEM hItem, BOOL bLeft, UINT nFlags, CPoint point)
{
    // Recorded before the base call, since tracking the press may itself change the selection.
    m_atPress.clear();
    for (HTREEITEM h = GetFirstSelectedItem(); h; h = GetNextSelectedItem(h))
        m_atPress.push_back(h);
    CXTTreeCtrl::TrackClickOrDrag(hItem, bLeft, nFlags, point);
}

BOOL CProbeTree::IsFindMatch(HTREEITEM hItem)
{
    // Refusal needs the whole label to match, case included; with an empty list every item is a
    // match.
    const std::string label = GetItemText(hItem).GetString();
    return std::find(m_refused.begin(), m_refused.end(), label) == m_refused.end();
}

void CProbeTree::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_bRightToMixIn)
        OnButtonDown(FALSE, nFlags, point);
    else
        CXTTreeCtrl::OnRButtonDown(nFlags, point);
}

void CProbeTree::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The base scrolls first, so the callback sees the tree at its new position.
    CXTTreeCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
    if (m_onVScroll)
        m_onVScroll(nSBCode);
}

// ---- Fixture ----

void TreeCtrlTest::SetUp()
{
    ToolkitControlTest::SetUp();
    m_items.clear();
    m_names.clear();
    auto describe = [this](NMHDR* pNMHDR, std::string& detail) -> LRESULT
    {
        const auto* pNMTV = reinterpret_cast<const NMTREEVIEW*>(pNMHDR);
        if (pNMHDR->code == NM_CLICK || pNMHDR->code == NM_RCLICK)
            return 0;
        // A move from a to b reads "a>b", a new item alone "+b" and an old item alone "-a".
        if (pNMTV->itemOld.hItem && pNMTV->itemNew.hItem)
            detail = Name(pNMTV->itemOld.hItem) + ">" + Name(pNMTV->itemNew.hItem);
        else
            detail = pNMTV->itemNew.hItem ? "+" + Name(pNMTV->itemNew.hItem) : "-" + Name(pNMTV->itemOld.hItem);
        // Zero lets a TVN_SELCHANGING go ahead.
        return 0;
    };
    for (UINT code : {TVN_SELCHANGING, TVN_SELCHANGED, TVN_BEGINDRAG, TVN_BEGINRDRAG})
        S().answers[code] = describe;
}

CProbeTree& TreeCtrlTest::Make(DWORD dwStyle, const CRect& rc)
{
    m_tree = std::make_unique<CProbeTree>();
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(m_tree->Create(WS_VISIBLE | WS_TABSTOP | dwStyle, rc, Parent(), kTreeId));
    m_tree->SendMessage(WM_SETFONT, (WPARAM)m_font, FALSE);
    // Set after the font, so the row height is fixed whatever the font would give.
    m_tree->SetItemHeight(kItemHeight);
    m_tree->EnableMultiSelect(TRUE);
    return *m_tree;
}

HTREEITEM TreeCtrlTest::Add(const char* name, HTREEITEM hParent)
{
    const HTREEITEM hItem = m_tree->InsertItem(name, hParent);
    m_items.push_back(hItem);
    m_names[hItem] = name;
    return hItem;
}

void TreeCtrlTest::AddDozen()
{
    for (int i = 0; i < 12; ++i)
        Add(("Item " + std::to_string(i)).c_str());
}

std::string TreeCtrlTest::Name(HTREEITEM hItem) const
{
    // A null handle gives "none", and one that did not come through Add gives "?".
    if (!hItem)
        return "none";
    auto it = m_names.find(hItem);
    return it == m_names.end() ? "?" : it->second;
}

std::vector<std::string> TreeCtrlTest::Names(const std::vector<HTREEITEM>& items) const
{
    std::vector<std::string> names;
    for (HTREEITEM h : items)
        names.push_back(Name(h));
    return names;
}

std::vector<std::string> TreeCtrlTest::Selected() const
{
    CXTTreeBase::CTreeItemList list;
    m_tree->GetSelectedList(list);
    std::vector<HTREEITEM> items;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        items.push_back(list.GetNext(pos));
    return Names(items);
}

void TreeCtrlTest::Preset(std::initializer_list<int> selected, int nCaret)
{
    // The caret moves first, so any selection that brings is cleared before the wanted items are
    // marked by state alone, which leaves the caret where it is.
    m_tree->FocusItem(nCaret >= 0 ? Item(nCaret) : NULL);
    m_tree->SelectAll(FALSE);
    for (int n : selected)
        m_tree->SetItemState(Item(n), TVIS_SELECTED, TVIS_SELECTED);
    // Pending messages are run before the notes are emptied, or their notifications would show up
    // in the test's results.
    Pump();
    S().notes.clear();
}

CPoint TreeCtrlTest::OnLabel(HTREEITEM hItem, int dx) const
{
    CRect rc;
    m_tree->GetItemRect(hItem, &rc, TRUE);
    CPoint point(rc.left + dx, rc.top + rc.Height() / 2);
    m_tree->ClientToScreen(&point);
    return point;
}

CPoint TreeCtrlTest::Beside(HTREEITEM hItem) const
{
    CRect rc;
    m_tree->GetItemRect(hItem, &rc, FALSE);
    CPoint point(rc.right - 10, rc.top + rc.Height() / 2);
    m_tree->ClientToScreen(&point);
    return point;
}

void TreeCtrlTest::HoldKeys(std::initializer_list<UINT> keys)
{
    for (UINT vk : keys)
        plat::input::KeyDown(vk);
}

void TreeCtrlTest::ReleaseKeys(std::initializer_list<UINT> keys)
{
    for (UINT vk : keys)
        plat::input::KeyUp(vk);
}

void TreeCtrlTest::ClickAt(CPoint point, std::initializer_list<UINT> keys, plat::input::Button button)
{
    // Outlasts the double-click time, so two calls in a row count as two single clicks.
    plat::input::Wait(::GetDoubleClickTime() + 1);
    HoldKeys(keys);
    plat::input::MoveMouse(point.x, point.y);
    plat::input::Press(button);
    plat::input::Release(button);
    ReleaseKeys(keys);
    // Nothing is dispatched until the release is queued; a tracking loop started by the press then
    // finds its button-up waiting.
    PumpFramework();
}

std::vector<std::string> TreeCtrlTest::Heard() const
{
    static const std::map<UINT, std::string> kCodes = {
        {TVN_SELCHANGING, "changing"},    {TVN_SELCHANGED, "changed"},   {TVN_BEGINDRAG, "drag"},
        {TVN_BEGINRDRAG, "rdrag"},        {NM_CLICK, "click"},           {NM_RCLICK, "rclick"},
        {TVN_ITEMEXPANDING, "expanding"}, {TVN_ITEMEXPANDED, "expanded"}};
    std::vector<std::string> heard;
    for (const ctltest::Note& note : S().notes)
    {
        if (note.msg != WM_NOTIFY)
            continue;
        auto it = kCodes.find(note.code);
        if (it == kCodes.end())
            continue;
        // A described change reads "changed Item 0>Item 1"; a note without detail is the bare
        // word, such as "click".
        heard.push_back(note.detail.empty() ? it->second : it->second + " " + note.detail);
    }
    return heard;
}

} // namespace tabtest
