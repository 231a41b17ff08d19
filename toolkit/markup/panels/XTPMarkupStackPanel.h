// A panel that stacks its children in one column (the default) or one row, each in its desired size
// along the stack and at least the panel's size across it.
#pragma once

#include "toolkit/markup/panels/XTPMarkupPanel.h"

class CXTPMarkupStackPanel : public CXTPMarkupPanel
{
    DECLARE_MARKUPCLASS(CXTPMarkupStackPanel)

public:
    enum Orientation
    {
        orientationHorizontal = 0,
        orientationVertical = 1
    };

    CXTPMarkupStackPanel();

    // Vertical when unset.
    int GetOrientation() const;

    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;
    CSize ArrangeOverride(CSize szFinalSize) override;

    static CXTPMarkupDependencyProperty* m_pOrientationProperty;

private:
    static void RegisterMarkupClass();
};
