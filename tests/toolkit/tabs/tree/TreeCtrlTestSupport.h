// Shared by the tree control tests: a probe tree whose press tracking reports the selection it
// starts from, a tree of named items in the control-test shell, and input with the button-up (and
// everything else) queued before the control's loops run.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win/UserTesting.h"
#include "tests/toolkit/tabs/ToolkitControlTest.h"
#include "toolkit/tabs/tree/XTTreeCtrl.h"

namespace tabtest
{

// A tree control that lets the test watch and steer the mix-in.
class CProbeTree : public CXTTreeCtrl
{
public:
    // The selection when a press on an item starts being tracked.
    std::vector<HTREEITEM> m_atPress;
    // Right presses go to the mix-in's OnButtonDown, as a derived class may have it.
    BOOL m_bRightToMixIn = FALSE;
    // Labels that searches refuse.
    std::vector<std::string> m_refused;
    // Run on every WM_VSCROLL the tree is sent (the rubber band's scrolling).
    std::function<void(UINT)> m_onVScroll;

    void TrackClickOrDrag(HTREEITEM hItem, BOOL bLeft, UINT nFlags, CPoint point) override;
    BOOL IsFindMatch(HTREEITEM hItem) override;

protected:
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()
};

class TreeCtrlTest : public ToolkitControlTest
{
protected:
    static constexpr UINT kTreeId = 400;
    static constexpr int kItemHeight = 20;
    static constexpr DWORD kStyle = TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS;

    void SetUp() override;
    // A multi-selecting tree in the parent at (10, 10), in the fixed test face, rows 20 high.
    CProbeTree& Make(DWORD dwStyle = kStyle, const CRect& rc = CRect(10, 10, 210, 290));
    HTREEITEM Add(const char* name, HTREEITEM hParent = TVI_ROOT);
    // A dozen root items "Item 0" to "Item 11".
    void AddDozen();
    HTREEITEM Item(int n) const { return m_items.at(n); }
    std::string Name(HTREEITEM hItem) const;
    std::vector<std::string> Names(const std::vector<HTREEITEM>& items) const;
    std::vector<std::string> Selected() const;
    // Sets the selection and the caret without notifications being kept.
    void Preset(std::initializer_list<int> selected, int nCaret);
    // A point of an item's label in the parent's (screen) coordinates; dx from its left edge.
    CPoint OnLabel(HTREEITEM hItem, int dx = 4) const;
    // A point right of every label, on an item's row.
    CPoint Beside(HTREEITEM hItem) const;
    // Presses and releases at a screen point with the modifier keys held, every event queued first.
    void ClickAt(CPoint point, std::initializer_list<UINT> keys = {},
                 plat::input::Button button = plat::input::Button::Left);
    void HoldKeys(std::initializer_list<UINT> keys);
    void ReleaseKeys(std::initializer_list<UINT> keys);
    // "code item" for the notifications the parent heard, in order.
    std::vector<std::string> Heard() const;

    std::unique_ptr<CProbeTree> m_tree;
    std::vector<HTREEITEM> m_items;
    std::map<HTREEITEM, std::string> m_names;
};

} // namespace tabtest
