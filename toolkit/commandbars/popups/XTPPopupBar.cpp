/*
 * Creates, places, shows and closes the window of a popup menu bar, while the bar object itself
 * lives on between openings. Popup drives the opening: it makes the window, takes direction and
 * anchor from the popup control, asks for a size, finds a rectangle on the monitor, then starts
 * tracking and plays the animation. Ending the tracking destroys the window and tells the parent
 * bar and the site. The direction flags, the exclude rectangle and the anchor point are shared
 * state: UpdateFlags sets them for a popup with a control, and CalcPopupPosition may change the
 * first two when the popup does not fit.
 */
#include "toolkit/commandbars/popups/XTPPopupBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/hooks/XTPShadowManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/common/system/XTPSoundManager.h"

// VERSIONABLE_SCHEMA lets CArchive load objects stored under another schema number; without it a
// mismatch ends in an archive exception.
IMPLEMENT_SERIAL(CXTPPopupBar, CXTPCommandBar, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)
IMPLEMENT_SERIAL(CXTPPopupToolBar, CXTPPopupBar, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

// Null stands for the default class, CXTPPopupBar.
CRuntimeClass* g_pPopupBarClass = nullptr;

} // namespace

CXTPPopupBar::CXTPPopupBar()
{
    m_barType = xtpBarTypePopup;
    m_barPosition = xtpBarPopup;
}

CXTPPopupBar* CXTPPopupBar::CreatePopupBar(CXTPCommandBars* pCommandBars)
{
    // The cast needs no run-time check because SetPopupBarClass stores nothing but classes derived
    // from CXTPPopupBar.
    auto* pBar = static_cast<CXTPPopupBar*>(GetPopupBarClass()->CreateObject());
    pBar->SetCommandBars(pCommandBars);
    return pBar;
}

void CXTPPopupBar::SetPopupBarClass(CRuntimeClass* pClass)
{
    g_pPopupBarClass = pClass && pClass->IsDerivedFrom(RUNTIME_CLASS(CXTPPopupBar)) ? pClass : nullptr;
}

CRuntimeClass* CXTPPopupBar::GetPopupBarClass()
{
    return g_pPopupBarClass ? g_pPopupBarClass : RUNTIME_CLASS(CXTPPopupBar);
}

CXTPCommandBar* CXTPPopupBar::GetParentCommandBar() const
{
    return m_pControlPopup ? m_pControlPopup->GetParent() : nullptr;
}

CXTPControl* CXTPPopupBar::GetControlPopup() const
{
    return m_pControlPopup;
}

CRect CXTPPopupBar::GetBorders()
{
    if (m_barType == xtpBarTypePopup)
        return GetPaintManager()->GetCommandBarBorders(this);
    return m_rcBorders;
}

void CXTPPopupBar::SetTearOffPopup(LPCTSTR lpszCaption, UINT nID, int nWidth)
{
    m_bTearOffPopup = TRUE;
    m_strTearOffCaption = lpszCaption;
    m_nTearOffID = nID;
    m_nTearOffWidth = nWidth;
}

void CXTPPopupBar::Copy(CXTPCommandBar* pBar, BOOL bRecursive)
{
    CXTPCommandBar::Copy(pBar, bRecursive);
    auto* pPopup = DYNAMIC_DOWNCAST(CXTPPopupBar, pBar);
    // For a source that is no popup bar, the base class's copy is all that happens.
    if (!pPopup || pPopup == this)
        return;
    m_bTearOffPopup = pPopup->m_bTearOffPopup;
    m_strTearOffCaption = pPopup->m_strTearOffCaption;
    m_nTearOffID = pPopup->m_nTearOffID;
    m_nTearOffWidth = pPopup->m_nTearOffWidth;
    m_bShowShadow = pPopup->m_bShowShadow;
    m_rcBorders = pPopup->m_rcBorders;
    m_bContextMenu = pPopup->m_bContextMenu;
}

