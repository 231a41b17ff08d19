// CListBox: the framework's object for a list box ("ListBox"). Owner-drawn boxes get their
// WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM and WM_DELETEITEM back from the parent as calls of
// DrawItem, MeasureItem, CompareItem and DeleteItem.
#pragma once
#include "platform/framework/windows/Wnd.h"
#include "platform/win/Win.h"

class CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)

public:
    CListBox() = default;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const { return (int)Send(LB_GETCOUNT); }
    int GetTopIndex() const { return (int)Send(LB_GETTOPINDEX); }
    int SetTopIndex(int nIndex) { return (int)Send(LB_SETTOPINDEX, nIndex); }
    DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)Send(LB_GETITEMDATA, nIndex); }
    void* GetItemDataPtr(int nIndex) const { return (void*)Send(LB_GETITEMDATA, nIndex); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) { return (int)Send(LB_SETITEMDATA, nIndex, (LPARAM)dwItemData); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
    int GetItemRect(int nIndex, LPRECT lpRect) const { return (int)Send(LB_GETITEMRECT, nIndex, (LPARAM)lpRect); }
    // The nearest item; bOutside says whether the point is off every item.
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
    int SetItemHeight(int nIndex, UINT cyItemHeight)
    {
        return (int)Send(LB_SETITEMHEIGHT, nIndex, MAKELPARAM(cyItemHeight, 0));
    }
    int GetItemHeight(int nIndex) const { return (int)Send(LB_GETITEMHEIGHT, nIndex); }
    int GetSel(int nIndex) const { return (int)Send(LB_GETSEL, nIndex); }
    int GetText(int nIndex, LPTSTR lpszBuffer) const { return (int)Send(LB_GETTEXT, nIndex, (LPARAM)lpszBuffer); }
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const { return (int)Send(LB_GETTEXTLEN, nIndex); }

    // Single-selection boxes.
    int GetCurSel() const { return (int)Send(LB_GETCURSEL); }
    int SetCurSel(int nSelect) { return (int)Send(LB_SETCURSEL, nSelect); }

    // Multiple-selection boxes.
    int SetSel(int nIndex, BOOL bSelect = TRUE) { return (int)Send(LB_SETSEL, bSelect, nIndex); }
    int GetCaretIndex() const { return (int)Send(LB_GETCARETINDEX); }
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE)
    {
        return (int)Send(LB_SETCARETINDEX, nIndex, MAKELPARAM(!bScroll, 0));
    }
    int GetSelCount() const { return (int)Send(LB_GETSELCOUNT); }
    int GetSelItems(int nMaxItems, LPINT rgIndex) const
    {
        return (int)Send(LB_GETSELITEMS, nMaxItems, (LPARAM)rgIndex);
    }

    int AddString(LPCTSTR lpszItem) { return (int)Send(LB_ADDSTRING, 0, (LPARAM)lpszItem); }
    int DeleteString(UINT nIndex) { return (int)Send(LB_DELETESTRING, nIndex); }
    int InsertString(int nIndex, LPCTSTR lpszItem) { return (int)Send(LB_INSERTSTRING, nIndex, (LPARAM)lpszItem); }
    void ResetContent() { Send(LB_RESETCONTENT); }
    // Searches start after nStartAfter (-1: from the first item) and wrap round.
    int FindString(int nStartAfter, LPCTSTR lpszItem) const
    {
        return (int)Send(LB_FINDSTRING, nStartAfter, (LPARAM)lpszItem);
    }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
    {
        return (int)Send(LB_FINDSTRINGEXACT, nIndexStart, (LPARAM)lpszFind);
    }
    int SelectString(int nStartAfter, LPCTSTR lpszItem)
    {
        return (int)Send(LB_SELECTSTRING, nStartAfter, (LPARAM)lpszItem);
    }

    // Owner-draw overridables.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessage(m_hWnd, message, wParam, lParam);
    }
};

namespace plat
{

// An item's text into rString through a control's length and text messages (LB_GETTEXTLEN and
// LB_GETTEXT, or the CB_ pair); empty for a bad index.
void ItemTextInto(HWND hWnd, UINT nLenMsg, UINT nTextMsg, int nIndex, CString& rString);

// The owner-draw messages a parent passes back to a list or combo box object, as calls of its
// overridables. FALSE for any other message.
template <class T>
BOOL OwnerDrawChildNotify(T& control, UINT message, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = TRUE;
    switch (message)
    {
    case WM_DRAWITEM:
        control.DrawItem((LPDRAWITEMSTRUCT)lParam);
        break;
    case WM_MEASUREITEM:
        control.MeasureItem((LPMEASUREITEMSTRUCT)lParam);
        break;
    case WM_COMPAREITEM:
        result = control.CompareItem((LPCOMPAREITEMSTRUCT)lParam);
        break;
    case WM_DELETEITEM:
        control.DeleteItem((LPDELETEITEMSTRUCT)lParam);
        break;
    default:
        return FALSE;
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}

} // namespace plat
