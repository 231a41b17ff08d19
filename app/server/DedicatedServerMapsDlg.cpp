/*
 * Divides the level folders between two lists, those on offer and those the server is to run, for
 * one game mode at a time. LoadFromConfig refills both from the disk and from the mode's table in
 * Cfg, the buttons and double clicks move entries across, and SaveToConfig writes the server's
 * list back. A move deletes the entry from its source, so a level is not offered while it is on
 * the server's list. The combo box's index selects the key in Cfg, which ties the order of the
 * mode names to the order of the keys.
 */
#include "app/server/DedicatedServerMapsDlg.h"

#include "app/LuaText.h"
#include "app/server/ServerPages.h"
#include "engine/Engine.h"
#include "platform/kernel/Kernel.h"
#include "resources/resource.h"

#include <cstdio>
#include <string>

namespace
{

// Runs parallel to kModeNames: index 6 is "Duel" there and ServerMapsDUE here. A mode added or
// moved in one table needs the same change in the other.
const char* const kModeKeys[CDedicatedServerMapsDlg::kModeCount] = {
    "ServerMapsFFA", "ServerMapsTDM", "ServerMapsSWS", "ServerMapsTEC",
    "ServerMapsSKR", "ServerMapsCTF", "ServerMapsDUE", "ServerMapsLMS",
};

// Why a level folder's name cannot reach the engine's command line intact, where a double quote
// groups words and white space parts them; null when it can.
const char* UnquotableBecause(const char* name)
{
    // Read as unsigned bytes: where char is signed, accented letters from 0x80 up would be
    // negative and pass for control characters.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p)
    {
        if (*p == '"')
            return "its name holds a double quote";
        if (*p < 0x20 || *p == 0x7F)
            return "its name holds a control character";
    }
    return nullptr;
}

// The name as the log shows it, on one line.
std::string Printable(const char* name)
{
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p)
    {
        if (*p < 0x20 || *p == 0x7F)
        {
            // A tab, 0x09, is written as the four characters \x09, which with the terminating zero
            // take five of the eight bytes.
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", *p);
            out += code;
        }
        else
            out += static_cast<char>(*p);
    }
    return out;
}

} // namespace

std::string CDedicatedServerMapsDlg::CommandLineWord(const char* name)
{
    // A null name is quoted like an empty one.
    return plat::QuoteArgument(name ? name : "");
}

const char* const CDedicatedServerMapsDlg::kModeNames[kModeCount] = {
    "Free For All", "Team Deathmatch",  "Swapshot", "The Ember Carrier",
    "Sky Reavers",  "Capture The Flag", "Duel",     "Last Man Standing",
};

// A combo box without a selection reports CB_ERR, which is -1, and so gets the key of index 0
// instead of reading outside the table.
const char* CDedicatedServerMapsDlg::ModeMapsKey(int nMode)
{
    return nMode >= 0 && nMode < kModeCount ? kModeKeys[nMode] : kModeKeys[0];
}

BEGIN_MESSAGE_MAP(CDedicatedServerMapsDlg, CDialog)
    ON_LBN_DBLCLK(IDC_LEVELS, &CDedicatedServerMapsDlg::OnDblClkLevels)
    ON_BN_CLICKED(IDC_ADD_MAP, &CDedicatedServerMapsDlg::OnAddMap)
    ON_LBN_DBLCLK(IDC_SERVER_MAPS, &CDedicatedServerMapsDlg::OnDblClkServerMaps)
    ON_BN_CLICKED(IDC_REMOVE_MAP, &CDedicatedServerMapsDlg::OnRemoveMap)
    ON_CBN_SELCHANGE(IDC_GAME_MODE, &CDedicatedServerMapsDlg::OnSelChangeGameMode)
END_MESSAGE_MAP()

CDedicatedServerMapsDlg::CDedicatedServerMapsDlg() : CDialog(IDD_SERVER_MAPS, nullptr) {}

void CDedicatedServerMapsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LEVELS, m_lbLevels);
    DDX_Control(pDX, IDC_SERVER_MAPS, m_lbServerMaps);
    DDX_Control(pDX, IDC_GAME_MODE, m_cbGameMode);
}

BOOL CDedicatedServerMapsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateData(TRUE);
    for (const char* name : kModeNames)
        m_cbGameMode.AddString(name);
    // Some mode is selected from the start: if the name stored in Cfg matches no entry,
    // SelectString leaves this selection as it is.
    m_cbGameMode.SetCurSel(0);
    return TRUE;
}

