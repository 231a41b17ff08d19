// A tree control with columns. Every item carries a record with one text per column; column 0 is
// also the item's own label, which the tree view draws (with its lines and buttons), and the
// further columns are drawn by this control under the header's columns. The view can be moved
// sideways by a horizontal offset that the frame's scroll bar sets (CTLFrame): the tree's own
// drawing and hit tests are shifted by it, and the header moves with it.
#pragma once

#include "app/controls/NewHeaderCtrl.h"
#include "platform/framework/Afx.h"

#include <vector>

class CTLFrame;
class CNewTreeListCtrl;

// The texts of one item, with its user value and look.
struct TreeListItemRecord
{
    // Columns are joined by the character "¶" (U+00B6; the bytes C2 B6 in this UTF-8 build), so a
    // text with characters such as "ö" (C3 B6) keeps them whole. A text holding "¶" itself splits
    // there.
    static constexpr const char* kSeparator = "\xC2\xB6";

    CString m_strText;
    DWORD m_dwUserData = 0;
    BOOL m_bBold = FALSE;
    COLORREF m_crText = ::GetSysColor(COLOR_WINDOWTEXT);

    // The text between the n-th separator and the next; empty beyond the last one.
    CString GetColumnText(int nColumn) const;
    // Replaces that text, adding separators as needed.
    void SetColumnText(int nColumn, LPCTSTR lpszText);
};

// What a sort compares: the column and the direction.
struct TreeListSortParams
{
    int nColumn = 0;
    BOOL bAscending = TRUE;
};

class CNewTreeListCtrl : public CTreeCtrl
{
    friend class CTLFrame;

public:
    // Called with an item before a click on its button opens or closes it.
    using PFNTOGGLECALLBACK = void (*)(CNewTreeListCtrl* pTree, HTREEITEM hItem);

    CNewTreeListCtrl() = default;
    ~CNewTreeListCtrl() override;

    // Columns. nAlign: 0 left, 1 right, 2 centre; nWidth -1 leaves the header's default.
    int InsertColumn(int nCol, LPCTSTR lpszCaption, int nAlign = 0, int nWidth = -1);
    int GetColumnWidth(int nCol) const;
    int GetColumnAlign(int nCol) const;
    int GetColumnCount() const { return m_nColumns; }
    int GetColumnsWidth() const { return m_nColumnsWidth; }
    void RecalcColumnsWidth();

    // Items: the text holds the columns joined by the separator.
    HTREEITEM InsertItem(LPCTSTR lpszText, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertNameValueItem(LPCTSTR lpszName, LPCTSTR lpszValue, HTREEITEM hParent = TVI_ROOT);
    HTREEITEM InsertItemWithImages(LPCTSTR lpszText, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                                   HTREEITEM hInsertAfter = TVI_LAST);
    // lParam becomes the item's user value.
    HTREEITEM InsertItemFull(UINT nMask, LPCTSTR lpszText, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                             LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteItemByIndex(int nIndex);
    void DeleteChildren(HTREEITEM hItem);
    BOOL DeleteAllItems();
    // A copy of a leaf item under another parent; null for an item with children.
    HTREEITEM CopyItem(HTREEITEM hItem, HTREEITEM hNewParent, HTREEITEM hInsertAfter = TVI_LAST);
    // The same, and the item itself goes; null (and nothing changes) for an item with children.
    HTREEITEM MoveItem(HTREEITEM hItem, HTREEITEM hNewParent, HTREEITEM hInsertAfter = TVI_LAST);
    int GetItemCount() const { return m_nItems; }

    // Texts and attributes.
    BOOL SetItemText(HTREEITEM hItem, int nCol, LPCTSTR lpszText);
    CString GetItemText(HTREEITEM hItem, int nCol = 0) const;
    CString GetItemTextByIndex(int nIndex, int nCol = 0) const;
    void SetItemUserData(HTREEITEM hItem, DWORD dwData);
    DWORD GetItemUserData(HTREEITEM hItem) const;
    void SetItemTextColor(HTREEITEM hItem, COLORREF crText, BOOL bRepaint = TRUE);
    void SetItemBold(HTREEITEM hItem, BOOL bBold, BOOL bRepaint = TRUE);
    TreeListItemRecord* GetItemRecord(HTREEITEM hItem) const;

    // The n-th root item (null past the end), and the position of a root item (a child gives the
    // number of root items).
    HTREEITEM GetItemByIndex(int nIndex) const;
    int GetItemIndex(HTREEITEM hItem) const;

    // Sorts the children of hParent by a column's texts.
    void SortItems(int nCol, BOOL bAscending, HTREEITEM hParent = TVI_ROOT);
    // Case-insensitive, but texts with the same prefix before a run of digits sort by the number.
    static int CALLBACK CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

    // Recomputes the frame's scroll bars.
    void ResetScrollBar();
    // The text as it fits a column of nWidth pixels (8 of them kept free), shortened by whole
    // characters and ending in "..." when it does not fit.
    static CString FitTextToWidth(const CString& strText, CDC* pDC, int nWidth);

    void SetToggleCallback(PFNTOGGLECALLBACK pfn) { m_pfnToggle = pfn; }
    CNewHeaderCtrl& GetHeader() { return m_wndHeader; }
    int GetOffset() const { return m_nOffset; }
    CTLFrame* GetFrame() const { return m_pFrame; }

protected:
    afx_msg void OnPaint();
    // Paints into the DC given, as on the screen.
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnDestroy();
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    HTREEITEM InsertRecord(TreeListItemRecord* pRecord, UINT nMask, int nImage, int nSelectedImage, UINT nState,
                           UINT nStateMask, HTREEITEM hParent, HTREEITEM hInsertAfter);
    // The records of an item and all its descendants.
    void CollectRecords(HTREEITEM hItem, std::vector<TreeListItemRecord*>& records) const;
    // The right edge of column 0 in client coordinates.
    int FirstColumnRight() const;
    bool HasRealChildren(HTREEITEM hItem) const { return GetChildItem(hItem) != nullptr; }
    // The tree's own drawing and the further columns, off-screen, then copied to pDC.
    void PaintInto(CDC* pDC);
    void PaintColumns(CDC* pDC, const CRect& rcClient);

    int m_nColumns = 0;
    int m_nColumnsWidth = 0;
    CNewHeaderCtrl m_wndHeader;
    int m_nOffset = 0;
    PFNTOGGLECALLBACK m_pfnToggle = nullptr;
    int m_nItems = 0;
    CTLFrame* m_pFrame = nullptr;
    CFont m_fontBold;          // the tree's font in weight 700
    HFONT m_hBoldOf = nullptr; // the font m_fontBold was made from
};
