// The tab manager's mouse, keyboard and tooltips: hit tests, the click and drag loops, hot
// tracking and the arrow keys.
#include <vector>

#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/tooltip/XTPToolTipContext.h"
#include "toolkit/tabs/paint/XTPTabAppearanceSet.h"
#include "toolkit/tabs/manager/XTPTabManager.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

namespace
{

// Holds a reference on a tab for a loop that may see it removed.
class CItemHold
{
public:
    // Null is accepted, because TrackItemDrag holds the earlier selection and there may be none.
    explicit CItemHold(CXTPTabManagerItem* pItem) : m_pItem(pItem)
    {
        if (m_pItem)
            m_pItem->InternalAddRef();
    }
    ~CItemHold()
    {
        if (m_pItem)
            m_pItem->InternalRelease();
    }
    // A copy would release a reference it never took, so copying is ruled out.
    CItemHold(const CItemHold&) = delete;
    CItemHold& operator=(const CItemHold&) = delete;

private:
    CXTPTabManagerItem* m_pItem;
};

// Asks Windows for one WM_MOUSELEAVE. The request is used up once that message is sent, so it is
// made again whenever another tab or button becomes hot.
void TrackMouseLeave(HWND hWnd)
{
    TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, hWnd, 0};
    ::TrackMouseEvent(&tme);
}

} // namespace

CXTPTabManagerItem* CXTPTabManager::HitTest(CPoint point) const
{
    if (!m_rcControl.PtInRect(point))
        return nullptr;
    // An empty header rectangle sets no limit. Otherwise the part of a tab that is scrolled out of
    // the header cannot be hit, though its rectangle still reaches there.
    if (!m_rcHeaderRect.IsRectEmpty() && !m_rcHeaderRect.PtInRect(point))
        return nullptr;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
    {
        CXTPTabManagerItem* pItem = m_arrItems[i];
        // A disabled or hidden tab does not end the search; a later tab whose rectangle also holds
        // the point can still be found.
        if (pItem->GetRect().PtInRect(point) && pItem->IsEnabled() && pItem->IsVisible())
            return pItem;
    }
    return nullptr;
}

// Searches the manager's own buttons first, then those of the tab under the point unless
// bButtonsOnly is set. The index in pnIndex counts within whichever of the two lists held the
// button.
CXTPTabManagerNavigateButton* CXTPTabManager::HitTestNavigateButton(CPoint point, BOOL bButtonsOnly, int* pnIndex) const
{
    auto find = [&](const CArray<CXTPTabManagerNavigateButton*, CXTPTabManagerNavigateButton*>& buttons,
                    CXTPTabManagerNavigateButton*& pFound)
    {
        for (INT_PTR i = 0; i < buttons.GetSize(); ++i)
        {
            if (buttons[i]->GetRect().PtInRect(point))
            {
                if (pnIndex)
                    *pnIndex = (int)i;
                // A disabled button still ends the search, with null, so no other button under the
                // same point is returned. The index has been written by then all the same.
                pFound = buttons[i]->IsEnabled() ? buttons[i] : nullptr;
                return true;
            }
        }
        return false;
    };
    CXTPTabManagerNavigateButton* pFound = nullptr;
    if (find(m_arrNavigateButtons, pFound))
        return pFound;
    if (!bButtonsOnly)
    {
        // HitTest passes over disabled tabs, so the buttons on such a tab cannot be hit either.
        CXTPTabManagerItem* pItem = HitTest(point);
        if (pItem && find(pItem->m_arrNavigateButtons, pFound))
            return pFound;
    }
    return nullptr;
}

// Starts one step beyond nIndex, so -1 with +1 examines tab 0 first, and the tab count with -1
// examines the last tab. nDirection must not be 0, or the index would never move.
CXTPTabManagerItem* CXTPTabManager::FindNextVisibleEnabledItem(int nIndex, int nDirection) const
{
    for (int i = nIndex + nDirection; i >= 0 && i < GetItemCount(); i += nDirection)
    {
        CXTPTabManagerItem* pItem = m_arrItems[i];
        if (pItem->IsVisible() && pItem->IsEnabled())
            return pItem;
    }
    return nullptr;
}

