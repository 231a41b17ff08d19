// The tree control's mouse and keyboard: clicks, drags, the rubber band and the selection keys.
#include "toolkit/tabs/tree/XTTreeBase.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// The keys by which the tree view itself moves the caret or expands and collapses. Pressed without
// Shift or Ctrl, they make OnTreeKeyDown drop a multiple selection first.
BOOL IsNavigationKey(UINT nChar)
{
    switch (nChar)
    {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_BACK:
    case VK_ADD:
    case VK_MULTIPLY:
    case VK_SUBTRACT:
        return TRUE;
    default:
        return FALSE;
    }
}

// Strictly beyond the system distance on either axis: with a distance of 4, a move of 4 pixels is
// still a click and one of 5 a drag.
BOOL BeyondDrag(CPoint from, CPoint to)
{
    return std::abs(to.x - from.x) > ::GetSystemMetrics(SM_CXDRAG) ||
           std::abs(to.y - from.y) > ::GetSystemMetrics(SM_CYDRAG);
}

} // namespace

// ---- Mouse ----

void CXTTreeBase::OnTreeLButtonDown(UINT nFlags, CPoint point)
{
    // The tree view's own handling suffices for single selection; all the tracking further down is
    // for multiple selection.
    if (!m_bMultiSelect)
    {
        m_pTreeCtrl->Default();
        return;
    }
    UINT nHit = 0;
    const HTREEITEM hItem = m_pTreeCtrl->HitTest(point, &nHit);
    if (hItem && (nHit & (TVHT_ONITEMBUTTON | TVHT_ONITEMSTATEICON)))
    {
        m_pTreeCtrl->Default();
        return;
    }
    const BOOL bOnItem = hItem && (nHit & TVHT_ONITEM);
    if (TreeStyle() & TVS_EDITLABELS)
    {
        // A second plain click on the caret's label: the item alone, and the tree view edits it.
        if (m_bOkToEdit && bOnItem && !(nFlags & (MK_SHIFT | MK_CONTROL)) && (nHit & TVHT_ONITEMLABEL) &&
            hItem == GetCaret())
        {
            SelectAllExcept(FALSE, hItem);
            SetItemState(hItem, TVIS_SELECTED, TVIS_SELECTED);
            m_pTreeCtrl->Default();
            return;
        }
        // The caret is noted before OnButtonDown moves it. A click that moves it to another item
        // leaves m_bOkToEdit as it was. One on empty space clears the flag, so the next click on
        // the caret only sets it again and the one after that may edit.
        const HTREEITEM hCaretBefore = GetCaret();
        OnButtonDown(TRUE, nFlags, point);
        // OnButtonDown runs message loops and tells the owner, so the window may be gone when it
        // returns.
        if (!::IsWindow(TreeHwnd()))
            return;
        if (!bOnItem)
            m_bOkToEdit = FALSE;
        else if (GetCaret() == hCaretBefore)
            m_bOkToEdit = TRUE;
        return;
    }
    OnButtonDown(TRUE, nFlags, point);
}

void CXTTreeBase::OnTreeRButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (!(TreeStyle() & TVS_SINGLEEXPAND))
    {
        UINT nHit = 0;
        const HTREEITEM hItem = m_pTreeCtrl->HitTest(point, &nHit);
        if (hItem && (nHit & TVHT_ONITEM))
        {
            // A right press on a selected item keeps the whole selection, so that a command can
            // apply to all of it. On another item it replaces the selection, and on empty space it
            // clears it.
            if (!IsSelected(hItem))
            {
                SelectAll(FALSE);
                MoveCaret(hItem);
            }
        }
        else
        {
            SelectAll(FALSE);
        }
    }
    m_pTreeCtrl->Default();
}

// Selection on the press comes first, then the wait for its outcome. A press that hits no item
// starts the rubber band, which runs until it ends and counts as consumed.
BOOL CXTTreeBase::OnButtonDown(BOOL bLeft, UINT nFlags, CPoint point)
{
    UINT nHit = 0;
    const HTREEITEM hItem = m_pTreeCtrl->HitTest(point, &nHit);
    if (hItem && (nHit & TVHT_ONITEMBUTTON))
        return TRUE;
    if (hItem && bLeft && (nHit & TVHT_ONITEMSTATEICON) && (TreeStyle() & TVS_CHECKBOXES))
        return TRUE;
    if (hItem && (nHit & TVHT_ONITEM))
    {
        SelectOnClick(hItem, bLeft, nFlags);
        TrackClickOrDrag(hItem, bLeft, nFlags, point);
        return !m_bActionDone;
    }
    TrackRubberBand(nFlags, point.x, point.y);
    return FALSE;
}

