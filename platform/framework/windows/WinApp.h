// CWinApp: the one application object. main() (AfxMain.cpp) runs its InitInstance, Run and
// ExitInstance. The application's name is the string AFX_IDS_APP_TITLE of the program's resources,
// else the program's file name without extension; message boxes without a caption show it, and
// profile values live in the registry under Software\<registry key>\<application name>\<section>
// once SetRegistryKey has named the key.
//
// The program's exit status is m_nExitCode: 0 unless start-up or a script failed and set it, even
// where InitInstance returned FALSE to end the run.
#pragma once
#include "platform/framework/core/AfxRes.h"
#include "platform/framework/core/Resources.h"
#include "platform/framework/windows/WinThread.h"

class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;
struct __POSITION;
typedef __POSITION* POSITION;

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    int m_nExitCode = 0;

    virtual BOOL InitApplication();
    // Settles the program's file name, the application's name (unless the constructor gave one)
    // and the command line; InitApplication does it, or the first AfxGetAppName.
    void SetCurrentHandles();
    BOOL InitInstance() override;
    int Run() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override;

    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    // HKEY_CURRENT_USER\Software\<registry key>\<application name>, created on demand; null
    // without a registry key. The caller closes it.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);

    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // A null lpszEntry deletes the section; a null lpszValue deletes the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);

    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    // Documents, templates and recent files (WinAppDoc.cpp). The application owns its templates
    // (through m_pDocManager) and its recent-file list.
    CDocManager* m_pDocManager = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    // The recent-file list of nMaxMRU entries, read from the profile ("Recent File List").
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();

    afx_msg void OnFileNew();
    afx_msg void OnAppExit();
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The destructor's share of the documents (WinAppDoc.cpp): deletes the document manager and
    // the recent-file list, whose classes this part of the framework does not know.
    void DeleteDocumentParts();

    CString m_strAppName;
    CString m_strRegistryKey;
    CString m_strExeName;
};

CWinApp* AFXAPI AfxGetApp();
CWnd* AFXAPI AfxGetMainWnd();
LPCTSTR AFXAPI AfxGetAppName();

// A message box owned by the main window, with the application's name as caption; headless runs
// take the answer from the interaction queue.
int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass);
// A window class with AfxWndProc and these parameters, named "Afx:..." after them, so the same
// parameters give the same class.
LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                                   HICON hIcon = nullptr);

// The framework's WinMain: InitInstance, Run or ExitInstance, then the exit handlers. Returns the
// application's exit code. main() calls it. A malformed VEXEDIT_ANSWERS entry ends the run before
// anything starts (reported on stderr, status 2).
int AFXAPI AfxWinMain(int argc, char** argv);

namespace plat
{

// SIGTERM and SIGINT are a request to close the program, as a desktop asks a window to close. The
// framework's WinMain installs them before the application starts; the application's main loop then
// closes its main window on a request (as the window's close box does), or ends when it has none.
// While the first is being handled, a second such signal ends the process as the signal would have.
void InstallCloseRequests();
// True once for each request.
bool TakeCloseRequest();
// For a program that serves until it is told to stop (a dedicated server): from now on a wait for
// messages with nothing queued waits for a close request instead of being reported as a deadlock.
// Only where close requests are installed: a test program keeps its deadlock reports, and so does a
// scripted run with VEXEDIT_REPORT_DEADLOCKS set (a test that expects the run to end by itself).
void ServeUntilCloseRequest();

} // namespace plat
