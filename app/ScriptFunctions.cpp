#include "app/ScriptFunctions.h"

#include "app/VexEditorApp.h"
#include "engine/Engine.h"
#include "platform/framework/Afx.h"
#include "platform/kernel/Kernel.h"

#include <cctype>
#include <cstdio>

namespace
{

// A missing or non-string argument reads as the empty string: nothing below takes null text.
std::string StringArg(Script& args, int index)
{
    const char* s = args.GetString(index, nullptr);
    return s ? s : "";
}

HWND MainWindowHandle()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

void AppendScriptErrorLog(const std::string& message)
{
    const String path = GetLogName("script_error.log");
    // The logs' folder may not exist yet when no engine has run (a -script run).
    std::string folder = path.c_str();
    folder.erase(folder.find_last_of("/\\") == std::string::npos ? 0 : folder.find_last_of("/\\"));
    if (!folder.empty())
        CreateDirectoryA(folder.c_str(), nullptr);
    FILE* f = std::fopen(plat::ResolvePath(path.c_str()).c_str(), "a");
    if (!f)
        return;
    const String time = SystemDriver::GetTimeAsString();
    std::fputs(time.c_str(), f);
    std::fputs(":\n", f);
    std::fputs(message.c_str(), f);
    std::fputs("\n\n", f);
    std::fclose(f);
}

int Lua_ALERT(lua_State* L)
{
    Script args(L);
    const std::string message = StringArg(args, 1);

    LeaveFullScreen();
    AppendScriptErrorLog(message);
    const std::string text = message + "\n\n Press \"Retry\" to Debug.";
    const int answer =
        MessageBoxA(MuiGetMessageBoxOwner(), text.c_str(), "Script Error", MB_ABORTRETRYIGNORE | MB_ICONERROR);

    if (answer == IDRETRY)
    {
        const std::string commandLine = ScriptEditorCommandLine(message);
        if (!commandLine.empty())
            theApp.LaunchProcess(commandLine.c_str(), nullptr);
    }
    ResetEngineFrameClock();

    if (answer == IDABORT)
    {
        // Ends the process here and now. The Lua state and the engine are left to the process's
        // end: this call runs on them. A user who aborts on an error has not finished cleanly.
        PostQuitMessage(0);
        ExitProcess(1);
    }
    return 0;
}

int LuaMsgBox(lua_State* L)
{
    Script args(L);
    const std::string text = StringArg(args, 1);
    LeaveFullScreen();
    MessageBoxA(MuiGetMessageBoxOwner(), text.c_str(), "Script Message",
                MB_ICONINFORMATION | MB_TASKMODAL | MB_SETFOREGROUND | MB_TOPMOST);
    ResetEngineFrameClock();
    return 0;
}

int LuaExit(lua_State*)
{
    if (HWND main = MainWindowHandle())
        PostMessage(main, WM_CLOSE, 0, 0);
    return 0;
}

int LuaDoFile(lua_State* L)
{
    Script args(L);
    const std::string path = StringArg(args, 1);
    args.DoFile(path.c_str(), args.GetBool(2, true));
    return 0;
}

int LuaNothing(lua_State*)
{
    return 0;
}

int LuaPostMessage(lua_State* L)
{
    Script args(L);
    if (HWND main = MainWindowHandle())
        PostMessage(main, WM_ENTER_EDITOR_FROM_GAME, static_cast<WPARAM>(args.GetInt(1, 0)),
                    static_cast<LPARAM>(args.GetInt(2, 0)));
    return 0;
}

int LuaConsoleAddMessage(lua_State* L)
{
    Script args(L);
    const std::string text = StringArg(args, 1);
    if (theApp.m_bDedicated)
    {
        theApp.AddServerConsoleText(HUD::StripColorInfo(text.c_str()).c_str());
        theApp.AddServerConsoleText("\n");
    }
    return 0;
}

int LuaConsoleSetCurrText(lua_State* L)
{
    Script args(L);
    const std::string text = StringArg(args, 1);
    if (theApp.m_bDedicated)
        theApp.SetServerConsoleCommand(text.c_str());
    return 0;
}

} // namespace

void RegisterEditorScriptFunctions(Script& script)
{
    script.RegisterFunction("_ALERT", Lua_ALERT);
    script.RegisterFunction("MsgBox", LuaMsgBox);
    script.RegisterFunction("Exit", LuaExit);
    script.RegisterFunction("DoFile", LuaDoFile);
    static const luaL_Reg editor[] = {
        {"OnMsg", LuaNothing},      {"AddObjectTemplate", LuaNothing},
        {"OutputText", LuaNothing}, {"PostMessage", LuaPostMessage},
        {nullptr, nullptr},
    };
    script.RegisterLibrary("EDITOR", editor, true);
    script.RegisterFunction("DSConsole_AddMessage", LuaConsoleAddMessage);
    script.RegisterFunction("DSConsole_SetCurrText", LuaConsoleSetCurrText);
}

bool ParseScriptErrorPosition(const std::string& message, ScriptErrorPosition* position)
{
    *position = ScriptErrorPosition{};
    // A string chunk: [string "..."]:LINE:
    if (message.rfind("[string \"", 0) == 0)
    {
        const size_t close = message.find("\"]:");
        if (close == std::string::npos)
            return false;
        size_t end = close + 3;
        while (end < message.size() && std::isdigit(static_cast<unsigned char>(message[end])))
            ++end;
        if (end == close + 3 || end >= message.size() || message[end] != ':')
            return false;
        position->stringChunk = true;
        position->file = message.substr(0, close + 2);
        position->line = message.substr(close + 3, end - close - 3);
        return true;
    }
    // FILE:LINE: where FILE is the text before the first ":digits:" after the start. A drive colon
    // is followed by a separator, never by digits and a colon, so it needs no special case; a
    // re-raised error ("a.lua:10: b.lua:3: boom") names the outer file.
    for (size_t colon = message.find(':', 1); colon != std::string::npos; colon = message.find(':', colon + 1))
    {
        size_t end = colon + 1;
        while (end < message.size() && std::isdigit(static_cast<unsigned char>(message[end])))
            ++end;
        if (end > colon + 1 && end < message.size() && message[end] == ':')
        {
            position->file = message.substr(0, colon);
            position->line = message.substr(colon + 1, end - colon - 1);
            return true;
        }
    }
    return false;
}

std::string ScriptEditorCommandLine(const std::string& message)
{
    ScriptErrorPosition position;
    if (!ParseScriptErrorPosition(message, &position) || position.stringChunk)
        return {};
    // The editor starts in the program's folder, which is what Lua's relative paths are relative to.
    // The file is one argument whatever its name holds (a quote, a backslash before one).
    return "wscite/scite.exe " + plat::QuoteArgument("-open:" + position.file, true) + " -goto:" + position.line;
}

void LeaveFullScreen()
{
    if (!GEngine || !GEngine->m_pGraphics || !(GEngine->m_pGraphics->m_Flags & GraphicsDevice::FlagFullScreen))
        return;
    HWND fullScreen = GEngine->m_pGraphics->FullScreenHWND();
    ShowWindow(fullScreen, SW_MINIMIZE);
    UpdateWindow(fullScreen);
    HWND desktop = GetDesktopWindow();
    SetFocus(desktop);
    SetForegroundWindow(desktop);
}

void ResetEngineFrameClock()
{
    if (GEngine)
        GEngine->m_LastFrameTime = timeGetTime();
}
