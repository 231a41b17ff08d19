// CWinThread: a thread with a message pump. Run gets and dispatches messages until WM_QUIT; while
// the queue is empty it calls OnIdle(0), OnIdle(1)... as long as OnIdle answers TRUE, and starts
// idling again after a message that is not a mouse move in place, a paint or a timer of the system.
// Each message first goes through PreTranslateMessage: the PreTranslateMessage of the windows from
// the message's window up to the main window, then the thread's message map for messages posted to
// the thread (ON_THREAD_MESSAGE).
#pragma once
#include "platform/framework/windows/CmdTarget.h"
#include "platform/framework/windows/Wnd.h"

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)

public:
    CWinThread();
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr;
    CWnd* m_pActiveWnd = nullptr;
    BOOL m_bAutoDelete = FALSE;
    DWORD m_nThreadID = 0; // set when Run starts
    MSG m_msgCur = {};

    virtual BOOL InitInstance() { return FALSE; }
    virtual int Run();
    virtual int ExitInstance();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    // lCount counts idle calls since the last message: 0 updates the main window's command UI
    // (WM_IDLEUPDATECMDUI to it and its descendants), 1 deletes temporary window wrappers.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }

protected:
    // Offers a message posted to the thread (no window) to the thread's message map.
    BOOL DispatchThreadMessageEx(MSG* pMsg);

    DECLARE_MESSAGE_MAP()

private:
    POINT m_ptCursorLast = {-1, -1}; // for IsIdleMessage
    UINT m_nMsgLast = 0;
};

// The calling thread's CWinThread (the application object on the main thread).
CWinThread* AFXAPI AfxGetThread();

namespace plat
{
// Makes pThread the calling thread's CWinThread.
void SetCurrentWinThread(CWinThread* pThread);
} // namespace plat
