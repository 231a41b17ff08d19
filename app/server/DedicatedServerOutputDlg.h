// The dedicated server's "Console" page: the running server's console text and a command line whose
// entries go to the game's console handler.
#pragma once

#include "app/server/EditLog.h"
#include "app/server/EditStreamBuf.h"
#include "platform/framework/Afx.h"

class CDedicatedServerOutputDlg : public CDialog
{
public:
    CDedicatedServerOutputDlg();

    BOOL OnInitDialog() override;
    // Enter in the command line: the command goes to Hud_OnConsoleCommand while the server runs.
    void OnOK() override;
    void OnCancel() override;

    // Appends console text (lone line feeds become CR LF); dropped while the page has no window.
    void AddText(const char* text);
    // Replaces the command line's text and puts the caret at its end.
    void SetCommandText(const char* text);

    CEditLog m_log;
    basic_editstreambuf<char, std::char_traits<char>, 512> m_streamBuf;
    CEdit m_edit;
    CString m_strCommand;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnChangeCommand();
    DECLARE_MESSAGE_MAP()
};
