/*
 * Hosts a window inside a command bar and keeps its parent, place and visibility in step with the
 * control. SetControl records the window and its size; GetSize reports the room it needs, and
 * SetRect then makes it a child of the bar and moves it. ShowChild has an effect from that point
 * on, since it leaves windows with another parent alone. Loading restores the window id and looks
 * the window up by it.
 */
#include "toolkit/commandbars/controls/XTPControlCustom.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPCommandBarsLayout.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include <algorithm>

IMPLEMENT_SERIAL(CXTPControlCustom, CXTPControlButton, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

// The control cannot be moved in customise mode.
constexpr DWORD kCustomControlFlags = 16;
// Hidden by the bar's layout mode.
constexpr DWORD kHideByLayout = 4;
// The schema from which layouts keep the child's window id.
constexpr UINT kSchemaControlId = 6;

// A window the bar can take in: neither the bar's own window nor one it lies in (a stored id may name
// either, and neither can become the bar's child).
BOOL CanHost(HWND hwnd, HWND hwndBar)
{
    // Hosting either one would make a window its own descendant. With a null hwndBar the second
    // test drops out and other windows pass.
    return hwnd != hwndBar && !(hwndBar && ::IsChild(hwnd, hwndBar));
}

} // namespace

CXTPControlCustom::CXTPControlCustom()
{
    m_dwFlags = kCustomControlFlags;
}

CXTPControlCustom::~CXTPControlCustom()
{
    // Hooks that still name this object must go before it does, or a later message would be sent
    // to a destroyed object.
    XTPHookManager()->RemoveAll(this);
}

void CXTPControlCustom::SetControl(CWnd* pWnd)
{
    m_hwndClient = pWnd ? pWnd->GetSafeHwnd() : NULL;
    // A null window clears the handle alone; the last size and id stay.
    if (!m_hwndClient)
        return;
    CRect rc;
    ::GetWindowRect(m_hwndClient, &rc);
    m_szControl = rc.Size();
    m_nControlId = (UINT)::GetDlgCtrlID(m_hwndClient);
    // The window keeps its old parent here; SetRect adopts it once the layout hands out a
    // rectangle.
    DelayLayoutParent();
}

BOOL CXTPControlCustom::IsChildVisible() const
{
    // IsWindowVisible looks at the ancestors too, so a child on a hidden bar counts as not
    // visible.
    return m_hwndClient && ::IsWindow(m_hwndClient) && ::IsWindowVisible(m_hwndClient);
}

