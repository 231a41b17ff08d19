/*
 * Carries a control from one bar to another by holding the mouse capture and reading the thread's
 * messages itself until a release, a cancel or a lost capture. DoDragDrop sets up the drag's state
 * and clears the control and target again on the way out. In between, RunLoop turns mouse moves
 * into DragOver calls, which keep m_pTarget at the bar that accepted the control. That bar gets
 * either the drop or a leave at the end, not both, because the pointer is cleared before each of
 * these calls.
 */
#include "toolkit/commandbars/bars/XTPCustomizeDropSource.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/common/system/XTAuxData.h"

CXTPCustomizeDropSource::CXTPCustomizeDropSource(CXTPCommandBars* pCommandBars) : m_pCommandBars(pCommandBars) {}

void CXTPCustomizeDropSource::Register(CXTPCommandBar* pBar)
{
    if (m_pCommandBars)
        m_pCommandBars->RegisterDropTarget(pBar);
}

void CXTPCustomizeDropSource::Unregister(CXTPCommandBar* pBar)
{
    if (m_pCommandBars)
        m_pCommandBars->UnregisterDropTarget(pBar);
}

DROPEFFECT CXTPCustomizeDropSource::DoDragDrop(CXTPControl* pControl, BOOL bFromOutside)
{
    if (!m_pCommandBars)
        return DROPEFFECT_NONE;
    // A drag without a window to capture on ends here, before any member changes, so a failed
    // start leaves no half-set state behind.
    CWnd* pCaptureWnd = m_pCaptureWnd ? m_pCaptureWnd : m_pCommandBars->GetSite();
    const HWND hWndCapture = pCaptureWnd ? pCaptureWnd->GetSafeHwnd() : NULL;
    if (!hWndCapture)
        return DROPEFFECT_NONE;

    m_pControl = pControl;
    ::SetCapture(hWndCapture);
    m_bMove = FALSE;
    m_pTarget = nullptr;
    m_bFromOutside = bFromOutside;
    ::GetCursorPos(&m_ptStart);

    const DROPEFFECT effect = RunLoop(hWndCapture);

    // After a cancel the last target is still set and gets its leave here; after a drop RunLoop
    // has already cleared it, so this does nothing.
    LeaveTarget();
    // If another window has taken the capture meanwhile, releasing it here would take it away from
    // that window.
    if (::GetCapture() == hWndCapture)
        ::ReleaseCapture();
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    m_pControl = nullptr;
    return effect;
}

