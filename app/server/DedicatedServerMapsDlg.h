// The dedicated server's "Mode && Maps" page: the game mode, the levels found under
// "../Data/Levels/" and the server's map list of the chosen mode, kept in Cfg per mode.
#pragma once

#include "platform/framework/Afx.h"

#include <string>

class CDedicatedServerMapsDlg : public CDialog
{
public:
    CDedicatedServerMapsDlg();

    BOOL OnInitDialog() override;
    // With bReadMode the mode is taken from Cfg.GameMode first.
    void LoadFromConfig(BOOL bReadMode);
    void SaveToConfig();

    CListBox m_lbLevels;
    CListBox m_lbServerMaps;
    CComboBox m_cbGameMode;

    static constexpr int kModeCount = 8;
    static const char* const kModeNames[kModeCount];
    // The key of a mode's map list in Cfg; any index outside the table is the first mode's.
    static const char* ModeMapsKey(int nMode);
    // A map as one word of the engine's command line, quoted the platform's way (plat::QuoteArgument)
    // when it holds white space: the engine splits its command line by the platform's rules. The
    // lists offer no name holding a double quote or a control character.
    static std::string CommandLineWord(const char* name);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override;

    afx_msg void OnDblClkLevels();
    afx_msg void OnAddMap();
    afx_msg void OnDblClkServerMaps();
    afx_msg void OnRemoveMap();
    afx_msg void OnSelChangeGameMode();
    DECLARE_MESSAGE_MAP()

private:
    // Moves an entry of one list (none for LB_ERR) to the end of the other (a sorted list sorts it).
    static void MoveEntry(CListBox& from, int nIndex, CListBox& to);
};
