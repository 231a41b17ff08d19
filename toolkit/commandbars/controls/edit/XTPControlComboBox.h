// CXTPControlComboBox: the combo box of a command bar (control type 5). Its drop-down is a popup bar
// (CXTPControlComboBoxList, whose window is a list box); its text part is painted by the theme
// (drop-down-list style) or is an edit window over the control (drop-down style, SetDropDown).
//
// The site hears the combo-box notices: CBN_SELCHANGE when the list selection changed,
// CBN_SETFOCUS and CBN_KILLFOCUS, CBN_EDITCHANGE when the user changed the text, CBN_DROPDOWN and
// CBN_CLOSEUP as the list opens and closes, CBN_SELENDOK when a selection was confirmed by
// executing, CBN_SELENDCANCEL when the list closed or the focus left without that.
//
// Searches of the list start before its first item (-1), so the first match in list order wins.
#pragma once

#include "toolkit/commandbars/controls/edit/XTPControlEditField.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"

class CXTPControlComboBox;

// The popup bar a combo box drops; the list operations answer nothing here.
class CXTPControlComboBoxPopupBar : public CXTPPopupBar
{
    DECLARE_SERIAL(CXTPControlComboBoxPopupBar)

public:
    CXTPControlComboBoxPopupBar();

    virtual int GetCurSel() const { return -1; }
    virtual int FindString(int /*nStartAfter*/, LPCTSTR /*lpszText*/) const { return -1; }
    virtual int FindStringExact(int /*nStartAfter*/, LPCTSTR /*lpszText*/) const { return -1; }
    virtual int SetTopIndex(int /*nIndex*/) { return -1; }
    virtual void SetCurSel(int /*nIndex*/) {}
    virtual void GetText(int /*nIndex*/, CString& /*strText*/) const {}
    // A key while the list is open: the bar's own keyboard handling here.
    virtual BOOL ProcessHookKeyDown(CXTPControlComboBox* pComboBox, UINT nChar, LPARAM lParam);

    CXTPControlComboBox* GetComboBox() const { return m_pControl; }

protected:
    CXTPControlComboBox* m_pControl = nullptr;
};

// The drop-down list: the bar's window is a list box, made with the bar and kept while it is
// hidden.
class CXTPControlComboBoxList : public CXTPControlComboBoxPopupBar
{
    DECLARE_SERIAL(CXTPControlComboBoxList)

public:
    CXTPControlComboBoxList();
    ~CXTPControlComboBoxList() override;

    int GetCurSel() const override;
    int FindString(int nStartAfter, LPCTSTR lpszText) const override;
    int FindStringExact(int nStartAfter, LPCTSTR lpszText) const override;
    int SetTopIndex(int nIndex) override;
    void SetCurSel(int nIndex) override;
    void GetText(int nIndex, CString& strText) const override;
    int GetCount() const;
    int AddString(LPCTSTR lpszText);
    void ResetContent();
    int GetItemHeight() const;

    // Creates the list box window (a popup, or with an owner-draw style an owned child of the site).
    virtual void CreateListBox();
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

    int GetListWidth() const { return m_nListWidth; }
    void SetListWidth(int nWidth) { m_nListWidth = nWidth; }
    DWORD GetListStyle() const { return m_dwListStyle; }
    void SetListStyle(DWORD dwStyle) { m_dwListStyle = dwStyle; }
    int GetListIconId() const { return m_nListIconId; }
    void SetListIconId(int nId) { m_nListIconId = nId; }

    BOOL Popup(CXTPControlPopup* pControlPopup, BOOL bSelectFirst = FALSE) override;
    BOOL CreatePopupWindow() override;
    BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    // Hides the list; the window lives as long as the bar.
    BOOL DestroyWindow() override;
    void DestroyBar() override;
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    BOOL ProcessHookKeyDown(CXTPControlComboBox* pComboBox, UINT nChar, LPARAM lParam) override;
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    void Copy(CXTPCommandBar* pBar, BOOL bRecursive = FALSE) override;
    // "ListIconId" from schema 24, then the section "Items". The combo box exchanges its list with
    // its own keys; the list is no bar of a saved layout of its own.
    void DoPropExchange(CXTPPropExchange* pPX) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    int m_nListWidth = 0;
    DWORD m_dwListStyle = 0;
    int m_nListIconId = -1;
};

