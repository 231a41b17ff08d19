/*
 * Gives a tab control one page window per tab and keeps the shown page, the selected tab and the
 * frame's active view in step. A list of records runs parallel to the common control's tabs:
 * position in the list is the tab's index, so insertions and removals change both. Pages come in
 * through AddViewTab or AddControlTab, meet in InsertTabItem and end up shown by ShowTabView. A
 * user's tab change arrives as OnTabSelChanging and then OnTabSelChange, which relies on the index
 * the first one stored. Without the parent frame that InitTabControl looks up, the active-view
 * steps are skipped.
 */
#include "toolkit/tabs/classic/XTTabExBase.h"

#include <vector>

#include "toolkit/common/system/XTAuxData.h"
#include "toolkit/common/system/XTPResourceManager.h"
#include "toolkit/tabs/classic/XTTabBaseTheme.h"

CXTTabExBase::CXTTabExBase()
{
    m_bBoldSelected = FALSE;
}

CXTTabExBase::~CXTTabExBase()
{
    // The window is gone by now (WM_DESTROY removed the tabs); only records can be left.
    for (POSITION pos = m_tcbItems.GetHeadPosition(); pos;)
        delete m_tcbItems.GetNext(pos);
    m_tcbItems.RemoveAll();
}

// ---- Records ----

CWnd* CXTTabExBase::LivePage(const CXTTcbItem* pItem)
{
    // Through the handle: a page's object may be gone with its window (views delete themselves).
    return pItem && ::IsWindow(pItem->hWndPage) ? CWnd::FromHandle(pItem->hWndPage) : nullptr;
}

CXTTcbItem* CXTTabExBase::GetTabItem(int nIndex) const
{
    POSITION pos = nIndex >= 0 ? m_tcbItems.FindIndex(nIndex) : nullptr;
    return pos ? m_tcbItems.GetAt(pos) : nullptr;
}

// Compares window handles, not objects, because the same window can be reached through different
// CWnd objects.
POSITION CXTTabExBase::FindPage(CWnd* pWnd) const
{
    if (!pWnd || !pWnd->m_hWnd)
        return nullptr;
    for (POSITION pos = m_tcbItems.GetHeadPosition(); pos; m_tcbItems.GetNext(pos))
        if (m_tcbItems.GetAt(pos)->hWndPage == pWnd->m_hWnd)
            return pos;
    return nullptr;
}

// The first live page that fits wins, and a page of a derived class counts as a match for its base
// class.
POSITION CXTTabExBase::FindClass(CRuntimeClass* pClass) const
{
    if (!pClass)
        return nullptr;
    for (POSITION pos = m_tcbItems.GetHeadPosition(); pos; m_tcbItems.GetNext(pos))
    {
        CWnd* pPage = LivePage(m_tcbItems.GetAt(pos));
        if (pPage && pPage->IsKindOf(pClass))
            return pos;
    }
    return nullptr;
}

int CXTTabExBase::IndexOf(POSITION target) const
{
    int nIndex = 0;
    for (POSITION pos = m_tcbItems.GetHeadPosition(); pos; m_tcbItems.GetNext(pos), ++nIndex)
        if (pos == target)
            return nIndex;
    return -1;
}

BOOL CXTTabExBase::IsTabWindow(CWnd* pWnd)
{
    return FindPage(pWnd) != nullptr;
}

// ---- Set-up ----

BOOL CXTTabExBase::InitTabControl()
{
    if (!IsTabLive())
        return FALSE;
    if (m_bInitialUpdate)
        m_pTabCtrl->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    // The font sets the height of the tab row and with it the space for pages, so it comes before
    // RepositionTabViews.
    UpdateTabFont();
    m_pParentWnd = m_pTabCtrl->GetParent();
    m_pParentFrame = m_pTabCtrl->GetParentFrame();
    // In a floating dock bar the nearest frame is the mini frame, so the search goes one frame
    // further up, to the one whose active view matters here.
    if (m_pParentFrame && m_pParentFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
        m_pParentFrame = m_pParentFrame->GetParentFrame();
    RepositionTabViews();
    if (m_bAutoCondense)
        CondenseLabels();
    return CXTTabBase::InitTabControl();
}

void CXTTabExBase::ApplyTheme()
{
    CXTTabBaseTheme* pTheme = GetTabTheme();
    if (!pTheme)
        return;
    for (POSITION pos = m_tcbItems.GetHeadPosition(); pos;)
        pTheme->ApplyToPage(this, m_tcbItems.GetNext(pos));
}

void CXTTabExBase::UpdateTabFont()
{
    if (!IsTabLive())
        return;
    CXTAuxData& aux = XTAuxData();
    CFont& font = (TabStyle() & TCS_VERTICAL) ? aux.fontVert : aux.font;
    const WPARAM hFont = (WPARAM)font.GetSafeHandle();
    if (aux.bWin95)
        ::PostMessage(GetTabHwnd(), WM_SETFONT, hFont, TRUE);
    else
        ::SendMessage(GetTabHwnd(), WM_SETFONT, hFont, TRUE);
}

BOOL CXTTabExBase::ModifyTabStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    if (!IsTabLive() || !m_pTabCtrl->ModifyStyle(dwRemove, dwAdd, nFlags))
        return FALSE;
    UpdateTabFont(); // the font depends on TCS_VERTICAL
    return TRUE;
}

