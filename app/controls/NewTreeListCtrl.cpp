/*
 * Keeps a heap record behind each item of a tree view and lets callers work with columns of text.
 * The insert functions build a record and pass it to InsertRecord, which stores its pointer as the
 * tree's item data; from then on the item owns it. Deletion and window destruction gather the
 * records while the items can still be walked, remove the items, then free the records. Changes
 * that can alter the layout end in ResetScrollBar, so the frame follows. Mouse input is shifted by
 * the horizontal offset before it reaches the tree.
 */
#include "app/controls/NewTreeListCtrl.h"

#include "app/controls/TLFrame.h"

#include <algorithm>
#include <cstring>
#include <vector>

// ---- records ----------------------------------------------------------------------------------

CString TreeListItemRecord::GetColumnText(int nColumn) const
{
    // For column 1 of "a¶b¶c" the loop steps over the first separator to byte 3, and the next
    // separator at byte 4 ends the text, giving "b".
    if (nColumn < 0)
        return CString();
    const int sepLength = static_cast<int>(std::strlen(kSeparator));
    int start = 0;
    for (int i = 0; i < nColumn; ++i)
    {
        const int sep = m_strText.Find(kSeparator, start);
        if (sep < 0)
            return CString();
        start = sep + sepLength;
    }
    const int end = m_strText.Find(kSeparator, start);
    return end < 0 ? m_strText.Mid(start) : m_strText.Mid(start, end - start);
}

void TreeListItemRecord::SetColumnText(int nColumn, LPCTSTR lpszText)
{
    // Setting column 2 of "a" to "x" finds no separator, so two are appended and the result is
    // "a¶¶x".
    if (nColumn < 0)
        return;
    const int sepLength = static_cast<int>(std::strlen(kSeparator));
    int start = 0;
    for (int i = 0; i < nColumn; ++i)
    {
        const int sep = m_strText.Find(kSeparator, start);
        if (sep < 0)
        {
            // Fewer columns so far: empty ones up to this one.
            for (int k = i; k < nColumn; ++k)
                m_strText += kSeparator;
            m_strText += lpszText;
            return;
        }
        start = sep + sepLength;
    }
    const int end = m_strText.Find(kSeparator, start);
    // The tail begins with its separator, so later columns keep their places: "a¶b¶c" with column
    // 1 set to "xy" becomes "a¶xy¶c".
    const CString tail = end < 0 ? CString() : m_strText.Mid(end);
    m_strText = m_strText.Left(start) + lpszText + tail;
}

// ---- the control ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNewTreeListCtrl, CTreeCtrl)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CNewTreeListCtrl::OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CNewTreeListCtrl::OnCustomDraw)
END_MESSAGE_MAP()

CNewTreeListCtrl::~CNewTreeListCtrl()
{
    // Destroyed here, while OnDestroy can still free the records.
    if (m_hWnd)
        DestroyWindow();
}

int CNewTreeListCtrl::InsertColumn(int nCol, LPCTSTR lpszCaption, int nAlign, int nWidth)
{
    HDITEM item = {};
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = const_cast<LPSTR>(lpszCaption ? lpszCaption : "");
    item.fmt = HDF_OWNERDRAW | (nAlign == 1 ? HDF_RIGHT : nAlign == 2 ? HDF_CENTER : HDF_LEFT);
    if (nWidth != -1)
    {
        item.mask |= HDI_WIDTH;
        item.cxy = nWidth;
    }
    const int index = m_wndHeader.InsertItem(nCol, &item);
    if (index < 0)
        return index;
    // The first column added starts with the ascending mark; nothing is sorted by this.
    if (++m_nColumns == 1)
        m_wndHeader.SetSortState(index, CNewHeaderCtrl::sortAscending);
    // The total has to be current before the frame recomputes its scroll bars.
    RecalcColumnsWidth();
    ResetScrollBar();
    return index;
}

int CNewTreeListCtrl::GetColumnWidth(int nCol) const
{
    HDITEM item = {};
    item.mask = HDI_WIDTH;
    return m_wndHeader.GetItem(nCol, &item) ? item.cxy : 0;
}

