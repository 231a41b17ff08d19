/*
 * Shows a scrolling grid of items inside a command bar control and turns mouse, wheel, keyboard
 * and accessibility input into selection, previews and commands. RepositionItems fills m_arrRects
 * with unscrolled rectangles; drawing, hit testing and navigation read that array, with
 * m_nScrollPos subtracted where a place on screen is needed. A change of items, borders or control
 * rectangle therefore needs a new layout before those readers run. Selection passes through
 * SetSelectedItem or OnMouseMove, which also drive the preview that OnExecute applies and
 * StopPreview cancels. In the button styles the layout is empty and most input goes to
 * CXTPControlPopup.
 */
#include "toolkit/commandbars/controls/gallery/XTPControlGallery.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGalleryItems.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPControlGalleryPaintManager.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/system/XTPResourceManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include <algorithm>
#include <cmath>

// VERSIONABLE_SCHEMA lets MFC read objects stored under another schema number instead of throwing,
// so the loading code has to deal with the differences itself.
IMPLEMENT_SERIAL(CXTPControlGallery, CXTPControlPopup, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{
// "Resizable" is stored from this schema on.
constexpr UINT kSchemaResizable = 24;
// The control flags a gallery starts with.
constexpr DWORD kGalleryFlags = 64;
} // namespace

CXTPControlGallery::CXTPControlGallery()
{
    m_controlType = xtpControlGallery;
    // GetSize reports this size for the item view; the button styles measure themselves instead.
    m_nWidth = 120;
    m_nHeight = 60;
    m_dwFlags = kGalleryFlags;
    SetVertical(TRUE);
}

CXTPControlGallery::~CXTPControlGallery()
{
    // The scroll timer belongs to the parent window and would go on ticking after the gallery is
    // gone.
    KillAnimation();
}

// ---------------------------------------------------------------------------------------------------
// Items and layout

CXTPControlGalleryItems* CXTPControlGallery::GetItems() const
{
    // The items belong to the action, not to the gallery. Without an action there is no
    // collection, which the callers treat as a gallery with no items.
    return m_pAction ? m_pAction->GetGalleryItems() : nullptr;
}

int CXTPControlGallery::GetItemCount() const
{
    CXTPControlGalleryItems* pItems = GetItems();
    return pItems ? pItems->GetItemCount() : 0;
}

CXTPControlGalleryItem* CXTPControlGallery::GetItem(int nIndex) const
{
    CXTPControlGalleryItems* pItems = GetItems();
    // The index is passed on unchecked. SetSelectedItem and OnToolHitTest can pass -1 and rely on
    // getting null back.
    return pItems ? pItems->GetItem(nIndex) : nullptr;
}

BOOL CXTPControlGallery::IsShowAsButton() const
{
    // These two styles reduce the gallery to a popup button. Layout, drawing and mouse handling
    // test this first, because no item rectangles exist in that mode.
    const XTPButtonStyle style = GetStyle();
    return style == xtpButtonIconAndCaptionBelow || style == xtpButtonIcon;
}

CXTPControlGalleryPaintManager* CXTPControlGallery::GetGalleryPaintManager() const
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager ? pPaintManager->GetGalleryPaintManager() : nullptr;
}

BOOL CXTPControlGallery::HasControlBelow() const
{
    // Only a fixed-size gallery in a popup bar can report a control below. A result of GetNext at
    // or before the gallery's own index counts as none.
    if (!m_pParent || !m_pParent->IsPopupBar() || m_bResizable || !m_pControls)
        return FALSE;
    const int nNext = m_pControls->GetNext(m_nIndex, +1, FALSE);
    return nNext > m_nIndex;
}

CRect CXTPControlGallery::GetBorders() const
{
    CRect rcBorders(0, 0, 0, 0);
    if (m_bShowBorders)
        rcBorders.SetRect(1, 1, 1, 1);
    if (m_pParent)
    {
        // The strip for the scroll bar or the side buttons is taken from the items' width. With
        // borders on, a 17 pixel bar and no margin, the right border is 1 + 17 = 18, so showing
        // the bar can change how many items fit in a row.
        if (m_bShowScrollBar)
        {
            CXTPControlGalleryPaintManager* pGalleryPaintManager = GetGalleryPaintManager();
            if (pGalleryPaintManager)
                rcBorders.right += HasDropDown() ? pGalleryPaintManager->m_cxPopup : pGalleryPaintManager->m_cxVScroll;
        }
        // This replaces the 1 pixel border instead of adding to it, so the bottom is 2 with or
        // without borders, before the margin is added.
        if (HasControlBelow())
            rcBorders.bottom = 2;
    }
    rcBorders.left += m_rcMargin.left;
    rcBorders.top += m_rcMargin.top;
    rcBorders.right += m_rcMargin.right;
    rcBorders.bottom += m_rcMargin.bottom;
    return rcBorders;
}

CRect CXTPControlGallery::GetItemsRect() const
{
    // The result is in the same coordinates as m_rcControl and does not move with scrolling. It
    // serves both as the origin of the layout and as the window through which the scrolled items
    // are seen.
    const CRect rcBorders = GetBorders();
    CRect rc = m_rcControl;
    rc.DeflateRect(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    return rc;
}

// Places the items from left to right in rows. With an area 100 wide and items of 40 by 30, the
// first two take 0-40 and 40-80; the third would end at 120, so it begins a row at y = 30 and the
// total height becomes 60. Entry i of m_arrRects is item i, and navigation and accessibility
// depend on that match.
void CXTPControlGallery::RepositionItems()
{
    // Clearing first means that the early return below leaves no old item pointers behind, and
    // loops over the array then do nothing.
    m_arrRects.RemoveAll();
    if (IsShowAsButton() || !m_pParent)
    {
        m_nTotalHeight = 0;
        return;
    }
    const CRect rcItems = GetItemsRect();
    const int nCount = GetItemCount();
    m_arrRects.SetSize(nCount);
    int x = rcItems.left;
    int y = rcItems.top;
    int nRowHeight = 0;
    BOOL bFirstInRow = TRUE;
    for (int i = 0; i < nCount; i++)
    {
        GALLERYITEM_POSITION& pos = m_arrRects[i];
        CXTPControlGalleryItem* pItem = GetItem(i);
        pos.pItem = pItem;
        pos.bBeginRow = FALSE;
        if (pItem->IsLabel())
        {
            if (!m_bShowLabels)
            {
                // A hidden label keeps its entry, so the indexes still match the collection. The
                // empty rectangle is the sign by which hit testing and drawing pass over it.
                pos.rcItem.SetRectEmpty();
                continue;
            }
            // A label closes the row before it, otherwise it would be laid over that row's items.
            if (!bFirstInRow)
                y += nRowHeight;
            pos.rcItem.SetRect(rcItems.left, y, rcItems.right, y + kLabelHeight);
            pos.bBeginRow = TRUE;
            y += kLabelHeight + 1;
            x = rcItems.left;
            nRowHeight = 0;
            // The item after a label counts as first in its row, so both the label and that item
            // carry bBeginRow.
            bFirstInRow = TRUE;
            continue;
        }
        CSize szItem = pItem->GetSize();
        // A width of zero asks for the full width, which gives the item a row to itself.
        if (szItem.cx == 0)
            szItem.cx = rcItems.Width();
        // The first item of a row is placed without a width test. An item wider than the area thus
        // overruns the right edge instead of leaving an empty row above it.
        if (bFirstInRow)
        {
            pos.bBeginRow = TRUE;
        }
        else if (x + szItem.cx > rcItems.right)
        {
            y += nRowHeight;
            x = rcItems.left;
            pos.bBeginRow = TRUE;
            nRowHeight = 0;
        }
        pos.rcItem.SetRect(x, y, x + szItem.cx, y + szItem.cy);
        // The tallest item sets the row height, so items of mixed heights do not run into the next
        // row.
        nRowHeight = std::max(nRowHeight, (int)szItem.cy);
        x += szItem.cx;
        bFirstInRow = FALSE;
    }
    // The last row was not closed by a wrap or a label, so its height is still missing from y.
    if (!bFirstInRow)
        y += nRowHeight;
    m_nTotalHeight = y - rcItems.top;
    // Pulls the position back when the content has shrunk or the area has grown. With a total of
    // 200 and an area of 60 the last position is 140, so 180 becomes 140; content shorter than the
    // area gives 0.
    if (m_nScrollPos > m_nTotalHeight - rcItems.Height())
        m_nScrollPos = std::max(0, m_nTotalHeight - rcItems.Height());
    UpdateScrollBar();
}

BOOL CXTPControlGallery::IsItemBeginRow(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arrRects.GetSize() && m_arrRects[nIndex].bBeginRow;
}

int CXTPControlGallery::HitTestItem(CPoint point, LPRECT pRect) const
{
    // A disabled gallery reports no item, so the pointer can't select anything in it.
    if (!GetEnabled() || IsShowAsButton())
        return -1;
    const CRect rcItems = GetItemsRect();
    for (int i = 0; i < (int)m_arrRects.GetSize(); i++)
    {
        const GALLERYITEM_POSITION& pos = m_arrRects[i];
        CRect rc = pos.rcItem;
        rc.OffsetRect(0, -m_nScrollPos);
        // Rows run downwards, so once a rectangle starts below the area the later ones can't hold
        // the point either.
        if (rc.top >= rcItems.bottom)
            break;
        // The point has to lie in the area as well, so a half-scrolled item answers only on its
        // visible part. The rectangle handed back through pRect is scrolled but not clipped.
        if (!rc.IsRectEmpty() && rc.PtInRect(point) && rcItems.PtInRect(point))
        {
            if (pRect)
                *pRect = rc;
            // A label ends the search but is no hit, which keeps headings from being selected by
            // the mouse.
            return pos.pItem && pos.pItem->IsLabel() ? -1 : i;
        }
    }
    return -1;
}

int CXTPControlGallery::GetItemTop(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrRects.GetSize() || m_arrRects[nIndex].rcItem.IsRectEmpty())
        return -1;
    // Measured from the top of the content and not changed by scrolling, so the value is on the
    // same scale as m_nScrollPos.
    return m_arrRects[nIndex].rcItem.top - GetItemsRect().top;
}

