// The popup bar's layout: rarely used items and the expand button, shortcut texts, scrolling, and
// the popup's own mouse, timer and key handling.
#include "toolkit/commandbars/popups/XTPPopupBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/hooks/XTPKeyboardManager.h"

// The runtime class made here is what GetExpandButton tests with IsKindOf to find the button among
// the popup's controls.
IMPLEMENT_DYNCREATE(CXTPPopupBarExpandButton, CXTPControlButton)

CXTPPopupBarExpandButton::CXTPPopupBarExpandButton()
{
    m_controlType = xtpControlButton;
    // 64 is no flag the controls define; the value is kept as the button always had it.
    m_dwFlags = 90;
    m_nId = CXTPPopupBar::kExpandButtonId;
}

// Measuring and drawing share DrawSpecialControl: the last argument is FALSE here to get the size
// alone and TRUE in Draw to paint.
CSize CXTPPopupBarExpandButton::GetSize(CDC* pDC)
{
    return GetPaintManager()->DrawSpecialControl(pDC, xtpButtonExpandMenu, this, m_pParent, FALSE);
}

void CXTPPopupBarExpandButton::Draw(CDC* pDC)
{
    GetPaintManager()->DrawSpecialControl(pDC, xtpButtonExpandMenu, this, m_pParent, TRUE);
}

// Reached by a click and also from OnTimerBar when the hover delay runs out. The cast yields null
// under a parent that is not a popup bar, and then nothing happens.
void CXTPPopupBarExpandButton::OnExecute()
{
    if (auto* pPopupBar = DYNAMIC_DOWNCAST(CXTPPopupBar, m_pParent))
        pPopupBar->ExpandBar();
}

// ---- shortcuts and rarely used items ----

void CXTPCommandBar::UpdateShortcuts()
{
    // Does nothing when the bar has no command bars object or automatic shortcut updating is off,
    // so texts set earlier stay as they are.
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars || !pCommandBars->GetCommandBarsOptions()->bAutoUpdateShortcuts)
        return;
    // A context menu (a popup with no bar above it) shows no shortcuts unless asked to.
    const BOOL bContext =
        GetRootParent()->IsPopupBar() && !pCommandBars->GetCommandBarsOptions()->bShowContextMenuAccelerators;
    for (int i = 0; i < GetControlCount(); ++i)
    {
        CXTPControl* pControl = GetControl(i);
        // Hidden controls and controls whose parent is another bar keep the text they have.
        if (!pControl->IsVisible() || pControl->GetParent() != this)
            continue;
        // In a context menu the text is blanked whatever the ID. Elsewhere a control without a
        // positive ID is left alone, as there is no command to look a shortcut up for.
        if (bContext)
            pControl->SetShortcutTextAuto(_T(""));
        else if (pControl->GetID() > 0)
            pControl->SetShortcutTextAuto(pCommandBars->GetShortcutText(pControl->GetID()));
    }
}

// Searches from the end, and returns null when the popup has no such button yet.
CXTPControl* CXTPPopupBar::GetExpandButton() const
{
    for (int i = GetControlCount() - 1; i >= 0; --i)
    {
        if (GetControl(i)->IsKindOf(RUNTIME_CLASS(CXTPPopupBarExpandButton)))
            return GetControl(i);
    }
    return nullptr;
}

