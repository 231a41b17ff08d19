/*
 * Stands in for the real tip window so that a test can see what a context sends to it.
 * CRecordingContext::CreateToolTip makes a CRecordingTip that points at the context's m_log, and
 * the tip's WindowProc appends a TipMessage for nearly every control message it gets. Only and
 * Messages then cut that log down for comparison. The log belongs to the context, so a tip must
 * not receive messages after its context is gone.
 */
#include "tests/toolkit/common/tooltip/ToolTipTestSupport.h"

#include "tests/support/platform/TestShell.h"

#include "platform/win/UserTesting.h"

namespace tktest
{

BOOL CRecordingTip::Create(CWnd* pParentWnd)
{
    return CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), NULL, WS_POPUP, 0, 0, 0, 0, plat::SafeHwnd(pParentWnd),
                    NULL);
}

LRESULT CRecordingTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Tip control messages start at WM_USER, so what lies below is ordinary window traffic and
    // keeps its default handling. WM_SETFONT is the exception: it is logged too.
    if (message < WM_USER && message != WM_SETFONT)
        return CWnd::WindowProc(message, wParam, lParam);
    TipMessage m;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    switch (message)
    {
    case TTM_ADDTOOL:
    case TTM_DELTOOL:
    case TTM_UPDATETIPTEXT:
    {
        const auto* pInfo = reinterpret_cast<const TOOLINFO*>(lParam);
        m.cbSize = pInfo->cbSize;
        m.uFlags = pInfo->uFlags;
        m.uId = pInfo->uId;
        m.rect = pInfo->rect;
        m.hwnd = pInfo->hwnd;
        // The text field may hold a resource id or the callback marker instead of a pointer.
        // Neither can be read as a string, so m.text stays empty for them.
        if (pInfo->lpszText && !IS_INTRESOURCE(pInfo->lpszText) && pInfo->lpszText != LPSTR_TEXTCALLBACK)
            m.text = pInfo->lpszText;
        break;
    }
    case TTM_SETTITLE:
        m.text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        break;
    case TTM_RELAYEVENT:
        // The MSG is the sender's, so its fields are copied now. In the log wParam then holds the
        // relayed message's id.
        m.hwnd = reinterpret_cast<const MSG*>(lParam)->hwnd;
        m.wParam = reinterpret_cast<const MSG*>(lParam)->message;
        m.lParam = reinterpret_cast<const MSG*>(lParam)->lParam;
        break;
    case TTM_WINDOWFROMPOINT:
        // Answered like a real tip window, and returned before the log is written.
        return (LRESULT)::WindowFromPoint(*reinterpret_cast<const POINT*>(lParam));
    }
    m_pLog->push_back(m);
    return 0;
}

CWnd* CRecordingContext::CreateToolTip(CWnd* pParentWnd)
{
    auto* pTip = new CRecordingTip(&m_log);
    if (!pTip->Create(pParentWnd))
    {
        delete pTip;
        return nullptr;
    }
    ++m_nCreated;
    m_hLastParent = plat::SafeHwnd(pParentWnd);
    return pTip;
}

void ToolTipTest::SetUp()
{
    ToolkitTest::SetUp();
    vextest::EnterWindowTest();
    SetMonitors({{CRect(0, 0, 1024, 768), CRect(0, 0, 1024, 740)}});
    m_fixed.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "Vex Fixed Test");
    plat::input::MoveMouse(1000, 700);
    plat::PumpMessages();
}

void ToolTipTest::TearDown()
{
    plat::PumpMessages();
    vextest::LeaveWindowTest();
    ToolkitTest::TearDown();
}

MSG ToolTipTest::Message(CWnd* pOwner, UINT message, CPoint ptClient)
{
    MSG msg = {};
    msg.hwnd = pOwner->GetSafeHwnd();
    msg.message = message;
    msg.lParam = MAKELPARAM(ptClient.x, ptClient.y);
    msg.pt = ptClient;
    ::ClientToScreen(msg.hwnd, &msg.pt);
    return msg;
}

std::vector<TipMessage> Only(const std::vector<TipMessage>& log, UINT message)
{
    std::vector<TipMessage> result;
    for (const TipMessage& m : log)
    {
        if (m.message == message)
            result.push_back(m);
    }
    return result;
}

std::vector<UINT> Messages(const std::vector<TipMessage>& log)
{
    std::vector<UINT> result;
    for (const TipMessage& m : log)
        result.push_back(m.message);
    return result;
}

} // namespace tktest
