// The tool bar's layout (docked and floating forms), its own hide and expand buttons, painting and
// mouse handling.
#include "toolkit/commandbars/bars/XTPToolBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/bars/XTPDockContext.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/system/XTPMultiMonitor.h"

#include "platform/framework/controlbars/ControlBar.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CXTPToolBarControlButtonHide, CXTPControlButton)
IMPLEMENT_DYNCREATE(CXTPToolBarControlButtonExpand, CXTPControlPopup)

namespace
{

// The tool bar a control belongs to, through the popups it was opened from.
CXTPToolBar* FindOwningToolBar(CXTPControl* pControl)
{
    // Climbs from a control to its bar and from a popup to the control that opened it. For "Reset
    // Toolbar" the path is: the entry, its popup, the "Add or Remove Buttons" control, the expand
    // popup, the expand button, the tool bar. It depends on the SetControlPopup links that
    // BuildExpandPopup makes; a missing link ends the search with null.
    CXTPCommandBar* pBar = pControl ? pControl->GetParent() : nullptr;
    while (pBar)
    {
        if (auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, pBar))
            return pToolBar;
        CXTPControl* pPopup = pBar->GetControlPopup();
        pBar = pPopup ? pPopup->GetParent() : nullptr;
    }
    return nullptr;
}

// A bar may be moved by its user: it has a dock context and may dock somewhere or float.
constexpr DWORD kMovableFlags = 31;

} // namespace

// The expand popup's "Reset Toolbar" entry: puts the bar's original controls back. The bar resets
// once the popups are gone: resetting removes the expand button that owns the popup the entry is in.
class CXTPToolBarResetButton : public CXTPControlButton
{
    DECLARE_DYNCREATE(CXTPToolBarResetButton)

public:
    void OnExecute() override
    {
        // Looked up before ClosePopups, because the search climbs through the popups that call
        // closes.
        if (CXTPToolBar* pToolBar = FindOwningToolBar(this))
        {
            if (CXTPCommandBars* pCommandBars = pToolBar->GetCommandBars())
                pCommandBars->ClosePopups();
            // WindowProc answers this message with Reset. A bar without a window cannot receive it
            // and stays as it is.
            if (pToolBar->GetSafeHwnd())
                pToolBar->PostMessage(CXTPToolBar::WM_RESETTOOLBAR);
        }
    }
};

IMPLEMENT_DYNCREATE(CXTPToolBarResetButton, CXTPControlButton)

// ---- the hide button ----

CXTPToolBarControlButtonHide::CXTPToolBarControlButtonHide()
{
    m_controlType = xtpControlButton;
    m_dwFlags = xtpFlagSkipFocus | xtpFlagManualUpdate | xtpFlagNoMovable;
}

CSize CXTPToolBarControlButtonHide::GetSize(CDC* /*pDC*/)
{
    // The size is whatever PlaceCaptionButtons last gave the button; the layout decides it, not
    // the button.
    return GetRect().Size();
}

void CXTPToolBarControlButtonHide::Draw(CDC* pDC)
{
    GetPaintManager()->DrawSpecialControl(pDC, xtpButtonHideFloating, this, m_pParent, TRUE);
}

void CXTPToolBarControlButtonHide::OnExecute()
{
    auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, m_pParent);
    if (!pToolBar)
        return;
    // With a manager the popups close before the bar under them goes. Without one the bar hides
    // itself, and SetVisible makes the site adjust.
    if (CXTPCommandBars* pCommandBars = pToolBar->GetCommandBars())
    {
        pCommandBars->ClosePopups();
        pCommandBars->HideCommandBar(pToolBar);
    }
    else
    {
        pToolBar->SetVisible(FALSE);
    }
}

// ---- the expand button ----

CXTPToolBarControlButtonExpand::CXTPToolBarControlButtonExpand()
{
    m_controlType = xtpControlButtonPopup;
    m_dwFlags = xtpFlagLeftPopup | xtpFlagManualUpdate | xtpFlagNoMovable;
}