// Decides which items are hidden as rarely used, in two passes: the first marks the candidates
// with SetExpanded and notes whether an ordinary item remains, the second sets the hide flags. The
// second needs the finished bKept, so the passes can't be merged. Afterwards m_bCollapsed tells
// whether at least one item is hidden, which CalcDynamicLayout, ExpandBar and OnHookKeyDown rely
// on.
void CXTPPopupBar::UpdateExpanding()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // With full menus there is nothing to collapse: the marks are cleared and the popup counts as
    // expanded from the start, so ExpandBar returns at once.
    if (!pCommandBars || pCommandBars->GetCommandBarsOptions()->bAlwaysShowFullMenus)
    {
        for (int i = 0; i < GetControlCount(); ++i)
            GetControl(i)->SetExpanded(FALSE);
        m_bExpanded = TRUE;
        m_bCollapsed = FALSE;
        return;
    }
    m_bCollapsed = FALSE;
    BOOL bKept = FALSE;
    for (int i = 0; i < GetControlCount(); ++i)
    {
        CXTPControl* pControl = GetControl(i);
        if (pControl->GetParent() != this)
            continue;
        // Hiding by scrolling or by an earlier collapse is disregarded here. Otherwise an item
        // hidden by the previous layout would no longer count as shown and would lose its mark on
        // the next one.
        const BOOL bShown = pControl->IsVisible(xtpHidePopup | xtpHideExpand);
        if (pCommandBars->IsControlRarelyUsed(pControl))
        {
            pControl->SetExpanded(bShown);
        }
        else
        {
            pControl->SetExpanded(FALSE);
            // The expand button must not count as a kept item, or a popup with only rarely used
            // items would collapse to the button alone.
            if (bShown && pControl->GetID() != kExpandButtonId)
                bKept = TRUE;
        }
    }
    // A popup whose items are all rarely used shows them all.
    for (int i = 0; i < GetControlCount(); ++i)
    {
        CXTPControl* pControl = GetControl(i);
        // The flag is cleared first, so that an item hidden by an earlier layout comes back once
        // the popup is expanded. With five shown items of which two are rarely used, bKept is TRUE
        // and those two are hidden; with all five rarely used, bKept stays FALSE and none is.
        pControl->SetHideFlag(xtpHideExpand, FALSE);
        if (!m_bExpanded && bKept && pControl->GetExpanded())
        {
            pControl->SetHideFlag(xtpHideExpand, TRUE);
            m_bCollapsed = TRUE;
        }
    }
}

void CXTPPopupBar::ExpandBar()
{
    // Expanding works once, and only while something is hidden, so repeated calls from the timer,
    // the keyboard or a click do no harm.
    if (m_bExpanded || !m_bCollapsed)
        return;
    m_bExpanding = TRUE;
    // Must be set before OnRecalcLayout, because UpdateExpanding reads it there to decide whether
    // to hide the marked items again.
    m_bExpanded = TRUE;
    // The open submenu and the selection are dropped before the layout moves the items they refer
    // to.
    SetPopuped(-1);
    SetSelected(-1);
    OnRecalcLayout();
    m_bExpanding = FALSE;
    if (GetCommandBars())
        CXTPCommandBars::SetMenusExpanded(TRUE);
}

// Returns the popup's whole size and places its controls on the way. A normal bar type gets a
// tool-bar row; other types get the popup layout, where hiding rarely used items has to come
// before measuring. m_bInLayout is set for the duration, so each path must reach the end to clear
// it.
CSize CXTPPopupBar::CalcDynamicLayout(int nLength, DWORD /*dwMode*/)
{
    m_bInLayout = TRUE;
    // The popup may be measured before its window exists; the desktop's DC then serves for the
    // text metrics.
    CClientDC dc(m_hWnd ? this : CWnd::GetDesktopWindow());
    CXTPPaintManager* pPaintManager = GetPaintManager();
    CXTPFontDC font(&dc, pPaintManager->GetCommandBarFont(this));
    // The final FALSE asks for the gripper's size without painting it; the height stays 0 for a
    // popup that can't be torn off.
    const int nTearOff = m_bTearOffPopup ? pPaintManager->DrawTearOffGripper(&dc, CRect(), FALSE, FALSE).cy : 0;

    CSize sz;
    if (m_barType == xtpBarTypeNormal)
    {
        UpdateShortcuts();
        CRect rcBorders = GetBorders();
        rcBorders.top += nTearOff;
        // One tool-bar row (controls that ask to wrap still start new rows), whatever length and
        // mode the caller gives; the controls are placed, or the open popup would show none.
        sz = m_pControls->CalcBarLayout(&dc, 32767, LM_COMMIT, rcBorders);
    }
    else
    {
        m_nResizeMode = 0;
        for (int i = 0; i < GetControlCount(); ++i)
        {
            CXTPControl* pControl = GetControl(i);
            if (pControl->GetType() == xtpControlGallery && pControl->IsCustomizeResizeAllowed())
                m_nResizeMode = pControl->IsCustomizeResizeAllowed();
        }
        if (!m_bExpanded)
        {
            for (int i = 0; i < GetControlCount(); ++i)
                GetControl(i)->OnBeforeLayout(0);
        }
        // Sets m_bCollapsed, which the lines below use to add, show or hide the expand button, so
        // it has to run before them and before CalcPopupLayout.
        UpdateExpanding();
        UpdateShortcuts();

        CXTPControl* pExpand = GetExpandButton();
        if (!pExpand && m_bCollapsed)
            pExpand = m_pControls->Add(new CControlExpandButton, kExpandButtonId);
        // The button is not removed when nothing is collapsed, only hidden, so that it takes no
        // part in the layout after expanding.
        if (pExpand)
            pExpand->SetHideFlag(xtpHideGeneric, !m_bCollapsed);

        sz = m_pControls->CalcPopupLayout(&dc, 0, nLength);
        if (nTearOff)
        {
            // The gripper takes the top: every item moves down by its height.
            for (int i = 0; i < GetControlCount(); ++i)
            {
                CXTPControl* pControl = GetControl(i);
                pControl->SetRect(pControl->GetRect() + CPoint(0, nTearOff));
                pControl->SetRowRect(pControl->GetRowRect() + CPoint(0, nTearOff));
            }
            sz.cy += nTearOff;
        }
        // The resize strip is added below the items and sits just above the bottom border. In mode
        // 1, with a height of 200 and a bottom border of 2, the popup becomes 211 high and the
        // strip runs from 198 to 209.
        const int nResize = m_nResizeMode == 0 ? 0 : (m_nResizeMode == 2 ? 8 : 11);
        sz.cy += nResize;
        const CRect rcBorders = GetBorders();
        m_rcResizeGripper = nResize ? CRect(rcBorders.left, sz.cy - rcBorders.bottom - nResize, sz.cx - rcBorders.right,
                                            sz.cy - rcBorders.bottom)
                                    : CRect();
        if (pExpand && m_bCollapsed)
        {
            // The expand button spans the bottom of the popup.
            CRect rc = pExpand->GetRect();
            pExpand->SetRect(CRect(rcBorders.left, rc.top, sz.cx - rcBorders.right, rc.bottom));
        }
    }
    m_rcTearOffGripper =
        nTearOff ? CRect(GetBorders().left, GetBorders().top, sz.cx - GetBorders().right, GetBorders().top + nTearOff)
                 : CRect();
    m_bInLayout = FALSE;
    return sz;
}