void CXTTabExBase::SetTabContextMenu(UINT nMenuID, int nSubMenu)
{
    m_nMenuID = nMenuID;
    m_nPos = nSubMenu;
}

// ---- Tooltips ----

CToolTipCtrl* CXTTabExBase::GetTabToolTips()
{
    if (!IsTabLive())
        return nullptr;
    HWND hToolTip = (HWND)::SendMessage(GetTabHwnd(), TCM_GETTOOLTIPS, 0, 0);
    return ::IsWindow(hToolTip) ? CToolTipCtrl::FromHandle(hToolTip) : nullptr;
}

void CXTTabExBase::SetTabToolTips(CToolTipCtrl* pToolTip)
{
    if (IsTabLive())
        ::SendMessage(GetTabHwnd(), TCM_SETTOOLTIPS, (WPARAM)plat::SafeHwnd(pToolTip), 0);
}

BOOL CXTTabExBase::AddTabTool(UINT uiId, LPCTSTR lpszText)
{
    CToolTipCtrl* pToolTip = GetTabToolTips();
    if (!pToolTip)
        return FALSE;
    if (uiId == 0)
        return pToolTip->AddTool(m_pTabCtrl, lpszText);
    CRect rcEmpty(0, 0, 0, 0);
    return pToolTip->AddTool(m_pTabCtrl, lpszText, &rcEmpty, uiId);
}

void CXTTabExBase::SetTabTipTextByClass(CRuntimeClass* pViewClass, LPCTSTR lpszText)
{
    if (POSITION pos = FindClass(pViewClass))
        SetTabTipText(IndexOf(pos), lpszText);
}

void CXTTabExBase::SetTabTipText(int nIndex, LPCTSTR lpszText)
{
    CXTTcbItem* pItem = GetTabItem(nIndex);
    if (!pItem)
        return;
    // The text is kept in the record even without a tooltip control, and RenumberTabTools sends it
    // again when tabs move.
    pItem->szToolTipLabel = lpszText;
    if (CToolTipCtrl* pToolTip = GetTabToolTips())
        pToolTip->UpdateTipText(lpszText, m_pTabCtrl, pItem->uiToolTipId);
}

// Keeps each tool id equal to its tab's position. With ids 0 and 1 in use, a page inserted at the
// front registers as 2; this pass then makes the ids 0, 1, 2 from left to right and moves the
// texts along.
void CXTTabExBase::RenumberTabTools()
{
    CToolTipCtrl* pToolTip = GetTabToolTips();
    if (!pToolTip)
        return;
    UINT uiId = 0;
    for (POSITION pos = m_tcbItems.GetHeadPosition(); pos; ++uiId)
    {
        CXTTcbItem* pItem = m_tcbItems.GetNext(pos);
        pItem->uiToolTipId = uiId;
        pToolTip->UpdateTipText(pItem->szToolTipLabel, m_pTabCtrl, uiId);
    }
}

BOOL CXTTabExBase::EnableTabToolTips(BOOL bEnable)
{
    CToolTipCtrl* pToolTip = GetTabToolTips();
    if (!pToolTip)
        return FALSE;
    pToolTip->Activate(bEnable);
    return TRUE;
}

// ---- Adding pages ----

