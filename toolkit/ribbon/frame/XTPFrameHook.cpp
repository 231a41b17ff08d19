/*
 * Works inside the frame window's message stream from construction to destruction. A layout
 * request is posted, comes back through OnHookMessage and runs RecalcFrameLayout, which makes
 * Windows ask for the non-client area again with WM_NCCALCSIZE. The border width worked out along
 * the way is shared by the client inset, the window region and the caption height, so these agree.
 * Two questions steer most paths: whether the system keeps the caption, and whether composition is
 * on, in which case the frame is extended into the client area and not painted or cut to a region.
 */
#include "toolkit/ribbon/frame/XTPFrameHook.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPWinThemeWrapper.h"
#include "toolkit/ribbon/XTPRibbonBar.h"
#include "toolkit/ribbon/frame/XTPRibbonCaptionButton.h"

#include <algorithm>
#include <vector>

namespace
{

// The framework's status bar.
constexpr UINT kStatusBarId = 0xE801;
// SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED.
constexpr UINT kFrameChangedFlags = 0x37;
// What the desktop window manager answers over its own caption buttons.
BOOL IsSystemCaptionButton(LRESULT nHit)
{
    return nHit == HTMINBUTTON || nHit == HTMAXBUTTON || nHit == HTCLOSE || nHit == HTHELP;
}

} // namespace

CXTPFrameHook::CXTPFrameHook(HWND hwndFrame, CXTPRibbonBar* pRibbonBar)
    : m_hwndFrame(::IsWindow(hwndFrame) ? hwndFrame : NULL), m_pRibbonBar(pRibbonBar)
{
    m_pCommandBars = pRibbonBar ? pRibbonBar->GetCommandBars() : nullptr;
    m_pPaintManager = pRibbonBar ? pRibbonBar->GetPaintManager() : XTPPaintManager();
    m_bDwmEnabled = CXTPWinThemeWrapper::IsCompositionEnabled();
    if (!m_hwndFrame)
        return;
    m_bActive = ::GetActiveWindow() == m_hwndFrame;
    // CalcFrameBorder reads the window's styles and the composition flag, so both members must be
    // set by now. The hook is set last, when the object is ready to answer messages.
    m_nFrameBorder = CalcFrameBorder();
    XTPHookManager()->SetHook(m_hwndFrame, this);
}

CXTPFrameHook::~CXTPFrameHook()
{
    if (!m_hwndFrame)
        return;
    // The hook goes first, so the WM_NCCALCSIZE that SetWindowPos causes below gets the window's
    // own answer and the standard frame comes back.
    XTPHookManager()->RemoveHook(m_hwndFrame, this);
    if (!::IsWindow(m_hwndFrame))
        return;
    if (m_bDwmEnabled)
        CXTPWinThemeWrapper::DwmExtendFrameIntoClientArea(m_hwndFrame, 0, 0, 0, 0);
    ::SetWindowRgn(m_hwndFrame, NULL, TRUE);
    ::SetWindowPos(m_hwndFrame, NULL, 0, 0, 0, 0, kFrameChangedFlags);
}

DWORD CXTPFrameHook::GetStyle(BOOL bExStyle) const
{
    return m_hwndFrame ? (DWORD)::GetWindowLong(m_hwndFrame, bExStyle ? GWL_EXSTYLE : GWL_STYLE) : 0;
}

CXTPPaintManager* CXTPFrameHook::GetPaintManager() const
{
    return m_pCommandBars ? m_pCommandBars->GetPaintManager() : m_pPaintManager;
}

CXTPFramePaintManager* CXTPFrameHook::GetFramePaintManager() const
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager ? pPaintManager->GetFramePaintManager() : nullptr;
}

BOOL CXTPFrameHook::IsMDIMaximized() const
{
    return (GetStyle() & WS_MAXIMIZE) && (GetStyle(TRUE) & WS_EX_MDICHILD);
}

BOOL CXTPFrameHook::IsSystemCaption() const
{
    if (!m_pRibbonBar || !m_pRibbonBar->IsVisible() || !m_pRibbonBar->IsRibbonBarVisible() ||
        m_pRibbonBar->GetPosition() != xtpBarTop)
        return TRUE;
    const DWORD dwStyle = GetStyle();
    return (dwStyle & WS_CHILD) && (dwStyle & WS_MINIMIZE);
}

int CXTPFrameHook::GetCaptionHeight() const
{
    // IsSystemCaption answers TRUE without a ribbon, so the pointer needs no test here.
    if (!IsSystemCaption())
        return m_pRibbonBar->GetCaptionHeight() + m_nFrameBorder;
    CXTPFramePaintManager* pFramePaintManager = GetFramePaintManager();
    return (pFramePaintManager ? pFramePaintManager->m_nFrameCaptionHeight : 0) + m_nFrameBorder;
}

