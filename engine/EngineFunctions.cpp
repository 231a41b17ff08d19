/*
 * Small free functions for text formatting, message lookup and message boxes, config and log file
 * names, a time stamp and a frame-rate summary. The message boxes share one owner window, kept
 * here until MuiSetMessageBoxMainWindow replaces it. Message ids become text through a fixed
 * table, and Format leaves its work to FormatV. Several functions first pass their name and
 * arguments to engine::Record.
 */
#include "engine/EngineFunctions.h"

#include "engine/LogBuffer.h"
#include "engine/SKRSystem.h"
#include "engine/Transcript.h"
#include "platform/kernel/WinBase.h"
#include "platform/win/WinUser.h"

#include <cstdio>
#include <ctime>

namespace
{

// Null until a main window is set, so a message box shown earlier has no owner.
HWND g_messageBoxOwner = nullptr;

struct MuiMessage
{
    UINT id;
    const char* text;
};

const MuiMessage kMessages[] = {
    {MUI_MSG_EDITOR_TITLE, "Vexbane Hollow Tide Editor"},
    {MUI_MSG_ALREADY_RUNNING, "Another copy of the Vexbane Hollow Tide Editor is already running.\n"
                              "Close it before starting a new one."},
};

} // namespace

namespace engine
{

// Tries a stack buffer first and formats again on the heap only when the text is too long. A null
// format or a formatting error gives an empty string.
std::string FormatV(const char* format, va_list args)
{
    if (!format)
        return std::string();
    va_list copy;
    // The first vsnprintf uses up the list it is given, so it gets a copy and args stays fresh for
    // a second pass.
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return std::string();
    // n leaves out the terminator: 255 characters still fit here, 256 take the heap path.
    if (static_cast<size_t>(n) < sizeof small)
        return std::string(small, static_cast<size_t>(n));
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(n));
    return text;
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatV(format, args);
    va_end(args);
    return text;
}

} // namespace engine

void CreateRunningMutexes()
{
    engine::Record("CreateRunningMutexes");
    // Held for the life of the process, so tools (an updater, the installer) can tell that the
    // engine runs. A second call keeps the first handle.
    static HANDLE running = CreateMutexA(nullptr, FALSE, kRunningMutexName);
    (void)running;
}

bool CheckOsVersion(bool showMessage)
{
    engine::Record("CheckOsVersion", showMessage);
    return true; // the platform layer is the system the engine was built for
}

void GetConfigName(char* buffer, int size)
{
    engine::Record("GetConfigName", size);
    if (!buffer || size <= 0)
        return;
    std::snprintf(buffer, static_cast<size_t>(size), "%s", "config.ini");
}

// An id missing from the table gives an empty string, never null.
const char* MuiGetMessageText(UINT id)
{
    for (const MuiMessage& m : kMessages)
        if (m.id == id)
            return m.text;
    return "";
}

int MuiMessageBox(UINT textId, UINT captionId, UINT type)
{
    engine::Record("MuiMessageBox", textId, captionId, type, MuiGetMessageText(textId), MuiGetMessageText(captionId));
    return MessageBox(g_messageBoxOwner, MuiGetMessageText(textId), MuiGetMessageText(captionId), type);
}

HWND MuiGetMessageBoxOwner()
{
    return g_messageBoxOwner;
}

void MuiSetMessageBoxMainWindow(HWND window)
{
    engine::Record("MuiSetMessageBoxMainWindow", window ? "window" : "null");
    g_messageBoxOwner = window;
}

int GetEXEBuild()
{
    return 1;
}

String GetLogName(const char* fileName)
{
    return String(std::string("../Logs/") + (fileName ? fileName : ""));
}

namespace HUD
{
// Drops a caret with the digit after it and turns a double caret into one: "^1Red^^x" becomes
// "Red^x". A caret before anything else is kept, and null text gives an empty string.
String StripColorInfo(const char* text)
{
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p)
    {
        if (*p == '^' && p[1] >= '0' && p[1] <= '9')
            ++p; // a colour code
        else if (*p == '^' && p[1] == '^')
            out += *++p;
        else
            out += *p;
    }
    return String(out);
}
} // namespace HUD

namespace SystemDriver
{
String GetTimeAsString()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return String(buf);
}
} // namespace SystemDriver

namespace StackTracer
{
void ErrorMessageBox()
{
    engine::Record("StackTracer::ErrorMessageBox");
    GLog->Write("Engine: an unexpected error occurred\n");
    MessageBox(g_messageBoxOwner, "The engine stopped after an unexpected error.\nSee the engine log for details.",
               "Engine Error", MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_TOPMOST);
}
} // namespace StackTracer

namespace SimpleProfiler
{
String GetTextInfo()
{
    if (!GEngine)
        return String("Engine not running\n");
    DWORD ms = GEngine->m_LastFrameDuration;
    // Whole-number division: 16 ms shows as 62. A duration of 0 shows a rate of 0 instead of
    // dividing by zero.
    return String(engine::Format("Frames: %llu\nLast frame: %u ms\nFrame rate: %u\n", GEngine->m_FrameCount, ms,
                                 ms ? 1000u / ms : 0u));
}
} // namespace SimpleProfiler
