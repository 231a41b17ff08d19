// The tab client window: attaching to the MDI client, following its children, the layout of the
// groups, painting, input and the group commands. The drag of a tab between groups is in
// XTPTabClientWndDrag.cpp.
#include "toolkit/tabs/workspace/XTPTabClientWnd.h"

#include <algorithm>
#include <vector>

#include "toolkit/common/XTPMarkupSlot.h"
#include "toolkit/common/XTPResource.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/common/system/XTPResourceManager.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/tabs/paint/XTPTabAppearanceSet.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

namespace
{

// Returns an empty string for a window without text. The buffer has one extra place for the
// terminator.
CString WindowText(HWND hWnd)
{
    CString str;
    const int nLength = ::GetWindowTextLength(hWnd);
    if (nLength > 0)
    {
        std::vector<char> buffer((size_t)nLength + 1);
        ::GetWindowText(hWnd, buffer.data(), nLength + 1);
        str = buffer.data();
    }
    return str;
}

// The MDI client's children, top of the z-order first.
std::vector<HWND> ChildWindows(HWND hWndClient)
{
    // A snapshot, so callers may reorder or remove windows while they walk the list.
    std::vector<HWND> children;
    for (HWND hWnd = ::GetWindow(hWndClient, GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
        children.push_back(hWnd);
    return children;
}

HWND ChildOf(const CXTPTabManagerItem* pItem)
{
    // AddChild stores the child's handle in the item's data. The window may have been destroyed
    // since, which is why callers test IsWindow before using it.
    return reinterpret_cast<HWND>(pItem->GetData());
}

} // namespace

CXTPTabClientWnd::CXTPTabClientWnd() = default;

CXTPTabClientWnd::~CXTPTabClientWnd()
{
    Detach();
}

BOOL CXTPTabClientWnd::Attach(CMDIFrameWnd* pParentFrame, BOOL bEnableGroups)
{
    return pParentFrame && Attach(pParentFrame->m_hWndMDIClient, bEnableGroups);
}

BOOL CXTPTabClientWnd::Attach(HWND hWndMDIClient, BOOL bEnableGroups)
{
    // A second Attach is refused while a window is held, and nothing is allocated unless
    // subclassing succeeds.
    if (m_hWnd || !::IsWindow(hWndMDIClient) || !SubclassWindow(hWndMDIClient))
        return FALSE;
    m_bEnableGroups = bEnableGroups;
    m_bHorizSplitting = FALSE;
    m_nFeedbackRedraws = 0;
    m_pPaintManager = new CXTPTabPaintManager();
    m_hCursorNew = XTPResourceManager()->LoadCursor(XTP_IDC_DRAGMOVE);
    m_hCursorNormal = ::LoadCursor(NULL, IDC_ARROW);

    // One group exists from the start: UpdateContents does nothing without a group, and AddChild
    // needs one to put tabs in.
    auto* pWorkspace = new CWorkspace();
    pWorkspace->SetTabClientWnd(this);
    m_pPaintManager->AddAtom(pWorkspace);
    m_arrWorkspace.Add(pWorkspace);
    m_pActiveWorkspace = pWorkspace;
    UpdateContents();
    return TRUE;
}

// The order matters. Groups go first, through the removed list, because freeing them needs the
// paint manager to drop its pointers to them. The markup context follows once no tab can use it,
// then the paint manager, and the window is unsubclassed last. Pointers and arrays are left empty,
// so the destructor's call after an explicit Detach finds nothing left to free.
void CXTPTabClientWnd::Detach()
{
    if (m_pGroupMenu)
    {
        m_pGroupMenu->OnTrackLost();
        m_pGroupMenu->InternalRelease();
        m_pGroupMenu = nullptr;
    }
    EndDragFeedback();
    for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); ++i)
        m_arrRemovedWorkspace.Add(m_arrWorkspace[i]);
    m_arrWorkspace.RemoveAll();
    m_pActiveWorkspace = nullptr;
    FreeRemovedWorkspaces();
    m_arrRectSplitters.RemoveAll();
    if (m_pMarkupContext)
    {
        if (CXTPMarkupEntryApi* pApi = XTPMarkupEntryApi())
            pApi->ReleaseContext(m_pMarkupContext);
        m_pMarkupContext = nullptr;
    }
    delete m_pPaintManager;
    m_pPaintManager = nullptr;
    if (m_hWnd)
    {
        const HWND hWnd = UnsubclassWindow();
        ::InvalidateRect(hWnd, NULL, TRUE);
    }
}

