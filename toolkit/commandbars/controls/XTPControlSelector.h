// CXTPControlSelector: a grid of cells chosen by pointing, as for the size of a new table. Moving
// over it highlights the cells up to the pointer and tells the site (notification 4102); dragging
// past its edge with the button held grows the grid up to its maximum; releasing executes with the
// chosen columns and rows.
#pragma once

#include "toolkit/commandbars/controls/XTPControl.h"

class CXTPPropExchange;

// The selector's highlighted size changed (GetSelectedSize).
#define XTP_SN_SELECTORSIZECHANGED 4102

class CXTPControlSelector : public CXTPControl
{
    DECLARE_SERIAL(CXTPControlSelector)

public:
    CXTPControlSelector();

    // Columns and rows shown before the grid grows; the most it grows to; a cell's size.
    CSize GetItemsCount() const { return m_szItemsCount; }
    void SetItemsCount(CSize sz) { m_szItemsCount = sz; }
    CSize GetItemsMax() const { return m_szItemsMax; }
    void SetItemsMax(CSize sz) { m_szItemsMax = sz; }
    CSize GetItemSize() const { return m_szItem; }
    void SetItemSize(CSize sz) { m_szItem = sz; }
    // The highlighted columns and rows; the grid shown now; the selection when it last executed.
    CSize GetSelectedSize() const { return m_szSelected; }
    CSize GetGridSize() const { return m_szGrid; }
    CSize GetChosenSize() const { return m_szChosen; }

    void OnBeforeLayout(DWORD dwMode) override;
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnMouseMove(CPoint point) override;
    void OnSetSelected(int bSelected) override;
    void OnLButtonUp(CPoint point) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;

    // Draws what a cell shows over its fill (nothing here).
    virtual void DrawItem(CDC* pDC, CRect rcItem, COLORREF clrText);

protected:
    // Stores a changed (or forced) selection, redraws and tells the site.
    void SetSelectedSize(CSize sz, BOOL bForce = FALSE);
    // A cell's width and height for the divisions: at least 1.
    int CellWidth() const;
    int CellHeight() const;

    CSize m_szItemsCount{5, 4};
    CSize m_szItemsMax{12, 12};
    CSize m_szSelected{0, 0};
    CSize m_szItem{28, 28};
    CSize m_szChosen{0, 0};
    CSize m_szGrid{0, 0};
    BOOL m_bKeepGrid = FALSE;
};