CWnd* CXTTabExBase::CreateTabView(CRuntimeClass* pViewClass, CDocument* pDocument, CCreateContext* pContext)
{
    if (!pViewClass && !pContext)
        return nullptr;
    CCreateContext contextT;
    // A context passed in wins over pViewClass and pDocument; they count only when one has to be
    // built here.
    if (!pContext)
    {
        contextT.m_pNewViewClass = pViewClass;
        contextT.m_pCurrentDoc = pDocument;
        contextT.m_pNewDocTemplate = pDocument ? pDocument->GetDocTemplate() : nullptr;
        pContext = &contextT;
    }
    if (!pContext->m_pNewViewClass || !IsTabLive())
        return nullptr;

    CObject* pObject = nullptr;
    TRY
    {
        pObject = pContext->m_pNewViewClass->CreateObject();
    }
    CATCH_ALL(e)
    {
        e->Delete();
        return nullptr;
    }
    END_CATCH_ALL
    if (!pObject)
        AfxThrowMemoryException();
    CWnd* pWnd = dynamic_cast<CWnd*>(pObject);
    if (!pWnd)
    {
        delete pObject; // not a window class
        return nullptr;
    }

    DWORD dwStyle = WS_CHILD | WS_VISIBLE;
    CXTTabBaseTheme* pTheme = GetTabTheme();
    if (pTheme && pTheme->GetThemeId() == xtTabThemeDefault)
        dwStyle |= WS_BORDER;
    const UINT nID = AFX_IDW_PANE_FIRST + (UINT)GetTabCount();
    if (!pWnd->Create(nullptr, nullptr, dwStyle, CRect(0, 0, 0, 0), m_pTabCtrl, nID, pContext) || !pWnd->m_hWnd)
        return nullptr; // a failed window has deleted its object, as views do, or was never made
    if (m_bInitialUpdate)
        pWnd->SendMessage(WM_INITIALUPDATE);
    pWnd->SetOwner(m_pParentWnd);
    return pWnd;
}

BOOL CXTTabExBase::AddViewTab(LPCTSTR lpszLabel, CRuntimeClass* pViewClass, CDocument* pDoc, CCreateContext* pContext,
                              int nIndex, int nIcon)
{
    if (!pContext && !pViewClass)
        return FALSE;
    CWnd* pWnd = CreateTabView(pViewClass, pDoc, pContext);
    if (!pWnd)
        return FALSE;
    if (InsertTabItem(lpszLabel, pWnd, nIndex, nIcon))
        return TRUE;
    pWnd->DestroyWindow(); // the view was made for this tab only
    return FALSE;
}

BOOL CXTTabExBase::AddControlTab(LPCTSTR lpszLabel, CWnd* pWnd, int nIndex, int nIcon)
{
    return pWnd ? InsertTabItem(lpszLabel, pWnd, nIndex, nIcon) : FALSE;
}

BOOL CXTTabExBase::InsertTabItem(LPCTSTR lpszLabel, CWnd* pWnd, int nIndex, int nIcon)
{
    if (!pWnd || !::IsWindow(pWnd->m_hWnd) || !IsTabLive())
        return FALSE;
    const HWND hWndOldParent = ::GetParent(pWnd->m_hWnd);
    pWnd->SetParent(m_pTabCtrl);

    auto* pItem = new CXTTcbItem;
    pItem->pWnd = pWnd;
    pItem->hWndPage = pWnd->m_hWnd;
    pItem->szTabLabel = lpszLabel;
    pItem->szToolTipLabel = lpszLabel;
    pItem->uiToolTipId = (UINT)TabItemCount();
    pItem->dwStyle = pWnd->GetStyle();
    pItem->dwExStyle = pWnd->GetExStyle();

    // -1 and positions past the end append; the tab and its record take the same position.
    const int nCount = GetTabCount();
    // With three tabs, 7 becomes 3 and 1 stays 1. A negative index other than -1 finds no record
    // to insert before, so the record goes last, and the code below takes it out again if the
    // common control refuses the tab.
    const int nPos = (nIndex == -1 || nIndex > nCount) ? nCount : nIndex;
    POSITION posBefore = nPos >= 0 ? m_tcbItems.FindIndex(nPos) : nullptr;
    POSITION posItem = posBefore ? m_tcbItems.InsertBefore(posBefore, pItem) : m_tcbItems.AddTail(pItem);

    if (CXTTabBaseTheme* pTheme = GetTabTheme())
        pTheme->ApplyToPage(this, pItem);

    TCITEM tci = {};
    tci.mask = TCIF_TEXT | TCIF_IMAGE;
    tci.pszText = (LPTSTR)lpszLabel;
    // With no icon given, the tab at position 2 uses image 2.
    tci.iImage = nIcon == -1 ? nPos : nIcon;
    if ((int)::SendMessage(GetTabHwnd(), TCM_INSERTITEM, nPos, (LPARAM)&tci) < 0)
    {
        // The common control refused the tab: no record without a tab, and the page goes back.
        m_tcbItems.RemoveAt(posItem);
        delete pItem;
        pWnd->ShowWindow(SW_HIDE);
        ::SetParent(pWnd->m_hWnd, hWndOldParent);
        return FALSE;
    }
    AddTabTool(pItem->uiToolTipId, lpszLabel);
    RenumberTabTools();
    // A new tab is selected at once, which also sizes its page and gives it the focus.
    SetActiveTab(nPos);
    return TRUE;
}

