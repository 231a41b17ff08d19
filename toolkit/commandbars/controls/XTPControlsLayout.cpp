// The layouts of a collection: tool-bar rows (CalcBarLayout) and popup columns (CalcPopupLayout).
//
// Tool-bar rows are laid out along x; a vertical bar is the same layout with the axes exchanged
// (each size, gap and length turned, the result turned back), so one wrapping routine serves both.
//
// Bars whose flags hold xtpFlagColumnLayout lay their controls out across the usual direction:
// a horizontal bar stacks them in columns as high as the length allows, a vertical one (LM_VERTDOCK)
// in rows as wide as it. Their controls keep the places found; the far-end and stretched flags do
// not apply.
//
// Popup columns: controls keep their measured heights (no popup mode scales them).
#include "toolkit/commandbars/controls/XTPControls.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"

#include "platform/framework/controlbars/ControlBar.h"

#include <algorithm>

namespace
{

constexpr DWORD kModeHideOverflow = 0x80;
constexpr DWORD kModeSquare = 0x100;
constexpr DWORD kFlagColumnLayout = 0x00200000;
constexpr int kMaxLength = 32767;

// One control while a layout runs, in the layout's own axes (x along the row).
struct LayoutItem
{
    CXTPControl* pControl;
    CSize size;
    BOOL bVisible;
    BOOL bBeginGroup;
    BOOL bWrapRow;  // flag 128
    BOOL bHidden;   // hidden by the layout
    BOOL bRowStart; // starts a row
    int nRow;
    int x;
    CRect rcRow;
};

CSize Turn(CSize sz)
{
    return CSize(sz.cy, sz.cx);
}

CRect Turn(const CRect& rc)
{
    return CRect(rc.top, rc.left, rc.bottom, rc.right);
}

struct RowLayout
{
    std::vector<LayoutItem>& items;
    CSize szGap; // between groups along the row (cx), between rows (cy)
    BOOL bSquare;
    BOOL bHideOverflow;

    // Wraps at nWidth; returns the size of the rows, places each item's x and row.
    CSize Wrap(int nWidth)
    {
        for (LayoutItem& item : items)
        {
            item.bHidden = FALSE;
            item.bRowStart = FALSE;
            item.nRow = -1;
            item.x = 0;
        }
        int nRow = 0;
        int x = 0;
        int nRowFirst = -1; // the first item of the current row
        BOOL bHiding = FALSE;
        const int nCount = (int)items.size();
        for (int i = 0; i < nCount; ++i)
        {
            LayoutItem& item = items[i];
            if (!item.bVisible)
                continue;
            if (bHiding && !item.bWrapRow)
            {
                item.bHidden = TRUE;
                continue;
            }
            bHiding = FALSE;
            BOOL bNewRow = nRowFirst < 0;
            if (!bNewRow && (item.bWrapRow || (bSquare && item.bBeginGroup)))
                bNewRow = TRUE;
            int nGap = !bNewRow && item.bBeginGroup ? szGap.cx : 0;
            if (!bNewRow && x + nGap + item.size.cx > nWidth)
            {
                if (bHideOverflow)
                {
                    item.bHidden = TRUE;
                    bHiding = TRUE;
                    continue;
                }
                // The row breaks at its last group start after the first control, else here.
                int nBreak = i;
                for (int j = i - 1; j > nRowFirst; --j)
                {
                    if (items[j].bVisible && !items[j].bHidden && items[j].bBeginGroup)
                    {
                        nBreak = j;
                        break;
                    }
                }
                if (nBreak != i)
                {
                    i = nBreak - 1; // the loop steps on to the break
                    nRowFirst = -2; // a new row at the next visible item
                    continue;
                }
                bNewRow = TRUE;
            }
            if (bNewRow)
            {
                if (nRowFirst != -1)
                    ++nRow;
                nRowFirst = i;
                item.bRowStart = TRUE;
                x = 0;
                nGap = 0;
            }
            item.nRow = nRow;
            item.x = x + nGap;
            x = item.x + item.size.cx;
        }
        return PlaceRows();
    }

