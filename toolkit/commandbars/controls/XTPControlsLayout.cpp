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
// Popup columns: controls keep their measured heights (no popup mode scales them); the first
// control of every column after the first is marked wrapped.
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

    // The narrowest row width, from the widest control up, whose wrapped rows pass the test.
    template <class Passes>
    int Narrowest(Passes passes)
    {
        int lo = 0; // the widest control: the narrowest row there is
        for (const LayoutItem& item : items)
        {
            if (item.bVisible)
                lo = std::max(lo, (int)item.size.cx);
        }
        int hi = kMaxLength;
        while (lo < hi)
        {
            const int mid = lo + (hi - lo) / 2;
            if (passes(Wrap(mid)))
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    }
};

// Every control's size in the layout's axes, and whether it takes part (visible and not hidden by
// an earlier wrap); each control first hears that a layout begins.
std::vector<LayoutItem> MeasureItems(CXTPControls* pControls, CDC* pDC, DWORD dwMode, BOOL bTurn)
{
    for (int i = pControls->GetCount() - 1; i >= 0; --i)
    {
        if (CXTPControl* pControl = pControls->GetAt(i))
            pControl->OnBeforeLayout(dwMode);
    }
    std::vector<LayoutItem> items;
    for (int i = 0; i < pControls->GetCount(); ++i)
    {
        CXTPControl* pControl = pControls->GetAt(i);
        LayoutItem item = {};
        item.pControl = pControl;
        item.bVisible = pControl->IsVisible(xtpHideWrap);
        if (item.bVisible)
        {
            const CSize sz = pControl->GetSize(pDC);
            item.size = bTurn ? Turn(sz) : sz;
            item.bBeginGroup = pControl->GetBeginGroup();
            item.bWrapRow = (pControl->GetFlags() & xtpFlagWrapRow) != 0;
        }
        items.push_back(item);
    }
    return items;
}

// The row fitting: the width the rows wrap at. A square bar with a remembered width keeps it unless
// that makes it three times taller than wide, then takes the narrowest width no taller than wide; a
// bar given its height (LM_LENGTHY) takes the narrowest width that fits in it; others take nWidth.
int FitRowWidth(RowLayout& layout, DWORD dwMode, BOOL bColumns, int nWidth, int nBarLength, int nHeight)
{
    if (!bColumns && (dwMode & kModeSquare))
    {
        const CSize szOwn = layout.Wrap(nWidth);
        if (nBarLength <= 0 || nBarLength >= kMaxLength || szOwn.cy > 3 * szOwn.cx)
            return layout.Narrowest([](CSize sz) { return sz.cy <= sz.cx; });
        return nWidth;
    }
    if (!bColumns && (dwMode & LM_LENGTHY))
        return layout.Narrowest([nHeight](CSize sz) { return sz.cy <= nHeight; });
    return nWidth;
}

BOOL IsPlaced(const LayoutItem& item)
{
    return item.bVisible && !item.bHidden;
}

// The end of a row: the far edge of its last placed control.
int RowEnd(const std::vector<LayoutItem>& items, int nRow)
{
    int nEnd = 0;
    for (const LayoutItem& item : items)
    {
        if (IsPlaced(item) && item.nRow == nRow)
            nEnd = std::max(nEnd, item.x + (int)item.size.cx);
    }
    return nEnd;
}

