// The ribbon bar's window messages: the mouse over the caption, the tab strip and the groups, the
// site's messages it hooks while it tracks, and tracking itself.
#include "toolkit/ribbon/XTPRibbonBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/XTPResource.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/common/tooltip/XTPToolTipContext.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"
#include "toolkit/ribbon/tabs/XTPRibbonControlTab.h"
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/tabs/XTPRibbonTab.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

namespace
{

// The system menu at the cursor (lParam: the screen point).
constexpr UINT kSysMenuAtCursor = 0x313;
// The caption's top band that sizes a sizeable frame.
constexpr int kCaptionSizingBand = 5;

} // namespace

int CXTPRibbonBar::HitTestCaption(CPoint point) const
{
    if (IsCustomizeMode() || !IsFrameThemeEnabled() || !m_rcCaption.PtInRect(point))
        return 0;
    if (HitTestControl(point) || m_arrContextHeaders.HitTest(point))
        return 0;
    CWnd* pSite = GetSite();
    const DWORD dwStyle = pSite && pSite->GetSafeHwnd() ? pSite->GetStyle() : 0;
    if (point.y >= m_rcCaption.top + kCaptionSizingBand || !(dwStyle & WS_THICKFRAME))
        return HTCAPTION;
    return (dwStyle & WS_MAXIMIZE) ? HTCAPTION : HTTOP;
}

LRESULT CXTPRibbonBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (LRESULT lResult = 0; IsFrameThemeEnabled() && OnFrameMessage(message, wParam, lParam, lResult))
        return lResult;
    switch (message)
    {
    case WM_CREATE:
    {
        const LRESULT lResult = CXTPMenuBar::WindowProc(message, wParam, lParam);
        if (lResult != -1)
            SetupHook();
        return lResult;
    }
    case WM_SYSCOLORCHANGE:
    {
        const LRESULT lResult = CXTPMenuBar::WindowProc(message, wParam, lParam);
        GetPaintManager()->RefreshMetrics();
        if (m_pControlTab)
            m_pControlTab->Reposition();
        return lResult;
    }
    case WM_MOUSEMOVE:
        OnMouseMoveRibbon(point);
        break;
    case WM_MOUSELEAVE:
        if (m_pControlTab)
            m_pControlTab->PerformMouseMove(m_hWnd, CPoint(-1, -1));
        HighlightGroup(nullptr);
        break;
    case WM_LBUTTONDOWN:
        if (OnLButtonDownRibbon(wParam, lParam, point))
            return 0;
        break;
    case WM_LBUTTONDBLCLK:
        if (OnLButtonDblClkRibbon(point))
            return 0;
        break;
    case WM_RBUTTONDOWN:
        if (!GetCommandBars())
            return 0;
        if (IsCustomizeMode())
            break;
        SetTrackingMode(FALSE);
        if (!HitTestCaption(point))
        {
            if (CXTPControl* pControl = HitTestControl(point))
                pControl->OnRButtonDown(point);
        }
        return 0;
    case WM_RBUTTONUP:
        if (OnRButtonUpRibbon(lParam, point))
            return 0;
        break;
    case WM_XTP_COMMAND:
        if (LRESULT lResult = OnQuickAccessCommand((UINT)wParam, reinterpret_cast<NMXTPCONTROL*>(lParam)))
            return lResult;
        break;
    case WM_COMMAND:
        if (OnQuickAccessPosition(LOWORD(wParam)))
            return 0;
        break;
    default:
        break;
    }
    return CXTPMenuBar::WindowProc(message, wParam, lParam);
}

void CXTPRibbonBar::OnMouseMoveRibbon(CPoint point)
{
    // Groups light up and tabs hot-track only while nothing else holds the mouse.
    CXTPMouseManager* pMouseManager = XTPMouseManager();
    const BOOL bFree = !pMouseManager->IsMouseLocked() && !pMouseManager->IsTrackedLock(this) &&
                       CXTPDrawHelpers::IsTopParentActive(m_hWnd) && GetSelectedIndex() == -1;
    TrackGroupHighlight(bFree ? HitTestGroup(point) : nullptr);
    if (bFree && m_pControlTab)
        m_pControlTab->PerformMouseMove(m_hWnd, point);
}

