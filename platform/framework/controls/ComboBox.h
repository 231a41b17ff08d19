// CComboBox: the framework's object for a combo box ("ComboBox"). Owner-drawn combo boxes get
// their owner-draw messages back from the parent as calls of DrawItem, MeasureItem, CompareItem
// and DeleteItem.
#pragma once
#include "platform/framework/windows/Wnd.h"
#include "platform/win/Win.h"

// Wraps a combo box window: the members turn their arguments into CB_ messages, pass them through
// the private Send to m_hWnd and cast the reply. The object keeps no copy of items or selection,
// so the answers are the control's own, including CB_ERR (-1) on failure. In the other direction,
// owner-draw messages come in through OnChildNotify and go out to the virtual overridables.
class CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)

public:
    CComboBox() = default;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const { return (int)Send(CB_GETCOUNT); }
    int GetCurSel() const { return (int)Send(CB_GETCURSEL); }
    // -1 clears the selection, and the reply is then CB_ERR although nothing failed. The parent
    // gets no CBN_SELCHANGE for a change made this way.
    int SetCurSel(int nSelect) { return (int)Send(CB_SETCURSEL, nSelect); }
    // The edit's selection: start in the low word, end in the high word.
    DWORD GetEditSel() const { return (DWORD)Send(CB_GETEDITSEL); }
    BOOL LimitText(int nMaxChars) { return (BOOL)Send(CB_LIMITTEXT, nMaxChars); }
    BOOL SetEditSel(int nStartChar, int nEndChar)
    {
        // Both ends are packed into 16 bits each: (0, -1) becomes 0xFFFF0000, which selects all
        // the text.
        return (BOOL)Send(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar));
    }
    DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)Send(CB_GETITEMDATA, nIndex); }
    // A bad index gives CB_ERR, so the pointer is then (void*)-1 and not null; a null test alone
    // misses it.
    void* GetItemDataPtr(int nIndex) const { return (void*)Send(CB_GETITEMDATA, nIndex); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) { return (int)Send(CB_SETITEMDATA, nIndex, (LPARAM)dwItemData); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
    // The caller's buffer must hold GetLBTextLen(nIndex) characters plus the terminating null; the
    // CString overload does its own sizing.
    int GetLBText(int nIndex, LPTSTR lpszText) const { return (int)Send(CB_GETLBTEXT, nIndex, (LPARAM)lpszText); }
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const { return (int)Send(CB_GETLBTEXTLEN, nIndex); }
    // nIndex -1 is the selection field.
    int SetItemHeight(int nIndex, UINT cyItemHeight)
    {
        return (int)Send(CB_SETITEMHEIGHT, nIndex, (LPARAM)cyItemHeight);
    }
    int GetItemHeight(int nIndex) const { return (int)Send(CB_GETITEMHEIGHT, nIndex); }
    int GetTopIndex() const { return (int)Send(CB_GETTOPINDEX); }
    int SetTopIndex(int nIndex) { return (int)Send(CB_SETTOPINDEX, nIndex); }
    void ShowDropDown(BOOL bShowIt = TRUE) { Send(CB_SHOWDROPDOWN, bShowIt); }
    BOOL GetDroppedState() const { return (BOOL)Send(CB_GETDROPPEDSTATE); }
    void GetDroppedControlRect(LPRECT lprect) const { Send(CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)lprect); }

    // Answers the index the item got, which in a CBS_SORT box depends on the sort order; use that
    // index for SetItemData.
    int AddString(LPCTSTR lpszString) { return (int)Send(CB_ADDSTRING, 0, (LPARAM)lpszString); }
    int DeleteString(UINT nIndex) { return (int)Send(CB_DELETESTRING, nIndex); }
    // Index -1 appends. Unlike AddString, this doesn't sort, even in a CBS_SORT box.
    int InsertString(int nIndex, LPCTSTR lpszString) { return (int)Send(CB_INSERTSTRING, nIndex, (LPARAM)lpszString); }
    void ResetContent() { Send(CB_RESETCONTENT); }
    // Searches start after nStartAfter (-1: from the first item) and wrap round.
    int FindString(int nStartAfter, LPCTSTR lpszString) const
    {
        return (int)Send(CB_FINDSTRING, nStartAfter, (LPARAM)lpszString);
    }
    // Matches the whole string, where FindString accepts an item that merely begins with it; both
    // ignore case.
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
    {
        return (int)Send(CB_FINDSTRINGEXACT, nIndexStart, (LPARAM)lpszFind);
    }
    // Matches by prefix as FindString does, but also selects the item found; with no match the
    // selection stays as it was.
    int SelectString(int nStartAfter, LPCTSTR lpszString)
    {
        return (int)Send(CB_SELECTSTRING, nStartAfter, (LPARAM)lpszString);
    }

    // Owner-draw overridables.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // Public, like the other overridables, because the plat helper calls them from outside the
    // class.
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