// Stretched controls share their row's free space up to cx, in order; the controls after each
// move along.
void StretchRows(std::vector<LayoutItem>& items, int nLastRow, int cx)
{
    for (int nRow = 0; nRow <= nLastRow; ++nRow)
    {
        int nStretched = 0;
        for (const LayoutItem& item : items)
        {
            if (IsPlaced(item) && item.nRow == nRow && (item.pControl->GetFlags() & xtpFlagControlStretched))
                ++nStretched;
        }
        int nFree = cx - RowEnd(items, nRow);
        int nShift = 0;
        for (LayoutItem& item : items)
        {
            if (!IsPlaced(item) || item.nRow != nRow)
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
}

// Far-end controls at the end of the last row move to the row's end at cx (a row whose stretched
// controls took the free space has them there already).
void AlignFarEnd(std::vector<LayoutItem>& items, int nLastRow, int cx)
{
    int nTrail = (int)items.size();
    for (int i = (int)items.size() - 1; i >= 0; --i)
    {
        const LayoutItem& item = items[i];
        if (!IsPlaced(item))
            continue;
        if (item.nRow != nLastRow || !(item.pControl->GetFlags() & xtpFlagRightAlign))
            break;
        nTrail = i;
    }
    if (nTrail == (int)items.size())
        return;
    const int nShift = cx - RowEnd(items, nLastRow);
    for (int i = nTrail; i < (int)items.size(); ++i)
    {
        if (IsPlaced(items[i]))
            items[i].x += nShift;
    }
}

// The placing: each control's rectangle and its row's, in the bar's axes from ptOrigin; a control
// lower than its row sits in the row's middle. Controls the layout hid get the wrap's hide flag.
void PlaceItems(std::vector<LayoutItem>& items, int cx, CPoint ptOrigin, BOOL bTurn)
{
    for (LayoutItem& item : items)
    {
        item.pControl->SetHideFlag(xtpHideWrap, item.bVisible && item.bHidden);
        if (!IsPlaced(item))
            continue;
        CRect rc(item.x, item.rcRow.top, item.x + item.size.cx, item.rcRow.top + item.size.cy);
        rc.OffsetRect(0, (item.rcRow.Height() - item.size.cy) / 2);
        CRect rcRow(0, item.rcRow.top, cx, item.rcRow.bottom);
        if (bTurn)
        {
            rc = Turn(rc);
            rcRow = Turn(rcRow);
        }
        item.pControl->SetRect(rc + ptOrigin);
        item.pControl->SetRowRect(rcRow + ptOrigin);
    }
}

} // namespace

CSize CXTPControls::CalcBarLayout(CDC* pDC, int nLength, DWORD dwMode, CRect rcBorder, CSize szMin)
{
    CXTPPaintManager* pPaintManager = m_pParent ? m_pParent->GetPaintManager() : XTPPaintManager();
    CXTPFontDC font(pDC, m_pParent ? pPaintManager->GetCommandBarFont(m_pParent) : pPaintManager->GetRegularFont());

    const CSize szBorders(rcBorder.left + rcBorder.right, rcBorder.top + rcBorder.bottom);
    const BOOL bColumns = m_pParent && (m_pParent->GetFlags() & kFlagColumnLayout);
    // The layout runs along x; a vertical bar, and a horizontal one laid out in columns, turn.
    const BOOL bVertDock = (dwMode & LM_VERTDOCK) != 0;
    const BOOL bTurn = bColumns ? !bVertDock : bVertDock;

    std::vector<LayoutItem> items = MeasureItems(this, pDC, dwMode, bTurn);
    if (std::none_of(items.begin(), items.end(), [](const LayoutItem& item) { return item.bVisible; }))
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

    // Fitting and wrapping: the rows at the width that fits the mode.
    RowLayout layout{items, szGap, (dwMode & kModeSquare) != 0, (dwMode & kModeHideOverflow) != 0};
    const CSize szBordersTurned = bTurn ? Turn(szBorders) : szBorders;
    const int nBarLength = (dwMode & LM_MRUWIDTH) && m_pParent ? m_pParent->GetMRUWidth() : nLength;
    const int nWidth = FitRowWidth(layout, dwMode, bColumns, nBarLength - szBordersTurned.cx, nBarLength,
                                   nLength - szBordersTurned.cy);
    CSize sz = layout.Wrap(nWidth);

    // The minimum and the stretch apply along the bar's own axes.
    CSize szRaise = bTurn ? Turn(szMin) : szMin;
    sz.cx = std::max(sz.cx, (int)szRaise.cx);
    sz.cy = std::max(sz.cy, (int)szRaise.cy);
    if (dwMode & LM_STRETCH)
        sz.cx = std::max(sz.cx, nLength - (int)szBordersTurned.cx);

    // Placing, when the layout is committed.
    if (dwMode & LM_COMMIT)
    {
        if (!bColumns)
        {
            int nLastRow = -1;
            for (const LayoutItem& item : items)
            {
                if (IsPlaced(item))
                    nLastRow = std::max(nLastRow, item.nRow);
            }
            StretchRows(items, nLastRow, sz.cx);
            AlignFarEnd(items, nLastRow, sz.cx);
        }
        PlaceItems(items, sz.cx, CPoint(rcBorder.left, rcBorder.top), bTurn);
    }

    if (bTurn)
        sz = Turn(sz);
    return sz + szBorders;
}

CSize CXTPControls::GetPopupSize(CDC* pDC, int nIndex, CXTPControl* pControl)
{
    if (!m_keptContext.bValid || !XTPIsSizeKept(pControl))
        return pControl->GetSize(pDC);
    if (nIndex >= (int)m_arrKeptSizes.size())
        m_arrKeptSizes.resize(GetCount());
    KEPT_SIZE& kept = m_arrKeptSizes[nIndex];
    // Stamps are never handed out twice: an equal stamp is the same control, unchanged.
    const ULONGLONG nStamp = pControl->GetMeasureStamp();
    const XTPButtonStyle style = pControl->GetStyle();
    if (kept.nStamp == nStamp && kept.style == style)
        return kept.size;
    const CSize size = pControl->GetSize(pDC);
    // Kept only when measuring changed nothing it was keyed on.
    kept = KEPT_SIZE();
    if (pControl->GetMeasureStamp() == nStamp)
        kept = {nStamp, style, size};
    return size;
}

CSize CXTPControls::CalcPopupLayout(CDC* pDC, int nWidth, int nMaxHeight)
{
    // Sizes are kept for the bar the context was read from, and for a layout on some DC.
    const XTP_MEASURE_CONTEXT context = pDC ? XTP_MEASURE_CONTEXT::Of(m_pParent) : XTP_MEASURE_CONTEXT();
    if (!(context == m_keptContext))
    {
        m_keptContext = context;
        m_arrKeptSizes.clear();
    }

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
        const CSize sz = GetPopupSize(pDC, i, pControl);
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
        // A bar finds where each later column starts from its first control.
        pControl->SetWrap(columnOf[i] > 0 && column.nFirst == i);
    }

    CSize sz(std::max(nRight - rcBorder.left, 24), columns.empty() ? 22 : nHeight);
    return sz + CSize(rcBorder.left + rcBorder.right, rcBorder.top + rcBorder.bottom);
}
