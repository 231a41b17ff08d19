// The dedicated server's "Server" page: name, password, player and spectator limits, mode, frame
// rate, port and the network interface, read from and written to the configuration table Cfg.
#pragma once

#include "platform/framework/Afx.h"

class CDedicatedServerGeneralDlg : public CDialog
{
public:
    CDedicatedServerGeneralDlg();

    void LoadFromConfig();
    void SaveToConfig();

    CString m_strServerName;
    CString m_strPassword;
    UINT m_nPort = 0;
    BYTE m_nMaxSpectators = 0;
    BYTE m_nMaxPlayers = 1;
    UINT m_nServerFps = 0;
    CComboBox m_cbInterface;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter in a field does nothing; Esc is the console's Exit (ServerPages.h).
    void OnOK() override {}
    void OnCancel() override;

    afx_msg void OnDefaultPort();
    afx_msg void OnDeltaPosMaxPlayers(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeltaPosServerFps(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeltaPosMaxSpectators(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLimitFps();
    afx_msg void OnDefaultFps();
    DECLARE_MESSAGE_MAP()

private:
    void GatherLocalAddresses();
};
