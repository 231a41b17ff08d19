// The command bar's tracking: entering and leaving it, opening popups, the keys of a tracking bar
// and the access-key search.
#include "toolkit/commandbars/bars/XTPCommandBar.h"

#include "toolkit/commandbars/bars/XTPCommandBarAnimation.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPMenuBar.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/hooks/XTPKeyboardManager.h"
#include "toolkit/common/tooltip/XTPToolTipContext.h"

// Returns TRUE only when the bar starts or stops tracking. Going from one non-zero mode to
// another, say 1 to 2, just stores the number and returns FALSE: hooks, caret and redraw were
// dealt with on entry.
BOOL CXTPCommandBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    if (m_nTrackingMode && bMode)
    {
        m_nTrackingMode = bMode;
        return FALSE;
    }
    if (m_nTrackingMode == bMode)
        return FALSE;

    CXTPMouseManager* pMouseManager = XTPMouseManager();
    if (bMode)
    {
        CWnd* pSite = GetSite();
        // SendMessage waits, so the site has handled this before the bar counts as tracking and
        // before any key is hooked.
        if (m_barType == xtpBarTypeMenuBar && pSite && pSite->GetSafeHwnd())
            pSite->SendMessage(WM_XTP_INITMENUTRACKING, 0, (LPARAM)this);
        m_nTrackingMode = bMode;
        m_bAnimateNextPopup = !IsPopupBar();
        m_bMouseStartedTracking = !bSelectFirst && !bKeyboard;
        m_nKeyboardSelect = bKeyboard;
        if (m_bHideCaret)
        {
            // HideCaret calls add up and each needs its ShowCaret, so the window is remembered
            // until tracking ends. GetFocus gives null when another thread has the focus; the
            // site's window then stands in.
            m_hwndFocus = ::GetFocus();
            if (!m_hwndFocus && pSite)
                m_hwndFocus = pSite->GetSafeHwnd();
            if (m_hwndFocus)
                ::HideCaret(m_hwndFocus);
        }
        // The track entry and the keyboard hook are taken as a pair and given back together in the
        // branch below.
        pMouseManager->SetTrack(this);
        XTPKeyboardManager()->HookKeyboard(this);
        if (m_pToolTipContext)
            m_pToolTipContext->CancelToolTips();
        CWnd::CancelToolTips();
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        if (bSelectFirst)
        {
            const int nFirst = m_pControls->GetNext(-1, +1);
            if (nFirst != -1)
                SetSelected(nFirst, 2);
        }
        RedrawTrackingChange();
    }
    else
    {
        // Cleared before anything else, so that a nested call to stop tracking, for instance while
        // the popup closes, finds nothing left to do and returns.
        m_nTrackingMode = 0;
        m_bMouseStartedTracking = FALSE;
        m_nKeyboardSelect = 0;
        pMouseManager->RemoveTrack(this);
        XTPKeyboardManager()->UnhookKeyboard(this);
        SetPopuped(-1);
        // On leaving, bSelectFirst means the opposite: drop the selection. Escape asks for this.
        if (bSelectFirst)
            SetSelected(-1);
        if (m_hwndFocus)
        {
            // The window may have been destroyed while the bar tracked.
            if (::IsWindow(m_hwndFocus))
                ::ShowCaret(m_hwndFocus);
            m_hwndFocus = NULL;
        }
        RedrawTrackingChange();
        // Reset only when the last tracking bar has left; until then another bar may still depend
        // on it.
        if (pMouseManager->GetTrackArray().GetSize() == 0)
            pMouseManager->SetSwallowButtonUp(FALSE);
        // A bar window must not keep the focus once tracking is over. GetNextDlgTabItem answers
        // with the bar itself when the dialog has no other tab stop, and then the focus is
        // cleared.
        if (m_hWnd && ::GetFocus() == m_hWnd)
        {
            HWND hWndParent = ::GetParent(m_hWnd);
            HWND hWndNext = hWndParent ? ::GetNextDlgTabItem(hWndParent, m_hWnd, FALSE) : NULL;
            ::SetFocus(hWndNext != m_hWnd ? hWndNext : NULL);
        }
        // A lock left standing would swallow the keys of the next tracking, see OnHookKeyDown.
        m_nInputLock = 0;
    }
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->OnTrackingModeChanged(this, bMode);
    return TRUE;
}

