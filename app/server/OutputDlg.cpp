/*
 * Feeds text to a log on the dialog's edit control and scrolls that control to its end.
 */
#include "app/server/OutputDlg.h"

#include "resources/resource.h"

void AppendToEditLog(CEditLog& log, CEdit& edit, const char* text, bool bScrollAgain)
{
    if (!::IsWindow(edit.GetSafeHwnd()) || !text)
        return;
    edit.SendMessage(WM_SETREDRAW, FALSE);
    log.AddText(text);
    const int nLines = edit.GetLineCount();
    edit.LineScroll(nLines);
    edit.SendMessage(WM_SETREDRAW, TRUE);
    if (bScrollAgain)
        edit.LineScroll(nLines);
}

COutputDlg::COutputDlg() : CDialog(IDD_OUTPUT, nullptr), m_log(nullptr, 500), m_streamBuf(&m_log) {}

BOOL COutputDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The log is built with a null window and attached here, because m_edit gets its handle during
    // the base OnInitDialog, through DoDataExchange.
    m_log.Attach(m_edit.GetSafeHwnd());
    return TRUE;
}

void COutputDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OUTPUT, m_edit);
}

void COutputDlg::AddText(const char* text)
{
    AppendToEditLog(m_log, m_edit, text, false);
}
