/*
 * Wraps tab-control messages in typed calls. The item methods build a zeroed TCITEM whose mask
 * tells the control which fields count, then pass it to the GetItem, SetItem or InsertItem
 * overload that takes the structure. Nothing is cached here, so each call needs a live window.
 */
#include "platform/framework/controls/TabCtrl.h"
#include "platform/framework/controls/ToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    // Both sizes travel as 16-bit halves, width low and height high: 80 by 20 is sent as
    // 0x00140050, and the previous size comes back the same way.
    const DWORD old = (DWORD)::SendMessage(m_hWnd, TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
    return CSize(LOWORD(old), HIWORD(old));
}

CToolTipCtrl* CTabCtrl::GetToolTips() const
{
    return CToolTipCtrl::FromHandle((HWND)::SendMessage(m_hWnd, TCM_GETTOOLTIPS, 0, 0));
}

void CTabCtrl::SetToolTips(CToolTipCtrl* pWndTip)
{
    ::SendMessage(m_hWnd, TCM_SETTOOLTIPS, (WPARAM)plat::SafeHwnd(pWndTip), 0);
}

DWORD CTabCtrl::GetItemState(int nItem, DWORD dwMask) const
{
    TCITEM item{};
    item.mask = TCIF_STATE;
    item.dwStateMask = dwMask;
    // A failed query also gives 0, so 0 does not prove that the tab exists.
    return GetItem(nItem, &item) ? item.dwState : 0;
}

BOOL CTabCtrl::SetItemState(int nItem, DWORD dwMask, DWORD dwState)
{
    TCITEM item{};
    item.mask = TCIF_STATE;
    item.dwState = dwState;
    item.dwStateMask = dwMask;
    return SetItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam)
{
    TCITEM item{};
    item.mask = nMask;
    // The cast only drops const, because TCITEM serves for reading and writing alike; an insertion
    // just reads the text.
    item.pszText = (LPSTR)lpszItem;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam, DWORD dwState,
                          DWORD dwStateMask)
{
    TCITEM item{};
    item.mask = nMask;
    item.pszText = (LPSTR)lpszItem;
    item.iImage = nImage;
    item.lParam = lParam;
    item.dwState = dwState;
    item.dwStateMask = dwStateMask;
    return InsertItem(nItem, &item);
}