CSize CXTPToolBarControlButtonExpand::GetSize(CDC* /*pDC*/)
{
    // As for the hide button, the size is the rectangle the layout assigned: by
    // PlaceCaptionButtons when floating, by CalcToolBarLayout when docked.
    return GetRect().Size();
}

void CXTPToolBarControlButtonExpand::Draw(CDC* pDC)
{
    const BOOL bFloating = m_pParent && m_pParent->GetPosition() == xtpBarFloating;
    GetPaintManager()->DrawSpecialControl(pDC, bFloating ? xtpButtonExpandFloating : xtpButtonExpandToolbar, this,
                                          m_pParent, TRUE);
}

BOOL CXTPToolBarControlButtonExpand::OnSetPopup(BOOL bPopup)
{
    // Rebuilt at every opening, because the controls that fit can change with each layout.
    if (bPopup)
        BuildExpandPopup();
    return CXTPControlPopup::OnSetPopup(bPopup);
}

void CXTPToolBarControlButtonExpand::BuildExpandPopup()
{
    CXTPCommandBar* pBar = m_pParent;
    if (!pBar)
        return;
    // The popup bar is made once and refilled later. InternalRelease gives up this method's
    // reference; the one the button holds through SetCommandBar keeps the popup alive.
    if (!m_pCommandBar)
    {
        CXTPPopupBar* pPopupBar = CXTPPopupBar::CreatePopupBar(pBar->GetCommandBars());
        SetCommandBar(pPopupBar);
        pPopupBar->InternalRelease();
    }
    // The popups know their controls before they are shown, so that their entries find the bar.
    if (auto* pPopupBar = DYNAMIC_DOWNCAST(CXTPPopupBar, m_pCommandBar))
        pPopupBar->SetControlPopup(this);
    CXTPControls* pControls = m_pCommandBar->GetControls();
    pControls->RemoveAll();

    // The controls the layout hid for want of room, as they are on the bar, unless hidden otherwise
    // since (by the program, their document template or their action).
    for (int i = 0; i < pBar->GetControlCount(); ++i)
    {
        CXTPControl* pControl = pBar->GetControl(i);
        // Temporary controls are skipped because the bar's own hide and expand buttons are among
        // them and must not be offered in the popup.
        if (pControl->IsTemporary() || !(pControl->GetHideFlags() & xtpHideWrap))
            continue;
        // The argument leaves the wrap flag out of the test, so a control hidden by that flag
        // alone passes.
        if (!pControl->IsVisible(xtpHideWrap))
            continue;
        CXTPControl* pCopy = pControls->AddClone(pControl, -1, TRUE);
        // With the wrap flag still set, the copy would be as hidden in the popup as its model is
        // on the bar.
        pCopy->SetHideFlag(xtpHideWrap, FALSE);
    }

    if (pBar->IsCustomizable())
    {
        CXTPControl* pAddRemove = pControls->AddNew(xtpControlPopup, CXTPToolBar::kAddRemoveButtonsId);
        // The count includes the new entry itself: after two copied controls it is 3 and a group
        // begins; with none it is 1 and no separator heads the popup.
        pAddRemove->SetBeginGroup(pControls->GetCount() > 1);
        CXTPCommandBar* pSubBar = pAddRemove->GetCommandBar();
        // AddNew may already have given the entry a popup bar; one is made here only when it has
        // none.
        if (!pSubBar)
        {
            CXTPPopupBar* pPopupBar = CXTPPopupBar::CreatePopupBar(pBar->GetCommandBars());
            static_cast<CXTPControlPopup*>(pAddRemove)->SetCommandBar(pPopupBar);
            pPopupBar->InternalRelease();
            pSubBar = pPopupBar;
        }
        if (auto* pPopupBar = DYNAMIC_DOWNCAST(CXTPPopupBar, pSubBar))
            pPopupBar->SetControlPopup(static_cast<CXTPControlPopup*>(pAddRemove));
        pSubBar->GetControls()->Add(new CXTPToolBarResetButton, CXTPToolBar::kResetToolbarId);
    }
}