BOOL CXTPTabManager::PerformClick(HWND hWnd, CPoint point, BOOL bButtonsOnly)
{
    // Buttons lie on top of tabs, so they are tried first. The tabs' own buttons count even when
    // bButtonsOnly is set; that flag only keeps the click from reaching a tab.
    if (CXTPTabManagerNavigateButton* pButton = HitTestNavigateButton(point, FALSE))
    {
        pButton->PerformClick(hWnd, point);
        return TRUE;
    }
    if (bButtonsOnly)
        return FALSE;
    CXTPTabManagerItem* pItem = HitTest(point);
    if (!pItem || !OnBeforeItemClick(pItem))
        return FALSE;
    // With reordering allowed, the drag loop also serves as the plain click. Otherwise the tab is
    // activated on release or at once, as m_bSelectOnButtonDown says.
    if (IsAllowReorder())
        TrackItemDrag(hWnd, point, pItem);
    else if (!GetPaintManager()->m_bSelectOnButtonDown)
        TrackClick(hWnd, point, pItem);
    else
        ActivateItem(pItem);
    return TRUE;
}

// The point is changed only by a move or a release, so after any other ending the caller still has
// the last known position.
CXTPTabManager::LoopStep CXTPTabManager::NextLoopMessage(HWND hWnd, CPoint& point)
{
    for (;;)
    {
        // Tested before waiting, so that a lost capture does not leave the loop blocked in
        // GetMessage, and again afterwards, because messages sent to the window during the wait
        // can take the capture away.
        if (::GetCapture() != hWnd)
            return LoopStep::End;
        MSG msg;
        if (!::GetMessage(&msg, NULL, 0, 0))
        {
            ::PostQuitMessage((int)msg.wParam);
            // GetMessage has swallowed WM_QUIT, which is why it was posted again: the outer
            // message loop must see it too.
            return LoopStep::End;
        }
        if (::GetCapture() != hWnd)
            return LoopStep::End;
        switch (msg.message)
        {
        case WM_MOUSEMOVE:
            point = CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            return LoopStep::Move;
        case WM_LBUTTONUP:
            point = CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            return LoopStep::Release;
        case WM_RBUTTONDOWN:
        case WM_CANCELMODE:
            return LoopStep::End;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                return LoopStep::End;
            continue;
        default:
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            // Control returns to the caller after each dispatched message, since its handler may
            // have changed the list of tabs.
            return LoopStep::Other;
        }
    }
}

// Shows the tab as pressed and runs a message loop until the button is released. The tab is
// activated only by a release over it; any other ending leaves the selection to the host.
void CXTPTabManager::TrackClick(HWND hWnd, CPoint point, CXTPTabManagerItem* pItem)
{
    CXTPTabPaintManager* pPaintManager = GetPaintManager();
    const BOOL bHotTracking = pPaintManager->m_bHotTracking;
    // A message the loop dispatches may remove the tab: it is held, and acted on afterwards only
    // while it is still in the list.
    CItemHold hold(pItem);
    if (bHotTracking)
        m_pHighlighted = pItem;
    m_pPressed = pItem;
    Reposition();

    ::SetCapture(hWnd);
    BOOL bReleasedOver = FALSE;
    BOOL bOver = TRUE;
    if (::GetCapture() == hWnd)
    {
        for (;;)
        {
            const LoopStep step = NextLoopMessage(hWnd, point);
            if (step == LoopStep::End)
                break;
            // The rectangle is read afresh for each message, as a dispatched one may have laid the
            // tabs out again.
            const BOOL bHere = HasItem(pItem) && pItem->GetRect().PtInRect(point);
            if (step == LoopStep::Release)
            {
                bReleasedOver = bHere;
                break;
            }
            // Only crossing the tab's edge redraws it. bOver starts as TRUE because the press was
            // on the tab: the first move outside redraws once, further moves outside do nothing.
            if (step == LoopStep::Move && bHotTracking && bHere != bOver)
            {
                bOver = bHere;
                m_pHighlighted = bHere ? pItem : nullptr;
                RedrawItem(pItem);
            }
        }
    }
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    // The pressed state ends before the tab is activated, and the hot state is worked out again
    // for where the pointer ended up.
    m_pPressed = nullptr;
    PerformMouseMove(hWnd, point);
    RedrawControl(NULL, FALSE);
    // Membership is tested again because ReleaseCapture sends WM_CAPTURECHANGED, whose handler may
    // remove the tab after bReleasedOver was set.
    if (bReleasedOver && HasItem(pItem))
        ActivateItem(pItem);
}

