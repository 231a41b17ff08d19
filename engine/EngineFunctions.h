// The engine's free functions: start-up checks, configuration and log names, its localised message
// boxes, and the small services of its HUD, system driver, stack tracer and profiler.
#pragma once

#include "engine/EngineTypes.h"
#include "platform/kernel/WinTypes.h"

#include <cstdarg>
#include <string>

// Engine message numbers of MuiMessageBox.
#define MUI_MSG_EDITOR_TITLE 1072    // caption: the editor's name
#define MUI_MSG_ALREADY_RUNNING 1073 // text: a second copy of the editor is already running

// The named mutex that marks a running engine.
inline constexpr const char* kRunningMutexName = "VexbaneHT_EngineRunning";
void CreateRunningMutexes();
// False when this system cannot run the engine; with showMessage the reason is shown first.
bool CheckOsVersion(bool showMessage);
// Copies the engine's configuration name ("config.ini") into buffer (size characters, cut and
// always terminated).
void GetConfigName(char* buffer, int size);
// A message box whose text and caption are engine message numbers; returns the button pressed.
int MuiMessageBox(UINT textId, UINT captionId, UINT type);
// The text of an engine message number ("" for an unknown one).
const char* MuiGetMessageText(UINT id);
HWND MuiGetMessageBoxOwner();
void MuiSetMessageBoxMainWindow(HWND window);
int GetEXEBuild();
// "../Logs/" followed by fileName: where the engine and the editor keep their logs.
String GetLogName(const char* fileName);

namespace HUD
{
// Removes the HUD's colour codes: "^" and a digit select a colour and vanish; "^^" is a literal "^";
// a "^" before anything else stays as it is.
String StripColorInfo(const char* text);
} // namespace HUD

namespace SystemDriver
{
// The local time as "YYYY-MM-DD HH:MM:SS".
String GetTimeAsString();
} // namespace SystemDriver

namespace StackTracer
{
// The box shown for an engine failure without a message of its own.
void ErrorMessageBox();
} // namespace StackTracer

namespace SimpleProfiler
{
// The profiler's text: frames run, the last frame's time and the frame rate.
String GetTextInfo();
} // namespace SimpleProfiler

namespace engine
{
// printf-style text into a growing buffer.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);
} // namespace engine
