// A panel that places its children one after another in rows (the default) or columns, starting a
// new line where the next child does not fit; ItemWidth and ItemHeight give every child a cell of
// that size.
#pragma once

#include "toolkit/markup/panels/XTPMarkupPanel.h"

class CXTPMarkupWrapPanel : public CXTPMarkupPanel
{
    DECLARE_MARKUPCLASS(CXTPMarkupWrapPanel)

public:
    CXTPMarkupWrapPanel();

    // Horizontal when unset (the stack panel's enumeration).
    int GetOrientation() const;

    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;
    CSize ArrangeOverride(CSize szFinalSize) override;

    static CXTPMarkupDependencyProperty* m_pOrientationProperty;
    static CXTPMarkupDependencyProperty* m_pItemWidthProperty;
    static CXTPMarkupDependencyProperty* m_pItemHeightProperty;

private:
    static void RegisterMarkupClass();
    // The item's size: ItemWidth and ItemHeight where set (below 0 reads as 0), else its desired
    // size.
    CSize GetItemSize(CXTPMarkupUIElement* pChild) const;
    // ItemWidth or ItemHeight, or -1 when unset.
    int GetItemLength(CXTPMarkupDependencyProperty* pProperty) const;
    // Arranges the children [nFirst, nEnd) as one line at nOffset across, nThickness thick.
    void ArrangeLine(int nFirst, int nEnd, BOOL bHorizontal, int nOffset, int nThickness);
};
