// The check box: a 13-pixel mark left of its content, checked, unchecked or indeterminate.
#pragma once

#include "toolkit/markup/controls/XTPMarkupToggleButton.h"

class CXTPMarkupCheckBox : public CXTPMarkupToggleButton
{
    DECLARE_MARKUPCLASS(CXTPMarkupCheckBox)

public:
    // Without content only the vertical padding high.
    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;
    CSize ArrangeOverride(CSize szFinalSize) override;

protected:
    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    void OnRenderFocusVisual(CXTPMarkupDrawingContext* pDC) override;
};