CXTPPopupToolBar::CXTPPopupToolBar()
{
    // Replaces the type set by the base constructor but leaves the position at xtpBarPopup. As a
    // result GetBorders returns m_rcBorders, and CalcPopupPosition neither lays the bar out again
    // for a lower height nor turns scrolling on.
    m_barType = xtpBarTypeNormal;
}

// ---- opening and placing ----

BOOL CXTPPopupBar::IsRelayoutAllowed() const
{
    // A fixed size outranks the manager's option.
    if (m_bFixedSize)
        return FALSE;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    return pCommandBars && pCommandBars->GetCommandBarsOptions()->bAllowRelayoutPopups;
}

BOOL CXTPPopupBar::IsVisible() const
{
    return m_hWnd && ::IsWindowVisible(m_hWnd);
}

void CXTPPopupBar::OnControlsChanged()
{
    // Both are indexes into the control list and could name a different control once the list has
    // changed.
    m_nSelected = -1;
    m_nPopuped = -1;
    OnRecalcLayout();
}

int CXTPPopupBar::GetDefaultItem(BOOL bIndex) const
{
    for (int i = 0; i < GetControlCount(); ++i)
    {
        CXTPControl* pControl = GetControl(i);
        if (pControl->IsVisible() && pControl->GetItemDefault())
            return bIndex ? i : pControl->GetID();
    }
    return -1;
}

