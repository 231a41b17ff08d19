/*
 * Ties a control to the popup bar it opens and turns clicks, hovering, selection and customise
 * drags into opening, closing or executing. The handlers do not open the bar themselves: they ask
 * the parent bar through SetPopuped, with this control's index, or -1 for none. OnSetPopup does
 * the opening and closing and keeps m_bPopup, which the handlers read to tell a first click from a
 * second. For a split button m_bEnabled matters too: 4 keeps the popup shut, 5 keeps a click from
 * executing the command.
 */
#include "toolkit/commandbars/controls/XTPControlPopup.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/hooks/XTPShadowManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

IMPLEMENT_SERIAL(CXTPControlPopup, CXTPControlButton, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

CXTPControlPopup::CXTPControlPopup()
{
    m_controlType = xtpControlPopup;
}

CXTPControlPopup::~CXTPControlPopup()
{
    // Besides dropping the reference, this clears the bar's pointer back to this control, which a
    // bar shared with other controls would otherwise keep.
    SetCommandBar(nullptr);
}

void CXTPControlPopup::SetCommandBar(CXTPCommandBar* pBar)
{
    // The new reference is taken before the old one is dropped. Setting the bar the control
    // already has goes from one reference to two and back to one, and the bar survives.
    if (pBar)
        pBar->InternalAddRef();
    // A popup bar finds its manager and site through the control that opens it; a bar shared by
    // several controls keeps the first.
    if (auto* pOld = DYNAMIC_DOWNCAST(CXTPPopupBar, m_pCommandBar); pOld && pOld->GetControlPopup() == this)
        pOld->SetControlPopup(nullptr);
    if (m_pCommandBar)
        m_pCommandBar->InternalRelease();
    m_pCommandBar = pBar;
    if (auto* pNew = DYNAMIC_DOWNCAST(CXTPPopupBar, pBar); pNew && !pNew->GetControlPopup())
        pNew->SetControlPopup(this);
}

void CXTPControlPopup::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControlButton::Copy(pControl, bRecursive);
    auto* pPopup = DYNAMIC_DOWNCAST(CXTPControlPopup, pControl);
    // A source that is no popup leaves the present bar as it is; copying from itself has nothing
    // to change.
    if (!pPopup || pPopup == this)
        return;
    CXTPCommandBar* pSource = pPopup->m_pCommandBar;
    if (bRecursive && pSource)
    {
        // The clone arrives with a reference that belongs to this method. SetCommandBar adds the
        // control's own, so the first is given back and the control alone holds the clone.
        CXTPCommandBar* pClone = pSource->Clone(bRecursive);
        SetCommandBar(pClone);
        if (pClone)
            pClone->InternalRelease();
    }
    else
    {
        SetCommandBar(pSource);
    }
}

BOOL CXTPControlPopup::Compare(CXTPControl* pOther)
{
    if (!CXTPControlButton::Compare(pOther))
        return FALSE;
    auto* pPopup = DYNAMIC_DOWNCAST(CXTPControlPopup, pOther);
    if (!pPopup)
        return FALSE;
    // The bars are compared only when both sides have one; a popup with a bar and one without
    // still count as equal.
    if (m_pCommandBar && pPopup->m_pCommandBar)
        return m_pCommandBar->GetControls()->Compare(pPopup->m_pCommandBar->GetControls());
    return TRUE;
}

