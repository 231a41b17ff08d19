/*
 * Edits the server's general settings and carries them between Cfg and the controls by way of
 * member variables. LoadFromConfig fills the members, sets the buttons directly and pushes the
 * members into the fields; SaveToConfig reads the fields back and runs one Lua assignment after
 * another. The radio buttons and the default-port box take no part in the data exchange, so their
 * state lives in the controls alone and both methods need the page's window. The spin handlers use
 * the same bounds as the validation of typed text.
 */
#include "app/server/DedicatedServerGeneralDlg.h"

#include "app/LuaText.h"
#include "app/ProgramObjects.h"
#include "app/server/ServerPages.h"
#include "engine/Engine.h"
#include "platform/kernel/WinSock.h"
#include "resources/resource.h"

#include <algorithm>
#include <cstdio>

namespace
{

// The port that the default-port box fills in and locks. A stored port equal to it opens the page
// with the box ticked and the field disabled.
constexpr UINT kDefaultPort = 4974;
// One limit for both the server name and the password.
constexpr int kMaxNameChars = 15;

} // namespace

BEGIN_MESSAGE_MAP(CDedicatedServerGeneralDlg, CDialog)
    ON_BN_CLICKED(IDC_DEFAULT_PORT, &CDedicatedServerGeneralDlg::OnDefaultPort)
    ON_NOTIFY(UDN_DELTAPOS, IDC_MAX_PLAYERS_SPIN, &CDedicatedServerGeneralDlg::OnDeltaPosMaxPlayers)
    ON_NOTIFY(UDN_DELTAPOS, IDC_SERVER_FPS_SPIN, &CDedicatedServerGeneralDlg::OnDeltaPosServerFps)
    ON_BN_CLICKED(IDC_FPS_LIMIT, &CDedicatedServerGeneralDlg::OnLimitFps)
    ON_BN_CLICKED(IDC_FPS_DEFAULT, &CDedicatedServerGeneralDlg::OnDefaultFps)
    ON_NOTIFY(UDN_DELTAPOS, IDC_MAX_SPECTATORS_SPIN, &CDedicatedServerGeneralDlg::OnDeltaPosMaxSpectators)
END_MESSAGE_MAP()

CDedicatedServerGeneralDlg::CDedicatedServerGeneralDlg() : CDialog(IDD_SERVER_GENERAL, nullptr) {}

void CDedicatedServerGeneralDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // A field that fails keeps its member's value: Exit saves that, never the rejected text.
    DDX_TextMaxChars(pDX, IDC_SERVER_NAME, m_strServerName, kMaxNameChars);
    DDX_TextMaxChars(pDX, IDC_PASSWORD, m_strPassword, kMaxNameChars);
    // Port numbers are 16 bits wide, and 0 does not name a port that clients could reach.
    DDX_TextInRange(pDX, IDC_PORT, m_nPort, 1, 65535);
    DDX_TextInRange(pDX, IDC_MAX_SPECTATORS, m_nMaxSpectators, 0, 8);
    DDX_TextInRange(pDX, IDC_MAX_PLAYERS, m_nMaxPlayers, 1, 16);
    DDX_TextInRange(pDX, IDC_SERVER_FPS, m_nServerFps, 30, 120);
    // Binds the combo box object to its control in the first exchange, so LoadFromConfig can fill
    // it once the page has been created.
    DDX_Control(pDX, IDC_INTERFACE, m_cbInterface);
}

void CDedicatedServerGeneralDlg::LoadFromConfig()
{
    m_strServerName = CfgString("ServerName");
    m_strPassword = CfgString("ServerPassword");
    // The cast keeps the low eight bits, so a stored 257 becomes 1. The range of 1 to 16 is
    // checked only when the field is read back.
    m_nMaxPlayers = BYTE(CfgInt("MaxPlayers"));
    m_nMaxSpectators = BYTE(CfgInt("MaxSpectators"));
    m_nPort = UINT(CfgInt("ServerPort"));
    if (m_nPort == kDefaultPort)
    {
        GetDlgItem(IDC_PORT)->EnableWindow(FALSE);
        CheckDlgButton(IDC_DEFAULT_PORT, BST_CHECKED);
    }
    ::CheckRadioButton(m_hWnd, IDC_PUBLIC, IDC_LOCAL, CfgBool("PublicServer") ? IDC_PUBLIC : IDC_LOCAL);
    m_nServerFps = UINT(CfgInt("ServerFPS"));
    const BOOL bLimit = CfgBool("LimitServerFPS");
    ::CheckRadioButton(m_hWnd, IDC_FPS_DEFAULT, IDC_FPS_LIMIT, bLimit ? IDC_FPS_LIMIT : IDC_FPS_DEFAULT);
    // The rate can be edited only while the limit is chosen; OnLimitFps and OnDefaultFps keep to
    // the same rule afterwards.
    GetDlgItem(IDC_SERVER_FPS)->EnableWindow(bLimit);
    GetDlgItem(IDC_SERVER_FPS_SPIN)->EnableWindow(bLimit);
    UpdateData(FALSE);

    GatherLocalAddresses();
    for (const String& address : g_LocalAddresses)
        m_cbInterface.AddString(address.c_str());
    // Selects the first entry. With no address gathered the list is empty and nothing is selected,
    // and BuildCommandLine then leaves the interface out.
    m_cbInterface.SetCurSel(0);
}