CXTPTabClientWnd::CWorkspace* CXTPTabClientWnd::GetWorkspace(int nIndex) const
{
    // Any index out of range gives null, so GetWorkspace(nIndex - 1) on the first group needs no
    // test of its own.
    return nIndex >= 0 && nIndex < GetWorkspaceCount() ? m_arrWorkspace[nIndex] : nullptr;
}

int CXTPTabClientWnd::IndexOf(const CWorkspace* pWorkspace) const
{
    // A null group counts as not found and gives -1; MoveToWorkspace relies on this to reject a
    // null target.
    for (INT_PTR i = 0; pWorkspace && i < m_arrWorkspace.GetSize(); ++i)
    {
        if (m_arrWorkspace[i] == pWorkspace)
            return (int)i;
    }
    return -1;
}

CXTPTabClientWnd::CWorkspace* CXTPTabClientWnd::FindWorkspace(const CXTPTabManagerItem* pItem) const
{
    for (INT_PTR i = 0; pItem && i < m_arrWorkspace.GetSize(); ++i)
    {
        if (m_arrWorkspace[i]->HasItem(pItem))
            return m_arrWorkspace[i];
    }
    return nullptr;
}

CXTPTabManagerItem* CXTPTabClientWnd::FindItem(HWND hWndChild) const
{
    for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); ++i)
    {
        CWorkspace* pWorkspace = m_arrWorkspace[i];
        for (int j = 0; j < pWorkspace->GetItemCount(); ++j)
        {
            if (ChildOf(pWorkspace->GetItem(j)) == hWndChild)
                return pWorkspace->GetItem(j);
        }
    }
    return nullptr;
}

void CXTPTabClientWnd::HideFrame(BOOL bHide)
{
    m_bFrameHidden = bHide;
    RecalcLayout();
}

void CXTPTabClientWnd::EnableMarkup(BOOL bEnable)
{
    // The tabs' elements belong to the old context: they are parsed anew before it goes.
    CXTPMarkupContext* pOld = m_pMarkupContext;
    CXTPMarkupEntryApi* pApi = XTPMarkupEntryApi();
    // Null when markup is turned off or no markup entry is available. It is set before the loop so
    // that the captions are set again under the new context.
    m_pMarkupContext = bEnable && pApi ? pApi->CreateContext(m_hWnd) : nullptr;
    for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); ++i)
    {
        for (int j = 0; j < m_arrWorkspace[i]->GetItemCount(); ++j)
        {
            CXTPTabManagerItem* pItem = m_arrWorkspace[i]->GetItem(j);
            pItem->SetCaption(pItem->GetCaption());
        }
    }
    if (pOld && pApi)
        pApi->ReleaseContext(pOld);
    RecalcLayout();
}

// Puts the child in the active group, or in the first when none is active. At least one group must
// exist; UpdateContents checks this before it calls here.
CXTPTabManagerItem* CXTPTabClientWnd::AddChild(HWND hWndChild)
{
    CWorkspace* pWorkspace = m_pActiveWorkspace ? m_pActiveWorkspace : GetWorkspace(0);
    CXTPTabManagerItem* pItem = pWorkspace->AddItem(-1);
    pItem->SetData(reinterpret_cast<DWORD_PTR>(hWndChild));
    pItem->SetCaption(WindowText(hWndChild));
    return pItem;
}

