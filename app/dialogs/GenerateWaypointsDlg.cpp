/*
 * Asks for a single number; the caption and label are set once the window exists, while the value
 * travels through the data exchange.
 */
#include "app/dialogs/GenerateWaypointsDlg.h"

#include "resources/resource.h"

CGenerateWaypointsDlg::CGenerateWaypointsDlg(CString title, CString label, float value, CWnd* pParent)
    : CDialog(IDD_GENERATE_WAYPOINTS, pParent), m_fValue(value), m_strTitle(title), m_strLabel(label)
{
}

BOOL CGenerateWaypointsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    SetDlgItemText(IDC_PROMPT_LABEL, m_strLabel);
    return TRUE;
}

void CGenerateWaypointsDlg::DoDataExchange(CDataExchange* pDX)
{
    // m_fValue keeps the accepted number after the dialog closes.
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PROMPT_VALUE, m_fValue);
}
