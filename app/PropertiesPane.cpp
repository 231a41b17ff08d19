/*
 * Stacks a toolbar above a tree control in one pane: creation makes both children, and each resize
 * measures the toolbar at the new width, then gives the tree the height left over.
 */
#include "app/PropertiesPane.h"

#include "resources/resource.h"

namespace
{

constexpr DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBRS_TOOLTIPS;

} // namespace

BEGIN_MESSAGE_MAP(CPropertiesPane, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CPropertiesPane::CPropertiesPane() = default;

CPropertiesPane::~CPropertiesPane() = default;

int CPropertiesPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    m_wndToolBar.CreateToolBar(kToolBarStyle, this, ID_VIEW_TOOLBAR);
    m_wndToolBar.LoadToolBar(IDR_PROPERTIES, TRUE);

    if (!m_wndTree.GetSafeHwnd())
    {
        // Starts hidden and with no area; ShowWindow below reveals it once it has its item, and
        // OnSize gives it its real rectangle.
        m_wndTree.Create(WS_CHILD, CRect(0, 0, 0, 0), this, 0);
        // The tree tells the pane, whoever its parent becomes.
        m_wndTree.SetOwner(this);
        m_wndTree.InsertItem("dupa", TVI_ROOT, TVI_LAST);
        m_wndTree.ShowWindow(SW_SHOW);
    }
    return 0;
}

void CPropertiesPane::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);

    // Stays 0 while the toolbar has no window, so the tree then fills the pane.
    int nToolBarHeight = 0;
    if (m_wndToolBar.GetSafeHwnd())
    {
        const CSize sz = m_wndToolBar.CalcToolBarLayout(cx, kToolBarLayoutMode);
        nToolBarHeight = sz.cy;
        m_wndToolBar.MoveWindow(0, 0, cx, nToolBarHeight);
        m_wndToolBar.Invalidate(FALSE);
    }
    if (m_wndTree.GetSafeHwnd())
    {
        // With cy 400 and a toolbar 52 high, the tree starts at 52 and is 348 high.
        m_wndTree.MoveWindow(0, nToolBarHeight, cx, cy - nToolBarHeight);
        m_wndTree.Invalidate(FALSE);
    }
}
