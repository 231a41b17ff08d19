/*
 * Takes the editor from start-up to exit. InitInstance sets the working folder, Lua and the packs,
 * then goes one of three ways: a script run that ends the program, the dedicated-server console,
 * or the engine with its window. While the program runs, OnIdle keeps ticking the engine, and
 * ExitInstance shuts it down. m_bDedicated, set early, steers all of this, and m_nExitCode records
 * a failed start.
 */
#include "app/VexEditorApp.h"

#include "app/dialogs/AboutDlg.h"
#include "app/CommandLine.h"
#include "app/EditorGame.h"
#include "app/EngineHost.h"
#include "app/MainFrame.h"
#include "app/ScriptFunctions.h"
#include "engine/Engine.h"
#include "platform/kernel/Kernel.h"
#include "resources/resource.h"
#include "toolkit/common/XTPToolkitStartup.h"
#include "toolkit/markup/XTPMarkupEntry.h"
#include "toolkit/themes/XTPThemesStartup.h"

#include <cstdio>
#include <string>

bool g_bStartupComplete = false;

namespace
{

constexpr const char* kInstanceMutexName = "QS_RunningMutex_VexbaneHTInstance_5F0EEE96_4372_466d_94ED_40151DB66AD3";
constexpr const char* kRegistryKey = "Quarrystone\\Vexbane Hollow Tide Editor";

// A pack the editor hands to the file manager, which keeps it for the rest of the run.
void RegisterSinglePack(const char* path, const char* mountPoint)
{
    GFileMan->RegisterPack(new GPack, path, mountPoint, false);
}

} // namespace

BEGIN_MESSAGE_MAP(CVexEditorApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CVexEditorApp::OnAppAbout)
END_MESSAGE_MAP()

CVexEditorApp::CVexEditorApp() = default;

// MFC calls this before InitInstance, so the toolkits are ready when the main frame is made.
BOOL CVexEditorApp::InitApplication()
{
    XTPToolkitStartup();
    XTPMarkupStartup();
    XTPThemesStartup();
    return CWinApp::InitApplication();
}

// Returning FALSE makes MFC skip the message loop and go straight to ExitInstance. The steps build
// on each other: folder before relative paths, Lua before its functions, packs before the
// configuration scripts.
BOOL CVexEditorApp::InitInstance()
{
    // A start-up that ends early is a failure unless a script run ends it.
    auto fail = [this]
    {
        m_nExitCode = 1;
        return FALSE;
    };

    CreateRunningMutexes();
    if (!CheckOsVersion(true))
        return fail();

    char configName[MAX_PATH] = {};
    GetConfigName(configName, MAX_PATH);
    m_strConfigName = configName;

    char programPath[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, programPath, MAX_PATH);
    PathRemoveFileSpecA(programPath);
    // The "../data/" paths below are relative to the program's folder, wherever the program was
    // started from: a program in X/bin finds X/data.
    SetCurrentDirectoryA(programPath);

    m_bDedicated = HasCommandLineFlag("-dedicated");

    // A dedicated server takes no part in this check, so it can start beside a running editor.
    if (!m_bDedicated)
    {
        // The handle stays open for the life of the process.
        const HANDLE instance = CreateMutexA(nullptr, TRUE, kInstanceMutexName);
        // Must directly follow CreateMutexA: for a name that exists the call still returns a valid
        // handle, and only the error code tells the difference.
        if (GetLastError() == ERROR_ALREADY_EXISTS)
        {
            MuiMessageBox(MUI_MSG_ALREADY_RUNNING, MUI_MSG_EDITOR_TITLE, MB_ICONEXCLAMATION);
            return fail();
        }
        // Without the mutex a second editor could start unnoticed: the user hears of it.
        if (!instance)
            std::fprintf(stderr, "%s: no guard against a second copy: %s\n", AfxGetAppName(),
                         plat::NamedObjectProblem().c_str());
    }

    CWinApp::InitInstance();
    SetRegistryKey(kRegistryKey);

    GScript->Init();
    RegisterEditorScriptFunctions(*GScript);

    GFileMan->RegisterPacks("../data/", "lscripts*.pak", "../data/lscripts/");
    const char* lscripts = GetCommandLineOption("-lscripts");
    // A missing or empty value adds no pack.
    if (lscripts && *lscripts)
        RegisterSinglePack(lscripts, "../data/lscripts/");
    GFileMan->RegisterPacks("../data/", "levels*.pak", "../data/levels/");
    GFileMan->RegisterPacks("../data/", "scripts*.pak", "../data/scripts/");

    if (!m_bDedicated)
    {
        CMainFrame* frame = new CMainFrame;
        // Set before LoadFrame, so AfxGetMainWnd already finds the frame while its windows are
        // being created.
        m_pMainWnd = frame;
        if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr))
            return fail();
    }

    // A script run ends the program; its exit status says whether the chunk ran cleanly.
    if (const char* script = GetCommandLineOption("-script"))
    {
        // The chunk can use the editor's functions and the packs registered so far, but it runs
        // before Cfg.lua, the configuration and StartEngine. With both options given, -script wins
        // and -scriptfile is ignored.
        if (!GScript->DoText(script))
            m_nExitCode = 1;
        return FALSE;
    }
    if (const char* scriptFile = GetCommandLineOption("-scriptfile"))
    {
        if (!GScript->DoFile(scriptFile, true))
            m_nExitCode = 1;
        return FALSE;
    }

    // Replaces the default name from GetConfigName, so it has to come before LoadConfiguration.
    if (const char* cfg = GetCommandLineOption("-cfg"))
        m_strConfigName = cfg;

    DynamicArray<String> packs;
    GFileMan->FindFiles("../Data/*.vbm", packs, 2);
    for (const String& name : packs)
        RegisterSinglePack((std::string("../data/") + name.c_str()).c_str(), "../data/");

    GScript->DoFile("../Data/LScripts/Main/Tweak.lua", true);
    GScript->DoFile("../Data/LScripts/Main/Cfg.lua", true);
    GScript->DoFile("../Data/LScripts/Main/Definitions.lua", true);
    LoadConfiguration(m_strConfigName);

    // The engine is not started on this way; TickEditorEngine does nothing until GEngine exists.
    if (m_bDedicated)
        return StartDedicatedServerConsole();

    if (!StartEngine(m_hInstance, GetCommandLineA()))
        return fail();

    GScript->DoString("Editor.Enabled = false");
    ShowCursor(FALSE);
    ApplyVideoSettings(true);
    if (GEngine->m_pGraphics)
    {
        HWND fullScreen = GEngine->m_pGraphics->FullScreenHWND();
        ShowWindowAsync(fullScreen, SW_SHOWNORMAL);
        SetForegroundWindow(fullScreen);
        SetFocus(fullScreen);
        if (GEngine->m_pInput)
            GEngine->m_pInput->AttachWindow(fullScreen);
    }
    // Either flag is enough to turn the start movies off, both in the Lua menu table and in the
    // menu object if there is one.
    if (GEngine->m_bNoStartMovies || GEngine->m_bNoIntro)
    {
        GScript->DoString("VexMenu.showStartMovies = false");
        if (GEngine->m_pGraphics && GEngine->m_pGraphics->m_pMenu)
            GEngine->m_pGraphics->m_pMenu->m_bShowStartMovies = 0;
    }
    else if (EngineGame* game = GetCurrentEngineGame())
        game->SwitchMenu(false);
    // Keeps the time spent loading out of the first frame.
    ResetEngineFrameClock();
    // Set last, because a splash shown for -1 polls this flag and closes at its next tick.
    g_bStartupComplete = true;
    return TRUE;
}

