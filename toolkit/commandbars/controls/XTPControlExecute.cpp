// Executing a control: the command, the site notification, selection, the press loop of a button
// clicked with the mouse, and the start of a customise drag.
#include "toolkit/commandbars/controls/XTPControl.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPCustomizeDropSource.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/system/XTPSoundManager.h"
#include "toolkit/common/system/XTPSystemHelpers.h"

#include <cstdlib>

// ---- executing ----

LRESULT CXTPControl::NotifySite(CWnd* pSite, UINT code, NMXTPCONTROL* pNM)
{
    // An explicit site lets a control without a parent send the window message; the command
    // routing further down still needs a parent.
    if (!pSite)
    {
        if (!m_pParent)
            return 0;
        pSite = m_pParent->GetOwnerSite();
    }
    if (!pSite || !pSite->GetSafeHwnd())
        return 0;

    // The header is filled in here, so callers set just the fields of their own notification.
    pNM->hdr.hwndFrom = NULL;
    pNM->hdr.idFrom = (UINT_PTR)m_nId;
    pNM->hdr.code = code;
    pNM->pControl = this;
    // The window message goes first, and a non-zero answer ends the matter; otherwise the
    // notification takes the MFC command route as a WM_NOTIFY.
    if (LRESULT lResult = pSite->SendMessage(WM_XTP_COMMAND, (WPARAM)m_nId, (LPARAM)pNM))
        return lResult;
    // The handler of the message may have taken the control off its bar, so the parent is tested
    // again.
    if (!m_pParent)
        return 0;

    LRESULT lResult = 0;
    AFX_NOTIFY notify = {&lResult, &pNM->hdr};
    // A handler that leaves its result at 0 looks the same to the caller as no handler at all.
    if (pSite->OnCmdMsg((UINT)m_nId, MAKELONG(code, WM_NOTIFY), &notify, nullptr))
        return lResult;
    return 0;
}

LRESULT CXTPControl::NotifySite(UINT code)
{
    NMXTPCONTROL nm = {};
    return NotifySite(nullptr, code, &nm);
}

void CXTPControl::ExecuteCommand()
{
    // A non-zero answer means that the site has dealt with the command, and WM_COMMAND is not
    // sent. The parent is tested after the call because the handler may have removed the control.
    if (NotifySite(CBN_XTP_EXECUTE) != 0 || !m_pParent)
        return;
    CWnd* pSite = m_pParent->GetSite();
    if (pSite && pSite->GetSafeHwnd())
        pSite->SendMessage(WM_COMMAND, MAKEWPARAM(m_nId, 0), 0);
}

void CXTPControl::CloseMenus(CXTPCommandBar* pRoot)
{
    if (pRoot && pRoot->IsTrackingMode())
        pRoot->OnTrackLost();
    else if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->ClosePopups();
}

void CXTPControl::OnExecute()
{
    // A command handler may drop the last other reference to this control; the guard keeps it
    // alive until the method is done.
    CXTPRefGuard hold(this);
    XTPSoundManager()->PlaySystemSound(xtpSoundMenuCommand);

    // The value 2 marks the control as pressed while its command runs. In the popup position it is
    // 0.
    m_bPressed = m_pParent && m_pParent->GetPosition() != xtpBarPopup ? 2 : 0;

    if (CXTPCommandBars* pCommandBars = GetCommandBars())
    {
        CXTPCommandBarsOptions* pOptions = pCommandBars->GetCommandBarsOptions();
        pOptions->SetCommandUsed((UINT)m_nId);
        // A command chosen from a popup also counts as a use of the control that opened the popup.
        if (CXTPControl* pOpener = m_pParent ? m_pParent->GetControlPopup() : nullptr)
            pOptions->SetCommandUsed((UINT)pOpener->GetID());
    }

    CXTPCommandBar* pRoot = m_pParent ? m_pParent->GetRootParent() : nullptr;
    BOOL bMenusClosed = FALSE;
    if (pRoot && pRoot->GetReturnCmd())
    {
        // The pointer is fetched before CloseMenus ends the tracking, and the id is stored
        // afterwards. The code that tracks the menu gets the id, and no command is sent.
        int* pReturnCmd = pRoot->GetReturnCmd();
        CloseMenus(pRoot);
        *pReturnCmd = m_nId;
        bMenusClosed = TRUE;
    }
    else
    {
        if (m_bCloseSubMenuOnClick)
        {
            // Menus close before the command runs, so that a dialog it opens does not appear among
            // open popups.
            CloseMenus(pRoot);
            bMenusClosed = TRUE;
        }
        if (m_nId != 0)
            ExecuteCommand();
    }

    // The command may have removed the control or destroyed its bar: ask for the parent again.
    if (!bMenusClosed || m_bPressed)
    {
        // Reached when menus were left open or a pressed state has to be undone; after a closed
        // menu there is nothing to refresh.
        m_bPressed = 0;
        if (m_pParent)
        {
            m_pParent->OnIdleUpdate();
            RedrawParent(FALSE);
        }
    }
}

