/*
 * Ties the common tab control's window to the tab logic shared through the mix-in and to the
 * current theme. Message handlers pass creation, destruction, keys, commands and selection changes
 * to mix-in methods, usually around the CTabCtrl call. Painting goes through a memory DC to the
 * theme's DrawTabControl, or to the native tabs when there is no theme. CXTTabCtrl adds the
 * navigation buttons and repaints after system changes.
 */
#include "toolkit/tabs/classic/XTTabCtrl.h"

#include "toolkit/common/drawing/XTPBufferDC.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/tabs/classic/XTTabBaseTheme.h"
#include "toolkit/tabs/classic/XTTabCtrlButtons.h"

// ---- CXTTabCtrlBase ----

IMPLEMENT_DYNAMIC(CXTTabCtrlBase, CTabCtrl)

BEGIN_MESSAGE_MAP(CXTTabCtrlBase, CTabCtrl)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_RBUTTONDOWN()
    ON_WM_WINDOWPOSCHANGED()
    ON_NOTIFY_REFLECT_EX(TCN_SELCHANGE, &CXTTabCtrlBase::OnSelchange)
    ON_NOTIFY_REFLECT_EX(TCN_SELCHANGING, &CXTTabCtrlBase::OnSelchanging)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETTINGCHANGE()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CXTTabCtrlBase::CXTTabCtrlBase()
{
    // Gives the mix-in its way back to the window, so it has to be set before any message arrives.
    m_pTabCtrl = this;
}

CXTTabCtrlBase::~CXTTabCtrlBase()
{
    // While the mix-in still exists: WM_DESTROY removes the tabs and destroys their pages.
    DestroyWindow();
}

BOOL CXTTabCtrlBase::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CTabCtrl::PreCreateWindow(cs))
        return FALSE;
    OnPreCreate();
    return TRUE;
}

void CXTTabCtrlBase::PreSubclassWindow()
{
    CTabCtrl::PreSubclassWindow();
    OnPreSubclass();
}

BOOL CXTTabCtrlBase::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (RouteCommandToView(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CTabCtrl::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CXTTabCtrlBase::PreTranslateMessage(MSG* pMsg)
{
    if (PreTranslateTabKeys(pMsg))
        return TRUE;
    return CTabCtrl::PreTranslateMessage(pMsg);
}

int CXTTabCtrlBase::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The tab control is set up only once the base has accepted the creation; -1 makes the window
    // creation fail.
    if (CTabCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    InitTabControl();
    return 0;
}

void CXTTabCtrlBase::OnDestroy()
{
    // Has to come before the base call, while the window still exists.
    RemoveAllTabs(TRUE);
    CTabCtrl::OnDestroy();
}

void CXTTabCtrlBase::OnRButtonDown(UINT nFlags, CPoint point)
{
    ShowTabContextMenu(point);
    CTabCtrl::OnRButtonDown(nFlags, point);
}

void CXTTabCtrlBase::OnWindowPosChanged(WINDOWPOS* lpWndPos)
{
    OnTabWindowPosChanged(lpWndPos);
    CTabCtrl::OnWindowPosChanged(lpWndPos);
    RefreshCondensedLabels();
}

BOOL CXTTabCtrlBase::OnSelchanging(NMHDR* pNMHDR, LRESULT* pResult)
{
    // A non-zero answer from the owner is a veto: it becomes the notification's result, which
    // keeps the current tab, and TRUE ends the handling here.
    if (const LRESULT lRefuse = NotifyOwner(TCN_XT_SELCHANGING, pNMHDR->idFrom))
    {
        *pResult = lRefuse;
        return TRUE;
    }
    OnTabSelChanging();
    return FALSE; // the parent hears of it as well
}

BOOL CXTTabCtrlBase::OnSelchange(NMHDR* pNMHDR, LRESULT* pResult)
{
    // Here a non-zero answer means that the owner has dealt with the change, so OnTabSelChange is
    // skipped.
    if (NotifyOwner(TCN_XT_SELCHANGE, pNMHDR->idFrom))
    {
        *pResult = 0;
        return TRUE;
    }
    OnTabSelChange();
    return FALSE;
}

void CXTTabCtrlBase::OnPaint()
{
    CPaintDC dc(this);
    CXTPClientRect rcClient(this);
    // The tabs are drawn over each other, so they are put together in memory to avoid flicker.
    CXTPBufferDC memDC(dc.m_hDC, rcClient);
    if (CXTTabBaseTheme* pTheme = GetTabTheme())
        pTheme->DrawTabControl(&memDC, this);
    else
        DrawNativeTabs(&memDC);
}

BOOL CXTTabCtrlBase::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE; // painting covers everything
}

void CXTTabCtrlBase::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CTabCtrl::OnSettingChange(uFlags, lpszSection);
    if (CXTTabBaseTheme* pTheme = GetTabTheme())
        pTheme->RefreshMetrics();
}

void CXTTabCtrlBase::OnSysColorChange()
{
    CTabCtrl::OnSysColorChange();
    if (CXTTabBaseTheme* pTheme = GetTabTheme())
        pTheme->RefreshMetrics();
}

// ---- CXTTabCtrl ----

IMPLEMENT_DYNCREATE(CXTTabCtrl, CXTTabCtrlBase)

CXTTabCtrl::CXTTabCtrl()
{
    m_pTabCtrl = this;
    m_pNavBtns = new CXTTabCtrlButtons;
    m_pNavBtns->SetTabCtrl(this);
}

CXTTabCtrl::~CXTTabCtrl() = default;

LRESULT CXTTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTINGCHANGE || message == WM_SYSCOLORCHANGE)
    {
        if (CXTTabBaseTheme* pTheme = GetTabTheme())
            pTheme->RefreshMetrics();
        // The base handlers refresh the theme's values but do not ask for a repaint; this does. No
        // erase is needed, as OnEraseBkgnd does nothing.
        Invalidate(FALSE);
    }
    return CXTTabCtrlBase::WindowProc(message, wParam, lParam);
}