int CNewTreeListCtrl::GetColumnAlign(int nCol) const
{
    HDITEM item = {};
    item.mask = HDI_FORMAT;
    if (!m_wndHeader.GetItem(nCol, &item))
        return 0;
    const int justify = item.fmt & HDF_JUSTIFYMASK;
    return justify == HDF_RIGHT ? 1 : justify == HDF_CENTER ? 2 : 0;
}

// The total is a stored sum, so it has to be recomputed after a column's width changes.
void CNewTreeListCtrl::RecalcColumnsWidth()
{
    m_nColumnsWidth = 0;
    for (int i = 0; i < m_nColumns; ++i)
        m_nColumnsWidth += GetColumnWidth(i);
}

// Takes over pRecord whatever the outcome: the new item owns it, or it is deleted here when the
// insertion fails. Callers must not touch it after a null result.
HTREEITEM CNewTreeListCtrl::InsertRecord(TreeListItemRecord* pRecord, UINT nMask, int nImage, int nSelectedImage,
                                         UINT nState, UINT nStateMask, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    // A named variable, because the insert structure points into its buffer until the call
    // returns.
    const CString label = pRecord->GetColumnText(0);
    TVINSERTSTRUCT is = {};
    is.hParent = hParent;
    is.hInsertAfter = hInsertAfter;
    // The text and the record pointer go in whatever the caller's mask says, since the other
    // methods rely on both.
    is.item.mask = nMask | TVIF_TEXT | TVIF_PARAM;
    is.item.pszText = const_cast<LPSTR>(label.GetString());
    is.item.iImage = nImage;
    is.item.iSelectedImage = nSelectedImage;
    is.item.state = nState;
    is.item.stateMask = nStateMask;
    is.item.lParam = reinterpret_cast<LPARAM>(pRecord);
    HTREEITEM hItem = CTreeCtrl::InsertItem(&is);
    if (!hItem)
    {
        delete pRecord;
        return nullptr;
    }
    ++m_nItems;
    ResetScrollBar();
    return hItem;
}