// ---- selection ----

void CXTPControl::OnSetSelected(int bSelected)
{
    if (bSelected == m_bSelected)
        return;
    // With the popup of control 3 open, selecting control 5 at level 2 closes it, while level 1
    // leaves it open. A control's own popup stays open.
    if (bSelected >= 2 && m_pParent && m_pParent->GetPopupedIndex() != -1 && m_pParent->GetPopupedIndex() != m_nIndex)
        m_pParent->SetPopuped(-1);

    m_bSelected = bSelected;
    if (m_pParent)
        m_pParent->OnControlSelected(bSelected, this);
    // Level 1 on a disabled control skips the redraw; going back to 0 still redraws it.
    if (!(bSelected == 1 && !GetEnabled()))
        RedrawParent();
}

void CXTPControl::OnMouseHover()
{
    if (m_pParent)
        m_pParent->ClearSelection();
}

BOOL CXTPControl::OnLButtonDblClk(CPoint point)
{
    // Windows reports the second press of a fast pair as a double click, so without this every
    // other quick click would be lost.
    OnClick(FALSE, point);
    return TRUE;
}

// ---- the press loop ----

void CXTPControl::PressLoop(CRect rcPressed)
{
    // Runs a message loop of its own from press to release. It ends on the release, on loss of the
    // capture, on a quit message or when the bar vanishes. A release inside the rectangle executes
    // the control, except for a repeating one, whose commands were sent at the press and by the
    // timer.
    CXTPCommandBar* pBar = m_pParent;
    if (!pBar || !pBar->GetSafeHwnd())
        return;
    // The handle is kept apart because pBar may no longer be usable after a command.
    const HWND hWndBar = pBar->GetSafeHwnd();
    if (rcPressed.IsRectEmpty())
        rcPressed = m_rcControl;

    pBar->SetPopuped(-1);
    pBar->SetSelected(m_nIndex);
    m_bPressed = 1;
    RedrawParent(FALSE);
    CXTPRefGuard hold(this);

    const BOOL bRepeat = m_nExecuteOnPressInterval > 0;
    if (bRepeat)
    {
        ::SetTimer(hWndBar, XTP_TID_EXECUTEONPRESS, (UINT)m_nExecuteOnPressInterval, nullptr);
        // The first command goes out at the press, without waiting for an interval to pass.
        ExecuteCommand();
    }

    // A message the loop dispatches (a repeated command, above all) may destroy the bar or take
    // the control off it; from then on the bar is not touched.
    auto barVanished = [&] { return m_pParent != pBar || !::IsWindow(hWndBar); };

    BOOL bReleased = FALSE;
    BOOL bInside = TRUE; // no move seen yet
    // The command just sent may already have destroyed the bar, so this is checked before the
    // capture is taken.
    BOOL bVanished = barVanished();
    if (!bVanished)
        ::SetCapture(hWndBar);
    while (!bVanished && ::GetCapture() == hWndBar)
    {
        MSG msg;
        // GetMessage returns 0 for WM_QUIT; it is posted again so that the outer message loop ends
        // too.
        if (!::GetMessage(&msg, NULL, 0, 0))
        {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (msg.message == WM_LBUTTONUP)
        {
            bReleased = TRUE;
            break;
        }
        if (msg.message == WM_TIMER && msg.hwnd == hWndBar && msg.wParam == XTP_TID_EXECUTEONPRESS)
        {
            // Repeating pauses while the mouse is outside the rectangle; the timer runs on, and
            // commands resume when the mouse returns.
            if (m_bSelected)
                ExecuteCommand();
        }
        else if (msg.message == WM_MOUSEMOVE && msg.hwnd == hWndBar)
        {
            // The captured mouse can be left of or above the bar. The cast to short keeps such
            // values negative: 0xFFFB becomes -5, not 65531.
            const CPoint pt((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam));
            bInside = rcPressed.PtInRect(pt);
            if (bInside != (m_bSelected != 0))
            {
                m_bSelected = bInside;
                RedrawParent(FALSE);
            }
        }
        else
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        bVanished = barVanished();
    }

    ::KillTimer(hWndBar, XTP_TID_EXECUTEONPRESS);
    if (bVanished)
    {
        // The bar's window may still exist when just the control was taken off it, and then it may
        // still hold the capture.
        if (::GetCapture() == hWndBar)
            ::ReleaseCapture();
        m_bPressed = 0;
        m_bSelected = 0;
        return;
    }

    // Settled before the capture and the selection are released, since that can change
    // m_bSelected.
    const BOOL bExecute = bReleased && m_bSelected && bInside && !bRepeat;
    m_bPressed = bExecute && pBar->GetPosition() != xtpBarPopup ? 2 : 0;
    if (::GetCapture() == hWndBar)
        ::ReleaseCapture();
    // The mouse may have taken the control's own selected state in the loop while the bar still
    // names it as its selected control: clear both, or the bar keeps a selection nobody sees.
    if (m_bSelected || pBar->GetSelectedIndex() == m_nIndex)
        pBar->SetSelected(-1);
    m_bSelected = 0;
    pBar->SetLastPressed(m_nIndex);

    if (bExecute)
    {
        OnExecute();
        m_bPressed = 0;
    }
    RedrawParent(FALSE);
}

// ---- customising ----

BOOL CXTPControl::IsCustomizeMode() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars)
        return FALSE;
    // A movable control on a customizable bar follows customise mode; others answer for designer
    // mode alone.
    if (m_pParent && m_pParent->IsCustomizable() && !(m_dwFlags & xtpFlagNoMovable))
        return pCommandBars->IsCustomizeMode();
    return pCommandBars->IsDesignerMode();
}

