// A panel of rows and columns whose sizes are fixed, fit their content or share the room left in
// star proportions, within their limits; children name their cell and span with the attached
// Column, Row, ColumnSpan and RowSpan.
#pragma once

#include "toolkit/markup/panels/XTPMarkupPanel.h"

#include <vector>

class CXTPMarkupDefinitionBase;
class CXTPMarkupColumnDefinitionCollection;
class CXTPMarkupRowDefinitionCollection;

class CXTPMarkupGrid : public CXTPMarkupPanel
{
    DECLARE_MARKUPCLASS(CXTPMarkupGrid)

public:
    CXTPMarkupGrid();

protected:
    ~CXTPMarkupGrid() override;

public:
    CXTPMarkupColumnDefinitionCollection* GetColumnDefinitions() const { return m_pColumnDefinitions; }
    CXTPMarkupRowDefinitionCollection* GetRowDefinitions() const { return m_pRowDefinitions; }

    // ColumnDefinitions and RowDefinitions take a collection of their own type only, checked before
    // any conversion: "CXTPMarkupColumnDefinitionCollection class expected" (or the row form).
    void SetPropertyObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupDependencyProperty* pProperty,
                           CXTPMarkupObject* pValue) override;

    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;
    CSize ArrangeOverride(CSize szFinalSize) override;

    // The definitions the last measure used (the collection's, or one default 1* definition), with
    // their minimum sizes, final sizes (size cache) and final offsets. Null out of range.
    int GetEffectiveColumnCount() const { return (int)m_arrColumns.size(); }
    int GetEffectiveRowCount() const { return (int)m_arrRows.size(); }
    CXTPMarkupDefinitionBase* GetEffectiveColumn(int nIndex) const;
    CXTPMarkupDefinitionBase* GetEffectiveRow(int nIndex) const;

    // Attached, read from the children: Column and Row (unset 0; clamped to the grid's definitions,
    // a negative index to 0), ColumnSpan and RowSpan (unset or below 1 read as 1). Changing one on a
    // child of a grid measures the grid again.
    static CXTPMarkupDependencyProperty* m_pColumnProperty;
    static CXTPMarkupDependencyProperty* m_pRowProperty;
    static CXTPMarkupDependencyProperty* m_pColumnSpanProperty;
    static CXTPMarkupDependencyProperty* m_pRowSpanProperty;
    static CXTPMarkupDependencyProperty* m_pColumnDefinitionsProperty;
    static CXTPMarkupDependencyProperty* m_pRowDefinitionsProperty;

private:
    typedef std::vector<CXTPMarkupDefinitionBase*> CDefinitions;

    // One child's place; the spans' size types are the OR of their definitions'.
    struct CCell
    {
        int nColumn = 0, nRow = 0, nColumnSpan = 1, nRowSpan = 1;
        int nSizeTypeU = 0, nSizeTypeV = 0;
        BOOL bValid = FALSE; // FALSE for a null child
    };

    static void RegisterMarkupClass();
    static void OnCellAttachedChanged(CXTPMarkupObject* pObject, struct CXTPMarkupPropertyChangedEventArgs* pArgs);

    // The effective definitions are held with a reference each until the next measure.
    void SetEffectiveDefinitions(CDefinitions& arrTarget, CXTPMarkupCollection* pCollection, BOOL bColumns);
    void ReleaseEffectiveDefinitions();
    static void InitializeDefinitions(CDefinitions& arrDefinitions, BOOL bTreatStarAsAuto);
    void BuildCells();
    void MeasureCell(CXTPMarkupDrawingContext* pDC, int nCell, BOOL bForceInfinityV);
    void MeasureCellsGroup(CXTPMarkupDrawingContext* pDC, const std::vector<int>& arrGroup, BOOL bIgnoreU,
                           BOOL bForceInfinityV, BOOL bIgnoreV);
    static void EnsureMinSize(CDefinitions& arrDefinitions, int nStart, int nCount, int nRequested);
    static void ResolveStar(CDefinitions& arrDefinitions, double dAvailable);
    static void SetFinalSize(CDefinitions& arrDefinitions, int nFinalSize);

    CXTPMarkupColumnDefinitionCollection* m_pColumnDefinitions;
    CXTPMarkupRowDefinitionCollection* m_pRowDefinitions;

    CDefinitions m_arrColumns, m_arrRows;
    std::vector<CCell> m_arrCells; // one per child, by index
    std::vector<int> m_arrGroups[4];
    BOOL m_bHasStarCellsU = FALSE, m_bHasStarCellsV = FALSE, m_bHasGroup3CellsInAutoRows = FALSE;
};