// ---- Finding pages ----

CWnd* CXTTabExBase::GetTabViewByClass(CRuntimeClass* pViewClass)
{
    POSITION pos = FindClass(pViewClass);
    return pos ? LivePage(m_tcbItems.GetAt(pos)) : nullptr;
}

CWnd* CXTTabExBase::GetTabView(int nIndex)
{
    if (nIndex < 0 || nIndex >= TabItemCount())
        return nullptr;
    return LivePage(GetTabItem(nIndex));
}

CWnd* CXTTabExBase::GetActiveTabView()
{
    return GetTabView(TabCurSel());
}

LPCTSTR CXTTabExBase::GetTabLabelByClass(CRuntimeClass* pViewClass)
{
    POSITION pos = FindClass(pViewClass);
    return pos ? (LPCTSTR)m_tcbItems.GetAt(pos)->szTabLabel : nullptr;
}

// Gives the full label, not the condensed one on the tab. The pointer goes into the record and
// dies with it.
LPCTSTR CXTTabExBase::GetTabLabel(int nIndex)
{
    CXTTcbItem* pItem = GetTabItem(nIndex);
    return pItem ? (LPCTSTR)pItem->szTabLabel : nullptr;
}

// The point (0, 0) stands for the current cursor position, so that very client pixel cannot be
// asked for. Returns -1 when no tab is hit.
int CXTTabExBase::TabHitTest(int x, int y)
{
    if (!IsTabLive())
        return -1;
    TCHITTESTINFO hti = {};
    hti.pt = CPoint(x, y);
    if (x == 0 && y == 0)
    {
        ::GetCursorPos(&hti.pt);
        ::ScreenToClient(GetTabHwnd(), &hti.pt);
    }
    return (int)::SendMessage(GetTabHwnd(), TCM_HITTEST, 0, (LPARAM)&hti);
}

// ---- The frame's active view ----

CView* CXTTabExBase::RememberedView() const
{
    // Goes through the permanent handle map: a temporary wrapper is no CView, and a handle since
    // reused by a window that is no view fails the cast and gives null.
    return ::IsWindow(m_hWndLastActiveView) ? DYNAMIC_DOWNCAST(CView, CWnd::FromHandlePermanent(m_hWndLastActiveView))
                                            : nullptr;
}

void CXTTabExBase::RememberView(CView* pView)
{
    m_hWndLastActiveView = pView ? pView->m_hWnd : NULL;
}

// Gives the frame back the view that was active before a tab page took over, or none when that
// view is gone. RemoveAllTabs passes TRUE because the tab pages are about to go; with a null
// result the stored handle is cleared too.
void CXTTabExBase::RestoreFrameView(BOOL bRefuseTabPages)
{
    if (!m_pParentFrame)
        return;
    CView* pView = RememberedView();
    if (pView && bRefuseTabPages && IsTabWindow(pView))
        pView = nullptr;
    m_pParentFrame->SetActiveView(pView);
    if (!pView)
        RememberView(nullptr);
}

// ---- Showing pages ----

void CXTTabExBase::ShowTabView(CWnd* pView)
{
    // All pages are hidden first, so that only the wanted one shows afterwards; a null pView
    // leaves none. Disabling also keeps the keyboard focus off them.
    for (POSITION pos = m_tcbItems.GetHeadPosition(); pos;)
    {
        if (CWnd* pPage = LivePage(m_tcbItems.GetNext(pos)))
        {
            pPage->ShowWindow(SW_HIDE);
            pPage->EnableWindow(FALSE);
        }
    }
    if (!pView || !::IsWindow(pView->m_hWnd))
        return;
    // The frame's active view changes only when it is another tab page; a view outside the tabs
    // keeps its role. A page that is no CView makes the frame's active view null.
    if (m_pParentFrame && ::IsChild(m_pParentFrame->m_hWnd, pView->m_hWnd))
    {
        CView* pActive = m_pParentFrame->GetActiveView();
        if (pActive && pActive->m_hWnd != pView->m_hWnd && IsTabWindow(pActive))
            m_pParentFrame->SetActiveView(DYNAMIC_DOWNCAST(CView, pView));
    }
    pView->ShowWindow(SW_SHOW);
    pView->EnableWindow(TRUE);
    pView->SetFocus();
    FitTabView(pView);
}