BOOL CXTPFrameHook::IsStatusBarVisible(int* pnHeight) const
{
    CXTPFramePaintManager* pFramePaintManager = GetFramePaintManager();
    if (!pFramePaintManager || !pFramePaintManager->m_bFrameStatusBar || !m_hwndFrame)
        return FALSE;
    const HWND hStatusBar = ::GetDlgItem(m_hwndFrame, kStatusBarId);
    // The style bit is read because IsWindowVisible would also answer FALSE while the frame itself
    // is still hidden.
    if (!hStatusBar || !CWnd::FromHandlePermanent(hStatusBar) ||
        !(::GetWindowLong(hStatusBar, GWL_STYLE) & WS_VISIBLE) || !GetPaintManager()->m_bThemedStatusBar)
        return FALSE;
    if (pnHeight)
    {
        CRect rc;
        ::GetWindowRect(hStatusBar, &rc);
        *pnHeight = rc.Height();
    }
    return TRUE;
}

namespace
{

std::vector<CXTPControl*> CaptionButtons(CXTPRibbonBar* pRibbonBar)
{
    std::vector<CXTPControl*> buttons;
    for (int i = 0; pRibbonBar && i < pRibbonBar->GetControlCount(); ++i)
    {
        CXTPControl* pControl = pRibbonBar->GetControl(i);
        if (pControl->IsKindOf(RUNTIME_CLASS(CXTPRibbonBarControlCaptionButton)))
            buttons.push_back(pControl);
    }
    // The bar holds the buttons in the order they were added, and LayoutCaption adds close first
    // while placing from the right. With a right end of 400 and size 20, close is at 380, maximise
    // at 360 and minimise at 340; sorting gives minimise, maximise, close.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](CXTPControl* a, CXTPControl* b) { return a->GetRect().left < b->GetRect().left; });
    return buttons;
}

} // namespace

int CXTPFrameHook::GetCaptionButtonCount() const
{
    return int(CaptionButtons(m_pRibbonBar).size());
}

XTP_FRAME_CAPTION_BUTTON CXTPFrameHook::GetCaptionButton(int nIndex) const
{
    XTP_FRAME_CAPTION_BUTTON button;
    // The list is built again on each call, so an index is good only while the bar's controls stay
    // as they are. Without a ribbon the list is empty and every index takes the early return,
    // which is why the ribbon is not tested afterwards.
    const std::vector<CXTPControl*> buttons = CaptionButtons(m_pRibbonBar);
    if (nIndex < 0 || nIndex >= int(buttons.size()))
    {
        button.bVisible = FALSE;
        return button;
    }
    CXTPControl* pControl = buttons[size_t(nIndex)];
    button.rc = pControl->GetRect();
    if (m_pRibbonBar->GetSafeHwnd() && m_hwndFrame)
    {
        // From the ribbon's client area to the frame's window.
        m_pRibbonBar->ClientToScreen(&button.rc);
        CRect rcFrame;
        ::GetWindowRect(m_hwndFrame, &rcFrame);
        // With the ribbon's client origin at screen x 104 and the frame at 100, a button at 300
        // becomes 404 on the screen and 304 in the window.
        button.rc.OffsetRect(-rcFrame.TopLeft());
    }
    button.nCommand = UINT(pControl->GetID());
    button.bVisible = pControl->IsVisible();
    button.bHot = pControl->GetSelected();
    button.bPressed = pControl->GetPressed();
    button.bEnabled = pControl->GetEnabled();
    return button;
}

void CXTPFrameHook::DelayRecalcFrameLayout()
{
    // Several requests made before the message arrives end in one layout: the first message clears
    // the mark and the later ones find nothing pending.
    m_bDelayRecalcLayout = TRUE;
    if (m_hwndFrame)
        ::PostMessage(m_hwndFrame, kRecalcFrameMessage, 0, 0);
}

void CXTPFrameHook::RecalcFrameLayout()
{
    // A zeroed size makes the next WM_SIZE count as a change, so the region is made again even if
    // the frame kept its size. The mark is cleared before the layout runs, so a request made
    // during it stays pending.
    m_nLastWidth = m_nLastHeight = 0;
    m_bDelayRecalcLayout = FALSE;
    if (!m_hwndFrame || !::IsWindow(m_hwndFrame))
        return;
    ::SetWindowPos(m_hwndFrame, NULL, 0, 0, 0, 0, kFrameChangedFlags);
    CWnd* pFrame = CWnd::FromHandlePermanent(m_hwndFrame);
    if (pFrame && pFrame->IsFrameWnd())
        static_cast<CFrameWnd*>(pFrame)->RecalcLayout(FALSE);
    else
    {
        CRect rcClient;
        ::GetClientRect(m_hwndFrame, &rcClient);
        ::SendMessage(m_hwndFrame, WM_SIZE, 0, MAKELPARAM(rcClient.Width(), rcClient.Height()));
    }
    if (m_pRibbonBar)
        m_pRibbonBar->Redraw(nullptr, TRUE);
}

