/*
 * Carries a program from start-up to exit code around one registered application object, and
 * offers the services that hang on it: profile values in the registry, message boxes, resource
 * lookup and window classes. The constructor only registers the object; SetCurrentHandles settles
 * names and command line later, when the platform is up. AfxWinMain then runs the initialisers and
 * the message loop. Close signals take a path of their own: the handler sets a flag and writes to
 * a pipe, a helper thread turns that into a posted message, and the main loop takes the request.
 */
#include "platform/framework/windows/WinApp.h"
#include "platform/framework/core/Exceptions.h"
#include "platform/framework/core/ThreadLocal.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/WinRes.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Kernel.h"
#include "platform/win/UserInteraction.h"
#include "platform/kernel/WinBase.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace
{

CWinApp* g_pApp = nullptr;
// Null until AfxSetResourceHandle is called; AfxGetResourceHandle then falls back to the instance
// handle.
HINSTANCE g_hResource = nullptr;

// The program's file name without folder and extension.
CString ProgramTitle()
{
    CString strPath(plat::ProgramPath());
    // ReverseFind gives -1 when there is no separator, so Mid starts at 0 and keeps the whole
    // string.
    const int nSep = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    CString strName = strPath.Mid(nSep + 1);
    const int nDot = strName.ReverseFind('.');
    return nDot > 0 ? strName.Left(nDot) : strName;
}

// The command line after the program's own name.
LPCTSTR ArgumentsOf(LPCTSTR lpszCommandLine)
{
    // The result points into the string passed in, not into a copy, so it is valid only as long as
    // that string. For example, "/opt/my app/edit" -x in quotes as shown gives -x.
    const char* p = lpszCommandLine ? lpszCommandLine : "";
    if (*p == '"')
    {
        for (++p; *p && *p != '"'; ++p)
        {
        }
        // Steps over the closing quote; if it is missing, p already stands on the terminator and
        // must not pass it.
        if (*p)
            ++p;
    }
    else
    {
        while (*p && *p != ' ' && *p != '\t')
            ++p;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

} // namespace

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName)
    {
        m_strAppName = lpszAppName;
        // A name given here is kept: SetCurrentHandles loads the title from the resources only
        // while this pointer is null.
        m_pszAppName = m_strAppName;
    }
    // The application object is usually a global: nothing of the platform is asked for here, since
    // the platform's own globals may not be made yet.
    g_pApp = this;
    plat::SetCurrentWinThread(this);
}

CWinApp::~CWinApp()
{
    // Goes first, so that AfxGetApp still finds this object while the documents are deleted.
    DeleteDocumentParts();
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitApplication()
{
    SetCurrentHandles();
    return TRUE;
}

void CWinApp::SetCurrentHandles()
{
    if (!m_hInstance)
        m_hInstance = ::GetModuleHandle(nullptr);
    m_strExeName = ProgramTitle();
    m_pszExeName = m_strExeName;
    if (!m_pszAppName)
    {
        // The resource title wins over the file name, which is why m_strExeName has to be set
        // before this.
        if (!m_strAppName.LoadString(AFX_IDS_APP_TITLE))
            m_strAppName = m_strExeName;
        m_pszAppName = m_strAppName;
    }
    m_lpCmdLine = const_cast<LPTSTR>(ArgumentsOf(::GetCommandLine()));
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    // Without a main window there is nothing to run for.
    if (!m_pMainWnd)
        ::PostQuitMessage(0);
    // The quit message posted above still goes through the ordinary loop, so ExitInstance runs in
    // this case too.
    return CWinThread::Run();
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return CWinThread::ExitInstance();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // Idle time comes in two rounds. Count 0 updates the command interface and asks for another
    // call; count 1 deletes the temporary wrappers, and the base class then returns FALSE, which
    // ends the phase.
    if (lCount <= 0)
    {
        CWinThread::OnIdle(lCount);
        return TRUE; // then once more, for the clean-up
    }
    if (lCount == 1)
        return CWinThread::OnIdle(lCount);
    return FALSE;
}

// --- profile ---------------------------------------------------------------------------------

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey;
    // An empty key becomes null, which switches the profile off: reads then give their defaults
    // and writes return FALSE.
    m_pszRegistryKey = m_strRegistryKey.IsEmpty() ? nullptr : (LPCTSTR)m_strRegistryKey;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    strKey.LoadString(nIDRegistryKey);
    SetRegistryKey(strKey);
}

