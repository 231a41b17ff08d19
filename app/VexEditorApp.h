// The application object: the framework's WinMain runs its InitInstance, which starts the editor
// on the game data next to the program, and its ExitInstance.
//
// Built so far: the single-instance check, the script object and the start-up packs, -script and
// -scriptfile (run, then end), -cfg and the start-up scripts. The main frame, the engine's start
// and the dedicated-server console come with their own code; until then a run without a script
// ends after the start-up scripts.
//
// Exit status (m_nExitCode): 0 for a clean run, including one that ends because InitInstance
// returned FALSE; 1 when start-up fails or a -script/-scriptfile chunk raised an error. A run for
// batch use must be able to tell a failed script from a good one.
#pragma once

#include "platform/framework/Afx.h"

class CVexEditorApp : public CWinApp
{
public:
    CVexEditorApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    bool m_bDedicated = false;
    CString m_strConfigName;

private:
    // Ends start-up: InitInstance returns what this returns, with the exit code set for a failure.
    BOOL EndStartUp(bool failed);
};

// The program's one application object (app/Program.cpp).
extern CVexEditorApp theApp;

// Whether some argument after the program's name equals name exactly.
bool HasCommandLineFlag(const char* name);
// The argument after the first argument equal to name; null when name is missing or last.
const char* GetCommandLineOption(const char* name);

// The name of the mutex that keeps a second editor from starting.
inline constexpr const char* kEditorInstanceMutexName =
    "QS_RunningMutex_VexbaneHTInstance_5F0EEE96_4372_466d_94ED_40151DB66AD3";
