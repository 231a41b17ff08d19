/*
 * Prompts for one line of text, under the caller's caption if one is given; the text stays in a
 * member that the caller reads after OK.
 */
#include "app/dialogs/SetValueDlg.h"

#include "resources/resource.h"

CSetValueDlg::CSetValueDlg(CWnd* pParent, CString title) : CDialog(IDD_SET_VALUE, pParent), m_strTitle(title) {}

BOOL CSetValueDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    return TRUE;
}

void CSetValueDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_VALUE, m_strValue);
}
