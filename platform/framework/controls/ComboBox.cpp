/*
 * Creates the combo box window and passes item text and owner-draw messages to the plat helpers
 * that the list box also uses.
 */
#include "platform/framework/controls/ComboBox.h"

#include "platform/framework/controls/ListBox.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    plat::ItemTextInto(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex, rString);
}

// Owner-drawn combo boxes must override the ones they are asked for; these do nothing.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// 0 means "equal", so without an override a sorted owner-drawn box gets no order.
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // T is CComboBox here, yet the calls are virtual and reach a derived class; the base sees just
    // the messages the helper declines.
    return plat::OwnerDrawChildNotify(*this, message, lParam, pResult) ||
           CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