// Does nothing on entry, because the mode is already set when it is called.
void CXTPCommandBar::RedrawTrackingChange()
{
    // A control's state redrawn as tracking ends may have started a fade; the bar shows its final
    // look at once, as before.
    if (!m_nTrackingMode && m_pAnimation->HasBarBitmap() && m_pAnimation->IsAnimationEnabled())
        Redraw();
}

// At most one popup of a bar is open, and m_nPopuped is its control's index, or -1. The old popup
// is closed before the new control is examined, so a FALSE for a missing or disabled control still
// leaves the old one closed.
BOOL CXTPCommandBar::SetPopuped(int nPopuped, BOOL bKeyboard)
{
    if (nPopuped == m_nPopuped)
        return FALSE;
    if (CXTPControl* pOpen = GetControl(m_nPopuped))
    {
        // Reset before the control is told, so that a nested SetPopuped(-1) returns at once
        // instead of closing the popup twice.
        m_nPopuped = -1;
        pOpen->OnSetPopup(FALSE);
    }
    m_nPopuped = -1;
    if (nPopuped == -1)
        return TRUE;

    CXTPControl* pControl = GetControl(nPopuped);
    if (!pControl || !pControl->GetEnabled())
        return FALSE;

    // Kept because the call below raises the mode to 2. If nothing opens, a bar that was in mode 1
    // goes back to 1.
    const int nTrackingMode = m_nTrackingMode;
    m_nPopuped = nPopuped;
    SetTrackingMode(2, FALSE, bKeyboard);
    SetSelected(nPopuped, bKeyboard);
    if (!pControl->OnSetPopup(TRUE))
    {
        // Nothing opened: the bar tracks as it did before (a DOWN on a plain button changes
        // nothing).
        m_nPopuped = -1;
        // A bar that was tracking only needs its number back. One that was not has just hooked the
        // keyboard and joined the track list, which takes the full call to undo.
        if (nTrackingMode)
            m_nTrackingMode = nTrackingMode;
        else
            SetTrackingMode(FALSE, FALSE);
        return FALSE;
    }
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // Five seconds, counted anew for each popup: setting a timer with the same id replaces the
    // running one. The timer belongs to the window, so a bar without one gets none.
    if (pCommandBars && pCommandBars->GetCommandBarsOptions()->bShowFullAfterDelay && GetSafeHwnd())
        SetTimer(XTP_TID_SHOWFULLMENUS, 5000, nullptr);
    return TRUE;
}

// Decides which pair of arrows walks through the controls. A tool bar shown as a popup counts as
// horizontal, a popup menu does not; bars docked left or right use the vertical set.
BOOL CXTPCommandBar::IsHorizontalKeys() const
{
    return m_barPosition == xtpBarTop || m_barPosition == xtpBarBottom || m_barPosition == xtpBarFloating ||
           (m_barPosition == xtpBarPopup && m_barType == xtpBarTypeNormal);
}

int CXTPCommandBar::OnHookMessage(HWND /*hWnd*/, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& /*lResult*/)
{
    if (!m_nTrackingMode)
        return 0;
    if (nMessage == WM_KEYDOWN)
        return OnHookKeyDown((UINT)wParam, lParam);
    if (nMessage == WM_MOUSEWHEEL)
    {
        // The wheel is answered with 1 even if no focused control takes it.
        CXTPControl* pSelected = GetSelected();
        if (pSelected && pSelected->IsFocused())
            pSelected->OnHookMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam),
                                        CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 1;
    }
    return 0;
}

