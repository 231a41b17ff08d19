// The command bar's window messages: the mouse routed to the controls, the timers, painting.
#include "toolkit/commandbars/bars/XTPCommandBar.h"

#include "toolkit/commandbars/bars/XTPCommandBarAnimation.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/controls/XTPScrollBase.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPBufferDC.h"
#include "toolkit/common/hooks/XTPKeyboardManager.h"
#include "toolkit/common/tooltip/XTPToolTipContext.h"

// Turns a command bar's window messages into calls on its controls and its manager. WindowProc
// shows mouse messages to the tooltip context first, then routes moves and presses through
// HitTestControl to the control under the point, and timers to OnTimerBar, which tells them apart
// by id. Screen painting goes through the animation object, while DrawCommandBar lays down
// background, gripper, controls and marker in that order. The mouse handlers and the timers share
// m_nPopuped, the index of the control whose popup is open, with -1 for none. What WM_CREATE
// registers and references, WM_DESTROY gives back.
CXTPControl* CXTPCommandBar::HitTestControl(CPoint point) const
{
    return m_pControls->HitTest(point);
}

// Takes a screen point. The window rectangle is tested first, then the window's region if it has
// one, so cut-off corners count as outside.
BOOL CXTPCommandBar::IsPointInsideBar(CPoint point) const
{
    if (!m_hWnd)
        return FALSE;
    CRect rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    if (!rcWindow.PtInRect(point))
        return FALSE;
    // GetWindowRgn copies into a region that must already exist, hence the empty one.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    BOOL bInside = TRUE;
    // ERROR means the window has no region, and the rectangle test stands. Region coordinates
    // start at the window's corner: the point (110, 60) on a window at (100, 50) is tested as (10,
    // 10).
    if (::GetWindowRgn(m_hWnd, hRgn) != ERROR)
        bInside = ::PtInRegion(hRgn, point.x - rcWindow.left, point.y - rcWindow.top);
    ::DeleteObject(hRgn);
    return bInside;
}

void CXTPCommandBar::OnMouseMoveBar(UINT /*nFlags*/, CPoint point)
{
    CXTPMouseManager* pMouseManager = XTPMouseManager();
    if (pMouseManager->IsTrackedLock(this))
        return;
    // A bar that is neither tracking nor a popup reacts only while the active window is its root
    // owner, the bar itself or a window containing it. Bars of an inactive frame do not light up
    // under a passing mouse.
    if (!m_nTrackingMode && m_barPosition != xtpBarPopup)
    {
        HWND hWndActive = ::GetActiveWindow();
        HWND hWndTop = ::GetAncestor(m_hWnd, GA_ROOTOWNER);
        if (!hWndActive || (hWndActive != hWndTop && hWndActive != m_hWnd && !::IsChild(hWndActive, m_hWnd)))
            return;
    }
    if (IsCustomizeMode())
        return;
    // With a popup open, moving the mouse changes the selection only if m_bHoverSelect is set.
    if (m_nPopuped != -1 && !m_bHoverSelect)
        return;

    CXTPControl* pControl = HitTestControl(point);
    if (pControl)
    {
        pControl->OnMouseMove(point);
        // Asks for the WM_MOUSELEAVE that clears the selection once the mouse has left the bar.
        pMouseManager->TrackMouseLeave(m_hWnd);
        SetSelected(pControl->GetIndex(), FALSE);
        return;
    }
    // Between controls, a tracking bar that is no popup keeps its selection. A tracking popup
    // keeps it only while a submenu is open or m_nKeyboardSelect is set, and a bar that does not
    // track drops it.
    const BOOL bKeep = m_nTrackingMode && (m_barPosition != xtpBarPopup || m_nPopuped != -1 || m_nKeyboardSelect);
    if (!bKeep)
        SetSelected(-1);
}

