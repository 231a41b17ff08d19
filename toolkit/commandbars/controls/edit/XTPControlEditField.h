// CXTPControlEditField: what the edit control and the combo box share about their edit window: the
// window object and its placement over the control, its visibility, the text cached from it, the
// grey hint shown while it is empty and unfocused, the shell's auto-completion on it, its colours,
// the icon at the left of the text and the text held when the focus arrived.
//
// The controls derive from it beside their control class and answer GetEditOwnerControl with
// themselves; what differs between them (the window's class, the insets, what a change does) they
// give through the virtual operations.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/commandbars/controls/edit/XTPEdit.h"

#include <memory>

class CXTPControlComboBoxAutoCompleteWnd;
class CXTPCommandBar;
class CXTPImageManagerIcon;

class CXTPControlEditField : public CXTPEditOwner
{
public:
    CXTPControlEditField();
    ~CXTPControlEditField() override;

    CXTPControlEditField(const CXTPControlEditField&) = delete;
    CXTPControlEditField& operator=(const CXTPControlEditField&) = delete;

    CXTPEdit* GetEditCtrl() const { return m_pEdit.get(); }
    HWND GetEditHwnd() const { return m_pEdit ? m_pEdit->GetSafeHwnd() : NULL; }

    // ---- text and hint ----

    // The window's text when it changed since the last read, else the cached one.
    CString GetEditText() const;
    // A differing window text is replaced silently (one change notice); the cache takes the text.
    void SetEditText(const CString& strText);
    // Own hint, else the action's, else empty.
    CString GetEditHint() const;
    // An edit showing the old hint is cleared; an empty edit then shows the new one.
    void SetEditHint(LPCTSTR lpszHint);
    // The text, or empty while it is the hint.
    CString GetEditTextWithoutHint() const;
    // The text, or the hint when the text is empty.
    void SetEditTextOrHint(LPCTSTR lpszText);

    // ---- options ----

    DWORD GetShellAutoCompleteFlags() const { return m_dwShellAutoCompleteFlags; }
    // Makes the auto-completion object anew on an existing window (none for 0, none when the shell
    // refuses).
    void SetShellAutoCompleteFlags(DWORD dwFlags);
    CXTPControlComboBoxAutoCompleteWnd* GetAutoCompleteWnd() const { return m_pAutoCompleteWnd.get(); }
    DWORD GetEditStyle() const { return m_dwEditStyle; }
    void SetEditStyle(DWORD dwStyle) { m_dwEditStyle = dwStyle; }
    int GetEditIconId() const { return m_nEditIconId; }
    void SetEditIconId(int nId) { m_nEditIconId = nId; }
    // The icon of EditIconId; null when it has none.
    CXTPImageManagerIcon* GetEditIcon();
    CString GetTextAtFocus() const { return m_strTextAtFocus; }

    // ---- the edit window's owner ----

    void GetCharFormat(CHARFORMAT2A* pFormat) override;
    void OnEditTextChanged(BOOL bByUser) override;
    void OnEditDestroyed(const CString& strText) override;
    BOOL IsEditOwnerFocused() const override { return m_bFocused; }

protected:
    // A new window object of the control's kind.
    virtual CXTPEdit* CreateEditCtrl() = 0;
    // The user changed the text.
    virtual void OnEditChanged() = 0;
    // The edit window's rectangle in the control's: its own insets, then AdjustEditRect.
    virtual CRect GetEditRect(CRect rcControl) = 0;
    // Moves the left edge past the edit icon.
    virtual void AdjustEditRect(CRect& rc);
    // The window was made and dressed (font, margins, colours).
    virtual void OnEditWindowCreated() {}

    // Placing (SetRect): FALSE when the control keeps its rectangle and window as they are; else the
    // control stores the rectangle and calls PlaceEditWindow.
    BOOL PrepareEditPlacement(CRect rcControl);
    void PlaceEditWindow(BOOL bCreateObject);
    // Shown while the control is in a collection, on a bar with a window, and visible.
    void UpdateEditVisibility();
    void DestroyEditWindow();
    void DeleteEditCtrl();
    // Font, margins, colours again.
    void ApplyEditLook();
    void MarkEditPosDirty() { m_bPosDirty = TRUE; }
    void MarkEditForRecreation() { m_bDelayDestroy = TRUE; }
    // The hint and focus bookkeeping at the window's focus changes (the shell hook included).
    void FieldSetFocus();
    void FieldKillFocus();
    // Raises or lowers the mouse manager's lock for the control's focus.
    void LockMouse(BOOL bLock);
    // The control's enabled state reached the window.
    void FieldEnabledChanged();
    // The action's hint is about to change (the old one leaves the field) / changed (the new one
    // shows); the enabled state and the visibility follow the action too.
    void FieldActionChanging(int nProperty);
    void FieldActionChanged(int nProperty);
    // The control left its collection (no window without one) or its bar (bar null).
    void FieldRemoved();
    void FieldParentChanging(CXTPCommandBar* pParent);
    // The focus arrives: the bar tracks with this control selected and keeps what had the focus
    // before the edit, the edit takes it, the mouse is locked. FALSE without a bar.
    BOOL FieldTakeFocus();
    // The focus leaves: the edit gives it back to the window the bar kept; the mouse is unlocked.
    void FieldGiveFocusBack();
    // At the edit's own focus change: the bar keeps the previous focus window when it has none.
    void FieldStoreFocusWindow(CWnd* pOldWnd);
    // Alt (without Ctrl) with a key the manager takes as a menu access key.
    BOOL FieldFrameAccel(UINT nChar);
    // A customise click: the bar's popups and selection go, the drag starts.
    void FieldCustomizeClick(CPoint pt);
    // Draws the edit icon at the rectangle's left (disabled image when disabled) and moves the left
    // edge past it.
    void DrawEditIcon(CDC* pDC, CRect& rc);
    // Copies the field's options from another field.
    void CopyField(const CXTPControlEditField* pOther);

    std::unique_ptr<CXTPEdit> m_pEdit;
    std::unique_ptr<CXTPControlComboBoxAutoCompleteWnd> m_pAutoCompleteWnd;
    BOOL m_bDelayDestroy = FALSE;
    BOOL m_bPosDirty = FALSE;
    int m_nLabelWidth = 0;
    CString m_strEditHint;
    DWORD m_dwShellAutoCompleteFlags = 0;
    BOOL m_bFocused = FALSE;
    int m_nEditIconId = 0;
    CString m_strTextAtFocus;
    mutable CString m_strEditText;
    mutable BOOL m_bEditTextDirty = TRUE;
    DWORD m_dwEditStyle = 0;
    CString m_strTextBeforePlace;
    // Set while the control itself changes the window's text.
    BOOL m_bSettingText = FALSE;

private:
    BOOL m_bMouseLocked = FALSE;
};
