// The groups of the tab client window: what each answers of its window, activating and closing a
// child, and the drag of a tab within its row, onto another group or out into a new one, with the
// drop-target test, its feedback on the screen and the group menu.
#include <vector>

#include "toolkit/common/XTPResource.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/common/system/XTPSystemHelpers.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"
#include "toolkit/tabs/workspace/XTPTabClientWnd.h"

namespace
{

// The tab's data is the child's window handle, which can outlive the window, so callers test it
// with IsWindow before sending to it.
HWND ChildOf(const CXTPTabManagerItem* pItem)
{
    return reinterpret_cast<HWND>(pItem->GetData());
}

} // namespace

// ---- the group ----

CXTPTabClientWnd::CWorkspace::CWorkspace() = default;

CXTPTabClientWnd::CWorkspace::~CWorkspace() = default;

// A change in one group lays out the whole client window, since the groups share its area. Without
// a window, or while the layout is locked, the request is only recorded in m_bLayoutPending, so a
// batch of changes under the lock does not lay out once per change.
void CXTPTabClientWnd::CWorkspace::Reposition()
{
    if (m_pTabClientWnd && m_pTabClientWnd->m_hWnd && m_pTabClientWnd->m_nLockUpdate == 0)
        m_pTabClientWnd->RecalcLayout();
    else if (m_pTabClientWnd)
        m_pTabClientWnd->m_bLayoutPending = TRUE;
}

HICON CXTPTabClientWnd::CWorkspace::GetItemIcon(const CXTPTabManagerItem* pItem) const
{
    return m_pTabClientWnd ? m_pTabClientWnd->GetItemIcon(pItem) : CXTPTabManager::GetItemIcon(pItem);
}

COLORREF CXTPTabClientWnd::CWorkspace::GetItemColor(const CXTPTabManagerItem* pItem) const
{
    // The value -1 stands for "no automatic colour" and sends the question to the base class,
    // which knows the tab's own colour. Anything else is an automatic colour code and has to be
    // translated before it can be painted with.
    const COLORREF clr = m_pTabClientWnd ? m_pTabClientWnd->GetItemColor(pItem) : (COLORREF)-1;
    if (clr == (COLORREF)-1)
        return CXTPTabManager::GetItemColor(pItem);
    return TranslateAutomaticColor(clr);
}

CString CXTPTabClientWnd::CWorkspace::GetItemTooltip(const CXTPTabManagerItem* pItem) const
{
    return m_pTabClientWnd ? m_pTabClientWnd->GetItemTooltip(pItem) : CXTPTabManager::GetItemTooltip(pItem);
}

CXTPTabPaintManager* CXTPTabClientWnd::CWorkspace::GetPaintManager() const
{
    return m_pTabClientWnd ? m_pTabClientWnd->m_pPaintManager : nullptr;
}

void CXTPTabClientWnd::CWorkspace::RedrawControl(LPCRECT lpRect, BOOL)
{
    // The animation flag is ignored. A null rectangle invalidates the whole client area, and FALSE
    // leaves the background unerased. Unlike Reposition, a call made under the lock leaves no mark
    // behind.
    if (m_pTabClientWnd && m_pTabClientWnd->m_hWnd && m_pTabClientWnd->m_nLockUpdate == 0)
        m_pTabClientWnd->InvalidateRect(lpRect, FALSE);
}

BOOL CXTPTabClientWnd::CWorkspace::IsAllowReorder() const
{
    return m_pTabClientWnd ? m_pTabClientWnd->m_bAllowReorder : CXTPTabManager::IsAllowReorder();
}

// Within a tab client window the setting belongs to the window, so changing it through one group
// changes it for all of them.
void CXTPTabClientWnd::CWorkspace::SetAllowReorder(BOOL bAllowReorder)
{
    if (m_pTabClientWnd)
        m_pTabClientWnd->m_bAllowReorder = bAllowReorder;
    else
        CXTPTabManager::SetAllowReorder(bAllowReorder);
}

BOOL CXTPTabClientWnd::CWorkspace::IsFrameDrawn() const
{
    const CXTPTabPaintManager* pPaintManager = GetPaintManager();
    // GetPaintManager above gives null when there is no tab client window, so testing it first
    // also guards the use of m_pTabClientWnd at the end of the line.
    return pPaintManager && pPaintManager->m_bStaticFrame && !m_pTabClientWnd->m_bFrameHidden;
}