BOOL CXTPPopupBar::CreatePopupWindow()
{
    if (m_hWnd)
        return TRUE;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // CS_SAVEBITS lets the system keep the screen under the popup and restore it on closing,
    // sparing the windows below a repaint. Without a manager it is switched on.
    UINT nClassStyle = CS_DBLCLKS;
    if (!pCommandBars || pCommandBars->GetCommandBarsOptions()->bSavePopupBits)
        nClassStyle |= CS_SAVEBITS;
    WNDCLASS wc = {};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = _T("XTPPopupBar");
    // A window class keeps the style it was registered with, so when the bSavePopupBits option has
    // changed since, the old class must go first. UnregisterClass fails while a window of the
    // class exists; AfxRegisterClass then finds the old class and leaves it in use.
    WNDCLASS wcOld = {};
    if (::GetClassInfo(wc.hInstance, wc.lpszClassName, &wcOld) && wcOld.style != nClassStyle)
        ::UnregisterClass(wc.lpszClassName, wc.hInstance);
    AfxRegisterClass(&wc);

    CWnd* pSite = GetSite();
    // The reading direction comes from the manager's site, or from the parent bar when there is no
    // such window.
    BOOL bRTL = FALSE;
    if (pCommandBars && pCommandBars->GetSite() && pCommandBars->GetSite()->GetSafeHwnd())
        bRTL = (pCommandBars->GetSite()->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    else if (CXTPCommandBar* pParent = GetParentCommandBar())
        bRTL = pParent->IsLayoutRTL();
    const DWORD dwExStyle = WS_EX_TOOLWINDOW | (bRTL ? WS_EX_LAYOUTRTL : 0);
    // The window starts hidden and empty; UpdatePosition gives it its place and shows it.
    // MFS_SYNCACTIVE is read back by WindowProc to keep the popup's active look in step with the
    // frame.
    const DWORD dwStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | MFS_SYNCACTIVE;
    return CreateEx(dwExStyle, _T("XTPPopupBar"), _T(""), dwStyle, CRect(0, 0, 0, 0), pSite, 0);
}

void CXTPPopupBar::AdjustExcludeRect(CRect& rc, BOOL bVertical)
{
    if (m_pControlPopup)
        m_pControlPopup->AdjustExcludeRect(rc, bVertical);
}

void CXTPPopupBar::UpdateFlags()
{
    CXTPCommandBar* pParent = m_pControlPopup ? m_pControlPopup->GetParent() : nullptr;
    // A popup without a control keeps the flags, exclude rectangle and anchor its caller set.
    if (!pParent)
        return;
    const XTPBarPosition position = pParent->GetPosition();
    const BOOL bFloatingPopup = position == xtpBarFloating && pParent->GetType() == xtpBarTypePopup;

    // Bit 1 means to the left of the control, bit 2 below it. With neither, the popup opens to the
    // right.
    m_popupFlags = ((m_pControlPopup->GetFlags() & xtpFlagLeftPopup) || pParent->IsLayoutRTL()) ? 1 : 0;
    if (position == xtpBarPopup)
    {
        if (pParent->GetFlags() & 0x00200000)
            m_popupFlags |= 2;
    }
    else if (position != xtpBarLeft && position != xtpBarRight && !bFloatingPopup)
    {
        m_popupFlags |= 2;
    }
    auto* pParentPopup = DYNAMIC_DOWNCAST(CXTPPopupBar, pParent);
    // Replaces the flags rather than adding to them, so bit 2 is dropped as well. A submenu of a
    // popup that opens to the left goes left too, instead of back over its parent.
    if (position == xtpBarRight || (pParentPopup && (pParentPopup->m_popupFlags & 1)))
        m_popupFlags = 1;

    // The rectangle is in the parent's client coordinates until ClientToScreen below, so
    // AdjustExcludeRect has to work on it before that conversion.
    m_rcExclude = m_pControlPopup->GetRect();
    if (m_pControlPopup->GetType() == xtpControlComboBox && !pParent->IsPopupBar())
        m_popupFlags |= 2;
    else
        AdjustExcludeRect(m_rcExclude, position == xtpBarLeft || position == xtpBarRight || position == xtpBarPopup ||
                                           bFloatingPopup);
    pParent->ClientToScreen(&m_rcExclude);
    // For a control at (100, 20)-(160, 42) on the screen, bit 2 gives the anchor (100, 42), just
    // below it; otherwise it is (160, 20), just beside it.
    m_ptPopup =
        (m_popupFlags & 2) ? CPoint(m_rcExclude.left, m_rcExclude.bottom) : CPoint(m_rcExclude.right, m_rcExclude.top);
}

// Finds the vertical place first, as that may change the size and the direction, and then the
// horizontal one. Besides returning the rectangle it updates m_popupFlags, m_rcExclude, m_szPopup
// and the scrolling state, so a call is more than a query.
CRect CXTPPopupBar::CalcPopupPosition(CPoint pt, CSize sz)
{
    // An empty exclude rectangle means a popup at a point, with nothing to keep uncovered.
    const BOOL bExclude = !m_rcExclude.IsRectEmpty();
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    HMONITOR hMonitor = bExclude ? ::MonitorFromRect(&m_rcExclude, MONITOR_DEFAULTTONEAREST)
                                 : ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST);
    ::GetMonitorInfo(hMonitor, &mi);
    CRect rcWork = mi.rcWork;
    const CRect rcScreen = mi.rcMonitor;
    if (bExclude)
    {
        CRect rcMeet;
        // A control lying wholly outside the work area, as on a bar over the taskbar's space, gets
        // the whole monitor to open in.
        if (rcMeet.IntersectRect(m_rcExclude, rcScreen) && !rcMeet.IntersectRect(m_rcExclude, rcWork))
            rcWork = rcScreen;
    }
    else if (!rcWork.PtInRect(pt) && rcScreen.PtInRect(pt))
    {
        rcWork = rcScreen;
    }
    // Keeps five pixels free at the bottom; all the tests below use the reduced area.
    rcWork.bottom -= 5;
    // For a popup at a point that does not fit downward. With a work area from 0 to 1035 the
    // middle is 517: a popup 400 high at y = 700 ends at the point and starts at 300, while one
    // 800 high at y = 300 is pushed up from the bottom edge to 235.
    const int nWorkMiddle = rcWork.top + rcWork.Height() / 2;
    const BOOL bRelayout = IsRelayoutAllowed();
    BOOL bCut = FALSE;

    int x = pt.x;
    int y = pt.y;
    // Bit 4 puts the popup's bottom edge at the point.
    if (!bExclude && (m_popupFlags & 4))
        y -= sz.cy;
    if (!bExclude && y > rcWork.bottom)
    {
        y -= sz.cy;
    }
    else if (y + sz.cy <= rcWork.bottom)
    {
    }
    else if (!bExclude)
    {
        // The centre of the work area, not half its height: the area need not start at y = 0.
        y = (y < nWorkMiddle ? rcWork.bottom : y) - sz.cy;
    }
    else if (!(m_popupFlags & 2))
    {
        // Beside its control the popup can slide up without covering it.
        y = rcWork.bottom - sz.cy;
    }
    else
    {
        // Below its control the popup may not slide, so it flips to above it.
        y = m_rcExclude.top - sz.cy;
        if (y < rcWork.top)
        {
            if (bRelayout && m_pControlPopup)
            {
                // There is room neither below nor above, so the popup moves beside the control.
                // The exclude rectangle was adjusted for opening below and is therefore built
                // again from the control, this time for a vertical arrangement.
                m_popupFlags &= ~2;
                m_rcExclude = m_pControlPopup->GetRect();
                CXTPCommandBar* pParent = m_pControlPopup->GetParent();
                if (!(m_pControlPopup->GetType() == xtpControlComboBox && pParent && !pParent->IsPopupBar()))
                    AdjustExcludeRect(m_rcExclude, TRUE);
                if (pParent && pParent->GetSafeHwnd())
                    pParent->ClientToScreen(&m_rcExclude);
                y = rcWork.bottom - sz.cy;
                // With bit 1 set, x is worked out further down from the new exclude rectangle.
                if (!(m_popupFlags & 1))
                    x = m_rcExclude.right;
            }
            else if (!m_bFixedSize)
            {
                // To the side with more room, scrolling.
                if (m_rcExclude.CenterPoint().y > nWorkMiddle)
                {
                    y = rcWork.top;
                    sz.cy = m_rcExclude.top - rcWork.top;
                }
                else
                {
                    y = m_rcExclude.bottom;
                    sz.cy = rcWork.bottom - m_rcExclude.bottom;
                }
                // Marks a height smaller than the layout needs, which is what turns scrolling on
                // at the end.
                bCut = TRUE;
            }
        }
    }
    // This can push the lower edge out of the work area; the next test deals with that.
    if (y < rcWork.top)
        y = rcWork.top;
    if (y + sz.cy > rcWork.bottom && !m_bFixedSize)
    {
        if (bRelayout && m_barType == xtpBarTypePopup)
        {
            // Tries a layout made for the available height first, and cuts the popup if that is
            // still too tall.
            sz = CalcDynamicLayout(rcWork.Height(), 0);
        }
        if (y + sz.cy > rcWork.bottom)
        {
            sz.cy = rcWork.bottom - y;
            bCut = TRUE;
        }
    }

    // Left and below together line up the right edges. For an exclude rectangle from 500 to 560
    // and a popup 200 wide, x is 360; with bit 1 but not bit 2 the popup ends where the rectangle
    // starts, at x = 300.
    if (m_popupFlags == 3 && bExclude)
    {
        x = m_rcExclude.right - sz.cx;
    }
    else if (m_popupFlags & 1)
    {
        x = bExclude ? m_rcExclude.left - sz.cx : pt.x - sz.cx;
    }
    if (x + sz.cx > rcWork.right)
    {
        if (!bExclude)
            x = x > rcWork.right ? x - sz.cx : rcWork.right - sz.cx;
        else
        {
            // Below a control the popup slides back to the right edge; beside one it changes to
            // the other side. Setting bit 1 makes its submenus open to the left as well, through
            // UpdateFlags.
            x = ((m_popupFlags & 2) ? rcWork.right : m_rcExclude.left) - sz.cx;
            m_popupFlags |= 1;
        }
        if (x < rcWork.left)
            x = rcWork.left;
    }
    if (x < rcWork.left)
    {
        if (bExclude)
        {
            // The mirror case: clearing bit 1 lets submenus open to the right again.
            x = (m_popupFlags & 2) ? rcWork.left : m_rcExclude.right;
            m_popupFlags &= ~1;
        }
        else if (m_popupFlags & 1)
        {
            x = rcWork.left;
            m_popupFlags &= ~1;
        }
    }

    const BOOL bWasScrolling = m_bScrolling;
    // A popup tool bar can be cut to the work area too, but it does not scroll.
    m_bScrolling = bCut && m_barType == xtpBarTypePopup && m_barPosition == xtpBarPopup;
    m_szPopup = sz;
    if (m_bScrolling)
    {
        // Each new placement starts scrolling again from the first control.
        m_nFirstVisible = 0;
        CalcScrollLayout(FALSE);
    }
    else if (bWasScrolling)
    {
        // Empty rectangles mean no scroll buttons, so none are left over from the earlier layout.
        m_rcScrollUp.SetRectEmpty();
        m_rcScrollDown.SetRectEmpty();
    }
    return CRect(CPoint(x, y), sz);
}