// Returns the visible part of an item. An empty result stands for a bad index, a hidden label or
// an item scrolled out of view, and InvalidateItems depends on that to skip -1.
CRect CXTPControlGallery::GetItemRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrRects.GetSize())
        return CRect(0, 0, 0, 0);
    CRect rc = m_arrRects[nIndex].rcItem;
    if (rc.IsRectEmpty())
        return CRect(0, 0, 0, 0);
    rc.OffsetRect(0, -m_nScrollPos);
    CRect rcClip;
    if (!rcClip.IntersectRect(rc, GetItemsRect()))
        return CRect(0, 0, 0, 0);
    return rcClip;
}

// ---------------------------------------------------------------------------------------------------
// Scrolling

void CXTPControlGallery::KillAnimation()
{
    // ScrollTo and the destructor call this without knowing whether an animation runs, so the call
    // has to be harmless when none does.
    if (!m_bAnimation)
        return;
    m_bAnimation = FALSE;
    if (m_pParent && m_pParent->GetSafeHwnd())
        m_pParent->KillTimer(XTP_TID_SCROLLANIMATION);
}

void CXTPControlGallery::SetScrollPos(int nPos)
{
    // The layout limits only the upper end and leaves a negative position alone when the content
    // is taller than the area. Callers pass a position already limited, as ScrollTo does with
    // ClampScroll.
    m_nScrollPos = nPos;
    RepositionItems();
    RedrawGallery();
}

namespace
{
// The lower bound last: content shorter than the area scrolls to 0, never below.
int ClampScroll(int nPos, int nTotal, int nPage)
{
    // With a total of 200 and a page of 60, a position of 180 becomes 140. With a total of 40 the
    // inner minimum is -20, which the outer maximum lifts to 0.
    return std::max(0, std::min(nPos, nTotal - nPage));
}
} // namespace

void CXTPControlGallery::ScrollTo(int nPos)
{
    nPos = ClampScroll(nPos, m_nTotalHeight, GetItemsRect().Height());
    // Read before KillAnimation clears the flag. An interrupted animation is laid out and redrawn
    // even when the gallery already stands at the wanted position.
    const BOOL bWasAnimating = m_bAnimation;
    KillAnimation();
    if (nPos != m_nScrollPos || bWasAnimating)
        SetScrollPos(nPos);
}

void CXTPControlGallery::ScrollToAnimated(int nPos)
{
    nPos = ClampScroll(nPos, m_nTotalHeight, GetItemsRect().Height());
    // A repeated request for the same target keeps the running animation and its step. Computing
    // the step again from the shorter distance left would slow the movement with each request.
    if (m_bAnimation && m_nScrollPosTarget == nPos)
        return;
    if (!m_bAnimation && m_nScrollPos == nPos)
        return;
    // The animation lives on the parent window's timer, so without a window the move is made in
    // one jump.
    if (!m_pParent || !m_pParent->GetSafeHwnd())
    {
        ScrollTo(nPos);
        return;
    }
    m_bAnimation = TRUE;
    m_nScrollPosTarget = nPos;
    // A repeat delay of 1 to 200 gives about three ticks, other values about eight. A distance of
    // 60 is covered in steps of 20 or of 7.5.
    const double d = (GetRepeatDelay() != 0 && GetRepeatDelay() <= 200) ? 3.0 : 8.0;
    m_dAnimationStep = (double)(m_nScrollPosTarget - m_nScrollPos) / d;
    // A shorter step could round away to nothing: a distance of 3 gives 0.375, and 10 + 0.375
    // rounds back to 10 on each tick. One pixel is therefore the least step in either direction.
    if (m_dAnimationStep > 0 && m_dAnimationStep < 1)
        m_dAnimationStep = 1;
    if (m_dAnimationStep < 0 && m_dAnimationStep > -1)
        m_dAnimationStep = -1;
    m_pParent->SetTimer(XTP_TID_SCROLLANIMATION, kAnimationTick, nullptr);
    RedrawScrollBar();
}

void CXTPControlGallery::OnAnimationTimer()
{
    // A tick that arrives with no animation under way only stops the timer.
    if (!m_bAnimation)
    {
        if (m_pParent && m_pParent->GetSafeHwnd())
            m_pParent->KillTimer(XTP_TID_SCROLLANIMATION);
        return;
    }
    // The last tick lands exactly on the target instead of overshooting. From 0 to 60 with a step
    // of 7.5, the rounded positions are 8, 16, 24 and so on to 56, and the remaining 4 pixels are
    // then taken at once.
    if (std::abs(m_nScrollPosTarget - m_nScrollPos) <= std::abs(m_dAnimationStep))
    {
        m_nScrollPos = m_nScrollPosTarget;
        KillAnimation();
    }
    else
        m_nScrollPos = (int)std::lround(m_nScrollPos + m_dAnimationStep);
    RepositionItems();
    RedrawGallery();
    // Windows delivers paint messages after other pending ones, so without painting at once
    // several steps could merge into one visible jump.
    if (m_pParent && m_pParent->GetSafeHwnd())
        m_pParent->UpdateWindow();
}