// The result says whether icons are shown in the tabs, not whether one was drawn: a call that only
// asks (bDraw FALSE) and a tab without an icon both return TRUE.
BOOL CXTPTabClientWnd::CWorkspace::DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw,
                                            CSize& szIcon) const
{
    const CXTPTabPaintManager* pPaintManager = GetPaintManager();
    if (!pPaintManager || !pPaintManager->m_bShowIcons)
        return FALSE;
    if (!bDraw || !pItem)
        return TRUE;
    const HICON hIcon = GetItemIcon(pItem);
    if (!hIcon)
        return TRUE;
    ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, hIcon, szIcon.cx, szIcon.cy, 0, NULL, DI_NORMAL);
    return TRUE;
}

CXTPMarkupContext* CXTPTabClientWnd::CWorkspace::GetMarkupContext() const
{
    return m_pTabClientWnd ? m_pTabClientWnd->m_pMarkupContext : CXTPTabManager::GetMarkupContext();
}

void CXTPTabClientWnd::CWorkspace::ActivateItem(CXTPTabManagerItem* pItem)
{
    if (!pItem || !m_pTabClientWnd || !m_pTabClientWnd->m_hWnd)
        return;
    // The handle is copied out first because the messages sent below run other code, which may
    // close the child and drop its tab; from here on pItem is not used again.
    const HWND hWndChild = ChildOf(pItem);
    if (!::IsWindow(hWndChild))
        return;
    ::SendMessage(m_pTabClientWnd->m_hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWndChild), 0);
    // The focus walk climbs from the focused window through parents, or the owner where there is
    // no parent. With the focus in an edit field of a dialog inside the child, it goes edit,
    // dialog, child and returns without moving the focus.
    if (::IsIconic(hWndChild))
        ::SendMessage(hWndChild, WM_SYSCOMMAND, SC_RESTORE, 0);
    // A window of the child's (or one a window of the child owns) keeps the focus it has.
    for (HWND hWnd = ::GetFocus(); hWnd; hWnd = ::GetParent(hWnd) ? ::GetParent(hWnd) : ::GetWindow(hWnd, GW_OWNER))
    {
        if (hWnd == hWndChild)
            return;
    }
    // Tested again, since activating or restoring may have destroyed the child.
    if (::IsWindow(hWndChild))
        ::SetFocus(hWndChild);
}

BOOL CXTPTabClientWnd::CWorkspace::OnBeforeItemClick(CXTPTabManagerItem* pItem)
{
    return m_pTabClientWnd ? m_pTabClientWnd->OnBeforeItemClick(pItem) : TRUE;
}

void CXTPTabClientWnd::CWorkspace::TrackItemDrag(HWND hWnd, CPoint point, CXTPTabManagerItem* pItem)
{
    if (m_pTabClientWnd)
        m_pTabClientWnd->TrackItemDrag(this, hWnd, point, pItem);
    else
        CXTPTabManager::TrackItemDrag(hWnd, point, pItem);
}

void CXTPTabClientWnd::CWorkspace::OnNavigateButtonClick(CXTPTabManagerNavigateButton* pButton)
{
    // Only the close button is handled here, as it must close an MDI child; the other buttons, and
    // a group without a tab client window, keep the base behaviour.
    if (pButton->GetID() != xtpTabNavigateButtonClose || !m_pTabClientWnd)
    {
        CXTPTabManager::OnNavigateButtonClick(pButton);
        return;
    }
    CXTPTabManagerItem* pItem = pButton->GetItem() ? pButton->GetItem() : GetSelectedItem();
    if (!pItem)
        return;
    const HWND hWndChild = ChildOf(pItem);
    // The idle update is posted before the close, while this group and its window are certainly
    // still there. WM_CLOSE may destroy the child and with it the tab and even the group, so no
    // member is touched after it. The child may also refuse to close.
    if (m_pTabClientWnd->m_hWnd)
        ::PostMessage(m_pTabClientWnd->m_hWnd, WM_IDLEUPDATECMDUI, 0, 0);
    if (::IsWindow(hWndChild))
        ::SendMessage(hWndChild, WM_CLOSE, 0, 0);
}