// ---- scrolling ----

void CXTPPopupBar::GetScrollControls(CArray<CXTPControl*, CXTPControl*>& arrControls) const
{
    for (int i = 0; i < GetControlCount(); ++i)
    {
        if (GetControl(i)->IsVisible(xtpHidePopup))
            arrControls.Add(GetControl(i));
    }
}

// Picks the run of items that fits, shows those and hides the rest. With bFromBottom FALSE it
// holds m_nFirstVisible and fills downwards; with TRUE it holds m_nLastVisible and fills upwards.
// Both members are written back, so a caller may step one of them and call again.
void CXTPPopupBar::CalcScrollLayout(BOOL bFromBottom)
{
    CArray<CXTPControl*, CXTPControl*> arrControls;
    GetScrollControls(arrControls);
    const int nCount = (int)arrControls.GetSize();
    m_rcScrollUp.SetRectEmpty();
    m_rcScrollDown.SetRectEmpty();
    if (nCount == 0)
        return;
    const CRect rcBorders = GetBorders();
    const int nTop = rcBorders.top + m_rcTearOffGripper.Height();
    const int nBottom = m_szPopup.cy - rcBorders.bottom - m_rcResizeGripper.Height();
    auto height = [&](int i) { return arrControls[i]->GetRect().Height(); };

    int nFirst = 0;
    int nLast = 0;
    if (!bFromBottom)
    {
        // Callers may step one past either end; the clamp brings the index back into range.
        nFirst = std::clamp(m_nFirstVisible, 0, nCount - 1);
        // Fill down from the first; when something is left below, its button takes room too.
        for (int nPass = 0; nPass < 2; ++nPass)
        {
            const int nLimit = nBottom - (nPass ? kScrollButtonHeight : 0);
            int y = nTop + (nFirst > 0 ? kScrollButtonHeight : 0);
            nLast = nFirst;
            // Say the room runs from 2 to 102, there are ten items 20 high and a button takes 10.
            // The first pass fits items 0 to 4, but more follow, so the second pass stops at 92
            // and leaves items 0 to 3.
            while (nLast < nCount && y + height(nLast) <= nLimit)
                y += height(nLast++);
            --nLast;
            if (nLast >= nCount - 1)
                break;
        }
        // When not even the first item fits, it is shown all the same, so the range is never
        // empty.
        nLast = std::max(nLast, nFirst);
    }
    else
    {
        nLast = std::clamp(m_nLastVisible, 0, nCount - 1);
        for (int nPass = 0; nPass < 2; ++nPass)
        {
            const int nLimit = nTop + (nPass ? kScrollButtonHeight : 0);
            int y = nBottom - (nLast < nCount - 1 ? kScrollButtonHeight : 0);
            nFirst = nLast;
            // The same filling in reverse: the second pass gives up room at the top once the first
            // has shown that items remain above.
            while (nFirst >= 0 && y - height(nFirst) >= nLimit)
                y -= height(nFirst--);
            ++nFirst;
            if (nFirst <= 0)
                break;
        }
        nFirst = std::min(nFirst, nLast);
    }
    m_nFirstVisible = nFirst;
    m_nLastVisible = nLast;

    const int nLeft = rcBorders.left;
    const int nRight = m_szPopup.cx - rcBorders.right;
    if (nFirst > 0)
        m_rcScrollUp = CRect(nLeft, nTop, nRight, nTop + kScrollButtonHeight);
    if (nLast < nCount - 1)
        m_rcScrollDown = CRect(nLeft, nBottom - kScrollButtonHeight, nRight, nBottom);
    int y = nTop + (nFirst > 0 ? kScrollButtonHeight : 0);
    for (int i = 0; i < nCount; ++i)
    {
        CXTPControl* pControl = arrControls[i];
        const BOOL bShown = i >= nFirst && i <= nLast;
        pControl->SetHideFlag(xtpHidePopup, !bShown);
        if (!bShown)
            continue;
        // Only the vertical position changes. Heights and horizontal edges are kept, which lets
        // this run again on each scroll step without a full layout.
        const CRect rc = pControl->GetRect();
        pControl->SetRect(CRect(rc.left, y, rc.right, y + rc.Height()));
        y += rc.Height();
    }
}

