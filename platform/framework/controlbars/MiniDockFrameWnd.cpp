/*
 * Hosts a floating control bar in a small popup window and fits that window round it. Create opens
 * the frame with an empty rectangle; FloatControlBar moves a bar in, marks it floating, takes over
 * its title and calls RecalcLayout, which gives the frame its real size.
 */
#include "platform/framework/controlbars/MiniDockFrameWnd.h"
#include "platform/framework/controlbars/ControlBar.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    m_dwBarStyle = dwBarStyle;
    return CMiniFrameWnd::Create(nullptr, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                                 pParent);
}

void CMiniDockFrameWnd::FloatControlBar(CControlBar* pBar)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    // Read before SetParent and put back after it, so the change of parent leaves the command
    // route alone.
    CWnd* pOwner = pBar->GetOwner();
    pBar->SetParent(this);
    pBar->SetOwner(pOwner);
    pBar->m_dwStyle |= CBRS_FLOATING;
    CString strTitle;
    pBar->GetWindowText(strTitle);
    SetWindowText(strTitle);
    RecalcLayout();
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    // The SetWindowPos calls below send size messages at once, which can lead back here; the flag
    // stops that recursion.
    if (m_bInRecalcLayout || !m_hWnd)
        return;
    m_bInRecalcLayout = TRUE;
    // The frame takes the size of the first bar it holds, laid out as a floating row.
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        CWnd* pWnd = FromHandlePermanent(hChild);
        if (!pWnd || !pWnd->IsKindOf(RUNTIME_CLASS(CControlBar)))
            continue;
        auto* pBar = static_cast<CControlBar*>(pWnd);
        const CSize size = pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
        pBar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rect(0, 0, size.cx, size.cy);
        CalcWindowRect(&rect, adjustOutside);
        SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    }
    m_bInRecalcLayout = FALSE;
}