// Brings the tabs in line with the MDI client's real children in four steps: drop dead tabs, add
// new children and refresh captions, select the active child's tab, then give a selection to
// groups without one. Selecting and laying out can lead back here through window messages, so
// m_bInUpdate turns a nested call away.
void CXTPTabClientWnd::UpdateContents()
{
    if (!m_hWnd || m_bInUpdate || m_arrWorkspace.GetSize() == 0)
        return;
    m_bInUpdate = TRUE;
    // While the lock is held, RecalcLayout only notes the request, so many changes cost one layout
    // at the end.
    LockLayout();
    const std::vector<HWND> children = ChildWindows(m_hWnd);

    // Tabs whose children went.
    for (INT_PTR i = m_arrWorkspace.GetSize() - 1; i >= 0; --i)
    {
        CWorkspace* pWorkspace = m_arrWorkspace[i];
        // Both loops run backwards so that a deletion does not shift entries still to be visited.
        for (int j = pWorkspace->GetItemCount() - 1; j >= 0; --j)
        {
            const HWND hWndChild = ChildOf(pWorkspace->GetItem(j));
            if (!::IsWindow(hWndChild) || std::find(children.begin(), children.end(), hWndChild) == children.end())
                pWorkspace->DeleteItem(j);
        }
        // The last group is kept even when empty, so new children have somewhere to go.
        if (pWorkspace->GetItemCount() == 0 && m_arrWorkspace.GetSize() > 1)
            RemoveWorkspace(pWorkspace);
    }
    // New children, in the order they were made (the bottom of the z-order first), and captions.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CXTPTabManagerItem* pItem = FindItem(*it);
        if (!pItem)
            AddChild(*it);
        else if (const CString strCaption = WindowText(*it); strCaption != pItem->GetCaption())
            pItem->SetCaption(strCaption);
    }
    // The active child's tab.
    const HWND hWndActive = reinterpret_cast<HWND>(::SendMessage(m_hWnd, WM_MDIGETACTIVE, 0, 0));
    // When no tab matches the active child, for instance with no children left, the active group
    // stays as it was.
    if (CXTPTabManagerItem* pActive = FindItem(hWndActive))
    {
        m_pActiveWorkspace = FindWorkspace(pActive);
        m_pActiveWorkspace->SetSelectedItem(pActive);
    }
    for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); ++i)
    {
        CWorkspace* pWorkspace = m_arrWorkspace[i];
        pWorkspace->SetActive(pWorkspace == m_pActiveWorkspace);
        // A group whose selected tab was deleted falls back to its child highest in the z-order,
        // the one already on show.
        if (!pWorkspace->GetSelectedItem() && pWorkspace->GetItemCount() > 0)
            pWorkspace->SetSelectedItem(TopmostItem(pWorkspace));
    }
    m_bInUpdate = FALSE;
    UnlockLayout();
}

// Locks nest: with two held, the first unlock takes the count from 2 to 1 and does nothing, the
// second reaches 0 and runs the layout if one was requested. An unlock at 0 is ignored.
void CXTPTabClientWnd::UnlockLayout()
{
    if (m_nLockUpdate > 0 && --m_nLockUpdate == 0 && m_bLayoutPending)
        RecalcLayout();
}

// Divides the client area among the groups along one axis, in proportion to their m_dHeight, with
// a splitter between neighbours. Taking a 4-pixel splitter, a width of 1004 and shares of 300 and
// 900: 1000 pixels are available, the first group ends at 250, the splitter covers 250 to 254, and
// the second group runs to 1004.
void CXTPTabClientWnd::RecalcLayout()
{
    if (!m_hWnd || !m_pPaintManager)
        return;
    if (m_nLockUpdate > 0)
    {
        m_bLayoutPending = TRUE;
        return;
    }
    m_bLayoutPending = FALSE;
    CRect rcClient;
    GetClientRect(&rcClient);
    m_arrRectSplitters.RemoveAll();

    const int nCount = GetWorkspaceCount();
    const BOOL bStacked = m_bHorizSplitting;
    const int nExtent = bStacked ? rcClient.Height() : rcClient.Width();
    const int nAvailable = std::max(0, nExtent - kSplitterSize * (nCount - 1));
    double dTotal = 0;
    for (int i = 0; i < nCount; ++i)
        dTotal += std::max(m_arrWorkspace[i]->m_dHeight, 1.0);

    CClientDC dc(this);
    int nPos = bStacked ? rcClient.top : rcClient.left;
    double dDone = 0;
    for (int i = 0; i < nCount; ++i)
    {
        CWorkspace* pWorkspace = m_arrWorkspace[i];
        dDone += std::max(pWorkspace->m_dHeight, 1.0);
        // Each group ends where its running share ends, so that rounding never adds up.
        const int nEnd = (bStacked ? rcClient.top : rcClient.left) +
                         (i == nCount - 1 ? nExtent : (int)(nAvailable * dDone / dTotal + 0.5) + kSplitterSize * i);
        CRect rc = rcClient;
        if (bStacked)
        {
            rc.top = nPos;
            // Keeps the rectangle from turning inside out when the client is too small for its
            // splitters.
            rc.bottom = std::max(nPos, nEnd);
        }
        else
        {
            rc.left = nPos;
            rc.right = std::max(nPos, nEnd);
        }
        m_pPaintManager->RepositionTabControl(pWorkspace, &dc, rc);
        if (i < nCount - 1)
        {
            CRect rcSplitter = rcClient;
            if (bStacked)
            {
                rcSplitter.top = rc.bottom;
                rcSplitter.bottom = rc.bottom + kSplitterSize;
            }
            else
            {
                rcSplitter.left = rc.right;
                rcSplitter.right = rc.right + kSplitterSize;
            }
            m_arrRectSplitters.Add(rcSplitter);
            nPos = bStacked ? rcSplitter.bottom : rcSplitter.right;
        }
        // Follows RepositionTabControl because the group's client rectangle is an outcome of that
        // layout.
        PlaceChildren(pWorkspace);
    }
    UpdateShares();
    Invalidate(FALSE);
}

