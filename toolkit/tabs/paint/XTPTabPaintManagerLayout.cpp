// The paint manager's layouts: one row (each style), shrink-to-fit, scroll correction and several
// rows.
#include <algorithm>
#include <vector>

#include "toolkit/tabs/paint/XTPTabAppearanceSet.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

namespace
{

// Along and across the row, whatever its position.
struct RowAxis
{
    // TRUE for a row at the top or bottom, where the tabs advance in x; otherwise they advance in
    // y.
    BOOL bHorizontal;
    int Start(const CRect& rc) const { return bHorizontal ? rc.left : rc.top; }
    int End(const CRect& rc) const { return bHorizontal ? rc.right : rc.bottom; }
    int Length(const CRect& rc) const { return End(rc) - Start(rc); }
    // [p, p + length) along the row, [b0, b1) across it.
    CRect Make(int p, int nLength, int b0, int b1) const
    {
        // Make(10, 50, 2, 22) gives (10, 2, 60, 22) in a horizontal row and (2, 10, 22, 60) in a
        // vertical one.
        return bHorizontal ? CRect(p, b0, p + nLength, b1) : CRect(b0, p, b1, p + nLength);
    }
};

// A bound on the row balancing's backtracking: past it the greedy rows are used.
constexpr int kBalanceBudget = 10000;

// Leaves the buttons without area when there are no tabs to lay out, so that they do not keep
// their old places.
void EmptyButtons(CArray<CXTPTabManagerNavigateButton*, CXTPTabManagerNavigateButton*>& buttons)
{
    for (INT_PTR i = 0; i < buttons.GetSize(); ++i)
        buttons[i]->SetRect(CRect(0, 0, 0, 0));
}

} // namespace

// Stores the wanted length twice. The measured one stays as it is while m_nLength is later
// extended, shrunk or justified, and drawing centres the contents by the difference. A hidden tab
// gets 0 and no extra, so it stays in the list without taking room.
void CXTPTabPaintManager::MeasureItems(CXTPTabManager* pTabManager, CDC* pDC, int nExtraLength)
{
    for (int i = 0; i < pTabManager->GetItemCount(); ++i)
    {
        CXTPTabManagerItem* pItem = pTabManager->GetItem(i);
        const int nLength = pItem->IsVisible() ? m_pAppearanceSet->GetItemLength(pDC, pItem) : 0;
        pItem->m_nLength = pItem->m_nMeasuredLength = nLength;
        if (pItem->IsVisible())
            pItem->m_nLength += nExtraLength;
    }
}

// Works on its own copy of the header. Callers have to pass the uncut rectangle each time, since
// passing an earlier result would take the room for the buttons off twice.
CRect CXTPTabPaintManager::GetHeaderRectWithButtons(CXTPTabManager* pTabManager, CRect rcHeader)
{
    if (pTabManager->IsHorizontalPosition())
        rcHeader.right -= 1;
    else
        rcHeader.bottom -= 1;
    for (INT_PTR i = pTabManager->m_arrNavigateButtons.GetSize() - 1; i >= 0; --i)
        pTabManager->m_arrNavigateButtons[i]->Reposition(rcHeader);
    return rcHeader;
}