BOOL CXTPControlPopup::IsAncestorOf(CXTPControl* pControl) const
{
    // The target is the bar pControl opens, not the bar it sits on. A control without a popup bar
    // is therefore below nothing.
    CXTPCommandBar* pTarget = pControl ? pControl->GetCommandBar() : nullptr;
    if (!pTarget || !m_pCommandBar)
        return FALSE;
    if (pTarget == m_pCommandBar)
        return TRUE;
    // The chain of popups below may lead back to itself; a bar met before is not searched again.
    CArray<CXTPCommandBar*, CXTPCommandBar*> arrSeen;
    // The search keeps its own stack instead of recursing. If this control opens A, A leads to B
    // and B to C, a search for C takes A and stacks B, then takes B and finds C among its
    // controls.
    CArray<CXTPCommandBar*, CXTPCommandBar*> arrPending;
    arrPending.Add(m_pCommandBar);
    while (arrPending.GetSize() > 0)
    {
        CXTPCommandBar* pBar = arrPending[arrPending.GetSize() - 1];
        arrPending.RemoveAt(arrPending.GetSize() - 1);
        BOOL bSeen = FALSE;
        for (INT_PTR i = 0; i < arrSeen.GetSize(); ++i)
            bSeen = bSeen || arrSeen[i] == pBar;
        if (bSeen)
            continue;
        arrSeen.Add(pBar);
        CXTPControls* pControls = pBar->GetControls();
        for (int i = 0; i < pControls->GetCount(); ++i)
        {
            CXTPCommandBar* pSub = pControls->GetAt(i)->GetCommandBar();
            if (!pSub)
                continue;
            if (pSub == pTarget)
                return TRUE;
            arrPending.Add(pSub);
        }
    }
    return FALSE;
}

// ---- opening and closing ----

BOOL CXTPControlPopup::OnSetPopup(BOOL bPopup)
{
    // These tests come before any state changes, so a refused call leaves m_bPopup as it was.
    if (!m_pCommandBar || (m_controlType == xtpControlSplitButtonPopup && m_bEnabled == 4) || !m_pParent ||
        !m_pParent->GetSafeHwnd())
        return FALSE;

    // Set before the redraws below, so that the control is painted in its new state while the bar
    // opens or closes.
    m_bPopup = bPopup;
    if (!bPopup)
    {
        m_pCommandBar->SetTrackingMode(FALSE);
        RedrawParent();
        return TRUE;
    }

    RedrawParent();
    // The popup copies the screen under it: what lies there is drawn first.
    if (CWnd* pSite = m_pParent->GetSite(); pSite && pSite->GetSafeHwnd())
        pSite->UpdateWindow();
    m_pParent->UpdateWindow();
    // A bar that is tracking already counts as opened and is not popped up a second time.
    if (m_pCommandBar->IsTrackingMode())
        return TRUE;
    // The second argument tells the bar whether the parent is being driven by the keyboard. When
    // the bar does not open, m_bPopup is taken back so that the next click tries again instead of
    // closing.
    if (!m_pCommandBar->Popup(this, m_pParent->GetKeyboardSelect() != 0))
    {
        m_bPopup = FALSE;
        return FALSE;
    }
    UpdateShadow();
    return TRUE;
}

void CXTPControlPopup::OnKeyboardActivate()
{
    if (!m_pCommandBar || !m_pParent)
    {
        CXTPControlButton::OnKeyboardActivate();
        return;
    }
    m_pParent->SetPopuped(m_nIndex, TRUE);
}

void CXTPControlPopup::OnClick(BOOL bKeyboard, CPoint pt)
{
    if (!m_pCommandBar)
    {
        CXTPControlButton::OnClick(bKeyboard, pt);
        return;
    }
    if (!GetEnabled() || !m_pParent)
        return;

    // In customise mode the control is picked up before any branch below returns, so each way out
    // leaves it as the drag control.
    CXTPCommandBars* pCommandBars = GetCommandBars();
    const BOOL bCustomize = pCommandBars && pCommandBars->IsCustomizeMode();
    if (bCustomize)
        pCommandBars->SetDragControl(this);

    // A second click on an open title ends the parent's tracking and so closes the menu. On a
    // parent in popup position the click goes on below instead and asks for the popup again.
    if (m_bPopup && m_pParent->GetPosition() != xtpBarPopup)
    {
        m_pParent->SetTrackingMode(FALSE);
        if (bCustomize)
            CustomizeStartDrag(pt);
        return;
    }

    if (m_controlType == xtpControlSplitButtonPopup && !bCustomize)
    {
        // The keyboard has no point to test, so the command part is preferred and the popup opens
        // only when that part is disabled.
        if (bKeyboard)
        {
            if (m_bEnabled == 5)
                m_pParent->SetPopuped(m_nIndex, TRUE);
            else
                OnExecute();
            return;
        }
        // A disabled command part (5) opens the popup wherever the click lands.
        const CRect rcCommand = GetPaintManager()->GetSplitButtonCommandRect(this);
        if (rcCommand.PtInRect(pt) && m_bEnabled != 5)
        {
            // On a popup bar the command waits for the button to be released, in OnLButtonUp.
            // Stopping the hover timer keeps OnMouseHover from opening the sub-menu in between.
            if (m_pParent->IsPopupBar())
                m_pParent->KillTimer(XTP_TID_HOVER);
            else
                PressLoop(rcCommand);
            return;
        }
        if (m_bEnabled == 4)
            return;
    }

    // A bar that may not be customised stays closed; its control can still be dragged.
    if (bCustomize && !m_pCommandBar->IsCustomizable())
    {
        CustomizeStartDrag(pt);
        return;
    }
    m_pParent->SetPopuped(m_nIndex, bKeyboard);
    if (bCustomize)
        CustomizeStartDrag(pt);
}