BOOL CXTPTabClientWnd::CWorkspace::IsMouseLocked() const
{
    return XTPMouseManager()->IsMouseLocked();
}

CWnd* CXTPTabClientWnd::CWorkspace::GetHostWindow() const
{
    return m_pTabClientWnd;
}

// ---- the drag ----

void CXTPTabClientWnd::TrackItemDrag(CWorkspace* pWorkspace, HWND hWnd, CPoint point, CXTPTabManagerItem* pItem)
{
    // Nothing to drag anywhere: the only tab of the only group.
    if (GetWorkspaceCount() == 1 && pWorkspace->GetItemCount() == 1)
    {
        // A plain click on a lone tab ends here, with no capture taken and no loop run.
        pWorkspace->ActivateItem(pItem);
        return;
    }
    // The loop dispatches messages that may close the tab's child: the tab is held, and acted on
    // afterwards only while it is still in a group.
    CXTPRefGuard hold(pItem); // the loop may see the tab's child closed
    // Only the look of the selection changes now; the child itself is activated after the loop,
    // when it is known whether the tab still exists.
    pWorkspace->m_pSelected = pItem;
    m_pActiveWorkspace = pWorkspace;
    if (m_pPaintManager->m_bHotTracking)
        pWorkspace->m_pHighlighted = pItem;
    ::SetCapture(hWnd);
    pWorkspace->Reposition();
    // The tab rectangles are taken once and not refreshed after a swap, which stops tabs of
    // unequal width from flickering. Take a narrow tab at 0..60 dragged over a wide one at
    // 60..160: at x = 70 they swap, and the wide tab now covers 0..100. Live rectangles would find
    // x = 70 on the wide tab and swap back; the stored ones still place it in slot 1, where the
    // dragged tab already is.
    std::vector<CRect> rects;
    for (int i = 0; i < pWorkspace->GetItemCount(); ++i)
        rects.push_back(pWorkspace->GetItem(i)->GetRect());

    m_nDropTarget = xtpTabClientDropNone;
    m_pDropTargetWorkspace = nullptr;
    m_rcDropFeedback.SetRectEmpty();
    BOOL bReleased = FALSE;
    // Losing the capture to another window ends the drag just as LoopStep::End does. In both cases
    // bReleased stays FALSE and no drop is carried out, but swaps already made in the row remain.
    while (::GetCapture() == hWnd)
    {
        const CWorkspace::LoopStep step = CWorkspace::NextLoopMessage(hWnd, point);
        if (step == CWorkspace::LoopStep::End)
            break;
        if (step == CWorkspace::LoopStep::Release)
        {
            bReleased = TRUE;
            break;
        }
        // A dispatched message may have taken the tab out of this group. Moves are then ignored
        // until the loop ends.
        if (step != CWorkspace::LoopStep::Move || !pWorkspace->HasItem(pItem))
            continue;
        if (!pWorkspace->GetHeaderRect().PtInRect(point))
        {
            if (!m_bEnableGroups)
                continue;
            // The feedback starts with the first move outside the row, so a click or a reorder
            // within the row never locks the screen.
            if (!m_pDesktopDC)
                StartDragFeedback();
            UpdateDropTarget(pWorkspace, pItem, point);
            continue;
        }
        if (m_pDesktopDC)
        {
            // Back over its own row the tab is being reordered again, so the pending drop is
            // cancelled along with its rectangle.
            EndDragFeedback();
            ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        }
        m_nDropTarget = xtpTabClientDropNone;
        m_pDropTargetWorkspace = nullptr;
        const int nIndex = pItem->GetIndex();
        // Both bounds are needed: tabs may have come or gone since the rectangles were stored.
        for (int i = 0; i < (int)rects.size() && i < pWorkspace->GetItemCount(); ++i)
        {
            if (i == nIndex || !rects[i].PtInRect(point))
                continue;
            // The two tabs trade places and those between stay put: dragging A onto C in A B C
            // gives C B A.
            CXTPTabManagerItem* pOther = pWorkspace->m_arrItems[i];
            pWorkspace->m_arrItems[i] = pItem;
            pWorkspace->m_arrItems[nIndex] = pOther;
            pWorkspace->OnItemsChanged();
            break;
        }
    }
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();

    // Remembered here because EndDragFeedback clears m_pDesktopDC. It is TRUE only if the drag
    // ended outside the row with groups enabled, which the drop below requires.
    const BOOL bFeedback = m_pDesktopDC != nullptr;
    if (IndexOf(pWorkspace) >= 0)
        pWorkspace->PerformMouseMove(hWnd, point);
    CWorkspace* pOwner = FindWorkspace(pItem);
    if (pOwner)
        pOwner->ActivateItem(pItem);
    if (bFeedback)
    {
        EndDragFeedback();
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    }
    // Looked up a second time, since activating the child runs its message handlers and the tab
    // may have left its group or moved to another.
    pOwner = FindWorkspace(pItem);
    if (bReleased && bFeedback && pOwner)
    {
        // A drop in the open client area moves nothing by itself but opens the menu. The other
        // targets name a group, which must still be in the list, as it may have gone while the
        // loop ran.
        if (m_nDropTarget == xtpTabClientDropClient)
        {
            CPoint ptScreen = point;
            ::ClientToScreen(hWnd, &ptScreen);
            ShowGroupMenu(ptScreen);
        }
        else if (m_nDropTarget != xtpTabClientDropNone && IndexOf(m_pDropTargetWorkspace) >= 0)
        {
            MoveToWorkspace(pItem, m_pDropTargetWorkspace, m_nDropTarget);
        }
    }
    if (CWorkspace* pShown = FindWorkspace(pItem))
        pShown->EnsureVisible(pItem);
    m_nDropTarget = xtpTabClientDropNone;
    m_pDropTargetWorkspace = nullptr;
    // The call came through pWorkspace, whose TrackItemDrag is still on the stack, so groups that
    // went must not be freed here. The posted message is handled after the stack has unwound.
    if (m_arrRemovedWorkspace.GetSize() > 0 && m_hWnd)
        PostMessage(kFreeWorkspacesMessage);
}