// Lays out one row in a fixed order: measure, fit, place the buttons, correct the scroll offset,
// then set the tab rectangles. Each step uses what the one before it has settled. Several rows go
// to LayoutMultiRow instead.
void CXTPTabPaintManager::LayoutTabItems(CXTPTabManager* pTabManager, CDC* pDC, CRect rc)
{
    const XTPTabPosition position = m_tabPosition;
    // The same frame margin that DrawTabControlCommon takes off in two steps.
    if (pTabManager->IsFrameDrawn())
        DeflateRectForPosition(rc, CRect(2, 1, 2, 2), position);
    DeflateRectForPosition(rc, m_rcControlMargin, position);

    if (!m_bShowTabs)
    {
        pTabManager->m_rcHeaderRect.SetRectEmpty();
        for (int i = 0; i < pTabManager->GetItemCount(); ++i)
            pTabManager->GetItem(i)->SetRect(CRect(0, 0, 0, 0));
        EmptyButtons(pTabManager->m_arrNavigateButtons);
        return;
    }
    if (m_tabLayout == xtpTabLayoutMultiRow)
    {
        LayoutMultiRow(pTabManager, pDC, rc);
        return;
    }

    MeasureItems(pTabManager, pDC, m_nItemExtraLength);
    const CRect rcHeader = m_pAppearanceSet->GetHeaderRect(rc, pTabManager);
    pTabManager->m_rcHeaderRect = rcHeader;
    if (pTabManager->GetItemCount() == 0)
    {
        // No buttons are left over from tabs that are gone.
        EmptyButtons(pTabManager->m_arrNavigateButtons);
        return;
    }

    const CRect m = m_pAppearanceSet->GetHeaderMargin();
    const int h = m_pAppearanceSet->GetButtonHeight(pTabManager);
    const RowAxis axis{pTabManager->IsHorizontalPosition()};
    int b0 = 0;
    switch (position)
    {
    case xtpTabPositionBottom:
        // Margins are given as for a row at the top, so here m.top is measured from the bottom
        // edge. With rc.bottom 100, a margin of 2 and a height of 20, the row covers 78 to 98.
        b0 = rc.bottom - m.top - h;
        break;
    case xtpTabPositionLeft:
        b0 = rc.left + m.top;
        break;
    case xtpTabPositionRight:
        b0 = rc.right - m.top - h;
        break;
    default:
        b0 = rc.top + m.top;
        break;
    }
    const int b1 = b0 + h;

    if (m_tabLayout == xtpTabLayoutSizeToFit)
    {
        int nAvailable = axis.Length(rc) - m.left - m.right;
        // The buttons take their share of the width first, so that the tabs are shrunk to what is
        // really left for them.
        for (INT_PTR i = pTabManager->m_arrNavigateButtons.GetSize() - 1; i >= 0; --i)
            pTabManager->m_arrNavigateButtons[i]->AdjustWidth(nAvailable);
        ShrinkItemsToFit(pTabManager, nAvailable);
    }

    pTabManager->m_rcHeaderRect = GetHeaderRectWithButtons(pTabManager, rcHeader);

    // Tabs scrolled further than they need leave empty space at the end: pull them back.
    const int nTotal = pTabManager->GetItemsLength();
    const int nFree = axis.Length(pTabManager->m_rcHeaderRect) - m.left - m.right;
    if (pTabManager->m_nScrollDelta < 0 && pTabManager->m_nScrollDelta + nTotal < nFree)
    {
        // The offset is zero or negative. With an offset of -80, tabs of 300 and room for 250, the
        // row would end at 220, so the offset becomes -50 and the last tab ends at the edge. Tabs
        // that fit entirely go back to 0.
        pTabManager->m_nScrollDelta = std::min(nFree - nTotal, 0);
        // Starts again from the uncut header, because the buttons were placed with the old offset.
        pTabManager->m_rcHeaderRect = GetHeaderRectWithButtons(pTabManager, rcHeader);
    }

    const CRect rcRow = pTabManager->m_rcHeaderRect;
    int p = axis.Start(rcRow) + pTabManager->m_nScrollDelta + m.left;
    for (int i = 0; i < pTabManager->GetItemCount(); ++i)
    {
        CXTPTabManagerItem* pItem = pTabManager->GetItem(i);
        if (m_tabLayout != xtpTabLayoutRotated)
        {
            pItem->SetRect(axis.Make(p, pItem->m_nLength, b0, b1));
            p += pItem->m_nLength;
            continue;
        }
        if (!pItem->IsVisible())
        {
            pItem->SetRect(CRect(0, 0, 0, 0));
            continue;
        }
        // Turned across the row: anchored at the header's edge that faces the client.
        const int n = pItem->m_nLength;
        switch (position)
        {
        case xtpTabPositionBottom:
            pItem->SetRect(CRect(p, rcHeader.top + m.bottom, p + h, rcHeader.top + m.bottom + n));
            break;
        case xtpTabPositionLeft:
            pItem->SetRect(CRect(rcHeader.right - m.bottom - n, p, rcHeader.right - m.bottom, p + h));
            break;
        case xtpTabPositionRight:
            pItem->SetRect(CRect(rcHeader.left + m.bottom, p, rcHeader.left + m.bottom + n, p + h));
            break;
        default:
            pItem->SetRect(CRect(p, rcHeader.bottom - m.bottom - n, p + h, rcHeader.bottom - m.bottom));
            break;
        }
        // A turned tab takes the button height along the row; its length runs across.
        p += h;
    }
}

