/*
 * Routes a tree view's window messages, commands and notifications into the mix-in base, which
 * does the work, so the classes here hold almost no logic of their own. Handlers pass their
 * arguments straight on; only creation, subclassing, message translation and OnNotify also call
 * the platform control. Tree set-up runs from one of two places: WM_CREATE when the control
 * creates its own window, or PreSubclassWindow when it takes over an existing one. A flag cleared
 * in PreCreateWindow tells the two apart.
 */
#include "toolkit/tabs/tree/XTTreeCtrl.h"

// ---- CXTTreeCtrlBase ----

IMPLEMENT_DYNAMIC(CXTTreeCtrlBase, CTreeCtrl)

BEGIN_MESSAGE_MAP(CXTTreeCtrlBase, CTreeCtrl)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_TIMER()
    ON_NOTIFY_REFLECT_EX(TVN_BEGINLABELEDIT, &CXTTreeCtrlBase::OnBeginLabelEdit)
    ON_NOTIFY_REFLECT_EX(TVN_ENDLABELEDIT, &CXTTreeCtrlBase::OnEndLabelEdit)
    ON_NOTIFY_REFLECT_EX(TVN_ITEMEXPANDING, &CXTTreeCtrlBase::OnItemExpanding)
    ON_NOTIFY_REFLECT_EX(TVN_DELETEITEM, &CXTTreeCtrlBase::OnDeleteItem)
END_MESSAGE_MAP()

CXTTreeCtrlBase::CXTTreeCtrlBase()
{
    m_pTreeCtrl = this;
}

// C++ destroys bases in reverse order, so the mix-in part would be gone by the time the CTreeCtrl
// destructor ran. Destroying the window there would deliver TVN_DELETEITEM to a dead object.
CXTTreeCtrlBase::~CXTTreeCtrlBase()
{
    // While the mix-in is still whole: the items' deletions come here.
    DestroyWindow();
}

// The qualified call matters: an unqualified one would resolve to this override and recurse
// without end.
UINT CXTTreeCtrlBase::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    return CXTTreeBase::GetItemState(hItem, nStateMask);
}

BOOL CXTTreeCtrlBase::SelectItem(HTREEITEM hItem)
{
    return CXTTreeBase::SelectItem(hItem);
}

BOOL CXTTreeCtrlBase::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    return CXTTreeBase::SetItemState(hItem, nState, nStateMask);
}

BOOL CXTTreeCtrlBase::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CTreeCtrl::PreCreateWindow(cs))
        return FALSE;
    m_bPreSubclassInit = FALSE; // set-up runs from WM_CREATE
    return TRUE;
}

// MFC calls this before WM_CREATE is handled. For a window made through Create, PreCreateWindow
// has already cleared the flag; for a dialog control or SubclassWindow it never ran, so this is
// where set-up happens.
void CXTTreeCtrlBase::PreSubclassWindow()
{
    CTreeCtrl::PreSubclassWindow();
    if (m_bPreSubclassInit)
        InitTree();
}

BOOL CXTTreeCtrlBase::PreTranslateMessage(MSG* pMsg)
{
    if (PreTranslateTreeMessage(pMsg))
        return TRUE;
    return CTreeCtrl::PreTranslateMessage(pMsg);
}

BOOL CXTTreeCtrlBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Notifications sent to the tree by its own child windows come here; the tree's own arrive
    // through the reflected entries of the message map.
    if (OnTreeNotify(wParam, lParam, pResult))
        return TRUE;
    return CTreeCtrl::OnNotify(wParam, lParam, pResult);
}

int CXTTreeCtrlBase::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CTreeCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    OnTreeCreate();
    return 0;
}

void CXTTreeCtrlBase::OnPaint()
{
    // The base handler is not called, so the mix-in is in charge of the whole paint cycle.
    OnTreePaint();
}

void CXTTreeCtrlBase::OnSize(UINT nType, int cx, int cy)
{
    OnTreeSize(nType, cx, cy);
}

void CXTTreeCtrlBase::OnSetFocus(CWnd* pOldWnd)
{
    OnTreeSetFocus(pOldWnd);
}

void CXTTreeCtrlBase::OnKillFocus(CWnd* pNewWnd)
{
    OnTreeKillFocus(pNewWnd);
}

void CXTTreeCtrlBase::OnLButtonDown(UINT nFlags, CPoint point)
{
    OnTreeLButtonDown(nFlags, point);
}

void CXTTreeCtrlBase::OnRButtonDown(UINT nFlags, CPoint point)
{
    OnTreeRButtonDown(nFlags, point);
}

void CXTTreeCtrlBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    OnTreeKeyDown(nChar, nRepCnt, nFlags);
}

void CXTTreeCtrlBase::OnMouseMove(UINT nFlags, CPoint point)
{
    OnTreeMouseMove(nFlags, point);
}

void CXTTreeCtrlBase::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    OnTreeNcMouseMove(nHitTest, point);
}

void CXTTreeCtrlBase::OnTimer(UINT_PTR nIDEvent)
{
    OnTreeTimer(nIDEvent);
}

// The reflected _EX handlers return a BOOL: TRUE ends the notification here, FALSE lets the parent
// window receive it too.
BOOL CXTTreeCtrlBase::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    return OnTreeBeginLabelEdit(pNMHDR, pResult);
}

BOOL CXTTreeCtrlBase::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    return OnTreeEndLabelEdit(pNMHDR, pResult);
}

BOOL CXTTreeCtrlBase::OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult)
{
    return OnTreeItemExpanding(pNMHDR, pResult);
}

BOOL CXTTreeCtrlBase::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    return OnTreeDeleteItem(pNMHDR, pResult);
}

// ---- CXTTreeCtrl ----

IMPLEMENT_DYNCREATE(CXTTreeCtrl, CXTTreeCtrlBase)

CXTTreeCtrl::CXTTreeCtrl()
{
    m_pTreeCtrl = this;
}

CXTTreeCtrl::~CXTTreeCtrl() = default;