// TCM_SETCURSEL sends no selection notifications, so OnTabSelChange will not run and the page is
// shown from here. An index without a live page leaves the selection as it is.
void CXTTabExBase::SetActiveTab(int nIndex)
{
    CWnd* pPage = LivePage(GetTabItem(nIndex));
    if (!pPage || !IsTabLive())
        return;
    ::SendMessage(GetTabHwnd(), TCM_SETCURSEL, nIndex, 0);
    ShowTabView(pPage);
}

void CXTTabExBase::SetActiveTabByClass(CRuntimeClass* pViewClass)
{
    if (POSITION pos = FindClass(pViewClass))
        SetActiveTab(IndexOf(pos));
}

void CXTTabExBase::SetActiveTabByWindow(CWnd* pView)
{
    if (POSITION pos = FindPage(pView))
        SetActiveTab(IndexOf(pos));
}

// Must run while the old tab is still selected, since OnTabSelChange can only see the new one.
void CXTTabExBase::OnTabSelChanging()
{
    m_iLastTab = TabCurSel();
}

// Suppose view D outside the tabs is active and page A is shown. Choosing B hides A, remembers D
// and activates B. Going back to A finds B active, so RestoreFrameView returns the frame to D
// first; D is then remembered again and A becomes active.
void CXTTabExBase::OnTabSelChange()
{
    const int nSel = TabCurSel();
    if (nSel < 0)
        return;
    if (CWnd* pOld = m_iLastTab >= 0 ? LivePage(GetTabItem(m_iLastTab)) : nullptr)
    {
        pOld->ShowWindow(SW_HIDE);
        pOld->EnableWindow(FALSE);
        CView* pActive = m_pParentFrame ? m_pParentFrame->GetActiveView() : nullptr;
        if (pActive && pActive->m_hWnd == pOld->m_hWnd)
            RestoreFrameView(FALSE);
    }
    CWnd* pNew = LivePage(GetTabItem(nSel));
    if (!pNew)
        return;
    CView* pNewView = DYNAMIC_DOWNCAST(CView, pNew);
    if (m_pParentFrame && pNewView && ::IsChild(m_pParentFrame->m_hWnd, pNew->m_hWnd))
    {
        CView* pActive = m_pParentFrame->GetActiveView();
        if (pActive && ::GetParent(pActive->m_hWnd) != GetTabHwnd())
            RememberView(pActive);
        m_pParentFrame->SetActiveView(pNewView);
    }
    ShowTabView(pNew);
}

// ---- Removing pages ----

void CXTTabExBase::FreeTabItem(POSITION pos, BOOL bDestroyWindow)
{
    if (!pos)
        return;
    CXTTcbItem* pItem = m_tcbItems.GetAt(pos);
    if (CWnd* pPage = LivePage(pItem))
    {
        if (bDestroyWindow)
        {
            pPage->DestroyWindow();
            pItem->pWnd = nullptr;
        }
        else
        {
            // The page outlives its record: it stays a hidden child of the tab control, and its
            // owner decides what becomes of it.
            pPage->ShowWindow(SW_HIDE);
        }
    }
    // Only the record goes here; deleting the matching tab is the caller's part, or indexes and
    // records drift apart.
    m_tcbItems.RemoveAt(pos);
    delete pItem;
}

void CXTTabExBase::RemoveTab(int nIndex, BOOL bDestroyWindow)
{
    POSITION pos = nIndex >= 0 ? m_tcbItems.FindIndex(nIndex) : nullptr;
    if (!pos)
        return;
    CView* pActive = m_pParentFrame ? m_pParentFrame->GetActiveView() : nullptr;
    // The frame must let go of the view before FreeTabItem can destroy it.
    if (pActive && pActive->m_hWnd == m_tcbItems.GetAt(pos)->hWndPage)
        RestoreFrameView(FALSE);
    FreeTabItem(pos, bDestroyWindow);
    if (!IsTabLive())
        return;
    ::SendMessage(GetTabHwnd(), TCM_DELETEITEM, nIndex, 0);
    const int nCount = TabItemCount();
    if (nCount > 0)
    {
        // The left neighbour takes over, even if the removed tab was not the selected one:
        // removing tab 2 of tabs 0 to 3 selects 1, removing 3 selects 2. Removing tab 0 selects
        // the one that moves into its place.
        int nSel = nIndex - 1;
        if (nIndex == 0)
            nSel = 0;
        else if (nIndex >= nCount)
            nSel = nCount - 1;
        SetActiveTab(nSel);
        RenumberTabTools();
    }
}