// Does the part of a click that must show at once, on the press. What depends on whether a click
// or a drag follows is left to TrackClickOrDrag: the Ctrl toggle and, for a plain press,
// deselecting the others.
void CXTTreeBase::SelectOnClick(HTREEITEM hItem, BOOL bLeft, UINT nFlags)
{
    const BOOL bShift = (nFlags & MK_SHIFT) != 0;
    const BOOL bCtrl = (nFlags & MK_CONTROL) != 0;
    if (!bShift && !bCtrl)
    {
        // The others stay selected until the release, so that they can be dragged along.
        if (!IsSelected(hItem))
            SelectAll(FALSE);
        SetItemState(hItem, TVIS_FOCUSED | TVIS_SELECTED, TVIS_FOCUSED | TVIS_SELECTED);
        if (bLeft)
            m_hAnchor = NULL;
        return;
    }
    if (!bLeft)
    {
        if (bCtrl && !bShift)
            m_hAnchor = hItem;
        return;
    }
    if (!bShift)
    {
        m_hAnchor = NULL; // the toggle comes with the release
        return;
    }
    // Must be read before FocusItem moves the caret. The anchor then stays through further
    // Shift-clicks: with the anchor on the third item, clicking the sixth selects 3 to 6, and then
    // clicking the second selects 2 to 3.
    if (!m_hAnchor)
        m_hAnchor = GetCaret() ? GetCaret() : hItem;
    FocusItem(hItem);
    // With Ctrl held as well, the range is added to what is selected; with Shift alone it replaces
    // it.
    SelectRange(m_hAnchor, hItem, !bCtrl);
}

void CXTTreeBase::TrackClickOrDrag(HTREEITEM hItem, BOOL bLeft, UINT nFlags, CPoint point)
{
    m_bActionDone = FALSE;
    HWND hTree = TreeHwnd();
    ::SetCapture(hTree);
    enum
    {
        none,
        click,
        drag
    } outcome = none;
    // Losing the capture, for example to another window, also ends the wait. The outcome is then
    // none, nobody is told, and m_bActionDone stays FALSE.
    while (outcome == none && ::GetCapture() == hTree)
    {
        MSG msg;
        // GetMessage returns zero for WM_QUIT and takes it off the queue, so it is posted again
        // for the outer message loop to end on.
        if (!::GetMessage(&msg, NULL, 0, 0))
        {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == hTree)
        {
            // Both points are in client coordinates. Small moves are swallowed here, so the tree
            // view does no hot tracking of its own during the wait.
            if (BeyondDrag(point, CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam))))
                outcome = drag;
            continue;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP)
        {
            outcome = click;
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    if (::IsWindow(hTree) && ::GetCapture() == hTree)
        ::ReleaseCapture();
    if (outcome == none || !::IsWindow(hTree))
        return;

    if (outcome == click)
    {
        // A Shift-click was finished on the press, and a right click leaves the selection as
        // SelectOnClick made it.
        if (bLeft && !(nFlags & MK_SHIFT))
        {
            if (nFlags & MK_CONTROL)
            {
                // The state is read before the change, so the click toggles it; the item becomes
                // the caret either way.
                const UINT nSelected = IsSelected(hItem) ? 0 : TVIS_SELECTED;
                SetItemState(hItem, TVIS_FOCUSED | nSelected, TVIS_FOCUSED | TVIS_SELECTED);
            }
            else
            {
                SelectAllExcept(FALSE, hItem);
                SetItemState(hItem, TVIS_FOCUSED | TVIS_SELECTED, TVIS_FOCUSED | TVIS_SELECTED);
            }
        }
        m_pTreeCtrl->SetFocus();
        NMHDR nm = {};
        nm.code = bLeft ? NM_CLICK : NM_RCLICK;
        SendNotify(&nm);
    }
    else
    {
        // A Ctrl press has not selected the item yet, so this makes sure that the dragged item
        // belongs to the selection.
        SetItemState(hItem, TVIS_FOCUSED | TVIS_SELECTED, TVIS_FOCUSED | TVIS_SELECTED);
        if (!(TreeStyle() & TVS_DISABLEDRAGDROP))
        {
            NMTREEVIEW nm = {};
            nm.hdr.code = bLeft ? TVN_BEGINDRAG : TVN_BEGINRDRAG;
            nm.itemNew.mask = TVIF_HANDLE | TVIF_PARAM;
            nm.itemNew.hItem = hItem;
            nm.itemNew.lParam = (LPARAM)m_pTreeCtrl->GetItemData(hItem);
            // The point of the press, not the present cursor position, so the drag starts from the
            // spot that was grabbed.
            nm.ptDrag = point;
            SendNotify(&nm.hdr);
        }
    }
    m_bActionDone = TRUE;
}