void CXTPPopupBar::UpdatePosition(CSize sz)
{
    // Runs even without a window, so the flags and the scrolling state are up to date in either
    // case.
    const CRect rc = CalcPopupPosition(m_ptPopup, sz);
    if (!m_hWnd)
        return;
    const BOOL bVisible = IsWindowVisible();
    // The first showing puts the popup on top of the other windows; later calls keep its z-order.
    // SWP_NOACTIVATE leaves the activation where it is.
    SetWindowPos(bVisible ? nullptr : &CWnd::wndTopMost, rc.left, rc.top, rc.Width(), rc.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOOWNERZORDER | (bVisible ? SWP_NOZORDER : 0));
}

int CXTPPopupBar::GetAnimationType() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars)
        return 5;
    // Over another popup the copy of the screen would hold that popup's old picture. The popup is
    // already shown when it animates, so the look goes down the z-order from it.
    if (m_hWnd)
    {
        CRect rc;
        GetWindowRect(&rc);
        for (HWND hWndBelow = ::GetWindow(m_hWnd, GW_HWNDNEXT); hWndBelow;
             hWndBelow = ::GetWindow(hWndBelow, GW_HWNDNEXT))
        {
            CRect rcBelow;
            // Hidden windows and windows that do not overlap the popup have no effect on the
            // picture.
            if (!::IsWindowVisible(hWndBelow) || !::GetWindowRect(hWndBelow, &rcBelow) ||
                !CRect().IntersectRect(rc, rcBelow))
                continue;
            TCHAR szClass[32] = {};
            ::GetClassName(hWndBelow, szClass, 32);
            if (CString(szClass) == _T("XTPPopupBar"))
                return 5;
        }
    }
    switch (pCommandBars->GetCommandBarsOptions()->animationType)
    {
    case 1:
    {
        static const int kRandom[3] = {4, 3, 2};
        // A remainder of 0 gives fade (4), 1 gives slide (3) and 2 gives unfold (2).
        return kRandom[rand() % 3];
    }
    case 2:
    case 3:
    case 4:
    case 5:
        return pCommandBars->GetCommandBarsOptions()->animationType;
    default:
    {
        // Both stay FALSE if the system query fails, which means no animation.
        BOOL bAnimation = FALSE;
        BOOL bFade = FALSE;
        ::SystemParametersInfo(SPI_GETMENUANIMATION, 0, &bAnimation, 0);
        ::SystemParametersInfo(SPI_GETMENUFADE, 0, &bFade, 0);
        if (!bAnimation)
            return 5;
        // Menu animation with fading gives 4, without it 3.
        return bFade ? 4 : 3;
    }
    }
}

