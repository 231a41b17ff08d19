/*
 * Runs a dedicated server from a tabbed window: the pages are filled from Cfg, and starting writes
 * them back, composes a command line and starts the engine in this process. GScript and GEngine
 * are shared with the pages, so the order counts: settings are saved before the script state is
 * released, and the editor's functions are registered again before the engine starts. Stopping
 * closes the game by script first and deletes the engine after that. Moving or showing the window
 * also places the program's output and profiler windows beside it.
 */
#include "app/server/DedicatedServerDlg.h"

#include "app/EngineHost.h"
#include "app/LuaText.h"
#include "app/server/OutputDlg.h"
#include "app/server/ProfilerDlg.h"
#include "app/ProgramObjects.h"
#include "app/ScriptFunctions.h"
#include "app/dialogs/SetValueDlg.h"
#include "engine/Engine.h"
#include "resources/resource.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CDedicatedServerDlg, CDialog)
    ON_BN_CLICKED(IDC_START_STOP, &CDedicatedServerDlg::OnStartStop)
    ON_MESSAGE(WM_MOVING, &CDedicatedServerDlg::OnMoving)
    ON_WM_SHOWWINDOW()
    ON_BN_CLICKED(IDC_SCRIPT_COMMAND, &CDedicatedServerDlg::OnScriptCommand)
END_MESSAGE_MAP()

CDedicatedServerDlg::CDedicatedServerDlg() : CDialog(IDD_DEDICATED_SERVER, nullptr) {}

// Defined here, where CSetValueDlg is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
CDedicatedServerDlg::~CDedicatedServerDlg() = default;

void CDedicatedServerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAGE_TABS, m_tabCtrl);
}

BOOL CDedicatedServerDlg::CreatePages()
{
    struct Page
    {
        CDialog* pDlg;
        UINT nTemplate;
        const char* label;
    };
    // The order here is the tab order, so tab 0, which OnInitDialog activates, is the Server page.
    // In a label && stands for one ampersand, since a single one marks a shortcut letter.
    const Page pages[] = {
        {&m_generalDlg, IDD_SERVER_GENERAL, "Server"}, {&m_mapsDlg, IDD_SERVER_MAPS, "Mode && Maps"},
        {&m_rulesDlg, IDD_SERVER_RULES, "Rules"},      {&m_userCfgDlg, IDD_SERVER_VOTING, "Voting"},
        {&m_outputDlg, IDD_SERVER_CONSOLE, "Console"},
    };
    for (const Page& page : pages)
        page.pDlg->Create(page.nTemplate, this);
    // A page whose window could not be made is refused here as well.
    for (int i = 0; i < int(std::size(pages)); ++i)
        if (!m_tabCtrl.InsertTabItem(pages[i].label, pages[i].pDlg, i, i))
            return FALSE;
    return TRUE;
}

BOOL CDedicatedServerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // If VB_VERSION holds no string, the caption simply ends after "ver. ".
    const ScriptObject version = GScript->Globals()["VB_VERSION"];
    CString title = "Vexbane Dedicated Server ver. ";
    if (const char* text = version.GetString())
        title += text;
    SetWindowText(title);
    // The console is the program's main window: its caption shows the program's icon, as the editor's
    // frame does (a modal frame shows none of its own).
    const HICON icon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
    UpdateWindow();

    m_tabCtrl.SetSendInitialUpdate(TRUE);
    m_tabCtrl.SendMessage(TCM_SETPADDING, 0, MAKELPARAM(6, 3));
    m_tabCtrl.SetAutoCondense(TRUE);
    m_tabCtrl.ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);

    if (!CreatePages())
    {
        // Half a console is no console: the window goes, and whoever made it sees the failure.
        AfxMessageBox("The dedicated server console could not be created.", MB_OK | MB_ICONERROR);
        DestroyWindow();
        return FALSE;
    }

    // Loading writes into the pages' controls, so it has to follow CreatePages. TRUE makes the
    // maps page take its mode from Cfg before it fills its lists.
    m_generalDlg.LoadFromConfig();
    m_rulesDlg.LoadFromConfig();
    m_mapsDlg.LoadFromConfig(TRUE);
    m_userCfgDlg.LoadFromConfig();

    m_tabCtrl.SetActiveTab(0);
    m_tabCtrl.UpdateWindow();
    m_bServerRunning = FALSE;
    return TRUE;
}

// Each page writes its values into the Lua table Cfg; Cfg:Save() comes last so that it sees all of
// them.
void CDedicatedServerDlg::SaveSettings()
{
    m_generalDlg.SaveToConfig();
    m_rulesDlg.SaveToConfig();
    m_mapsDlg.SaveToConfig();
    m_userCfgDlg.SaveToConfig();
    GScript->DoString("Cfg:Save()");
}

// The first entry of the server's map list is the map to start with. An empty list gives an empty
// map name, which OnStartStop rules out before it calls this.
std::string CDedicatedServerDlg::BuildCommandLine()
{
    CString map;
    if (m_mapsDlg.m_lbServerMaps.GetCount() > 0)
        m_mapsDlg.m_lbServerMaps.GetText(0, map);
    // Without a local address nothing is selected: the engine then picks its interface itself.
    CString address;
    const int nInterface = m_generalDlg.m_cbInterface.GetCurSel();
    if (nInterface != CB_ERR)
        m_generalDlg.m_cbInterface.GetLBText(nInterface, address);
    return ComposeCommandLine(map, int(m_generalDlg.m_nPort), m_generalDlg.IsDlgButtonChecked(IDC_LOCAL), address);
}

