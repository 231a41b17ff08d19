// The Lua functions the editor gives the game's scripts: error reports, message boxes, the end of
// the program, file runs, messages to the main frame and the dedicated-server console.
#pragma once

#include <string>

class Script;

// Registers _ALERT, MsgBox, Exit, DoFile, the library EDITOR (OnMsg, AddObjectTemplate, OutputText,
// PostMessage), DSConsole_AddMessage and DSConsole_SetCurrText, in that order. Called after every
// Script::Init.
void RegisterEditorScriptFunctions(Script& script);

// The application message EDITOR.PostMessage posts to the main window.
#define WM_ENTER_EDITOR_FROM_GAME 0x89FB

// Where a Lua error message points: "FILE:LINE: text" or "[string \"...\"]:LINE: text".
struct ScriptErrorPosition
{
    bool stringChunk = false; // the chunk was run from a string: there is no file to open
    std::string file;         // as Lua wrote it (relative to the program's folder)
    std::string line;         // the line number's digits
};
// False when the message carries no position.
bool ParseScriptErrorPosition(const std::string& message, ScriptErrorPosition* position);
// The external text editor's command line for an error message, or empty when there is nothing to
// open (a string chunk, or no position): the file in double quotes, quoted the platform's way.
std::string ScriptEditorCommandLine(const std::string& message);

// The script functions leave full screen before they show a box, so the box can be seen.
void LeaveFullScreen();
// After a modal wait the engine must not see one long frame.
void ResetEngineFrameClock();