// ---- Rubber band ----

void CXTTreeBase::TrackRubberBand(UINT nFlags, int x, int y)
{
    HWND hTree = TreeHwnd();
    m_pTreeCtrl->SetFocus();
    ::SetCapture(hTree);
    const BOOL bKeys = (nFlags & (MK_SHIFT | MK_CONTROL)) != 0;
    CTreeItemList initial;
    // Without Shift or Ctrl the list stays empty, and the band alone decides what is selected.
    if (bKeys)
        GetSelectedList(initial);

    // The anchor in the content: it stays with its items as the tree scrolls.
    const int nItemHeight = std::max(1, (int)m_pTreeCtrl->GetItemHeight());
    // The vertical scroll position counts items and the horizontal one pixels, hence the item
    // height in only one of them.
    auto scrolled = [&]
    { return CPoint(::GetScrollPos(hTree, SB_HORZ), ::GetScrollPos(hTree, SB_VERT) * nItemHeight); };
    const CPoint ptAnchor = CPoint(x, y) + scrolled();
    const DWORD dwStart = ::GetTickCount();
    ::SetTimer(hTree, kRubberBandTimer, kRubberBandElapse, nullptr);

    CDC* pDC = m_pTreeCtrl->GetDC();
    const CSize frame(1, 1);
    CRect rcShown(0, 0, 0, 0);
    BOOL bDragging = FALSE;
    // One step of the band. The order matters: erase the old frame, scroll, select and repaint,
    // then draw the new frame. The frame is drawn by inverting pixels, so it can only be erased
    // while the pixels under it are unchanged.
    auto moveTo = [&](CPoint point)
    {
        if (!bDragging && !BeyondDrag(ptAnchor, point + scrolled()))
            return;
        if (!bDragging)
        {
            bDragging = TRUE;
            if (!bKeys)
                SelectAll(FALSE);
        }
        if (pDC)
            pDC->DrawDragRect(CRect(0, 0, 0, 0), frame, rcShown, frame);
        rcShown.SetRectEmpty();
        CRect rcClient;
        ::GetClientRect(hTree, &rcClient);
        if (point.y < rcClient.top)
            ::SendMessage(hTree, WM_VSCROLL, SB_LINEUP, 0);
        else if (point.y >= rcClient.bottom)
            ::SendMessage(hTree, WM_VSCROLL, SB_LINEDOWN, 0);
        if (point.x < rcClient.left)
            ::SendMessage(hTree, WM_HSCROLL, SB_LINELEFT, 0);
        else if (point.x >= rcClient.right)
            ::SendMessage(hTree, WM_HSCROLL, SB_LINERIGHT, 0);
        if (!::IsWindow(hTree))
            return;
        const CPoint ptScrolled = scrolled();
        // Back from content to client coordinates. With items 16 high, a press at y = 10 with 3
        // items scrolled off gives the anchor 58; at scroll position 5 it lies at 58 - 80 = -22,
        // above the window.
        CRect rcBand(CPoint(ptAnchor.x - ptScrolled.x, ptAnchor.y - ptScrolled.y), point);
        rcBand.NormalizeRect();
        SelectItemsInRect(rcBand, nFlags, &initial);
        if (pDC && ::IsWindow(hTree))
        {
            pDC->DrawDragRect(rcBand, frame, CRect(0, 0, 0, 0), frame);
            rcShown = rcBand;
        }
    };

    while (::IsWindow(hTree) && ::GetCapture() == hTree)
    {
        MSG msg;
        if (!::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            // Nothing waiting: sleep until input comes or the next tick is due.
            const DWORD dwElapsed = ::GetTickCount() - dwStart;
            // The rest of the current period, from 1 to 75 ms: after 100 ms, 100 % 75 is 25, so
            // the wait is 50.
            const DWORD dwWait = kRubberBandElapse - dwElapsed % kRubberBandElapse;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, dwWait, QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_QUIT)
        {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (msg.message == WM_TIMER)
        {
            if (msg.hwnd != hTree || msg.wParam != kRubberBandTimer)
                continue; // other timers wait until the band is done
            // The message time's cursor position is in screen coordinates. Timer ticks keep the
            // band moving while the mouse is held still outside the tree.
            CPoint point = msg.pt;
            ::ScreenToClient(hTree, &point);
            CRect rcClient;
            ::GetClientRect(hTree, &rcClient);
            if (rcClient.PtInRect(point))
                ::DispatchMessage(&msg);
            else
                moveTo(point); // held outside, the tree goes on scrolling
            continue;
        }
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == hTree)
        {
            moveTo(CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)));
            continue;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP)
            break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
        {
            // Escape leaves nothing selected, not even the items that were selected before the
            // band.
            SelectAll(FALSE);
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }

    if (!::IsWindow(hTree))
        return;
    ::KillTimer(hTree, kRubberBandTimer);
    if (::GetCapture() == hTree)
        ::ReleaseCapture();
    if (pDC)
    {
        pDC->DrawDragRect(CRect(0, 0, 0, 0), frame, rcShown, frame);
        m_pTreeCtrl->ReleaseDC(pDC);
    }
    // A plain click on empty space, never dragged far enough for a band, clears the selection too.
    if (!bDragging && !bKeys)
        SelectAll(FALSE);
}

