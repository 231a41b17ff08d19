/*
 * Sizes and draws a tool bar that holds one child window below an optional caption band. Every
 * layout goes through CalcDialogBarLayout, which builds the bar's size from a stored client size,
 * the borders and the band, then has PlaceCaptionControls position the caption and the hide
 * button. The child follows separately, when WM_SIZE reaches PlaceChild. Dragging an edge closes
 * the circle: HitTestSizing reports the edge, and SetTrackedSize turns the new window rectangle
 * back into the client size that later layouts read. Floating and docked bars keep separate client
 * sizes.
 */
#include "toolkit/commandbars/bars/XTPDialogBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include "platform/framework/controlbars/ControlBar.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CXTPDialogBarControlCaptionPopup, CXTPControlPopup)
IMPLEMENT_DYNCREATE(CXTPDialogBarControlButtonHide, CXTPToolBarControlButtonHide)
IMPLEMENT_SERIAL(CXTPDialogBar, CXTPToolBar, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

// A bar docked at the sides stretches along them (its flag 0x40).
constexpr DWORD kFlagStretched = 0x40;
// The hide button is a square of this side.
constexpr int kHideButtonSize = 16;

} // namespace

// ---- the caption control ----

CXTPDialogBarControlCaptionPopup::CXTPDialogBarControlCaptionPopup()
{
    m_controlType = xtpControlPopup;
    m_dwFlags = xtpFlagSkipFocus | xtpFlagLeftPopup | xtpFlagManualUpdate | xtpFlagNoMovable;
}

// The control reports the rectangle it already has, since PlaceCaptionControls decides its place
// and size; measuring it must not change them.
CSize CXTPDialogBarControlCaptionPopup::GetSize(CDC* /*pDC*/)
{
    return GetRect().Size();
}

void CXTPDialogBarControlCaptionPopup::Draw(CDC* pDC)
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    const CRect rc = GetRect();
    COLORREF clrText;
    // Without a popup the caption is a plain label: no control background is drawn and the text
    // has the button text colour.
    if (m_bHasPopup)
    {
        pPaintManager->DrawControlEntry(pDC, this);
        clrText = pPaintManager->GetControlTextColor(this);
    }
    else
    {
        clrText = XTPColorManager()->GetColor(COLOR_BTNTEXT);
    }
    {
        // The band is horizontal wherever the bar docks: never the vertical font of a side bar.
        CXTPFontDC font(pDC, pPaintManager->GetRegularFont(), clrText);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        // The 15 pixels keep the text clear of the triangle. With a right edge at 200 the text
        // ends at 185 and the triangle spans 187 to 195.
        CRect rcText(rc.left + 2, rc.top, rc.right - (m_bHasPopup ? 15 : 2), rc.bottom);
        pDC->DrawText(GetCaption(), rcText, DT_SINGLELINE | DT_VCENTER);
        pDC->SetBkMode(nOldMode);
    }
    if (m_bHasPopup)
    {
        // A down triangle from 13 to 5 pixels left of the right edge, 4 pixels high.
        const int y = rc.CenterPoint().y - 2;
        pPaintManager->Triangle(pDC, CPoint(rc.right - 13, y), CPoint(rc.right - 5, y), CPoint(rc.right - 9, y + 4),
                                clrText);
    }
}

// Refusing here keeps a caption that shows no triangle from opening an empty or disabled popup.
BOOL CXTPDialogBarControlCaptionPopup::OnSetPopup(BOOL bPopup)
{
    if (!m_bHasPopup)
        return FALSE;
    return CXTPControlPopup::OnSetPopup(bPopup);
}

void CXTPDialogBarControlCaptionPopup::AdjustExcludeRect(CRect& rc, BOOL bVertical)
{
    GetPaintManager()->AdjustExcludeRect(rc, this, bVertical);
}

// ---- the hide button ----

