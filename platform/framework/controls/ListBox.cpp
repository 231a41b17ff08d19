/*
 * Creates the list box window, unpacks its replies and holds the item-text helper shared with the
 * combo box, which differs just in the message numbers it passes.
 */
#include "platform/framework/controls/ListBox.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    const DWORD result = (DWORD)Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    // The high word is the outside flag and the low word the index: 0x00010004 means item 4 is
    // nearest, but the point is off it.
    bOutside = HIWORD(result) != 0;
    return LOWORD(result);
}

void plat::ItemTextInto(HWND hWnd, UINT nLenMsg, UINT nTextMsg, int nIndex, CString& rString)
{
    const int nLen = (int)::SendMessage(hWnd, nLenMsg, nIndex, 0);
    // LB_ERR and CB_ERR are both -1; stopping here keeps a negative length away from the buffer
    // call.
    if (nLen < 0)
    {
        rString.Empty();
        return;
    }
    ::SendMessage(hWnd, nTextMsg, nIndex, (LPARAM)rString.GetBufferSetLength(nLen));
    rString.ReleaseBuffer(nLen);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    plat::ItemTextInto(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, nIndex, rString);
}

// Owner-drawn boxes must override the ones they are asked for; these do nothing.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// 0 reports every pair as equal; a sorted owner-drawn box needs an override to get an order.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Short-circuit: the base class runs just when the helper returned FALSE, so a handled message
    // is not processed twice.
    return plat::OwnerDrawChildNotify(*this, message, lParam, pResult) ||
           CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
