// A panel that places each child at the position its attached Left, Top, Right and Bottom give, in
// its desired size; the canvas itself asks for no room.
#pragma once

#include "toolkit/markup/panels/XTPMarkupPanel.h"

class CXTPMarkupCanvas : public CXTPMarkupPanel
{
    DECLARE_MARKUPCLASS(CXTPMarkupCanvas)

public:
    CXTPMarkupCanvas();

    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;
    // Left wins over Right, Top over Bottom; a child with neither stands at 0.
    CSize ArrangeOverride(CSize szFinalSize) override;

    // Attached, read from the children. They carry no layout flags: changing one does not by
    // itself arrange the child again.
    static CXTPMarkupDependencyProperty* m_pTopProperty;
    static CXTPMarkupDependencyProperty* m_pRightProperty;
    static CXTPMarkupDependencyProperty* m_pLeftProperty;
    static CXTPMarkupDependencyProperty* m_pBottomProperty;

private:
    static void RegisterMarkupClass();
};