void CXTPDialogBarControlButtonHide::Draw(CDC* pDC)
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    pPaintManager->DrawControlEntry(pDC, this);
    CFont font;
    LOGFONT lf = {};
    // A height of 8 points in device pixels: at 96 dpi MulDiv gives 11. The minus sign asks for
    // character height rather than cell height.
    lf.lfHeight = -::MulDiv(8, ::GetDeviceCaps(pDC->GetSafeHdc(), LOGPIXELSY), 72);
    lf.lfCharSet = SYMBOL_CHARSET;
    lstrcpy(lf.lfFaceName, _T("Marlett"));
    font.CreateFontIndirect(&lf);
    // The font is declared before this object, so it is destroyed after it and outlives its use in
    // the device context.
    CXTPFontDC fontDC(pDC, &font, pPaintManager->GetControlTextColor(this));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rc = GetRect();
    // In the Marlett symbol font the letter r is the cross of a close button.
    pDC->DrawText(_T("r"), rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
}

// ---- the bar ----

CXTPDialogBar::CXTPDialogBar()
{
    // The popup exists from construction on, so layout and Copy use it without a null test; the
    // destructor gives the reference back.
    m_pPopupBar = CXTPPopupBar::CreatePopupBar(nullptr);
}

CXTPDialogBar::~CXTPDialogBar()
{
    if (m_pPopupBar)
        m_pPopupBar->InternalRelease();
}

// Only the window handle is kept, and the bar does not destroy the child. Before the bar has a
// window nothing is moved; a later WM_SIZE places the child. Null just forgets the handle and
// leaves the former child where it is.
void CXTPDialogBar::SetChild(CWnd* pChildWnd)
{
    m_hwndChild = pChildWnd ? pChildWnd->GetSafeHwnd() : NULL;
    if (m_hWnd)
        PlaceChild();
}

void CXTPDialogBar::SetCaption(LPCTSTR lpszCaption)
{
    m_strCaption = lpszCaption ? lpszCaption : _T("");
    // The caption control is made during layout, so it may not exist yet; PlaceCaptionControls
    // then applies the stored text. An empty text shows the bar's title.
    if (CXTPControl* pCaption = m_pControls->FindControl(xtpControlError, kCaptionPopupId, FALSE, FALSE))
        pCaption->SetCaption(m_strCaption.IsEmpty() ? GetTitle() : m_strCaption);
}

CSize CXTPDialogBar::MeasureCaptionBand()
{
    // A layout can be asked for before the bar has a window, so the desktop's device context
    // stands in for measuring.
    CClientDC dc(m_hWnd ? this : CWnd::GetDesktopWindow());
    CXTPPaintManager* pPaintManager = GetPaintManager();
    CXTPFontDC font(&dc, pPaintManager->GetCommandBarFont(this));
    // FALSE asks the theme to measure without drawing. In the result, cx is the room the gripper
    // takes at the left and cy the height of the band.
    return pPaintManager->DrawCommandBarGripper(&dc, this, FALSE);
}

CRect CXTPDialogBar::GetClientBorders()
{
    CRect rcBorders = m_rcBorders;
    if (m_bCaptionVisible)
        rcBorders.top += MeasureCaptionBand().cy;
    return rcBorders;
}

CSize CXTPDialogBar::CalcDynamicLayout(int /*nLength*/, DWORD dwMode)
{
    // The requested length is ignored: a floating bar takes its size from m_szFloatingClient, with
    // kFloatingLength as the length limit.
    return CalcDialogBarLayout(kFloatingLength, dwMode, m_szFloatingClient);
}

CSize CXTPDialogBar::CalcToolBarLayout(int nLength, DWORD dwMode)
{
    return CalcDialogBarLayout(nLength, dwMode, m_szDockingClient);
}