// Keeps short tabs whole and gives the longer ones equal shares of the rest. It works on
// m_nLength, so the tabs must have been measured before. Lengths that already fit are left
// unchanged.
void CXTPTabPaintManager::ShrinkItemsToFit(CXTPTabManager* pTabManager, int nWidth)
{
    const int nCount = pTabManager->GetItemCount();
    if (nCount == 0)
        return;
    int nTotal = 0;
    for (int i = 0; i < nCount; ++i)
        nTotal += pTabManager->GetItem(i)->m_nLength;
    if (nTotal <= nWidth)
        return;
    // No length goes below 0, however little room there is.
    if (nCount == 1)
    {
        pTabManager->GetItem(0)->m_nLength = std::max(nWidth, 0);
        return;
    }
    std::vector<CXTPTabManagerItem*> items;
    for (int i = 0; i < nCount; ++i)
        items.push_back(pTabManager->GetItem(i));
    // Ascending order settles the tabs that can stay whole before the shares are worked out. A
    // stable sort keeps equal tabs in their own order, so that leftover pixels land on the same
    // tabs at each layout.
    std::stable_sort(items.begin(), items.end(),
                     [](const CXTPTabManagerItem* a, const CXTPTabManagerItem* b)
                     { return a->m_nLength < b->m_nLength; });
    int nRemaining = nWidth;
    int nLeft = nCount;
    BOOL bShrinking = FALSE;
    for (CXTPTabManagerItem* pItem : items)
    {
        // Tabs of 30, 100 and 120 in 200: 3 * 30 is below 200, so 30 stays and 170 remain; 2 * 100
        // is not below 170, so both others get 85. From the first tab that fails the test on, all
        // the later ones are at least as long and share too.
        if (!bShrinking && (long long)nLeft * pItem->m_nLength >= nRemaining)
            bShrinking = TRUE;
        if (bShrinking)
        {
            const int nShare = nRemaining / nLeft;
            pItem->m_nLength = std::max(nShare, 0);
            nRemaining -= nShare;
        }
        else
        {
            nRemaining -= pItem->m_nLength;
        }
        --nLeft;
    }
}