void CXTPPopupBar::EnsureVisible(CXTPControl* pControl)
{
    // An item that is already visible needs no scrolling, and without scrolling there is no range
    // to move.
    if (!m_bScrolling || !pControl || pControl->IsVisible())
        return;
    CArray<CXTPControl*, CXTPControl*> arrControls;
    GetScrollControls(arrControls);
    for (int i = 0; i < (int)arrControls.GetSize(); ++i)
    {
        if (arrControls[i] != pControl)
            continue;
        // An item below the range becomes the last one shown, and one above becomes the first, so
        // the list scrolls no further than needed.
        if (i > m_nLastVisible)
        {
            m_nLastVisible = i;
            CalcScrollLayout(TRUE);
        }
        else
        {
            m_nFirstVisible = i;
            CalcScrollLayout(FALSE);
        }
        Redraw();
        return;
    }
}

// ---- mouse, timers, keys ----

BOOL CXTPPopupBar::SetSelected(int nSelected, int nState)
{
    const BOOL bChanged = CXTPCommandBar::SetSelected(nSelected, nState);
    if (!GetSafeHwnd())
        return bChanged;
    CXTPControl* pSelected = GetSelected();
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // The delay starts only when the selection moves to the expand button, so moving the mouse
    // within it does not start the wait afresh. Moving the selection elsewhere stops the timer.
    if (bChanged && pSelected && !nState && pSelected->GetID() == kExpandButtonId && pCommandBars &&
        pCommandBars->GetCommandBarsOptions()->bExpandHoverDelay)
        SetTimer(kTimerExpand, 900, nullptr);
    else if (bChanged)
        KillTimer(kTimerExpand);
    return bChanged;
}

void CXTPPopupBar::OnMouseMoveBar(UINT nFlags, CPoint point)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // While the pointer is inside this popup, the parent bar's selection is put back on the
    // control that opened it, in case the pointer crossed other items on the way.
    if (rcClient.PtInRect(point) && m_pControlPopup)
    {
        if (CXTPCommandBar* pParent = m_pControlPopup->GetParent())
        {
            if (pParent->GetSelectedIndex() != m_pControlPopup->GetIndex())
                pParent->SetSelected(m_pControlPopup->GetIndex(), FALSE);
        }
    }
    if (m_bScrolling)
    {
        const BOOL bUp = m_rcScrollUp.PtInRect(point);
        const BOOL bDown = m_rcScrollDown.PtInRect(point);
        if (bUp || bDown)
        {
            SetPopuped(-1);
            // The flag keeps a running timer from being set again. SetTimer with the same ID
            // restarts the interval, so steady mouse movement would otherwise keep putting off the
            // scroll step.
            BOOL& bRunning = bUp ? m_bScrollUpTimer : m_bScrollDownTimer;
            if (!bRunning)
            {
                bRunning = TRUE;
                SetTimer(bUp ? kTimerScrollUp : kTimerScrollDown, 80, nullptr);
            }
            return;
        }
    }
    if (m_bTearOffPopup && !IsCustomizeMode() && m_rcTearOffGripper.PtInRect(point))
    {
        SetPopuped(-1);
        SetSelected(-1);
        if (!m_nTearOffTimer)
            m_nTearOffTimer = SetTimer(kTimerTearOff, 80, nullptr);
        return;
    }
    CXTPCommandBar::OnMouseMoveBar(nFlags, point);
}