void CXTPControlGallery::DoScroll(int cmd, int pos)
{
    // Starts from the target while an animation runs, so quick clicks add up: on the way from 0 to
    // 60, another line of 60 leads to 120. The result may leave the valid range here, as both
    // scroll methods limit it.
    int nPos = m_bAnimation ? m_nScrollPosTarget : m_nScrollPos;
    const int nItemHeight = GetItems() ? GetItems()->GetItemSize().cy : 0;
    const int nPage = GetItemsRect().Height();
    switch (cmd)
    {
    case SB_LINEUP:
        nPos -= nItemHeight;
        break;
    case SB_LINEDOWN:
        nPos += nItemHeight;
        break;
    case SB_PAGEUP:
        nPos -= nPage;
        break;
    case SB_PAGEDOWN:
        nPos += nPage;
        break;
    case SB_THUMBTRACK:
        nPos = pos;
        break;
    case SB_TOP:
        nPos = 0;
        break;
    case SB_BOTTOM:
        // Past the last valid position on purpose; ClampScroll brings it back to the total height
        // less one page.
        nPos = m_nTotalHeight;
        break;
    default:
        break;
    }
    // The side buttons of a drop-down gallery glide. For them SB_ENDSCROLL leaves nPos at the
    // target, so a running animation goes on to its end. A plain scroll bar jumps, and needs no
    // move for the two closing commands because the tracking commands have already made it.
    if (HasDropDown() && (cmd == SB_LINEUP || cmd == SB_LINEDOWN || cmd == SB_ENDSCROLL))
        ScrollToAnimated(nPos);
    else if (cmd != SB_ENDSCROLL && cmd != SB_THUMBPOSITION)
        ScrollTo(nPos);
}

BOOL CXTPControlGallery::OnHookMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    const int nItemHeight = GetItems() ? GetItems()->GetItemSize().cy : 0;
    // One wheel message moves three item heights, whatever the size of zDelta, and a negative
    // delta moves down. The step counts from the position now shown, and ScrollTo ends an
    // animation in progress.
    ScrollTo(m_nScrollPos + (zDelta < 0 ? 3 : -3) * nItemHeight);
    return TRUE;
}

void CXTPControlGallery::EnsureVisible(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_arrRects.GetSize())
        return;
    const CRect rcItems = GetItemsRect();
    const CRect rcItem = m_arrRects[nIndex].rcItem; // before scrolling
    const int nTop = rcItem.top - rcItems.top;
    const int nBottom = rcItem.bottom - rcItems.top;
    // Below the view: scroll just far enough to show the bottom edge. In an area 100 high, an item
    // from 180 to 220 leads to position 120.
    if (nBottom - m_nScrollPos > rcItems.Height())
    {
        ScrollTo(nBottom - rcItems.Height());
    }
    else if (nTop < m_nScrollPos)
    {
        int nTarget = nTop;
        if (m_bShowLabels)
        {
            // Keep the group's heading in view when it fits with the item.
            for (int i = nIndex - 1; i >= 0; i--)
            {
                const GALLERYITEM_POSITION& pos = m_arrRects[i];
                const int nDistance = rcItem.bottom - pos.rcItem.top;
                // With an area of 100 and an item from 100 to 130, a heading at 60 needs 70 pixels
                // and becomes the target. A heading at 20 would need 110, so the item's own top is
                // used.
                if (nDistance > rcItems.Height())
                    break;
                if (pos.pItem && pos.pItem->IsLabel())
                {
                    nTarget = pos.rcItem.top - rcItems.top;
                    break;
                }
            }
        }
        ScrollTo(nTarget);
    }
}

BOOL CXTPControlGallery::IsScrollButtonEnabled(int ht) const
{
    if (!GetEnabled())
        return FALSE;
    if (ht == XTP_HTSCROLLUP)
        return m_nScrollPos > 0;
    // The last position is the total height less the visible height, the same limit as in
    // ClampScroll. Content that fits gives zero or less, so the button is off.
    if (ht == XTP_HTSCROLLDOWN)
        return m_nScrollPos < m_nTotalHeight - GetItemsRect().Height();
    return TRUE;
}

CWnd* CXTPControlGallery::GetParentWindow() const
{
    return m_pParent;
}

void CXTPControlGallery::GetScrollBarRect(CRect& rc)
{
    // An empty rectangle tells the caller that there is no bar.
    rc.SetRectEmpty();
    if (!m_bShowScrollBar || !m_pParent || IsShowAsButton())
        return;
    CXTPControlGalleryPaintManager* pGalleryPaintManager = GetGalleryPaintManager();
    if (!pGalleryPaintManager)
        return;
    const int nBorder = m_bShowBorders ? 1 : 0;
    // The same choice of width as in GetBorders, so the bar fills the strip that the items leave
    // free. A right margin lies between the items and the bar.
    const int nWidth = HasDropDown() ? pGalleryPaintManager->m_cxPopup : pGalleryPaintManager->m_cxVScroll;
    rc.SetRect(m_rcControl.right - nBorder - nWidth, m_rcControl.top + nBorder, m_rcControl.right - nBorder,
               m_rcControl.bottom - nBorder - (HasControlBelow() ? 2 : 0));
}

void CXTPControlGallery::GetScrollInfo(SCROLLINFO* psi)
{
    psi->nMin = 0;
    // nMax is inclusive. By the Windows rule the last position is nMax - nPage + 1, so a total of
    // 200 and a page of 60 give 199 - 60 + 1 = 140, in line with ClampScroll.
    psi->nMax = std::max(m_nTotalHeight - 1, 0);
    psi->nPage = (UINT)std::max(GetItemsRect().Height(), 0);
    psi->nPos = m_nScrollPos;
    psi->nTrackPos = m_nScrollPos;
}

void CXTPControlGallery::CalcScrollBarInfo(LPRECT lprc, SCROLLBARPOSINFO* pSBInfo, SCROLLINFO* pSI)
{
    // The base class fills the structure first; a gallery with a drop-down then overwrites the
    // parts that differ.
    CXTPScrollBase::CalcScrollBarInfo(lprc, pSBInfo, pSI);
    pSBInfo->pxPopup = 0;
    if (!HasDropDown())
        return;
    // The side buttons: up, down, then the open button to the bottom; no track or thumb.
    CXTPControlGalleryPaintManager* pGalleryPaintManager = GetGalleryPaintManager();
    const int nUp = pGalleryPaintManager ? pGalleryPaintManager->m_cyPopupUp : 19;
    const int nDown = pGalleryPaintManager ? pGalleryPaintManager->m_cyPopupDown : 19;
    // Each edge is limited to the bottom, so a low gallery gets shorter buttons instead of ones
    // outside it. From top 10 to bottom 70 with heights of 19, the up button ends at 29 and the
    // open button begins at 48 - 1 = 47.
    pSBInfo->pxUpArrow = std::min(lprc->top + nUp, (int)lprc->bottom);
    pSBInfo->pxDownArrow = pSBInfo->pxUpArrow;
    pSBInfo->pxPopup = std::min(pSBInfo->pxDownArrow + nDown, (int)lprc->bottom) - 1;
    pSBInfo->pxStart = pSBInfo->pxUpArrow;
    pSBInfo->cpx = 0;
    pSBInfo->cpxThumb = 0;
    pSBInfo->pxThumbTop = pSBInfo->pxThumbBottom = pSBInfo->pxUpArrow;
}

CXTPScrollBarPaintManager* CXTPControlGallery::GetScrollBarPaintManager() const
{
    return GetGalleryPaintManager();
}