// ---- borders and own buttons ----

CRect CXTPToolBar::GetBorders()
{
    if (m_barPosition == xtpBarFloating)
        return CRect(kFloatingBorder, kFloatingBorder, kFloatingBorder, kFloatingBorder);
    CXTPPaintManager* pPaintManager = GetPaintManager();
    CRect rcBorders = pPaintManager->GetCommandBarBorders(this);
    if (m_dwStyle & CBRS_GRIPPER)
    {
        // Before the window exists the desktop's device context serves for measuring, so a layout
        // can run ahead of creation.
        CClientDC dc(m_hWnd ? this : CWnd::GetDesktopWindow());
        const CSize szGripper = pPaintManager->DrawCommandBarGripper(&dc, this, FALSE);
        // The gripper sits at the start of the bar: on top of a vertical one, at the left of a
        // horizontal one. With a left border of 1 and a gripper 7 wide, the controls of a
        // horizontal bar start at 8.
        if (XTPIsVerticalPosition(m_barPosition))
            rcBorders.top += szGripper.cy;
        else
            rcBorders.left += szGripper.cx;
    }
    return rcBorders;
}

CXTPControl* CXTPToolBar::GetHideButton() const
{
    return m_pControls->FindControl(xtpControlError, kHideButtonId, FALSE, FALSE);
}

CXTPControl* CXTPToolBar::GetExpandButton() const
{
    return m_pControls->FindControl(xtpControlError, kExpandButtonId, FALSE, FALSE);
}

// Every layout may call this, so it looks for an existing button first and adds one just once. Id
// and class must both match, so that an ordinary control with the same id is not taken for the
// bar's own. Being temporary, the button is left out of the expand popup.
CXTPControl* CXTPToolBar::EnsureOwnButton(int nId, CRuntimeClass* pClass)
{
    for (int i = 0; i < GetControlCount(); ++i)
    {
        CXTPControl* pControl = GetControl(i);
        if (pControl->GetID() == nId && pControl->IsKindOf(pClass))
            return pControl;
    }
    auto* pControl = static_cast<CXTPControl*>(pClass->CreateObject());
    return m_pControls->Add(pControl, nId, nullptr, -1, TRUE);
}

CRect CXTPToolBar::GetCaptionRect() const
{
    if (m_barPosition != xtpBarFloating || !m_hWnd)
        return CRect(0, 0, 0, 0);
    CRect rcClient;
    GetClientRect(&rcClient);
    // The height is that of the last floating layout. For a client width of 200 and a caption 15
    // high the result is (3, 3, 197, 18).
    return CRect(kFloatingBorder, kFloatingBorder, rcClient.right - kFloatingBorder,
                 kFloatingBorder + m_nCaptionHeight);
}

CRect CXTPToolBar::GetGripperRect() const
{
    if (m_barPosition > xtpBarRight || !(m_dwStyle & CBRS_GRIPPER) || !m_hWnd)
        return CRect(0, 0, 0, 0);
    CRect rcClient;
    GetClientRect(&rcClient);
    CXTPPaintManager* pPaintManager = GetPaintManager();
    const CRect rcBorders = pPaintManager->GetCommandBarBorders(const_cast<CXTPToolBar*>(this));
    CClientDC dc(const_cast<CXTPToolBar*>(this));
    const CSize szGripper = pPaintManager->DrawCommandBarGripper(&dc, const_cast<CXTPToolBar*>(this), FALSE);
    // The rectangle runs from the bar's outer edge, border included, so the cursor also changes at
    // the very edge. A left border of 1 and a gripper 7 wide give 0 to 8 over the full height. It
    // is empty when the paint manager reports a gripper of no size.
    if (XTPIsVerticalPosition(m_barPosition))
        return szGripper.cy ? CRect(0, 0, rcClient.right, rcBorders.top + szGripper.cy) : CRect(0, 0, 0, 0);
    return szGripper.cx ? CRect(0, 0, rcBorders.left + szGripper.cx, rcClient.bottom) : CRect(0, 0, 0, 0);
}

