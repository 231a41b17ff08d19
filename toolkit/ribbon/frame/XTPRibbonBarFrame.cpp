// The ribbon bar's side of a skinned frame: switching it on and off, the caption's layout (the
// caption buttons the frame's styles call for, the title) and the messages that reach the frame
// through the ribbon (hit testing with composition, the sizing cursors, visibility).
#include "toolkit/ribbon/XTPRibbonBar.h"

#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/drawing/XTPWinThemeWrapper.h"
#include "toolkit/ribbon/frame/XTPFrameHook.h"
#include "toolkit/ribbon/frame/XTPRibbonCaptionButton.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessButtons.h"

#include <algorithm>

namespace
{

// Where the title area starts without a quick access toolbar above the ribbon, and the title's
// left limit.
constexpr int kTitleLeft = 70;
// Room left for the system's own caption buttons under desktop composition.
constexpr int kSystemButtonsWidth = 100;
// The title's text gets this much room around it.
constexpr int kTitlePadding = 20;
// The gap before the caption text area without a customise button.
constexpr int kCustomizeGap = 12;

// The system menu's text for the command, up to its first TAB (the shortcut).
CString SystemMenuTip(HMENU hMenu, UINT nCommand)
{
    if (!hMenu)
        return CString();
    char szText[256] = {};
    ::GetMenuStringA(hMenu, nCommand, szText, int(sizeof(szText)), MF_BYCOMMAND);
    CString strText(szText);
    const int nTab = strText.Find('\t');
    return nTab >= 0 ? strText.Left(nTab) : strText;
}

} // namespace

void CXTPRibbonBar::EnableFrameTheme(BOOL bEnable)
{
    if (bool(bEnable) == (m_pFrameHook != nullptr))
        return;
    CWnd* pSite = GetSite();
    if (bEnable)
    {
        if (!pSite || !pSite->GetSafeHwnd())
            return;
        m_pFrameHook = new CXTPFrameHook(pSite->GetSafeHwnd(), this);
        m_pFrameHook->RecalcFrameLayout();
        m_pFrameHook->RefreshFrameRegion();
        return;
    }
    ReleaseFrameHook();
    if (pSite && pSite->GetSafeHwnd())
    {
        if (pSite->IsFrameWnd())
            static_cast<CFrameWnd*>(pSite)->RecalcLayout(FALSE);
        else
            OnRecalcLayout();
    }
}

void CXTPRibbonBar::ReleaseFrameHook()
{
    if (!m_pFrameHook)
        return;
    // The caption buttons know the hook: they go first.
    for (int i = GetControlCount() - 1; i >= 0; --i)
    {
        if (GetControl(i)->IsKindOf(RUNTIME_CLASS(CXTPRibbonBarControlCaptionButton)))
            m_pControls->Remove(i);
    }
    CXTPFrameHook* pFrameHook = m_pFrameHook;
    m_pFrameHook = nullptr;
    delete pFrameHook;
}

void CXTPRibbonBar::RefreshFrame()
{
    if (!m_pFrameHook)
        return;
    if (m_pFrameHook->IsDwmEnabled())
    {
        if (GetSafeHwnd())
            UpdateWindow();
        m_pFrameHook->RefreshFrameRegion();
    }
    else if (HWND hFrame = m_pFrameHook->GetFrameHwnd(); ::IsWindow(hFrame))
        ::SendMessage(hFrame, WM_NCPAINT, 1, 0);
}

BOOL CXTPRibbonBar::IsDwmEnabled() const
{
    return m_pFrameHook && m_pFrameHook->IsDwmEnabled();
}

int CXTPRibbonBar::GetExtendedFrameBorder() const
{
    return m_pFrameHook && m_pFrameHook->IsDwmEnabled() ? m_pFrameHook->GetFrameBorder() : 0;
}

int CXTPRibbonBar::GetFrameBorder() const
{
    return m_pFrameHook ? m_pFrameHook->GetFrameBorder() : 0;
}

