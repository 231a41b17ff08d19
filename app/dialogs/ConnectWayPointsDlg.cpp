/*
 * Carries two distances and two flags between the caller and a dialog: the constructor stores them
 * through SetValues, and the data exchange moves them to the controls and back.
 */
#include "app/dialogs/ConnectWayPointsDlg.h"

#include "resources/resource.h"

CConnectWayPointsDlg::CConnectWayPointsDlg(float minimum, float maximum, BOOL connect, BOOL disconnect, CWnd* pParent)
    : CDialog(IDD_CONNECT_WAYPOINTS, pParent)
{
    // The members must be set before the dialog opens, as its first exchange shows them.
    SetValues(minimum, maximum, connect, disconnect);
}

void CConnectWayPointsDlg::SetValues(float minimum, float maximum, BOOL connect, BOOL disconnect)
{
    m_fMinDistance = minimum;
    m_fMaxDistance = maximum;
    m_bConnect = connect;
    m_bDisconnect = disconnect;
}

void CConnectWayPointsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MIN_DISTANCE, m_fMinDistance);
    DDX_Text(pDX, IDC_MAX_DISTANCE, m_fMaxDistance);
    DDX_Check(pDX, IDC_CONNECT, m_bConnect);
    DDX_Check(pDX, IDC_DISCONNECT, m_bDisconnect);
}
