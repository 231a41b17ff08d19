/*
 * Makes the window of a small floating frame, always as a pop-up tool window whatever style the
 * caller asks for.
 */
#include "platform/framework/docview/MiniFrameWnd.h"
#include "platform/framework/windows/WinApp.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

BOOL CMiniFrameWnd::Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                           UINT nID)
{
    m_strTitle = lpWindowName;
    // A pop-up: pParentWnd becomes its owner.
    dwStyle = (dwStyle & ~WS_CHILD) | WS_POPUP;
    (void)nID;
    // CreateEx takes a size, not a corner: left 10 and right 210 give a width of 200.
    return CreateEx(WS_EX_TOOLWINDOW, lpClassName, lpWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, plat::SafeHwnd(pParentWnd), nullptr);
}