void CDedicatedServerMapsDlg::LoadFromConfig(BOOL bReadMode)
{
    // Both lists are emptied, since a level that was on the previous mode's list has to be on
    // offer again for the new one.
    m_lbLevels.ResetContent();
    m_lbServerMaps.ResetContent();
    if (bReadMode)
        m_cbGameMode.SelectString(-1, CfgString("GameMode"));
    const int nMode = m_cbGameMode.GetCurSel();

    // Level folders; those beginning with "_" are templates.
    DynamicArray<String> levels;
    GFileMan->FindFiles("../Data/Levels/*.*", levels, 4);
    for (const String& level : levels)
    {
        if (level.c_str()[0] == '_')
            continue;
        if (const char* why = UnquotableBecause(level.c_str()))
        {
            GLog->Print("Maps: level folder \"%s\" is not offered: %s\n", Printable(level.c_str()).c_str(), why);
            continue;
        }
        m_lbLevels.AddString(level.c_str());
    }

    // The mode's stored maps that still exist move over, in their stored order.
    const ScriptObject maps = CfgValue(ModeMapsKey(nMode));
    const int nCount = maps.GetCount();
    // Lua arrays start at 1, so the last index is nCount itself.
    for (int i = 1; i <= nCount; ++i)
    {
        const ScriptObject entry = maps[i];
        const char* name = entry.GetString();
        if (!name)
            continue;
        // The search covers the whole list and ignores case. A level that is gone from the disk
        // gives LB_ERR, which MoveEntry ignores; a name stored twice moves once, as the first move
        // took it off the list.
        MoveEntry(m_lbLevels, m_lbLevels.FindStringExact(-1, name), m_lbServerMaps);
    }
    UpdateData(FALSE);
}

// In mode Duel, maps pit and well are written as Cfg.ServerMapsDUE= {'pit','well',}, and the same
// list goes into Cfg.ServerMaps, which thus holds the maps of the mode selected at saving.
void CDedicatedServerMapsDlg::SaveToConfig()
{
    UpdateData(TRUE);
    const int nMode = m_cbGameMode.GetCurSel();
    std::string names;
    for (int i = 0; i < m_lbServerMaps.GetCount(); ++i)
    {
        CString name;
        m_lbServerMaps.GetText(i, name);
        names += "'" + LuaEscape(name) + "',";
    }
    // Built from typed names: run as text, never as a format.
    GScript->DoText(("Cfg." + std::string(ModeMapsKey(nMode)) + "= {" + names + "}").c_str());
    GScript->DoText(("Cfg.ServerMaps = {" + names + "}").c_str());
    // Without a selection there is no mode name to read, so Cfg.GameMode keeps its value.
    if (nMode != CB_ERR)
    {
        CString mode;
        m_cbGameMode.GetLBText(nMode, mode);
        GScript->DoString("Cfg.GameMode     = \"%s\"", LuaEscape(mode).c_str());
    }
}

void CDedicatedServerMapsDlg::MoveEntry(CListBox& from, int nIndex, CListBox& to)
{
    if (nIndex == LB_ERR)
        return;
    CString text;
    // The text is copied before the entry is deleted, because afterwards the index belongs to the
    // next entry or to none.
    from.GetText(nIndex, text);
    from.DeleteString(nIndex);
    to.AddString(text);
}

void CDedicatedServerMapsDlg::OnDblClkLevels()
{
    OnAddMap();
}

void CDedicatedServerMapsDlg::OnAddMap()
{
    // With nothing selected GetCurSel gives LB_ERR, and MoveEntry does nothing.
    MoveEntry(m_lbLevels, m_lbLevels.GetCurSel(), m_lbServerMaps);
}

void CDedicatedServerMapsDlg::OnDblClkServerMaps()
{
    OnRemoveMap();
}

void CDedicatedServerMapsDlg::OnRemoveMap()
{
    MoveEntry(m_lbServerMaps, m_lbServerMaps.GetCurSel(), m_lbLevels);
}

void CDedicatedServerMapsDlg::OnSelChangeGameMode()
{
    // FALSE keeps the mode just picked in the combo box; TRUE would put back the one stored in
    // Cfg.
    LoadFromConfig(FALSE);
}

// Esc is meant for the console as a whole, so it must not close this page alone.
void CDedicatedServerMapsDlg::OnCancel()
{
    PassEscapeToConsole(this);
}