CRect CXTPRibbonBar::GetCaptionTextRect() const
{
    return IsFrameThemeEnabled() ? m_rcTitle : m_rcCaptionText;
}

void CXTPRibbonBar::LayoutCaption()
{
    if (!m_pFrameHook)
        return;
    CWnd* pSite = GetSite();
    const HWND hSite = pSite ? pSite->GetSafeHwnd() : NULL;

    // 1. and 2. The caption text area: after the quick access toolbar, inside the caption's band.
    CXTPControl* pCustomize = m_pControlQuickAccess;
    const BOOL bCustomize = pCustomize && pCustomize->IsVisible();
    if (m_bShowQuickAccess && !m_bShowQuickAccessBelow)
        m_rcCaptionText.left = m_rcQuickAccess.right + (bCustomize ? pCustomize->GetRect().Width() + 2 : kCustomizeGap);
    else
        m_rcCaptionText.left += kTitleLeft;
    m_rcCaptionText.top += GetExtendedFrameBorder();
    m_rcCaptionText.bottom -= 3;

    // 3. The caption buttons the frame's styles call for, from the right end leftwards.
    const DWORD dwStyle = hSite ? (DWORD)::GetWindowLong(hSite, GWL_STYLE) : 0;
    const DWORD dwExStyle = hSite ? (DWORD)::GetWindowLong(hSite, GWL_EXSTYLE) : 0;
    const BOOL bSysMenu = (dwStyle & WS_SYSMENU) != 0;
    const BOOL bToolWindow = (dwExStyle & WS_EX_TOOLWINDOW) != 0;
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;
    const BOOL bBoxes = bSysMenu && !bToolWindow && (dwStyle & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX));
    const BOOL bNone = IsDwmEnabled() || (bMaximized && (dwStyle & WS_CHILD));
    HMENU hSysMenu = hSite && bSysMenu ? ::GetSystemMenu(hSite, FALSE) : NULL;
    const UINT nCloseState = hSysMenu ? ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND) : (UINT)-1;
    const BOOL bCloseDisabled = !bToolWindow && nCloseState != (UINT)-1 && (nCloseState & (MF_DISABLED | MF_GRAYED));
    struct
    {
        UINT nId;
        BOOL bShow;
        BOOL bEnabled;
    } const buttons[] = {
        {SC_CLOSE, bSysMenu, !bCloseDisabled},
        {SC_RESTORE, bBoxes && bMaximized, (dwStyle & WS_MAXIMIZEBOX) != 0},
        {SC_MAXIMIZE, bBoxes && !bMaximized, (dwStyle & WS_MAXIMIZEBOX) != 0},
        {SC_MINIMIZE, bBoxes, (dwStyle & WS_MINIMIZEBOX) != 0},
    };
    const int nSize = m_rcCaptionText.Height();
    for (const auto& button : buttons)
    {
        CXTPControl* pButton = nullptr;
        for (int i = 0; i < GetControlCount() && !pButton; ++i)
        {
            CXTPControl* pControl = GetControl(i);
            if (pControl->GetID() == int(button.nId) &&
                pControl->IsKindOf(RUNTIME_CLASS(CXTPRibbonBarControlCaptionButton)))
                pButton = pControl;
        }
        if (!button.bShow || bNone)
        {
            if (pButton)
                m_pControls->Remove(pButton);
            continue;
        }
        if (!pButton)
        {
            pButton = m_pControls->Add(new CXTPRibbonBarControlCaptionButton(m_pFrameHook), int(button.nId), nullptr,
                                       -1, TRUE);
            pButton->SetTooltip(SystemMenuTip(hSysMenu, button.nId));
            pButton->SetCaption(_T(""));
        }
        pButton->SetEnabled(button.bEnabled);
        pButton->SetRect(
            CRect(m_rcCaptionText.right - nSize, m_rcCaptionText.top, m_rcCaptionText.right, m_rcCaptionText.bottom));
        m_rcCaptionText.right -= nSize;
    }

    // 4. Room for the system's buttons on glass.
    if (IsDwmEnabled())
        m_rcCaptionText.right -= kSystemButtonsWidth;

    // 5. The title: centred in its rectangle, or in the caption text area when it would meet the
    // quick access toolbar.
    m_rcTitle.SetRect(kTitleLeft, m_rcCaptionText.top, m_rcCaptionText.right, m_rcCaptionText.bottom);
    m_strCaptionText.Empty();
    if (pSite)
        pSite->GetWindowText(m_strCaptionText);
    int nTextWidth = 0;
    {
        CClientDC dc(GetSafeHwnd() ? this : CWnd::GetDesktopWindow());
        CXTPFramePaintManager* pFramePaintManager = GetPaintManager()->GetFramePaintManager();
        CXTPFontDC font(&dc, pFramePaintManager ? &pFramePaintManager->m_fntFrameCaption : nullptr);
        nTextWidth = dc.GetTextExtent(m_strCaptionText).cx + kTitlePadding;
    }
    auto centred = [](const CRect& rcIn, int nWidth)
    {
        nWidth = std::max(std::min(nWidth, (int)rcIn.Width()), 0);
        const int x = rcIn.left + (rcIn.Width() - nWidth) / 2;
        return CRect(x, rcIn.top, x + nWidth, rcIn.bottom);
    };
    CRect rcTitle = centred(m_rcTitle, nTextWidth);
    CRect rcQuickAccess = m_rcQuickAccess;
    if (bCustomize)
        rcQuickAccess.right += pCustomize->GetRect().Width();
    CRect rcMeet;
    if (rcMeet.IntersectRect(rcTitle, rcQuickAccess))
        rcTitle = centred(m_rcCaptionText, nTextWidth);
    m_rcTitle = rcTitle;
}

