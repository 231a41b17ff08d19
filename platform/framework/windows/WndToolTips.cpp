// The framework's tooltips: a window that turned them on (EnableToolTips) names its tools through
// OnToolHitTest, and its mouse messages reach one tip window per thread on their way through
// PreTranslateMessage.
#include "platform/framework/windows/Wnd.h"

#include "platform/controls/common/CommCtrl.h"

#include <cstdlib>

namespace
{

BOOL IsRelayedMessage(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_LBUTTONUP || message == WM_RBUTTONUP ||
           message == WM_MBUTTONUP;
}

BOOL IsCancellingMessage(UINT message)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEWHEEL:
        return TRUE;
    default:
        return FALSE;
    }
}

void FreeToolText(TOOLINFO& ti)
{
    if (ti.lpszText && ti.lpszText != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(ti.lpszText))
        std::free(ti.lpszText);
    ti.lpszText = nullptr;
}

// Tells the tip window to forget the tool it knew last.
void DeleteLastTool(AFX_THREAD_STATE* pState)
{
    if (!pState->m_bLastTool)
        return;
    TOOLINFO ti = {};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.hwnd = pState->m_hWndLastTool;
    ti.uId = pState->m_nLastToolId;
    ::SendMessage(pState->m_hWndToolTip, TTM_DELTOOL, 0, (LPARAM)&ti);
    pState->m_bLastTool = FALSE;
    pState->m_hWndLastTool = nullptr;
}

// The thread's tip window, owned by hWndTop: made when there is none or it serves another window.
HWND EnsureToolTip(AFX_THREAD_STATE* pState, HWND hWndTop)
{
    HWND& hWndTip = pState->m_hWndToolTip;
    if (hWndTip && (!::IsWindow(hWndTip) || ::GetWindow(hWndTip, GW_OWNER) != hWndTop))
    {
        if (::IsWindow(hWndTip))
            ::DestroyWindow(hWndTip);
        hWndTip = nullptr;
        pState->m_bLastTool = FALSE;
    }
    if (!hWndTip)
    {
        hWndTip = ::CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, hWndTop, nullptr,
                                   nullptr, nullptr);
        pState->m_bLastTool = FALSE;
    }
    return hWndTip;
}

} // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    const BOOL bWas = m_bToolTips;
    m_bToolTips = bEnable;
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (!bEnable && pState->m_bLastTool && ::IsWindow(pState->m_hWndToolTip) &&
        (pState->m_hWndLastTool == m_hWnd || ::IsChild(m_hWnd, pState->m_hWndLastTool)))
    {
        ::SendMessage(pState->m_hWndToolTip, TTM_POP, 0, 0);
        DeleteLastTool(pState);
    }
    return bWas;
}

void PASCAL CWnd::CancelToolTips()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_hWndToolTip && ::IsWindow(pState->m_hWndToolTip))
    {
        ::SendMessage(pState->m_hWndToolTip, TTM_POP, 0, 0);
        ::SendMessage(pState->m_hWndToolTip, TTM_ACTIVATE, FALSE, 0);
    }
}

void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    if (!m_hWnd || !pMsg || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return;
    if (IsCancellingMessage(pMsg->message))
    {
        CancelToolTips();
        return;
    }
    if (!IsRelayedMessage(pMsg->message))
        return;

    AFX_THREAD_STATE* pState = AfxGetThreadState();
    HWND hWndTop = m_hWnd;
    while (::GetWindowLong(hWndTop, GWL_STYLE) & WS_CHILD)
    {
        HWND hWndParent = ::GetParent(hWndTop);
        if (!hWndParent)
            break;
        hWndTop = hWndParent;
    }
    HWND hWndTip = EnsureToolTip(pState, hWndTop);
    if (!hWndTip)
        return;

    TOOLINFO ti = {};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    POINT pt = pMsg->pt;
    ::ScreenToClient(m_hWnd, &pt);
    const INT_PTR nHit = OnToolHitTest(pt, &ti);
    if (nHit == -1)
    {
        FreeToolText(ti);
        if (pState->m_bLastTool)
        {
            ::SendMessage(hWndTip, TTM_ACTIVATE, FALSE, 0);
            DeleteLastTool(pState);
        }
        return;
    }
    if (!ti.hwnd)
        ti.hwnd = m_hWnd;

    const BOOL bSameTool = pState->m_bLastTool && pState->m_hWndLastTool == ti.hwnd &&
                           pState->m_nLastToolId == ti.uId && ::EqualRect(&pState->m_rcLastTool, &ti.rect);
    if (!bSameTool)
    {
        DeleteLastTool(pState);
        ::SendMessage(hWndTip, TTM_ADDTOOL, 0, (LPARAM)&ti);
        pState->m_bLastTool = TRUE;
        pState->m_hWndLastTool = ti.hwnd;
        pState->m_nLastToolId = ti.uId;
        pState->m_rcLastTool = ti.rect;
        ::SendMessage(hWndTip, TTM_ACTIVATE, TRUE, 0);
    }
    FreeToolText(ti);

    // The tip window times its tips by the messages it is shown, from the window under the pointer
    // (a child named as a tool by its handle is found by that handle).
    ::SendMessage(hWndTip, TTM_RELAYEVENT, 0, (LPARAM)pMsg);
}