BOOL CXTPControl::IsPointAtEdge(CPoint pt) const
{
    constexpr int kEdge = 3;
    // For a control from x = 100 to 160, the values 97 to 103 and 157 to 163 count as an edge,
    // while 104 does not.
    return pt.y >= m_rcControl.top && pt.y < m_rcControl.bottom &&
           (std::abs(pt.x - m_rcControl.left) <= kEdge || std::abs(pt.x - m_rcControl.right) <= kEdge);
}

void CXTPControl::CustomizeStartDrag(CPoint pt)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars)
        return;
    // Resizing needs the control to be the drag control already, so an earlier press must have
    // selected it.
    if (pCommandBars->GetDragControl() == this && IsCustomizeResizeAllowed() && IsPointAtEdge(pt))
    {
        CustomizeStartResize(pt);
        return;
    }

    CXTPRefGuard hold(this);
    pCommandBars->SetDragControl(this);
    CXTPCustomizeDropSource* pDropSource = pCommandBars->GetDropSource();
    const DROPEFFECT effect = pDropSource ? pDropSource->DoDragDrop(this) : CXTPCustomizeDropSource::kCancelled;
    // DROPEFFECT_NONE removes the control just as a move does; another effect, such as a copy,
    // leaves it in place.
    if (effect != DROPEFFECT_NONE && effect != DROPEFFECT_MOVE)
        return;

    // The control leaves its bar (the drop put a copy where it belongs, or nowhere).
    CXTPCommandBar* pBar = m_pParent;
    CXTPControls* pControls = m_pControls;
    if (!pControls)
        return;
    if (pBar)
    {
        pBar->SetPopuped(-1);
        pBar->SetSelected(-1);
    }
    // The index is saved because it is still needed after Remove.
    const int nIndex = m_nIndex;
    if (m_bBeginGroup)
    {
        // The group start passes to the next control, so removing B from "A | B C" leaves "A | C".
        if (CXTPControl* pNext = pControls->GetAt(nIndex + 1))
            pNext->SetBeginGroup(TRUE);
    }
    pControls->Remove(this);
    if (nIndex == 0)
    {
        // The new first control has nothing before it to be separated from. This also undoes a
        // group start just handed on from index 0.
        if (CXTPControl* pFirst = pControls->GetAt(0))
            pFirst->SetBeginGroup(FALSE);
    }
    if (pBar)
        pBar->OnRecalcLayout();
}

void CXTPControl::OnCustomizeDragOver(CXTPControl* /*pDataObject*/, CPoint /*point*/)
{
    if (m_pParent)
    {
        m_pParent->SetSelected(-1);
        m_pParent->SetPopuped(-1);
    }
}
