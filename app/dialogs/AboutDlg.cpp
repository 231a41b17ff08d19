#include "app/dialogs/AboutDlg.h"

#include "engine/Engine.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowBuildNumber();
    return TRUE;
}

void CAboutDlg::ShowBuildNumber()
{
    CWnd* item = GetDlgItem(1219);
    if (!item)
        return;
    CString format;
    item->GetWindowText(format);
    if (format.IsEmpty())
        return;
    // The template's own text is the format; only a %d (or none) is honoured, so a stray
    // conversion in the text cannot read what is not there.
    CString text = format;
    const int at = text.Find("%d");
    if (at >= 0)
    {
        CString number;
        number.Format("%d", GetEXEBuild());
        text = text.Left(at) + number + text.Mid(at + 2);
    }
    item->SetWindowText(text);
}
