// The dedicated server's "Voting" page: which commands the players may vote on, one switch per Cfg
// key.
#pragma once

#include "platform/framework/Afx.h"

class CDedicatedServerUserCfgDlg : public CDialog
{
public:
    static constexpr int kSwitchCount = 19;

    CDedicatedServerUserCfgDlg();

    void LoadFromConfig();
    void SaveToConfig();

    // In the order of the page's table (Map, Reload Map, Game Mode, ... Startup Weapon).
    BOOL m_bAllowed[kSwitchCount] = {};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override;
};