void CXTPControlGallery::UpdateScrollBar()
{
    CalcScrollBar();
}

void CXTPControlGallery::RedrawScrollBar()
{
    // The bar is painted as part of the control and has no window of its own, so the control's
    // rectangle is redrawn.
    RedrawGallery();
}

void CXTPControlGallery::RedrawGallery()
{
    if (m_pParent && m_pParent->GetSafeHwnd())
        m_pParent->Redraw(m_rcControl, FALSE);
}

// Repaints the item that loses a state and the one that gains it; -1 stands for neither. The whole
// gallery is redrawn unless the collection allows single items to be repainted.
void CXTPControlGallery::InvalidateItems(int nOld, int nNew)
{
    CXTPControlGalleryItems* pItems = GetItems();
    if (!pItems || !pItems->IsRedrawItemsOnly() || !m_pParent || !m_pParent->GetSafeHwnd())
    {
        RedrawGallery();
        return;
    }
    for (int nIndex : {nOld, nNew})
    {
        const CRect rc = GetItemRect(nIndex);
        if (!rc.IsRectEmpty())
            m_pParent->Redraw(rc, FALSE);
    }
}

// ---------------------------------------------------------------------------------------------------
// Options

void CXTPControlGallery::ShowLabels(BOOL bShow)
{
    m_bShowLabels = bShow;
    RepositionItems();
}

void CXTPControlGallery::ShowBorders(BOOL bShow)
{
    // Borders, scroll bar and margin all feed GetBorders, so a change to one of them moves the
    // items' area and calls for a new layout.
    m_bShowBorders = bShow;
    RepositionItems();
}

void CXTPControlGallery::ShowScrollBar(BOOL bShow)
{
    m_bShowScrollBar = bShow;
    RepositionItems();
}

void CXTPControlGallery::SetMargin(CRect rcMargin)
{
    m_rcMargin = rcMargin;
    RepositionItems();
}

void CXTPControlGallery::SetCheckedItem(int nId)
{
    // This is an item's ID, as Draw compares it with GetID(), while SetSelectedItem takes an
    // index.
    if (m_nChecked == nId)
        return;
    m_nChecked = nId;
    RedrawGallery();
}

void CXTPControlGallery::SetRect(CRect rcControl)
{
    // Compared before the base class takes the new rectangle. A mere move counts as a change too,
    // because the item rectangles are in the parent's coordinates and not relative to the control.
    const BOOL bChanged = rcControl != m_rcControl;
    CXTPControlPopup::SetRect(rcControl);
    if (bChanged)
        RepositionItems();
}

void CXTPControlGallery::SetAction(CXTPControlAction* pAction)
{
    // The base class goes first, since the layout finds its items through the action. Until the
    // layout has run, m_arrRects still points at the items of the former action.
    CXTPControlPopup::SetAction(pAction);
    RepositionItems();
}

void CXTPControlGallery::OnActionChanged(int nProperty)
{
    CXTPControlPopup::OnActionChanged(nProperty);
}

CSize CXTPControlGallery::GetSize(CDC* pDC)
{
    if (IsShowAsButton())
    {
        const int nWidth = m_nWidth;
        const int nHeight = m_nHeight;
        // The gallery's own size is set aside while the base class measures, so that 120 by 60
        // does not become the size of the button, and is put back afterwards.
        m_nWidth = 0;
        m_nHeight = 0;
        const CSize sz = CXTPControlPopup::GetSize(pDC);
        m_nWidth = nWidth;
        m_nHeight = nHeight;
        return sz;
    }
    int nWidth = m_nWidth;
    // A resizable gallery with items is not reported narrower than GetCustomizeMinWidth, so at
    // least one item fits across.
    if (m_bResizable && GetItemCount() > 0)
        nWidth = std::max(nWidth, GetCustomizeMinWidth());
    return CSize(nWidth, m_nHeight);
}

BOOL CXTPControlGallery::IsCustomizeResizeAllowed() const
{
    return !IsShowAsButton() && GetItemCount() > 0 && m_bResizable;
}

int CXTPControlGallery::GetCustomizeMinWidth() const
{
    const CRect rcBorders = GetBorders();
    if (m_pParent)
    {
        if (CXTPControl* pPopupControl = m_pParent->GetControlPopup())
        {
            // In a popup opened from another gallery, that gallery's width is the least width, so
            // the popup does not become narrower than its opener.
            if (pPopupControl->IsKindOf(RUNTIME_CLASS(CXTPControlGallery)))
                return pPopupControl->GetWidth();
        }
    }
    const int nItemWidth = GetItems() ? GetItems()->GetItemSize().cx : 0;
    // The floor of 16 applies to the item alone and the borders come on top: an item 10 wide with
    // borders of 1 and 18 gives 16 + 19 = 35.
    return std::max(16, nItemWidth) + rcBorders.left + rcBorders.right;
}

int CXTPControlGallery::GetCustomizeMinHeight() const
{
    const CRect rcBorders = GetBorders();
    const int nItemHeight = GetItems() ? GetItems()->GetItemSize().cy : 0;
    // Here the floor covers the borders as well: an item 20 high with borders of 1 and 1 needs 22
    // and still gets 32.
    return std::max(32, nItemHeight + rcBorders.top + rcBorders.bottom);
}

void CXTPControlGallery::AdjustExcludeRect(CRect& rc, BOOL /*bVertical*/)
{
    // The drop-down opens over the gallery.
    rc.SetRect(rc.left - 1, rc.top, rc.left - 1, rc.top);
}

// ---------------------------------------------------------------------------------------------------
// Copies and storage

void CXTPControlGallery::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    // The layout at the end of the copy reads the options and the action's items, so the base part
    // and all options have to be in place before it. Selection, checked item and scroll position
    // are not copied here.
    CXTPControlPopup::Copy(pControl, bRecursive);
    if (CXTPControlGallery* pGallery = DYNAMIC_DOWNCAST(CXTPControlGallery, pControl))
    {
        m_bShowLabels = pGallery->m_bShowLabels;
        m_bShowBorders = pGallery->m_bShowBorders;
        m_bShowScrollBar = pGallery->m_bShowScrollBar;
        m_rcMargin = pGallery->m_rcMargin;
        m_bResizable = pGallery->m_bResizable;
        RepositionItems();
    }
}

// One method both loads and stores, so the property names and their order belong to the stored
// format.
void CXTPControlGallery::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPControlPopup::DoPropExchange(pPX);
    XTPPropExchangeBool(pPX, _T("ShowLabels"), &m_bShowLabels, TRUE);
    XTPPropExchangeBool(pPX, _T("ShowBorders"), &m_bShowBorders, TRUE);
    XTPPropExchangeBool(pPX, _T("ShowScrollBar"), &m_bShowScrollBar, TRUE);
    XTPPropExchangeRect(pPX, _T("GalleryMargin"), &m_rcMargin, CRect(0, 0, 0, 0));
    // Data of an older schema holds no such value; m_bResizable then keeps what it had before
    // loading.
    if (pPX->m_nSchema >= kSchemaResizable)
    {
        LONG nResizable = m_bResizable;
        XTPPropExchangeLong(pPX, _T("Resizable"), &nResizable, 0);
        m_bResizable = nResizable != 0;
    }
    // Storing changes nothing, but loading may have changed each value that the layout depends on.
    if (pPX->IsLoading())
        RepositionItems();
}

// ---------------------------------------------------------------------------------------------------
// Selection and preview

void CXTPControlGallery::OnSelectedItemChanged()
{
    NotifySite(XTP_GN_SELCHANGE);
}