// Shows the tab as selected while it is dragged, by setting m_pSelected directly. At the end the
// earlier selection is put back first, so that ActivateItem starts from it. However the loop ends,
// swaps already made stay.
void CXTPTabManager::TrackItemDrag(HWND hWnd, CPoint point, CXTPTabManagerItem* pItem)
{
    // The dragged tab and the selection to restore are held: the loop dispatches messages that
    // may remove either, and afterwards each is used only while it is still in the list.
    CXTPTabManagerItem* pSelected = m_pSelected;
    CItemHold holdSelected(pSelected);
    CItemHold holdItem(pItem);

    m_pSelected = pItem;
    if (GetPaintManager()->m_bHotTracking)
        m_pHighlighted = pItem;
    Reposition();

    // The slots are fixed at the start so that tabs of unequal length do not swap back and forth.
    // Take a 40 wide tab before a 100 wide one: dragged to x = 50 it enters slot 40-140 and they
    // swap. At x = 55 it is still in its own slot, and nothing happens. By live rectangles the
    // long tab would now cover 0-100, and x = 55 would swap them back.
    std::vector<CRect> rects;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        rects.push_back(m_arrItems[i]->GetRect());

    ::SetCapture(hWnd);
    while (::GetCapture() == hWnd)
    {
        const LoopStep step = NextLoopMessage(hWnd, point);
        if (step == LoopStep::End || step == LoopStep::Release)
            break;
        if (step != LoopStep::Move || !HasItem(pItem))
            continue;
        const int nIndex = pItem->GetIndex();
        // Both limits are needed, as a dispatched message may have made the list shorter or longer
        // than the slots.
        for (int i = 0; i < (int)rects.size() && i < GetItemCount(); ++i)
        {
            if (i == nIndex || !rects[i].PtInRect(point))
                continue;
            CXTPTabManagerItem* pOther = m_arrItems[i];
            // The two tabs trade places and those between stay: in A B C D, moving A straight to
            // the last slot gives D B C A. The next move reads GetIndex again, so it must be
            // current by then.
            m_arrItems[i] = pItem;
            m_arrItems[nIndex] = pOther;
            OnItemsChanged();
            OnItemMoved(pItem, pOther);
            break;
        }
    }
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    PerformMouseMove(hWnd, point);
    // Remembers which tab was shown as selected, to tell below whether the strip needs a new
    // layout.
    CXTPTabManagerItem* pShown = m_pSelected;
    if (HasItem(pSelected))
        m_pSelected = pSelected;
    else if (!HasItem(m_pSelected))
        m_pSelected = nullptr;
    if (HasItem(pItem))
        ActivateItem(pItem);
    else if (m_pSelected != pShown)
        Reposition(); // the dragged tab is gone: the selection put back is laid out and shown
}

// Null is let through so that SetHighlighted can pass the old and the new tab untested.
void CXTPTabManager::RedrawItem(const CXTPTabManagerItem* pItem)
{
    if (!pItem)
        return;
    const CRect rc = GetPaintManager()->GetAppearanceSet()->GetButtonDrawRect(pItem);
    RedrawControl(rc, FALSE);
}

void CXTPTabManager::RedrawButton(const CXTPTabManagerNavigateButton* pButton)
{
    if (pButton)
        RedrawControl(pButton->GetRect(), FALSE);
}

// Returns early while the pointer stays on one tab, so ordinary moves cause no redraw.
void CXTPTabManager::SetHighlighted(CXTPTabManagerItem* pItem, HWND hWnd)
{
    if (pItem == m_pHighlighted)
        return;
    RedrawItem(m_pHighlighted);
    m_pHighlighted = pItem;
    RedrawItem(pItem);
    if (pItem)
        TrackMouseLeave(hWnd);
}

// Kept apart from the hot tab: over a tab's own button, both the tab and the button can be hot.
void CXTPTabManager::SetHighlightedButton(CXTPTabManagerNavigateButton* pButton, HWND hWnd)
{
    if (pButton == m_pHighlightedNavigateButton)
        return;
    RedrawButton(m_pHighlightedNavigateButton);
    m_pHighlightedNavigateButton = pButton;
    RedrawButton(pButton);
    if (pButton)
        TrackMouseLeave(hWnd);
}