// Sets the target, its group and the cursor for one point. The feedback rectangle stays empty for
// "outside" and "client area", which makes the redraw at the end erase the previous one.
void CXTPTabClientWnd::UpdateDropTarget(CWorkspace* pSource, CXTPTabManagerItem* pItem, CPoint point)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcFeedback;
    if (!rcClient.PtInRect(point))
    {
        ::SetCursor(m_hCursorNormal);
        m_nDropTarget = xtpTabClientDropNone;
        m_pDropTargetWorkspace = nullptr;
    }
    else
    {
        ::SetCursor(m_hCursorNew);
        // Inside the client area this is the default, kept when no group below claims the point.
        m_nDropTarget = xtpTabClientDropClient;
        m_pDropTargetWorkspace = nullptr;
        const int nCount = GetWorkspaceCount();
        for (int i = 0; i < nCount; ++i)
        {
            CWorkspace* pWorkspace = m_arrWorkspace[i];
            // A tab alone in its group cannot split its own group.
            const BOOL bCandidate =
                !(pWorkspace == pSource && pWorkspace->HasItem(pItem) && pWorkspace->GetItemCount() < 2);
            const CRect rcControl = pWorkspace->GetControlRect();
            if (pWorkspace->GetHeaderRect().PtInRect(point))
            {
                m_nDropTarget = xtpTabClientDropGroup;
                m_pDropTargetWorkspace = pWorkspace;
                rcFeedback = pWorkspace->GetClientRect();
                break;
            }
            // With one group both edges can split it, and the bottom is tested first, so it wins
            // in the corner. With several, only the edge along the present arrangement counts, as
            // rows and columns are not mixed. For a group with its bottom at 400, y = 371 to 399
            // splits; y = 370 is 30 away and does not.
            const int nBelow = rcControl.bottom - point.y;
            if ((nCount == 1 || m_bHorizSplitting) && bCandidate && nBelow > 0 && nBelow < kSplitMargin)
            {
                m_nDropTarget = xtpTabClientDropNewHorizontal;
                m_pDropTargetWorkspace = pWorkspace;
                rcFeedback = CRect(rcControl.left, rcControl.CenterPoint().y, rcControl.right, rcControl.bottom);
                break;
            }
            const int nRight = rcControl.right - point.x;
            if ((nCount == 1 || !m_bHorizSplitting) && bCandidate && nRight > 0 && nRight < kSplitMargin)
            {
                m_nDropTarget = xtpTabClientDropNewVertical;
                m_pDropTargetWorkspace = pWorkspace;
                rcFeedback = CRect(rcControl.CenterPoint().x, rcControl.top, rcControl.right, rcControl.bottom);
                break;
            }
        }
    }
    // Redrawing only on a change keeps the rectangle from blinking at each mouse move.
    if (rcFeedback != m_rcDropFeedback)
    {
        m_rcDropFeedback = rcFeedback;
        DrawDragFeedback(rcFeedback);
    }
}