void CXTPControlGallery::StartPreview()
{
    // The flag is set before the notification, so a handler that comes back into the gallery finds
    // the preview already running.
    m_bPreview = TRUE;
    NotifySite(XTP_GN_PREVIEWSTART);
}

void CXTPControlGallery::StopPreview(BOOL bNotifyChange)
{
    // Ending a preview that isn't running sends nothing, so callers need not check first.
    if (!m_bPreview)
        return;
    // The change goes out while the preview still counts as running, the cancel after it has
    // ended. OnMouseMove asks for the change after hiding the selection.
    if (bNotifyChange)
        NotifySite(XTP_GN_PREVIEWCHANGE);
    m_bPreview = FALSE;
    NotifySite(XTP_GN_PREVIEWCANCEL);
}

void CXTPControlGallery::SetSelectedItem(int nIndex)
{
    const int nOld = m_nSelected;
    m_bHideSelection = FALSE;
    m_bItemPressed = FALSE;
    m_nSelected = nIndex;
    // Marks the selection as one not made by the mouse, whoever the caller is. OnMouseMove then
    // keeps it while the pointer is over no item.
    m_bKeyboardSelected = TRUE;

    CXTPControlGalleryItems* pItems = GetItems();
    if (pItems && pItems->IsRedrawItemsOnly())
    {
        // The old item is repainted before scrolling, because its place on screen depends on
        // m_nScrollPos. The new one is repainted after EnsureVisible has brought it into view.
        if (nOld != -1)
            InvalidateItems(nOld, -1);
        EnsureVisible(nIndex);
        InvalidateItems(-1, nIndex);
    }
    else
    {
        EnsureVisible(nIndex);
        RedrawGallery();
    }

    const BOOL bValid = GetItem(nIndex) != nullptr;
    if (bValid && m_pParent && m_pParent->GetSafeHwnd())
        AccessibleNotifyWinEvent(EVENT_OBJECT_FOCUS, m_pParent->GetSafeHwnd(), OBJID_MENU, nIndex + 1);

    if (bValid)
    {
        // A choice made here starts the preview at once, while the mouse waits for the hover
        // timer. The start is sent before the first change.
        if (!m_bPreview)
            StartPreview();
        NotifySite(XTP_GN_PREVIEWCHANGE);
    }
    else if (nIndex == -1 && m_bPreview)
    {
        // Index -1 clears the selection, and with it the preview.
        StopPreview(FALSE);
    }
    OnSelectedItemChanged();
}

BOOL CXTPControlGallery::IsFocused() const
{
    return !IsShowAsButton() && m_bSelected;
}

// bSelected says more than yes or no: 2 asks for the first item, 3 for the last, and other nonzero
// values leave the items alone. A selection that is still visible is kept even for 2 and 3.
void CXTPControlGallery::OnSetSelected(int bSelected)
{
    CXTPControlPopup::OnSetSelected(bSelected);
    if (IsShowAsButton())
        return;
    if (!bSelected)
    {
        // Leaving the gallery hides the selection and cancels the preview.
        OnMouseMove(CPoint(-1, -1));
        // OnMouseMove clears this flag only when there was a visible selection to hide, so it is
        // cleared here for the other cases.
        m_bKeyboardSelected = FALSE;
    }
    else if (bSelected == 2 || bSelected == 3)
    {
        // Reached by the keyboard: the first or last item.
        if (m_nSelected == -1 || m_bHideSelection)
            SetSelectedItem(GetNextItem(-1, bSelected == 2 ? +1 : -1));
    }
}

void CXTPControlGallery::OnMouseMove(CPoint point)
{
    if (IsShowAsButton())
    {
        CXTPControlPopup::OnMouseMove(point);
        return;
    }
    const int nItem = HitTestItem(point);
    // The point (-1, -1) is the signal that the pointer has left, not a real position;
    // OnSetSelected sends it too.
    const BOOL bLeft = point == CPoint(-1, -1);

    if (nItem == -1 && m_bKeyboardSelected && !bLeft)
    {
        // The keyboard's choice stays while the pointer is over no item.
    }
    else if (nItem == -1 && bLeft && m_nSelected != -1)
    {
        if (!m_bHideSelection)
        {
            // Leaving only hides the selection and keeps the index. StopPreview comes after that,
            // so its notifications already find the selection hidden.
            m_bHideSelection = TRUE;
            m_bKeyboardSelected = FALSE;
            InvalidateItems(m_nSelected, -1);
            StopPreview(TRUE);
            OnSelectedItemChanged();
        }
    }
    else if (nItem != (m_bHideSelection ? -1 : m_nSelected))
    {
        // A hidden selection was compared as -1, so coming back to the same item counts as a
        // change: with item 4 hidden, entering item 4 shows it again.
        const int nOld = m_nSelected;
        m_nSelected = nItem;
        m_bHideSelection = FALSE;
        m_bKeyboardSelected = FALSE;
        m_bItemPressed = FALSE;
        InvalidateItems(nOld, nItem);
        // The first preview waits for the pointer to rest. Once a preview runs, moving to another
        // item switches it without delay.
        if (nItem != -1 && !m_bPreview)
        {
            if (m_pParent && m_pParent->GetSafeHwnd())
                m_pParent->SetTimer(XTP_TID_HOVER, kHoverDelay, nullptr);
        }
        else if (nItem != -1 && m_bPreview)
        {
            NotifySite(XTP_GN_PREVIEWCHANGE);
        }
        if (nItem == -1 && m_bPreview)
            StopPreview(FALSE);
        OnSelectedItemChanged();
    }

    // A drag from a pressed item.
    if (m_bItemPressed && m_nSelected != -1 && m_ptPressed != CPoint(0, 0) && !bLeft)
    {
        // More than 4 pixels on either axis make a drag: from a press at x = 100, 104 is still a
        // click and 105 starts dragging.
        if (std::abs(point.x - m_ptPressed.x) > 4 || std::abs(point.y - m_ptPressed.y) > 4)
        {
            // The zero point means that no drag is pending, so one press reports at most one drag.
            m_ptPressed = CPoint(0, 0);
            NotifySite(XTP_GN_STARTDRAG);
        }
    }

    // Tracks which scroll bar part is under the pointer and repaints only when that part changes,
    // not on each mouse move.
    const int nHot = bLeft ? 0 : HitTest(point);
    if (nHot != m_nHotHit)
    {
        m_nHotHit = nHot;
        RedrawGallery();
    }
}

void CXTPControlGallery::OnMouseHover()
{
    if (IsShowAsButton())
    {
        CXTPControlPopup::OnMouseHover();
        return;
    }
    // The timer was set earlier, so everything is checked again: by now the pointer may have left,
    // the item may be gone or a preview may already run.
    if (!m_bHideSelection && m_nSelected != -1 && GetItem(m_nSelected) && !m_bPreview && m_bSelected)
    {
        StartPreview();
        NotifySite(XTP_GN_PREVIEWCHANGE);
    }
}

