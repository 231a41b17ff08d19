// The tree control's logic, kept apart from any window class: multiple selection (click,
// Ctrl-click, Shift-click, Shift and Ctrl with the arrow keys, a rubber band), per-item text and
// background colours and fonts, bold items, hot tracking, search over the whole tree, tree-order
// navigation, and painting that draws every visible label itself. A window class over the
// platform's tree view takes it as its second base and forwards its messages (see
// CXTTreeCtrlBase); the mix-in reaches the window only through m_pTreeCtrl.
//
// With multiple selection the selected state of an item is its own, apart from the caret (the
// item with the keyboard focus). TVIS_FOCUSED in a state mask stands for "is the caret".
#pragma once

#include "platform/framework/Afx.h"
#include "platform/framework/controls/TreeCtrl.h"

class CXTTreeBase
{
public:
    // An item's own colours and font; an empty face name means the item has no font of its own,
    // and (COLORREF)-1 a colour not set.
    struct CLRFONT
    {
        CLRFONT();
        LOGFONT logfont;
        COLORREF color;
        COLORREF colorBack;
    };
    typedef CTypedPtrList<CPtrList, HTREEITEM> CTreeItemList;

    static constexpr UINT_PTR kRubberBandTimer = 1;
    static constexpr UINT kRubberBandElapse = 75;
    static constexpr UINT_PTR kHotTimer = 85;
    static constexpr UINT kHotElapse = 55;

    CXTTreeBase();
    virtual ~CXTTreeBase();

    CXTTreeBase(const CXTTreeBase&) = delete;
    CXTTreeBase& operator=(const CXTTreeBase&) = delete;

    // ---- Navigation ----
    virtual HTREEITEM GetNextTreeItem(HTREEITEM hItem, UINT nCode) const;
    // The first child, else the next sibling, else the next sibling of the nearest ancestor that
    // has one; null at the end.
    virtual HTREEITEM GetNextItemInOrder(HTREEITEM hItem) const;
    // The previous sibling's last descendant, else the parent.
    virtual HTREEITEM GetPrevItemInOrder(HTREEITEM hItem) const;
    // The last item at the bottom of hItem's branch (of the whole tree for null).
    virtual HTREEITEM GetLastItem(HTREEITEM hItem) const;

    // ---- Search ----
    // The first item from hItem (else the caret, else the root), itself included, in tree order
    // forwards or backwards, whose label holds the text; the search wraps once to the root (or the
    // last item) and stops where it started. Whole words: no letter or "_" touches the match.
    virtual HTREEITEM FindItem(LPCTSTR lpszSearch, BOOL bCaseSensitive = FALSE, BOOL bDownDir = TRUE,
                               BOOL bWholeWord = FALSE, HTREEITEM hItem = NULL);
    // The same over hItem's descendants, depth first (a child's own descendants before its label).
    virtual HTREEITEM FindItemInChildren(LPCTSTR lpszSearch, BOOL bCaseSensitive = FALSE, BOOL bWholeWord = FALSE,
                                         HTREEITEM hItem = NULL);
    // Whether a found item counts; derived classes may refuse some.
    virtual BOOL IsFindMatch(HTREEITEM /*hItem*/) { return TRUE; }

    // ---- Colours and fonts ----
    virtual void SetItemFont(HTREEITEM hItem, const LOGFONT* pLogFont);
    virtual BOOL GetItemFont(HTREEITEM hItem, LOGFONT* pLogFont);
    virtual void SetItemBold(HTREEITEM hItem, BOOL bBold = TRUE);
    virtual BOOL IsItemBold(HTREEITEM hItem);
    virtual void SetItemColor(HTREEITEM hItem, COLORREF color);
    virtual void SetItemBackColor(HTREEITEM hItem, COLORREF color);
    virtual COLORREF GetItemColor(HTREEITEM hItem);
    virtual COLORREF GetItemBackColor(HTREEITEM hItem);
    virtual COLORREF GetSelectionBackColor(UINT nState, BOOL bFocused, DWORD dwStyle, COLORREF clrDefault);
    virtual COLORREF GetSelectionTextColor(UINT nState, BOOL bFocused, DWORD dwStyle, COLORREF clrDefault);
    virtual COLORREF GetTreeBackColor();
    virtual COLORREF GetTreeTextColor();

