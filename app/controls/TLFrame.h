// The frame of a tree-list: the header along the top, the tree below it and a horizontal scroll bar
// along the bottom that moves both sideways when the columns are wider than the tree. A click on
// a column's header sorts by that column (ascending, then descending). Notifications of the
// children go on to the frame's parent, and so does the context menu.
//
// Dialog templates and other windows make frames by the class name BRAMELTREELISTCTRL, which
// RegisterTreeListClass registers; Initialize (or SubclassDlgItem) then makes the children.
#pragma once

#include "app/controls/NewTreeListCtrl.h"
#include "platform/framework/Afx.h"

#include <functional>

#define TREELIST_CLASSNAME "BRAMELTREELISTCTRL"

// Registers the frame's window class once; FALSE when that fails.
BOOL RegisterTreeListClass();

class CTLFrame : public CWnd
{
public:
    // The children's ids.
    enum
    {
        IDC_HEADER = 337,
        IDC_TREE = 373,
        IDC_HSCROLL = 377
    };
    static constexpr int kHeaderHeight = 16;

    CTLFrame() = default;
    ~CTLFrame() override;

    // Makes the header, the sort marks, the tree and the scroll bar, then sorts by column 0.
    BOOL Initialize();
    // Takes over a dialog's item of the frame's class, then makes the children.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Lays out the children for the columns' width: the scroll bar shows while the columns are
    // wider than the tree.
    void UpdateScrollBars();
    // Calls fn for every item below hItem (TVI_ROOT: the whole tree), depth first.
    void ForEachItem(HTREEITEM hItem, const std::function<void(HTREEITEM)>& fn);
    // Sorts the root items and every item's children by a column.
    void SortTree(int nColumn, BOOL bAscending);

    CNewTreeListCtrl& GetTree() { return m_tree; }
    CNewHeaderCtrl& GetHeader() { return m_tree.m_wndHeader; }
    CScrollBar& GetScrollBar() { return m_horScrollBar; }
    CImageList& GetSortImages() { return m_imgList; }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    void OnHeaderClick(int nColumn);
    void OnColumnsResized();
    // Moves the view sideways to nOffset (kept inside the scroll range).
    void ScrollTo(int nOffset);
    int TreeClientWidth() const;

    CFont m_font;
    CNewTreeListCtrl m_tree;
    CScrollBar m_horScrollBar;
    CImageList m_imgList;
    bool m_bLayingOut = false;
};