    // Row heights and the rows' places; the size of all rows.
    CSize PlaceRows()
    {
        int cx = 0;
        int y = 0;
        int nRow = -1;
        int nRowTop = 0;
        int nRowHeight = 0;
        auto closeRow = [&]()
        {
            for (LayoutItem& item : items)
            {
                if (item.nRow == nRow && !item.bHidden)
                    item.rcRow = CRect(0, nRowTop, 0, nRowTop + nRowHeight);
            }
            y = nRowTop + nRowHeight;
        };
        for (LayoutItem& item : items)
        {
            if (!item.bVisible || item.bHidden)
                continue;
            if (item.nRow != nRow)
            {
                if (nRow >= 0)
                    closeRow();
                nRowTop = nRow >= 0 ? y + (item.bBeginGroup ? szGap.cy : 0) : 0;
                nRow = item.nRow;
                nRowHeight = 0;
            }
            nRowHeight = std::max(nRowHeight, (int)item.size.cy);
            cx = std::max(cx, item.x + (int)item.size.cx);
        }
        if (nRow >= 0)
            closeRow();
        return CSize(cx, y);
    }
};

} // namespace

CSize CXTPControls::CalcBarLayout(CDC* pDC, int nLength, DWORD dwMode, CRect rcBorder, CSize szMin)
{
    CXTPPaintManager* pPaintManager = m_pParent ? m_pParent->GetPaintManager() : XTPPaintManager();
    CXTPFontDC font(pDC, m_pParent ? pPaintManager->GetCommandBarFont(m_pParent) : pPaintManager->GetRegularFont());
    for (int i = GetCount() - 1; i >= 0; --i)
    {
        if (CXTPControl* pControl = GetAt(i))
            pControl->OnBeforeLayout(dwMode);
    }

    const CSize szBorders(rcBorder.left + rcBorder.right, rcBorder.top + rcBorder.bottom);
    const BOOL bColumns = m_pParent && (m_pParent->GetFlags() & kFlagColumnLayout);
    // The layout runs along x; a vertical bar, and a horizontal one laid out in columns, turn.
    const BOOL bVertDock = (dwMode & LM_VERTDOCK) != 0;
    const BOOL bTurn = bColumns ? !bVertDock : bVertDock;

    std::vector<LayoutItem> items;
    BOOL bAnyVisible = FALSE;
    for (int i = 0; i < GetCount(); ++i)
    {
        CXTPControl* pControl = GetAt(i);
        LayoutItem item = {};
        item.pControl = pControl;
        item.bVisible = pControl->IsVisible(xtpHideWrap);
        if (item.bVisible)
        {
            const CSize sz = pControl->GetSize(pDC);
            item.size = bTurn ? Turn(sz) : sz;
            item.bBeginGroup = pControl->GetBeginGroup();
            item.bWrapRow = (pControl->GetFlags() & xtpFlagWrapRow) != 0;
            bAnyVisible = TRUE;
        }
        items.push_back(item);
    }

    if (!bAnyVisible)
    {
        CSize sz(szBorders.cx + 23, szBorders.cy + 22);
        if (dwMode & LM_HORZDOCK)
            sz.cy = std::max(sz.cy, szMin.cy);
        else
            sz.cx = std::max(sz.cx, szMin.cx);
        if (dwMode & LM_COMMIT)
        {
            for (LayoutItem& item : items)
                item.pControl->SetHideFlag(xtpHideWrap, FALSE);
        }
        return sz;
    }

    CSize szGap(0, 0);
    if (m_pParent)
    {
        szGap = pPaintManager->DrawCommandBarSeparator(pDC, m_pParent, nullptr, FALSE);
        if (bTurn)
            szGap = Turn(szGap);
    }

    RowLayout layout{items, szGap, (dwMode & kModeSquare) != 0, (dwMode & kModeHideOverflow) != 0};
    const CSize szBordersTurned = bTurn ? Turn(szBorders) : szBorders;
    const int nBarLength = (dwMode & LM_MRUWIDTH) && m_pParent ? m_pParent->GetMRUWidth() : nLength;

    int nColumn = 0; // the widest control: the narrowest row there is
    for (const LayoutItem& item : items)
    {
        if (item.bVisible)
            nColumn = std::max(nColumn, (int)item.size.cx);
    }
    // The narrowest row width whose layout passes the test.
    auto search = [&](auto passes)
    {
        int lo = nColumn;
        int hi = kMaxLength;
        while (lo < hi)
        {
            const int mid = lo + (hi - lo) / 2;
            if (passes(layout.Wrap(mid)))
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };

    int nWidth = nBarLength - szBordersTurned.cx;
    if (!bColumns && (dwMode & kModeSquare))
    {
        // A bar with a remembered width keeps it unless that makes it three times taller than wide.
        const CSize szOwn = layout.Wrap(nWidth);
        if (nBarLength <= 0 || nBarLength >= kMaxLength || szOwn.cy > 3 * szOwn.cx)
            nWidth = search([](CSize sz) { return sz.cy <= sz.cx; });
    }
    else if (!bColumns && (dwMode & LM_LENGTHY))
    {
        const int nHeight = nLength - szBordersTurned.cy;
        nWidth = search([nHeight](CSize sz) { return sz.cy <= nHeight; });
    }
    CSize sz = layout.Wrap(nWidth);

    // The minimum and the stretch apply along the bar's own axes.
    CSize szRaise = bTurn ? Turn(szMin) : szMin;
    sz.cx = std::max(sz.cx, (int)szRaise.cx);
    sz.cy = std::max(sz.cy, (int)szRaise.cy);
    if (dwMode & LM_STRETCH)
        sz.cx = std::max(sz.cx, nLength - (int)szBordersTurned.cx);

    if (dwMode & LM_COMMIT)
    {
        if (!bColumns)
        {
            int nLastRow = -1;
            for (const LayoutItem& item : items)
            {
                if (item.bVisible && !item.bHidden)
                    nLastRow = std::max(nLastRow, item.nRow);
            }
            // Stretched controls share their row's free space, in order.
            for (int nRow = 0; nRow <= nLastRow; ++nRow)
            {
                int nEnd = 0;
                int nStretched = 0;
                for (const LayoutItem& item : items)
                {
                    if (item.bVisible && !item.bHidden && item.nRow == nRow)
                    {
                        nEnd = std::max(nEnd, item.x + (int)item.size.cx);
                        if (item.pControl->GetFlags() & xtpFlagControlStretched)
                            ++nStretched;
                    }
                }
                int nFree = sz.cx - nEnd;
                int nShift = 0;
                for (LayoutItem& item : items)
                {
                    if (!item.bVisible || item.bHidden || item.nRow != nRow)
                        continue;
                    item.x += nShift;
                    if (nStretched > 0 && nFree > 0 && (item.pControl->GetFlags() & xtpFlagControlStretched))
                    {
                        const int nExtra = nFree / nStretched;
                        item.size.cx += nExtra;
                        nShift += nExtra;
                        nFree -= nExtra;
                        --nStretched;
                    }
                }
            }

            // Then far-end controls at the end of the last row move to the row's end (a row whose
            // stretched controls took the free space has them there already).
            int nTrail = (int)items.size();
            for (int i = (int)items.size() - 1; i >= 0; --i)
            {
                const LayoutItem& item = items[i];
                if (!item.bVisible || item.bHidden)
                    continue;
                if (item.nRow != nLastRow || !(item.pControl->GetFlags() & xtpFlagRightAlign))
                    break;
                nTrail = i;
            }
            if (nTrail < (int)items.size())
            {
                int nEnd = 0;
                for (const LayoutItem& item : items)
                {
                    if (item.bVisible && !item.bHidden && item.nRow == nLastRow)
                        nEnd = std::max(nEnd, item.x + (int)item.size.cx);
                }
                for (int i = nTrail; i < (int)items.size(); ++i)
                {
                    if (items[i].bVisible && !items[i].bHidden)
                        items[i].x += sz.cx - nEnd;
                }
            }
        }

        const CPoint ptOrigin(rcBorder.left, rcBorder.top);
        for (LayoutItem& item : items)
        {
            const BOOL bHidden = item.bVisible && item.bHidden;
            item.pControl->SetHideFlag(xtpHideWrap, bHidden);
            if (!item.bVisible || item.bHidden)
                continue;
            CRect rc(item.x, item.rcRow.top, item.x + item.size.cx, item.rcRow.top + item.size.cy);
            // A control lower than its row sits in the row's middle.
            rc.OffsetRect(0, (item.rcRow.Height() - item.size.cy) / 2);
            CRect rcRow(0, item.rcRow.top, sz.cx, item.rcRow.bottom);
            if (bTurn)
            {
                rc = Turn(rc);
                rcRow = Turn(rcRow);
            }
            item.pControl->SetRect(rc + ptOrigin);
            item.pControl->SetRowRect(rcRow + ptOrigin);
        }
    }

    if (bTurn)
        sz = Turn(sz);
    return sz + szBorders;
}

CSize CXTPControls::CalcPopupLayout(CDC* pDC, int nWidth, int nMaxHeight)
{
    CXTPPaintManager* pPaintManager = m_pParent ? m_pParent->GetPaintManager() : XTPPaintManager();
    CXTPFontDC font(pDC, m_pParent ? pPaintManager->GetCommandBarFont(m_pParent) : pPaintManager->GetRegularFont());

    CRect rcWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rcWork, 0);
    if (nMaxHeight <= 0)
        nMaxHeight = rcWork.Height();
    const CRect rcBorder = m_pParent ? m_pParent->GetBorders() : CRect(0, 0, 0, 0);
    const int nGap = m_pParent ? pPaintManager->DrawCommandBarSeparator(pDC, m_pParent, nullptr, FALSE).cy : 0;
    const BOOL bFixedWidth = nWidth >= 1 && nWidth < 30000;
    const int nFixedWidth = nWidth - rcBorder.left - rcBorder.right;

    struct Column
    {
        int nFirst;
        int x;
        int cx;
        int cy;
    };
    std::vector<Column> columns;
    std::vector<CSize> sizes(GetCount());
    std::vector<int> tops(GetCount(), 0);
    std::vector<int> columnOf(GetCount(), -1);
    int y = rcBorder.top;
    BOOL bMultiColumn = FALSE;
    for (int i = 0; i < GetCount(); ++i)
    {
        CXTPControl* pControl = GetAt(i);
        pControl->SetHideFlag(xtpHidePopup, FALSE);
        if (!pControl->IsVisible())
            continue;
        const CSize sz = pControl->GetSize(pDC);
        sizes[i] = sz;
        const BOOL bFirstInColumn = columns.empty() || y == rcBorder.top;
        int nTop = y + (pControl->GetBeginGroup() && !bFirstInColumn ? nGap : 0);
        const BOOL bBreak = !columns.empty() && !bFirstInColumn &&
                            ((pControl->GetFlags() & xtpFlagWrapRow) || nTop + sz.cy > nMaxHeight - rcBorder.bottom);
        if (columns.empty() || bBreak)
        {
            if (bBreak)
                bMultiColumn = TRUE;
            const int x = columns.empty() ? rcBorder.left : columns.back().x + columns.back().cx;
            columns.push_back({i, x, 0, 0});
            nTop = rcBorder.top;
        }
        Column& column = columns.back();
        column.cx = std::max(column.cx, bFixedWidth ? nFixedWidth : (int)sz.cx);
        tops[i] = nTop;
        columnOf[i] = (int)columns.size() - 1;
        y = nTop + sz.cy;
        column.cy = y - rcBorder.top;
    }
    if (m_pParent)
        m_pParent->SetMultiColumn(bMultiColumn);

    int nRight = rcBorder.left;
    int nHeight = 0;
    for (Column& column : columns)
    {
        column.x = nRight;
        nRight += column.cx;
        nHeight = std::max(nHeight, column.cy);
    }
    for (int i = 0; i < GetCount(); ++i)
    {
        if (columnOf[i] < 0)
            continue;
        const Column& column = columns[columnOf[i]];
        CXTPControl* pControl = GetAt(i);
        pControl->SetRect(CRect(column.x, tops[i], column.x + column.cx, tops[i] + sizes[i].cy));
        pControl->SetRowRect(CRect(column.x, rcBorder.top, column.x + column.cx, rcBorder.top + nHeight));
    }

    CSize sz(std::max(nRight - rcBorder.left, 24), columns.empty() ? 22 : nHeight);
    return sz + CSize(rcBorder.left + rcBorder.right, rcBorder.top + rcBorder.bottom);
}
