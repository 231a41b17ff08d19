/*
 * Decides, for each message the thread's WH_MOUSE hook reports, whether the tracked bars hear of
 * it, whether tracking ends and whether the message is swallowed. MouseProc passes it to
 * OnMouseMessage, which sorts the point with HitTest, the trusted windows and the input-method
 * test; a press that falls through all three goes to SendTrackLost. The bars may answer
 * OnTrackLost by calling back into RemoveTrack, so the loops that notify them work on copies or
 * read the list afresh. Mouse-leave emulation runs beside this on a window timer.
 */
#include "toolkit/common/hooks/XTPMouseManager.h"

#include "toolkit/common/drawing/XTPDrawHelpers.h"

#include <vector>

CPoint CXTPMouseManager::s_ptLastMouse(-1, -1);

// The derived part of the bar is already gone here, so nothing below may call its virtual
// functions; RemoveTrack and SetSelected only handle the pointer. GetDataNA does not create a
// manager for a thread that has none.
CXTPTrackableBar::~CXTPTrackableBar()
{
    if (CXTPMouseManager* pManager = XTPMouseManagerSlot().GetDataNA())
    {
        // Asked first because RemoveTrack clears the button-up flag even for a bar that is not
        // tracked; an idle bar's end must leave that flag alone.
        if (pManager->IsTracked(this))
            pManager->RemoveTrack(this);
        if (pManager->GetSelected() == this)
            pManager->SetSelected(nullptr);
    }
}

INT_PTR CXTPMouseManager::CTrackArray::Find(const CXTPTrackableBar* pBar) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        if (GetAt(i) == pBar)
            return i;
    }
    return -1;
}

INT_PTR CXTPMouseManager::CTrustedArray::Find(HWND hWnd) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        if (GetAt(i) == hWnd)
            return i;
    }
    return -1;
}

CXTPMouseManager::CXTPMouseManager()
{
    m_hHookMouse = ::SetWindowsHookEx(WH_MOUSE, &CXTPMouseManager::MouseProc, NULL, ::GetCurrentThreadId());
}

CXTPMouseManager::~CXTPMouseManager()
{
    if (m_hHookMouse)
        ::UnhookWindowsHookEx(m_hHookMouse);
    if (m_hWndLeave && ::IsWindow(m_hWndLeave))
        ::KillTimer(m_hWndLeave, kMouseLeaveTimer);
}

// --- tracked bars --------------------------------------------------------------------------------

void CXTPMouseManager::SetTrack(CXTPTrackableBar* pBar)
{
    if (!pBar || IsTracked(pBar))
        return;
    if (m_arrTracked.IsEmpty() && m_pSelected && m_pSelected != pBar)
        m_pSelected->ClearSelection();
    m_arrTracked.Add(pBar);
}

void CXTPMouseManager::RemoveTrack(CXTPTrackableBar* pBar)
{
    const INT_PTR nIndex = m_arrTracked.Find(pBar);
    if (nIndex >= 0)
    {
        m_arrTracked.RemoveAt(nIndex);
        if (m_arrTracked.IsEmpty())
            RefreshCursor();
    }
    m_bSwallowButtonUp = FALSE;
}

void CXTPMouseManager::SendTrackLost()
{
    // The first entry is read afresh each round because OnTrackLost may take out several bars:
    // with A and B tracked, A closing B as well leaves the list empty and B is not told here.
    while (!m_arrTracked.IsEmpty())
    {
        CXTPTrackableBar* pBar = m_arrTracked[0];
        pBar->OnTrackLost();
        // A bar that stays tracked after being told would be told for ever.
        if (IsTracked(pBar))
            RemoveTrack(pBar);
    }
}

void CXTPMouseManager::SendTrackLostUnlocked()
{
    // The oldest bar decides. With lock counts 1, 0, 0 the second and third bars are told and the
    // first stays; with 0, 1 nothing happens.
    if (m_arrTracked.IsEmpty() || m_arrTracked[0]->m_nLockRecurse <= 0)
        return;
    // Closing one bar may close others (a popup closes the popups it opened): each bar that was
    // unlocked at the start is told once, if it is still tracked when its turn comes.
    std::vector<CXTPTrackableBar*> arrUnlocked;
    for (INT_PTR i = 0; i < m_arrTracked.GetSize(); ++i)
    {
        if (m_arrTracked[i]->m_nLockRecurse == 0)
            arrUnlocked.push_back(m_arrTracked[i]);
    }
    for (CXTPTrackableBar* pBar : arrUnlocked)
    {
        if (IsTracked(pBar))
            pBar->OnTrackLost();
    }
}

void CXTPMouseManager::LockTrackRecurse(BOOL bLock)
{
    // Only bars tracked at this moment change; a bar that starts tracking after the lock keeps its
    // own count and so can stay unlocked beside locked ones.
    for (INT_PTR i = 0; i < m_arrTracked.GetSize(); ++i)
        m_arrTracked[i]->m_nLockRecurse += bLock ? 1 : -1;
}