void CXTPControlPopup::OnLButtonUp(CPoint point)
{
    if (!m_pCommandBar)
    {
        CXTPControlButton::OnLButtonUp(point);
        return;
    }
    // Only the part left of the drop-down strip executes. With a right edge at 200 and a strip of
    // 12, x = 187 executes and x = 188 does not.
    if (m_controlType == xtpControlSplitButtonPopup && m_pParent && m_pParent->IsPopupBar() &&
        point.x < m_rcControl.right - GetPaintManager()->m_nSplitButtonPopupWidth && m_bEnabled != 5 && GetEnabled())
    {
        OnExecute();
    }
}

BOOL CXTPControlPopup::OnLButtonDblClk(CPoint point)
{
    if (!m_pCommandBar || (m_controlType != xtpControlPopup && m_controlType != xtpControlButtonPopup) || !m_pParent)
        return CXTPControlButton::OnLButtonDblClk(point);

    // OnClick on an open popup would close it, so it is called only for a closed one. The default
    // item is then looked for in the open bar, and without one the bar is expanded.
    if (!m_bPopup)
        OnClick(FALSE, point);
    auto* pPopupBar = DYNAMIC_DOWNCAST(CXTPPopupBar, m_pCommandBar);
    if (m_bPopup && pPopupBar)
    {
        const int nDefault = pPopupBar->GetDefaultItem(TRUE);
        if (CXTPControl* pDefault = pPopupBar->GetControl(nDefault))
            pDefault->OnExecute();
        else
            pPopupBar->ExpandBar();
    }
    return TRUE;
}

void CXTPControlPopup::OnMouseMove(CPoint point)
{
    if (m_controlType == xtpControlSplitButtonPopup && m_pCommandBar && GetEnabled() && m_bPressed != 0)
    {
        // While the button is held, 4 stands for a pointer over the command part and 5 for one
        // elsewhere. The parent is redrawn only when the pointer crosses from one to the other.
        const int nPressed = GetPaintManager()->GetSplitButtonCommandRect(this).PtInRect(point) ? 4 : 5;
        if (nPressed != m_bPressed)
        {
            m_bPressed = nPressed;
            RedrawParent();
        }
        return;
    }
    CXTPControlButton::OnMouseMove(point);
}

void CXTPControlPopup::OnMouseHover()
{
    // Hovering opens the popup when the parent is in tracking mode 2 or is itself in popup
    // position; otherwise the control reacts as a button.
    if (m_pCommandBar && GetEnabled() && m_pParent &&
        (m_pParent->GetTrackingMode() == 2 || m_pParent->GetPosition() == xtpBarPopup))
    {
        m_pParent->SetPopuped(m_nIndex);
        return;
    }
    CXTPControlButton::OnMouseHover();
}

