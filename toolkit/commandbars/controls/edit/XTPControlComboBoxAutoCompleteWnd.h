// The shell's auto-completion on an edit or combo box's edit window. Setup attaches it (through
// "shlwapi.dll", looked up at each call). While the edit has the focus the object is served by the
// process's auto-suggest hook: it spots the shell's suggestion list when it shows, makes it a
// trusted window of the mouse manager (clicks in it do not end the bars' tracking), tells the edit
// (WM_XTP_AUTOSUGGESTSHOWN), and hands it the list keys and swallows the wheel while it shows.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/common/hooks/XTPHookManager.h"

class CXTPControlComboBoxAutoCompleteWnd : public CXTPHookManagerHookAble
{
public:
    CXTPControlComboBoxAutoCompleteWnd() = default;
    // Stops being served by the hook and forgets the suggestion list.
    ~CXTPControlComboBoxAutoCompleteWnd() override;

    CXTPControlComboBoxAutoCompleteWnd(const CXTPControlComboBoxAutoCompleteWnd&) = delete;
    CXTPControlComboBoxAutoCompleteWnd& operator=(const CXTPControlComboBoxAutoCompleteWnd&) = delete;

    // SHAutoComplete(hWndEdit, dwFlags)'s result; E_FAIL without the library or its entry.
    HRESULT Setup(HWND hWndEdit, DWORD dwFlags);
    // Up, Down, Page Up and Page Down without Alt go to the shown suggestion list: TRUE.
    BOOL ProcessKey(UINT nChar, LPARAM lParam);
    void HideSuggestions();

    HWND GetSuggestWnd() const { return m_hWndSuggest; }
    HWND GetEditWnd() const { return m_hWndEdit; }

    // The wheel is removed (2) while the suggestion list shows.
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

    // Remembers the shown suggestion list (a trusted window while known); null forgets it.
    void SetSuggestWnd(HWND hWnd);

private:
    friend class CXTPAutoSuggestHook;

    HWND m_hWndSuggest = NULL;
    HWND m_hWndEdit = NULL;
};

// Installs (bOn) the process's auto-suggest hook for the object, or removes it when the object is
// the one served; the object forgets its suggestion list in any case.
void HookAutoSuggest(CXTPControlComboBoxAutoCompleteWnd* pAutoComplete, BOOL bOn);
// The object the hook serves now, or null.
CXTPControlComboBoxAutoCompleteWnd* XTPAutoSuggestServed();