BOOL CXTPRibbonBar::OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    CWnd* pSite = GetSite();
    switch (message)
    {
    case WM_NCHITTEST:
        if (IsDwmEnabled() && pSite && pSite->GetSafeHwnd())
        {
            // The system's caption buttons on glass belong to the frame.
            LRESULT nHit = 0;
            if (CXTPWinThemeWrapper::DwmDefWindowProc(pSite->GetSafeHwnd(), message, wParam, lParam, &nHit) == TRUE &&
                (nHit == HTMINBUTTON || nHit == HTMAXBUTTON || nHit == HTCLOSE || nHit == HTHELP))
            {
                lResult = HTTRANSPARENT;
                return TRUE;
            }
        }
        return FALSE;
    case WM_SETCURSOR:
    {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        const int nHit = HitTestCaption(point);
        if (nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT && pSite && pSite->GetSafeHwnd())
        {
            pSite->SendMessage(WM_SETCURSOR, (WPARAM)pSite->GetSafeHwnd(), MAKELPARAM(nHit, HIWORD(lParam)));
            lResult = TRUE;
            return TRUE;
        }
        return FALSE;
    }
    case WM_SHOWWINDOW:
        lResult = CXTPMenuBar::WindowProc(message, wParam, lParam);
        if (m_pFrameHook && BOOL(wParam != 0) != m_bRibbonBarVisible)
        {
            m_bRibbonBarVisible = wParam != 0;
            m_pFrameHook->RecalcFrameLayout();
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void CXTPRibbonBar::SetVisible(BOOL bVisible)
{
    const BOOL bWasVisible = IsVisible();
    CXTPMenuBar::SetVisible(bVisible);
    if (m_pFrameHook && bWasVisible != IsVisible())
        m_pFrameHook->RecalcFrameLayout();
}

void CXTPRibbonBar::RefreshMDIButtons()
{
    CXTPMenuBar::RefreshMDIButtons();
    CWnd* pSite = GetSite();
    if (!m_pFrameHook || !pSite || !pSite->GetSafeHwnd())
        return;
    CString strTitle;
    pSite->GetWindowText(strTitle);
    if (strTitle != m_strCaptionText)
        m_nIdleFlags |= xtpIdleLayout;
}