void CXTPTabClientWnd::StartDragFeedback()
{
    // What is still to be painted is painted first, so that the frames drawn over the screen are
    // not painted over.
    MSG msg;
    while (::PeekMessage(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessage(&msg);
    // Both rectangles are emptied so that there is nothing to erase at first and the first
    // non-empty target counts as a change.
    m_rcFeedbackDrawn.SetRectEmpty();
    m_rcDropFeedback.SetRectEmpty();
    const HWND hWndDesktop = ::GetDesktopWindow();
    // The lock keeps other windows from painting under the rectangle. DCX_LOCKWINDOWUPDATE lets
    // this DC draw in spite of the lock, and is asked for only if the lock was obtained.
    const BOOL bLocked = ::LockWindowUpdate(hWndDesktop);
    const HDC hDC = ::GetDCEx(hWndDesktop, NULL, DCX_WINDOW | DCX_CACHE | (bLocked ? DCX_LOCKWINDOWUPDATE : 0));
    m_pDesktopDC = new CDC();
    m_pDesktopDC->Attach(hDC);
    m_szFeedbackBorder = CSize(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
}

void CXTPTabClientWnd::DrawDragFeedback(const CRect& rcFeedback)
{
    // Without a running feedback this does nothing, so UpdateDropTarget can also be used just to
    // decide a target.
    if (!m_pDesktopDC)
        return;
    CRect rcScreen = rcFeedback;
    if (!rcScreen.IsRectEmpty())
        ::MapWindowPoints(m_hWnd, NULL, (LPPOINT)&rcScreen, 2);
    // DrawDragRect inverts pixels: it erases the last rectangle by drawing it again. The rectangle
    // stored afterwards must therefore be exactly the one on the screen.
    m_pDesktopDC->DrawDragRect(rcScreen, m_szFeedbackBorder, m_rcFeedbackDrawn, m_szFeedbackBorder);
    m_rcFeedbackDrawn = rcScreen;
    ++m_nFeedbackRedraws;
}

void CXTPTabClientWnd::EndDragFeedback()
{
    if (!m_pDesktopDC)
        return;
    // The rectangle is erased first, while the lock still holds and the DC is valid.
    m_pDesktopDC->DrawDragRect(CRect(0, 0, 0, 0), CSize(0, 0), m_rcFeedbackDrawn, m_szFeedbackBorder);
    m_rcFeedbackDrawn.SetRectEmpty();
    ::LockWindowUpdate(NULL);
    // The handle is detached before the CDC is deleted, because the destructor would call
    // DeleteDC, while a DC from GetDCEx has to go back through ReleaseDC.
    const HDC hDC = m_pDesktopDC->Detach();
    ::ReleaseDC(::GetDesktopWindow(), hDC);
    delete m_pDesktopDC;
    m_pDesktopDC = nullptr;
}

void CXTPTabClientWnd::ShowGroupMenu(CPoint ptScreen)
{
    // One menu is held at a time: the previous one is told its tracking is lost and its reference
    // is given up before the new one takes its place.
    if (m_pGroupMenu)
    {
        m_pGroupMenu->OnTrackLost();
        m_pGroupMenu->InternalRelease();
    }
    m_pGroupMenu = CXTPPopupBar::CreatePopupBar(nullptr);
    m_pGroupMenu->SetSite(this);
    m_pGroupMenu->GetControls()->Add(new CXTPControlWorkspaceActions(), CXTPControlWorkspaceActions::kPlaceholderId);
    if (CXTPControl* pCancel = m_pGroupMenu->GetControls()->AddNew(xtpControlButton, XTP_ID_WORKSPACE_CANCEL))
        pCancel->SetBeginGroup(TRUE);
    m_pGroupMenu->PopupWithExcludeRect(ptScreen.x, ptScreen.y);
}
