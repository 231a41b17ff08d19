#include "platform/framework/windows/WinThread.h"
#include "platform/framework/gdi/Menu.h"
#include "platform/framework/windows/WinApp.h"
#include "platform/framework/gdi/Dc.h"
#include "platform/framework/gdi/GdiObject.h"
#include "platform/framework/gdi/ImageList.h"
#include "platform/display/Display.h"
#include "platform/win/UserInteraction.h"
#include "platform/kernel/WinBase.h"

namespace
{

thread_local CWinThread* t_pCurrentWinThread = nullptr;

// The system's caret-blink timer: not a reason to idle again.
constexpr UINT WM_SYSTIMER = 0x0118;

// A request to close from outside (SIGTERM, SIGINT) closes the application's main window as its
// close box does; without a main window the loop ends. True when a request was taken.
bool PassCloseRequest(CWinThread* pThread)
{
    if (pThread != AfxGetApp() || !plat::TakeCloseRequest())
        return false;
    CWnd* pMainWnd = pThread->m_pMainWnd;
    if (pMainWnd && ::IsWindow(pMainWnd->m_hWnd))
        ::PostMessage(pMainWnd->m_hWnd, WM_CLOSE, 0, 0);
    else
        ::PostQuitMessage(0);
    return true;
}

} // namespace

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

CWinThread* AFXAPI AfxGetThread()
{
    return t_pCurrentWinThread;
}

void plat::SetCurrentWinThread(CWinThread* pThread)
{
    t_pCurrentWinThread = pThread;
}

CWinThread::CWinThread() = default;

CWinThread::~CWinThread()
{
    if (t_pCurrentWinThread == this)
        t_pCurrentWinThread = nullptr;
}

int CWinThread::Run()
{
    m_nThreadID = ::GetCurrentThreadId();
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // A scripted run's input plays once per idle phase, after an idle call that left nothing to
    // handle, painting included; until then the phase goes on, so that it is not lost.
    BOOL bInputDue = TRUE;
    for (;;)
    {
        while (bIdle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (PassCloseRequest(this))
                break;
            const BOOL bMore = OnIdle(lIdleCount++);
            if (bInputDue && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE))
            {
                bInputDue = FALSE;
                if (plat::interaction::PlayQueuedMainLoopInput())
                    break;
            }
            if (!bMore && !bInputDue)
                bIdle = FALSE;
        }
        // The screen as idle time left it, before the next message changes it; a window still to
        // paint is not what the screen shows once the program is idle.
        MSG paint;
        if (!::PeekMessage(&paint, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE))
            plat::KeepScreenshotIfRequested();
        do
        {
            if (!PumpMessage())
            {
                plat::WriteScreenshotIfRequested();
                plat::interaction::WriteWindowTextsIfRequested();
                return ExitInstance();
            }
            PassCloseRequest(this);
            if (IsIdleMessage(&m_msgCur))
            {
                bIdle = TRUE;
                bInputDue = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage()
{
    if (::GetMessage(&m_msgCur, nullptr, 0, 0) <= 0)
        return FALSE; // WM_QUIT
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur))
    {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

int CWinThread::ExitInstance()
{
    return (int)m_msgCur.wParam;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (!pMsg->hwnd && DispatchThreadMessageEx(pMsg))
        return TRUE;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (CWnd::WalkPreTranslateTree(plat::SafeHwnd(pMainWnd), pMsg))
        return TRUE;
    // Messages of windows outside the main window's tree still pass its translation (its
    // accelerators work while another top-level window has the focus).
    if (pMainWnd)
    {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd && pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr)
    {
        if (const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(pMap->lpEntries, pMsg->message, 0, 0))
        {
            LRESULT lResult = 0;
            AFX_MSGCALL call;
            call.nMessage = pMsg->message;
            call.wParam = pMsg->wParam;
            call.lParam = pMsg->lParam;
            call.pResult = &lResult;
            return pEntry->pfn(this, call);
        }
    }
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE)
    {
        // A move to where the mouse already was changes nothing.
        if (pMsg->message == m_nMsgLast && pMsg->pt.x == m_ptCursorLast.x && pMsg->pt.y == m_ptCursorLast.y)
            return FALSE;
        m_ptCursorLast = pMsg->pt;
        m_nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != WM_SYSTIMER;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0)
    {
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd && pMainWnd->m_hWnd && pMainWnd->IsWindowVisible())
        {
            AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    }
    else
    {
        // Temporary wrappers of every kind go here, or they would pile up for the whole run.
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
        CDC::DeleteTempMap();
        CGdiObject::DeleteTempMap();
        CImageList::DeleteTempMap();
    }
    return lCount < 0;
}