HKEY CWinApp::GetAppRegistryKey()
{
    if (!m_pszRegistryKey || !AfxGetAppName())
        return nullptr;
    CString strPath;
    strPath.Format("Software\\%s\\%s", m_pszRegistryKey, AfxGetAppName());
    HKEY hAppKey = nullptr;
    DWORD dwDisposition = 0;
    // Opens the key or creates it if absent, so even a read of the profile can leave a new key
    // behind.
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, strPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                          nullptr, &hAppKey, &dwDisposition) != ERROR_SUCCESS)
        return nullptr;
    return hAppKey;
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    // The application key is needed only to reach the section and is closed on each path; the
    // caller closes the section key that is returned.
    HKEY hAppKey = GetAppRegistryKey();
    if (!hAppKey || !lpszSection)
    {
        if (hAppKey)
            ::RegCloseKey(hAppKey);
        return nullptr;
    }
    HKEY hSectionKey = nullptr;
    DWORD dwDisposition = 0;
    const LONG lResult = ::RegCreateKeyExA(hAppKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           KEY_READ | KEY_WRITE, nullptr, &hSectionKey, &dwDisposition);
    ::RegCloseKey(hAppKey);
    return lResult == ERROR_SUCCESS ? hSectionKey : nullptr;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (!hSecKey)
        return (UINT)nDefault;
    DWORD dwValue = 0;
    DWORD dwType = 0;
    DWORD dwCount = sizeof(dwValue);
    const LONG lResult = ::RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType, (LPBYTE)&dwValue, &dwCount);
    ::RegCloseKey(hSecKey);
    // A value of another type or size counts as absent, so text stored under this entry gives the
    // default.
    if (lResult == ERROR_SUCCESS && dwType == REG_DWORD && dwCount == sizeof(dwValue))
        return (UINT)dwValue;
    return (UINT)nDefault;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (!hSecKey)
        return FALSE;
    // Negative numbers keep their bit pattern: -1 is stored as 0xFFFFFFFF, and GetProfileInt's
    // result cast back to int is -1 again.
    const DWORD dwValue = (DWORD)nValue;
    const LONG lResult = ::RegSetValueExA(hSecKey, lpszEntry, 0, REG_DWORD, (const BYTE*)&dwValue, sizeof(dwValue));
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    const CString strDefault(lpszDefault);
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (!hSecKey)
        return strDefault;
    DWORD dwType = 0;
    DWORD dwCount = 0;
    CString strValue;
    // The first query passes no buffer and only learns type and size; the second fetches the text
    // into a buffer of that size.
    LONG lResult = ::RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
    if (lResult == ERROR_SUCCESS && dwType == REG_SZ)
    {
        lResult = ::RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType, (LPBYTE)strValue.GetBuffer((int)dwCount),
                                     &dwCount);
        strValue.ReleaseBuffer();
    }
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS && dwType == REG_SZ ? strValue : strDefault;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (!lpszEntry)
    {
        // Works from the application key, because GetSectionKey would first create the very
        // section that is to be deleted.
        HKEY hAppKey = GetAppRegistryKey();
        if (!hAppKey)
            return FALSE;
        const LONG lResult = ::RegDeleteKeyA(hAppKey, lpszSection);
        ::RegCloseKey(hAppKey);
        return lResult == ERROR_SUCCESS;
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (!hSecKey)
        return FALSE;
    LONG lResult;
    // The length written includes the terminator, so "ab" is stored as 3 bytes.
    if (!lpszValue)
        lResult = ::RegDeleteValueA(hSecKey, lpszEntry);
    else
        lResult = ::RegSetValueExA(hSecKey, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue,
                                   (DWORD)(std::strlen(lpszValue) + 1));
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

// --- message boxes ---------------------------------------------------------------------------

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    // Without an icon of its own, a box gets the one its buttons suggest.
    if ((nType & MB_ICONMASK) == 0)
    {
        switch (nType & MB_TYPEMASK)
        {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    // A disabled main window, as under a modal dialog, is not made the owner; the box then has
    // none.
    CWnd* pMainWnd = AfxGetMainWnd();
    const HWND hWndOwner =
        pMainWnd && pMainWnd->m_hWnd && ::IsWindowEnabled(pMainWnd->m_hWnd) ? pMainWnd->m_hWnd : nullptr;
    return ::MessageBox(hWndOwner, lpszPrompt, AfxGetAppName(), nType);
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    // Goes through the virtual DoMessageBox, so an application class can replace how boxes are
    // shown. Without an application object the box has no owner, and no icon is chosen for it.
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBox(nullptr, lpszText, AfxGetAppName(), nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strPrompt;
    strPrompt.LoadString(nIDPrompt);
    // A help ID of -1 stands for "same as the prompt".
    return AfxMessageBox(strPrompt, nType, nIDHelp == (UINT)-1 ? nIDPrompt : nIDHelp);
}

// --- globals ---------------------------------------------------------------------------------

CWinApp* AFXAPI AfxGetApp()
{
    return g_pApp;
}

CWnd* AFXAPI AfxGetMainWnd()
{
    // Asks the calling thread's object, not the application, so a thread without a CWinThread gets
    // null and its message boxes have no owner.
    CWinThread* pThread = AfxGetThread();
    return pThread ? pThread->GetMainWnd() : nullptr;
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    return g_pApp && g_pApp->m_hInstance ? g_pApp->m_hInstance : ::GetModuleHandle(nullptr);
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    return g_hResource ? g_hResource : AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource)
{
    g_hResource = hInstResource;
}

HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    // The resource handle, then the program, then the other resource modules.
    for (HINSTANCE h : {AfxGetResourceHandle(), AfxGetInstanceHandle()})
        if (::FindResourceA(h, lpszName, lpszType))
            return h;
    if (HMODULE h = plat::FindModuleWithResource(lpszName, lpszType))
        return h;
    // Nobody has the resource, yet a handle is still returned: a non-null result does not prove
    // that the resource exists.
    return AfxGetResourceHandle();
}

LPCTSTR AFXAPI AfxGetAppName()
{
    if (!g_pApp)
        return nullptr;
    // Lets the name be asked for before InitApplication has run.
    if (!g_pApp->m_pszAppName)
        g_pApp->SetCurrentHandles();
    return g_pApp->m_pszAppName;
}

// --- window classes --------------------------------------------------------------------------

BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass)
{
    WNDCLASS existing = {};
    // Registering a name twice would fail, so a class that exists counts as success. Its other
    // fields are not compared with the ones passed in.
    if (::GetClassInfo(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing))
        return TRUE;
    return ::RegisterClass(lpWndClass) != 0;
}

LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // Names stay valid for the whole run; the same parameters give the same name.
    static std::mutex s_mutex;
    // A set never moves its strings, so the c_str pointers handed out survive later insertions.
    // Nothing is ever erased from it.
    static std::set<std::string> s_names;
    const HINSTANCE hInst = AfxGetInstanceHandle();
    // With 64-bit pointers printed as 0x and up to 16 digits, the long form takes at most 4 + 18 +
    // 1 + 8 + 3 * 19 = 88 characters.
    char szName[128];
    if (!hCursor && !hbrBackground && !hIcon)
        std::snprintf(szName, sizeof(szName), "Afx:%p:%x", (void*)hInst, nClassStyle);
    else
        std::snprintf(szName, sizeof(szName), "Afx:%p:%x:%p:%p:%p", (void*)hInst, nClassStyle, (void*)hCursor,
                      (void*)hbrBackground, (void*)hIcon);
    LPCTSTR lpszName;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        // For a name already present, insert returns the existing element, so equal parameters
        // also give the same pointer.
        lpszName = s_names.insert(szName).first->c_str();
    }
    WNDCLASS wndcls = {};
    wndcls.style = nClassStyle;
    wndcls.lpfnWndProc = &AfxWndProc;
    wndcls.hInstance = hInst;
    wndcls.hIcon = hIcon;
    wndcls.hCursor = hCursor;
    wndcls.hbrBackground = hbrBackground;
    wndcls.lpszClassName = lpszName;
    if (!AfxRegisterClass(&wndcls))
        AfxThrowResourceException();
    return lpszName;
}