void CXTTabExBase::RemoveTabByClass(CRuntimeClass* pViewClass, BOOL bDestroyWindow)
{
    if (POSITION pos = FindClass(pViewClass))
        RemoveTab(IndexOf(pos), bDestroyWindow);
}

void CXTTabExBase::RemoveTabByWindow(CWnd* pView, BOOL bDestroyWindow)
{
    if (POSITION pos = FindPage(pView))
        RemoveTab(IndexOf(pos), bDestroyWindow);
}

BOOL CXTTabExBase::RemoveAllTabs(BOOL bDestroyWindow)
{
    CView* pActive = m_pParentFrame ? m_pParentFrame->GetActiveView() : nullptr;
    if (pActive && IsTabWindow(pActive))
        RestoreFrameView(TRUE);
    // Clears what OnTabSelChange would otherwise act on: a leftover index could make it hide a
    // page added later.
    RememberView(nullptr);
    m_iLastTab = -1;
    while (!m_tcbItems.IsEmpty())
        FreeTabItem(m_tcbItems.GetHeadPosition(), bDestroyWindow);
    if (IsTabLive())
        ::SendMessage(GetTabHwnd(), TCM_DELETEALLITEMS, 0, 0);
    return TRUE;
}

// ---- Placing pages ----

void CXTTabExBase::RepositionTabViews()
{
    if (!IsTabLive())
        return;
    HDWP hDWP = ::BeginDeferWindowPos((int)m_tcbItems.GetCount());
    for (POSITION pos = m_tcbItems.GetHeadPosition(); pos;)
        if (CWnd* pPage = LivePage(m_tcbItems.GetNext(pos)))
            DeferTabViewPos(&hDWP, pPage);
    if (hDWP)
        ::EndDeferWindowPos(hDWP);
}

// FALSE means nothing was queued, because the page is gone or already in place. The handle behind
// phDWP is replaced, as DeferWindowPos may return a different one.
BOOL CXTTabExBase::DeferTabViewPos(HDWP* phDWP, CWnd* pView)
{
    if (!phDWP || !pView || !::IsWindow(pView->m_hWnd))
        return FALSE;
    CRect rcChild;
    GetChildRect(rcChild);
    CRect rcWnd;
    pView->GetWindowRect(&rcWnd);
    ::MapWindowPoints(NULL, GetTabHwnd(), (LPPOINT)&rcWnd, 2);
    if (rcWnd == rcChild)
        return FALSE;
    UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    // Only what differs is changed. A page that keeps its corner but grows from 200 to 300 wide
    // gets SWP_NOMOVE and SWP_NOCOPYBITS, so it is redrawn whole; one that only moves gets
    // SWP_NOSIZE and can keep its pixels.
    if (rcWnd.TopLeft() == rcChild.TopLeft())
        nFlags |= SWP_NOMOVE;
    nFlags |= rcWnd.Size() != rcChild.Size() ? SWP_NOCOPYBITS : SWP_NOSIZE;
    *phDWP = ::DeferWindowPos(*phDWP, pView->m_hWnd, NULL, rcChild.left, rcChild.top, rcChild.Width(), rcChild.Height(),
                              nFlags);
    return TRUE;
}

void CXTTabExBase::FitTabView(CWnd* pView)
{
    if (!pView || !::IsWindow(pView->m_hWnd))
        return;
    CRect rcChild;
    GetChildRect(rcChild);
    pView->MoveWindow(rcChild, TRUE);
}

void CXTTabExBase::OnTabWindowPosChanged(WINDOWPOS* lpWndPos)
{
    if (!lpWndPos || !(lpWndPos->flags & SWP_HIDEWINDOW))
    {
        RepositionTabViews();
        return;
    }
    // Hidden pages cannot stay the frame's active view.
    CView* pActive = m_pParentFrame ? m_pParentFrame->GetActiveView() : nullptr;
    if (pActive && IsTabWindow(pActive))
        RestoreFrameView(FALSE);
}