BOOL CXTPMouseManager::IsTrackedLock(const CXTPTrackableBar* pBar) const
{
    if (m_arrTracked.IsEmpty())
        return FALSE;
    return !pBar || pBar->m_nLockRecurse > 0 || !IsTracked(pBar);
}

// IsPointInside settles the matter when it says 1 or -2; otherwise the bar is hit if the window
// under the point is a descendant of its window. IsChild is false for the window itself, so a
// point on the bar's own surface is a hit only when IsPointInside returns 1.
CXTPTrackableBar* CXTPMouseManager::HitTest(CPoint point) const
{
    HWND hWndUnder = NULL;
    BOOL bUnderKnown = FALSE;
    for (INT_PTR i = m_arrTracked.GetSize() - 1; i >= 0; --i)
    {
        CXTPTrackableBar* pBar = m_arrTracked[i];
        const HWND hWndBar = pBar->GetTrackHwnd();
        if (!hWndBar)
            continue;
        const int nInside = pBar->IsPointInside(point);
        if (nInside == 1)
            return pBar;
        if (nInside == -2)
            continue;
        if (!bUnderKnown)
        {
            hWndUnder = ::WindowFromPoint(point);
            bUnderKnown = TRUE;
        }
        if (hWndUnder && ::IsChild(hWndBar, hWndUnder))
            return pBar;
    }
    return nullptr;
}

BOOL CXTPMouseManager::PreviewTrackLost(const CXTPTrackableBar* pBar, UINT message) const
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        break;
    default:
        return FALSE;
    }
    CPoint point;
    ::GetCursorPos(&point);
    if (const CXTPTrackableBar* pBarUnder = HitTest(point))
    {
        // A press on an unlocked bar does not end tracking. On a locked bar it goes on to the
        // tests below, unless pBar is locked too.
        if (pBarUnder->m_nLockRecurse <= 0 || (pBar && pBar->m_nLockRecurse > 0))
            return FALSE;
    }
    if (m_arrTracked.IsEmpty())
        return TRUE;
    if (IsInTrustedWindow(point))
        return FALSE;
    const HWND hWndUnder = ::WindowFromPoint(point);
    if (!hWndUnder)
        return TRUE;
    return !IsImeWindow(hWndUnder);
}

// --- trusted windows -----------------------------------------------------------------------------

void CXTPMouseManager::AddTrustedWindow(HWND hWnd)
{
    if (hWnd && m_arrTrusted.Find(hWnd) < 0)
        m_arrTrusted.Add(hWnd);
}

void CXTPMouseManager::RemoveTrustedWindow(HWND hWnd)
{
    const INT_PTR nIndex = m_arrTrusted.Find(hWnd);
    if (nIndex >= 0)
        m_arrTrusted.RemoveAt(nIndex);
}

BOOL CXTPMouseManager::IsTrustedWindow(HWND hWnd) const
{
    return m_arrTrusted.Find(hWnd) >= 0;
}

BOOL CXTPMouseManager::IsInTrustedWindow(CPoint point) const
{
    for (INT_PTR i = 0; i < m_arrTrusted.GetSize(); ++i)
    {
        const HWND hWnd = m_arrTrusted[i];
        // A destroyed window's handle can stay in the list; it is passed over here.
        if (!::IsWindow(hWnd) || !::IsWindowVisible(hWnd))
            continue;
        CRect rc;
        ::GetWindowRect(hWnd, &rc);
        if (rc.PtInRect(point))
            return TRUE;
    }
    return FALSE;
}

BOOL CXTPMouseManager::IsImeWindow(HWND hWnd)
{
    return hWnd && (::GetClassLong(hWnd, GCL_STYLE) & CS_IME) != 0;
}

// --- the hook ------------------------------------------------------------------------------------