void CXTPPopupBar::DrawPicture(CDC& dc, CBitmap& bitmap, CSize sz)
{
    CClientDC dcWindow(this);
    dc.CreateCompatibleDC(&dcWindow);
    // A bitmap compatible with the new memory DC would be monochrome, hence the window's DC. An
    // empty size is raised to one pixel, because CreateCompatibleBitmap answers a zero side with a
    // monochrome bitmap.
    bitmap.CreateCompatibleBitmap(&dcWindow, std::max<int>(sz.cx, 1), std::max<int>(sz.cy, 1));
    dc.SelectObject(&bitmap);
    DrawCommandBar(&dc, CRect(0, 0, sz.cx, sz.cy));
}

void CXTPPopupBar::AnimatePopup()
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    CXTPCommandBar* pParent = GetParentCommandBar();
    const BOOL bAsked = !pParent || pParent->IsAnimateNextPopup();
    // Child windows, such as edits, paint themselves apart from the picture that DrawPicture
    // makes, so a popup holding any appears without animation.
    const BOOL bChild = ::GetWindow(m_hWnd, GW_CHILD) != NULL;
    const int nType = bAsked && !bChild && !IsCustomizeMode() ? GetAnimationType() : 5;
    if (nType < 2 || nType > 4)
    {
        // The region is needed whether or not an animation plays.
        pPaintManager->SetCommandBarRegion(this);
        return;
    }

    // Pending painting of the parent bar and the site is finished before the screen is copied;
    // otherwise the background picture could hold stale areas.
    if (m_pControlPopup)
        m_pControlPopup->RedrawParent(FALSE);
    if (pParent && pParent->GetSafeHwnd())
        pParent->UpdateWindow();
    if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
        pSite->UpdateWindow();

    CRect rcWindow;
    GetWindowRect(&rcWindow);
    const CSize sz = rcWindow.Size();
    CDC dcPicture;
    CBitmap bmpPicture;
    DrawPicture(dcPicture, bmpPicture, sz);

    // The screen under the popup, as it shows now.
    CDC dcBackground;
    CBitmap bmpBackground;
    {
        CWindowDC dcScreen(CWnd::GetDesktopWindow());
        dcBackground.CreateCompatibleDC(&dcScreen);
        bmpBackground.CreateCompatibleBitmap(&dcScreen, std::max<int>(sz.cx, 1), std::max<int>(sz.cy, 1));
        dcBackground.SelectObject(&bmpBackground);
        dcBackground.BitBlt(0, 0, sz.cx, sz.cy, &dcScreen, rcWindow.left, rcWindow.top, SRCCOPY);
    }
    pPaintManager->SetCommandBarRegion(this);
    {
        CClientDC dcWindow(this);
        // Unfold, slide and fade all go through this call; nType tells them apart.
        pPaintManager->AnimateFade(&dcWindow, &dcPicture, &dcBackground, sz, nType);
    }
    // A played animation uses up the parent's request, so its next popup appears at once unless
    // the flag is set again.
    if (pParent)
        pParent->SetAnimateNextPopup(FALSE);
}

