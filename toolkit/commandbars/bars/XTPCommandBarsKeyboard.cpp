// The manager's keyboard side: the modal popup-menu loop, keyboard tracking moved between tool bars,
// ALT+key on the bars, the keyboard cues and the tracking notice.
#include "toolkit/commandbars/bars/XTPCommandBars.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPMenuBar.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/hooks/XTPMouseManager.h"

namespace
{

// Runs the thread's messages while the popup tracks, as a modal loop does: the pre-translation of
// the thread, no idle work.
void RunPopupLoop(CXTPPopupBar* pPopup)
{
    CXTPMouseManager* pMouseManager = XTPMouseManager();
    CWinThread* pThread = AfxGetThread();
    while (pPopup->IsTrackingMode())
    {
        MSG msg;
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
        {
            ::WaitMessage();
            continue;
        }
        // A press outside the menus ends them before it is taken, so that it reaches its window.
        if (pMouseManager->PreviewTrackLost(pPopup, msg.message))
        {
            pPopup->OnTrackLost();
            break;
        }
        // Taken without waiting: the keyboard hook may swallow the key that ends the menus.
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (msg.message == WM_QUIT)
        {
            // The loop outside ends on it too.
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (!pPopup->IsTrackingMode())
        {
            // Taking the message ended the menus (the mouse hook saw it): it goes to its window
            // once the loop is over.
            if (msg.hwnd)
                ::PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
            break;
        }
        if (msg.message == WM_KICKIDLE)
            continue;
        const BOOL bTranslated =
            pThread ? pThread->PreTranslateMessage(&msg) : CWnd::WalkPreTranslateTree(nullptr, &msg);
        if (!bTranslated)
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
}

} // namespace

int CXTPCommandBars::TrackPopupMenu(CXTPPopupBar* pPopup, UINT nFlags, int x, int y, CWnd* pWndOwner, LPCRECT lpExclude)
{
    if (!pPopup)
        return 0;
    CXTPCommandBars* pCommandBars = pPopup->GetCommandBars();
    const MSG& msgCur = AfxGetThreadState()->m_lastSentMsg;
    if (pCommandBars && msgCur.message == WM_CONTEXTMENU && GET_X_LPARAM(msgCur.lParam) == -1 &&
        GET_Y_LPARAM(msgCur.lParam) == -1)
        pCommandBars->ShowKeyboardCues(TRUE);

    if (pWndOwner)
        pPopup->SetOwner(pWndOwner);
    CWnd* pOwner = pWndOwner ? pWndOwner : pPopup->GetSite();
    if (pOwner && pOwner->GetSafeHwnd() && (pOwner->GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RTLREADING)))
        nFlags |= TPM_RIGHTALIGN;

    // The popup's modal result points into this frame only while the loop runs; the reference
    // keeps the popup while a command run from it releases the caller's.
    pPopup->InternalAddRef();
    int nCommand = 0;
    if (nFlags & TPM_RETURNCMD)
        pPopup->SetReturnCmd(&nCommand);
    pPopup->SetTrackPopupFlags(nFlags);
    pPopup->SetPopupFlags((nFlags & TPM_RIGHTALIGN) ? 3 : 2);

    CXTPMouseManager* pMouseManager = XTPMouseManager();
    const BOOL bRecurse = (nFlags & TPM_RECURSE) != 0;
    if (bRecurse)
    {
        pMouseManager->LockTrackRecurse(TRUE);
    }
    else
    {
        pMouseManager->SendTrackLost();
        ::ReleaseCapture();
    }

    const CRect rcExclude = lpExclude ? CRect(*lpExclude) : CRect();
    const BOOL bShown = pPopup->PopupWithExcludeRect(x, y, &rcExclude);
    if (bShown)
        RunPopupLoop(pPopup);

    if (bRecurse)
        pMouseManager->LockTrackRecurse(FALSE);
    pPopup->SetReturnCmd(nullptr);
    pPopup->InternalRelease();
    if (!bShown)
        return 0;
    return (nFlags & TPM_RETURNCMD) ? nCommand : 1;
}

namespace
{

// A bar the keyboard may reach: its window shows.
BOOL IsShownToolBar(const CXTPToolBar* pToolBar)
{
    return pToolBar && pToolBar->IsVisible() && pToolBar->GetSafeHwnd() && pToolBar->IsWindowVisible();
}

// The frame's menu bar, or a bar standing in its place (a ribbon is one).
BOOL IsMenuBar(const CXTPToolBar* pToolBar)
{
    return pToolBar->GetType() == xtpBarTypeMenuBar || pToolBar->IsKindOf(RUNTIME_CLASS(CXTPMenuBar));
}

} // namespace

void CXTPCommandBars::TrackByKeyboard(CXTPToolBar* pToolBar, int nSelect, BOOL bClosePopups)
{
    if (bClosePopups)
        ClosePopups();
    ShowKeyboardCues(TRUE);
    m_bKeyboardUsed = TRUE;
    pToolBar->SetTrackingMode(TRUE, FALSE, TRUE);
    if (nSelect == -1)
        nSelect = pToolBar->GetControls()->GetNext(-1, +1, TRUE, pToolBar->GetType() == xtpBarTypeMenuBar, TRUE);
    if (nSelect != -1)
        pToolBar->SetSelected(nSelect, 2);
}

BOOL CXTPCommandBars::ActivateToolBar(CXTPToolBar* pToolBar, int nDirection)
{
    if (!pToolBar)
        return FALSE;
    CXTPToolBar* pTarget = pToolBar;
    if (nDirection != 0)
    {
        if (GetCount() < 2)
            return FALSE;
        pTarget = GetAt(GetNextToolBar(FindIndex(pToolBar), nDirection));
        if (!pTarget || pTarget == pToolBar)
            return FALSE;
    }
    TrackByKeyboard(pTarget, -1, TRUE);
    return TRUE;
}

BOOL CXTPCommandBars::ProcessAccessKey(UINT nVirtKey)
{
    if (m_pOptions->nAccessKeys == xtpAccessKeysNone)
        return FALSE;
    if (nVirtKey >= VK_NUMPAD0 && nVirtKey <= VK_NUMPAD9 && !m_pOptions->bUseAltNumPadKeys)
        return FALSE;
    const UINT nChar = ::MapVirtualKey(nVirtKey, 2);
    if (!nChar)
        return FALSE;
    const BOOL bAllToolBars = m_pOptions->nAccessKeys == xtpAccessKeysToolBars;

    // The visible menu bar, else the first tool bar that tracks, else the first visible one.
    int nTarget = -1;
    for (int i = 0; i < GetCount() && nTarget == -1; ++i)
    {
        if (IsMenuBar(GetAt(i)) && IsShownToolBar(GetAt(i)))
            nTarget = i;
    }
    for (int i = 0; i < GetCount() && nTarget == -1; ++i)
    {
        if (GetAt(i)->IsTrackingMode())
            nTarget = i;
    }
    for (int i = 0; i < GetCount() && nTarget == -1 && bAllToolBars; ++i)
    {
        if (IsShownToolBar(GetAt(i)))
            nTarget = i;
    }
    if (nTarget == -1)
        return FALSE;
    if (GetAt(nTarget)->PreviewKeyboardTip(nVirtKey))
        return TRUE;

    // One search along the chain of bars: a marked letter anywhere beats a first letter, and a key
    // offered twice with the winning strength only selects.
    XTP_ACCESSKEY_SEARCH search;
    const int nBars = bAllToolBars ? GetCount() : 1;
    for (int n = 0; n < nBars; ++n)
    {
        CXTPToolBar* pToolBar = GetAt((nTarget + n) % GetCount());
        if (n > 0 && !IsShownToolBar(pToolBar))
            continue;
        const BOOL bFirstLetters =
            m_pOptions->bUseFirstLetterAccessKeys && (!IsMenuBar(pToolBar) || pToolBar->IsTrackingMode());
        pToolBar->SearchAccessKey((TCHAR)nChar, search, n == 0, bFirstLetters, TRUE);
    }
    BOOL bUnique = FALSE;
    CXTPControl* pControl = search.GetResult(bUnique);
    CXTPToolBar* pToolBar = pControl ? DYNAMIC_DOWNCAST(CXTPToolBar, pControl->GetParent()) : nullptr;
    if (!pToolBar)
        return FALSE;
    TrackByKeyboard(pToolBar, pControl->GetIndex(), !pToolBar->IsTrackingMode());
    if (bUnique && pControl->GetParent() == pToolBar)
        pControl->OnKeyboardActivate();
    return TRUE;
}

void CXTPCommandBars::ShowKeyboardCues(BOOL bShow)
{
    if (!m_pOptions->bShowKeyboardCues || m_bKeyboardCuesVisible == bShow)
        return;
    m_bKeyboardCuesVisible = bShow;
    if (!m_bCustomizeMode)
        RedrawCommandBars();
}

void CXTPCommandBars::OnTrackingModeChanged(CXTPCommandBar* pBar, int bMode)
{
    if (bMode)
        return;
    if (pBar == m_pKeyboardTipsBar)
        HideKeyboardTips();
    if (GetMouseManager()->GetTrackArray().GetSize() == 0)
    {
        m_bKeyboardUsed = FALSE;
        ShowKeyboardCues(FALSE);
    }
}
