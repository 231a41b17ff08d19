/*
 * Lets a command bar host a group of MDI tabs by translating between the control interface and the
 * tab group interface. The bar calls SetRect, GetSize, Draw and the mouse methods, and these hand
 * over to the paint manager or to the group's Perform methods. In the other direction, the group
 * asks for layout, redraw and position, and the answers come from the parent bar. Without a paint
 * manager, sizing and drawing fall back to the plain button, and the mouse methods do nothing with
 * the tabs.
 */
#include "toolkit/tabs/workspace/XTPControlTabWorkspace.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/tabs/paint/XTPTabAppearanceSet.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

IMPLEMENT_DYNCREATE(CXTPControlTabWorkspace, CXTPControlButton)

CXTPControlTabWorkspace::CXTPControlTabWorkspace()
{
    m_nWidth = kDefaultWidth;
    m_dwFlags = xtpFlagSkipFocus | xtpFlagNoMovable;
}

CXTPControlTabWorkspace::~CXTPControlTabWorkspace() = default;

HWND CXTPControlTabWorkspace::GetParentHwnd() const
{
    return m_pParent ? m_pParent->GetSafeHwnd() : NULL;
}

CXTPTabPaintManager* CXTPControlTabWorkspace::GetPaintManager() const
{
    return CWorkspace::GetPaintManager();
}

void CXTPControlTabWorkspace::SetRect(CRect rcControl)
{
    // An unchanged rectangle is still laid out again when OnHostLayoutChanged has set the dirty
    // flag.
    if (rcControl == CXTPControl::m_rcControl && !m_bLayoutDirty)
        return;
    CXTPControl::m_rcControl = rcControl;
    m_bLayoutDirty = FALSE;
    if (CXTPTabPaintManager* pPaintManager = GetPaintManager())
    {
        // With no bar window yet, the null argument gives a screen DC, which is enough for
        // measuring.
        CClientDC dc(m_pParent && m_pParent->GetSafeHwnd() ? m_pParent : nullptr);
        pPaintManager->RepositionTabControl(this, &dc, rcControl);
    }
}

CSize CXTPControlTabWorkspace::GetSize(CDC* pDC)
{
    CXTPTabPaintManager* pPaintManager = GetPaintManager();
    if (!pPaintManager)
        return CXTPControlButton::GetSize(pDC);
    // With a row height of 24 and frames drawn, this is 26: a default strip is then 220 x 26 on a
    // top bar and 26 x 220 on a left one.
    const int nHeight = pPaintManager->GetAppearanceSet()->GetRowHeight() + (IsFrameDrawn() ? 2 : 0);
    const XTPBarPosition position = m_pParent ? m_pParent->GetPosition() : xtpBarNone;
    if (position == xtpBarLeft || position == xtpBarRight || position == xtpBarPopup)
        return CSize(nHeight, m_nWidth);
    return CSize(m_nWidth, nHeight);
}

void CXTPControlTabWorkspace::Draw(CDC* pDC)
{
    if (CXTPTabPaintManager* pPaintManager = GetPaintManager())
        pPaintManager->DrawTabControl(this, pDC, CXTPControl::m_rcControl);
    else
        CXTPControlButton::Draw(pDC);
}

void CXTPControlTabWorkspace::OnClick(BOOL bKeyboard, CPoint pt)
{
    if (!GetCommandBars())
    {
        CXTPControlButton::OnClick(bKeyboard, pt);
        return;
    }
    if (!bKeyboard && GetPaintManager())
        PerformClick(GetParentHwnd(), pt);
}

void CXTPControlTabWorkspace::OnMouseMove(CPoint point)
{
    if (GetPaintManager())
        PerformMouseMove(GetParentHwnd(), point);
}

void CXTPControlTabWorkspace::OnRemoved()
{
    // A press or drag of one of the strip's tabs holds the bar's capture: it ends with the strip.
    const HWND hWnd = GetParentHwnd();
    // Capture held by another window is left alone.
    if (hWnd && ::GetCapture() == hWnd)
        ::ReleaseCapture();
    CXTPControlButton::OnRemoved();
}

void CXTPControlTabWorkspace::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControlButton::Copy(pControl, bRecursive);
    // Only the link to the client window is carried over here; a source of another class leaves
    // the link as it was.
    if (auto* pOther = dynamic_cast<CXTPControlTabWorkspace*>(pControl))
        SetTabClientWnd(pOther->GetTabClientWnd());
}

INT_PTR CXTPControlTabWorkspace::OnToolHitTest(CPoint point, TOOLINFO* pTI)
{
    if (!GetPaintManager())
        return -1;
    return PerformToolHitTest(GetParentHwnd(), point, pTI);
}

void CXTPControlTabWorkspace::Reposition()
{
    // The strip lays itself out in its own rectangle; the bar may then have to lay out anew.
    if (CXTPTabPaintManager* pPaintManager = GetPaintManager();
        pPaintManager && !CXTPControl::m_rcControl.IsRectEmpty())
    {
        // An empty rectangle means that the bar has not placed the strip yet, so there is nothing
        // to lay out until SetRect.
        CClientDC dc(m_pParent && m_pParent->GetSafeHwnd() ? m_pParent : nullptr);
        pPaintManager->RepositionTabControl(this, &dc, CXTPControl::m_rcControl);
    }
    RedrawControl(NULL, FALSE);
}

void CXTPControlTabWorkspace::RedrawControl(LPCRECT, BOOL)
{
    // Both arguments are ignored: the whole bar is redrawn.
    if (m_pParent)
        m_pParent->Redraw();
}

XTPTabPosition CXTPControlTabWorkspace::GetPosition() const
{
    // Top bars, popups, floating bars and a strip without a bar share the default, tabs on top.
    switch (m_pParent ? m_pParent->GetPosition() : xtpBarNone)
    {
    case xtpBarBottom:
        return xtpTabPositionBottom;
    case xtpBarLeft:
        return xtpTabPositionLeft;
    case xtpBarRight:
        return xtpTabPositionRight;
    default:
        return xtpTabPositionTop;
    }
}

CWnd* CXTPControlTabWorkspace::GetHostWindow() const
{
    return m_pParent;
}

void CXTPControlTabWorkspace::OnHostLayoutChanged()
{
    // Must be set before OnRecalcLayout: if the bar gives the strip the same rectangle again,
    // SetRect would otherwise return early. Without a parent, the flag stays set for the next
    // SetRect.
    m_bLayoutDirty = TRUE;
    if (!m_pParent)
        return;
    m_pParent->OnRecalcLayout();
    const CRect rcControl = CXTPControl::m_rcControl;
    m_pParent->Redraw(&rcControl);
}