// Adds the IPv4 addresses that the machine's own name resolves to to the shared list
// g_LocalAddresses. A failed lookup leaves the list as it was, and addresses already in it are not
// added twice, so the method can run again.
void CDedicatedServerGeneralDlg::GatherLocalAddresses()
{
    WSADATA data = {};
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0)
        return;
    if (LOBYTE(data.wVersion) != 1 && HIBYTE(data.wVersion) != 1)
    {
        // A WSAStartup that succeeded needs its WSACleanup on this early way out too.
        WSACleanup();
        return;
    }
    char name[255] = {};
    if (gethostname(name, sizeof name) == 0)
        if (const hostent* host = gethostbyname(name))
            for (char** entry = host->h_addr_list; entry && *entry; ++entry)
            {
                // An entry is four raw bytes, not text. They are read as unsigned so that 192 does
                // not print as -64; the longest result has 15 characters and fits the buffer.
                const auto* bytes = reinterpret_cast<const unsigned char*>(*entry);
                char text[32];
                std::snprintf(text, sizeof text, "%d.%d.%d.%d", bytes[0], bytes[1], bytes[2], bytes[3]);
                const bool known = std::any_of(g_LocalAddresses.begin(), g_LocalAddresses.end(),
                                               [&](const String& address) { return address == text; });
                if (!known)
                    g_LocalAddresses.Add(String(text));
            }
    WSACleanup();
}

void CDedicatedServerGeneralDlg::SaveToConfig()
{
    // A field that does not validate has shown its message; what was read is written all the same.
    UpdateData(TRUE);
    // The name lands inside a quoted Lua string, so it is escaped: a double quote typed into it
    // would otherwise end the string early.
    GScript->DoString("Cfg.ServerName     = \"%s\"", LuaEscape(m_strServerName).c_str());
    GScript->DoString("Cfg.ServerPassword = \"%s\"", LuaEscape(m_strPassword).c_str());
    GScript->DoString("Cfg.MaxPlayers     = %d", int(m_nMaxPlayers));
    GScript->DoString("Cfg.MaxSpectators  = %d", int(m_nMaxSpectators));
    GScript->DoString("Cfg.ServerPort     = %d", int(m_nPort));
    // Only a checked Local button without Public writes false; with neither checked the server
    // counts as public.
    if (IsDlgButtonChecked(IDC_LOCAL) && !IsDlgButtonChecked(IDC_PUBLIC))
        GScript->DoString("Cfg.PublicServer = false");
    else
        GScript->DoString("Cfg.PublicServer = true");
    GScript->DoString("Cfg.ServerFPS     = %d", int(m_nServerFps));
    if (IsDlgButtonChecked(IDC_FPS_DEFAULT) && !IsDlgButtonChecked(IDC_FPS_LIMIT))
    {
        // For the default rate, 45 replaces the ServerFPS written just above, so a typed rate does
        // not stay in Cfg. The member and the field still hold it.
        GScript->DoString("Cfg.LimitServerFPS = false");
        GScript->DoString("Cfg.ServerFPS     = 45");
    }
    else
        GScript->DoString("Cfg.LimitServerFPS = true");
}

void CDedicatedServerGeneralDlg::OnDefaultPort()
{
    // Only the port's own field changes: what was typed elsewhere stays as it is.
    if (IsDlgButtonChecked(IDC_DEFAULT_PORT))
    {
        m_nPort = kDefaultPort;
        SetDlgItemInt(IDC_PORT, m_nPort, FALSE);
        GetDlgItem(IDC_PORT)->EnableWindow(FALSE);
    }
    else
        GetDlgItem(IDC_PORT)->EnableWindow(TRUE);
}

void CDedicatedServerGeneralDlg::OnDeltaPosMaxPlayers(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The bounds 1 and 16 repeat those in DoDataExchange; change both together, or stepping could
    // reach a value that validation rejects.
    m_nMaxPlayers = BYTE(StepSpinField(this, IDC_MAX_PLAYERS, m_nMaxPlayers, pNMHDR, 1, 16, pResult));
}

void CDedicatedServerGeneralDlg::OnDeltaPosMaxSpectators(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The same range as the field's validation.
    m_nMaxSpectators = BYTE(StepSpinField(this, IDC_MAX_SPECTATORS, m_nMaxSpectators, pNMHDR, 0, 8, pResult));
}

void CDedicatedServerGeneralDlg::OnDeltaPosServerFps(NMHDR* pNMHDR, LRESULT* pResult)
{
    // Bounds of 30 and 120, again those of the field's validation.
    m_nServerFps = UINT(StepSpinField(this, IDC_SERVER_FPS, m_nServerFps, pNMHDR, 30, 120, pResult));
}

// Only unlocks the rate field and its spin button; the choice itself reaches Cfg when SaveToConfig
// reads the radio buttons.
void CDedicatedServerGeneralDlg::OnLimitFps()
{
    GetDlgItem(IDC_SERVER_FPS)->EnableWindow(TRUE);
    GetDlgItem(IDC_SERVER_FPS_SPIN)->EnableWindow(TRUE);
}

// Locks the field but leaves its number in place, so choosing the limit again brings the same rate
// back for editing.
void CDedicatedServerGeneralDlg::OnDefaultFps()
{
    GetDlgItem(IDC_SERVER_FPS)->EnableWindow(FALSE);
    GetDlgItem(IDC_SERVER_FPS_SPIN)->EnableWindow(FALSE);
}

// The base class would close this page's own window on Esc and leave its tab empty, so the key is
// handed on instead.
void CDedicatedServerGeneralDlg::OnCancel()
{
    PassEscapeToConsole(this);
}