// For example, a 200 by 100 client with borders of 2 gives 204 by 104, and a band of 20 makes it
// 204 by 124. Stretched along a horizontal dock of length 600, it becomes 600 by 124.
CSize CXTPDialogBar::CalcDialogBarLayout(int nLength, DWORD dwMode, CSize szClient)
{
    CSize sz(szClient.cx + m_rcBorders.left + m_rcBorders.right, szClient.cy + m_rcBorders.top + m_rcBorders.bottom);
    auto stretch = [&]()
    {
        if (!(dwMode & LM_STRETCH))
            return;
        if (dwMode & LM_VERTDOCK)
            sz.cy = std::max((int)sz.cy, nLength);
        else
            sz.cx = std::max((int)sz.cx, nLength);
    };
    int nGripper = 0;
    if (!m_bCaptionVisible)
    {
        // Zero height also makes IsPointInside miss everywhere, as its rectangle is then empty.
        m_nDialogCaptionHeight = 0;
        stretch();
    }
    else
    {
        const CSize szBand = MeasureCaptionBand();
        const int nBand = szBand.cy;
        nGripper = szBand.cx;
        // Measured from the bar's top edge, so it includes the top border; IsPointInside and the
        // centring of the caption controls both count from there.
        m_nDialogCaptionHeight = nBand + m_rcBorders.top;
        // The band is added before stretching, so that a bar stretched along a side counts the
        // band within its length instead of growing beyond it.
        sz.cy += nBand;
        stretch();
        // With a caption the length is an upper limit as well: a 204 wide bar laid out with
        // LM_HORZ and length 150 becomes 150 wide.
        if (dwMode & LM_HORZ)
            sz.cx = std::min((int)sz.cx, nLength);
        else
            sz.cy = std::min((int)sz.cy, nLength);
    }
    PlaceCaptionControls(sz.cx, nGripper);
    return sz;
}

void CXTPDialogBar::PlaceCaptionControls(int cx, int nGripper)
{
    // The centre of the band: with a top border of 2 and a band of 20 this is (2 + 22) / 2 = 12,
    // halfway between 2 and 22.
    const int nMiddle = (m_rcBorders.top + m_nDialogCaptionHeight) / 2;
    int nRight = cx - m_rcBorders.right;

    CXTPControl* pHide = GetHideButton();
    if (m_bCloseable)
    {
        pHide = EnsureOwnButton(kHideButtonId, RUNTIME_CLASS(CXTPDialogBarControlButtonHide));
        pHide->SetRect(
            CRect(nRight - kHideButtonSize, nMiddle - kHideButtonSize / 2, nRight, nMiddle + kHideButtonSize / 2));
        pHide->SetHideFlag(xtpHideGeneric, !m_bCaptionVisible);
        // The shown button takes its width from the caption. In a bar 204 wide with a right border
        // of 2 it covers 186 to 202, and the caption ends at 186.
        if (m_bCaptionVisible)
            nRight -= kHideButtonSize;
    }
    else if (pHide)
    {
        // A button made while the bar was closeable is hidden, not removed, so it can be shown
        // again later; none is created just to be hidden.
        pHide->SetHideFlag(xtpHideGeneric, TRUE);
    }

    // The cast relies on the control with this id being of the class passed here, so no other kind
    // of control may use kCaptionPopupId.
    auto* pCaption = static_cast<CXTPDialogBarControlCaptionPopup*>(
        EnsureOwnButton(kCaptionPopupId, RUNTIME_CLASS(CXTPDialogBarControlCaptionPopup)));
    if (pCaption->GetCommandBar() != m_pPopupBar)
        pCaption->SetCommandBar(m_pPopupBar);
    m_pPopupBar->SetControlPopup(pCaption);
    // Worked out again at each layout, so filling or emptying the popup shows in the caption after
    // the next layout.
    pCaption->SetHasPopup(m_bCaptionPopup && m_pPopupBar->GetControlCount() > 0);
    pCaption->SetCaption(m_strCaption.IsEmpty() ? GetTitle() : m_strCaption);
    // The theme draws its gripper at the band's left, from the bar's edge: the caption starts after
    // it, so that the text never covers the gripper.
    pCaption->SetRect(CRect(std::max((int)m_rcBorders.left, nGripper), nMiddle - 8, nRight, nMiddle + 8));
    pCaption->SetHideFlag(xtpHideGeneric, !m_bCaptionVisible);
}

