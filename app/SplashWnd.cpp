/*
 * Puts up a picture window during start-up and takes it down by timer or input. ShowSplashScreen
 * makes the single instance held in g_pSplashWnd and starts its timer; OnTimer and
 * PreTranslateAppMessage both end in HideSplashScreen. Destroying the window leads to
 * PostNcDestroy, which deletes the object, and the destructor clears the pointer so that another
 * splash can be shown.
 */
#include "app/SplashWnd.h"

#include "app/VexEditorApp.h"

namespace
{

BOOL g_bSplashEnabled = FALSE;
CSplashWnd* g_pSplashWnd = nullptr;
UINT g_nSplashDuration = 0;

} // namespace

void SetSplashEnabled(BOOL bEnabled)
{
    g_bSplashEnabled = bEnabled;
}

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashWnd* CSplashWnd::GetCurrent()
{
    return g_pSplashWnd;
}

CSplashWnd::~CSplashWnd()
{
    if (g_pSplashWnd == this)
        g_pSplashWnd = nullptr;
}

BOOL CSplashWnd::ShowSplashScreen(UINT nDuration, UINT nBitmapID, CWnd* pParentWnd)
{
    if (!g_bSplashEnabled || g_pSplashWnd)
        return FALSE;
    g_pSplashWnd = new CSplashWnd;
    // Every failure deletes the splash, so the next request starts afresh.
    if (!g_pSplashWnd->m_bitmap.LoadBitmap(nBitmapID))
    {
        delete g_pSplashWnd;
        return FALSE;
    }
    BITMAP bm = {};
    g_pSplashWnd->m_bitmap.GetBitmap(&bm);
    const LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    if (!g_pSplashWnd->CreateEx(0, lpszClass, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, bm.bmWidth, bm.bmHeight,
                                plat::SafeHwnd(pParentWnd), nullptr))
    {
        // Goes through the global on purpose: if the failed CreateEx has already run
        // PostNcDestroy, the destructor has set the pointer to null and this delete does nothing.
        delete g_pSplashWnd;
        return FALSE;
    }
    g_pSplashWnd->CenterWindow();
    g_pSplashWnd->UpdateWindow();
    g_bStartupComplete = false;
    g_nSplashDuration = nDuration;
    // For a duration of 3000 the first tick comes after three seconds and hides the splash; for -1
    // the timer ticks every 100 ms and OnTimer checks the start-up flag.
    g_pSplashWnd->SetTimer(kTimerId, nDuration == UINT(-1) ? kStartupPollMs : nDuration);
    return TRUE;
}

BOOL CSplashWnd::PreTranslateAppMessage(MSG* pMsg)
{
    if (!g_pSplashWnd)
        return FALSE;
    switch (pMsg->message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        g_pSplashWnd->HideSplashScreen();
        return TRUE;
    default:
        return FALSE;
    }
}

void CSplashWnd::HideSplashScreen()
{
    // This deletes the object through PostNcDestroy, so nothing below may touch a member.
    DestroyWindow();
    CWinThread* pThread = AfxGetThread();
    if (CWnd* pMainWnd = pThread ? pThread->m_pMainWnd : nullptr)
        if (pMainWnd->m_hWnd)
            ::ShowWindowAsync(pMainWnd->m_hWnd, SW_SHOW);
}

void CSplashWnd::PostNcDestroy()
{
    delete this;
}

void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    CDC memDC;
    if (!memDC.CreateCompatibleDC(&dc))
        return;
    BITMAP bm = {};
    m_bitmap.GetBitmap(&bm);
    CBitmap* pOld = memDC.SelectObject(&m_bitmap);
    dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &memDC, 0, 0, SRCCOPY);
    // Deselects m_bitmap before memDC goes, so the bitmap is free for the next paint.
    memDC.SelectObject(pOld);
}

void CSplashWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimerId)
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // Shown until start-up has finished: the splash waits for the flag.
    if (g_nSplashDuration == UINT(-1) && !g_bStartupComplete)
        return;
    HideSplashScreen();
}