void CXTPPopupBar::OnTimerBar(UINT_PTR nIDEvent)
{
    // A timer carries no pointer position, so the current one is fetched and turned into client
    // coordinates for the hit tests.
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    switch (nIDEvent)
    {
    case kTimerScrollDown:
    case kTimerScrollUp:
    {
        const BOOL bUp = nIDEvent == kTimerScrollUp;
        const CRect rcButton = bUp ? m_rcScrollUp : m_rcScrollDown;
        // Scrolling ends when the pointer leaves the button or the end is reached:
        // CalcScrollLayout then empties the button's rectangle, and the next tick stops the timer.
        if (!m_bScrolling || rcButton.IsRectEmpty() || !rcButton.PtInRect(pt))
        {
            KillTimer(nIDEvent);
            (bUp ? m_bScrollUpTimer : m_bScrollDownTimer) = FALSE;
            return;
        }
        if (bUp)
        {
            --m_nFirstVisible;
            CalcScrollLayout(FALSE);
        }
        else
        {
            ++m_nLastVisible;
            CalcScrollLayout(TRUE);
        }
        Redraw();
        return;
    }
    case kTimerTearOff:
    {
        const BOOL bHot = m_rcTearOffGripper.PtInRect(pt);
        if (bHot && !m_bTearOffSelected)
        {
            m_bTearOffSelected = TRUE;
            Redraw();
        }
        else if (!bHot && !m_bTearOffTracking)
        {
            m_bTearOffSelected = FALSE;
            KillTimer(kTimerTearOff);
            m_nTearOffTimer = 0;
            Redraw();
        }
        return;
    }
    case kTimerExpand:
        // Windows timers repeat, so this one is stopped before it acts. The selection is checked
        // again because it may have changed since the timer was set.
        KillTimer(kTimerExpand);
        if (CXTPControl* pSelected = GetSelected(); pSelected && pSelected->GetID() == kExpandButtonId)
            pSelected->OnExecute();
        return;
    default:
        CXTPCommandBar::OnTimerBar(nIDEvent);
        return;
    }
}

int CXTPPopupBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (m_bCollapsed && nChar == VK_DOWN && !IsCustomizeMode())
    {
        // A next index that is not greater than the current one means the selection would wrap:
        // from item 4 to item 0, for example. Down at the end of the list thus opens the hidden
        // items instead of returning to the top, and Ctrl+Down does so from anywhere.
        const int nNext = m_pControls->GetNext(m_nSelected, +1);
        const BOOL bWraps = m_nSelected != -1 && nNext != -1 && nNext <= m_nSelected;
        if (::GetKeyState(VK_CONTROL) < 0 || bWraps)
        {
            ExpandBar();
            return 1;
        }
    }
    return CXTPCommandBar::OnHookKeyDown(nChar, lParam);
}

void CXTPPopupBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    CXTPCommandBar::DrawCommandBar(pDC, rcClipBox);
    CXTPPaintManager* pPaintManager = GetPaintManager();
    if (m_bScrolling)
    {
        // A triangle 6 wide and 3 high in the button text colour, pointing the way it scrolls.
        const COLORREF clr = pPaintManager->GetColor(COLOR_BTNTEXT);
        for (const BOOL bUp : {TRUE, FALSE})
        {
            const CRect rc = bUp ? m_rcScrollUp : m_rcScrollDown;
            if (rc.IsRectEmpty())
                continue;
            const CPoint pt = rc.CenterPoint();
            for (int i = 0; i < 3; ++i)
            {
                const int y = bUp ? pt.y - 1 + i : pt.y + 1 - i;
                pDC->FillSolidRect(pt.x - 3 + i, y, 6 - 2 * i, 1, clr);
            }
        }
    }
    if (m_bTearOffPopup && GetControlCount() > 0)
        pPaintManager->DrawTearOffGripper(pDC, m_rcTearOffGripper, m_bTearOffSelected, TRUE);
    if (m_nResizeMode)
        pPaintManager->DrawPopupBarResizeGripper(pDC, m_rcResizeGripper, m_nResizeMode);
}