void CXTPCommandBar::OnLButtonDownBar(UINT /*nFlags*/, CPoint point)
{
    CXTPControl* pControl = HitTestControl(point);
    // A press anywhere but on the control whose submenu is open closes that submenu. This comes
    // before the null check below so that a press on empty space closes it too.
    if (m_barPosition == xtpBarPopup && m_barType == xtpBarTypeNormal && m_nPopuped != -1 &&
        pControl != GetControl(m_nPopuped))
    {
        SetSelected(-1);
        SetPopuped(-1);
    }
    if (!pControl)
        return;

    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!IsCustomizeMode())
    {
        // Alt held on a customizable docked or floating bar starts a drag instead of a click, if
        // the option allows it. A negative GetKeyState means the key is down.
        if (m_barPosition != xtpBarPopup && ::GetKeyState(VK_MENU) < 0 && pCommandBars &&
            pCommandBars->GetCommandBarsOptions()->bAltDragCustomization && IsCustomizable())
        {
            // The drag may take the control off the bar, so a reference keeps it alive until the
            // end of this block.
            pControl->InternalAddRef();
            // Customize mode is on just for the length of the CustomizeStartDrag call.
            pCommandBars->SetCustomizeMode(TRUE);
            SetPopuped(-1);
            SetSelected(-1);
            CPoint ptScreen = point;
            ClientToScreen(&ptScreen);
            pControl->CustomizeStartDrag(ptScreen);
            pCommandBars->SetCustomizeMode(FALSE);
            pCommandBars->ClosePopups();
            pControl->InternalRelease();
            return;
        }
    }
    else if (!pControl->IsCustomizeMode())
    {
        // While customizing, a control that is not itself in customize mode ignores the press.
        return;
    }
    pControl->OnClick(FALSE, point);
}

void CXTPCommandBar::OnTimerBar(UINT_PTR nIDEvent)
{
    if (nIDEvent == XTP_TID_KEYBOARDTIPS)
    {
        // Stopped first, so the timer acts once per start.
        KillTimer(XTP_TID_KEYBOARDTIPS);
        CXTPCommandBars* pCommandBars = GetCommandBars();
        const CXTPMouseManager::CTrackArray& arrTracked = XTPMouseManager()->GetTrackArray();
        const INT_PTR nTracked = arrTracked.GetSize();
        // Tips appear only if this bar is the last one tracked, so a bar that has since opened
        // another one over it shows none. The level test keeps tips already on screen, perhaps
        // half typed, from being rebuilt.
        if (pCommandBars && nTracked > 0 && arrTracked[nTracked - 1] == static_cast<CXTPTrackableBar*>(this) &&
            pCommandBars->GetKeyboardTipsLevel(this) == 0)
            pCommandBars->ShowKeyboardTips(this);
        return;
    }
    if (nIDEvent == XTP_TID_ANIMATION)
    {
        m_pAnimation->OnAnimationTimer();
        return;
    }
    if (nIDEvent == XTP_TID_SCROLLANIMATION)
    {
        // The animated scrolling of a control's embedded scroll bar (a gallery's).
        BOOL bRunning = FALSE;
        for (int i = 0; i < GetControlCount(); i++)
        {
            auto* pScroll = dynamic_cast<CXTPScrollBase*>(GetControl(i));
            if (pScroll && pScroll->IsAnimating())
            {
                // Set before the step is made, so the tick that finishes the last animation leaves
                // the timer running and the next tick, finding none, stops it.
                bRunning = TRUE;
                pScroll->OnAnimationTimer();
            }
        }
        if (!bRunning)
            KillTimer(XTP_TID_SCROLLANIMATION);
        return;
    }
    if (nIDEvent == XTP_TID_HOVER)
    {
        // Returns without stopping the timer, so the hover is served on a later tick, once the
        // input lock is gone.
        if (m_nInputLock > 0)
            return;
        KillTimer(XTP_TID_HOVER);
        // A button held down (its press loop runs) keeps its selection.
        if (CXTPControl* pSelected = GetSelected(); pSelected && !pSelected->GetPressed())
            pSelected->OnMouseHover();
        return;
    }
    if (nIDEvent == XTP_TID_SHOWFULLMENUS)
    {
        if (m_nInputLock > 0)
            return;
        KillTimer(XTP_TID_SHOWFULLMENUS);
        CXTPControl* pPopuped = GetControl(m_nPopuped);
        // The popup expands only if its control is still the selected one and the cursor still
        // lies over it.
        if (pPopuped && m_nPopuped == m_nSelected)
        {
            // A timer message carries no mouse position, so the cursor is read now and turned into
            // client coordinates.
            CPoint pt;
            ::GetCursorPos(&pt);
            ScreenToClient(&pt);
            if (pPopuped->GetRect().PtInRect(pt))
                pPopuped->ExpandPopupBar();
        }
    }
}