// The order decides who gets a key: the site first, then a focused control, then Tab, Return,
// Escape and Space. Next a child window that has the focus takes the rest, and only after it come
// arrows, Home and End, key tips, access keys and the bar's own captions. Moving a step changes
// which of them wins.
int CXTPCommandBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (IsCustomizeMode() || IsFrameCaptionBar())
        return 2;
    if (m_nInputLock > 0)
        return 1;

    // The site may destroy the bar while it hears of the key; the reference keeps the object and
    // the window handle tells whether it is still there.
    InternalAddRef();
    const HWND hWndBar = m_hWnd;
    if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
    {
        XTP_COMMANDBARS_KEYDOWN keyDown = {nChar, this};
        pSite->SendMessage(WM_XTP_TRACKINGKEYDOWN, 0, (LPARAM)&keyDown);
    }
    // Must be worked out before the release, which may delete the object. A count of 1 means that
    // only the reference taken above is left, so everyone else has let go; after that no member
    // may be touched.
    const BOOL bDestroyed = hWndBar != m_hWnd || (hWndBar && !::IsWindow(hWndBar)) || m_dwRef <= 1;
    InternalRelease();
    if (bDestroyed)
        return 1;

    if (CXTPControl* pSelected = GetSelected(); pSelected && pSelected->IsFocused())
    {
        // Only 1 and 2 end the handling; with another answer the key goes on to the bar.
        const BOOL bAnswer = pSelected->OnHookKeyDown(nChar, lParam);
        if (bAnswer == 1 || bAnswer == 2)
            return bAnswer;
    }
    // The control's handler may have cost the bar its window as well.
    if (!GetSafeHwnd())
        return 1;

    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    switch (nChar)
    {
    case VK_TAB:
        if (bCtrl)
        {
            // CTRL+TAB changes the tool bar only if the outermost bar is one and has a manager;
            // otherwise it falls through and acts as a plain TAB.
            CXTPToolBar* pRootToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, GetRootParent());
            if (pRootToolBar && GetCommandBars())
            {
                GetCommandBars()->ActivateToolBar(pRootToolBar, bShift ? -1 : +1);
                return 1;
            }
        }
        ProcessSpecialKey(bShift ? xtpKeyPrev : xtpKeyNext);
        // Asked again, since the step above has moved the selection.
        if (CXTPControl* pSelected = GetSelected(); pSelected && pSelected->IsFocusable())
            pSelected->SetFocused(TRUE);
        return 1;
    case VK_RETURN:
        ProcessSpecialKey(xtpKeyReturn);
        return 1;
    case VK_ESCAPE:
        ProcessSpecialKey(xtpKeyEscape);
        return 1;
    case VK_SPACE:
        // Refused by bars other than the menu bar; the space then goes on like an ordinary
        // character.
        if (ProcessSpecialKey(xtpKeySpace))
            return 1;
        break;
    default:
        break;
    }

    // The focus is in a window inside the bar, such as an edit field: arrows and letters belong to
    // it.
    if (HWND hWndFocus = ::GetFocus(); hWndFocus && ::IsChild(m_hWnd, hWndFocus))
        return 2;

    const BOOL bRTL = IsLayoutRTL();
    if (IsHorizontalKeys())
    {
        switch (nChar)
        {
        case VK_LEFT:
            // In a right-to-left layout the next control lies to the left, so LEFT is passed on as
            // xtpKeyRight, which ProcessSpecialKey turns into xtpKeyNext.
            ProcessSpecialKey(bRTL ? xtpKeyRight : xtpKeyLeft);
            return 1;
        case VK_RIGHT:
            ProcessSpecialKey(bRTL ? xtpKeyLeft : xtpKeyRight);
            return 1;
        case VK_UP:
            ProcessSpecialKey(xtpKeyBack);
            return 1;
        case VK_DOWN:
            ProcessSpecialKey(xtpKeyPopup);
            return 1;
        default:
            break;
        }
    }
    else
    {
        switch (nChar)
        {
        case VK_LEFT:
            // In a vertical bar the side arrows open and close popups. Right-to-left mirrors this:
            // LEFT opens and RIGHT goes back.
            ProcessSpecialKey(bRTL ? xtpKeyPopup : xtpKeyBack);
            return 1;
        case VK_RIGHT:
            ProcessSpecialKey(bRTL ? xtpKeyBack : xtpKeyPopup);
            return 1;
        case VK_UP:
            ProcessSpecialKey(xtpKeyPrev);
            return 1;
        case VK_DOWN:
            ProcessSpecialKey(xtpKeyNext);
            return 1;
        default:
            break;
        }
    }
    if (nChar == VK_HOME)
    {
        ProcessSpecialKey(xtpKeyHome);
        return 1;
    }
    if (nChar == VK_END)
    {
        ProcessSpecialKey(xtpKeyEnd);
        return 1;
    }

    // Keys that type nothing find no control either; only SHIFT and CTRL go by silently.
    const UINT nCharCode = ::MapVirtualKey(nChar, 2);
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // nCharCode is 0 for keys without a character, such as F5. While tips are shown, a character
    // belongs to them and never reaches the caption search.
    if (nCharCode && !bCtrl && pCommandBars && pCommandBars->GetKeyboardTipsLevel(this) > 0)
    {
        pCommandBars->OnKeyboardTipKey(nChar);
        return 1;
    }
    // A tool bar that tracks hands the key on to the following tool bars when every tool bar
    // offers its access keys; the menu bar hands it to the manager's access keys, whose bar may
    // preview it (a ribbon's digits and tab mnemonics).
    const int nAccessKeys = pCommandBars ? pCommandBars->GetCommandBarsOptions()->nAccessKeys : xtpAccessKeysNone;
    // Only an outermost bar that is no popup hands keys on. If the manager finds no use for the
    // key, the bar still searches its own captions.
    if (nCharCode && !bCtrl && pCommandBars && !GetParentCommandBar() && m_barType != xtpBarTypePopup &&
        (nAccessKeys == xtpAccessKeysToolBars ||
         (nAccessKeys == xtpAccessKeysMenuBar && static_cast<CXTPCommandBar*>(pCommandBars->GetMenuBar()) == this)) &&
        pCommandBars->ProcessAccessKey(nChar))
        return 1;
    BOOL bUnique = FALSE;
    CXTPControl* pFound = nCharCode && !bCtrl ? FindAccelControl((TCHAR)nCharCode, bUnique) : nullptr;
    if (!pFound)
    {
        if (nChar != VK_SHIFT && nChar != VK_CONTROL)
            ::MessageBeep(0);
        return 1;
    }
    // Selected in either case, but activated only if no other control shares the key; otherwise
    // the choice is left to the user.
    SetSelected(pFound->GetIndex(), 2);
    if (bUnique)
        pFound->OnKeyboardActivate();
    return 1;
}

