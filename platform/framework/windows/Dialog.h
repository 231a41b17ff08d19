// CDialog: a dialog made from a template, modal (DoModal) or modeless (Create).
//
// The window is a "#32770" dialog attached to the object before its first message; its messages go
// through the message map to DefDlgProc. WM_INITDIALOG runs OnInitDialog (which shows the members
// with UpdateData(FALSE)); IDOK runs OnOK (UpdateData(TRUE), then EndDialog(IDOK) unless a field
// failed), IDCANCEL (Esc, the close box) runs OnCancel (EndDialog(IDCANCEL)). Keys reach
// IsDialogMessage through PreTranslateMessage, so Tab, arrows, Enter, Esc and mnemonics work in
// both kinds.
//
// DoModal disables the owner (the given parent's top-level window, else the main window), shows
// the dialog when its queue first runs empty and runs the messages of the thread until EndDialog;
// a WM_QUIT met there ends the dialog with -1 and is posted again. A modal dialog that did not move
// or show itself in OnInitDialog is centred on its owner as its initialisation ends, from a template
// of its own or one in memory (InitModalIndirect) alike. Child dialogs (pages: WS_CHILD
// templates, DS_CONTROL for tab navigation from their parent) are made with Create.
#pragma once
#include "platform/framework/windows/DataExchange.h"
#include "platform/framework/windows/Wnd.h"

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog();
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless.
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // Modal.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    virtual INT_PTR DoModal();

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int nResult);

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Set while DoModal runs; EndDialog clears it.
    BOOL ContinueModal() const { return m_bContinueModal; }
    int m_nModalResult = -1;

    LPCTSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
    // The window of the template, made with the framework attached.
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst);

    DECLARE_MESSAGE_MAP()

private:
    LPCDLGTEMPLATE FindTemplate(HINSTANCE* phInst) const;
    void RunModalLoop(HWND hWndOwner);

    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
    BOOL m_bContinueModal = FALSE;
};

// The dialog procedure of framework dialogs: the message map has already had every message.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