void CXTPDialogBar::PlaceChild()
{
    // The child can be destroyed without the bar hearing of it, so the stored handle is tested
    // before use.
    if (!m_hwndChild || !::IsWindow(m_hwndChild) || !m_hWnd)
        return;
    const CRect rcBorders = GetClientBorders();
    CRect rcClient;
    GetClientRect(&rcClient);
    // The maxima keep the size from going negative in a tiny bar: with a client width of 3 and
    // borders of 2, the right edge would be 1 and is held at 2, giving width 0.
    const CRect rc(rcBorders.left, rcBorders.top, std::max((int)rcBorders.left, rcClient.right - rcBorders.right),
                   std::max((int)rcBorders.top, rcClient.bottom - rcBorders.bottom));
    ::SetWindowPos(m_hwndChild, NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(m_hwndChild, nullptr, FALSE);
}

void CXTPDialogBar::SetTrackedSize(CRect rcWindow, int nHitTest)
{
    // A rectangle below the minimum in either direction is dropped whole, not clamped, so the bar
    // keeps its last accepted size. The minimum applies to the whole window, not to the child.
    if (rcWindow.Width() < m_szMinSize.cx || rcWindow.Height() < m_szMinSize.cy)
        return;
    const CRect rcBorders = GetClientBorders();
    // The reverse of the sum in CalcDialogBarLayout: a 204 by 124 window less borders of 2 and a
    // band of 20 gives back 200 by 100.
    const CSize szChild(rcWindow.Width() - rcBorders.left - rcBorders.right,
                        rcWindow.Height() - rcBorders.top - rcBorders.bottom);
    if (m_barPosition == xtpBarFloating)
    {
        m_szFloatingClient = szChild;
        // The caption controls get their new rectangles before the window moves, so they are in
        // place when it repaints.
        CalcDynamicLayout(0, LM_HORZ | LM_COMMIT);
        MoveWindow(rcWindow);
        Invalidate(FALSE);
        Redraw();
        return;
    }
    // Docked, only the dragged direction is stored. The other one may have been stretched by the
    // dock, and storing it would turn that stretched length into the bar's own size.
    if (nHitTest == HTLEFT || nHitTest == HTRIGHT)
        m_szDockingClient.cx = szChild.cx;
    else
        m_szDockingClient.cy = szChild.cy;
    OnRecalcLayout();
}

// Takes a screen point and returns the hit-test code of a sizing edge, or -2 when the point is on
// none that can be dragged.
LRESULT CXTPDialogBar::HitTestSizing(CPoint pt) const
{
    CRect rc;
    GetWindowRect(&rc);
    // The edges are 3 pixels thick: in a window from 100 to 300, x below 103 is the left edge and
    // x from 297 on is the right one.
    rc.DeflateRect(3, 3);
    const XTPBarPosition position = m_barPosition;
    const BOOL bStretched = (m_dwFlags & kFlagStretched) != 0;
    if (position == xtpBarFloating)
    {
        const BOOL bLeft = pt.x < rc.left, bRight = pt.x >= rc.right;
        if (pt.y < rc.top)
            return bLeft ? HTTOPLEFT : bRight ? HTTOPRIGHT : HTTOP;
        if (pt.y >= rc.bottom)
            return bLeft ? HTBOTTOMLEFT : bRight ? HTBOTTOMRIGHT : HTBOTTOM;
        if (bLeft)
            return HTLEFT;
        if (bRight)
            return HTRIGHT;
        return -2;
    }
    if (position > xtpBarRight)
        return -2;
    // A docked bar can be sized at the edge facing away from its dock. The bottom edge of a side
    // bar and the right edge of a top or bottom bar work too, unless the bar is stretched, as the
    // dock then sets that length.
    const BOOL bSide = position == xtpBarLeft || position == xtpBarRight;
    if (position == xtpBarBottom && pt.y < rc.top)
        return HTTOP;
    if (position != xtpBarBottom && pt.y >= rc.bottom && !(bStretched && bSide))
        return HTBOTTOM;
    if (position == xtpBarRight && pt.x < rc.left)
        return HTLEFT;
    if (position != xtpBarRight && pt.x >= rc.right && !(bStretched && !bSide))
        return HTRIGHT;
    return -2;
}

// Answers 1 for a screen point in the caption band, top border included and over the full window
// width, and -2 elsewhere or without a window.
int CXTPDialogBar::IsPointInside(CPoint point)
{
    if (!m_hWnd)
        return -2;
    CRect rc;
    GetWindowRect(&rc);
    rc.bottom = rc.top + m_nDialogCaptionHeight;
    return rc.PtInRect(point) ? 1 : -2;
}

void CXTPDialogBar::OnIdleUpdate()
{
    // The focus is the bar, a window inside it, or a window owned by one of those (a drop-down list).
    BOOL bActive = FALSE;
    HWND hWnd = m_hWnd ? ::GetFocus() : NULL;
    // Climbs from the focused window through owners first and parents otherwise; a child window
    // has no owner, so its parent is taken. The limit of 64 steps bounds the walk.
    for (int nDepth = 0; hWnd && !bActive && nDepth < 64; ++nDepth)
    {
        bActive = hWnd == m_hWnd;
        HWND hWndUp = ::GetWindow(hWnd, GW_OWNER);
        hWnd = hWndUp ? hWndUp : ::GetParent(hWnd);
    }
    // Idle updates come often, so the bar is redrawn only when the focus enters or leaves it.
    if (bActive != m_bActive)
    {
        m_bActive = bActive;
        Redraw();
    }
    CXTPToolBar::OnIdleUpdate();
}

void CXTPDialogBar::Copy(CXTPCommandBar* pBar, BOOL bRecursive)
{
    CXTPToolBar::Copy(pBar, bRecursive);
    auto* pDialogBar = DYNAMIC_DOWNCAST(CXTPDialogBar, pBar);
    // A source of another class contributes just what the base copies. Copying from itself must
    // stop here, because emptying the popup below would also empty the source.
    if (!pDialogBar || pDialogBar == this)
        return;
    m_rcBorders = pDialogBar->m_rcBorders;
    m_bResizable = pDialogBar->m_bResizable;
    m_szMinSize = pDialogBar->m_szMinSize;
    m_bCaptionVisible = pDialogBar->m_bCaptionVisible;
    m_bCaptionPopup = pDialogBar->m_bCaptionPopup;
    m_szDockingClient = pDialogBar->m_szDockingClient;
    m_szFloatingClient = pDialogBar->m_szFloatingClient;
    m_strCaption = pDialogBar->m_strCaption;
    // The popup's controls are replaced by clones, while the popup object stays this bar's own.
    // The child window is not taken over from the source.
    m_pPopupBar->GetControls()->RemoveAll();
    for (int i = 0; i < pDialogBar->m_pPopupBar->GetControlCount(); ++i)
        m_pPopupBar->GetControls()->AddClone(pDialogBar->m_pPopupBar->GetControl(i), -1, bRecursive);
}

CXTPCommandBar* CXTPDialogBar::Clone(BOOL bRecursive)
{
    return CXTPToolBar::Clone(bRecursive);
}

void CXTPDialogBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    // The caption's controls are among the bar's own: no second pass over the hide button.
    CXTPCommandBar::DrawCommandBar(pDC, rcClipBox);
}

LRESULT CXTPDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_NCHITTEST:
        if (m_bResizable)
        {
            // The sizing edges are tried before the base class; -2 leaves the point to it. The
            // signed macros keep negative coordinates right on monitors left of or above the main
            // one.
            const LRESULT lHit = HitTestSizing(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            if (lHit != -2)
                return lHit;
        }
        break;
    case WM_SIZE:
    {
        // The base handles the new size first, and the child is then fitted into the resulting
        // client area.
        const LRESULT lResult = CXTPToolBar::WindowProc(message, wParam, lParam);
        PlaceChild();
        return lResult;
    }
    default:
        break;
    }
    return CXTPToolBar::WindowProc(message, wParam, lParam);
}