int CXTPFrameHook::CalcFrameBorder() const
{
    CRect rc(0, 0, 100, 100);
    ::AdjustWindowRectEx(&rc, GetStyle(), FALSE, GetStyle(TRUE));
    if (m_bDwmEnabled && !(GetStyle() & WS_MAXIMIZE))
        return 4;
    // The test rectangle starts at 0, so a border of 8 moves its left edge to -8 and the answer is
    // 8. A caption moves only the top edge and does not count.
    return -rc.left;
}

void CXTPFrameHook::UpdateFrameRegion(int cx, int cy, BOOL bForce)
{
    // SetWindowRgn sends the window position messages while it runs, and these can lead back here
    // through WM_SIZE; the mark turns such a nested call away.
    if (m_bInUpdateRegion || !m_hwndFrame)
        return;
    // Every way out clears the mark, or no region would ever be made again.
    m_bInUpdateRegion = TRUE;
    struct CEndUpdate
    {
        BOOL& bInUpdate;
        ~CEndUpdate() { bInUpdate = FALSE; }
    } endUpdate{m_bInUpdateRegion};

    if (cx == m_nLastWidth && cy == m_nLastHeight && !bForce)
        return;
    // The border depends on the maximise style, so it is renewed before GetCaptionHeight and the
    // region below use it.
    m_nFrameBorder = CalcFrameBorder();
    if (m_bDwmEnabled)
    {
        CXTPWinThemeWrapper::DwmExtendFrameIntoClientArea(m_hwndFrame, 0, IsSystemCaption() ? 0 : GetCaptionHeight(), 0,
                                                          0);
    }
    else
    {
        // NULL also remains when there is no frame paint manager; SetWindowRgn then removes any
        // earlier region and the whole window rectangle shows.
        HRGN hRgn = NULL;
        if (IsMDIMaximized())
            hRgn = NULL;
        else if (GetStyle() & WS_MAXIMIZE)
        {
            // A maximised window reaches past the screen by its border, and the region cuts that
            // off: with border 8, a 1936 by 1096 window keeps 8 to 1928 and 8 to 1088, which is
            // 1920 by 1080.
            const int b = (GetStyle(TRUE) & WS_EX_CLIENTEDGE) ? m_nFrameBorder - 2 : m_nFrameBorder;
            hRgn = ::CreateRectRgn(b, b, cx - b, cy - b);
        }
        else if (CXTPFramePaintManager* pFramePaintManager = GetFramePaintManager())
            hRgn = pFramePaintManager->CalcFrameRegion(this, cx, cy);
        // The window owns the region from here on.
        ::SetWindowRgn(m_hwndFrame, hRgn, TRUE);
    }
    m_nLastWidth = cx;
    m_nLastHeight = cy;
}

void CXTPFrameHook::RefreshFrameRegion()
{
    if (!m_hwndFrame || !::IsWindow(m_hwndFrame))
        return;
    CRect rc;
    ::GetWindowRect(m_hwndFrame, &rc);
    // Forced, because the theme or the caption height may have changed while the size did not.
    UpdateFrameRegion(rc.Width(), rc.Height(), TRUE);
}

CRect CXTPFrameHook::ClientInWindow() const
{
    // A RECT is two POINTs in a row, so the two ClientToScreen calls move the top left and then
    // the bottom right corner. With the window at (100, 100) and the client at (108, 130), the
    // result starts at (8, 30).
    CRect rcWindow, rcClient;
    ::GetWindowRect(m_hwndFrame, &rcWindow);
    ::GetClientRect(m_hwndFrame, &rcClient);
    ::ClientToScreen(m_hwndFrame, (LPPOINT)&rcClient);
    ::ClientToScreen(m_hwndFrame, ((LPPOINT)&rcClient) + 1);
    rcClient.OffsetRect(-rcWindow.TopLeft());
    return rcClient;
}

void CXTPFrameHook::PaintFrame()
{
    CXTPFramePaintManager* pFramePaintManager = GetFramePaintManager();
    CWnd* pFrame = CWnd::FromHandle(m_hwndFrame);
    if (!pFramePaintManager || !pFrame)
        return;
    // A window DC has its origin at the window's top left corner, the same origin that
    // ClientInWindow and GetCaptionButton use.
    CWindowDC dc(pFrame);
    // The client area is the ribbon's and the frame's children's.
    dc.ExcludeClipRect(ClientInWindow());
    pFramePaintManager->DrawFrame(&dc, this);
}