// ---- the resize drag ----

BOOL CXTPPopupBar::IsResizeGripperHit(CPoint point) const
{
    if (!m_nResizeMode || !m_rcResizeGripper.PtInRect(point))
        return FALSE;
    // Mode 2 changes the height alone, so the whole strip can be grabbed; otherwise only the
    // corner square counts.
    if (m_nResizeMode == 2)
        return TRUE;
    // The square at the trailing end (mirrored windows lay out from the right by themselves).
    return point.x >= m_rcResizeGripper.right - m_rcResizeGripper.Height();
}

void CXTPPopupBar::OnLButtonDownBar(UINT nFlags, CPoint point)
{
    if (m_bTearOffPopup && !IsCustomizeMode() && m_rcTearOffGripper.PtInRect(point))
    {
        ::SetCursor(::LoadCursor(NULL, IDC_SIZEALL));
        // Both drags work in screen coordinates, since the popup itself may change size or the
        // pointer may leave it.
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        TrackTearOff(ptScreen);
        return;
    }
    if (IsResizeGripperHit(point))
    {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        TrackResize(ptScreen);
        return;
    }
    CXTPCommandBar::OnLButtonDownBar(nFlags, point);
}

// Runs its own message loop until the button goes up, Esc ends the drag or the capture is lost.
// Sizes are computed from the starting size and pointer position, not step by step, so rounding at
// the minimum size does not add up.
void CXTPPopupBar::TrackResize(CPoint ptStart)
{
    CXTPControl* pGallery = nullptr;
    for (int i = 0; i < GetControlCount() && !pGallery; ++i)
    {
        if (GetControl(i)->GetType() == xtpControlGallery && GetControl(i)->IsCustomizeResizeAllowed())
            pGallery = GetControl(i);
    }
    if (!pGallery || !m_hWnd)
        return;
    const CSize szStart(pGallery->GetWidth(), pGallery->GetHeight());
    const BOOL bRTL = IsLayoutRTL();
    const int nMode = m_nResizeMode;
    auto resize = [&](CSize sz)
    {
        // An unchanged size skips the layout, which would otherwise run for each mouse message.
        if (sz == CSize(pGallery->GetWidth(), pGallery->GetHeight()))
            return;
        pGallery->SetWidth(sz.cx);
        pGallery->SetHeight(sz.cy);
        OnRecalcLayout();
    };

    // The drag owns the keyboard and the mouse: Esc reaches the loop, not the popup's key handling,
    // and the button-up outside the popup does not end its tracking.
    const HWND hWnd = m_hWnd;
    XTPKeyboardManager()->UnhookKeyboard(this);
    XTPMouseManager()->LockMouseMove();
    SetCapture();
    BOOL bCancelled = FALSE;
    while (::GetCapture() == hWnd)
    {
        MSG msg;
        // GetMessage returns 0 for WM_QUIT, which is posted again so that the outer message loop
        // ends too.
        if (!::GetMessage(&msg, NULL, 0, 0))
        {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (msg.message == WM_LBUTTONUP)
            break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
        {
            // The size goes back; a button still held is waited for, so that its release does
            // not land outside the popup and close it.
            resize(szStart);
            bCancelled = TRUE;
            if (::GetKeyState(VK_LBUTTON) >= 0)
                break;
            continue;
        }
        if (msg.message == WM_MOUSEMOVE)
        {
            if (bCancelled)
                continue;
            CPoint pt;
            ::GetCursorPos(&pt);
            // In a right-to-left layout the popup widens to the left: a drag from 500 to 480 gives
            // dx = 20.
            const int dx = bRTL ? ptStart.x - pt.x : pt.x - ptStart.x;
            const int dy = pt.y - ptStart.y;
            CSize sz(szStart.cx, std::max(szStart.cy + dy, pGallery->GetCustomizeMinHeight()));
            if (nMode == 1)
                sz.cx = std::max(szStart.cx + dx, pGallery->GetCustomizeMinWidth());
            resize(sz);
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    XTPMouseManager()->UnlockMouseMove();
    // Messages dispatched in the loop may have destroyed the popup, so the saved handle is tested
    // before the member is read. The keyboard hook returns only if the popup is still tracking.
    if (::IsWindow(hWnd) && m_nTrackingMode)
        XTPKeyboardManager()->HookKeyboard(this);
}