// Map "Old Mill", port 4974 and a private server without an address give +dedicatedserver +map
// "Old Mill" +port 4974 +private; the map is quoted because of its space.
std::string CDedicatedServerDlg::ComposeCommandLine(const char* map, int nPort, bool bPrivate, const char* address)
{
    CString line;
    line.Format("+dedicatedserver +map %s +port %d", CDedicatedServerMapsDlg::CommandLineWord(map).c_str(), nPort);
    if (bPrivate)
        line += " +private";
    // The shortest dotted address has seven characters, so a text of five or fewer cannot be one
    // and adds no +interface.
    if (address && std::strlen(address) > 5)
        line += CString(" +interface ") + address;
    return static_cast<const char*>(line);
}

void CDedicatedServerDlg::OnStartStop()
{
    // A field that fails validation on either page ends the click here, whether it would have
    // started or stopped the server.
    if (!m_generalDlg.UpdateData(TRUE) || !m_rulesDlg.UpdateData(TRUE))
        return;

    if (m_bServerRunning)
    {
        // The script closes the game while the engine still exists. The pointer is cleared after
        // the delete because the console page tests GEngine to learn whether a server can take
        // commands.
        GScript->DoString("Game:Close()");
        delete GEngine;
        GEngine = nullptr;
        m_bServerRunning = FALSE;
        SetDlgItemText(IDC_START_STOP, "Start");
        return;
    }

    if (m_mapsDlg.m_lbServerMaps.GetCount() == 0)
    {
        AfxMessageBox("Please select a map!", MB_OK);
        return;
    }

    // Saved while the script state that holds Cfg is still alive, as it is released below. The
    // command line comes from the pages' controls and members, not from Cfg.
    SaveSettings();
    const std::string commandLine = BuildCommandLine();

    // Every run starts from a fresh script state.
    GScript->Release();
    GScript->Init();
    // The new state knows none of the editor's functions, so they are registered before the engine
    // starts and can run scripts.
    RegisterEditorScriptFunctions(*GScript);

    if (!StartEngine(AfxGetInstanceHandle(), commandLine.c_str()))
    {
        // Whatever a failed start left in GEngine is removed. The running flag is still FALSE and
        // the button still reads Start, so the next click tries again.
        delete GEngine;
        GEngine = nullptr;
        return;
    }
    SetDlgItemText(IDC_START_STOP, "Stop");
    GScript->DoString("Game_BackupServerSettings()");
    // Maps arena and mill become VexMenu.mapsOnServer = {'arena','mill',}; Lua accepts the comma
    // before the closing brace.
    std::string statement = "VexMenu.mapsOnServer = {";
    for (int i = 0; i < m_mapsDlg.m_lbServerMaps.GetCount(); ++i)
    {
        CString name;
        m_mapsDlg.m_lbServerMaps.GetText(i, name);
        statement += "'" + LuaEscape(name) + "',";
    }
    statement += "}";
    // Built from map names: run as text, never as a format.
    GScript->DoText(statement.c_str());
    m_bServerRunning = TRUE;
}

void CDedicatedServerDlg::OnCancel()
{
    // The settings are read from the pages' controls, so they are saved before the dialog closes;
    // the quit message then ends the message loop.
    SaveSettings();
    CDialog::OnCancel();
    PostQuitMessage(0);
}

void CDedicatedServerDlg::OnScriptCommand()
{
    // Made on first use and then kept, so the prompt opens again with the statement entered last.
    if (!m_pScriptCommandDlg)
        m_pScriptCommandDlg = std::make_unique<CSetValueDlg>(nullptr, "LUA Script Command:");
    if (m_pScriptCommandDlg->DoModal() != IDOK)
        return;
    // The frame clock exists only while the server runs; the statement runs either way.
    ResetEngineFrameClock();
    // Run as text, so that a percent sign in the typed statement is not taken for a format
    // directive.
    GScript->DoText(m_pScriptCommandDlg->m_strValue);
    ResetEngineFrameClock();
}

// Both windows keep their size: the output window goes under the rectangle with left edges
// aligned, the profiler to its left with tops aligned. For a rectangle starting at x 400, a
// profiler 300 wide is put at x 100. Without a profiler window nothing moves, not even the output
// window.
void CDedicatedServerDlg::PlaceSideWindows(const RECT& rc)
{
    if (!::IsWindow(g_ProfilerDlg.GetSafeHwnd()))
        return;
    if (::IsWindow(g_OutputDlg.GetSafeHwnd()))
    {
        CRect output;
        g_OutputDlg.GetWindowRect(&output);
        g_OutputDlg.MoveWindow(rc.left, rc.bottom, output.Width(), output.Height(), TRUE);
    }
    CRect profiler;
    g_ProfilerDlg.GetWindowRect(&profiler);
    g_ProfilerDlg.MoveWindow(rc.left - profiler.Width(), rc.top, profiler.Width(), profiler.Height(), TRUE);
}

LRESULT CDedicatedServerDlg::OnMoving(WPARAM, LPARAM lParam)
{
    const LRESULT result = Default();
    // During WM_MOVING lParam points to the rectangle the window is about to take; GetWindowRect
    // would still give the old position, and the side windows would lag behind.
    if (lParam)
        PlaceSideWindows(*reinterpret_cast<const RECT*>(lParam));
    return result;
}

void CDedicatedServerDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    // No proposed rectangle comes with this message, so the window's present one is used.
    CRect rc;
    GetWindowRect(&rc);
    PlaceSideWindows(rc);
}
