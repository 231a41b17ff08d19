/*
 * Carries the vote permissions between the script table Cfg, the m_bAllowed array and the page's
 * check boxes. One table of switches drives loading, saving and the dialog exchange, and a
 * switch's row number is also its index in m_bAllowed. Loading fills the array and then the boxes;
 * saving reads the boxes back and runs one script assignment per switch.
 */
#include "app/server/DedicatedServerUserCfgDlg.h"

#include "app/server/ServerPages.h"
#include "engine/Engine.h"
#include "resources/resource.h"

namespace
{

struct VotingSwitch
{
    const char* key;
    int nID;
    // Holds a single %s, which saving fills with true or false, so the UserKick row can run as
    // "Cfg.UserKick = true" apart from the padding.
    const char* statement;
};

// Row order must match m_bAllowed's, since the two are joined by index alone. A row beyond
// kSwitchCount does not compile, but a missing one leaves a null key and statement at the end that
// the loops would still use.
const VotingSwitch kSwitches[CDedicatedServerUserCfgDlg::kSwitchCount] = {
    {"UserMapChange", IDC_USER_MAP_CHANGE, "Cfg.UserMapChange         = %s"},
    {"UserReloadMap", IDC_USER_RELOAD_MAP, "Cfg.UserReloadMap         = %s"},
    {"UserGameMode", IDC_USER_GAME_MODE, "Cfg.UserGameMode          = %s"},
    {"UserKick", IDC_USER_KICK, "Cfg.UserKick              = %s"},
    {"UserMaxPlayers", IDC_USER_MAX_PLAYERS, "Cfg.UserMaxPlayers        = %s"},
    {"UserMaxSpectators", IDC_USER_MAX_SPECTATORS, "Cfg.UserMaxSpectators     = %s"},
    {"UserTimeLimit", IDC_USER_TIME_LIMIT, "Cfg.UserTimeLimit         = %s"},
    {"UserFragLimit", IDC_USER_FRAG_LIMIT, "Cfg.UserFragLimit         = %s"},
    {"UserCaptureLimit", IDC_USER_CAPTURE_LIMIT, "Cfg.UserCaptureLimit     = %s"},
    {"UserLMSLives", IDC_USER_LMS_LIVES, "Cfg.UserLMSLives         = %s"},
    {"UserPowerups", IDC_USER_POWERUPS, "Cfg.UserPowerups          = %s"},
    {"UserPowerupDrop", IDC_USER_POWERUP_DROP, "Cfg.UserPowerupDrop       = %s"},
    {"UserWeaponsStay", IDC_USER_WEAPONS_STAY, "Cfg.UserWeaponsStay       = %s"},
    {"UserWeaponRespawnTime", IDC_USER_WEAPON_RESPAWN_TIME, "Cfg.UserWeaponRespawnTime = %s"},
    {"UserTeamDamage", IDC_USER_TEAM_DAMAGE, "Cfg.UserTeamDamage        = %s"},
    {"UserAllowBunnyhopping", IDC_USER_ALLOW_BUNNYHOPPING, "Cfg.UserAllowBunnyhopping = %s"},
    {"UserAllowBrightskins", IDC_USER_ALLOW_BRIGHTSKINS, "Cfg.UserAllowBrightskins  = %s"},
    {"UserAllowForwardRJ", IDC_USER_ALLOW_FORWARD_RJ, "Cfg.UserAllowForwardRJ    = %s"},
    {"UserStartupWeapon", IDC_USER_STARTUP_WEAPON, "Cfg.UserStartupWeapon     = %s"},
};

} // namespace

CDedicatedServerUserCfgDlg::CDedicatedServerUserCfgDlg() : CDialog(IDD_SERVER_VOTING, nullptr) {}

void CDedicatedServerUserCfgDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < kSwitchCount; ++i)
        DDX_Check(pDX, kSwitches[i].nID, m_bAllowed[i]);
}

void CDedicatedServerUserCfgDlg::LoadFromConfig()
{
    for (int i = 0; i < kSwitchCount; ++i)
        m_bAllowed[i] = CfgBool(kSwitches[i].key);
    UpdateData(FALSE);
}

void CDedicatedServerUserCfgDlg::SaveToConfig()
{
    // Without this the array would still hold the values of the last exchange, and clicks made
    // since then would not be saved.
    UpdateData(TRUE);
    for (int i = 0; i < kSwitchCount; ++i)
        GScript->DoString(kSwitches[i].statement, LuaBool(m_bAllowed[i]));
}

void CDedicatedServerUserCfgDlg::OnCancel()
{
    PassEscapeToConsole(this);
}