void CXTPControlGallery::OnClick(BOOL bKeyboard, CPoint pt)
{
    if (IsShowAsButton())
    {
        CXTPControlPopup::OnClick(bKeyboard, pt);
        return;
    }
    if (IsCustomizeMode())
    {
        if (m_pParent)
        {
            // Customizing drags the control as a whole, so an open popup and the bar's selection
            // are dropped first.
            m_pParent->SetPopuped(-1);
            m_pParent->SetSelected(-1);
        }
        CustomizeStartDrag(pt);
        return;
    }
    // Keyboard clicks are ignored here, as OnHookKeyDown has already dealt with the keys in the
    // item view.
    if (!GetEnabled() || bKeyboard)
        return;

    // Brings the bar's measurements up to date so that the hit test and the tracking below work on
    // the current layout.
    CalcScrollBar();
    m_nHotHit = HitTest(pt);
    if (m_nHotHit == XTP_HTSCROLLPOPUP)
    {
        if (m_pParent)
            m_pParent->SetPopuped(m_nIndex);
        return;
    }
    if (m_nHotHit != XTP_HTNONE)
    {
        // A command of the loop may remove the gallery from its bar.
        InternalAddRef();
        TrackScrollBar(m_pParent, pt, GetScrollBarPosInfo(), ::GetKeyState(VK_SHIFT) < 0);
        // This may release the last reference, so no member may be used after it.
        InternalRelease();
        return;
    }
    if (m_pParent)
        m_pParent->SetPopuped(-1);
    // A selection made by keyboard may lie away from the pointer, so a click on an empty place
    // must not press it. The press only marks the item; the command runs when the button is
    // released.
    if (m_nSelected != -1 && !m_bHideSelection && !m_bKeyboardSelected)
    {
        m_bItemPressed = TRUE;
        m_ptPressed = pt;
        InvalidateItems(m_nSelected, -1);
    }
}

void CXTPControlGallery::OnKeyboardActivate()
{
    // Enter reached the gallery through its own key handling already.
    if (IsShowAsButton())
        CXTPControlPopup::OnKeyboardActivate();
}

void CXTPControlGallery::OnLButtonUp(CPoint point)
{
    if (IsShowAsButton())
    {
        CXTPControlPopup::OnLButtonUp(point);
        return;
    }
    const BOOL bPopupBar = m_pParent && m_pParent->GetPosition() == xtpBarPopup;
    // In a popup bar a release over a selected item is enough, so the user can press on the
    // opener, drag to an item and let go.
    if (m_bItemPressed || (bPopupBar && IsItemSelected()))
    {
        // The press is cleared and repainted before the command runs, so its handlers find the
        // gallery at rest.
        m_bItemPressed = FALSE;
        m_ptPressed = CPoint(0, 0);
        InvalidateItems(m_nSelected, -1);
        OnExecute();
    }
}

void CXTPControlGallery::OnExecute()
{
    if (IsShowAsButton())
    {
        CXTPControlPopup::OnExecute();
        return;
    }
    if (m_bPreview)
    {
        NotifySite(XTP_GN_PREVIEWAPPLY);
        // Applying takes the place of cancelling: with the flag cleared, a later StopPreview sends
        // no cancel for the item just chosen.
        m_bPreview = FALSE;
    }
    // Goes past CXTPControlPopup straight to the basic control, because in the item view a click
    // means the chosen item and not the popup.
    CXTPControl::OnExecute();
}

BOOL CXTPControlGallery::OnSetPopup(BOOL bPopup)
{
    // Opening or closing the drop-down ends the preview.
    StopPreview(FALSE);
    return CXTPControlPopup::OnSetPopup(bPopup);
}

// ---------------------------------------------------------------------------------------------------
// Keyboard

int CXTPControlGallery::GetNextItem(int nIndex, int nDirection) const
{
    // Searches for the next item that is not a label and wraps around once. With five entries and
    // a label at 0, going forward from 4 wraps to 0, passes the label and returns 1. Starting from
    // -1 finds the first or the last item, depending on the direction.
    const int nCount = GetItemCount();
    if (nCount == 0)
        return -1;
    int nWraps = 0;
    int i = (nIndex == -1 && nDirection < 0) ? nCount - 1 : nIndex + nDirection;
    for (int nSteps = 0; nSteps <= 2 * nCount + 2; nSteps++)
    {
        if (i >= nCount)
        {
            // A second wrap means that the whole list was passed without a find, as when it holds
            // nothing but labels.
            if (++nWraps > 1)
                return -1;
            i = 0;
        }
        else if (i < 0)
        {
            if (++nWraps > 1)
                return -1;
            i = nCount - 1;
        }
        // Back at the start: the only selectable item is its own neighbour.
        if (i == nIndex)
            return nIndex;
        CXTPControlGalleryItem* pItem = GetItem(i);
        if (pItem && !pItem->IsLabel())
            return i;
        i += nDirection;
    }
    return -1;
}

int CXTPControlGallery::GetPageItem(int nIndex, int nDirection) const
{
    if (nIndex == -1)
        return GetNextItem(-1, nDirection);
    if (nIndex < 0 || nIndex >= m_arrRects.GetSize())
        return nIndex;
    const int nPage = GetItemsRect().Height();
    const int nTop = m_arrRects[nIndex].rcItem.top;
    int nResult = nIndex;
    for (int i = nIndex + nDirection; i >= 0 && i < m_arrRects.GetSize(); i += nDirection)
    {
        const GALLERYITEM_POSITION& pos = m_arrRects[i];
        // Goes on while the tops differ by less than one page. With rows of 30 and an area of 90,
        // the rows 30 and 60 away still count and the one 90 away ends the search. The column is
        // not kept: the last item passed wins.
        if (std::abs(pos.rcItem.top - nTop) >= nPage)
            break;
        if (pos.pItem && !pos.pItem->IsLabel())
            nResult = i;
    }
    return nResult;
}

int CXTPControlGallery::GetRowItem(int nIndex, int nDirection) const
{
    const int nItemWidth = GetItems() ? GetItems()->GetItemSize().cx : 0;
    // Moving sideways needs room for two items of the standard width; with a single column the
    // index comes back unchanged.
    if (nIndex < 0 || nIndex >= m_arrRects.GetSize() || nItemWidth == 0 || 2 * nItemWidth > GetItemsRect().Width())
        return nIndex;
    auto usable = [&](int i) { return !m_arrRects[i].rcItem.IsRectEmpty() && !m_arrRects[i].pItem->IsLabel(); };
    const int nCount = (int)m_arrRects.GetSize();
    if (nDirection < 0)
    {
        // Left and right stay within the row and wrap there: in a row of items 3, 4 and 5, left
        // from 3 gives 5 and right from 5 gives 3.
        if (!m_arrRects[nIndex].bBeginRow)
        {
            for (int i = nIndex - 1; i >= 0; i--)
            {
                if (usable(i))
                    return i;
                // Tested after the item itself, because the entry that begins the row still
                // belongs to it.
                if (m_arrRects[i].bBeginRow)
                    break;
            }
        }
        // At the row's start: the last item of the same row.
        int nLast = nIndex;
        for (int i = nIndex + 1; i < nCount && !m_arrRects[i].bBeginRow; i++)
        {
            if (usable(i))
                nLast = i;
        }
        return nLast;
    }
    for (int i = nIndex + 1; i < nCount; i++)
    {
        if (m_arrRects[i].bBeginRow)
            break;
        if (usable(i))
            return i;
    }
    // At the row's end: the item that begins the row.
    for (int i = nIndex; i >= 0; i--)
    {
        // The item after a visible label begins a row too, so a search that starts at an item
        // stops before it reaches the label.
        if (m_arrRects[i].bBeginRow)
            return i;
    }
    return nIndex;
}

int CXTPControlGallery::GetColumnItem(int nIndex, int nDirection) const
{
    if (nIndex < 0 || nIndex >= m_arrRects.GetSize())
        return -1;
    const int nLeft = m_arrRects[nIndex].rcItem.left;
    for (int i = nIndex + nDirection; i >= 0 && i < m_arrRects.GetSize(); i += nDirection)
    {
        const GALLERYITEM_POSITION& pos = m_arrRects[i];
        // Items share a column only when their left edges are equal. Rows without such an item are
        // passed over, and -1 lets the caller leave the gallery or wrap.
        if (pos.pItem && !pos.pItem->IsLabel() && !pos.rcItem.IsRectEmpty() && pos.rcItem.left == nLeft)
            return i;
    }
    return -1;
}

