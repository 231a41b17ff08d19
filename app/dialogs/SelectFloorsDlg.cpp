/*
 * Asks for an area and two switches: the constructor takes the starting values, and the same
 * members hold the answers after OK.
 */
#include "app/dialogs/SelectFloorsDlg.h"

#include "resources/resource.h"

CSelectFloorsDlg::CSelectFloorsDlg(BOOL select, BOOL lower, float area, CWnd* pParent)
    : CDialog(IDD_SELECT_FLOORS, pParent), m_fArea(area), m_bSelect(select), m_bLower(lower)
{
}

void CSelectFloorsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_AREA, m_fArea);
    DDX_Check(pDX, IDC_SELECT, m_bSelect);
    DDX_Check(pDX, IDC_LOWER, m_bLower);
}