DROPEFFECT CXTPCustomizeDropSource::RunLoop(HWND hWndCapture)
{
    // The first mouse move turns this into DROPEFFECT_NONE, so a plain click, pressed and released
    // without a move, still returns kCancelled.
    DROPEFFECT result = kCancelled;
    BOOL bMoved = FALSE;
    BOOL bDrop = FALSE;
    while (!bDrop && ::GetCapture() == hWndCapture)
    {
        // The bars under the pointer repaint while it moves.
        MSG msg;
        // Windows hands out WM_PAINT only when nothing else is queued, so a steady stream of mouse
        // moves would hold painting back without this step.
        while (::PeekMessage(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
            ::DispatchMessage(&msg);
        if (!::GetMessage(&msg, NULL, 0, 0))
        {
            ::PostQuitMessage((int)msg.wParam);
            return kCancelled;
        }
        // Waiting in GetMessage also delivers sent messages, and one of those can take the
        // capture; the message just read then no longer belongs to the drag.
        if (::GetCapture() != hWndCapture)
            return kCancelled;

        switch (msg.message)
        {
        case WM_MOUSEMOVE:
        {
            // Once per drag, the control is told that it is dragged over itself, at a point in its
            // own bar's client coordinates. A control without a parent bar skips this.
            if (!bMoved)
            {
                bMoved = TRUE;
                if (CXTPCommandBar* pBar = m_pControl ? m_pControl->GetParent() : nullptr)
                {
                    CPoint ptBar = msg.pt;
                    pBar->ScreenToClient(&ptBar);
                    m_pControl->OnCustomizeDragOver(m_pControl, ptBar);
                }
            }
            m_bMove = (msg.wParam & MK_CONTROL) == 0;
            DragOver(msg.pt);
            result = DROPEFFECT_NONE;
            // A move without the left button means the release went unseen. It counts as a drop,
            // on the target DragOver has just brought up to date.
            if ((msg.wParam & MK_LBUTTON) == 0)
                bDrop = TRUE;
            break;
        }
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                return kCancelled;
            // Ctrl changes the cursor at once, without waiting for a move. The test of m_bMove
            // lets the key's auto-repeat pass without setting it again.
            if (msg.wParam == VK_CONTROL && m_bMove)
            {
                m_bMove = FALSE;
                UpdateCursor();
            }
            break;
        case WM_KEYUP:
            if (msg.wParam == VK_CONTROL && !m_bMove)
            {
                m_bMove = TRUE;
                UpdateCursor();
            }
            break;
        case WM_LBUTTONUP:
            bDrop = TRUE;
            break;
        case WM_RBUTTONDOWN:
            return kCancelled;
        default:
            ::DispatchMessage(&msg);
            break;
        }
    }
    if (!bDrop)
        return kCancelled; // the capture went
    if (!m_pTarget)
        return result;

    DROPEFFECT effect = m_bMove ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    CPoint ptDrop;
    ::GetCursorPos(&ptDrop);
    CPoint ptStart = m_ptStart;
    CXTPCommandBar* pTarget = m_pTarget;
    // Cleared before the bar handles the drop, so that LeaveTarget in DoDragDrop does not send it
    // a leave afterwards.
    m_pTarget = nullptr;
    pTarget->ScreenToClient(&ptDrop);
    // The start point is converted to the target's client coordinates too, even when the drag
    // began over another bar, so both points can be compared directly.
    pTarget->ScreenToClient(&ptStart);
    pTarget->OnCustomizeDrop(m_pControl, effect, ptStart, ptDrop);
    return effect;
}

CXTPCommandBar* CXTPCustomizeDropSource::FindTargetAt(CPoint ptScreen) const
{
    const HWND hWndAt = ::WindowFromPoint(ptScreen);
    const CArray<CXTPCommandBar*, CXTPCommandBar*>& targets = m_pCommandBars->GetDropTargets();
    for (INT_PTR i = targets.GetSize() - 1; i >= 0; --i)
    {
        CXTPCommandBar* pBar = targets[i];
        const HWND hWndBar = pBar->GetSafeHwnd();
        if (!hWndBar || !::IsWindowVisible(hWndBar))
            continue;
        CRect rcBar;
        ::GetWindowRect(hWndBar, &rcBar);
        // Lying inside the rectangle is not enough: the topmost window at the point must be the
        // bar or its child, which rules out a bar covered by another window.
        if (rcBar.PtInRect(ptScreen) && hWndAt && (hWndAt == hWndBar || ::IsChild(hWndBar, hWndAt)))
            return pBar;
    }
    return nullptr;
}

void CXTPCustomizeDropSource::DragOver(CPoint ptScreen)
{
    // The old target hears its leave before the new one hears its enter. A bar that refuses the
    // control does not become the target, so the next move over it asks again through enter.
    CXTPCommandBar* pCandidate = FindTargetAt(ptScreen);
    if (pCandidate && pCandidate == m_pTarget)
    {
        CPoint pt = ptScreen;
        m_pTarget->ScreenToClient(&pt);
        m_pTarget->OnCustomizeDragOver(m_pControl, pt);
    }
    else
    {
        LeaveTarget();
        if (pCandidate)
        {
            CPoint pt = ptScreen;
            pCandidate->ScreenToClient(&pt);
            if (pCandidate->OnCustomizeDragEnter(m_pControl, pt))
                m_pTarget = pCandidate;
        }
    }
    UpdateCursor();
}

void CXTPCustomizeDropSource::LeaveTarget()
{
    if (CXTPCommandBar* pTarget = m_pTarget)
    {
        m_pTarget = nullptr;
        pTarget->OnCustomizeDragLeave();
    }
}

void CXTPCustomizeDropSource::UpdateCursor()
{
    const CXTAuxData& data = XTAuxData();
    if (!m_pTarget)
        ::SetCursor(data.hcurDragNone);
    else if (m_bMove && !m_bFromOutside)
        ::SetCursor(data.hcurDragMove);
    else
        ::SetCursor(data.hcurDragCopy);
}