BOOL CXTPPopupBar::Popup(CXTPControlPopup* pControlPopup, BOOL bSelectFirst)
{
    // Null keeps the control set earlier, if there is one.
    if (pControlPopup)
        m_pControlPopup = pControlPopup;
    if (!CreatePopupWindow())
        return FALSE;

    // Holds back redrawing while the popup is built; each exit below has to unlock again.
    LockRedraw();
    // Sent before the layout, so changes its receiver makes to the controls count in the size
    // computed below.
    if (CWnd* pOwner = GetOwnerSite(); pOwner && pOwner->GetSafeHwnd())
        pOwner->SendMessage(WM_XTP_POPUPBARSHOWING, 0, 0);
    m_bTearOffSelected = FALSE;
    m_bCollapsed = FALSE;
    m_bExpanded = IsCustomizeMode() || CXTPCommandBars::IsMenusExpanded();
    m_bScrolling = FALSE;
    m_rcScrollUp.SetRectEmpty();
    m_rcScrollDown.SetRectEmpty();

    // The order matters: the flags settle the anchor and the exclude rectangle, and UpdatePosition
    // needs those together with the size.
    UpdateFlags();
    const CSize sz = CalcDynamicLayout(0, 0);
    UpdatePosition(sz);

    CXTPCommandBar* pParent = m_pControlPopup ? m_pControlPopup->GetParent() : nullptr;
    // Messages sent since the window was created may have closed this popup or its parent bar, so
    // both are checked again before tracking starts.
    if (!m_hWnd || (m_pControlPopup && (!pParent || !pParent->GetSafeHwnd())))
    {
        if (m_hWnd)
            DestroyWindow();
        UnlockRedraw();
        return FALSE;
    }

    SetTrackingMode(TRUE, bSelectFirst, bSelectFirst);
    OnIdleUpdate();
    AnimatePopup();
    XTPSoundManager()->PlaySystemSound(xtpSoundMenuPopup);

    CXTPPaintManager* pPaintManager = GetPaintManager();
    if (pPaintManager->m_bShowShadow && m_barPosition == xtpBarPopup && m_bShowShadow && !IsCustomizeMode() &&
        pPaintManager->GetShadowManager())
    {
        // Takes away a shadow left from an earlier showing before the new one is set.
        pPaintManager->GetShadowManager()->RemoveShadow(this);
        pPaintManager->GetShadowManager()->SetShadow(this, m_rcExclude);
    }
    UnlockRedraw();
    // Makes up for a redraw requested but still pending when the lock ends.
    if (m_nIdleFlags & xtpIdleRedraw)
        Redraw();
    return TRUE;
}