// The greedy pass fixes how many rows there are; BalanceRows then only looks for a better split
// into that number. Both keep the tabs in order.
int CXTPTabPaintManager::ComputeRows(CXTPTabManager* pTabManager, CDC* pDC, int nWidth)
{
    MeasureItems(pTabManager, pDC, 0);
    const int nCount = pTabManager->GetItemCount();

    // The greedy count: a new row when the next tab would pass the width of a row that has some.
    std::vector<int> greedyFirst{0};
    int nRowLength = 0;
    int nTotal = 0;
    for (int i = 0; i < nCount; ++i)
    {
        const int nLength = pTabManager->GetItem(i)->m_nLength;
        nTotal += nLength;
        // The check for a row that already has length lets a tab wider than the whole row stand
        // alone instead of opening an empty row before it.
        if (nRowLength + nLength > nWidth && nRowLength > 0)
        {
            greedyFirst.push_back(i);
            nRowLength = 0;
        }
        nRowLength += nLength;
    }
    const int nRows = (int)greedyFirst.size();
    CXTPTabManager::CRowIndexer::ROW_ITEMS* pRows = pTabManager->m_pRowIndexer->CreateIndexer(nRows);
    if (nRows > 1)
    {
        pRows[0].nFirstItem = 0;
        m_nBalanceBudget = kBalanceBudget;
        if (!BalanceRows(pTabManager, nWidth, 0, nTotal))
        {
            // Balancing found no split: every tab still needs a row, so the greedy rows stand.
            for (int r = 0; r < nRows; ++r)
            {
                pRows[r].nFirstItem = greedyFirst[r];
                pRows[r].nLastItem = r + 1 < nRows ? greedyFirst[r + 1] - 1 : nCount - 1;
            }
        }
        CXTPTabManagerItem* pSelected = pTabManager->GetSelectedItem();
        if (!m_bMultiRowFixedSelection && pSelected)
        {
            const int nSel = pSelected->GetIndex();
            for (int r = 1; r < nRows; ++r)
            {
                if (nSel >= pRows[r].nFirstItem && nSel <= pRows[r].nLastItem)
                {
                    // Brings the selected tab's row next to the client. From here on row numbers
                    // no longer follow the tab order, so code that walks the rows has to use each
                    // row's first and last item.
                    std::swap(pRows[0], pRows[r]);
                    break;
                }
            }
        }
    }
    return nRows;
}

// Fills row nRow from its first item and recurses for the rows below; nRemaining is the length of
// the tabs not yet assigned to earlier rows. On FALSE the row entries may be half written, and the
// caller has to overwrite them.
BOOL CXTPTabPaintManager::BalanceRows(CXTPTabManager* pTabManager, int nWidth, int nRow, int nRemaining)
{
    // The budget is shared by the whole recursion. Once it is spent, every pending call fails and
    // ComputeRows falls back to the greedy rows.
    if (--m_nBalanceBudget < 0)
        return FALSE;
    CXTPTabManager::CRowIndexer* pIndexer = pTabManager->m_pRowIndexer;
    CXTPTabManager::CRowIndexer::ROW_ITEMS* pRows = pIndexer->GetRowItems();
    const int nRows = pIndexer->GetRowCount();
    // Aims at the average of what is left. Four tabs of 60 in a width of 200 fill greedily as
    // three and one; the limit of 240 / 2 = 120 makes it two and two.
    const int nLimit = m_bMultiRowJustified ? std::min(nRemaining / std::max(nRows - nRow, 1), nWidth) : nWidth;
    const int nCount = pTabManager->GetItemCount();
    int nRowLength = 0;
    for (int i = pRows[nRow].nFirstItem; i < nCount; ++i)
    {
        const int nLength = pTabManager->GetItem(i)->m_nLength;
        // A tab of length 0 never opens a row, so hidden tabs stay with the one before them.
        if (nRowLength + nLength > nLimit && nRowLength > 0 && nLength > 0)
        {
            if (nRow == nRows - 1)
                return FALSE;
            pRows[nRow].nLastItem = i - 1;
            pRows[nRow + 1].nFirstItem = i;
            if (BalanceRows(pTabManager, nWidth, nRow + 1, nRemaining - nRowLength))
                return TRUE;
            // If the rows below could not take the rest, this row goes past its limit up to the
            // full width. Tabs of 60, 80 and 100 in 150: breaking after 60 leaves 180 for the last
            // row, which fails, so 80 joins the first row and the split is 140 and 100.
            if (nRowLength + nLength > nWidth)
                return FALSE;
        }
        nRowLength += nLength;
    }
    pRows[nRow].nLastItem = nCount - 1;
    // Rows below that the tabs did not reach stay empty.
    for (int r = nRow + 1; r < nRows; ++r)
    {
        // First above last makes loops over such a row run zero times.
        pRows[r].nFirstItem = nCount;
        pRows[r].nLastItem = nCount - 1;
    }
    return TRUE;
}