// TRUE means that the gallery has used up the key; FALSE leaves it to the bar, which may move to
// another control.
BOOL CXTPControlGallery::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (!IsFocused())
        return FALSE;
    const BOOL bSelected = IsItemSelected();
    if (!bSelected)
    {
        if (HasDropDown() && (nChar == VK_RETURN || nChar == VK_SPACE))
        {
            if (m_pParent)
                m_pParent->SetPopuped(m_nIndex, TRUE);
            return TRUE;
        }
        // Without a selection only the moves that pick a first item are taken.
        if (nChar != VK_DOWN && nChar != VK_UP && nChar != VK_HOME && nChar != VK_END && nChar != VK_NEXT &&
            nChar != VK_PRIOR && nChar != VK_TAB && nChar != VK_LEFT && nChar != VK_RIGHT)
            return FALSE;
    }
    if (m_pParent)
        CXTPDrawHelpers::KeyToLayout(m_pParent, nChar);
    // A quick filter: VK_TAB is 9 and VK_DOWN is 40, with paging, End, Home and the arrows at 33
    // to 40. Other keys inside the range fall to the default case.
    if (nChar < VK_TAB || nChar > VK_DOWN)
        return FALSE;

    const int nCurrent = bSelected ? m_nSelected : -1;
    int nNew = nCurrent;
    switch (nChar)
    {
    case VK_TAB:
    {
        const int nDirection = ::GetKeyState(VK_SHIFT) < 0 ? -1 : +1;
        // GetNextItem wraps, which Tab must not do: from the last item 4 it returns 0, and as 0 is
        // not beyond 4 the key goes to the bar.
        nNew = GetNextItem(nCurrent, nDirection);
        // No wrapping back past the current item: the bar moves on.
        if (nNew == -1 || (nCurrent != -1 && (nDirection > 0 ? nNew <= nCurrent : nNew >= nCurrent)))
            return FALSE;
        break;
    }
    case VK_RETURN:
        // The key is reported as unused even after the command has run. OnKeyboardActivate does
        // nothing in the item view, so that path does not run the command a second time.
        if (bSelected)
            OnExecute();
        return FALSE;
    case VK_PRIOR:
    case VK_NEXT:
        nNew = GetPageItem(nCurrent, nChar == VK_PRIOR ? -1 : +1);
        break;
    case VK_HOME:
        nNew = GetNextItem(-1, +1);
        break;
    case VK_END:
        nNew = GetNextItem(-1, -1);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        // With nothing selected, both arrows pick the first item.
        nNew = nCurrent == -1 ? GetNextItem(-1, +1) : GetRowItem(nCurrent, nChar == VK_LEFT ? -1 : +1);
        break;
    case VK_UP:
    case VK_DOWN:
    {
        const int nDirection = nChar == VK_UP ? -1 : +1;
        nNew = nCurrent == -1 ? -1 : GetColumnItem(nCurrent, nDirection);
        if (nNew == -1)
        {
            // Another control before or after: the bar moves there; alone, the selection wraps.
            if (m_pControls)
            {
                // The gallery's own index as the answer means that it is the only candidate, so
                // the selection wraps inside it: down to the first item, up to the last.
                const int nNext = m_pControls->GetNext(m_nIndex, nDirection);
                if (nNext != -1 && nNext != m_nIndex)
                    return FALSE;
            }
            nNew = GetNextItem(-1, nDirection);
        }
        break;
    }
    default:
        return FALSE;
    }
    (void)lParam;
    // A hidden selection has to be set again even when its index stays the same, or it would
    // remain invisible.
    if (nNew != -1 && (nNew != m_nSelected || m_bHideSelection))
        SetSelectedItem(nNew);
    return TRUE;
}

