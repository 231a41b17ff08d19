/*
 * Brings the engine up and takes it down through the global engine, script and log objects.
 * StartEngine needs the script object beforehand, since the loader and the configuration run
 * through it before the engine system is made. ShutdownEngine releases the script before it
 * deletes the engine. An error thrown as text ends in a message box in either function.
 */
#include "app/EngineHost.h"

#include "app/EditorGame.h"
#include "app/EditorView.h"
#include "app/LuaText.h"
#include "app/VexEditorApp.h"
#include "engine/Engine.h"

#include <string>

namespace
{

// The engine's own packs, in their order: folder, pattern, mount point, and which file manager.
struct PackRow
{
    bool audio;
    const char* pattern;
    const char* mountPoint;
};
constexpr PackRow kEnginePacks[] = {
    {false, "fonts*.pak", "../data/fonts/"},
    {false, "items*.pak", "../data/items/"},
    {false, "maps*.pak", "../data/maps/"},
    {false, "models*.pak", "../data/models/"},
    {false, "shaders*.pak", "../data/shaders/"},
    {true, "soundscommon*.pak", "../data/sounds/"},
    {true, "soundslocalized*.pak", "../data/sounds/"},
    {false, "texturescommon*.pak", "../data/textures/"},
    {false, "texturessingle*.pak", "../data/textures/"},
    {false, "texturesmulti*.pak", "../data/textures/"},
};

// An engine failure thrown as a text: the log is closed and the text shown.
void ReportEngineException(const char* text)
{
    if (GLog)
        GLog->Close();
    if (text)
        MessageBoxA(MuiGetMessageBoxOwner(), text,
                    "Exception Error:", MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND | MB_TOPMOST);
    else
        StackTracer::ErrorMessageBox();
}

} // namespace

void LoadConfiguration(const char* configName)
{
    // The long bracket keeps backslashes as they are: a\b.ini is sent as CfgFile = [[a\b.ini]].
    GScript->DoString("CfgFile = %s", LuaLongString(configName).c_str());
    GScript->DoString("Cfg:Load();Tweak:Load()");
}

BOOL StartEngine(HINSTANCE instance, const char* commandLine)
{
    try
    {
        for (const PackRow& row : kEnginePacks)
            (row.audio ? GFileManAudio : GFileMan)->RegisterPacks("../data/", row.pattern, row.mountPoint);

        GScript->DoFile("../Data/LScripts/Loader.lua", true);
        LoadConfiguration(theApp.m_strConfigName);

        // Set before Initialize, so the factories are ready whenever the engine calls them.
        OurGame = CreateEditorGame;
        OurView = CreateEditorView;

        // GEngine is assigned before Initialize runs, so code called from there already finds it.
        GEngine = new SKRSystem;
        const std::string engineCommandLine = std::string(commandLine ? commandLine : "") + " -game editorgame";
        if (!GEngine->Initialize(instance, engineCommandLine.c_str()))
            return FALSE;
        return TRUE;
    }
    catch (const char* text)
    {
        ReportEngineException(text);
        return FALSE;
    }
}

void ShutdownEngine()
{
    try
    {
        if (GLog)
            GLog->SetCallbackFunc(nullptr);
        // Game:Close() needs the Lua state, the Game value and the world, so it must come before
        // the release and the delete below.
        if (GEngine && GScript->GetState() && !GScript->Globals()["Game"].IsNil() && GEngine->m_pWorld)
            GScript->DoString("Game:Close()");
        GScript->Release();
        delete GEngine;
        GEngine = nullptr;
    }
    catch (const char* text)
    {
        ReportEngineException(text);
    }
}

void ApplyVideoSettings(bool fullScreen)
{
    // A missing or non-string value counts as nil.
    std::string value = "640X480";
    if (GScript->GetState())
    {
        const ScriptObject resolution = GScript->Globals()["Cfg"]["Resolution"];
        // Copied into value because resolution does not outlive this block.
        if (const char* text = resolution.GetString())
            value = text;
    }
    GScript->DoString("R3D.ApplyVideoSettings(\"%s\",%s)", LuaEscape(value.c_str()).c_str(),
                      fullScreen ? "true" : "false");
}