namespace
{

// Folds a to z only; other letters have to match exactly.
TCHAR FoldCase(TCHAR ch)
{
    return (ch >= 'a' && ch <= 'z') ? (TCHAR)(ch - 'a' + 'A') : ch;
}

// The character after the first "&" marker (none for a marker at the end or "&&"), else 0.
TCHAR MarkedKey(const CString& strCaption)
{
    // "Save &As" has its marker at 5 and gives the A at 6. In "Find&" the marker is the last
    // character, and the length test keeps the index inside the string.
    const int nAmp = strCaption.Find('&');
    if (nAmp < 0 || nAmp + 1 >= strCaption.GetLength())
        return 0;
    return strCaption[nAmp + 1];
}

} // namespace

// A marked key beats first letters altogether: with one marked match and three captions that
// merely begin with the letter, the marked control is returned and counts as unique.
CXTPControl* XTP_ACCESSKEY_SEARCH::GetResult(BOOL& bUnique) const
{
    if (pMarked)
    {
        bUnique = nMarked == 1;
        return pMarked;
    }
    bUnique = nFirstLetter == 1;
    return pFirstLetter;
}

// Goes round the controls once and adds to the counts already in search, so several calls can
// share one. The first match is kept; later ones only raise the count that decides uniqueness.
void CXTPCommandBar::SearchAccessKey(TCHAR chKey, XTP_ACCESSKEY_SEARCH& search, BOOL bFromSelected, BOOL bFirstLetters,
                                     BOOL bShownCaptionsOnly) const
{
    const TCHAR chFold = FoldCase(chKey);
    // Starting behind the selected control lets another match come before the selected one.
    const int nStart = m_pControls->GetNext(bFromSelected ? m_nSelected : -1, +1);
    if (nStart == -1)
        return;
    int nIndex = nStart;
    do
    {
        CXTPControl* pControl = GetControl(nIndex);
        const CString strCaption = pControl->GetCaption();
        if (pControl->GetEnabled() && !strCaption.IsEmpty() && (!bShownCaptionsOnly || pControl->IsCaptionVisible()))
        {
            const TCHAR chMarked = MarkedKey(strCaption);
            // A caption with a marker answers to that key alone: "E&xit" is found by X, never by
            // E.
            if (chMarked)
            {
                if (FoldCase(chMarked) == chFold && search.nMarked++ == 0)
                    search.pMarked = pControl;
            }
            else if (bFirstLetters && FoldCase(strCaption[0]) == chFold && search.nFirstLetter++ == 0)
            {
                search.pFirstLetter = pControl;
            }
        }
        const int nNext = m_pControls->GetNext(nIndex, +1);
        // Without the second test, an index that leads back to itself but is not the start would
        // keep the loop running for ever.
        if (nNext == -1 || nNext == nIndex)
            break;
        nIndex = nNext;
    } while (nIndex != nStart);
}

