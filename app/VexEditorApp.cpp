#include "app/VexEditorApp.h"

#include "engine/Engine.h"
#include "platform/win/Kernel.h"

#include <cstdio>
#include <cstring>

bool HasCommandLineFlag(const char* name)
{
    const int argc = plat::ArgCount();
    char** argv = plat::ArgVector();
    for (int i = 1; i < argc; i++)
        if (std::strcmp(argv[i], name) == 0)
            return true;
    return false;
}

const char* GetCommandLineOption(const char* name)
{
    const int argc = plat::ArgCount();
    char** argv = plat::ArgVector();
    for (int i = 1; i < argc - 1; i++)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}

CVexEditorApp::CVexEditorApp() = default;

BOOL CVexEditorApp::EndStartUp(bool failed)
{
    if (failed)
        m_nExitCode = 1;
    return FALSE;
}

BOOL CVexEditorApp::InitInstance()
{
    CreateRunningMutexes();
    if (!CheckOsVersion(true))
        return EndStartUp(true);

    char configName[MAX_PATH] = {};
    GetConfigName(configName, MAX_PATH);
    m_strConfigName = configName;

    // Every relative path of the program ("../data/") is relative to the program's folder.
    char programFolder[MAX_PATH] = {};
    ::GetModuleFileNameA(NULL, programFolder, MAX_PATH);
    ::PathRemoveFileSpecA(programFolder);
    ::SetCurrentDirectoryA(programFolder);

    m_bDedicated = HasCommandLineFlag("-dedicated");
    if (!m_bDedicated)
    {
        // The handle stays open for the life of the process; the name dies with it.
        ::CreateMutexA(NULL, TRUE, kEditorInstanceMutexName);
        if (::GetLastError() == ERROR_ALREADY_EXISTS)
        {
            MuiMessageBox(MUI_MSG_ALREADY_RUNNING, MUI_MSG_EDITOR_TITLE, MB_ICONEXCLAMATION);
            return EndStartUp(true);
        }
    }

    CWinApp::InitInstance();
    SetRegistryKey("Quarrystone\\Vexbane Hollow Tide Editor");

    GScript->Init();

    GFileMan->RegisterPacks("../data/", "lscripts*.pak", "../data/lscripts/");
    const char* lscripts = GetCommandLineOption("-lscripts");
    if (lscripts && *lscripts)
        GFileMan->RegisterPack(new GPack, lscripts, "../data/lscripts/", false);
    GFileMan->RegisterPacks("../data/", "levels*.pak", "../data/levels/");
    GFileMan->RegisterPacks("../data/", "scripts*.pak", "../data/scripts/");

    // The text of -script is the chunk itself, never a format.
    if (const char* script = GetCommandLineOption("-script"))
        return EndStartUp(!GScript->DoText(script));
    if (const char* scriptFile = GetCommandLineOption("-scriptfile"))
        return EndStartUp(!GScript->DoFile(scriptFile, true));

    if (const char* cfg = GetCommandLineOption("-cfg"))
        m_strConfigName = cfg;

    DynamicArray<String> addons;
    GFileMan->FindFiles("../Data/*.vbm", addons, 2);
    for (int i = 0; i < addons.Size(); i++)
    {
        const std::string path = std::string("../data/") + addons[i].c_str();
        GFileMan->RegisterPack(new GPack, path.c_str(), "../data/", false);
    }

    GScript->DoFile("../Data/LScripts/Main/Tweak.lua", true);
    GScript->DoFile("../Data/LScripts/Main/Cfg.lua", true);
    GScript->DoFile("../Data/LScripts/Main/Definitions.lua", true);
    GScript->DoString("CfgFile = [[%s]]", (LPCTSTR)m_strConfigName);
    GScript->DoText("Cfg:Load();Tweak:Load()");

    // The main frame, the engine's start and the server console are not part of the program yet.
    std::printf("Vexbane Hollow Tide Editor: the game data is loaded; the editor's windows are not built "
                "yet.\nusage: vexedit [-dedicated [-start]] [-cfg NAME] [-lscripts PACK] [-script LUA] "
                "[-scriptfile FILE]\n");
    return EndStartUp(false);
}

int CVexEditorApp::ExitInstance()
{
    return CWinApp::ExitInstance();
}