void CXTPCommandBar::FillCommandBar(CDC* pDC)
{
    GetPaintManager()->FillCommandBar(pDC, this);
}

// An empty rcClipBox means no clipping, and every visible control is drawn.
void CXTPCommandBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    FillCommandBar(pDC);
    // The gripper: a docked bar's handle, a floating bar's caption, a popup's icon column.
    if (GetShowGripper() || m_barPosition == xtpBarFloating)
        pPaintManager->DrawCommandBarGripper(pDC, this, TRUE);
    // Captions lie on the faces drawn under them, never on a box of the last fill's colour.
    pDC->SetBkMode(TRANSPARENT);
    BOOL bFirst = TRUE;
    for (int i = 0; i < GetControlCount(); ++i)
    {
        CXTPControl* pControl = GetControl(i);
        // Hidden controls are passed over before bFirst is cleared. If the first control is hidden
        // and the second begins a group, no separator leads the bar.
        if (!pControl->IsVisible())
            continue;
        // A group's separator goes before its first control, never before the bar's first.
        if (!bFirst && pControl->GetBeginGroup())
            pPaintManager->DrawCommandBarSeparator(pDC, this, pControl, TRUE);
        bFirst = FALSE;
        CRect rcIntersect;
        if (rcClipBox.IsRectEmpty() || rcIntersect.IntersectRect(rcClipBox, pControl->GetRect()))
            pControl->Draw(pDC);
    }
    if (!m_rcMarker.IsRectEmpty())
    {
        // An I-shaped mark, inverted with the 3-D face: vertical across the row of a horizontal
        // bar, horizontal along the column of a vertical or popup bar.
        CRect rc = m_rcMarker;
        const BOOL bVertical =
            m_barPosition == xtpBarLeft || m_barPosition == xtpBarRight || m_barPosition == xtpBarPopup;
        CBrush brush(GetPaintManager()->GetColor(COLOR_3DFACE));
        CBrush* pOld = pDC->SelectObject(&brush);
        if (!bVertical)
        {
            const int x = rc.CenterPoint().x;
            // The stem stops one pixel short of the caps, because inverting the same pixels twice
            // would undo the mark. For a marker from 10 to 16 across and 0 to 22 down, x is 13:
            // the stem covers columns 12 and 13 in rows 1 to 20, the caps columns 10 to 15 in rows
            // 0 and 21.
            pDC->PatBlt(x - 1, rc.top + 1, 2, rc.Height() - 2, PATINVERT);
            pDC->PatBlt(x - 3, rc.top, 6, 1, PATINVERT);
            pDC->PatBlt(x - 3, rc.bottom - 1, 6, 1, PATINVERT);
        }
        else
        {
            const int y = rc.CenterPoint().y;
            pDC->PatBlt(rc.left + 1, y - 1, rc.Width() - 2, 2, PATINVERT);
            pDC->PatBlt(rc.left, y - 3, 1, 6, PATINVERT);
            pDC->PatBlt(rc.right - 1, y - 3, 1, 6, PATINVERT);
        }
        // The old brush goes back before the local one is destroyed, as a brush must not be
        // deleted while selected.
        pDC->SelectObject(pOld);
    }
}