// The edit window of a combo box.
class CXTPControlComboBoxEditCtrl : public CXTPEdit
{
public:
    CXTPControlComboBox* GetComboBox() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CXTPControlComboBox : public CXTPControlPopup, public CXTPControlEditField
{
    DECLARE_SERIAL(CXTPControlComboBox)

public:
    // The list bar's manager: the bar's, when known.
    explicit CXTPControlComboBox(CXTPCommandBars* pCommandBars = nullptr);
    ~CXTPControlComboBox() override;

    CXTPControl* GetEditOwnerControl() override { return this; }

    // The list bar when it is a combo popup bar, else null.
    CXTPControlComboBoxPopupBar* GetListBar() const;
    // The list bar as a list box bar, else null.
    CXTPControlComboBoxList* GetComboList() const;

    int GetCurSel() const;
    void SetCurSel(int nIndex);
    int GetCount() const;
    int AddString(LPCTSTR lpszText);
    void ResetContent();
    // Text of the list's selected item; empty when none.
    CString GetListBoxText() const;

    BOOL GetDropDownStyle() const { return m_bDropDown; }
    // TRUE: an edit window over the control; FALSE: the theme paints the text.
    void SetDropDown(BOOL bDropDown);
    DWORD GetComboStyle() const { return m_dwComboStyle; }
    void SetComboStyle(DWORD dwStyle) { m_dwComboStyle = dwStyle; }
    BOOL GetAutoComplete() const { return m_bAutoComplete; }
    void SetAutoComplete(BOOL bAutoComplete) { m_bAutoComplete = bAutoComplete; }
    int GetDropDownItemCount() const { return m_nDropDownItemCount; }
    // Values below 1 count as 1.
    void SetDropDownItemCount(int nCount) { m_nDropDownItemCount = std::max(1, nCount); }
    // In popup bars whenever it has an icon, elsewhere only in the icon styles.
    BOOL IsImageVisible();

    int GetLabelWidth() const override { return m_nLabelWidth; }
    void SetLabelWidth(int nLabelWidth) override { m_nLabelWidth = nLabelWidth; }
    int GetThumbWidth() const override { return m_nThumbWidth; }
    void SetThumbWidth(int nThumbWidth) override { m_nThumbWidth = nThumbWidth; }

    // ---- control behaviour ----

    void SetEnabled(BOOL bEnabled) override;
    void SetFocused(BOOL bFocused) override;
    BOOL IsFocused() const override { return m_bFocused; }
    BOOL IsFocusable() const override { return TRUE; }
    void SetRect(CRect rcControl) override;
    BOOL IsCaptionVisible() const override;
    BOOL Compare(CXTPControl* pOther) override;
    BOOL SetHideFlags(DWORD dwFlags) override;
    void OnExecute() override;
    void OnBeforeLayout(DWORD dwMode) override;
    void OnKeyboardActivate() override;
    BOOL GetPopuped() const override { return m_bPopup; }
    void MarkWindowPosDirty() override { MarkEditPosDirty(); }
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    BOOL OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    BOOL OnHookMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void SetParent(CXTPCommandBar* pParent) override;
    BOOL OnSetPopup(BOOL bPopup) override;
    void OnMouseMove(CPoint point) override;
    void OnSetSelected(int bSelected) override;
    int GetCustomizeMinWidth() const override { return m_nLabelWidth + m_nThumbWidth + 5; }
    BOOL IsCustomizeResizeAllowed() const override { return TRUE; }
    void OnRemoved() override;
    void OnActionChanged(int nProperty) override;
    void OnActionChanging(int nProperty) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;
    // The list goes with the control's own keys, not with the layout's bars.
    void CollectCommandBars(UINT& /*nNextID*/, CXTPCommandBarList& /*list*/,
                            XTP_COMMANDBARS_PROPEXCHANGE_PARAM* /*pParam*/) override
    {
    }
    CXTPCommandBar* ResolveCommandBars(CXTPCommandBarList& /*list*/, CXTPCommandBar* /*pOwnBar*/) override
    {
        return nullptr;
    }

    // ---- own operations ----

    virtual CString GetText() const { return GetListBoxText(); }
    // The text part as the theme asks for it (no edit window: the list's text, or the hint).
    virtual void DrawEditText(CDC* pDC, CRect rcText, COLORREF clrText);
    virtual void OnSelChanged();
    void OnEditSetFocus(CWnd* pOldWnd) override;
    void OnEditKillFocus() override;
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT /*lpMeasureItemStruct*/) {}

    // The list follows the edit text: an exact match is selected, else the first item starting
    // with it is scrolled into view with nothing selected.
    void SynchronizeList();

protected:
    CXTPEdit* CreateEditCtrl() override;
    void OnEditChanged() override;
    CRect GetEditRect(CRect rcControl) override;

    BOOL m_bDropDown = FALSE;
    DWORD m_dwComboStyle = 0;
    int m_nSelAtOpen = -1;
    int m_nThumbWidth = 0;
    BOOL m_bAutoComplete = FALSE;
    BOOL m_bNoAutoCompleteNext = FALSE;
    BOOL m_bExecuted = FALSE;
    int m_nDropDownItemCount = 12;
    int m_nCurSel = -1;

    friend class CXTPControlComboBoxList;
};