// Stores each group's current pixel size as its share; m_dHeight holds a width when the groups
// stand side by side. Shares count only in proportion, so 250 and 750 become 500 and 1500 when the
// available width grows to 2000.
void CXTPTabClientWnd::UpdateShares()
{
    for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); ++i)
    {
        const CRect rc = m_arrWorkspace[i]->GetControlRect();
        m_arrWorkspace[i]->m_dHeight = m_bHorizSplitting ? rc.Height() : rc.Width();
    }
}

void CXTPTabClientWnd::PlaceChildren(CWorkspace* pWorkspace)
{
    const CRect rc = pWorkspace->GetClientRect();
    CXTPTabManagerItem* pSelected = pWorkspace->GetSelectedItem();
    for (int i = 0; i < pWorkspace->GetItemCount(); ++i)
    {
        const HWND hWndChild = ChildOf(pWorkspace->GetItem(i));
        // Minimised and maximised children keep the placement the MDI client gave them; moving
        // them to the group's rectangle would upset that state.
        if (!::IsWindow(hWndChild) || ::IsIconic(hWndChild) || ::IsZoomed(hWndChild))
            continue;
        // Converted from screen to client coordinates so it can be compared with rc. A child
        // already in place is not moved, which saves needless size messages and repainting.
        CRect rcWindow;
        ::GetWindowRect(hWndChild, &rcWindow);
        ::MapWindowPoints(NULL, m_hWnd, (LPPOINT)&rcWindow, 2);
        if (rcWindow != rc)
        {
            ::SetWindowPos(hWndChild, NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // The group shows its selected child: it stands above the group's others.
    if (pSelected && ::IsWindow(ChildOf(pSelected)) && TopmostItem(pWorkspace) != pSelected)
        ::SetWindowPos(ChildOf(pSelected), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Walks all children from the top of the z-order and returns the tab of the first that belongs to
// this group, or null for an empty group.
CXTPTabManagerItem* CXTPTabClientWnd::TopmostItem(CWorkspace* pWorkspace) const
{
    for (HWND hWnd : ChildWindows(m_hWnd))
    {
        for (int i = 0; i < pWorkspace->GetItemCount(); ++i)
        {
            if (ChildOf(pWorkspace->GetItem(i)) == hWnd)
                return pWorkspace->GetItem(i);
        }
    }
    return nullptr;
}

// Takes the group out of use but does not delete it, since code further up the call stack, such as
// a click handler running on that group, may still need it. Deletion waits for
// FreeRemovedWorkspaces.
void CXTPTabClientWnd::RemoveWorkspace(CWorkspace* pWorkspace)
{
    for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); ++i)
    {
        if (m_arrWorkspace[i] != pWorkspace)
            continue;
        m_arrWorkspace.RemoveAt(i);
        // The neighbour takes over. Removing index 2 of three groups leaves two, so min(2, 1)
        // picks index 1; removing index 0 picks the group that moved into its place. With none
        // left, the index is -1 and the result null.
        if (m_pActiveWorkspace == pWorkspace)
            m_pActiveWorkspace = GetWorkspace(std::min((int)i, GetWorkspaceCount() - 1));
        if (m_pDropTargetWorkspace == pWorkspace)
            m_pDropTargetWorkspace = nullptr;
        m_arrRemovedWorkspace.Add(pWorkspace);
        // Posted rather than sent, so the current call returns before the group is freed.
        if (m_hWnd)
            PostMessage(kFreeWorkspacesMessage);
        // Only marks the layout as due. UpdateContents and MoveToWorkspace hold the layout lock
        // around this, and their unlock carries it out.
        m_bLayoutPending = TRUE;
        return;
    }
}

void CXTPTabClientWnd::FreeRemovedWorkspaces()
{
    while (m_arrRemovedWorkspace.GetSize() > 0)
    {
        CWorkspace* pWorkspace = m_arrRemovedWorkspace[0];
        // Leaves the list before it is deleted, so a nested call cannot pick up the same group
        // again.
        m_arrRemovedWorkspace.RemoveAt(0);
        if (m_pPaintManager)
            m_pPaintManager->RemoveAtom(pWorkspace);
        delete pWorkspace;
    }
}

// Deleting the tab gives up the group's hold on it, so a caller that goes on using the item needs
// its own reference. A group left empty is removed unless it is the last.
void CXTPTabClientWnd::DetachItem(CXTPTabManagerItem* pItem)
{
    CWorkspace* pWorkspace = FindWorkspace(pItem);
    if (!pWorkspace)
        return;
    pWorkspace->DeleteItem(pItem->GetIndex());
    if (pWorkspace->GetItemCount() == 0 && GetWorkspaceCount() > 1)
        RemoveWorkspace(pWorkspace);
}

// Moves a tab into pTarget, or into a new group placed right after pTarget. An unknown tab, a
// target not in the list or any other drop kind returns before the lock is taken, so the lock
// count stays balanced.
void CXTPTabClientWnd::MoveToWorkspace(CXTPTabManagerItem* pItem, CWorkspace* pTarget, XTPTabClientDropTarget target)
{
    CWorkspace* pOld = FindWorkspace(pItem);
    if (!pOld || IndexOf(pTarget) < 0)
        return;
    if (target != xtpTabClientDropGroup && target != xtpTabClientDropNewHorizontal &&
        target != xtpTabClientDropNewVertical)
        return;

    LockLayout();
    // The tab changes hands: this reference keeps it alive between the two groups.
    pItem->InternalAddRef();
    if (target == xtpTabClientDropGroup)
    {
        if (pTarget != pOld)
        {
            DetachItem(pItem);
            pTarget->AddItem(-1, pItem);
        }
        else
        {
            // Elsewhere AddItem takes over the extra reference; here the tab stays in its group,
            // so it is given back.
            pItem->InternalRelease();
        }
        pTarget->SetSelectedItem(pItem);
    }
    else
    {
        // Refreshes the shares to current sizes before one is split. Where a single group changes
        // from width to height, the old unit does no harm because only the proportions count.
        UpdateShares();
        DetachItem(pItem);
        auto* pNew = new CWorkspace();
        pNew->SetTabClientWnd(this);
        m_pPaintManager->AddAtom(pNew);
        m_arrWorkspace.InsertAt(IndexOf(pTarget) + 1, pNew);
        pNew->AddItem(-1, pItem);
        pNew->SetSelectedItem(pItem);
        const double dTarget = pTarget->m_dHeight;
        // The target's space is halved after taking off the new splitter: with 604 and a 4-pixel
        // splitter, both groups get 300 and the other groups keep their sizes.
        pNew->m_dHeight = (dTarget - kSplitterSize) * 0.5;
        pTarget->m_dHeight = dTarget - pNew->m_dHeight - kSplitterSize;
        // One flag serves the whole client: all groups are either stacked or side by side, never a
        // mix.
        m_bHorizSplitting = target == xtpTabClientDropNewHorizontal;
    }
    m_pActiveWorkspace = FindWorkspace(pItem);
    for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); ++i)
        m_arrWorkspace[i]->SetActive(m_arrWorkspace[i] == m_pActiveWorkspace);

    // The former group shows the child that stood highest of those it kept.
    if (IndexOf(pOld) >= 0 && pOld->GetItemCount() > 1)
        pOld->SetSelectedItem(TopmostItem(pOld));
    m_bLayoutPending = TRUE;
    UnlockLayout();
    RecalcLayout();
}

BOOL CXTPTabClientWnd::IsWorkspaceCommandEnabled(UINT nID) const
{
    if (!m_bEnableGroups || !m_hWnd)
        return FALSE;
    const HWND hWndActive = reinterpret_cast<HWND>(::SendMessage(m_hWnd, WM_MDIGETACTIVE, 0, 0));
    CXTPTabManagerItem* pItem = FindItem(hWndActive);
    CWorkspace* pWorkspace = FindWorkspace(pItem);
    if (!pWorkspace)
        return FALSE;
    const int nCount = GetWorkspaceCount();
    // Splitting off a group's only tab would just leave that group empty.
    const BOOL bSplittable = pWorkspace->GetItemCount() >= 2;
    switch (nID)
    {
    case XTP_ID_WORKSPACE_MOVEPREVIOUS:
        return pWorkspace != m_arrWorkspace[0];
    case XTP_ID_WORKSPACE_MOVENEXT:
        return pWorkspace != m_arrWorkspace[nCount - 1];
    case XTP_ID_WORKSPACE_NEWHORIZONTAL:
        // With several groups the direction is already fixed, so only a split along it is offered;
        // a single group may split either way.
        return (nCount == 1 || m_bHorizSplitting) && bSplittable;
    case XTP_ID_WORKSPACE_NEWVERTICAL:
        return (nCount == 1 || !m_bHorizSplitting) && bSplittable;
    default:
        return TRUE;
    }
}

void CXTPTabClientWnd::OnWorkspaceCommand(UINT nID)
{
    // The upper bound is needed because IsWorkspaceCommandEnabled answers TRUE for ids it does not
    // know, and the default case below would then split vertically.
    if (nID < XTP_ID_WORKSPACE_MOVEPREVIOUS || nID > XTP_ID_WORKSPACE_NEWVERTICAL || !IsWorkspaceCommandEnabled(nID))
        return;
    const HWND hWndActive = reinterpret_cast<HWND>(::SendMessage(m_hWnd, WM_MDIGETACTIVE, 0, 0));
    CXTPTabManagerItem* pItem = FindItem(hWndActive);
    CWorkspace* pWorkspace = FindWorkspace(pItem);
    const int nIndex = IndexOf(pWorkspace);
    switch (nID)
    {
    case XTP_ID_WORKSPACE_MOVEPREVIOUS:
        // The neighbour exists, since the command is disabled for the first group, as the next one
        // is for the last.
        MoveToWorkspace(pItem, GetWorkspace(nIndex - 1), xtpTabClientDropGroup);
        break;
    case XTP_ID_WORKSPACE_MOVENEXT:
        MoveToWorkspace(pItem, GetWorkspace(nIndex + 1), xtpTabClientDropGroup);
        break;
    case XTP_ID_WORKSPACE_NEWHORIZONTAL:
        MoveToWorkspace(pItem, pWorkspace, xtpTabClientDropNewHorizontal);
        break;
    default:
        MoveToWorkspace(pItem, pWorkspace, xtpTabClientDropNewVertical);
        break;
    }
}

// Tries the window's small icon, its big icon, then the class's small and big ones. The handle
// still belongs to the window or its class, so callers must not destroy it.
HICON CXTPTabClientWnd::GetItemIcon(const CXTPTabManagerItem* pItem) const
{
    const HWND hWndChild = ChildOf(pItem);
    if (!::IsWindow(hWndChild))
        return NULL;
    auto hIcon = reinterpret_cast<HICON>(::SendMessage(hWndChild, WM_GETICON, ICON_SMALL, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::SendMessage(hWndChild, WM_GETICON, ICON_BIG, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtr(hWndChild, GCLP_HICONSM));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtr(hWndChild, GCLP_HICON));
    return hIcon;
}

COLORREF CXTPTabClientWnd::GetItemColor(const CXTPTabManagerItem*) const
{
    return (COLORREF)-1;
}

CString CXTPTabClientWnd::GetItemTooltip(const CXTPTabManagerItem* pItem) const
{
    // Reads the live title, as the tab's caption is only refreshed by UpdateContents.
    return ::IsWindow(ChildOf(pItem)) ? WindowText(ChildOf(pItem)) : pItem->GetCaption();
}

BOOL CXTPTabClientWnd::OnBeforeItemClick(CXTPTabManagerItem*)
{
    return TRUE;
}

// A point on a splitter lies in no group and gives null.
CXTPTabClientWnd::CWorkspace* CXTPTabClientWnd::HitTestWorkspace(CPoint point) const
{
    for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); ++i)
    {
        if (m_arrWorkspace[i]->GetControlRect().PtInRect(point))
            return m_arrWorkspace[i];
    }
    return nullptr;
}