void CXTPTabPaintManager::LayoutMultiRow(CXTPTabManager* pTabManager, CDC* pDC, CRect rc)
{
    const XTPTabPosition position = m_tabPosition;
    const CRect rcHeader = GetHeaderRectWithButtons(pTabManager, m_pAppearanceSet->GetHeaderRect(rc, pTabManager));
    pTabManager->m_rcHeaderRect = rcHeader;
    // Tabs wrap into further rows here instead of scrolling, so an offset left from another layout
    // is dropped.
    pTabManager->m_nScrollDelta = 0;
    const int nCount = pTabManager->GetItemCount();
    if (nCount == 0)
        return;

    const CRect m = m_pAppearanceSet->GetHeaderMargin();
    const int h = m_pAppearanceSet->GetButtonHeight(pTabManager);
    const int s = m_pAppearanceSet->GetRowSpacing();
    const RowAxis axis{pTabManager->IsHorizontalPosition()};
    const int nWidth = axis.Length(rcHeader) - m.left - m.right;
    const int nRows = ComputeRows(pTabManager, pDC, nWidth);
    CXTPTabManager::CRowIndexer::ROW_ITEMS* pRows = pTabManager->m_pRowIndexer->GetRowItems();

    // Row 0 lies next to the client; the others are stacked away from it.
    auto rowStart = [&](int nRow)
    {
        switch (position)
        {
        case xtpTabPositionBottom:
            // With rc.bottom 100, a margin of 2, a height of 20, a spacing of 1 and three rows,
            // row 0 starts at 36 and row 2 at 78, ending at 98.
            return rc.bottom - m.top - nRows * h - (nRows - 1) * s + nRow * (h + s);
        case xtpTabPositionRight:
            return rc.right - m.top - nRows * h - (nRows - 1) * s + nRow * (h + s);
        case xtpTabPositionLeft:
            return rc.left + m.top + (h + s) * (nRows - 1) - nRow * (h + s);
        default:
            return rc.top + m.top + (h + s) * (nRows - 1) - nRow * (h + s);
        }
    };

    for (int r = 0; r < nRows; ++r)
    {
        if (nRows > 1 && m_bMultiRowJustified)
        {
            // Each tab takes its share of what the row lacks, so that the row fills the width.
            int nRowTotal = 0;
            for (int i = pRows[r].nFirstItem; i <= pRows[r].nLastItem; ++i)
                nRowTotal += pTabManager->GetItem(i)->m_nLength;
            int nRest = nWidth;
            for (int i = pRows[r].nFirstItem; i <= pRows[r].nLastItem; ++i)
            {
                CXTPTabManagerItem* pItem = pTabManager->GetItem(i);
                const int nOld = pItem->m_nLength;
                // Dividing by the tabs still to come spreads the rounding. Tabs of 50, 60 and 70
                // in 200 grow by 6, 7 and 7 to 56, 67 and 77, exactly 200. A single tab of 250 has
                // a negative lack and is cut to 200.
                pItem->m_nLength += (nRest - nRowTotal) / (pRows[r].nLastItem - i + 1);
                nRest -= pItem->m_nLength;
                // Takes off the old length, so that the total covers just the tabs not yet
                // stretched.
                nRowTotal -= nOld;
            }
        }
        const int b0 = rowStart(r);
        int p = axis.Start(rcHeader) + m.left;
        for (int i = pRows[r].nFirstItem; i <= pRows[r].nLastItem; ++i)
        {
            CXTPTabManagerItem* pItem = pTabManager->GetItem(i);
            pItem->SetRect(axis.Make(p, pItem->m_nLength, b0, b0 + h));
            // DrawRow draws a tab only in the row noted here.
            pItem->m_nItemRow = r;
            p += pItem->m_nLength;
        }
    }
    // The header is asked for again now that the rows are known, and the buttons are placed in the
    // new rectangle.
    pTabManager->m_rcHeaderRect =
        GetHeaderRectWithButtons(pTabManager, m_pAppearanceSet->GetHeaderRect(rc, pTabManager));
}