BOOL CXTPRibbonBar::OnLButtonDownRibbon(WPARAM wParam, LPARAM lParam, CPoint point)
{
    CXTPTabManagerItem* pHit = m_pControlTab ? m_pControlTab->HitTest(point) : nullptr;
    m_bTabSelectedClicked = pHit && pHit == m_pControlTab->GetSelectedItem();
    if (m_bTabSelectedClicked && m_bMinimized && m_nPopuped != m_pControlTab->GetIndex())
        m_bTabSelectedClicked = FALSE;

    if (CXTPRibbonTabContextHeader* pHeader = m_arrContextHeaders.HitTest(point))
    {
        pHeader->GetFirstTab()->Select();
        return TRUE;
    }
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (const int nHit = HitTestCaption(point))
    {
        if (pCommandBars)
            pCommandBars->ClosePopups();
        UpdateWindow();
        CWnd* pSite = GetSite();
        if (pSite && !(pSite->GetStyle() & WS_MAXIMIZE))
        {
            CPoint ptScreen = point;
            ClientToScreen(&ptScreen);
            pSite->DefWindowProc(WM_NCLBUTTONDOWN, nHit, MAKELPARAM(ptScreen.x, ptScreen.y));
        }
        return TRUE;
    }
    if (m_rcTabControl.PtInRect(point) && pCommandBars)
        pCommandBars->ClosePopups();
    if (!m_pControlTab)
        return FALSE;
    // The strip is never clicked as a popup control: a press on the selected tab only closed its
    // popup (and arms the double click that toggles minimised).
    if (m_bTabSelectedClicked)
        return TRUE;
    if (!m_pControlTab->PerformClick(m_hWnd, point))
    {
        if (HitTestControl(point) != m_pControlTab)
            CXTPMenuBar::WindowProc(WM_LBUTTONDOWN, wParam, lParam);
        return TRUE;
    }
    if (m_bMinimized && GetSelectedTab())
    {
        SetPopuped(m_pControlTab->GetIndex());
        m_bTabSelectedClicked = TRUE;
    }
    return TRUE;
}

BOOL CXTPRibbonBar::OnLButtonDblClkRibbon(CPoint point)
{
    CWnd* pSite = GetSite();
    if (pSite && (HitTestCaption(point) == HTCAPTION || (IsFrameThemeEnabled() && m_arrContextHeaders.HitTest(point))))
    {
        pSite->DefWindowProc(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
        return TRUE;
    }
    CXTPTabManagerItem* pHit = m_pControlTab ? m_pControlTab->HitTest(point) : nullptr;
    if (pHit && pHit == m_pControlTab->GetSelectedItem() && m_bAllowMinimize)
    {
        if (m_bMinimized || m_bTabSelectedClicked)
            SetRibbonMinimized(!m_bMinimized);
        m_bTabSelectedClicked = TRUE;
    }
    // Over the strip the double click ends here: clicked as a popup control it would open the
    // popup of the ribbon it just minimised.
    return m_pControlTab && HitTestControl(point) == m_pControlTab;
}

BOOL CXTPRibbonBar::OnRButtonUpRibbon(LPARAM lParam, CPoint point)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CWnd* pSite = GetSite();
    if (HitTestCaption(point) == HTCAPTION)
    {
        if (pCommandBars)
            pCommandBars->ClosePopups();
        UpdateWindow();
        if (pSite && pSite->GetSafeHwnd())
        {
            CPoint ptScreen = point;
            ClientToScreen(&ptScreen);
            pSite->SendMessage(kSysMenuAtCursor, (WPARAM)pSite->GetSafeHwnd(), MAKELPARAM(ptScreen.x, ptScreen.y));
        }
        return TRUE;
    }
    if (IsCustomizeMode())
        return FALSE;
    if (CXTPControl* pControl = HitTestControl(point))
    {
        if (pSite && pSite->GetSafeHwnd() &&
            pSite->SendMessage(WM_XTP_CONTROLRBUTTONUP, (WPARAM)lParam, (LPARAM)pControl) == 1)
            return TRUE;
        if (!pControl->OnRButtonUp(point))
            ShowContextMenu(point, pControl);
        return TRUE;
    }
    // A group's caption band stands for its popup button, the rest of the quick access toolbar for
    // the tab strip.
    CXTPRibbonGroup* pGroup = HitTestGroup(point);
    if (pGroup && point.y >= pGroup->GetRect().bottom - CXTPRibbonMetrics::GetGroupCaptionHeight(GetPaintManager()))
    {
        ShowContextMenu(point, pGroup->GetControlGroupPopup());
        return TRUE;
    }
    if (m_rcQuickAccess.PtInRect(point) && m_pControlTab)
    {
        ShowContextMenu(point, m_pControlTab);
        return TRUE;
    }
    return FALSE;
}