// A nonzero result makes MFC call again without waiting for a message, so the engine ticks
// continuously. Without an engine the result is FALSE and the loop sleeps until the next message.
BOOL CVexEditorApp::OnIdle(LONG lCount)
{
    TickEditorEngine();
    CWinApp::OnIdle(lCount);
    return GEngine != nullptr;
}

// Works out whether the user is away from the program and passes that on; the engine is ticked
// either way as long as a game exists. A dedicated server always counts as active.
void CVexEditorApp::TickEditorEngine()
{
    if (!GEngine)
        return;
    bool inactive = false;
    if (!m_bDedicated)
    {
        HWND target = nullptr;
        GraphicsDevice* device = GEngine->m_pGraphics.get();
        if (device && (device->m_Flags & GraphicsDevice::FlagFullScreen))
            target = device->FullScreenHWND();
        else
        {
            CMainFrame* frame = DYNAMIC_DOWNCAST(CMainFrame, m_pMainWnd);
            // With no MDI child open the engine counts as inactive, even if the frame is in the
            // foreground.
            if (!frame || !frame->MDIGetActive())
                inactive = true;
            else
                target = frame->GetSafeHwnd();
        }
        if (!inactive && (!target || GetForegroundWindow() != target || IsIconic(target)))
            inactive = true;
    }
    if (GetCurrentEngineGame())
        GEngine->TickEngine(inactive);
}

// Also runs after an InitInstance that returned FALSE, so the engine may never have started. The
// engine goes first, so that console text written during its shutdown still has its dialog.
int CVexEditorApp::ExitInstance()
{
    ShutdownEngine();
    if (m_bDedicated)
        DestroyDedicatedServerConsole();
    return CWinApp::ExitInstance();
}

void CVexEditorApp::LaunchProcess(const char* commandLine, const char* folder)
{
    STARTUPINFOA startup = {};
    startup.cb = 68;
    PROCESS_INFORMATION process = {};
    // CreateProcessA takes a writable buffer, hence the copy; a null command line becomes an empty
    // one.
    std::string line = commandLine ? commandLine : "";
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &startup, &process))
    {
        // Nobody waits for the process. Closing the handles does not end it, but keeping them
        // would leak them.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    // Holds the calling thread for 300 ms, whether or not the process started.
    Sleep(300);
}

void CVexEditorApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

// --- the dedicated-server console --------------------------------------------------------------

BOOL CVexEditorApp::StartDedicatedServerConsole()
{
    // A console that could not be built has said so and is gone: nothing starts.
    if (!m_DedicatedServerDlg.Create(IDD_DEDICATED_SERVER, nullptr))
    {
        m_nExitCode = 1;
        return FALSE;
    }
    m_DedicatedServerDlg.ShowWindow(SW_SHOW);
    // Makes the console the main window, so the script function Exit, which posts WM_CLOSE to the
    // main window, reaches it.
    m_pMainWnd = &m_DedicatedServerDlg;
    // A server runs until it is told to stop, also with no display and no one at the console.
    plat::ServeUntilCloseRequest();
    if (HasCommandLineFlag("-start"))
        m_DedicatedServerDlg.OnStartStop();
    return TRUE;
}

void CVexEditorApp::DestroyDedicatedServerConsole()
{
    // The window may be gone already, or may never have been created.
    if (::IsWindow(m_DedicatedServerDlg.GetSafeHwnd()))
        m_DedicatedServerDlg.DestroyWindow();
}

// Meant for dedicated runs only, since the dialog is created only then; the script functions test
// m_bDedicated before they call.
void CVexEditorApp::AddServerConsoleText(const char* text)
{
    m_DedicatedServerDlg.m_outputDlg.AddText(text);
}

void CVexEditorApp::SetServerConsoleCommand(const char* text)
{
    m_DedicatedServerDlg.m_outputDlg.SetCommandText(text);
}
