// CXTPEdit: the edit window that edit and combo-box controls place over their rectangle on a bar.
// A rich-edit window when the rich-edit library is there (one change notice per change, the owning
// control's colours through a character format), else a plain edit. It knows about IME
// composition, paints itself opaque on a glass caption, offers Cut, Copy and Paste as a command-bar
// context popup and takes the editing keys the bars' keyboard hook hands it (ForwardKey).
//
// An edit that belongs to a control (SetOwner) tells it of focus, changes, Enter, and hands mouse
// messages on to the control's bar; without an owner it is a plain window of the toolkit.
#pragma once

#include "platform/controls/richedit/RichEdit.h"
#include "platform/framework/Afx.h"

class CXTPControl;

// Toolkit messages of the edit windows.
#define WM_XTP_QUERYHOSTED 0x2A48      // answered 1: the window is part of its bar
#define WM_XTP_AUTOSUGGESTSHOWN 0x2872 // the shell's suggestion list was shown for the edit

// The process's rich-edit library, found on first use: "RICHED20.DLL" with its "RichEdit20A"
// windows, else "RICHED32.DLL" with "RICHEDIT" windows, else none (plain edit windows).
struct XTP_RICHEDIT_MODULE
{
    HMODULE hModule = NULL;
    CString strClassName;
    BOOL bIsVersion2 = FALSE;
};
const XTP_RICHEDIT_MODULE& XTPRichEditModule();
// Looks for the library again (the modules present changed).
void XTPRichEditModuleReload();

// What an edit window asks of the control it belongs to.
class CXTPEditOwner
{
public:
    virtual ~CXTPEditOwner() = default;
    virtual CXTPControl* GetEditOwnerControl() = 0;
    // The colours of the text (a second-version format; the first version takes its head).
    virtual void GetCharFormat(CHARFORMAT2A* pFormat) = 0;
    virtual void OnEditSetFocus(CWnd* pOldWnd) = 0;
    virtual void OnEditKillFocus() = 0;
    // EN_CHANGE: the cached text is stale; bByUser when the change came while the window had the
    // focus and was not made silently.
    virtual void OnEditTextChanged(BOOL bByUser) = 0;
    // WM_DESTROY: the window's last text.
    virtual void OnEditDestroyed(const CString& strText) = 0;
    virtual BOOL IsEditOwnerFocused() const = 0;
};

class CXTPEdit : public CEdit
{
public:
    CXTPEdit();
    ~CXTPEdit() override;

    void SetOwner(CXTPEditOwner* pOwner) { m_pOwner = pOwner; }
    CXTPEditOwner* GetOwner() const { return m_pOwner; }

    // Makes the window: with the rich-edit library, its class (change notices on, plain text,
    // one level of undo), else a plain edit; an empty rectangle, id 0.
    virtual BOOL CreateEdit(DWORD dwStyle, CWnd* pParentWnd);
    // Cut, Copy and Paste as a popup of the control's bar, tracked modally at the screen point; the
    // chosen command is carried out. FALSE when nothing was shown (no manager).
    virtual BOOL ShowContextMenu(CXTPControl* pControl, CPoint point);

    // Backspace, Page Up to Delete, and Ctrl with C, V, X or Z go to the window as a WM_KEYDOWN
    // through its pre-translation: TRUE. Any other key: FALSE.
    BOOL ForwardKey(UINT nChar, LPARAM lParam);
    // Clears the text without a change notice to the owner, then sets the new one, so that only the
    // final text counts as a change.
    void SetTextSilently(LPCTSTR lpszText);
    BOOL IsSettingTextSilently() const { return m_bSilentSetText; }
    // Sends the owner's character format (the form the library takes) and its background colour.
    void ApplyCharFormat();

    BOOL IsImeComposing() const { return m_bImeComposing; }
    void SetInRibbonCaption(BOOL bInRibbonCaption) { m_bInRibbonCaption = bInRibbonCaption; }
    BOOL IsInRibbonCaption() const { return m_bInRibbonCaption; }

    // Whether ID_EDIT_CUT, ID_EDIT_COPY or ID_EDIT_PASTE can run now: Copy with a selection; Cut with
    // a selection in a writable, enabled window; Paste in a writable, enabled window with text on
    // the clipboard.
    BOOL IsEditCommandEnabled(UINT nID) const;
    // Runs ID_EDIT_CUT, ID_EDIT_COPY or ID_EDIT_PASTE; FALSE for other ids.
    BOOL ExecuteEditCommand(UINT nID);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A client point of the window in the client coordinates of the owner's bar.
    CPoint MapToBar(LPARAM lParam) const;

    BOOL m_bImeComposing = FALSE;
    BOOL m_bInRibbonCaption = FALSE;
    BOOL m_bSilentSetText = FALSE;
    CXTPEditOwner* m_pOwner = nullptr;
};
