/*
 * Gives a tooltip context a real window to work on, with tools that are plain data. WindowProc
 * passes mouse messages to the context, and OnToolHitTest answers from m_tools, so a test fills
 * that list before it moves the mouse. Notifications take the other way: they are recorded,
 * answered if they ask for text, then handed to m_onNotify. ScreenshotOfTip runs this whole path
 * for one tool and turns the resulting tip into a bitmap.
 */
#include "tests/support/toolkit/ToolTipOwner.h"

#include "tests/support/platform/Pixels.h"

#include "platform/win/UserTesting.h"

#include <cstdlib>

namespace tktest
{

COwnerWnd::COwnerWnd(CXTPToolTipContext* pContext, const CRect& rect, CWnd* pParent, DWORD dwExStyle)
    : m_pContext(pContext)
{
    // With a parent the rectangle is in the parent's client coordinates, without one in screen
    // coordinates.
    const DWORD dwStyle = (pParent ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
    CreateEx(dwExStyle, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "owner", dwStyle, rect.left, rect.top,
             rect.Width(), rect.Height(), plat::SafeHwnd(pParent), NULL);
}

COwnerWnd::~COwnerWnd()
{
    // Destroyed here, while this class's WindowProc still receives the closing messages.
    if (m_hWnd)
        DestroyWindow();
}

INT_PTR COwnerWnd::OnToolHitTest(CPoint point, TOOLINFO* pToolInfo) const
{
    m_hitSizes.push_back(pToolInfo->cbSize);
    for (const OwnerTool& tool : m_tools)
    {
        // The first match wins where tools overlap; PtInRect leaves out the right and bottom
        // edges.
        if (!tool.rect.PtInRect(point))
            continue;
        CXTPToolTipContext::FillInToolInfoEx(pToolInfo, m_hWnd, tool.rect, tool.nId, tool.text.c_str(),
                                             tool.title.c_str(), tool.description.c_str(), tool.pImageManager);
        if (tool.bCallback)
        {
            // The filled-in text is heap memory and would leak once the pointer is overwritten.
            std::free(pToolInfo->lpszText);
            pToolInfo->lpszText = LPSTR_TEXTCALLBACK;
        }
        pToolInfo->uFlags |= tool.uFlags;
        // A shorter TOOLINFO ends before lParam, so the size is tested before that field is read.
        if (pToolInfo->cbSize >= TTTOOLINFOA_V2_SIZE && pToolInfo->lParam)
            reinterpret_cast<XTP_TOOLTIP_TOOLINFO_EX*>(pToolInfo->lParam)->rcPlacement = tool.rcPlacement;
        return tool.nId;
    }
    return -1;
}

LRESULT COwnerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY)
    {
        auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
        m_notifyCodes.push_back(pHeader->code);
        if (pHeader->code == TTN_GETDISPINFO)
        {
            auto* pInfo = reinterpret_cast<NMTTDISPINFO*>(lParam);
            pInfo->lpszText = MAKEINTRESOURCE(m_nCallbackId);
            pInfo->hinst = m_hCallbackModule;
        }
        // Runs last, so the callback sees the text answer already filled in.
        if (m_onNotify)
            m_onNotify(*pHeader);
        return 0;
    }
    if (m_pContext && ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_MOUSELEAVE))
        m_pContext->FilterToolTipMessage(this, message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

HBITMAP ScreenshotOfTip(CXTPToolTipContext& context, const OwnerTool& tool, COLORREF clrOutside)
{
    const CRect rcOwner(100, 100, 300, 160);
    COwnerWnd owner(&context, rcOwner);
    owner.m_tools = {tool};
    if (owner.m_tools[0].rect.IsRectEmpty())
        owner.m_tools[0].rect = CRect(CPoint(0, 0), rcOwner.Size());
    ::SetForegroundWindow(owner.GetSafeHwnd());
    // Client point (10, 10): a tool whose rectangle misses it shows no tip.
    plat::input::MoveMouse(rcOwner.left + 10, rcOwner.top + 10);
    plat::PumpMessages();
    plat::RunFor(1000);
    CWnd* pTip = context.GetToolTip();
    if (!pTip || !pTip->IsWindowVisible())
        return NULL;
    const HWND hTip = pTip->GetSafeHwnd();
    HBITMAP hImage = vextest::PrintWindowImage(hTip);
    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    // Zero means the window has no region, and the image stays as drawn.
    if (::GetWindowRgn(hTip, hRegion) != 0)
    {
        CRect rc;
        ::GetWindowRect(hTip, &rc);
        HRGN hOutside = ::CreateRectRgn(0, 0, rc.Width(), rc.Height());
        ::CombineRgn(hOutside, hOutside, hRegion, RGN_DIFF);
        HDC hDC = ::CreateCompatibleDC(NULL);
        HGDIOBJ hOld = ::SelectObject(hDC, hImage);
        HBRUSH hBrush = ::CreateSolidBrush(clrOutside);
        ::FillRgn(hDC, hOutside, hBrush);
        ::DeleteObject(hBrush);
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        ::DeleteObject(hOutside);
    }
    ::DeleteObject(hRegion);
    context.CancelToolTips();
    return hImage;
}

} // namespace tktest