// ---- layout ----

CSize CXTPToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    return CalcToolBarLayout(nLength, dwMode);
}

// Measures the bar in either form and, with LM_COMMIT, also places its own buttons. Even a
// measuring call without LM_COMMIT may create those buttons, change their hide flags and set
// m_nCaptionHeight. The own buttons are hidden while the controls are laid out, so that they take
// no room in the rows, and shown again afterwards.
CSize CXTPToolBar::CalcToolBarLayout(int nLength, DWORD dwMode)
{
    CClientDC dc(m_hWnd ? this : CWnd::GetDesktopWindow());
    CXTPPaintManager* pPaintManager = GetPaintManager();
    const BOOL bFloating = m_barPosition == xtpBarFloating;
    const BOOL bCommit = (dwMode & LM_COMMIT) != 0;
    CRect rcBorders = GetBorders();
    if (m_barType == xtpBarTypePopup)
        UpdateShortcuts();

    CXTPControl* pHide = GetHideButton();
    CXTPControl* pExpand = GetExpandButton();
    CSize sz;
    if (bFloating)
    {
        m_nCaptionHeight = pPaintManager->DrawCommandBarGripper(&dc, this, FALSE).cy;
        // The extra pixel separates the caption from the controls: a border of 3 and a caption 15
        // high put the first row at 19.
        rcBorders.top += m_nCaptionHeight + 1;
        // The caption's buttons stay out of the controls' rows; a bar that may not close, or has
        // no expand button, keeps the button it had hidden.
        if (pHide)
            pHide->SetHideFlag(xtpHideGeneric, TRUE);
        if (pExpand)
            pExpand->SetHideFlag(xtpHideGeneric, TRUE);
        // Null for a bar that may not close, so PlaceCaptionButtons passes over it and the button
        // hidden above stays hidden.
        pHide = m_bCloseable ? EnsureOwnButton(kHideButtonId, RUNTIME_CLASS(CXTPToolBarControlButtonHide)) : nullptr;
        pExpand = m_bShowExpandButton && GetCommandBars()
                      ? EnsureOwnButton(kExpandButtonId, RUNTIME_CLASS(CXTPToolBarControlButtonExpand))
                      : nullptr;
        // A button that was only just created is not hidden yet; without this, CalcBarLayout would
        // give it a place among the controls.
        if (pHide)
            pHide->SetHideFlag(xtpHideGeneric, TRUE);
        if (pExpand)
            pExpand->SetHideFlag(xtpHideGeneric, TRUE);
        if (m_barType == xtpBarTypePopup)
        {
            // CalcPopupLayout knows nothing of the caption, so the controls and their rows are
            // moved down below it and the height grows by as much: 16 for a caption 15 high.
            const int nTop = m_nCaptionHeight + 1;
            sz = m_pControls->CalcPopupLayout(&dc, 0);
            for (int i = 0; i < GetControlCount(); ++i)
            {
                CXTPControl* pControl = GetControl(i);
                pControl->SetRect(pControl->GetRect() + CPoint(0, nTop));
                pControl->SetRowRect(pControl->GetRowRect() + CPoint(0, nTop));
            }
            sz.cy += nTop;
        }
        else
        {
            sz = m_pControls->CalcBarLayout(&dc, nLength, dwMode, rcBorders);
        }
        // A floating window never outgrows the work area it floats on: a stored bar of thousands
        // of rows, or a width of one button, would otherwise ask for a window of gigabytes.
        const CRect rcWork = XTPMultiMonitor()->GetWorkArea(m_hWnd ? this : nullptr);
        // On a work area of 1920 by 1040, a layout 24 wide and 60000 high becomes 24 by 1040. The
        // inner max keeps a negative work area size from becoming the limit.
        sz.cx = std::min<LONG>(sz.cx, std::max<LONG>(rcWork.Width(), 0));
        sz.cy = std::min<LONG>(sz.cy, std::max<LONG>(rcWork.Height(), 0));
        // Done after the size is limited, so that the buttons sit at the right edge of the window
        // as it will be.
        if (bCommit)
            PlaceCaptionButtons(sz, pHide, pExpand);
    }
    else
    {
        // The hide button belongs to the floating caption; one left from an earlier floating
        // layout must not show on the docked bar.
        if (pHide)
            pHide->SetHideFlag(xtpHideGeneric, TRUE);
        // A plain child bar also has a docked position but no dock context, so it does not count
        // as docked here and gets no expand button.
        const BOOL bDocked = m_barPosition <= xtpBarRight && m_pDockContext;
        if (m_bShowExpandButton && bDocked && m_barType != xtpBarTypePopup)
            pExpand = EnsureOwnButton(kExpandButtonId, RUNTIME_CLASS(CXTPToolBarControlButtonExpand));
        else if (pExpand)
            pExpand->SetHideFlag(xtpHideGeneric, TRUE);
        const BOOL bVert = XTPIsVerticalPosition(m_barPosition);
        CRect rcLayout = rcBorders;
        if (pExpand && bDocked && m_bShowExpandButton)
        {
            // The expand button keeps the end of the bar; the controls are laid out before it.
            pExpand->SetHideFlag(xtpHideGeneric, TRUE);
            (bVert ? rcLayout.bottom : rcLayout.right) += kExpandButtonSize;
        }
        else
        {
            // Null tells the code after the layout that there is no expand button to show or
            // place.
            pExpand = nullptr;
        }
        sz = m_barType == xtpBarTypePopup ? m_pControls->CalcPopupLayout(&dc, 0)
                                          : m_pControls->CalcBarLayout(&dc, nLength, dwMode, rcLayout);
        if (pExpand)
        {
            pExpand->SetHideFlag(xtpHideGeneric, FALSE);
            if (bCommit)
            {
                // For a horizontal bar 300 by 26 with a right border of 2, rcLayout.right is 2 +
                // 11 = 13, so the button spans 287 to 298 and the border stays free. A vertical
                // bar does the same at its bottom.
                const CRect rc = bVert ? CRect(rcBorders.left, sz.cy - rcLayout.bottom, sz.cx - rcBorders.right,
                                               sz.cy - rcLayout.bottom + kExpandButtonSize)
                                       : CRect(sz.cx - rcLayout.right, rcBorders.top,
                                               sz.cx - rcLayout.right + kExpandButtonSize, sz.cy - rcBorders.bottom);
                pExpand->SetRect(rc);
            }
        }
    }

    // A committed layout fulfils a layout waiting for idle time, so the request is dropped and the
    // bar redrawn. A measuring call leaves it pending.
    if (bCommit && (m_nIdleFlags & xtpIdleLayout))
    {
        m_nIdleFlags &= ~xtpIdleLayout;
        Redraw();
    }
    return sz;
}

