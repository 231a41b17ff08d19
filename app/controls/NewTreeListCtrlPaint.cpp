// The tree-list's painting: the tree view draws its lines, buttons and column-0 labels into an
// off-screen bitmap, shifted by the horizontal offset; then every visible row gets its further
// columns drawn under the header's columns, in the item's colour and weight, with the selection
// in the highlight colours and the focus rectangle on the caret's row.
#include "app/controls/NewTreeListCtrl.h"

// Reporting the background as erased keeps Windows from clearing the window first, which would
// flash before the finished bitmap is copied over it.
BOOL CNewTreeListCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE; // everything is painted in OnPaint
}

// Gives the client x at which column 0 ends. With no columns or no header it answers the client's
// right edge, so column 0 then takes the whole width.
int CNewTreeListCtrl::FirstColumnRight() const
{
    CRect rc;
    if (m_nColumns == 0 || !m_wndHeader.m_hWnd || !m_wndHeader.GetItemRect(0, &rc))
    {
        GetClientRect(&rc);
        return rc.right;
    }
    // The header is a separate window that moves with the horizontal scroll, so mapping its
    // rectangle into the tree's coordinates already includes the offset. Nobody should subtract
    // m_nOffset again.
    m_wndHeader.MapWindowPoints(const_cast<CNewTreeListCtrl*>(this), &rc);
    return rc.right;
}

void CNewTreeListCtrl::OnPaint()
{
    CPaintDC dc(this);
    PaintInto(&dc);
}

LRESULT CNewTreeListCtrl::OnPrintClient(WPARAM wParam, LPARAM)
{
    if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
        PaintInto(pDC);
    return 0;
}

void CNewTreeListCtrl::PaintInto(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // A zero-sized client has no bitmap to draw into. For OnPaint the CPaintDC has already
    // validated the window, so returning here causes no repeated paint messages.
    if (rcClient.IsRectEmpty())
        return;
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(pDC, rcClient.Width(), rcClient.Height());
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    const COLORREF crBack = GetBkColor() == CLR_NONE ? ::GetSysColor(COLOR_WINDOW) : GetBkColor();
    memDC.FillSolidRect(rcClient, crBack);

    // The tree view paints into the device context passed in wParam. With an offset of 30, a label
    // at x 40 lands at x 10 in the bitmap. The origin must be back at 0 before PaintColumns, whose
    // coordinates come from the header and are already shifted.
    memDC.SetViewportOrg(-m_nOffset, 0);
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(memDC.m_hDC), 0);
    memDC.SetViewportOrg(0, 0);
    PaintColumns(&memDC, rcClient);

    pDC->BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &memDC, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory DC before its destructor runs, because GDI does not
    // delete a bitmap that is still selected.
    memDC.SelectObject(pOldBitmap);
}

void CNewTreeListCtrl::PaintColumns(CDC* pDC, const CRect& rcClient)
{
    const COLORREF crBack = GetBkColor() == CLR_NONE ? ::GetSysColor(COLOR_WINDOW) : GetBkColor();
    const int firstRight = FirstColumnRight();
    if (firstRight >= rcClient.right && m_nColumns <= 1)
        return;

    CFont* pFont = GetFont();
    HFONT hFont =
        pFont ? static_cast<HFONT>(pFont->GetSafeHandle()) : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    // The bold font is derived from the tree's font and kept between paints; it is rebuilt only
    // when the tree's font handle differs from the one it was made from.
    if (m_hBoldOf != hFont)
    {
        LOGFONT lf = {};
        ::GetObject(hFont, sizeof lf, &lf);
        lf.lfWeight = FW_BOLD;
        m_fontBold.DeleteObject();
        m_fontBold.CreateFontIndirect(&lf);
        m_hBoldOf = hFont;
    }

    // The columns' spans in client coordinates, as the header shows them.
    std::vector<CRect> columns(m_nColumns);
    for (int c = 0; c < m_nColumns; ++c)
    {
        m_wndHeader.GetItemRect(c, &columns[c]);
        m_wndHeader.MapWindowPoints(this, &columns[c]);
    }

    const int nSaved = pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    const bool focused = ::GetFocus() == m_hWnd;
    const HTREEITEM hCaret = GetSelectedItem();
    const UINT nRows = GetVisibleCount() + 1; // and the row cut off at the bottom
    HTREEITEM hItem = GetFirstVisibleItem();
    for (UINT row = 0; hItem && row < nRows; ++row, hItem = GetNextVisibleItem(hItem))
    {
        CRect rcRow;
        if (!GetItemRect(hItem, &rcRow, FALSE))
            continue;
        // Clearing everything right of column 0 also wipes the parts of long labels that the tree
        // view drew beyond that column.
        CRect rcRest(firstRight, rcRow.top, rcClient.right, rcRow.bottom);
        pDC->FillSolidRect(rcRest, crBack);

        // A row without a record keeps the default text colour and normal font, and gets no
        // further columns.
        const TreeListItemRecord* pRecord = GetItemRecord(hItem);
        const bool selected = (GetItemState(hItem, TVIS_SELECTED) & TVIS_SELECTED) != 0;
        COLORREF crText = pRecord ? pRecord->m_crText : ::GetSysColor(COLOR_WINDOWTEXT);
        // An unfocused selection shows in the button colour, and only if the style asks for it;
        // otherwise the row looks unselected.
        if (selected && (focused || (GetStyle() & TVS_SHOWSELALWAYS)))
        {
            pDC->FillSolidRect(rcRest, ::GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
            crText = ::GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        }
        pDC->SetTextColor(crText);
        ::SelectObject(pDC->m_hDC,
                       pRecord && pRecord->m_bBold ? static_cast<HFONT>(m_fontBold.GetSafeHandle()) : hFont);

        for (int c = 1; c < m_nColumns && pRecord; ++c)
        {
            CRect rcText(columns[c].left, rcRow.top, columns[c].right, rcRow.bottom);
            // Columns of zero width and those scrolled fully out of view are skipped before any
            // text is fetched or measured.
            if (rcText.right <= rcText.left || rcText.right <= 0 || rcText.left >= rcClient.right)
                continue;
            const CString text = FitTextToWidth(pRecord->GetColumnText(c), pDC, rcText.Width());
            const int align = GetColumnAlign(c);
            rcText.DeflateRect(4, 0);
            pDC->DrawText(text, rcText,
                          DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX |
                              (align == 1   ? DT_RIGHT
                               : align == 2 ? DT_CENTER
                                            : DT_LEFT));
        }
        if (hItem == hCaret && focused)
            pDC->DrawFocusRect(rcRest);
    }
    // This also deselects m_fontBold, which a later paint may delete and rebuild.
    pDC->RestoreDC(nSaved);
}
