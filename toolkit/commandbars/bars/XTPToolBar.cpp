#include "toolkit/commandbars/bars/XTPToolBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/bars/XTPDockContext.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

IMPLEMENT_SERIAL(CXTPToolBar, CXTPCommandBar, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)
IMPLEMENT_DYNCREATE(CXTPToolBarControlButtonHide, CXTPControlButton)
IMPLEMENT_DYNCREATE(CXTPToolBarControlButtonExpand, CXTPControlPopup)

CXTPToolBarControlButtonHide::CXTPToolBarControlButtonHide() = default;

CSize CXTPToolBarControlButtonHide::GetSize(CDC* pDC)
{
    return CXTPControlButton::GetSize(pDC);
}

void CXTPToolBarControlButtonHide::Draw(CDC* pDC)
{
    CXTPControlButton::Draw(pDC);
}

void CXTPToolBarControlButtonHide::OnExecute() {}

CXTPToolBarControlButtonExpand::CXTPToolBarControlButtonExpand() = default;

CSize CXTPToolBarControlButtonExpand::GetSize(CDC* pDC)
{
    return CXTPControlPopup::GetSize(pDC);
}

void CXTPToolBarControlButtonExpand::Draw(CDC* pDC)
{
    CXTPControlPopup::Draw(pDC);
}

BOOL CXTPToolBarControlButtonExpand::OnSetPopup(BOOL bPopup)
{
    return CXTPControlPopup::OnSetPopup(bPopup);
}

void CXTPToolBarControlButtonExpand::BuildExpandPopup() {}

CXTPToolBar::CXTPToolBar() : m_pDockContext(new CXTPDockContext(this))
{
    m_barPosition = xtpBarTop;
    m_dwFlags = kDefaultFlags;
}

CXTPToolBar::~CXTPToolBar()
{
    delete m_pDockContext;
}

BOOL CXTPToolBar::CreateToolBar(DWORD /*dwStyle*/, CWnd* /*pParentWnd*/, UINT /*nID*/)
{
    return FALSE;
}

BOOL CXTPToolBar::CreateToolBarWindow(CWnd* /*pSite*/, BOOL /*bFloating*/)
{
    return FALSE;
}

BOOL CXTPToolBar::LoadToolBar(UINT /*nIDResource*/, BOOL /*bLoadIcons*/)
{
    return FALSE;
}

BOOL CXTPToolBar::SetButtons(const UINT* /*pButtons*/, int /*nCount*/)
{
    return FALSE;
}

void CXTPToolBar::Reset(BOOL /*bShowWarningMessage*/) {}

void CXTPToolBar::CreateOriginalControls() {}

void CXTPToolBar::SetVisible(BOOL bVisible)
{
    m_bVisible = bVisible;
}

BOOL CXTPToolBar::CanDock(XTPBarPosition /*barPosition*/)
{
    return FALSE;
}

CRect CXTPToolBar::GetFloatingRect() const
{
    return CRect();
}

CRect CXTPToolBar::GetBorders()
{
    return CXTPCommandBar::GetBorders();
}

CSize CXTPToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    return CalcToolBarLayout(nLength, dwMode);
}

CSize CXTPToolBar::CalcToolBarLayout(int /*nLength*/, DWORD /*dwMode*/)
{
    return CSize(0, 0);
}

void CXTPToolBar::OnRecalcLayout() {}

CXTPControl* CXTPToolBar::GetHideButton() const
{
    return nullptr;
}

CXTPControl* CXTPToolBar::GetExpandButton() const
{
    return nullptr;
}

CRect CXTPToolBar::GetCaptionRect() const
{
    return CRect();
}

CRect CXTPToolBar::GetGripperRect() const
{
    return CRect();
}

int CXTPToolBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    return CXTPCommandBar::OnHookKeyDown(nChar, lParam);
}

void CXTPToolBar::Copy(CXTPCommandBar* pBar, BOOL bRecursive)
{
    CXTPCommandBar::Copy(pBar, bRecursive);
}

CXTPCommandBar* CXTPToolBar::Clone(BOOL bRecursive)
{
    return CXTPCommandBar::Clone(bRecursive);
}

void CXTPToolBar::FillCommandBar(CDC* pDC)
{
    CXTPCommandBar::FillCommandBar(pDC);
}

void CXTPToolBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    CXTPCommandBar::DrawCommandBar(pDC, rcClipBox);
}

LRESULT CXTPToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CXTPCommandBar::WindowProc(message, wParam, lParam);
}

void CXTPToolBar::OnLButtonDownBar(UINT nFlags, CPoint point)
{
    CXTPCommandBar::OnLButtonDownBar(nFlags, point);
}

void CXTPToolBar::OnLButtonDblClkBar(UINT /*nFlags*/, CPoint /*point*/) {}

LRESULT CXTPToolBar::OnNcHitTestBar(CPoint /*point*/)
{
    return HTCLIENT;
}

BOOL CXTPToolBar::OnSetCursorBar(UINT /*nHitTest*/)
{
    return FALSE;
}

CXTPControl* CXTPToolBar::EnsureOwnButton(int /*nId*/, CRuntimeClass* /*pClass*/, XTPControlType /*type*/)
{
    return nullptr;
}

void CXTPToolBar::PlaceCaptionButtons(CSize /*szBar*/) {}

void CXTPToolBar::RegisterWindowClass() {}
