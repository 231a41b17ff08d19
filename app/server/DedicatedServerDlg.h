// The dedicated-server console: the program's main window with -dedicated. Four pages configure the
// server through Cfg, a fifth shows its console; Start builds the engine's command line, renews the
// script state and starts the engine in this process, Stop closes it again, Exit saves the settings.
#pragma once

#include "app/server/DedicatedServerGeneralDlg.h"
#include "app/server/DedicatedServerMapsDlg.h"
#include "app/server/DedicatedServerOutputDlg.h"
#include "app/server/DedicatedServerRulesDlg.h"
#include "app/server/DedicatedServerUserCfgDlg.h"
#include "platform/framework/Afx.h"
#include "toolkit/tabs/classic/XTTabCtrl.h"

#include <memory>
#include <string>

class CSetValueDlg;

class CDedicatedServerDlg : public CDialog
{
public:
    CDedicatedServerDlg();
    ~CDedicatedServerDlg() override;

    BOOL OnInitDialog() override;
    void OnCancel() override;

    // The Start/Stop button (also "-start").
    afx_msg void OnStartStop();
    // The hidden "LUA" button: a Lua statement typed into a prompt runs in the engine's script.
    afx_msg void OnScriptCommand();

    BOOL IsServerRunning() const { return m_bServerRunning; }
    // The engine's command line for the current settings.
    std::string BuildCommandLine();
    // The engine's command line for a map, a port, a private server and the address of the
    // interface chosen (empty for none).
    static std::string ComposeCommandLine(const char* map, int nPort, bool bPrivate, const char* address);

    CDedicatedServerGeneralDlg m_generalDlg;
    CDedicatedServerMapsDlg m_mapsDlg;
    CDedicatedServerRulesDlg m_rulesDlg;
    CDedicatedServerUserCfgDlg m_userCfgDlg;
    CDedicatedServerOutputDlg m_outputDlg;
    CXTTabCtrl m_tabCtrl;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnMoving(WPARAM wParam, LPARAM lParam);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    DECLARE_MESSAGE_MAP()

private:
    void SaveSettings();
    // The program's output and profiler windows go beside the dialog's rectangle.
    void PlaceSideWindows(const RECT& rc);
    BOOL CreatePages();

    BOOL m_bServerRunning = FALSE;
    std::unique_ptr<CSetValueDlg> m_pScriptCommandDlg;
};