void CXTPControlCustom::ShowChild()
{
    if (m_pControls && m_pControls->IsTemporaryState())
        return;
    if (!m_hwndClient || !::IsWindow(m_hwndClient))
        return;
    const HWND hwndBar = m_pParent ? m_pParent->GetSafeHwnd() : NULL;
    // After Copy two controls can hold the same handle. This test keeps one of them from showing
    // or hiding a window that sits on the other's bar.
    if (!hwndBar || ::GetParent(m_hwndClient) != hwndBar)
        return;
    const BOOL bShow = m_bChildShown && IsVisible();
    ::SetWindowPos(m_hwndClient, NULL, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void CXTPControlCustom::SetEnabled(BOOL bEnabled)
{
    if (bEnabled == m_bEnabled)
        return;
    m_bEnabled = bEnabled;
    if (m_hwndClient && ::IsWindow(m_hwndClient))
        ::EnableWindow(m_hwndClient, bEnabled);
    RedrawParent();
}

BOOL CXTPControlCustom::SetHideFlags(DWORD dwFlags)
{
    if (!CXTPControlButton::SetHideFlags(dwFlags))
        return FALSE;
    ShowChild();
    DelayLayoutParent();
    return TRUE;
}

void CXTPControlCustom::SetRect(CRect rcControl)
{
    const HWND hwndBar = m_pParent ? m_pParent->GetSafeHwnd() : NULL;
    // An unchanged rectangle is not enough to stop: a window just passed to SetControl, or taken
    // by another bar, must still be adopted although the control has not moved.
    if (m_rcControl == rcControl && m_hwndClient && hwndBar && ::GetParent(m_hwndClient) == hwndBar)
        return;
    CXTPControlButton::SetRect(rcControl);
    if (!m_hwndClient || !::IsWindow(m_hwndClient) || !hwndBar)
        return;
    if (!CanHost(m_hwndClient, hwndBar))
    {
        // Left where it is: the control is a plain button.
        m_hwndClient = NULL;
        // GetSize now answers for a plain button instead of the child, so the bar needs a new
        // layout.
        DelayLayoutParent();
        return;
    }
    if (::GetParent(m_hwndClient) != hwndBar)
        ::SetParent(m_hwndClient, hwndBar);
    // SetParent leaves WS_POPUP and WS_CHILD as they are, so a former top-level window has its
    // style changed by hand.
    const LONG_PTR dwStyle = ::GetWindowLongPtr(m_hwndClient, GWL_STYLE);
    ::SetWindowLongPtr(m_hwndClient, GWL_STYLE, (dwStyle & ~(LONG_PTR)WS_POPUP) | WS_CHILD);
    CRect rcChild = rcControl;
    // A control at (10, 20)-(110, 44) with borders 2, 3, 2, 3 puts the child at (12, 23) with a
    // size of 96 by 18.
    rcChild.DeflateRect(m_rcBorders);
    // Borders wider than the control (a stored layout may say so) leave the child no room, not less.
    ::MoveWindow(m_hwndClient, rcChild.left, rcChild.top, std::max(0, rcChild.Width()), std::max(0, rcChild.Height()),
                 TRUE);
    ShowChild();
}

CSize CXTPControlCustom::GetSize(CDC* pDC)
{
    // The permission to show counts here, not actual visibility, so room is kept before the child
    // has been adopted. A 120 by 22 child with borders 2, 1, 2, 1 gives 124 by 24.
    if (m_hwndClient && m_bChildShown)
    {
        return CSize(m_szControl.cx + m_rcBorders.left + m_rcBorders.right,
                     m_szControl.cy + m_rcBorders.top + m_rcBorders.bottom);
    }
    return CXTPControlButton::GetSize(pDC);
}

void CXTPControlCustom::Draw(CDC* pDC)
{
    // The child paints itself.
    if (IsChildVisible())
        return;
    CXTPControlButton::Draw(pDC);
}

void CXTPControlCustom::OnClick(BOOL bKeyboard, CPoint pt)
{
    // In customise mode the click must still reach the button, or the control could not be
    // dragged.
    if (IsChildVisible() && !IsCustomizeMode())
        return;
    CXTPControlButton::OnClick(bKeyboard, pt);
}

void CXTPControlCustom::OnBeforeLayout(DWORD dwMode)
{
    const BOOL bVertical = (dwMode & LM_VERTDOCK) != 0;
    if (m_nVerticalOptions == xtpVerticalHide)
    {
        // The flag is passed in both directions, so a later horizontal layout lifts what a
        // vertical one has set.
        SetHideFlag(kHideByLayout, bVertical);
    }
    else if (m_nVerticalOptions == xtpVerticalButton)
    {
        // With this cleared, GetSize falls back to the plain button, so it has to be settled
        // before the layout measures the control.
        m_bChildShown = !bVertical;
        ShowChild();
    }
}

void CXTPControlCustom::OnRemoved()
{
    // Cleared so that a later ShowChild does not bring the window back. The window is then hidden
    // directly, since ShowChild returns early in a temporary state or when the window has another
    // parent.
    m_bChildShown = FALSE;
    if (m_hwndClient && ::IsWindow(m_hwndClient))
        ::ShowWindow(m_hwndClient, SW_HIDE);
    CXTPControlButton::OnRemoved();
}

void CXTPControlCustom::OnActionChanged(int nProperty)
{
    CXTPControlButton::OnActionChanged(nProperty);
    if (nProperty == xtpActionChangedVisible && m_hwndClient)
        ShowChild();
}

BOOL CXTPControlCustom::CanCustomizeDrop(CXTPCommandBar* pTargetBar) const
{
    return pTargetBar && pTargetBar->GetType() == xtpBarTypePopup;
}

void CXTPControlCustom::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    if (auto* pCustom = DYNAMIC_DOWNCAST(CXTPControlCustom, pControl); pCustom && pCustom != this)
    {
        // The handle is shared and no second window is made; the control whose SetRect last
        // adopted the window has it on its bar.
        m_hwndClient = pCustom->m_hwndClient;
        m_rcBorders = pCustom->m_rcBorders;
        m_bChildShown = pCustom->m_bChildShown;
        m_szControl = pCustom->m_szControl;
        m_nVerticalOptions = pCustom->m_nVerticalOptions;
        m_nControlId = pCustom->m_nControlId;
    }
    CXTPControlButton::Copy(pControl, bRecursive);
}

HWND CXTPControlCustom::FindChildWindow(CXTPCommandBars* pCommandBars, UINT nId, HWND hwndBar)
{
    if (!pCommandBars)
        return NULL;
    if (CWnd* pSite = pCommandBars->GetSite(); pSite && pSite->GetSafeHwnd())
    {
        // GetDlgItem sees direct children alone, so a window already adopted by a bar is missed
        // here and needs the second search. If the id turns out to name the bar itself, CanHost
        // turns it down and the search goes on.
        if (HWND hwnd = ::GetDlgItem(pSite->GetSafeHwnd(), (int)nId); hwnd && CanHost(hwnd, hwndBar))
            return hwnd;
    }
    // The bars with windows, in the order their windows were made.
    const CArray<CXTPCommandBar*, CXTPCommandBar*>& arrBars = pCommandBars->GetDropTargets();
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
    {
        if (HWND hwndOther = arrBars[i]->GetSafeHwnd())
        {
            if (HWND hwnd = ::GetDlgItem(hwndOther, (int)nId); hwnd && CanHost(hwnd, hwndBar))
                return hwnd;
        }
    }
    return NULL;
}

void CXTPControlCustom::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPControlButton::DoPropExchange(pPX);

    // Damaged data may hold borders or sizes whose sums overflow: such a layout is refused.
    CRect rcBorders = m_rcBorders;
    XTPPropExchangeRect(pPX, "Borders", &rcBorders, CRect(0, 0, 0, 0));
    for (LONG nSide : {rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom})
        XTPCheckLayoutValue(pPX, nSide, -XTP_COMMANDBARS_MAX_ICON, XTP_COMMANDBARS_MAX_ICON);
    m_rcBorders = rcBorders;
    XTPExchangeSize(pPX, "ControlSize", m_szControl, XTP_COMMANDBARS_MAX_EXTENT);
    LONG nOptions = m_nVerticalOptions;
    XTPPropExchangeLong(pPX, "VerticalOptions", &nOptions, 0);
    m_nVerticalOptions = nOptions;
    // Without this key the id keeps its present value, which is 0 in a new control, and then no
    // window is looked for.
    if (pPX->m_nSchema >= kSchemaControlId)
    {
        LONG nControlId = (LONG)m_nControlId;
        XTPPropExchangeLong(pPX, "ControlId", &nControlId, 0);
        m_nControlId = (UINT)nControlId;
    }

    if (pPX->IsLoading())
    {
        if (m_nControlId)
        {
            // A failed search leaves the present handle in place. If the bar has no window yet,
            // CanHost has nothing to compare with, and SetRect repeats the test once there is one.
            if (HWND hwnd =
                    FindChildWindow(GetCommandBars(), m_nControlId, m_pParent ? m_pParent->GetSafeHwnd() : NULL))
                m_hwndClient = hwnd;
        }
    }
}

int CXTPControlCustom::OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& /*lResult*/)
{
    if (nMessage == WM_MOUSEMOVE && m_pParent && m_pParent->GetSafeHwnd())
    {
        // The hooked window reports the point in its own coordinates and the bar expects its own:
        // (5, 6) in a child at (30, 4) becomes (35, 10).
        POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::MapWindowPoints(hWnd, m_pParent->GetSafeHwnd(), &pt, 1);
        m_pParent->SendMessage(WM_MOUSEMOVE, wParam, MAKELPARAM(pt.x, pt.y));
    }
    return 0;
}