// Brings each item in line with the present band, so items it has left go back to their state in
// pInitial. With B selected at first, a Ctrl band over A and B selects A and deselects B; drawn
// back, it deselects A and selects B again.
void CXTTreeBase::SelectItemsInRect(const CRect& rcBand, UINT nFlags, CTreeItemList* pInitial)
{
    // Covers all items under expanded parents, also those scrolled out of sight, since the band
    // can reach beyond the window.
    for (HTREEITEM h = GetNextTreeItem(NULL, TVGN_ROOT); h; h = GetNextTreeItem(h, TVGN_NEXTVISIBLE))
    {
        CRect rcItem;
        const BOOL bHasRect = m_pTreeCtrl->GetItemRect(h, &rcItem, m_bBandLabel);
        POSITION pos = pInitial ? pInitial->Find(h) : NULL;
        CRect rcMeet;
        if (bHasRect && rcMeet.IntersectRect(rcItem, rcBand))
        {
            // Runs on every move of the band, so a state is set only where it differs; each change
            // is put to the owner.
            if (!pos && !IsSelected(h))
                SetItemState(h, TVIS_SELECTED, TVIS_SELECTED);
            if ((nFlags & MK_CONTROL) && pos && IsSelected(h))
                SetItemState(h, 0, TVIS_SELECTED);
            // Once touched with Shift, the item counts as the band's own and is deselected when
            // the band leaves it.
            if ((nFlags & MK_SHIFT) && pos)
                pInitial->RemoveAt(pos);
        }
        else
        {
            const BOOL bWanted = pos != NULL;
            if (IsSelected(h) != bWanted)
                SetItemState(h, bWanted ? TVIS_SELECTED : 0, TVIS_SELECTED);
        }
    }
    // Repaints the labels now, before the caller draws the frame over them; a later paint would
    // spoil its erasing.
    m_pTreeCtrl->UpdateWindow();
}

// ---- Keys ----

void CXTTreeBase::OnTreeKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (!m_bMultiSelect)
    {
        m_pTreeCtrl->Default();
        return;
    }
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    if (IsNavigationKey(nChar) && !bShift && !bCtrl)
    {
        const HTREEITEM hCaret = GetCaret();
        // The tree view moves only the caret, so other selected items would stay. A caret that is
        // the only selected item is left alone, which avoids needless notifications.
        if (!(GetSelectedCount() == 1 && hCaret && IsSelected(hCaret)))
            SelectAll(FALSE);
    }
    HTREEITEM hBefore = NULL;
    const BOOL bRangeKey = nChar == VK_UP || nChar == VK_DOWN || nChar == VK_PRIOR || nChar == VK_NEXT;
    if (bRangeKey)
    {
        // Kept before the default handling moves the caret: it is the start of the range and of
        // the one-item step below.
        hBefore = GetCaret();
        if (!m_hAnchor)
            m_hAnchor = hBefore;
        if (!bShift && !bCtrl)
            m_hAnchor = NULL;
    }
    HWND hTree = TreeHwnd();
    m_pTreeCtrl->Default();
    if (!::IsWindow(hTree) || !bRangeKey || !hBefore || (!bShift && !bCtrl))
        return;

    HTREEITEM hTarget = NULL;
    // For the page keys the tree view decides how far the caret goes; the arrows step one visible
    // item from the old caret, wherever the default left it.
    if (nChar == VK_PRIOR || nChar == VK_NEXT)
        hTarget = GetCaret();
    else
        hTarget = GetNextTreeItem(hBefore, nChar == VK_UP ? TVGN_PREVIOUSVISIBLE : TVGN_NEXTVISIBLE);
    // At the first or last visible item there is no neighbour, so the caret stays.
    if (!hTarget)
        hTarget = hBefore;
    if (bShift)
    {
        FocusItem(hTarget);
        // Rebuilt from the anchor each time, so the range can shrink too: from item 4, Shift+Down
        // twice gives 4 to 6, and Shift+Up then 4 to 5.
        SelectRange(m_hAnchor, hTarget, TRUE);
    }
    else
    {
        FocusItem(hTarget);
    }
}