LRESULT CALLBACK CXTPMouseManager::MouseProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CXTPMouseManager* pManager = XTPMouseManagerSlot().GetDataNA();
    const HHOOK hHook = pManager ? pManager->m_hHookMouse : NULL;
    // A message merely peeked at and left in the queue comes with HC_NOREMOVE and is passed on, so
    // it is acted on when it is taken out.
    if (nCode == HC_ACTION && pManager)
    {
        const MOUSEHOOKSTRUCT* pHookStruct = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        if (pManager->OnMouseMessage((UINT)wParam, pHookStruct->pt))
            return 1;
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

BOOL CXTPMouseManager::OnMouseMessage(UINT message, CPoint point)
{
    // A new press drops a swallow still pending, so that its own button-up is delivered.
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
        m_bSwallowButtonUp = FALSE;
    if ((message == WM_LBUTTONUP || message == WM_NCLBUTTONUP) && m_bSwallowButtonUp)
    {
        m_bSwallowButtonUp = FALSE;
        return TRUE;
    }
    const BOOL bMove = message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE;
    if (bMove && !m_arrTracked.IsEmpty() && point == s_ptLastMouse)
        return TRUE;
    s_ptLastMouse = point;
    if (m_arrTracked.IsEmpty())
        return FALSE;

    if (CXTPTrackableBar* pBar = HitTest(point))
    {
        // Anything but a move on a locked bar closes the unlocked bars, unless a button-up is
        // still due to be swallowed.
        if (pBar->m_nLockRecurse > 0 && !bMove && !m_bSwallowButtonUp)
        {
            SendTrackLostUnlocked();
            // Replaces the spot just stored, so that a move reported next at the same place is not
            // taken for a repeat.
            s_ptLastMouse = CPoint(0, 0);
        }
        return FALSE;
    }
    if (IsInTrustedWindow(point) || IsImeWindow(::WindowFromPoint(point)))
        return FALSE;

    switch (message)
    {
    // Moves over a bar have returned above, so OnTrackMouseMove hears only of moves outside every
    // tracked bar and outside the windows just tested.
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    {
        // A bar may leave tracking while it hears of the move; the others still hear of it.
        std::vector<CXTPTrackableBar*> arrBars(m_arrTracked.GetData(), m_arrTracked.GetData() + m_arrTracked.GetSize());
        for (CXTPTrackableBar* pBar : arrBars)
        {
            const HWND hWndBar = pBar->GetTrackHwnd();
            if (!IsTracked(pBar) || pBar->m_nLockRecurse > 0 || !hWndBar)
                continue;
            CPoint ptClient = point;
            ::ScreenToClient(hWndBar, &ptClient);
            pBar->OnTrackMouseMove(ptClient);
        }
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        SendTrackLost();
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        if (m_nLock <= 0)
            SendTrackLost();
        break;
    default:
        break;
    }
    return FALSE;
}

void CXTPMouseManager::RefreshCursor()
{
    // Has to come before SetCursorPos: the move that follows reports an unchanged point and would
    // be swallowed as a repeat while bars track.
    s_ptLastMouse = CPoint(-1, -1);
    CPoint point;
    ::GetCursorPos(&point);
    ::SetCursorPos(point.x, point.y);
}

// --- mouse-leave emulation -----------------------------------------------------------------------

void CXTPMouseManager::TrackMouseLeave(HWND hWnd)
{
    if (hWnd == m_hWndLeave)
        return;
    const HWND hWndOld = m_hWndLeave;
    // Cleared before the synchronous WM_MOUSELEAVE, so a handler that calls back into this class
    // finds no window recorded.
    m_hWndLeave = NULL;
    if (hWndOld && ::IsWindow(hWndOld))
    {
        // Its own timer goes too, or its next tick would tell it a second time.
        ::KillTimer(hWndOld, kMouseLeaveTimer);
        ::SendMessage(hWndOld, WM_MOUSELEAVE, 0, 0);
    }
    if (!hWnd || !::IsWindow(hWnd))
        return;
    m_hWndLeave = hWnd;
    ::SetTimer(hWnd, kMouseLeaveTimer, kMouseLeavePeriod, &CXTPMouseManager::MouseLeaveTimerProc);
}

void CALLBACK CXTPMouseManager::MouseLeaveTimerProc(HWND hWnd, UINT, UINT_PTR nIDEvent, DWORD)
{
    CXTPMouseManager* pManager = XTPMouseManagerSlot().GetDataNA();
    // A tick for a window that has since been replaced, or on a thread without a manager, only
    // stops its own timer.
    if (!pManager || hWnd != pManager->m_hWndLeave)
    {
        ::KillTimer(hWnd, nIDEvent);
        return;
    }
    pManager->OnMouseLeaveTimer(hWnd);
}

void CXTPMouseManager::OnMouseLeaveTimer(HWND hWnd)
{
    if (!::IsWindow(hWnd))
    {
        ::KillTimer(hWnd, kMouseLeaveTimer);
        m_hWndLeave = NULL;
        return;
    }
    CPoint point;
    ::GetCursorPos(&point);
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    // GetParent also returns the owner of an owned popup, so WS_POPUP is tested to keep such a
    // window from being treated as a child.
    const BOOL bTopOrPopup = !::GetParent(hWnd) || (::GetWindowLong(hWnd, GWL_STYLE) & WS_POPUP);
    // A child counts only while its top-level window's application is in front.
    if (rc.PtInRect(point) && (bTopOrPopup || CXTPDrawHelpers::IsTopParentActive(hWnd)))
        return;
    ::KillTimer(hWnd, kMouseLeaveTimer);
    // One notice per request: the window is forgotten and has to call TrackMouseLeave again. The
    // message is posted, so its handler runs from the message loop, not inside the timer call.
    m_hWndLeave = NULL;
    ::PostMessage(hWnd, WM_MOUSELEAVE, 0, 0);
}

CThreadLocal<CXTPMouseManager>& XTPMouseManagerSlot()
{
    static CThreadLocal<CXTPMouseManager> slot;
    return slot;
}

CXTPMouseManager* XTPMouseManager()
{
    // GetData makes the manager, and with it the hook, when the thread has none; the hook
    // procedure, the timer and the bar's destructor use GetDataNA, which does not.
    return XTPMouseManagerSlot().GetData();
}