void CXTPCommandBar::OnPaintBar()
{
    CPaintDC paintDC(this);
    m_pAnimation->OnPaint(&paintDC, paintDC.m_ps.rcPaint);
}

void CXTPCommandBar::DestroyBar()
{
    // Tracking, the keyboard hook and the mouse track end before the controls are removed, so they
    // do not outlast them. The window goes last, and a bar that has none skips that step.
    SetTrackingMode(FALSE);
    XTPKeyboardManager()->UnhookKeyboard(this);
    XTPMouseManager()->RemoveTrack(this);
    m_pControls->RemoveAll();
    if (m_hWnd)
        DestroyWindow();
}

LRESULT CXTPCommandBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Meaningful for mouse messages only: client coordinates for most, screen coordinates for the
    // WM_NC ones. The macros keep the sign, which is needed on monitors left of or above the
    // primary one.
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    // Comes before the switch because many of its cases return early. The context is null before
    // WM_CREATE and after WM_DESTROY.
    if (m_pToolTipContext && ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_NCMOUSEMOVE ||
                              message == WM_MOUSELEAVE))
        m_pToolTipContext->FilterToolTipMessage(this, message, wParam, lParam);
    switch (message)
    {
    case WM_MOUSEMOVE:
        OnMouseMoveBar((UINT)wParam, point);
        return 0;
    case WM_MOUSELEAVE:
        // An open popup or a tracking bar keeps its selection when the mouse leaves.
        if (m_nPopuped == -1 && !m_nTrackingMode)
            SetSelected(-1);
        return 0;
    case WM_LBUTTONDOWN:
    {
        // Tested before the press is handled, since handling it may change the controls or the
        // layout. A press off the controls goes on to the default handling.
        const BOOL bOnControl = HitTestControl(point) != nullptr;
        OnLButtonDownBar((UINT)wParam, point);
        if (bOnControl)
            return 0;
        break;
    }
    case WM_LBUTTONUP:
        if (IsCustomizeMode())
            return 0;
        if (CXTPControl* pControl = HitTestControl(point))
        {
            pControl->OnLButtonUp(point);
            return 0;
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (!IsCustomizeMode())
        {
            if (CXTPControl* pControl = HitTestControl(point))
                pControl->OnLButtonDblClk(point);
        }
        return 0;
    case WM_RBUTTONDOWN:
        if (CXTPControl* pControl = HitTestControl(point))
        {
            // The control has the first say; only when it declines, on a customizable bar in
            // customize mode, does the customize menu open for it.
            if (!pControl->OnRButtonDown(point) && IsCustomizable() && IsCustomizeMode())
            {
                SetPopuped(-1);
                SetSelected(-1);
                if (CXTPCommandBars* pCommandBars = GetCommandBars())
                {
                    pCommandBars->SetDragControl(pControl);
                    CPoint ptScreen = point;
                    ClientToScreen(&ptScreen);
                    pCommandBars->ContextMenuCustomize(pControl, ptScreen);
                }
            }
            return 0;
        }
        break;
    case WM_RBUTTONUP:
        if (!IsCustomizeMode())
        {
            if (CXTPControl* pControl = HitTestControl(point))
            {
                CWnd* pSite = GetSite();
                // The bar's site may claim the click by answering 1, and the control then does not
                // see the release. The packed client point travels as wParam.
                if (pSite && pSite->GetSafeHwnd() &&
                    pSite->SendMessage(WM_XTP_CONTROLRBUTTONUP, (WPARAM)lParam, (LPARAM)pControl) == 1)
                    return 0;
                pControl->OnRButtonUp(point);
                return 0;
            }
        }
        break;
    case WM_NCHITTEST:
        if (IsFrameCaptionBar())
        {
            // Menu titles of a bar in the frame's caption answer as the caption's menu.
            CPoint ptClient = point;
            ScreenToClient(&ptClient);
            CXTPControl* pControl = HitTestControl(ptClient);
            const XTPControlType type = pControl ? pControl->GetType() : xtpControlError;
            // Only popup controls without a positive id count as menu titles; the rest of the
            // caption bar answers as client area.
            if (pControl &&
                (type == xtpControlPopup || type == xtpControlButtonPopup || type == xtpControlSplitButtonPopup) &&
                pControl->GetID() <= 0)
                return HTMENU;
            return HTCLIENT;
        }
        break;
    case WM_NCLBUTTONDOWN:
        if (IsFrameCaptionBar())
        {
            CPoint ptClient = point;
            ScreenToClient(&ptClient);
            // Answering HTMENU makes the system report the press as a non-client one in screen
            // coordinates. It is converted and sent round again as an ordinary client press, so
            // menu titles open like other controls.
            return WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
        }
        break;
    case WM_TIMER:
        OnTimerBar((UINT_PTR)wParam);
        return 0;
    case WM_ERASEBKGND:
        // Claims the erasing is done, since the background is filled with the rest of the drawing;
        // a separate erase would flicker.
        return TRUE;
    case WM_PAINT:
        OnPaintBar();
        return 0;
    case WM_PRINTCLIENT:
        if (wParam)
        {
            CRect rcClient;
            GetClientRect(&rcClient);
            // Through a buffer, as the screen's paint: what the bar leaves undrawn (a theme's cut
            // corners) is black in print too.
            CXTPBufferDC dc(reinterpret_cast<HDC>(wParam), rcClient);
            DrawCommandBar(&dc, rcClient);
        }
        return 0;
    case WM_IDLEUPDATECMDUI:
        OnIdleUpdate();
        return 0;
    case WM_CREATE:
    {
        // The base class runs first, and -1 means the creation failed, so nothing is registered
        // that would have to be undone.
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return lResult;
        CXTPCommandBars* pCommandBars = GetCommandBars();
        if (pCommandBars && m_barPosition != xtpBarListBox)
            pCommandBars->RegisterDropTarget(this);
        if (pCommandBars)
        {
            if (!m_pToolTipContext)
            {
                m_pToolTipContext = pCommandBars->GetToolTipContext();
                // The reference is held until WM_DESTROY releases it.
                m_pToolTipContext->InternalAddRef();
            }
        }
        else if (!IsPopupBar())
        {
            // Without a manager there is no shared context, so a bar that is no popup uses the
            // framework's own tooltips, which ask OnToolHitTest.
            EnableToolTips(TRUE);
        }
        return lResult;
    }
    case WM_DESTROY:
        m_pAnimation->ResetBitmap();
        SetTrackingMode(FALSE);
        // Tips shown for a bar that does not track go with it too.
        HideKeyboardTips();
        if (CXTPCommandBars* pCommandBars = GetCommandBars())
            pCommandBars->UnregisterDropTarget(this);
        if (m_pToolTipContext)
        {
            m_pToolTipContext->CancelToolTips();
            m_pToolTipContext->InternalRelease();
            // Cleared so that later mouse messages skip the context and a window created again for
            // this bar takes a new one.
            m_pToolTipContext = nullptr;
        }
        EnableToolTips(FALSE);
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

INT_PTR CXTPCommandBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // -1 tells the framework there is no tooltip here: while customizing, off the controls, or
    // when the control has no tooltip text.
    if (IsCustomizeMode())
        return -1;
    CXTPControl* pControl = HitTestControl(point);
    if (!pControl || !pControl->IsVisible())
        return -1;
    const CString strTip = pControl->GetTooltip();
    if (strTip.IsEmpty())
        return -1;
    const INT_PTR nHit = pControl->GetID();
    CXTPToolTipContext::FillInToolInfoEx(pTI, m_hWnd, pControl->GetRect(), nHit, strTip, strTip,
                                         pControl->GetDescription(), GetImageManager());
    return nHit;
}