// ---- Commands and keys ----

BOOL CXTTabExBase::RouteCommandToView(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // CN_COMMAND is 0 and update requests are -1, so commands and their enabling pass, while
    // positive control notification codes stay out.
    if (nCode > CN_COMMAND)
        return FALSE;
    CWnd* pPage = GetActiveTabView();
    return pPage && pPage->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// F6 and Ctrl+Tab step forward, with Shift backward, around the ends. Of three tabs, 2 leads to (2
// + 1) % 3 = 0, and 0 with Shift to (0 + 2) % 3 = 2. TRUE means the key has been used up.
BOOL CXTTabExBase::PreTranslateTabKeys(MSG* pMsg)
{
    if (!pMsg || pMsg->message != WM_KEYDOWN)
        return FALSE;
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    if (!(pMsg->wParam == VK_F6 || (pMsg->wParam == VK_TAB && bCtrl)))
        return FALSE;
    const int nCount = TabItemCount();
    if (nCount <= 0)
        return FALSE; // nothing to move to: the key goes on
    const int nSel = TabCurSel();
    int nNext;
    if (::GetKeyState(VK_SHIFT) < 0)
        nNext = nSel < 0 ? nCount - 1 : (nSel + nCount - 1) % nCount;
    else
        nNext = nSel < 0 ? 0 : (nSel + 1) % nCount;
    SetActiveTab(nNext);
    // SetActiveTab has put the focus into the page, so it is brought back to the tab control
    // afterwards.
    m_pTabCtrl->SetFocus();
    return TRUE;
}

// The owner gets the id in wParam and a CWnd pointer, not a window handle, in lParam. The result
// is 0 also when there is no owner.
LRESULT CXTTabExBase::NotifyOwner(UINT nMessage, UINT_PTR nIdFrom)
{
    CWnd* pOwner = IsTabLive() ? m_pTabCtrl->GetOwner() : nullptr;
    return pOwner ? pOwner->SendMessage(nMessage, (WPARAM)nIdFrom, (LPARAM)m_pTabCtrl) : 0;
}

void CXTTabExBase::ShowTabContextMenu(CPoint point)
{
    // The frame owns the menu and takes its command: no frame, no menu.
    if (!m_nMenuID || !m_pParentFrame || !IsTabLive())
        return;
    m_pTabCtrl->ClientToScreen(&point);
    CMenu menu;
    if (!XTPResourceManager()->LoadMenu(&menu, m_nMenuID))
        return;
    // The popup belongs to menu, which destroys it on return; an m_nPos without a submenu shows
    // nothing.
    if (CMenu* pPopup = menu.GetSubMenu(m_nPos))
        pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, m_pParentFrame);
}

// ---- Label condensing ----

void CXTTabExBase::SetAutoCondense(BOOL bAutoCondense)
{
    m_bAutoCondense = bAutoCondense;
    // Runs for FALSE as well: with condensing off, CondenseLabels puts the full labels back on the
    // tabs.
    CondenseLabels();
}

void CXTTabExBase::RefreshCondensedLabels()
{
    if (m_bAutoCondense)
        CondenseLabels();
}

namespace
{

const char kEllipsis[] = "...";

BOOL EndsWithEllipsis(const CString& str)
{
    return str.GetLength() >= 3 && str.Right(3) == kEllipsis;
}

// Removes the last character, a whole UTF-8 sequence.
void DropLastChar(CString& str)
{
    // UTF-8 continuation bytes have 10 as their top bits. For the two bytes C3 A9, A9 is skipped,
    // n becomes 1 and both are deleted. The string must not be empty.
    int n = str.GetLength();
    while (n > 1 && ((unsigned char)str[n - 1] & 0xC0) == 0x80)
        --n;
    str.Delete(n - 1, str.GetLength() - n + 1);
}

} // namespace