// The buttons are squares as high as the caption, placed from the right. For a bar 200 wide and a
// caption 15 high, the hide button takes 182 to 197 and the expand button 167 to 182; without a
// hide button the expand button moves to the right end. Needs the m_nCaptionHeight of the current
// layout.
void CXTPToolBar::PlaceCaptionButtons(CSize szBar, CXTPControl* pHide, CXTPControl* pExpand)
{
    const int nSide = m_nCaptionHeight;
    int nRight = szBar.cx - kFloatingBorder;
    if (pHide)
    {
        pHide->SetRect(CRect(nRight - nSide, kFloatingBorder, nRight, kFloatingBorder + nSide));
        pHide->SetHideFlag(xtpHideGeneric, FALSE);
        nRight -= nSide;
    }
    if (pExpand)
    {
        CXTPCommandBars* pCommandBars = GetCommandBars();
        // Shown when the option asks for it and its left edge would not run over the left border
        // of a narrow bar.
        const BOOL bShow = pCommandBars && pCommandBars->GetCommandBarsOptions()->bShowExpandButtonAlways &&
                           nRight - nSide >= kFloatingBorder;
        pExpand->SetRect(CRect(nRight - nSide, kFloatingBorder, nRight, kFloatingBorder + nSide));
        pExpand->SetHideFlag(xtpHideGeneric, !bShow);
    }
}

