/*
 * Draws a grid of cells and turns pointer movement into a number of columns and rows counted from
 * the top left cell. A layout puts the grid back to its starting size and clears the highlight;
 * moving recounts the cells, and SetSelectedSize stores the result, repaints and tells the site.
 * Leaving the grid with the button held enlarges it and asks the bar for a new layout, during
 * which m_bKeepGrid holds off the reset. Releasing the button over a selection keeps it as the
 * chosen size and executes.
 */
#include "toolkit/commandbars/controls/XTPControlSelector.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include <algorithm>

IMPLEMENT_SERIAL(CXTPControlSelector, CXTPControl, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

// Stored grids and cells are kept to what a bar can show: a layout asking for more columns or larger
// cells would overflow the control's size and never finish drawing.
constexpr int kMaxItems = 256;
constexpr int kMaxItemSize = 4096;

CSize Bounded(CSize sz, int nMax)
{
    return CSize(std::clamp((int)sz.cx, 0, nMax), std::clamp((int)sz.cy, 0, nMax));
}

} // namespace

CXTPControlSelector::CXTPControlSelector() = default;

int CXTPControlSelector::CellWidth() const
{
    return std::max(1, (int)m_szItem.cx);
}

int CXTPControlSelector::CellHeight() const
{
    return std::max(1, (int)m_szItem.cy);
}

void CXTPControlSelector::OnBeforeLayout(DWORD /*dwMode*/)
{
    if (m_bKeepGrid)
        return;
    m_szSelected = CSize(0, 0);
    m_szGrid = m_szItemsCount;
    // The selection is already zero here, so only a forced call gets past the equality test to
    // repaint and notify.
    SetSelectedSize(m_szSelected, TRUE);
}

CSize CXTPControlSelector::GetSize(CDC* /*pDC*/)
{
    return CSize(m_szGrid.cx * m_szItem.cx, m_szGrid.cy * m_szItem.cy);
}

void CXTPControlSelector::Draw(CDC* pDC)
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    if (!pPaintManager)
        return;
    const CRect rc = GetRect();
    const int w = m_szItem.cx, h = m_szItem.cy;
    for (int x = 0; x < m_szGrid.cx; ++x)
    {
        for (int y = 0; y < m_szGrid.cy; ++y)
        {
            // One pixel stays free on each side: with 28-pixel cells the first spans 1 to 27 from
            // the left edge and the second 29 to 55.
            const CRect rcItem(rc.left + x * w + 1, rc.top + y * h + 1, rc.left + (x + 1) * w - 1,
                               rc.top + (y + 1) * h - 1);
            const BOOL bSelected = x < m_szSelected.cx && y < m_szSelected.cy;
            pDC->FillSolidRect(rcItem, pPaintManager->GetColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            const COLORREF clrText = pPaintManager->GetColor(bSelected ? COLOR_HIGHLIGHTTEXT : 46);
            pDC->Draw3dRect(rcItem, pPaintManager->GetColor(43), pPaintManager->GetColor(43));
            DrawItem(pDC, rcItem, clrText);
        }
    }
}

void CXTPControlSelector::DrawItem(CDC* /*pDC*/, CRect /*rcItem*/, COLORREF /*clrText*/) {}

void CXTPControlSelector::SetSelectedSize(CSize sz, BOOL bForce)
{
    if (sz == m_szSelected && !bForce)
        return;
    // Stored before the notification, so that a site reading GetSelectedSize in answer gets the
    // new size.
    m_szSelected = sz;
    RedrawParent(FALSE);
    NotifySite(XTP_SN_SELECTORSIZECHANGED);
}

