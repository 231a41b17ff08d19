// The popup bar's tear-off drag: pulling the tear-off gripper out of its zone makes (or shows) a
// floating tool bar holding the popup's controls, which follows the pointer until the button goes
// up; pulling it back in hides the bar again.
#include "toolkit/commandbars/popups/XTPPopupBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/hooks/XTPKeyboardManager.h"
#include "toolkit/common/hooks/XTPMouseManager.h"

#include "platform/framework/controlbars/ControlBar.h"

namespace
{

// The gripper's zone: leaving it (this far around the gripper) tears the bar off.
constexpr int kTearOffZone = 10;

} // namespace

CXTPToolBar* CXTPPopupBar::TearOffBar()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CXTPToolBar* pBar = pCommandBars->GetToolBar(m_nTearOffID);
    if (pBar)
    {
        if (pBar->GetPosition() != xtpBarFloating)
            pCommandBars->FloatCommandBar(pBar);
        pBar->SetVisible(TRUE);
        return pBar;
    }
    pBar = pCommandBars->Add(m_strTearOffCaption, xtpBarFloating, m_nTearOffID);
    if (!pBar)
        return nullptr;
    pBar->SetTearOff(TRUE);
    pBar->SetMRUWidth(m_nTearOffWidth);
    for (int i = 0; i < GetControlCount(); ++i)
    {
        CXTPControl* pControl = GetControl(i);
        if (pControl->IsKindOf(RUNTIME_CLASS(CXTPPopupBarExpandButton)))
            continue;
        CXTPControl* pCopy = pBar->GetControls()->AddClone(pControl, -1, TRUE);
        pCopy->SetHideFlag(xtpHidePopup, FALSE);
        pCopy->SetHideFlag(xtpHideExpand, FALSE);
    }
    if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
        pSite->SendMessage(WM_XTP_TEAROFFDONE, (WPARAM)pBar, (LPARAM)this);
    return pBar;
}

void CXTPPopupBar::TrackTearOff(CPoint ptStart)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars || !m_hWnd)
        return;
    CRect rcZone = m_rcTearOffGripper;
    ClientToScreen(&rcZone);
    rcZone.InflateRect(kTearOffZone, kTearOffZone);

    // The drag owns the keyboard and the mouse, as the resize drag does.
    const HWND hWnd = m_hWnd;
    XTPKeyboardManager()->UnhookKeyboard(this);
    XTPMouseManager()->LockMouseMove();
    m_bTearOffTracking = TRUE;
    SetCapture();
    CXTPToolBar* pBar = nullptr;
    CPoint ptLast = ptStart;
    while (::GetCapture() == hWnd)
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
            ::DispatchMessage(&msg);
        if (!::GetMessage(&msg, NULL, 0, 0))
        {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (msg.message == WM_LBUTTONUP || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            break;
        if (msg.message != WM_MOUSEMOVE)
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            continue;
        }
        CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
        ::ClientToScreen(msg.hwnd, &pt);
        if (pt == ptLast)
            continue;
        ptLast = pt;
        if (rcZone.PtInRect(pt))
        {
            if (pBar && pBar->IsVisible())
                pCommandBars->HideCommandBar(pBar);
            continue;
        }
        if (!pBar || !pBar->IsVisible())
            pBar = TearOffBar();
        if (!pBar || !pBar->GetSafeHwnd())
            continue;
        // The pointer sits at the bar's top centre.
        const CSize sz = pBar->CalcDynamicLayout(0, LM_MRUWIDTH | LM_HORZ | LM_COMMIT);
        pBar->SetWindowPos(&CWnd::wndTop, pt.x - sz.cx / 2, pt.y - 10, sz.cx, sz.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        pBar->UpdateWindow();
    }
    m_bTearOffTracking = FALSE;
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    XTPMouseManager()->UnlockMouseMove();
    if (pBar && pBar->IsVisible())
    {
        pCommandBars->ClosePopups();
        return;
    }
    if (::IsWindow(hWnd) && m_nTrackingMode)
        XTPKeyboardManager()->HookKeyboard(this);
}
