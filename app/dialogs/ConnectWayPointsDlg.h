// The parameters of connecting and disconnecting selected way points within a distance.
#pragma once

#include "platform/framework/Afx.h"

class CConnectWayPointsDlg : public CDialog
{
public:
    CConnectWayPointsDlg(float minimum, float maximum, BOOL connect, BOOL disconnect, CWnd* pParent);
    void SetValues(float minimum, float maximum, BOOL connect, BOOL disconnect);

    float m_fMinDistance;
    float m_fMaxDistance;
    BOOL m_bConnect;
    BOOL m_bDisconnect;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
