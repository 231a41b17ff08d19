/*
 * Draws the header's columns and keeps their sort states in a map from column index to state.
 * SetSortState stores a state and switches the column to owner drawing, after which the control
 * asks DrawItem for its picture, and DrawItem reads the state back to choose the mark.
 * FitColumnsToWidth works apart from this and changes only widths.
 */
#include "app/controls/NewHeaderCtrl.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

BEGIN_MESSAGE_MAP(CNewHeaderCtrl, CHeaderCtrl)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CNewHeaderCtrl::CNewHeaderCtrl()
{
    m_mapSortStates.InitHashTable(17);
}

int CNewHeaderCtrl::GetSortState(int nColumn) const
{
    int state = sortNone;
    return m_mapSortStates.Lookup(nColumn, state) ? state : sortNone;
}

void CNewHeaderCtrl::SetSortState(int nColumn, int nState)
{
    m_mapSortStates.SetAt(nColumn, nState);
    // Without a window only the map is updated; the column's format stays as it is.
    if (!m_hWnd)
        return;
    HDITEM item = {};
    item.mask = HDI_FORMAT;
    // The format is read first so that its other bits, such as the alignment, survive the write.
    if (GetItem(nColumn, &item))
    {
        item.fmt |= HDF_OWNERDRAW;
        SetItem(nColumn, &item);
    }
    Invalidate();
}

void CNewHeaderCtrl::FitColumnsToWidth(int nSkipColumn, int nSkipWidth)
{
    if (!m_bFitToParent || !m_hWnd || !GetParent())
        return;
    // Holds back drawing while the widths change one by one; the Invalidate at the end shows them
    // together.
    SetRedraw(FALSE);
    CRect rcParent;
    GetParent()->GetClientRect(&rcParent);
    const int64_t target = std::max<int64_t>(0, rcParent.Width() - (nSkipColumn != -1 ? nSkipWidth : 0));
    const int count = GetItemCount();
    std::vector<int> widths(count);
    int64_t sum = 0;
    for (int i = 0; i < count; ++i)
    {
        HDITEM item = {};
        item.mask = HDI_WIDTH;
        GetItem(i, &item);
        widths[i] = item.cxy;
        if (i != nSkipColumn)
            sum += item.cxy;
    }
    // Each width scaled on its own in 64 bits: a ratio taken first would round every column to
    // nothing when the target is below the sum.
    if (sum > 0 && sum != target)
        for (int i = 0; i < count; ++i)
        {
            if (i == nSkipColumn)
                continue;
            HDITEM item = {};
            item.mask = HDI_WIDTH;
            // Widths 100, 200 and 300 with a target of 300 become 50, 100 and 150. Division rounds
            // down, so three columns of 100 fitted to 200 become 66 each and leave 2 pixels over.
            item.cxy = static_cast<int>(widths[i] * target / sum);
            SetItem(i, &item);
        }
    SetRedraw(TRUE);
    Invalidate();
}

void CNewHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const int nColumn = static_cast<int>(lpDrawItemStruct->itemID);
    char text[260] = {};
    HDITEM item = {};
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    if (!GetItem(nColumn, &item))
        return;

    const int nSaved = pDC->SaveDC();
    if (CFont* pFont = GetFont())
        pDC->SelectObject(pFont);
    const int margin = 2 * pDC->GetTextExtent(" ", 1).cx;
    CRect rc = lpDrawItemStruct->rcItem;
    if (lpDrawItemStruct->itemState & ODS_SELECTED)
        rc.OffsetRect(1, 1);
    rc.DeflateRect(margin, 0);

    const int justify = item.fmt & HDF_JUSTIFYMASK;
    const int state = GetSortState(nColumn);
    int cxImage = 0, cyImage = 0;
    // The icon size is asked for last, so cxImage stays 0 unless there is a list and a sorted
    // column.
    const bool mark = m_pImageList && m_pImageList->GetSafeHandle() &&
                      (state == sortAscending || state == sortDescending) &&
                      ::ImageList_GetIconSize(m_pImageList->GetSafeHandle(), &cxImage, &cyImage);
    // The mark keeps its room beside the text; the text gives way first.
    CRect rcText = rc;
    if (mark)
    {
        if (justify == HDF_RIGHT)
            rcText.left += cxImage + margin;
        else
            rcText.right -= cxImage + margin;
    }
    const UINT align = justify == HDF_RIGHT ? DT_RIGHT : justify == HDF_CENTER ? DT_CENTER : DT_LEFT;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    if (rcText.right > rcText.left)
        pDC->DrawText(text, -1, rcText, align | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER);

    if (mark)
    {
        // Text cut with an ellipsis is no wider than its rectangle, so the measured width is
        // capped to that.
        const int textWidth =
            std::min<int>(pDC->GetTextExtent(text, (int)std::strlen(text)).cx, std::max(0, rcText.Width()));
        int x = 0;
        if (justify == HDF_RIGHT)
            x = rcText.right - textWidth - margin - cxImage;
        else if (justify == HDF_CENTER)
            x = rcText.left + (rcText.Width() + textWidth) / 2 + margin;
        else
            x = rcText.left + textWidth + margin;
        // With rc from 10 to 110, a 16-pixel image, a margin of 6 and left-aligned text 40 wide, x
        // is 10 + 40 + 6 = 56. In a column narrower than the image the left edge wins.
        x = std::max<int>(static_cast<int>(rc.left), std::min<int>(x, static_cast<int>(rc.right) - cxImage));
        // The sort state doubles as the image index.
        m_pImageList->Draw(pDC, state, CPoint(x, lpDrawItemStruct->rcItem.top + margin / 3), ILD_TRANSPARENT);
    }
    pDC->RestoreDC(nSaved);
}

void CNewHeaderCtrl::OnPaint()
{
    // The default procedure draws into the DC passed to it, while CPaintDC does the begin and end
    // of painting.
    CPaintDC dc(this);
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
}