HTREEITEM CNewTreeListCtrl::InsertItem(LPCTSTR lpszText, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    auto* pRecord = new TreeListItemRecord;
    pRecord->m_strText = lpszText;
    return InsertRecord(pRecord, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CNewTreeListCtrl::InsertNameValueItem(LPCTSTR lpszName, LPCTSTR lpszValue, HTREEITEM hParent)
{
    auto* pRecord = new TreeListItemRecord;
    pRecord->SetColumnText(0, lpszName);
    // The record already holds the name, so this appends one separator and the value:
    // "Name¶Value".
    pRecord->SetColumnText(1, lpszValue);
    return InsertRecord(pRecord, 0, 0, 0, 0, 0, hParent, TVI_LAST);
}

HTREEITEM CNewTreeListCtrl::InsertItemWithImages(LPCTSTR lpszText, int nImage, int nSelectedImage, HTREEITEM hParent,
                                                 HTREEITEM hInsertAfter)
{
    auto* pRecord = new TreeListItemRecord;
    pRecord->m_strText = lpszText;
    return InsertRecord(pRecord, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nImage, nSelectedImage, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CNewTreeListCtrl::InsertItemFull(UINT nMask, LPCTSTR lpszText, int nImage, int nSelectedImage, UINT nState,
                                           UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    auto* pRecord = new TreeListItemRecord;
    pRecord->m_strText = lpszText;
    // The tree's own lParam is taken by the record pointer, so the caller's value is kept in the
    // record, as 32 bits.
    pRecord->m_dwUserData = static_cast<DWORD>(lParam);
    return InsertRecord(pRecord, nMask & ~(TVIF_TEXT | TVIF_PARAM), nImage, nSelectedImage, nState, nStateMask, hParent,
                        hInsertAfter);
}

TreeListItemRecord* CNewTreeListCtrl::GetItemRecord(HTREEITEM hItem) const
{
    if (!hItem || !m_hWnd)
        return nullptr;
    // The tree's item data is the record pointer itself. Overwriting it through the base class
    // would cut the item off from its texts and leave the record without an owner.
    return reinterpret_cast<TreeListItemRecord*>(CTreeCtrl::GetItemData(hItem));
}

// Appends the item's record before those of its descendants and changes nothing in the tree. The
// recursion goes as deep as the tree does.
void CNewTreeListCtrl::CollectRecords(HTREEITEM hItem, std::vector<TreeListItemRecord*>& records) const
{
    if (TreeListItemRecord* pRecord = GetItemRecord(hItem))
        records.push_back(pRecord);
    for (HTREEITEM hChild = GetChildItem(hItem); hChild; hChild = GetNextSiblingItem(hChild))
        CollectRecords(hChild, records);
}

BOOL CNewTreeListCtrl::DeleteItem(HTREEITEM hItem)
{
    // A null handle means the whole tree here, not nothing, so callers with a handle that may be
    // null must check it first.
    if (!hItem || hItem == TVI_ROOT)
        return DeleteAllItems();
    // The records go after the items, so whoever hears of a deletion still finds the texts.
    std::vector<TreeListItemRecord*> records;
    CollectRecords(hItem, records);
    size_t count = 0;
    // Counts the items of the branch before they vanish: an item with two children, one of which
    // has a child of its own, counts 4.
    std::vector<HTREEITEM> stack{hItem};
    while (!stack.empty())
    {
        HTREEITEM h = stack.back();
        stack.pop_back();
        ++count;
        for (HTREEITEM c = GetChildItem(h); c; c = GetNextSiblingItem(c))
            stack.push_back(c);
    }
    // If the tree refuses, the items remain and still need their records, so nothing is freed.
    if (!CTreeCtrl::DeleteItem(hItem))
        return FALSE;
    for (TreeListItemRecord* pRecord : records)
        delete pRecord;
    m_nItems = std::max(0, m_nItems - static_cast<int>(count));
    ResetScrollBar();
    return TRUE;
}

BOOL CNewTreeListCtrl::DeleteItemByIndex(int nIndex)
{
    HTREEITEM hItem = GetItemByIndex(nIndex);
    // The check matters: an index past the end gives null, and DeleteItem would take that as a
    // request to empty the tree.
    return hItem ? DeleteItem(hItem) : FALSE;
}

void CNewTreeListCtrl::DeleteChildren(HTREEITEM hItem)
{
    // Only one window can be locked at a time, so the lock is released below only if this call
    // obtained it.
    const BOOL bLocked = LockWindowUpdate();
    HTREEITEM hChild = hItem == TVI_ROOT ? GetRootItem() : GetChildItem(hItem);
    while (hChild)
    {
        // The next sibling has to be fetched first, as the handle of a deleted item can no longer
        // be asked.
        HTREEITEM hNext = GetNextSiblingItem(hChild);
        DeleteItem(hChild);
        hChild = hNext;
    }
    if (bLocked)
        UnlockWindowUpdate();
}

BOOL CNewTreeListCtrl::DeleteAllItems()
{
    const BOOL bLocked = LockWindowUpdate();
    std::vector<TreeListItemRecord*> records;
    // The tree can have several root items, and CollectRecords does not visit siblings of the item
    // it is given, so each root is started separately.
    for (HTREEITEM h = GetRootItem(); h; h = GetNextSiblingItem(h))
        CollectRecords(h, records);
    const BOOL bResult = CTreeCtrl::DeleteAllItems();
    for (TreeListItemRecord* pRecord : records)
        delete pRecord;
    m_nItems = 0;
    if (bLocked)
        UnlockWindowUpdate();
    ResetScrollBar();
    return bResult;
}

HTREEITEM CNewTreeListCtrl::CopyItem(HTREEITEM hItem, HTREEITEM hNewParent, HTREEITEM hInsertAfter)
{
    if (!hItem || HasRealChildren(hItem))
        return nullptr;
    TVITEM item = {};
    item.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM;
    item.hItem = hItem;
    item.stateMask = 0xFFFFFFFF;
    if (!GetItem(&item))
        return nullptr;
    const auto* pSource = reinterpret_cast<const TreeListItemRecord*>(item.lParam);
    // The new item gets a record of its own, with the same texts, user value, colour and bold
    // flag. Sharing one would free it twice.
    auto* pRecord = pSource ? new TreeListItemRecord(*pSource) : new TreeListItemRecord;
    // Selection, focus, drop highlight and expansion belong to the source item's place in the
    // tree; the rest, such as bold, goes with the copy.
    const UINT keep =
        item.state & ~(TVIS_SELECTED | TVIS_FOCUSED | TVIS_EXPANDED | TVIS_EXPANDEDONCE | TVIS_DROPHILITED);
    return InsertRecord(pRecord, TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE, item.iImage, item.iSelectedImage, keep,
                        0xFFFFFFFF, hNewParent, hInsertAfter);
}

HTREEITEM CNewTreeListCtrl::MoveItem(HTREEITEM hItem, HTREEITEM hNewParent, HTREEITEM hInsertAfter)
{
    // The copy is made while the source and its record still exist.
    HTREEITEM hCopy = CopyItem(hItem, hNewParent, hInsertAfter);
    // The moved item has a new handle, and the old one is invalid from here on. If the copy
    // failed, the source stays where it was.
    if (hCopy)
        DeleteItem(hItem);
    return hCopy;
}

BOOL CNewTreeListCtrl::SetItemText(HTREEITEM hItem, int nCol, LPCTSTR lpszText)
{
    TreeListItemRecord* pRecord = GetItemRecord(hItem);
    if (!pRecord)
        return FALSE;
    pRecord->SetColumnText(nCol, lpszText);
    // Column 0 is stored twice, in the record and as the tree's label, so the label is written
    // again after any change to the record.
    CTreeCtrl::SetItemText(hItem, pRecord->GetColumnText(0));
    Invalidate();
    return TRUE;
}

CString CNewTreeListCtrl::GetItemText(HTREEITEM hItem, int nCol) const
{
    if (const TreeListItemRecord* pRecord = GetItemRecord(hItem))
        return pRecord->GetColumnText(nCol);
    return CString();
}

CString CNewTreeListCtrl::GetItemTextByIndex(int nIndex, int nCol) const
{
    // An index past the end gives a null item, which GetItemText answers with an empty string.
    return GetItemText(GetItemByIndex(nIndex), nCol);
}

void CNewTreeListCtrl::SetItemUserData(HTREEITEM hItem, DWORD dwData)
{
    if (TreeListItemRecord* pRecord = GetItemRecord(hItem))
        pRecord->m_dwUserData = dwData;
}

DWORD CNewTreeListCtrl::GetItemUserData(HTREEITEM hItem) const
{
    const TreeListItemRecord* pRecord = GetItemRecord(hItem);
    return pRecord ? pRecord->m_dwUserData : 0;
}

void CNewTreeListCtrl::SetItemTextColor(HTREEITEM hItem, COLORREF crText, BOOL bRepaint)
{
    TreeListItemRecord* pRecord = GetItemRecord(hItem);
    if (!pRecord)
        return;
    // OnCustomDraw reads this colour for the label. Passing FALSE for bRepaint lets a caller
    // colour many items and repaint once.
    pRecord->m_crText = crText;
    if (bRepaint)
        Invalidate();
}

void CNewTreeListCtrl::SetItemBold(HTREEITEM hItem, BOOL bBold, BOOL bRepaint)
{
    TreeListItemRecord* pRecord = GetItemRecord(hItem);
    if (!pRecord)
        return;
    pRecord->m_bBold = bBold;
    // The label of column 0 is the tree view's: it goes bold through the item's state.
    SetItemState(hItem, bBold ? TVIS_BOLD : 0, TVIS_BOLD);
    if (bRepaint)
        Invalidate();
}

HTREEITEM CNewTreeListCtrl::GetItemByIndex(int nIndex) const
{
    if (nIndex < 0)
        return nullptr;
    // Walks the root items from the first on every call, so a loop over all indexes takes
    // quadratic time; following GetNextSiblingItem is cheaper.
    HTREEITEM hItem = GetRootItem();
    for (int i = 0; i < nIndex && hItem; ++i)
        hItem = GetNextSiblingItem(hItem);
    return hItem;
}

int CNewTreeListCtrl::GetItemIndex(HTREEITEM hItem) const
{
    int index = 0;
    for (HTREEITEM h = GetRootItem(); h && h != hItem; h = GetNextSiblingItem(h))
        ++index;
    return index;
}

void CNewTreeListCtrl::SortItems(int nCol, BOOL bAscending, HTREEITEM hParent)
{
    // A local is enough, because the sort is finished when SortChildrenCB returns. Only the direct
    // children of hParent are reordered, not their descendants.
    TreeListSortParams params;
    params.nColumn = nCol;
    params.bAscending = bAscending;
    TVSORTCB sort = {};
    sort.hParent = hParent;
    sort.lpfnCompare = &CNewTreeListCtrl::CompareItems;
    sort.lParam = reinterpret_cast<LPARAM>(&params);
    SortChildrenCB(&sort);
}

namespace
{

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Two runs of digits as numbers of any length: leading zeros do not count, a longer run is larger,
// runs of one length compare digit by digit.
int CompareDigitRuns(const char* a, size_t lengthA, const char* b, size_t lengthB)
{
    // "007" against "12" becomes "7" against "12", and the shorter run is the smaller number. A
    // run of zeros shrinks to nothing, so "000" equals "0".
    while (lengthA && *a == '0')
        ++a, --lengthA;
    while (lengthB && *b == '0')
        ++b, --lengthB;
    if (lengthA != lengthB)
        return lengthA < lengthB ? -1 : 1;
    // With equal lengths and no leading zeros, byte order is numeric order; two empty runs compare
    // as equal.
    const int c = std::memcmp(a, b, lengthA);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int Sign(int v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

} // namespace

int CALLBACK CNewTreeListCtrl::CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    const auto* pA = reinterpret_cast<const TreeListItemRecord*>(lParam1);
    const auto* pB = reinterpret_cast<const TreeListItemRecord*>(lParam2);
    const auto* pParams = reinterpret_cast<const TreeListSortParams*>(lParamSort);
    // Without parameters the comparison is by column 0, ascending.
    const int nCol = pParams ? pParams->nColumn : 0;
    const CString ta = pA ? pA->GetColumnText(nCol) : CString();
    const CString tb = pB ? pB->GetColumnText(nCol) : CString();

    const char* a = ta;
    const char* b = tb;
    // The index of the first digit, or of the terminator when the text has none.
    const size_t prefixA = std::strcspn(a, "0123456789");
    const size_t prefixB = std::strcspn(b, "0123456789");
    int result = 0;
    if (!a[prefixA] && !b[prefixB])
        result = Sign(ta.CompareNoCase(tb));
    else if (ta.Left(static_cast<int>(prefixA)).CompareNoCase(tb.Left(static_cast<int>(prefixB))) != 0)
        result = Sign(ta.CompareNoCase(tb));
    else
    {
        // Reached when the prefixes match and at least one text has a digit. "Item 9" sorts before
        // "Item 10" here, where a plain comparison would put it after. A text without digits has
        // an empty run, so "abc" comes before "abc1".
        size_t runA = 0, runB = 0;
        while (IsDigit(a[prefixA + runA]))
            ++runA;
        while (IsDigit(b[prefixB + runB]))
            ++runB;
        result = CompareDigitRuns(a + prefixA, runA, b + prefixB, runB);
        // Only the first run counts as a number. "1.10" and "1.9" tie on 1, and the plain text
        // comparison then puts "1.10" first.
        if (result == 0)
            result = Sign(ta.CompareNoCase(tb));
    }
    // The result is -1, 0 or 1, so turning the sign reverses the order and leaves ties alone.
    return pParams && !pParams->bAscending ? -result : result;
}

void CNewTreeListCtrl::ResetScrollBar()
{
    // The control also works without a frame; there are then no scroll bars to update.
    if (m_pFrame && m_pFrame->m_hWnd)
        m_pFrame->UpdateScrollBars();
}

CString CNewTreeListCtrl::FitTextToWidth(const CString& strText, CDC* pDC, int nWidth)
{
    // A column of 100 pixels leaves 92 for the text.
    const int room = nWidth - 8;
    if (strText.IsEmpty() || pDC->GetTextExtent(strText).cx <= room)
        return strText;
    // Shortened by whole characters: the text is UTF-8, so a character's continuation bytes go
    // with it.
    CString text = strText;
    // Each pass drops one character and measures with the dots included. If not even the dots fit,
    // the text runs empty and "..." is returned all the same.
    while (!text.IsEmpty())
    {
        int cut = text.GetLength() - 1;
        // For "aö", the bytes 61 C3 B6, cut starts at B6, steps back to C3 and leaves "a".
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text = text.Left(cut);
        if (pDC->GetTextExtent(text + "...").cx <= room)
            break;
    }
    return text + "...";
}

void CNewTreeListCtrl::OnLButtonDown(UINT, CPoint point)
{
    // The tree's own drawing is shifted by the offset; its hit tests take the unshifted point.
    const CPoint inTree(point.x + m_nOffset, point.y);
    UINT flags = 0;
    HTREEITEM hItem = HitTest(inTree, &flags);
    // The base handler is not called, so selecting, opening and taking the focus are all done
    // here. A click on the button itself does not select.
    if (hItem && (flags & (TVHT_ONITEM | TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT)))
        Select(hItem, TVGN_CARET);
    // Right of column 0 a click selects the row but never opens it, even where the shifted point
    // would meet a button.
    if (m_nColumns > 0 && point.x >= FirstColumnRight())
    {
        SetFocus();
        return;
    }
    // Asked again because Select notifies the parent, whose handler may have changed the tree.
    hItem = HitTest(inTree, &flags);
    if (hItem && (flags & TVHT_ONITEMBUTTON))
    {
        // The callback runs before the change, so it still sees the item's old state.
        if (m_pfnToggle)
            m_pfnToggle(this, hItem);
        Expand(hItem, TVE_TOGGLE);
    }
    SetFocus();
    ResetScrollBar();
}

void CNewTreeListCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Sent with the shifted point, since Default would repeat the original one: a click at x 10
    // with an offset of 40 reaches the tree at 50.
    DefWindowProc(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(point.x + m_nOffset, point.y));
    if (!(m_nColumns > 0 && point.x >= FirstColumnRight()))
        ResetScrollBar();
}

void CNewTreeListCtrl::OnKeyDown(UINT, UINT, UINT)
{
    // The tree handles the key first, so the scroll bars are computed from the items as it left
    // them.
    Default();
    ResetScrollBar();
}

void CNewTreeListCtrl::OnDestroy()
{
    // The items can be walked only while the window exists, so the pointers are saved before the
    // base class handles the message, and the records are freed after it.
    std::vector<TreeListItemRecord*> records;
    for (HTREEITEM h = GetRootItem(); h; h = GetNextSiblingItem(h))
        CollectRecords(h, records);
    CTreeCtrl::OnDestroy();
    for (TreeListItemRecord* pRecord : records)
        delete pRecord;
    m_nItems = 0;
}

void CNewTreeListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pDraw = reinterpret_cast<NMTVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // Without this answer the tree would send no notification for the single items, and the
    // colours below would not be applied.
    if (pDraw->nmcd.dwDrawStage == CDDS_PREPAINT)
        *pResult = CDRF_NOTIFYITEMDRAW;
    else if (pDraw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && !(pDraw->nmcd.uItemState & CDIS_SELECTED))
    {
        // The item's lParam is the record. Selected items are left out above, so they keep the
        // tree's highlight colours.
        if (const auto* pRecord = reinterpret_cast<const TreeListItemRecord*>(pDraw->nmcd.lItemlParam))
            pDraw->clrText = pRecord->m_crText;
    }
}
