// The application object: start-up in the editor's or the dedicated server's way, the engine ticked
// from the idle loop, and the engine's shutdown at exit.
#pragma once

#include "app/server/DedicatedServerDlg.h"
#include "platform/framework/Afx.h"

class CVexEditorApp : public CWinApp
{
public:
    CVexEditorApp();

    // The dedicated-server console; its window exists only with -dedicated.
    CDedicatedServerDlg m_DedicatedServerDlg;

    // The toolkit's start-up registrations, before the application's own start-up.
    BOOL InitApplication() override;
    BOOL InitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    int ExitInstance() override;

    // Starts a program without waiting for it (the external text editor); a null folder is the
    // current one. A failure is not reported.
    void LaunchProcess(const char* commandLine, const char* folder);

    // The dedicated-server console's text and command line, for the script functions; nothing
    // without a console window.
    void AddServerConsoleText(const char* text);
    void SetServerConsoleCommand(const char* text);

    // -dedicated: the console dialog becomes the main window (with -start, the server starts). A
    // console that could not be built has said so; the answer is then FALSE with exit code 1.
    BOOL StartDedicatedServerConsole();

    bool m_bDedicated = false;
    CString m_strConfigName;

protected:
    afx_msg void OnAppAbout();
    DECLARE_MESSAGE_MAP()

private:
    void TickEditorEngine();
    void DestroyDedicatedServerConsole();
};

// The program's one application object (app/Program.cpp; the tests make their own).
extern CVexEditorApp theApp;

// Set when the editor's start-up has finished, so a splash window may close.
extern bool g_bStartupComplete;