int CXTPControlGallery::FindItem(int nStart, LPCTSTR lpszText, BOOL bExact) const
{
    const int nCount = GetItemCount();
    if (nCount == 0 || !lpszText)
        return -1;
    const int nLength = lstrlen(lpszText);
    // The search begins after nStart and reaches nStart last: with five items and 2 the order is
    // 3, 4, 0, 1, 2. Repeated calls with the last hit thus step through all the matches. The last
    // index, or one out of range, begins at 0.
    int i = (nStart < -1 || nStart >= nCount - 1) ? 0 : nStart + 1;
    for (int nSteps = 0; nSteps < nCount; nSteps++, i = (i + 1) % nCount)
    {
        CXTPControlGalleryItem* pItem = GetItem(i);
        if (!pItem)
            continue;
        const CString strCaption = pItem->GetCaption();
        if (bExact)
        {
            if (strCaption.CompareNoCase(lpszText) == 0)
                return i;
        }
        else if (strCaption.GetLength() >= nLength &&
                 ::CompareString(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, strCaption, nLength, lpszText, nLength) ==
                     CSTR_EQUAL)
        {
            return i;
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------------
// Drawing

void CXTPControlGallery::FillControl(CDC* pDC, CRect rcControl)
{
    if (CXTPControlGalleryPaintManager* pGalleryPaintManager = GetGalleryPaintManager())
        pGalleryPaintManager->FillControl(pDC, this, rcControl);
}

void CXTPControlGallery::Draw(CDC* pDC)
{
    if (IsShowAsButton())
    {
        CXTPControlPopup::Draw(pDC);
        return;
    }
    FillControl(pDC, m_rcControl);

    const CRect rcItems = GetItemsRect();
    CXTPControlGalleryItems* pItems = GetItems();
    if (pItems && !rcItems.IsRectEmpty())
    {
        // The clip set for the items has to be undone before the scroll bar is drawn, as the bar
        // lies outside the items' area.
        const int nSaved = ::SaveDC(pDC->GetSafeHdc());
        pDC->IntersectClipRect(rcItems);
        const BOOL bEnabled = GetEnabled();
        for (int i = 0; i < (int)m_arrRects.GetSize(); i++)
        {
            const GALLERYITEM_POSITION& pos = m_arrRects[i];
            CRect rc = pos.rcItem;
            rc.OffsetRect(0, -m_nScrollPos);
            // Rows above the view are skipped and the first one below it ends the loop, so a long
            // list costs little to paint.
            if (rc.bottom < rcItems.top)
                continue;
            if (!rc.IsRectEmpty() && pos.pItem)
            {
                const BOOL bSelected = i == m_nSelected && !m_bHideSelection;
                const BOOL bPressed = bSelected && m_bItemPressed;
                const BOOL bChecked = pos.pItem->GetID() == m_nChecked;
                // The collection is asked first and can draw the item in its own way; the item
                // draws itself only when PreDrawItem returns FALSE.
                if (!pItems->PreDrawItem(pDC, this, pos.pItem, rc, bEnabled, bSelected, bPressed, bChecked))
                    pos.pItem->Draw(pDC, this, rc, bEnabled, bSelected, bPressed, bChecked);
            }
            if (rc.top > rcItems.bottom)
                break;
        }
        ::RestoreDC(pDC->GetSafeHdc(), nSaved);
    }

    if (m_bShowScrollBar && m_pParent)
    {
        // The drawing reads the bar's stored measurements, so they are refreshed first.
        CalcScrollBar();
        if (CXTPControlGalleryPaintManager* pGalleryPaintManager = GetGalleryPaintManager())
        {
            if (HasDropDown())
                pGalleryPaintManager->DrawPopupScrollButtons(pDC, this);
            else
                pGalleryPaintManager->DrawScrollBar(pDC, this);
        }
    }
}

INT_PTR CXTPControlGallery::OnToolHitTest(CPoint point, CRect* pRect, CString* pText, CString* pDescription) const
{
    CRect rcItem;
    const int nIndex = HitTestItem(point, &rcItem);
    // A miss gives index -1, for which no item is found, so one test covers both cases.
    CXTPControlGalleryItem* pItem = GetItem(nIndex);
    if (!pItem)
        return -1;
    if (pRect)
        *pRect = rcItem;
    if (pText)
        *pText = pItem->GetToolTip();
    if (pDescription)
        *pDescription = pItem->GetDescription();
    // The same numbering as the accessible child ids, index plus one.
    return nIndex + 1;
}

// ---------------------------------------------------------------------------------------------------
// Accessibility: the gallery is a list, each item a list item (child id = index + 1).

namespace
{
BSTR AllocBSTR(const CString& str)
{
    // By COM rules the string belongs to whoever receives it, and the receiver frees it.
    return ::SysAllocString(CXTPA2W(str));
}
} // namespace

HRESULT CXTPControlGallery::CheckGalleryChild(VARIANT varChild, int& nIndex) const
{
    // Child ids count from 1, so 3 is index 2. CHILDID_SELF is 0 and comes back as index -1, the
    // sign by which the callers pass the request to the base class.
    const LONG nChild = VariantToChildId(&varChild);
    if (nChild == CHILDID_SELF)
    {
        nIndex = -1;
        return S_OK;
    }
    nIndex = (int)nChild - 1;
    return GetItem(nIndex) ? S_OK : E_INVALIDARG;
}

HRESULT CXTPControlGallery::GetAccessibleChildCount(LONG* pcountChildren)
{
    if (!pcountChildren)
        return E_INVALIDARG;
    *pcountChildren = IsShowAsButton() ? 0 : GetItemCount();
    return S_OK;
}

HRESULT CXTPControlGallery::GetAccessibleChild(VARIANT /*varChild*/, IDispatch** ppdispChild)
{
    if (!ppdispChild)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    return S_FALSE; // items are simple children
}

HRESULT CXTPControlGallery::GetAccessibleName(VARIANT varChild, BSTR* pszName)
{
    int nIndex = -1;
    if (!pszName || FAILED(CheckGalleryChild(varChild, nIndex)))
        return E_INVALIDARG;
    if (nIndex == -1)
        return CXTPControlPopup::GetAccessibleName(varChild, pszName);
    CXTPControlGalleryItem* pItem = GetItem(nIndex);
    CString strName = pItem->GetCaption();
    // An item without a caption is announced by its tooltip.
    if (strName.IsEmpty())
        strName = pItem->GetToolTip();
    *pszName = AllocBSTR(strName);
    return S_OK;
}

HRESULT CXTPControlGallery::GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole)
{
    int nIndex = -1;
    if (!pvarRole || FAILED(CheckGalleryChild(varChild, nIndex)))
        return E_INVALIDARG;
    // As a button the control keeps the role given by the base class; only the item view is a
    // list.
    if (IsShowAsButton() && nIndex == -1)
        return CXTPControlPopup::GetAccessibleRole(varChild, pvarRole);
    ::VariantInit(pvarRole);
    pvarRole->vt = VT_I4;
    pvarRole->lVal = nIndex == -1 ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM;
    return S_OK;
}

HRESULT CXTPControlGallery::GetAccessibleState(VARIANT varChild, VARIANT* pvarState)
{
    int nIndex = -1;
    if (!pvarState || FAILED(CheckGalleryChild(varChild, nIndex)))
        return E_INVALIDARG;
    if (nIndex == -1)
        return CXTPControlPopup::GetAccessibleState(varChild, pvarState);
    LONG nState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    // The highlighted item is reported as focused and the checked one as selected, so two
    // different items can carry these states.
    if (nIndex == m_nSelected && !m_bHideSelection)
        nState |= STATE_SYSTEM_FOCUSED;
    if (GetItem(nIndex)->GetID() == m_nChecked)
        nState |= STATE_SYSTEM_SELECTED;
    ::VariantInit(pvarState);
    pvarState->vt = VT_I4;
    pvarState->lVal = nState;
    return S_OK;
}

HRESULT CXTPControlGallery::GetAccessibleDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    int nIndex = -1;
    if (!pszDefaultAction || FAILED(CheckGalleryChild(varChild, nIndex)))
        return E_INVALIDARG;
    if (nIndex == -1)
        return CXTPControlPopup::GetAccessibleDefaultAction(varChild, pszDefaultAction);
    *pszDefaultAction = AllocBSTR(_T("Click"));
    return S_OK;
}

HRESULT CXTPControlGallery::AccessibleSelect(LONG flagsSelect, VARIANT varChild)
{
    int nIndex = -1;
    if (FAILED(CheckGalleryChild(varChild, nIndex)))
        return E_INVALIDARG;
    if (nIndex == -1)
        return CXTPControlPopup::AccessibleSelect(flagsSelect, varChild);
    // For an item flagsSelect plays no part; each request leads to the same selection, with its
    // scrolling and preview.
    SetSelectedItem(nIndex);
    return S_OK;
}

HRESULT CXTPControlGallery::AccessibleDoDefaultAction(VARIANT varChild)
{
    int nIndex = -1;
    if (FAILED(CheckGalleryChild(varChild, nIndex)))
        return E_INVALIDARG;
    if (nIndex == -1)
        return CXTPControlPopup::AccessibleDoDefaultAction(varChild);
    SetSelectedItem(nIndex);
    return S_OK;
}

HRESULT CXTPControlGallery::AccessibleLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight,
                                               VARIANT varChild)
{
    int nIndex = -1;
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight || FAILED(CheckGalleryChild(varChild, nIndex)))
        return E_INVALIDARG;
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    // The outputs are already zero at this point, so a client that gets S_FALSE still reads
    // defined values.
    if (!m_pParent || !m_pParent->GetSafeHwnd() || !IsVisible())
        return S_FALSE;
    VARIANT varSelf;
    ::VariantInit(&varSelf);
    varSelf.vt = VT_I4;
    varSelf.lVal = CHILDID_SELF;
    // The base class is asked about the control itself even for an item, because that gives the
    // screen origin. With the control at client x = 10 and screen x = 310, an item at client x =
    // 50 lies at 310 + 50 - 10 = 350.
    const HRESULT hr = CXTPControlPopup::AccessibleLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varSelf);
    if (FAILED(hr) || nIndex == -1)
        return hr;
    // An item: its rectangle, in the same screen coordinates as the control's.
    const CRect rcItem = GetItemRect(nIndex);
    *pxLeft += rcItem.left - m_rcControl.left;
    *pyTop += rcItem.top - m_rcControl.top;
    *pcxWidth = rcItem.Width();
    *pcyHeight = rcItem.Height();
    return S_OK;
}

HRESULT CXTPControlGallery::AccessibleHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild)
{
    const HRESULT hr = CXTPControlPopup::AccessibleHitTest(xLeft, yTop, pvarChild);
    // Compared with S_OK and not with FAILED, because S_FALSE, the answer for a point outside, has
    // to go back unchanged too.
    if (hr != S_OK)
        return hr;
    // Inside the control: the item under the point, else the gallery itself.
    CPoint pt(xLeft, yTop);
    m_pParent->ScreenToClient(&pt);
    const int nIndex = HitTestItem(pt);
    // Only the value is replaced; the type of the variant stays as the base class set it.
    if (nIndex != -1)
        pvarChild->lVal = nIndex + 1;
    return S_OK;
}