void CXTPToolBar::OnRecalcLayout()
{
    if (!m_hWnd || m_bInRecalcLayout)
        return;
    // The window and frame changes below may call back into this method; the flag stops that from
    // recursing. Every branch must reach the reset at the end, or the bar would never lay itself
    // out again.
    m_bInRecalcLayout = TRUE;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (m_barPosition == xtpBarFloating)
    {
        // No width is imposed on a floating bar: length 0 with LM_MRUWIDTH asks for the width it
        // last had.
        const CSize sz = CalcDynamicLayout(0, LM_MRUWIDTH | LM_HORZ | LM_COMMIT);
        SetWindowPos(nullptr, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Redraw();
    }
    else if (pCommandBars && m_pDockBar)
    {
        // A docked bar does not size itself. It marks its dock bar for a new layout and lets the
        // frame's layout give it its place.
        m_pDockBar->DelayRecalcFrame();
        pCommandBars->RecalcFrameLayout();
        Redraw();
    }
    else
    {
        // A plain child bar keeps its width and lays its controls out in it.
        CRect rcClient;
        GetClientRect(&rcClient);
        const BOOL bVert = XTPIsVerticalPosition(m_barPosition);
        const int nLength = bVert ? rcClient.Height() : rcClient.Width();
        // A window without a size yet is laid out with 32767, wide enough that nothing is hidden
        // or wrapped for want of room. The returned size is ignored because the window keeps its
        // own.
        CalcToolBarLayout(nLength > 0 ? nLength : 32767,
                          (bVert ? LM_VERTDOCK : LM_HORZ | LM_HORZDOCK) | LM_COMMIT | LM_STRETCH);
        Redraw();
    }
    m_bInRecalcLayout = FALSE;
}

// ---- painting ----

void CXTPToolBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    CXTPCommandBar::DrawCommandBar(pDC, rcClipBox);
    if (m_barPosition != xtpBarFloating)
        return;
    // The caption's buttons lie on the caption band that the base drew with the gripper.
    for (CXTPControl* pControl : {GetHideButton(), GetExpandButton()})
    {
        if (pControl && pControl->IsVisible())
            pControl->Draw(pDC);
    }
}

// ---- keys ----

int CXTPToolBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (!m_pDockContext && nChar == VK_TAB && m_hWnd)
    {
        // A bar on a dialog hands TAB back to the dialog.
        HWND hWndParent = ::GetParent(m_hWnd);
        // GetKeyState returns a negative value while the key is down, so SHIFT+TAB looks for the
        // previous item.
        const BOOL bPrevious = ::GetKeyState(VK_SHIFT) < 0;
        HWND hWndNext = hWndParent ? ::GetNextDlgTabItem(hWndParent, m_hWnd, bPrevious) : NULL;
        if (hWndNext)
            ::SetFocus(hWndNext);
        // Keyboard tracking ends and the key counts as handled even when the dialog has no other
        // item to go to.
        SetTrackingMode(FALSE);
        return 1;
    }
    return CXTPCommandBar::OnHookKeyDown(nChar, lParam);
}

// ---- mouse ----

BOOL CXTPToolBar::IsMovable() const
{
    // The mask leaves out bit 32, which concerns hiding what does not fit, so that bit alone does
    // not make a bar movable.
    return m_pDockContext && (m_dwFlags & kMovableFlags);
}