// Shortens the labels until the tabs fit along the row, cutting the widest one next, and sends the
// common control the labels that changed.
void CXTTabExBase::CondenseLabels()
{
    if (!IsTabLive() || TabItemCount() == 0 || m_tcbItems.IsEmpty())
        return;
    const HWND hWnd = GetTabHwnd();
    const DWORD dwStyle = TabStyle();
    CWindowDC dc(m_pTabCtrl);
    HGDIOBJ hOldFont = NULL;
    if (HFONT hFont = (HFONT)::SendMessage(hWnd, WM_GETFONT, 0, 0))
        hOldFont = ::SelectObject(dc.m_hDC, hFont);
    TEXTMETRIC tm = {};
    ::GetTextMetrics(dc.m_hDC, &tm);
    // With an average character width of 6 this is (18 + 6) * 2 = 48 pixels; once a cut brings a
    // label to that or less, it is cut no further.
    const int nMinWidth = (tm.tmAveCharWidth * 3 + 6) * 2;

    // Estimates a tab's width: the text plus 12 pixels, 22 more for an icon and 1 more for a
    // single character.
    auto measure = [&](const CString& strLabel, BOOL bImage)
    {
        SIZE size = {};
        ::GetTextExtentPoint32(dc.m_hDC, strLabel, strLabel.GetLength(), &size);
        return (int)size.cx + 12 + (strLabel.GetLength() == 1 ? 1 : 0) + (bImage ? 22 : 0);
    };

    struct Entry
    {
        CXTTcbItem* pItem;
        int nWidth;
        BOOL bImage;
        BOOL bDone;
        int nIndex;
        CString strLabel;
    };
    std::vector<Entry> entries;
    int nTotal = 0;
    int nIndex = 0;
    for (POSITION pos = m_tcbItems.GetHeadPosition(); pos; ++nIndex)
    {
        CXTTcbItem* pItem = m_tcbItems.GetNext(pos);
        TCITEM tci = {};
        tci.mask = TCIF_IMAGE;
        const BOOL bImage = ::SendMessage(hWnd, TCM_GETITEM, nIndex, (LPARAM)&tci) && tci.iImage >= 0;
        const int nWidth = measure(pItem->szTabLabel, bImage);
        // Starts from the full label, not the condensed one, so labels grow back when the control
        // gets wider.
        entries.push_back({pItem, nWidth, bImage, FALSE, nIndex, pItem->szTabLabel});
        nTotal += nWidth;
    }

    CRect rcClient;
    ::GetClientRect(hWnd, &rcClient);
    const int nAvailable = (dwStyle & TCS_VERTICAL) ? rcClient.Height() : rcClient.Width();
    if (nAvailable != 0)
    {
        if (m_bAutoCondense)
        {
            nTotal += 4 + ((dwStyle & (TCS_VERTICAL | TCS_MULTILINE)) ? 1 : 0);
            // Each pass narrows one label or marks it done, so the loop ends even when the tabs
            // can never fit.
            while (nTotal > nAvailable)
            {
                Entry* pWidest = nullptr;
                for (Entry& entry : entries)
                    if (!entry.bDone && (!pWidest || entry.nWidth > pWidest->nWidth))
                        pWidest = &entry;
                if (!pWidest)
                    break;
                // Drop characters before the "..." until the label is narrower than it was; a label
                // that no shorter form makes narrower keeps what it has.
                Entry& entry = *pWidest;
                CString strBase = EndsWithEllipsis(entry.strLabel) ? entry.strLabel.Left(entry.strLabel.GetLength() - 3)
                                                                   : entry.strLabel;
                BOOL bShrunk = FALSE;
                while (!strBase.IsEmpty())
                {
                    // One cut may not be enough: Repor... can be wider than Report, since three
                    // dots replace a single letter.
                    DropLastChar(strBase);
                    const CString strTry = strBase + kEllipsis;
                    const int nTry = measure(strTry, entry.bImage);
                    if (nTry < entry.nWidth)
                    {
                        nTotal -= entry.nWidth - nTry;
                        entry.nWidth = nTry;
                        entry.strLabel = strTry;
                        bShrunk = TRUE;
                        break;
                    }
                }
                if (!bShrunk || entry.strLabel == kEllipsis || entry.nWidth <= nMinWidth)
                    entry.bDone = TRUE;
            }
        }
        for (Entry& entry : entries)
        {
            // szCondensedLabel holds the text last sent to the tab; skipping equal labels spares
            // the control needless updates.
            if (entry.strLabel == entry.pItem->szCondensedLabel)
                continue;
            entry.pItem->szCondensedLabel = entry.strLabel;
            TCITEM tci = {};
            tci.mask = TCIF_TEXT;
            tci.pszText = (LPTSTR)(LPCTSTR)entry.strLabel;
            ::SendMessage(hWnd, TCM_SETITEM, entry.nIndex, (LPARAM)&tci);
        }
    }
    if (hOldFont)
        ::SelectObject(dc.m_hDC, hOldFont);
}