int CXTPRibbonBar::OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    // The entries of the ribbon's context menus send their commands to the site.
    if (nMessage == WM_COMMAND && m_hWnd && lParam == 0 && OnQuickAccessPosition(LOWORD(wParam)))
    {
        lResult = 0;
        return TRUE;
    }
    if (m_nTrackingMode && m_hWnd)
    {
        if (nMessage == WM_CONTEXTMENU)
        {
            // Mouse context menus are eaten; the keyboard's opens the selected control's menu.
            if ((DWORD)lParam == 0xFFFFFFFF)
            {
                if (CXTPControl* pControl = GetControl(GetSelectedIndex()))
                    ShowContextMenu(pControl->GetRect().TopLeft(), pControl);
            }
            lResult = 0;
            return TRUE;
        }
        if (nMessage == WM_MOUSEWHEEL)
        {
            CXTPCommandBars* pCommandBars = GetCommandBars();
            const BOOL bTips = pCommandBars && pCommandBars->GetKeyboardTipsBar();
            if (!XTPMouseManager()->IsTrackedLock(this) && !bTips && m_pControlTab)
            {
                const short nDelta = (short)HIWORD(wParam);
                m_pControlTab->PerformKeyDown(m_hWnd, nDelta <= 0 ? VK_RIGHT : VK_LEFT);
                lResult = 0;
                return TRUE;
            }
        }
    }
    return CXTPMenuBar::OnHookMessage(hWnd, nMessage, wParam, lParam, lResult);
}

BOOL CXTPRibbonBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    if (m_pControlTab)
        m_pControlTab->PerformMouseMove(m_hWnd, CPoint(-1, -1));
    if (bMode || m_nTrackingMode)
        HighlightGroup(nullptr);
    return CXTPMenuBar::SetTrackingMode(bMode, bSelectFirst, bKeyboard);
}

void CXTPRibbonBar::RedrawTrackingChange()
{
    if (!m_nTrackingMode)
        Redraw();
    else if (m_pControlTab && m_pControlTab->IsFocused())
        Redraw(m_pControlTab->GetRect()); // a strip that kept the focus looks active again
}

void CXTPRibbonBar::EnsureVisible(CXTPControl* pControl)
{
    if (!pControl)
        return;
    CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup();
    if (pGroup && pGroup->GetRibbonTab() && pGroup->GetRibbonTab() != GetSelectedTab())
        pGroup->GetRibbonTab()->Select();
    EnsureGroupsVisible(pControl->GetRect());
}

INT_PTR CXTPRibbonBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (m_pControlTab)
    {
        const INT_PTR nTab = m_pControlTab->PerformToolHitTest(m_hWnd, point, pTI);
        if (nTab != -1)
            return nTab;
    }
    const INT_PTR nHit = CXTPMenuBar::OnToolHitTest(point, pTI);
    // A group control's tip stands below the groups, clear of the controls around it.
    PlaceGroupControlTip(HitTestControl(point), pTI, nHit, m_rcGroups);
    return nHit;
}

void CXTPRibbonBar::OnCustomizeDrop(CXTPControl* pDataObject, DROPEFFECT& dropEffect, CPoint ptDrag, CPoint ptDrop)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars)
        return;
    BOOL bAfter = FALSE;
    CRect rcMarker;
    int nIndex = FindDropIndex(ptDrop, rcMarker, bAfter);
    CXTPControl* pTarget = GetControl(nIndex);
    CXTPRibbonGroup* pGroup = pTarget && pTarget != pDataObject ? pTarget->GetRibbonGroup() : nullptr;
    if (!pGroup || !pDataObject)
    {
        // Dropped on itself, or among the controls of no group: the bar's own placing.
        CXTPMenuBar::OnCustomizeDrop(pDataObject, dropEffect, ptDrag, ptDrop);
        return;
    }
    SetPopuped(-1);
    SetSelected(-1);
    int nGroupIndex = pGroup->GetControlIndex(pTarget);
    if (bAfter)
    {
        ++nGroupIndex;
        ++nIndex;
    }
    // A group mark of the control the copy goes before moves to the copy.
    BOOL bBeginGroup = FALSE;
    if (CXTPControl* pBefore = GetControl(nIndex); pBefore && pBefore->GetRibbonGroup() == pGroup)
    {
        bBeginGroup = pBefore->GetBeginGroup();
        pBefore->SetBeginGroup(FALSE);
    }
    if (CXTPControl* pCopy = pGroup->InsertControlCopy(pDataObject, nGroupIndex))
    {
        pCopy->SetBeginGroup(bBeginGroup);
        pCommandBars->SetDragControl(pCopy);
    }
    OnRecalcLayout();
    m_rcMarker.SetRectEmpty();
    Redraw();
}

BOOL CXTPRibbonBar::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The strip and the quick access buttons are the bar's own: no frame handles their ids, and
    // disabling commands without a handler must not take them away.
    if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra &&
        (nID == XTP_ID_RIBBONCONTROLTAB || nID == XTP_ID_RIBBONCONTROLQUICKACCESS ||
         nID == XTP_ID_RIBBONCONTROLQUICKACCESSMORE))
    {
        if (!pHandlerInfo)
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        return TRUE;
    }
    return CXTPMenuBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