void CXTPToolBar::OnLButtonDownBar(UINT nFlags, CPoint point)
{
    // Raises the clicked floating bar above other windows without activating it.
    if (m_barPosition == xtpBarFloating)
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Clicks on controls are the base's business; the rest of the bar, gripper and caption
    // included, starts a drag.
    if (HitTestControl(point))
    {
        CXTPCommandBar::OnLButtonDownBar(nFlags, point);
        return;
    }
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->ClosePopups();
    if (IsMovable())
    {
        // The drag gets a screen point, because client coordinates would shift as the window moves
        // with the mouse.
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        m_pDockContext->StartDrag(ptScreen);
    }
}

// Top and bottom are tested before the sides, so a corner answers HTTOP or HTBOTTOM and the bar is
// sized in one direction at a time. For a window from (100, 100) to (300, 160), y up to 102 is the
// top edge, y from 157 the bottom, and in between x from 297 is the right edge.
LRESULT CXTPToolBar::OnNcHitTestBar(CPoint ptScreen)
{
    CRect rc;
    GetWindowRect(&rc);
    constexpr int kEdge = kFloatingBorder;
    if (ptScreen.y < rc.top + kEdge)
        return HTTOP;
    if (ptScreen.y >= rc.bottom - kEdge)
        return HTBOTTOM;
    if (ptScreen.x < rc.left + kEdge)
        return HTLEFT;
    if (ptScreen.x >= rc.right - kEdge)
        return HTRIGHT;
    return -2;
}

LRESULT CXTPToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Meaningful for the mouse messages alone: client coordinates for WM_LBUTTONDBLCLK, screen
    // coordinates for WM_NCHITTEST and WM_NCLBUTTONDOWN. The macros keep the sign, which monitors
    // left of or above the primary one need.
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message)
    {
    case WM_LBUTTONDBLCLK:
        // A double click on a control goes on to the base; in customize mode none toggles the
        // docking.
        if (!HitTestControl(point) && m_pDockContext && !IsCustomizeMode())
        {
            m_pDockContext->ToggleDocking();
            return 0;
        }
        break;
    case WM_NCHITTEST:
        if (m_barPosition == xtpBarFloating && m_barType != xtpBarTypePopup)
        {
            // The edge codes answered here come back as wParam of WM_NCLBUTTONDOWN when the user
            // presses the button there.
            const LRESULT lHit = OnNcHitTestBar(point);
            if (lHit != -2)
                return lHit;
        }
        break;
    case WM_NCLBUTTONDOWN:
        // The codes from HTLEFT to HTBOTTOMRIGHT are consecutive and cover the sizing edges and
        // corners. Returning 0 without calling the base keeps Windows from starting its own sizing
        // loop beside the dock context's.
        if (wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT && m_pDockContext)
        {
            m_pDockContext->StartResize((int)wParam, point);
            return 0;
        }
        break;
    case WM_SETCURSOR:
        // The first test leaves out child windows on the bar, which set their own cursor.
        if ((HWND)wParam == m_hWnd && LOWORD(lParam) == HTCLIENT && IsMovable() && m_barPosition <= xtpBarRight)
        {
            // WM_SETCURSOR carries no position, so the cursor is asked for its own.
            CPoint pt;
            ::GetCursorPos(&pt);
            ScreenToClient(&pt);
            if (GetGripperRect().PtInRect(pt))
            {
                ::SetCursor(::LoadCursor(NULL, IDC_SIZEALL));
                // TRUE ends the handling; otherwise the default would put the class's arrow back.
                return TRUE;
            }
        }
        break;
    case WM_RESETTOOLBAR:
        Reset();
        return 0;
    case WM_DESTROY:
        // The window can go long before the object does, so the dock bar lets go of the bar here
        // as well as in the destructor. The message still goes on to the base.
        if (m_pDockBar)
            m_pDockBar->RemoveCommandBar(this);
        break;
    default:
        break;
    }
    return CXTPCommandBar::WindowProc(message, wParam, lParam);
}