void CXTPTabManager::PerformMouseMove(HWND hWnd, CPoint point)
{
    // In an inactive top window, or while the mouse is locked, nothing new becomes hot.
    if (!CXTPDrawHelpers::IsTopParentActive(hWnd) || IsMouseLocked())
    {
        if (m_pHighlighted)
        {
            // The pointer is cleared before the redraw, so that the tab no longer counts as hot
            // when it is painted.
            CXTPTabManagerItem* pOld = m_pHighlighted;
            m_pHighlighted = nullptr;
            RedrawItem(pOld);
        }
        return;
    }
    // m_bHotTracking governs tabs only; buttons become hot without it.
    if (GetPaintManager()->m_bHotTracking)
        SetHighlighted(HitTest(point), hWnd);
    SetHighlightedButton(HitTestNavigateButton(point, FALSE), hWnd);
}

// A navigation key returns TRUE even when the selection cannot move, so it counts as handled at
// either end of the row.
BOOL CXTPTabManager::PerformKeyDown(HWND hWnd, UINT nChar)
{
    if (GetItemCount() == 0)
        return FALSE;
    CXTPDrawHelpers::KeyToLayout(hWnd, nChar);
    const int nCount = GetItemCount();
    const int nSel = GetCurSel();
    const BOOL bHorizontal = IsHorizontalPosition();
    switch (nChar)
    {
    case VK_HOME:
        // OnItemClick receives null when no tab is both visible and enabled, so an override must
        // allow for that.
        OnItemClick(FindNextVisibleEnabledItem(-1, +1));
        return TRUE;
    case VK_END:
        OnItemClick(FindNextVisibleEnabledItem(nCount, -1));
        return TRUE;
    case VK_LEFT:
    case VK_UP:
        // Only the arrows along the row act. In a horizontal row VK_LEFT gives TRUE == true and
        // moves, while VK_UP gives TRUE == false and does not; in a vertical row it is the
        // reverse. IsHorizontalPosition must therefore return exactly TRUE or FALSE.
        if (bHorizontal == (nChar == VK_LEFT) && nSel >= 1)
            OnItemClick(FindNextVisibleEnabledItem(nSel, -1));
        return TRUE;
    case VK_RIGHT:
    case VK_DOWN:
        if (bHorizontal == (nChar == VK_RIGHT) && nSel < nCount - 1)
            OnItemClick(FindNextVisibleEnabledItem(nSel, +1));
        return TRUE;
    default:
        return FALSE;
    }
}

// Returns -1 for no tip. A button takes precedence over its tab: one without a tip shows none, not
// the tab's. Button tips do not depend on m_toolBehaviour.
INT_PTR CXTPTabManager::PerformToolHitTest(HWND hWnd, CPoint point, TOOLINFO* pTI)
{
    if (IsMouseLocked())
        return -1;
    int nIndex = -1;
    if (CXTPTabManagerNavigateButton* pButton = HitTestNavigateButton(point, FALSE, &nIndex))
    {
        const CString strTip = pButton->GetTooltip();
        if (strTip.IsEmpty())
            return -1;
        CXTPToolTipContext::FillInToolInfo(pTI, hWnd, pButton->GetRect(), nIndex, strTip);
        return nIndex;
    }
    CXTPTabManagerItem* pItem = HitTest(point);
    const XTPTabToolTipBehaviour behaviour = GetPaintManager()->m_toolBehaviour;
    if (!pItem || behaviour == xtpTabToolTipNever)
        return -1;
    // Only a tab cut short shows its tip in this mode: one shown whole says it all.
    if (behaviour == xtpTabToolTipShrinkedOnly && pItem->GetLength() >= pItem->GetMeasuredLength())
        return -1;
    const CString strTip = GetItemTooltip(pItem);
    if (strTip.IsEmpty())
        return -1;
    CXTPToolTipContext::FillInToolInfoEx(pTI, hWnd, pItem->GetRect(), pItem->GetIndex(), strTip, GetItemCaption(pItem),
                                         strTip);
    return pItem->GetIndex();
}
