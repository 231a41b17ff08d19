/*
 * Carries the match rules between Cfg, member variables and controls by way of one table, kFields,
 * which drives data exchange, loading and saving alike. A new rule therefore needs a member, a
 * control and a row, but no code in those three methods. Loading sets the members and then the
 * fields; saving reads the fields first and then runs one Lua statement per row. The spin buttons
 * stand apart from the table: their handlers all go through Step with a field and its member.
 */
#include "app/server/DedicatedServerRulesDlg.h"

#include "app/server/ServerPages.h"
#include "engine/Engine.h"
#include "resources/resource.h"

#include <climits>

namespace
{

// The page's fields in the order they are exchanged, read and written: a number (with its largest
// valid value, 0 for any) or a switch.
struct RulesField
{
    // The name used for reading from Cfg. The statement spells it out again for writing, so the
    // two have to agree or a saved value would not be found at the next load.
    const char* key;
    int nID;
    // A format with one placeholder that has to suit the row: %d for a number, which is passed as
    // an int, and %s for a switch, which is passed as the result of LuaBool.
    const char* statement;
    // A row sets either number or flag and leaves the other null. The loops test number alone and
    // use flag whenever it is null, so a row with neither would dereference a null member pointer.
    UINT CDedicatedServerRulesDlg::*number;
    BOOL CDedicatedServerRulesDlg::*flag;
    UINT nMax;
};

using D = CDedicatedServerRulesDlg;
// WeaponRespawnTime is the one number with a limit: 600 is accepted and 601 rejected. The other
// numbers have 0 here and take the plain exchange without a range.
const RulesField kFields[] = {
    {"FragLimit", IDC_FRAG_LIMIT, "Cfg.FragLimit         = %d", &D::m_nFragLimit, nullptr, 0},
    {"TimeLimit", IDC_TIME_LIMIT, "Cfg.TimeLimit         = %d", &D::m_nTimeLimit, nullptr, 0},
    {"CaptureLimit", IDC_CAPTURE_LIMIT, "Cfg.CaptureLimit      = %d", &D::m_nCaptureLimit, nullptr, 0},
    {"LMSLives", IDC_LMS_LIVES, "Cfg.LMSLives          = %d", &D::m_nLmsLives, nullptr, 0},
    {"WeaponsStay", IDC_WEAPONS_STAY, "Cfg.WeaponsStay       = %s", nullptr, &D::m_bWeaponsStay, 0},
    {"WeaponRespawnTime", IDC_WEAPON_RESPAWN_TIME, "Cfg.WeaponRespawnTime = %d", &D::m_nWeaponRespawnTime, nullptr,
     600},
    {"AllowBunnyhopping", IDC_ALLOW_BUNNYHOPPING, "Cfg.AllowBunnyhopping = %s", nullptr, &D::m_bAllowBunnyhopping, 0},
    {"AllowForwardRJ", IDC_ALLOW_FORWARD_RJ, "Cfg.AllowForwardRJ    = %s", nullptr, &D::m_bAllowForwardRJ, 0},
    {"AllowBrightskins", IDC_ALLOW_BRIGHTSKINS, "Cfg.AllowBrightskins  = %s", nullptr, &D::m_bAllowBrightskins, 0},
    {"PowerupDrop", IDC_POWERUP_DROP, "Cfg.PowerupDrop       = %s", nullptr, &D::m_bPowerupDrop, 0},
    {"Powerups", IDC_POWERUPS, "Cfg.Powerups          = %s", nullptr, &D::m_bPowerups, 0},
    {"TeamDamage", IDC_TEAM_DAMAGE, "Cfg.TeamDamage        = %s", nullptr, &D::m_bTeamDamage, 0},
    {"ClientConsoleLockdown", IDC_CLIENT_CONSOLE_LOCKDOWN, "Cfg.ClientConsoleLockdown = %s", nullptr,
     &D::m_bClientConsoleLockdown, 0},
};

} // namespace