// --- requests to close from outside ----------------------------------------------------------

namespace
{

std::atomic<bool> g_closeRequested{false};
std::atomic<bool> g_closeRequestsInstalled{false};
int g_closeWakePipe[2] = {-1, -1};

// A signal handler may only do what is safe there: note the request and wake the thread below.
void OnCloseSignal(int)
{
    // The flag is set before the write, so the thread woken by the byte finds the request already
    // there.
    g_closeRequested = true;
    const char byte = 1;
    (void)!write(g_closeWakePipe[1], &byte, 1);
}

} // namespace

void plat::InstallCloseRequests()
{
    // Only the first caller gets past this; a failed pipe clears the flag again, so a later call
    // can retry.
    if (g_closeRequestsInstalled.exchange(true))
        return;
    if (pipe2(g_closeWakePipe, O_CLOEXEC) != 0)
    {
        g_closeRequestsInstalled = false;
        return;
    }
    // Wakes the main thread's message wait, where the request is taken.
    const DWORD mainThread = ::GetCurrentThreadId();
    std::thread(
        [mainThread]
        {
            // The byte's value means nothing. WM_NULL merely makes the message wait return, after
            // which CWinThread::Run looks for a request.
            for (char byte; read(g_closeWakePipe[0], &byte, 1) != 0;)
                ::PostThreadMessage(mainThread, WM_NULL, 0, 0);
        })
        .detach();
    // The handlers go in last, when the pipe they write to is open. SA_RESETHAND restores the
    // default action of a signal once it has arrived, and SA_RESTART lets interrupted system calls
    // resume where they can.
    struct sigaction action = {};
    action.sa_handler = &OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool plat::TakeCloseRequest()
{
    // Reads and clears in one step, so a signal arriving just after is kept for the next call.
    // Signals that arrive before a take merge into one request.
    return g_closeRequested.exchange(false);
}

void plat::ServeUntilCloseRequest()
{
    // A scripted test run that must end by itself keeps the report (VEXEDIT_REPORT_DEADLOCKS).
    const char* report = std::getenv("VEXEDIT_REPORT_DEADLOCKS");
    // Has an effect only after InstallCloseRequests has succeeded, so call it from InitInstance or
    // later. An empty variable counts as unset.
    if (g_closeRequestsInstalled && !(report && *report))
        plat::SetExternalWakeSource(true);
}

// --- start-up --------------------------------------------------------------------------------

int AFXAPI AfxWinMain(int argc, char** argv)
{
    // Comes before InitApplication, which reads the command line back for m_lpCmdLine.
    plat::SetCommandLine(argc, argv);
    // The object must exist by now, normally as a global built before main.
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
    {
        std::fputs("The program has no application object.\n", stderr);
        return 1;
    }
    // A scripted run whose answers cannot all be read would answer its boxes wrongly: it does not start.
    std::string answersError;
    if (!plat::interaction::LoadEnvironmentAnswersOnce(&answersError))
    {
        std::fprintf(stderr, "VEXEDIT_ANSWERS: %s\n", answersError.c_str());
        return 2;
    }
    // Installed ahead of the initialisers, so a signal during start-up is remembered until the
    // main loop takes it.
    plat::InstallCloseRequests();
    // The base Run calls ExitInstance itself when the loop ends, so only the failed start has to
    // call it below. If InitApplication fails, InitInstance is not tried.
    if (pApp->InitApplication() && pApp->InitInstance())
        pApp->Run();
    else
    {
        if (pApp->m_pMainWnd)
            pApp->m_pMainWnd->DestroyWindow();
        pApp->ExitInstance();
    }
    // Drops the wrappers made since the last idle clean-up, before the exit handlers run.
    CWnd::DeleteTempMap();
    plat::RunFrameworkExitHandlers();
    // The results of Run and ExitInstance are not used: a code passed to PostQuitMessage does not
    // become the exit status unless m_nExitCode is set too.
    return pApp->m_nExitCode;
}
