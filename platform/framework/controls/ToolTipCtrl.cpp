/*
 * Creates a tooltip window and manages the tools registered with it. Nearly every tool method
 * first has FillInToolInfo build the structure that identifies the tool, then adds text or a
 * rectangle and sends one message. The control keeps the list of tools, so later calls must pass
 * the same window and id that AddTool was given.
 */
#include "platform/framework/controls/ToolTipCtrl.h"
#include "platform/framework/windows/TypedWnd.h"
#include "platform/framework/windows/WinApp.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CreateEx(pParentWnd, dwStyle, 0);
}

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx)
{
    // WS_POPUP is added here whatever the caller's style; position and size are left to the
    // default because the control places itself when it shows a tip.
    return CWnd::CreateEx(dwStyleEx, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, plat::SafeHwnd(pParentWnd), nullptr);
}

CToolTipCtrl* PASCAL CToolTipCtrl::FromHandle(HWND hWnd)
{
    return plat::TypedFromHandle<CToolTipCtrl>(hWnd);
}

void CToolTipCtrl::FillInToolInfo(TTTOOLINFOA& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    // Clearing the whole structure first means that fields a caller does not set, such as the
    // rectangle, text and module, reach the control as zero.
    ti = TTTOOLINFOA{};
    ti.cbSize = sizeof ti;
    if (nIDTool == 0)
    {
        // For a whole-window tool the id is the window handle itself, and TTF_IDISHWND tells the
        // control to read it so. The parent goes in hwnd because that window receives the tool's
        // notifications.
        ti.hwnd = ::GetParent(plat::SafeHwnd(pWnd));
        ti.uFlags = TTF_IDISHWND;
        ti.uId = (UINT_PTR)plat::SafeHwnd(pWnd);
    }
    else
    {
        ti.hwnd = plat::SafeHwnd(pWnd);
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (!pWnd || nIDText == 0)
        return FALSE;
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRectTool)
        ti.rect = *lpRectTool;
    // With a string resource, lpszText holds only the id, so the control needs the module to load
    // it from.
    ti.hinst = AfxGetResourceHandle();
    ti.lpszText = MAKEINTRESOURCE(nIDText);
    return (BOOL)::SendMessage(m_hWnd, TTM_ADDTOOL, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (!pWnd)
        return FALSE;
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRectTool)
        ti.rect = *lpRectTool;
    // LPSTR_TEXTCALLBACK, the default argument, passes through unchanged and makes the control ask
    // for the text when it is needed.
    ti.lpszText = (LPSTR)lpszText;
    return (BOOL)::SendMessage(m_hWnd, TTM_ADDTOOL, 0, (LPARAM)&ti);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ::SendMessage(m_hWnd, TTM_DELTOOL, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = (LPSTR)lpszText;
    ::SendMessage(m_hWnd, TTM_UPDATETIPTEXT, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.hinst = AfxGetResourceHandle();
    ti.lpszText = MAKEINTRESOURCE(nIDText);
    ::SendMessage(m_hWnd, TTM_UPDATETIPTEXT, 0, (LPARAM)&ti);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRect)
        ti.rect = *lpRect;
    ::SendMessage(m_hWnd, TTM_NEWTOOLRECT, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::GetToolInfo(CToolInfo& toolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    // Only the TTTOOLINFOA base is reset, and cbSize is the size of that base, not of CToolInfo;
    // the control would not recognise the larger size.
    FillInToolInfo(toolInfo, pWnd, nIDTool);
    // The reset does not reach szText, so it is emptied here and reads as an empty string if the
    // tool is not found.
    toolInfo.szText[0] = 0;
    toolInfo.lpszText = toolInfo.szText;
    return (BOOL)::SendMessage(m_hWnd, TTM_GETTOOLINFO, 0, (LPARAM) static_cast<TTTOOLINFOA*>(&toolInfo));
}

void CToolTipCtrl::SetToolInfo(LPTOOLINFO lpToolInfo)
{
    ::SendMessage(m_hWnd, TTM_SETTOOLINFO, 0, (LPARAM)lpToolInfo);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // Zero-filled, so str becomes empty when the control writes nothing. The size sent along
    // limits the text to 1023 characters and the terminator.
    char buffer[1024] = {};
    ti.lpszText = buffer;
    ::SendMessage(m_hWnd, TTM_GETTEXT, sizeof buffer, (LPARAM)&ti);
    str = buffer;
}

BOOL CToolTipCtrl::GetCurrentTool(LPTOOLINFO lpToolInfo) const
{
    return (BOOL)::SendMessage(m_hWnd, TTM_GETCURRENTTOOL, 0, (LPARAM)lpToolInfo);
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const
{
    TTHITTESTINFOA hit{};
    hit.hwnd = plat::SafeHwnd(pWnd);
    hit.pt = pt;
    hit.ti.cbSize = sizeof hit.ti;
    if (!::SendMessage(m_hWnd, TTM_HITTEST, 0, (LPARAM)&hit))
        return FALSE;
    // The caller's structure is written only on a hit; after FALSE it still holds its old
    // contents.
    if (lpToolInfo)
        *lpToolInfo = hit.ti;
    return TRUE;
}

CSize CToolTipCtrl::GetBubbleSize(LPTOOLINFO lpToolInfo) const
{
    const DWORD size = (DWORD)::SendMessage(m_hWnd, TTM_GETBUBBLESIZE, 0, (LPARAM)lpToolInfo);
    return CSize(LOWORD(size), HIWORD(size));
}