void CXTPControlPopup::OnSetSelected(int bSelected)
{
    CXTPControlButton::OnSetSelected(bSelected);
    if (!m_pCommandBar || !m_pParent)
        return;

    const BOOL bParentPopup = m_pParent->IsPopupBar();
    // Outside popup bars a drop-down or split button opens only for a selection of 2 or more. A
    // plain selection of 1 does not open it, even in tracking mode 2.
    if ((m_controlType == xtpControlButtonPopup || m_controlType == xtpControlSplitButtonPopup) && !bParentPopup)
    {
        if (GetEnabled() && bSelected >= 2 && m_pParent->GetTrackingMode() == 2)
            m_pParent->SetPopuped(m_nIndex, TRUE);
        return;
    }
    if (m_controlType != xtpControlPopup && !bParentPopup)
        return;
    // For a menu title in tracking mode 2, selection 1 opens without the keyboard flag, 2 opens
    // with it, and 0 closes an open popup. In a parent in popup position nothing happens here;
    // OnMouseHover opens the sub-menu there.
    const BOOL bPopupPosition = m_pParent->GetPosition() == xtpBarPopup;
    if (bSelected && GetEnabled() && m_pParent->GetTrackingMode() == 2 && !bPopupPosition)
        m_pParent->SetPopuped(m_nIndex, bSelected >= 2);
    else if (!bSelected && m_bPopup && !bPopupPosition)
        m_pParent->SetPopuped(-1);
}

void CXTPControlPopup::ExpandPopupBar()
{
    auto* pPopupBar = DYNAMIC_DOWNCAST(CXTPPopupBar, m_pCommandBar);
    if (m_bPopup && pPopupBar && m_controlType == xtpControlPopup)
        pPopupBar->ExpandBar();
}

void CXTPControlPopup::AdjustExcludeRect(CRect& rc, BOOL bVertical)
{
    GetPaintManager()->AdjustExcludeRect(rc, this, bVertical);
}

void CXTPControlPopup::UpdateShadow()
{
    auto* pPopupBar = DYNAMIC_DOWNCAST(CXTPPopupBar, m_pCommandBar);
    if (!pPopupBar || !m_pParent || !m_bShowShadow || !pPopupBar->GetShowShadow())
        return;
    if (m_controlType != xtpControlPopup && m_controlType != xtpControlButtonPopup &&
        m_controlType != xtpControlSplitButtonPopup)
        return;
    // Sub-menus, whether their parent is popped up or floats as a popup, get no shadow for the
    // opening control.
    const XTPBarPosition position = m_pParent->GetPosition();
    if (position == xtpBarPopup || (position == xtpBarFloating && m_pParent->GetType() == xtpBarTypePopup))
        return;
    CXTPPaintManager* pPaintManager = GetPaintManager();
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pPaintManager->m_bShowShadow || (pCommandBars && pCommandBars->IsCustomizeMode()) ||
        !pPopupBar->GetSafeHwnd() || !pPaintManager->GetShadowManager())
        return;
    // The control's rectangle is in the parent's client coordinates, the shadow's in screen
    // coordinates.
    CRect rc = m_rcControl;
    m_pParent->ClientToScreen(&rc);
    pPaintManager->GetShadowManager()->SetShadowRect(rc, pPopupBar);
}

void CXTPControlPopup::OnCustomizeDragOver(CXTPControl* pDataObject, CPoint point)
{
    if (!m_pParent || !m_pCommandBar || !m_pCommandBar->IsCustomizable())
    {
        CXTPControlButton::OnCustomizeDragOver(pDataObject, point);
        return;
    }
    CXTPControlPopup* pDragged = DYNAMIC_DOWNCAST(CXTPControlPopup, pDataObject);
    // Everything open on the parent is closed and deselected, so that the dragged popup finds no
    // way into its own sub-tree.
    if (pDragged && pDragged->IsAncestorOf(this))
    {
        m_pParent->SetPopuped(-1);
        m_pParent->SetSelected(-1);
        return;
    }
    m_pParent->SetPopuped(m_nIndex);
}

BOOL CXTPControlPopup::CanCustomizeDrop(CXTPCommandBar* pTargetBar) const
{
    // The walk goes upwards from the target. If the target's parent bar is the one this control
    // opens, the second step finds it and the drop is refused; a null target is allowed.
    for (CXTPCommandBar* pBar = pTargetBar; pBar; pBar = pBar->GetParentCommandBar())
    {
        if (m_pCommandBar && pBar == m_pCommandBar)
            return FALSE;
    }
    return TRUE;
}