BOOL CXTPPopupBar::PopupWithExcludeRect(int x, int y, LPCRECT lpExclude)
{
    m_ptPopup = CPoint(x, y);
    if (lpExclude)
        m_rcExclude = *lpExclude;
    return Popup(nullptr, FALSE);
}

BOOL CXTPPopupBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    if (!CXTPCommandBar::SetTrackingMode(bMode, bSelectFirst, bKeyboard))
        return FALSE;
    if (bMode)
    {
        AccessibleNotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, m_hWnd, OBJID_MENU, 0);
    }
    else
    {
        // Sent while m_hWnd is still valid, as DestroyWindow follows.
        AccessibleNotifyWinEvent(EVENT_SYSTEM_MENUPOPUPEND, m_hWnd, OBJID_MENU, 0);
        DestroyWindow();
        if (CXTPCommandBar* pParent = GetParentCommandBar())
        {
            // The parent may already have moved on to another popup; its index is cleared only if
            // it still points to this control.
            if (pParent->GetControl(pParent->GetPopupedIndex()) == m_pControlPopup)
                pParent->SetPopuped(-1);
        }
        // The window is gone by now, but the bar object passed in lParam still exists.
        if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
            pSite->SendMessage(WM_XTP_POPUPBARCLOSED, 0, (LPARAM)this);
        ::Sleep(1);
        // A popup opened at a point forgets its anchor; one of a control keeps its control, whose
        // bar it inherits its manager and site from.
    }
    // Repaints the site at once instead of leaving it for later, which matters most for the area a
    // closed popup uncovers.
    if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
        pSite->UpdateWindow();
    return TRUE;
}

BOOL CXTPPopupBar::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    if (CXTPPaintManager* pPaintManager = GetPaintManager(); pPaintManager->GetShadowManager())
        pPaintManager->GetShadowManager()->RemoveShadow(this);
    // Child windows of the controls (edits, combo boxes) go back to the site rather than down with
    // the popup.
    CWnd* pSite = GetSite();
    HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD);
    while (hWndChild)
    {
        // Read before SetParent, which takes the child out of this sibling chain.
        HWND hWndNext = ::GetWindow(hWndChild, GW_HWNDNEXT);
        ::ShowWindow(hWndChild, SW_HIDE);
        ::SetParent(hWndChild, pSite ? pSite->GetSafeHwnd() : NULL);
        hWndChild = hWndNext;
    }
    return CXTPCommandBar::DestroyWindow();
}