INT_PTR CXTPTabClientWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CWorkspace* pWorkspace = HitTestWorkspace(point);
    return pWorkspace ? pWorkspace->PerformToolHitTest(m_hWnd, point, pTI) : -1;
}

void CXTPTabClientWnd::OnPaintClient()
{
    CPaintDC dc(this);
    DrawClient(&dc);
}

void CXTPTabClientWnd::DrawClient(CDC* pDC)
{
    // Detach deletes the paint manager before it unsubclasses the window, so a paint arriving in
    // between draws nothing.
    if (!m_pPaintManager)
        return;
    for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); ++i)
        m_pPaintManager->DrawTabControl(m_arrWorkspace[i], pDC, m_arrWorkspace[i]->GetControlRect());
    for (INT_PTR i = 0; i < m_arrRectSplitters.GetSize(); ++i)
        pDC->FillSolidRect(m_arrRectSplitters[i], ::GetSysColor(COLOR_3DFACE));
}

LRESULT CXTPTabClientWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_MDICREATE:
    case WM_MDIDESTROY:
    case WM_MDIACTIVATE:
    case WM_MDINEXT:
    case WM_MDIRESTORE:
    case WM_MDIMAXIMIZE:
    {
        // The MDI client acts first, because UpdateContents reads the list of children and the
        // active child that result from it.
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        UpdateContents();
        return lResult;
    }
    case WM_MDITILE:
    case WM_MDICASCADE:
    case WM_MDIICONARRANGE:
        // The groups place the children; the arrangements of the plain MDI client do not apply.
        RecalcLayout();
        return 0;
    case WM_IDLEUPDATECMDUI:
        // A loop of ours holds the capture: a group it may run on is kept until it ended.
        if (m_nLockUpdate == 0 && ::GetCapture() != m_hWnd)
            FreeRemovedWorkspaces();
        // Idle time catches what the MDI messages above do not report, such as a changed title or
        // a child destroyed directly.
        UpdateContents();
        return CWnd::WindowProc(message, wParam, lParam);
    case kFreeWorkspacesMessage:
        // If a lock or capture stops the release now, the groups stay on the list until a later
        // idle update.
        if (m_nLockUpdate == 0 && ::GetCapture() != m_hWnd)
            FreeRemovedWorkspaces();
        return 0;
    case WM_SIZE:
    {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        RecalcLayout();
        return lResult;
    }
    case WM_PAINT:
        OnPaintClient();
        return 0;
    case WM_PRINTCLIENT:
        // The client's own background comes with WM_ERASEBKGND; the groups' rows go over it.
        if (wParam)
            DrawClient(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return 0;
    case WM_LBUTTONDOWN:
    {
        const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (CWorkspace* pWorkspace = HitTestWorkspace(point))
        {
            pWorkspace->PerformClick(m_hWnd, point);
            return 0;
        }
        break;
    }
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    {
        // Coordinates are read as signed, since under capture the pointer may be left of or above
        // the client. For WM_MOUSELEAVE, (-1, -1) stands for a point outside every group.
        const CPoint point =
            message == WM_MOUSELEAVE ? CPoint(-1, -1) : CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // Each group gets the point, not just the one beneath it, so a group the pointer has left
        // hears of it too.
        for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); ++i)
            m_arrWorkspace[i]->PerformMouseMove(m_hWnd, point);
        break;
    }
    case WM_COMMAND:
        // The range reaches to the cancel id, so that command is also consumed here instead of
        // going on to the MDI client.
        if (LOWORD(wParam) >= XTP_ID_WORKSPACE_MOVEPREVIOUS && LOWORD(wParam) <= XTP_ID_WORKSPACE_CANCEL)
        {
            OnWorkspaceCommand(LOWORD(wParam));
            return 0;
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