BOOL CXTPFrameHook::PrintFrame(HDC hDC, LPARAM lFlags)
{
    CXTPFramePaintManager* pFramePaintManager = GetFramePaintManager();
    if (!pFramePaintManager || !hDC)
        return FALSE;
    const CRect rcClient = ClientInWindow();
    // The saved state is restored before the client is printed, or the exclusion would clip it
    // away. The WM_PRINT sent further down passes through OnHookMessage again; with PRF_NONCLIENT
    // taken out it goes on to the window and does not call this method without end.
    int nSaved = ::SaveDC(hDC);
    ::ExcludeClipRect(hDC, rcClient.left, rcClient.top, rcClient.right, rcClient.bottom);
    pFramePaintManager->DrawFrame(CDC::FromHandle(hDC), this);
    ::RestoreDC(hDC, nSaved);
    // The rest as the window prints it, at the client's place.
    nSaved = ::SaveDC(hDC);
    ::OffsetViewportOrgEx(hDC, rcClient.left, rcClient.top, nullptr);
    ::SendMessage(m_hwndFrame, WM_PRINT, reinterpret_cast<WPARAM>(hDC), lFlags & ~PRF_NONCLIENT);
    ::RestoreDC(hDC, nSaved);
    return TRUE;
}

// A return of 0 lets the message go on to the window; 1 ends it here with lResult as the answer.
int CXTPFrameHook::OnHookMessage(HWND /*hWnd*/, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    switch (nMessage)
    {
    case kRecalcFrameMessage:
        // Also the idle command update, which the frame runs whether or not the layout was pending.
        if (m_bDelayRecalcLayout)
            RecalcFrameLayout();
        return 0;
    case WM_SIZE:
        if (m_hwndFrame)
        {
            // WM_SIZE carries the client size, but a region is measured on the whole window.
            CRect rc;
            ::GetWindowRect(m_hwndFrame, &rc);
            UpdateFrameRegion(rc.Width(), rc.Height(), FALSE);
        }
        return 0;
    case WM_NCCALCSIZE:
    {
        if (IsSystemCaption())
            return 0;
        m_nFrameBorder = CalcFrameBorder();
        // Either form holds the proposed window rectangle on entry and must hold the client
        // rectangle on return.
        RECT* pRect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        const int b = m_nFrameBorder;
        // With composition the caption is the ribbon's, drawn over the extended frame.
        pRect->left += b;
        pRect->right -= b;
        pRect->bottom -= b;
        pRect->top += m_bDwmEnabled ? 0 : b;
        // A window narrower than two borders must not give a reversed rectangle: width 10 with
        // border 8 leaves left 8 and right 2, and right is raised to 8.
        pRect->right = std::max(pRect->right, pRect->left);
        pRect->bottom = std::max(pRect->bottom, pRect->top);
        lResult = 0;
        return 1;
    }
    case WM_NCHITTEST:
    {
        LRESULT nHit = 0;
        // Only hits on the system's caption buttons are taken from the window manager; for the
        // rest the window does its own hit test.
        if (m_bDwmEnabled &&
            CXTPWinThemeWrapper::DwmDefWindowProc(m_hwndFrame, nMessage, wParam, lParam, &nHit) == TRUE &&
            IsSystemCaptionButton(nHit))
        {
            lResult = nHit;
            return 1;
        }
        return 0;
    }
    case WM_NCPAINT:
        if (IsSystemCaption() || m_bDwmEnabled)
            return 0;
        PaintFrame();
        lResult = 0;
        return 1;
    case WM_PRINT:
        // Printed with its frame, the frame shows as it paints.
        if (IsSystemCaption() || m_bDwmEnabled || !(lParam & PRF_NONCLIENT) ||
            ((lParam & PRF_CHECKVISIBLE) && !::IsWindowVisible(m_hwndFrame)))
            return 0;
        if (!PrintFrame(reinterpret_cast<HDC>(wParam), lParam))
            return 0;
        lResult = 0;
        return 1;
    case WM_NCACTIVATE:
        // Stored before the early return, so IsFrameActive is right under the system caption and
        // composition too.
        m_bActive = (BOOL)wParam;
        if (IsSystemCaption() || m_bDwmEnabled)
            return 0;
        PaintFrame();
        if (m_pRibbonBar && m_pRibbonBar->GetSafeHwnd())
            m_pRibbonBar->Redraw(nullptr, FALSE);
        // TRUE lets Windows go on with the change; FALSE would stop a deactivation. The message
        // ends here because the default handling would draw the standard caption over the painted
        // frame.
        lResult = TRUE;
        return 1;
    default:
        return 0;
    }
}