BEGIN_MESSAGE_MAP(CDedicatedServerRulesDlg, CDialog)
    ON_NOTIFY(UDN_DELTAPOS, IDC_FRAG_LIMIT_SPIN, &CDedicatedServerRulesDlg::OnDeltaPosFragLimit)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TIME_LIMIT_SPIN, &CDedicatedServerRulesDlg::OnDeltaPosTimeLimit)
    ON_NOTIFY(UDN_DELTAPOS, IDC_CAPTURE_LIMIT_SPIN, &CDedicatedServerRulesDlg::OnDeltaPosCaptureLimit)
    ON_NOTIFY(UDN_DELTAPOS, IDC_LMS_LIVES_SPIN, &CDedicatedServerRulesDlg::OnDeltaPosLmsLives)
    ON_NOTIFY(UDN_DELTAPOS, IDC_WEAPON_RESPAWN_TIME_SPIN, &CDedicatedServerRulesDlg::OnDeltaPosWeaponRespawnTime)
END_MESSAGE_MAP()

CDedicatedServerRulesDlg::CDedicatedServerRulesDlg() : CDialog(IDD_SERVER_RULES, nullptr) {}

void CDedicatedServerRulesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // pDX carries the direction, so this one loop both fills the controls and reads them. A row's
    // member pointer, applied to this, yields the page's own variable.
    for (const RulesField& field : kFields)
    {
        // A number that fails keeps its member's value: Exit saves that, never the rejected text.
        if (field.number && field.nMax)
            DDX_TextInRange(pDX, field.nID, this->*field.number, 0, field.nMax);
        else if (field.number)
            DDX_Text(pDX, field.nID, this->*field.number);
        else
            DDX_Check(pDX, field.nID, this->*field.flag);
    }
}

void CDedicatedServerRulesDlg::LoadFromConfig()
{
    for (const RulesField& field : kFields)
    {
        if (field.number)
            this->*field.number = UINT(CfgInt(field.key));
        else
            this->*field.flag = CfgBool(field.key);
    }
    // The fields are filled once, after the loop; an earlier call would show members that are not
    // loaded yet.
    UpdateData(FALSE);
}

void CDedicatedServerRulesDlg::SaveToConfig()
{
    // The result is not tested: after a rejected field the rows are still written, with the values
    // the members hold.
    UpdateData(TRUE);
    // With a frag limit of 20 the first row runs Cfg.FragLimit = 20. Only Cfg in memory changes
    // here; the console's SaveSettings has it saved afterwards.
    for (const RulesField& field : kFields)
    {
        if (field.number)
            GScript->DoString(field.statement, int(this->*field.number));
        else
            GScript->DoString(field.statement, LuaBool(this->*field.flag));
    }
}

// nValue refers to the page's own member, so the new value is kept there for the next exchange.
// nID must be the field that shows this member, or the two would drift apart.
void CDedicatedServerRulesDlg::Step(int nID, UINT& nValue, NMHDR* pNMHDR, LRESULT* pResult)
{
    // Not below 0 and no upper bound here: the respawn time's limit is the validation's.
    nValue = UINT(StepSpinField(this, nID, nValue, pNMHDR, 0, UINT_MAX, pResult));
}

// This handler and the four after it differ only in the field and member they name, which must
// form the same pair as in kFields.
void CDedicatedServerRulesDlg::OnDeltaPosFragLimit(NMHDR* pNMHDR, LRESULT* pResult)
{
    Step(IDC_FRAG_LIMIT, m_nFragLimit, pNMHDR, pResult);
}

void CDedicatedServerRulesDlg::OnDeltaPosTimeLimit(NMHDR* pNMHDR, LRESULT* pResult)
{
    Step(IDC_TIME_LIMIT, m_nTimeLimit, pNMHDR, pResult);
}

void CDedicatedServerRulesDlg::OnDeltaPosCaptureLimit(NMHDR* pNMHDR, LRESULT* pResult)
{
    Step(IDC_CAPTURE_LIMIT, m_nCaptureLimit, pNMHDR, pResult);
}

void CDedicatedServerRulesDlg::OnDeltaPosLmsLives(NMHDR* pNMHDR, LRESULT* pResult)
{
    Step(IDC_LMS_LIVES, m_nLmsLives, pNMHDR, pResult);
}

void CDedicatedServerRulesDlg::OnDeltaPosWeaponRespawnTime(NMHDR* pNMHDR, LRESULT* pResult)
{
    Step(IDC_WEAPON_RESPAWN_TIME, m_nWeaponRespawnTime, pNMHDR, pResult);
}

// Handed on so that Esc does not close this page's window inside its tab.
void CDedicatedServerRulesDlg::OnCancel()
{
    PassEscapeToConsole(this);
}