    // ---- Selection ----
    // Turning it off keeps only the caret selected, if it was.
    virtual BOOL EnableMultiSelect(BOOL bMultiSelect = TRUE);
    BOOL IsMultiSelect() const { return m_bMultiSelect; }
    // The item's state bits; TVIS_FOCUSED in the mask asks whether it is the caret.
    virtual UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    // Makes the item the caret and selected (with multiple selection the others stay as they are).
    virtual BOOL SelectItem(HTREEITEM hItem);
    // With multiple selection: TVIS_FOCUSED moves or removes the caret without touching the
    // selection, and a change of TVIS_SELECTED is asked of the owner (TVN_SELCHANGING, which may
    // refuse: FALSE) and told (TVN_SELCHANGED).
    virtual BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    virtual HTREEITEM GetPrevSelectedItem(HTREEITEM hItem) const;
    // Every visible item but hExcept gets the selected state bSelect.
    virtual void SelectAllExcept(BOOL bSelect, HTREEITEM hExcept);
    // The visible items in order, from the root.
    HTREEITEM GetFirstSelectedItem() const;
    HTREEITEM GetNextSelectedItem(HTREEITEM hItem) const;
    int GetSelectedCount() const;
    void GetSelectedList(CTreeItemList& list) const;
    // From hItem (a visible item, null for the root) to the last visible item.
    void SelectAll(BOOL bSelect = TRUE, HTREEITEM hItem = NULL);
    // The visible items between the two, whichever comes first; with bOnly every other item is
    // deselected.
    void SelectRange(HTREEITEM hFirst, HTREEITEM hLast, BOOL bOnly = TRUE);
    // The children (and, with bRecurse, the descendants under expanded children); TRUE when one of
    // them was the caret.
    BOOL SelectChildren(HTREEITEM hParent, BOOL bSelect = TRUE, BOOL bRecurse = TRUE);
    // Moves the caret without selecting; null takes the caret away.
    void FocusItem(HTREEITEM hItem);
    HTREEITEM GetAnchorItem() const { return m_hAnchor; }
    HTREEITEM GetHotItem() const { return m_hHotItem; }
    HTREEITEM GetEditItem() const { return m_htiEdit; }

    // ---- Mouse ----
    // TRUE when the press was not consumed: on an expand button or a check box it is left to the
    // tree view; on an item it is consumed once a click or a drag was told.
    virtual BOOL OnButtonDown(BOOL bLeft, UINT nFlags, CPoint point);
    virtual void SelectOnClick(HTREEITEM hItem, BOOL bLeft, UINT nFlags);
    // Waits with the mouse captured for the release (a click) or a move past the drag distance.
    virtual void TrackClickOrDrag(HTREEITEM hItem, BOOL bLeft, UINT nFlags, CPoint point);
    // Selects the items a rectangle dragged from (x, y) covers, scrolling while the cursor is
    // outside the tree.
    virtual void TrackRubberBand(UINT nFlags, int x, int y);
    // pInitial: the items selected when the band started (with Shift or Ctrl).
    virtual void SelectItemsInRect(const CRect& rcBand, UINT nFlags, CTreeItemList* pInitial);

    // ---- Window ----
    virtual BOOL InitTree();
    // WM_NOTIFY to the tree's owner (its stored owner, else its parent); fills the sender.
    virtual LRESULT SendNotify(LPNMHDR pNMHDR);
    // Paints the tree view and, with bLabels, every visible label over it.
    virtual void DoPaint(CDC* pDC, BOOL bLabels);
    // Keys while a label is edited go straight to the edit; Enter toggles the caret's expansion.
    virtual BOOL PreTranslateTreeMessage(MSG* pMsg);
    // The tree's tooltip comes to the top as it shows.
    virtual BOOL OnTreeNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // The window class's message handlers forward here.
    void OnTreeCreate();
    void OnTreePaint();
    void OnTreeSize(UINT nType, int cx, int cy);
    void OnTreeSetFocus(CWnd* pOldWnd);
    void OnTreeKillFocus(CWnd* pNewWnd);
    void OnTreeLButtonDown(UINT nFlags, CPoint point);
    void OnTreeRButtonDown(UINT nFlags, CPoint point);
    void OnTreeKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnTreeMouseMove(UINT nFlags, CPoint point);
    void OnTreeNcMouseMove(UINT nHitTest, CPoint point);
    void OnTreeTimer(UINT_PTR nIDEvent);
    BOOL OnTreeBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL OnTreeEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL OnTreeItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL OnTreeDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);

protected:
    HWND TreeHwnd() const { return m_pTreeCtrl ? m_pTreeCtrl->GetSafeHwnd() : NULL; }
    DWORD TreeStyle() const { return (DWORD)::GetWindowLong(TreeHwnd(), GWL_STYLE); }
    HTREEITEM GetCaret() const { return GetNextTreeItem(NULL, TVGN_CARET); }
    BOOL IsSelected(HTREEITEM hItem) const;
    // The plain state update, with no notification.
    BOOL SetPlainState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    // The caret's TVM_SELECTITEM (null: no caret).
    BOOL MoveCaret(HTREEITEM hItem);
    void InvalidateSelectedLabels();
    // The label holds the text (already in lower case when the search ignores case).
    BOOL LabelMatches(HTREEITEM hItem, const CString& strSearch, BOOL bCaseSensitive, BOOL bWholeWord) const;
    void DrawLabels(CDC* pDC);
    CLRFONT& ColorFont(HTREEITEM hItem);

    BOOL m_bMultiSelect = FALSE;
    BOOL m_bBandLabel = TRUE; // the rubber band hits labels, not whole rows
    HTREEITEM m_hAnchor = NULL;
    HTREEITEM m_htiEdit = NULL;
    HTREEITEM m_hHotItem = NULL;
    CMap<void*, void*, CLRFONT, CLRFONT&> m_mapColorFont;
    CTreeCtrl* m_pTreeCtrl = nullptr;
    BYTE m_bActionDone = FALSE; // the last press was a click or a drag that was told
    BYTE m_bOkToEdit = TRUE;    // a click on the caret's label may start editing it
};
