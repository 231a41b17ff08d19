// The tree-list's header: owner-drawn columns with a margin on both sides, the sort direction of a
// column shown by an image of the sort-mark list, and columns that can be fitted to the parent's
// width.
#pragma once

#include "platform/framework/Afx.h"

class CNewHeaderCtrl : public CHeaderCtrl
{
public:
    // Sort states of a column.
    enum
    {
        sortNone = -1,
        sortAscending = 0,
        sortDescending = 1
    };

    CNewHeaderCtrl();

    // The list whose image 0 marks an ascending and image 1 a descending column (not owned).
    void SetSortImageList(CImageList* pImageList) { m_pImageList = pImageList; }
    CImageList* GetSortImageList() const { return m_pImageList; }
    // -1 when the column has no state stored.
    int GetSortState(int nColumn) const;
    // Stores the state, makes the column owner-drawn and repaints.
    void SetSortState(int nColumn, int nState);
    // While set, FitColumnsToWidth scales the columns to the parent's width.
    void SetFitToParent(BOOL bFit) { m_bFitToParent = bFit; }
    BOOL GetFitToParent() const { return m_bFitToParent; }
    // Scales the widths of every column but nSkipColumn (-1: none) so that they fill the parent's
    // client width, less nSkipWidth when a column is skipped.
    void FitColumnsToWidth(int nSkipColumn, int nSkipWidth);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CImageList* m_pImageList = nullptr;
    CMap<int, int, int, int> m_mapSortStates;
    BOOL m_bFitToParent = FALSE;
};
