/*
 * Builds the LVITEM, LVCOLUMN, RECT and hit-test structures that the list view's messages take, so
 * callers can pass plain arguments. The item overloads funnel through MakeItem into the
 * structure-taking InsertItem or SetItem, which send the message. Masks decide which fields the
 * control reads, so a field filled without its mask bit has no effect.
 */
#include "platform/framework/controls/ListCtrl.h"
#include "platform/framework/controls/HeaderCtrl.h"
#include "platform/framework/gdi/ImageList.h"
#include "platform/framework/windows/TypedWnd.h"

#include <vector>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace
{

LVITEM MakeItem(UINT nMask, int nItem, int nSubItem, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                LPARAM lParam)
{
    LVITEM item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    // The cast is needed because LVITEM serves for both reading and writing; on insert and set the
    // control just reads the text.
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return item;
}

} // namespace

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // The mask bit is what makes a width count: with nWidth 80 LVCF_WIDTH is added and cx is 80,
    // while with -1 the control never looks at cx.
    if (nWidth != -1)
    {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1)
    {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    return plat::TypedFromHandle<CHeaderCtrl>((HWND)::SendMessage(m_hWnd, LVM_GETHEADER, 0, 0));
}

CImageList* CListCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle((HIMAGELIST)::SendMessage(m_hWnd, LVM_GETIMAGELIST, nImageList, 0));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageList)
{
    // Answers the previously assigned list. nImageList is one of the LVSIL_ values, and a null
    // pImageList removes the list of that kind.
    return CImageList::FromHandle((HIMAGELIST)::SendMessage(
        m_hWnd, LVM_SETIMAGELIST, nImageList, (LPARAM)(pImageList ? pImageList->GetSafeHandle() : nullptr)));
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam)
{
    // The subitem is fixed at 0 because an insert creates the item itself; text for the other
    // columns is set afterwards.
    LVITEM item = MakeItem(nMask, nItem, 0, lpszItem, nImage, nState, nStateMask, lParam);
    return InsertItem(&item);
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                        LPARAM lParam)
{
    LVITEM item = MakeItem(nMask, nItem, nSubItem, lpszItem, nImage, nState, nStateMask, lParam);
    return SetItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // Grows the buffer until the text fits.
    for (int size = 256;; size *= 4)
    {
        std::vector<char> buffer((size_t)size, '\0');
        int length = GetItemText(nItem, nSubItem, buffer.data(), size);
        // A reply of size - 1 may mean the text was cut, so it is tried again: 255 characters fill
        // the 256-byte buffer and are read once more with 1024. At 1 << 20 the loop gives up
        // growing and returns what fitted, which bounds the memory used.
        if (length < size - 1 || size >= (1 << 20))
            return CString(buffer.data());
    }
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    // The item index travels in wParam, so item.iItem stays 0; the reply is the number of
    // characters copied, without the null.
    return (int)::SendMessage(m_hWnd, LVM_GETITEMTEXT, nItem, (LPARAM)&item);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPTSTR>(lpszText);
    return (BOOL)::SendMessage(m_hWnd, LVM_SETITEMTEXT, nItem, (LPARAM)&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // 0 also stands for a failed query, so it can't be told apart from an item whose data is 0.
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    // LVIF_PARAM alone is in the mask, so the null text and the zeros leave the item's text, image
    // and state as they are.
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, (LPARAM)dwData);
}

// Bits in nMask but not in nState are cleared: nState 0 with nMask LVIS_SELECTED deselects the
// item. nItem -1 applies the change to all items.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEM item{};
    item.state = nState;
    item.stateMask = nMask;
    return SetItemState(nItem, &item);
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    if (!lpRect)
        return FALSE;
    // The rectangle is input as well as output: left carries the LVIR_ code in and is then
    // overwritten.
    lpRect->left = (LONG)nCode;
    return (BOOL)::SendMessage(m_hWnd, LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    RECT rc{};
    // The message reads the subitem from top and the LVIR_ area from left before it fills the
    // rectangle, so both must be set first. A local RECT is used, so ref keeps its old value on
    // failure.
    rc.top = iSubItem;
    rc.left = nArea;
    if (!::SendMessage(m_hWnd, LVM_GETSUBITEMRECT, iItem, (LPARAM)&rc))
        return FALSE;
    ref = rc;
    return TRUE;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info{};
    // The point is in the list view's client coordinates.
    info.pt = pt;
    int nItem = HitTest(&info);
    // The flags are filled even on a miss, when nItem is -1, and tell where the point lay.
    if (pFlags)
        *pFlags = info.flags;
    return nItem;
}
