// The dedicated server's "Rules" page: limits, item and movement switches, read from and written to
// Cfg one key at a time, in the order of its field table.
#pragma once

#include "platform/framework/Afx.h"

class CDedicatedServerRulesDlg : public CDialog
{
public:
    CDedicatedServerRulesDlg();

    void LoadFromConfig();
    void SaveToConfig();

    UINT m_nFragLimit = 0;
    UINT m_nTimeLimit = 0;
    UINT m_nCaptureLimit = 0;
    UINT m_nLmsLives = 0;
    BOOL m_bWeaponsStay = FALSE;
    BOOL m_bAllowBunnyhopping = FALSE;
    BOOL m_bAllowForwardRJ = FALSE;
    BOOL m_bAllowBrightskins = FALSE;
    BOOL m_bPowerupDrop = FALSE;
    BOOL m_bPowerups = FALSE;
    BOOL m_bTeamDamage = FALSE;
    BOOL m_bClientConsoleLockdown = FALSE;
    UINT m_nWeaponRespawnTime = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override;

    afx_msg void OnDeltaPosFragLimit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeltaPosTimeLimit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeltaPosCaptureLimit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeltaPosLmsLives(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeltaPosWeaponRespawnTime(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void Step(int nID, UINT& nValue, NMHDR* pNMHDR, LRESULT* pResult);
};