CXTPControl* CXTPCommandBar::FindAccelControl(TCHAR chKey, BOOL& bUnique) const
{
    XTP_ACCESSKEY_SEARCH search;
    SearchAccessKey(chKey, search);
    return search.GetResult(bUnique);
}

// The key is rewritten in stages before the final switch: left and right become previous and next,
// and some bars then turn those into back or popup. The order of the stages matters. FALSE is
// returned for a space outside the menu bar and for a key the switch does not know.
BOOL CXTPCommandBar::ProcessSpecialKey(XTPSpecialKey key)
{
    if (key == xtpKeySpace)
    {
        if (m_barType != xtpBarTypeMenuBar)
            return FALSE;
        // Popups are closed before the window's system menu opens through SC_KEYMENU. Without a
        // manager the bar ends its own tracking.
        if (CXTPCommandBars* pCommandBars = GetCommandBars())
            pCommandBars->ClosePopups();
        else
            OnTrackLost();
        if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
            pSite->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, ' ');
        return TRUE;
    }
    if (key == xtpKeyLeft)
        key = xtpKeyPrev;
    if (key == xtpKeyRight)
        key = xtpKeyNext;
    // Moving through the controls leaves the tips, whichever bar shows them.
    if (CXTPCommandBars* pCommandBars = GetCommandBars(); pCommandBars && (key == xtpKeyNext || key == xtpKeyPrev))
        pCommandBars->HideKeyboardTips();

    const BOOL bPopupToolBar = m_barPosition == xtpBarPopup && m_barType == xtpBarTypeNormal;
    CXTPControl* pSelected = GetSelected();
    // With a popup open in a popup tool bar, next is swallowed and previous closes the popup
    // instead of moving.
    if (bPopupToolBar && pSelected && pSelected->GetPopuped())
    {
        if (key == xtpKeyNext)
            return TRUE;
        if (key == xtpKeyPrev)
            key = xtpKeyBack;
    }
    // A bar docked at the top has nothing to go back to, so UP opens the selected popup just as
    // DOWN does.
    if (key == xtpKeyBack && m_nPopuped == -1 && (!GetParentCommandBar() || bPopupToolBar) && pSelected &&
        pSelected->GetEnabled() && DYNAMIC_DOWNCAST(CXTPControlPopup, pSelected) && pSelected->GetCommandBar())
    {
        key = xtpKeyPopup;
    }

    // These bars can have several rows, so UP and DOWN move between rows while no popup is open.
    if ((bPopupToolBar || m_barPosition == xtpBarFloating) && m_nPopuped == -1 &&
        (key == xtpKeyBack || key == xtpKeyPopup))
    {
        if (!pSelected)
        {
            // With nothing selected, DOWN starts at the first control and UP at the last.
            const int nIndex = key == xtpKeyPopup ? m_pControls->GetNext(-1, +1) : m_pControls->GetNext(-1, -1);
            if (nIndex != -1)
                SetSelected(nIndex, key == xtpKeyPopup ? 2 : 3);
            return TRUE;
        }
        // The row above or below: its first control that overlaps the selected one horizontally,
        // else its last one.
        const CRect rcSelected = pSelected->GetRect();
        const int nDirection = key == xtpKeyPopup ? +1 : -1;
        int nRowTop = INT_MIN;
        CXTPControl* pTarget = nullptr;
        CXTPControl* pRowEnd = nullptr;
        // Walks away from the selected control, passing over its own row. The first control beyond
        // it fixes nRowTop, and the walk stops at the next different top.
        for (int i = pSelected->GetIndex() + nDirection; i >= 0 && i < GetControlCount(); i += nDirection)
        {
            CXTPControl* pControl = GetControl(i);
            if (!pControl->IsVisible() || (pControl->GetFlags() & xtpFlagSkipFocus))
                continue;
            const CRect rc = pControl->GetRect();
            const BOOL bOtherRow = nDirection > 0 ? rc.top >= rcSelected.bottom : rc.bottom <= rcSelected.top;
            if (!bOtherRow)
                continue;
            if (nRowTop == INT_MIN)
                nRowTop = rc.top;
            else if (rc.top != nRowTop)
                break;
            if (!pRowEnd || pControl->GetIndex() > pRowEnd->GetIndex())
                pRowEnd = pControl;
            // With the selected control spanning 40 to 60 and the new row holding 0 to 30, 30 to
            // 55 and 55 to 90, the last two overlap and the lower index, 30 to 55, wins. Indexes
            // are compared because an upward walk meets the row from its end.
            if (rc.left < rcSelected.right && rc.right > rcSelected.left &&
                (!pTarget || pControl->GetIndex() < pTarget->GetIndex()))
                pTarget = pControl;
        }
        if (!pTarget)
            pTarget = pRowEnd;
        if (pTarget)
            SetSelected(pTarget->GetIndex(), key == xtpKeyPopup ? 2 : 3);
        return TRUE;
    }

    switch (key)
    {
    case xtpKeyNext:
        SetSelected(m_pControls->GetNext(m_nSelected, +1), 2);
        return TRUE;
    case xtpKeyPrev:
        SetSelected(m_pControls->GetNext(m_nSelected, -1), 3);
        return TRUE;
    case xtpKeyBack:
        if (m_nPopuped != -1)
        {
            SetPopuped(-1);
            // The bar goes on tracking, its mode back from 2 to 1.
            SetTrackingMode(TRUE, FALSE, TRUE);
        }
        return TRUE;
    case xtpKeyPopup:
        if (pSelected && !pSelected->GetPopuped())
        {
            pSelected->OnSetSelected(2);
            SetPopuped(pSelected->GetIndex(), TRUE);
        }
        return TRUE;
    case xtpKeyEscape:
        // Tips are left one level at a time, from 3 to 2 for example, before Escape ends any
        // tracking.
        if (const int nLevel = GetKeyboardTipsLevel(); nLevel > 1)
        {
            GetCommandBars()->ShowKeyboardTips(this, nLevel - 1);
            return TRUE;
        }
        // The parent is put back to mode 1 before this bar leaves, so Escape closes one level and
        // the keys go on working in the bar above.
        if (CXTPCommandBar* pParent = GetParentCommandBar())
            pParent->SetTrackingMode(TRUE, FALSE, TRUE);
        SetTrackingMode(FALSE, TRUE, FALSE);
        return TRUE;
    case xtpKeyReturn:
        if (pSelected)
        {
            pSelected->OnSetSelected(2);
            pSelected->OnClick(TRUE);
        }
        return TRUE;
    case xtpKeyHome:
        // Index -1 stands for no control: a step forward from it gives the first one, a step back
        // the last.
        SetSelected(m_pControls->GetNext(-1, +1), 2);
        return TRUE;
    case xtpKeyEnd:
        SetSelected(m_pControls->GetNext(-1, -1), 3);
        return TRUE;
    default:
        return FALSE;
    }
}
