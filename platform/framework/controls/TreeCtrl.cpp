/*
 * Wraps tree-view messages in typed calls and turns returned handles into framework objects.
 * Setters for text, image, state and data all funnel into the long SetItem, and the insert
 * overloads into the one taking a TVINSERTSTRUCT; the mask decides which arguments the control
 * reads. Getters fill a zeroed TVITEM through GetItem and return a neutral value on failure. The
 * items themselves live in the control.
 */
#include "platform/framework/controls/TreeCtrl.h"
#include "platform/framework/controls/Edit.h"
#include "platform/framework/gdi/ImageList.h"
#include "platform/framework/controls/ToolTipCtrl.h"
#include "platform/framework/windows/TypedWnd.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::CreateEx(dwExStyle, WC_TREEVIEW, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

CToolTipCtrl* CTreeCtrl::GetToolTips() const
{
    return CToolTipCtrl::FromHandle((HWND)::SendMessage(m_hWnd, TVM_GETTOOLTIPS, 0, 0));
}

CToolTipCtrl* CTreeCtrl::SetToolTips(CToolTipCtrl* pWndTip)
{
    // The result is the tooltip control used before, not the one just set.
    return CToolTipCtrl::FromHandle((HWND)::SendMessage(m_hWnd, TVM_SETTOOLTIPS, (WPARAM)plat::SafeHwnd(pWndTip), 0));
}

CImageList* CTreeCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle((HIMAGELIST)::SendMessage(m_hWnd, TVM_GETIMAGELIST, nImageList, 0));
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageList)
{
    // A null pImageList removes the list. The returned object stands for the previous list, which
    // the control does not destroy.
    return CImageList::FromHandle((HIMAGELIST)::SendMessage(
        m_hWnd, TVM_SETIMAGELIST, nImageList, (LPARAM)(pImageList ? pImageList->GetSafeHandle() : nullptr)));
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    // Null when editing could not start. The edit control belongs to the tree and goes away when
    // editing ends, so do not keep the pointer.
    return plat::TypedFromHandle<CEdit>((HWND)::SendMessage(m_hWnd, TVM_EDITLABEL, 0, (LPARAM)hItem));
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return plat::TypedFromHandle<CEdit>((HWND)::SendMessage(m_hWnd, TVM_GETEDITCONTROL, 0, 0));
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEM item{};
    item.mask = TVIF_CHILDREN | TVIF_HANDLE;
    item.hItem = hItem;
    // FALSE means either no children or a failed query.
    return GetItem(&item) && item.cChildren != 0;
}

BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    TVITEM item{};
    // Fields whose flag is absent from nMask are ignored, which is why the short setters can pass
    // zeros and null for the rest.
    item.mask = nMask;
    item.hItem = hItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    // Grows the buffer until the text fits.
    for (int size = 256;; size *= 4)
    {
        std::vector<char> buffer((size_t)size, '\0');
        TVITEM item{};
        item.mask = TVIF_TEXT | TVIF_HANDLE;
        item.hItem = hItem;
        item.pszText = buffer.data();
        item.cchTextMax = size;
        // Failure gives an empty string, the same as an item without text.
        if (!GetItem(&item))
            return CString();
        // Text that fills the buffer may have been cut off, so only a shorter one is accepted: 255
        // characters in the 256-byte buffer lead to another try with 1024. The sizes grow fourfold
        // up to 1048576, where the text is returned even if cut, so the loop ends.
        if ((int)strlen(buffer.data()) < size - 1 || size >= (1 << 20))
            return CString(buffer.data());
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEM item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    item.hItem = hItem;
    // On failure both output arguments keep the values the caller gave them.
    if (!GetItem(&item))
        return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0, 0);
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    // Only bits in nStateMask change: TVIS_BOLD in both arguments makes the item bold, while state
    // 0 with mask TVIS_BOLD removes it and leaves selection and expansion alone.
    return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEM item{};
    item.mask = TVIF_PARAM | TVIF_HANDLE;
    item.hItem = hItem;
    // 0 is also a valid stored value, so it cannot by itself signal a missing item.
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, (LPARAM)dwData);
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    if (!lpRect)
        return FALSE;
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    // The message takes the item handle from the start of the rectangle's own memory and
    // overwrites it with the result. When it returns FALSE, as for an item that is not visible,
    // the rectangle may still hold handle bits and must not be used as coordinates.
    return (BOOL)::SendMessage(m_hWnd, TVM_GETITEMRECT, bTextOnly, (LPARAM)lpRect);
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCT is{};
    is.hParent = hParent;
    is.hInsertAfter = hInsertAfter;
    is.item.mask = nMask;
    is.item.pszText = const_cast<LPTSTR>(lpszItem);
    is.item.iImage = nImage;
    is.item.iSelectedImage = nSelectedImage;
    is.item.state = nState;
    is.item.stateMask = nStateMask;
    is.item.lParam = lParam;
    // The new item's handle, or null on failure; keep it to use the item as a parent or as
    // hInsertAfter later.
    return InsertItem(&is);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info{};
    info.pt = pt;
    HTREEITEM hItem = HitTest(&info);
    // The flags are stored even when no item was hit, since they then tell where the point lies,
    // for instance below the last item. The point is in the tree's client coordinates.
    if (pFlags)
        *pFlags = info.flags;
    return hItem;
}
