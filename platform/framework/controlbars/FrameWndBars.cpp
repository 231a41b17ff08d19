// CFrameWnd's control-bar members: finding a bar by id and showing or hiding one. They stand with
// the control bars because they work through CControlBar.
#include "platform/framework/controlbars/ControlBar.h"
#include "platform/framework/docview/FrameWnd.h"

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    if (nID == 0)
        return nullptr;
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        CWnd* pWnd = FromHandlePermanent(hChild);
        if (pWnd && (UINT)::GetDlgCtrlID(hChild) == nID && pWnd->IsKindOf(RUNTIME_CLASS(CControlBar)))
            return static_cast<CControlBar*>(pWnd);
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    if (bDelay)
    {
        pBar->DelayShow(bShow);
        DelayRecalcLayout();
        return;
    }
    pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                       SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                           (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    pBar->DelayShow(bShow); // clears a delayed change that is now moot
    pBar->m_nStateFlags &= ~(CControlBar::delayHide | CControlBar::delayShow);
    if (bShow || !pBar->IsFloating())
        RecalcLayout(FALSE);
}