void CXTPPopupBar::OnRecalcLayout()
{
    // Before tracking, Popup does the layout itself; m_bInLayout keeps a layout from starting
    // inside another.
    if (!m_nTrackingMode || m_bInLayout || !m_hWnd)
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // Expanding reveals the new rows from the picture the popup showed before.
    const int nUnfold = m_bExpanding ? GetAnimationType() : 5;
    CDC dcOld;
    CBitmap bmpOld;
    // Has to come before CalcDynamicLayout, which moves the controls to their new places.
    if (nUnfold >= 2 && nUnfold <= 4)
        DrawPicture(dcOld, bmpOld, rcWindow.Size());

    UpdateShortcuts();
    // Takes direction and exclude rectangle from the control again, since the last
    // CalcPopupPosition may have changed them to make the popup fit.
    UpdateFlags();
    const CSize sz = CalcDynamicLayout(0, 0);
    const CRect rc = CalcPopupPosition(m_ptPopup, sz);
    // With an unchanged rectangle the window, region and shadow can stay as they are.
    if (rc == rcWindow)
    {
        Redraw();
        return;
    }
    CXTPPaintManager* pPaintManager = GetPaintManager();
    // The shadow belongs to the old rectangle, so it goes before the window moves and is set anew
    // at the end.
    if (pPaintManager->GetShadowManager())
        pPaintManager->GetShadowManager()->RemoveShadow(this);
    SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOZORDER);
    pPaintManager->SetCommandBarRegion(this);
    // dcOld has a handle only if the old picture was taken above, that is, when expanding with an
    // animation.
    if (dcOld.GetSafeHdc())
    {
        CDC dcNew;
        CBitmap bmpNew;
        DrawPicture(dcNew, bmpNew, rc.Size());
        CClientDC dcWindow(this);
        pPaintManager->AnimateUnfold(&dcWindow, &dcOld, rcWindow.Size(), &dcNew, rc.Size(), nUnfold);
    }
    if (pPaintManager->m_bShowShadow && m_bShowShadow && !IsCustomizeMode() && pPaintManager->GetShadowManager())
        pPaintManager->GetShadowManager()->SetShadow(this, m_rcExclude);
    Redraw();
}

LRESULT CXTPPopupBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_MOUSEACTIVATE:
        // A click in the popup must not take the activation from the frame.
        return MA_NOACTIVATE;
    case WM_SETCURSOR:
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (IsResizeGripperHit(pt))
        {
            // The gripper sits at the trailing end, which is the left corner in a right-to-left
            // layout, so the diagonal arrow is mirrored.
            LPCTSTR lpszCursor = m_nResizeMode == 2 ? IDC_SIZENS : (IsLayoutRTL() ? IDC_SIZENESW : IDC_SIZENWSE);
            ::SetCursor(::LoadCursor(NULL, lpszCursor));
            return TRUE;
        }
        break;
    }
    case WM_NCACTIVATE:
        // Ends the message here, so the default handling does not draw the popup as activated.
        if (wParam)
            return FALSE;
        break;
    case WM_NCCREATE:
    {
        // The base class goes first; a zero result means that creation failed, and it is passed on
        // untouched.
        const LRESULT lResult = CXTPCommandBar::WindowProc(message, wParam, lParam);
        if (lResult && (GetStyle() & MFS_SYNCACTIVE))
        {
            // Shown active exactly when the frame is (or its active popup keeps it so).
            HWND hWndFrame = ::GetAncestor(m_hWnd, GA_ROOTOWNER);
            HWND hWndForeground = ::GetForegroundWindow();
            BOOL bActive = hWndFrame && hWndFrame == hWndForeground;
            if (!bActive && hWndFrame)
            {
                HWND hWndPopup = ::GetLastActivePopup(hWndFrame);
                // When the frame itself is not in the foreground, its last active popup may be.
                // That window is asked whether it shares its active look with the frame; this
                // popup does not ask itself.
                bActive = hWndPopup && hWndPopup == hWndForeground && hWndPopup != m_hWnd &&
                          ::SendMessage(hWndPopup, WM_FLOATSTATUS, FS_SYNCACTIVE, 0);
            }
            SendMessage(WM_FLOATSTATUS, bActive ? FS_ACTIVATE : FS_DEACTIVATE);
        }
        return lResult;
    }
    case WM_FLOATSTATUS:
        // Answers the question that the WM_NCCREATE case puts to another popup; other float-status
        // messages go on to the base class.
        if (wParam & FS_SYNCACTIVE)
            return (GetStyle() & MFS_SYNCACTIVE) != 0;
        break;
    default:
        break;
    }
    return CXTPCommandBar::WindowProc(message, wParam, lParam);
}