void CXTPControlSelector::OnMouseMove(CPoint point)
{
    const CRect rc = GetRect();
    // With 28-pixel cells and the pointer 30 past the left edge, the edges at 0 and 28 lie before
    // it and two columns count; on the edge itself none does.
    CSize sz(0, 0);
    // The cells whose left (top) edge lies before the pointer.
    for (int x = 0; x < m_szGrid.cx && rc.left + x * m_szItem.cx < point.x; ++x)
        ++sz.cx;
    for (int y = 0; y < m_szGrid.cy && rc.top + y * m_szItem.cy < point.y; ++y)
        ++sz.cy;
    SetSelectedSize(sz);
}

void CXTPControlSelector::OnSetSelected(int bSelected)
{
    CXTPControl::OnSetSelected(bSelected);
    // GetKeyState is negative while the button is down, so only losing the selection during a drag
    // goes on from here.
    if (bSelected || ::GetKeyState(VK_LBUTTON) >= 0 || !m_pParent || !m_pParent->GetSafeHwnd())
        return;

    // Left with the button held: the grid grows towards the pointer.
    CPoint pt;
    ::GetCursorPos(&pt);
    m_pParent->ScreenToClient(&pt);
    const CRect rc = GetRect();
    if (pt.x <= rc.left && pt.y <= rc.top)
        return;
    CSize szGrid = m_szGrid;
    // A pointer 150 past the left edge of 28-pixel cells asks for 150 / 28 + 1 = 6 columns, capped
    // by m_szItemsMax; the outer max keeps the grid from shrinking.
    if (pt.x > rc.left)
        szGrid.cx = std::max((int)szGrid.cx, std::min((pt.x - rc.left) / CellWidth() + 1, (int)m_szItemsMax.cx));
    if (pt.y > rc.top)
        szGrid.cy = std::max((int)szGrid.cy, std::min((pt.y - rc.top) / CellHeight() + 1, (int)m_szItemsMax.cy));
    if (szGrid == m_szGrid)
    {
        SetSelectedSize(CSize(0, 0));
        return;
    }
    m_szGrid = szGrid;
    SetSelectedSize(m_szSelected, TRUE);
    // Without the flag, an OnBeforeLayout during this layout would put the grid back to
    // m_szItemsCount.
    m_bKeepGrid = TRUE;
    m_pParent->OnRecalcLayout();
    m_bKeepGrid = FALSE;
    // Recounts against the enlarged grid, so that the new cells up to the pointer are highlighted
    // too.
    OnMouseMove(pt);
}

void CXTPControlSelector::OnLButtonUp(CPoint /*point*/)
{
    if (m_szSelected.cx <= 0 || m_szSelected.cy <= 0)
        return;
    // Set before OnExecute, so that a handler can read it; the next layout clears m_szSelected but
    // not this.
    m_szChosen = m_szSelected;
    OnExecute();
}

void CXTPControlSelector::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPControl::DoPropExchange(pPX);
    XTPPropExchangeSize(pPX, "ItemsCount", &m_szItemsCount, CSize(0, 0));
    XTPPropExchangeSize(pPX, "ItemsMax", &m_szItemsMax, CSize(0, 0));
    XTPPropExchangeSize(pPX, "ItemSize", &m_szItem, CSize(0, 0));
    if (pPX->IsLoading())
    {
        // After loading, a side of the grid is at most 256 * 4096 = 1048576, which an int holds
        // easily.
        m_szItemsCount = Bounded(m_szItemsCount, kMaxItems);
        m_szItemsMax = Bounded(m_szItemsMax, kMaxItems);
        m_szItem = Bounded(m_szItem, kMaxItemSize);
        m_szGrid = m_szItemsCount;
    }
}

void CXTPControlSelector::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControl::Copy(pControl, bRecursive);
    if (auto* pSelector = DYNAMIC_DOWNCAST(CXTPControlSelector, pControl); pSelector && pSelector != this)
    {
        m_szItemsCount = pSelector->m_szItemsCount;
        m_szItemsMax = pSelector->m_szItemsMax;
        m_szItem = pSelector->m_szItem;
        m_szGrid = pSelector->m_szGrid;
    }
}
