/*
 * Shows console text in an edit control and sends typed commands to the game's Lua handler. Text
 * goes through m_log, which is bound to the edit control in OnInitDialog and also underlies
 * m_streamBuf. A command is passed on only while the engine exists and the script state has a
 * Console.
 */
#include "app/server/DedicatedServerOutputDlg.h"

#include "app/server/OutputDlg.h"
#include "app/server/ServerPages.h"
#include "engine/Engine.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CDedicatedServerOutputDlg, CDialog)
    ON_EN_CHANGE(IDC_COMMAND, &CDedicatedServerOutputDlg::OnChangeCommand)
END_MESSAGE_MAP()

CDedicatedServerOutputDlg::CDedicatedServerOutputDlg()
    : CDialog(IDD_SERVER_CONSOLE, nullptr), m_log(nullptr, 500), m_streamBuf(&m_log)
{
}

BOOL CDedicatedServerOutputDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // m_edit gets its window in the data exchange that the base OnInitDialog runs, so attaching
    // has to come after it.
    m_log.Attach(m_edit.GetSafeHwnd());
    return TRUE;
}

void CDedicatedServerOutputDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OUTPUT, m_edit);
    DDX_Text(pDX, IDC_COMMAND, m_strCommand);
}

void CDedicatedServerOutputDlg::OnChangeCommand() {}

void CDedicatedServerOutputDlg::OnOK()
{
    // Brings the typed line into m_strCommand, which is what gets sent.
    UpdateData(TRUE);
    // After a Stop the game's script state, Console and all, stays until the next Start; only the
    // engine system tells that a server still runs to take the command.
    const bool bStarted = GEngine && GScript->GetState() && !GScript->Globals()["Console"].IsNil();
    if (bStarted)
        GScript->Call("Hud_OnConsoleCommand", 0, "%s", static_cast<const char*>(m_strCommand));
    else
        AfxMessageBox("Server is not started!", MB_OK);
}

void CDedicatedServerOutputDlg::AddText(const char* text)
{
    AppendToEditLog(m_log, m_edit, text, true);
}

void CDedicatedServerOutputDlg::SetCommandText(const char* text)
{
    // The member is set even without a window; the page's first data exchange then shows the text.
    // Null counts as empty.
    m_strCommand = text ? text : "";
    if (!::IsWindow(GetSafeHwnd()))
        return;
    UpdateData(FALSE);
    // An equal start and end select nothing and only place the caret behind the last character.
    const LPARAM nEnd = GetDlgItem(IDC_COMMAND)->GetWindowTextLength();
    ::SendDlgItemMessage(m_hWnd, IDC_COMMAND, EM_SETSEL, nEnd, nEnd);
    ::SendDlgItemMessage(m_hWnd, IDC_COMMAND, EM_SCROLLCARET, 0, 0);
}

void CDedicatedServerOutputDlg::OnCancel()
{
    PassEscapeToConsole(this);
}
