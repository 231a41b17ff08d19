// The radio button: a round mark left of its content; checking it unchecks the other radio buttons
// among the visual children of its parent (there are no group names), and clicking a checked one
// leaves it checked.
#pragma once

#include "toolkit/markup/controls/XTPMarkupToggleButton.h"

class CXTPMarkupRadioButton : public CXTPMarkupToggleButton
{
    DECLARE_MARKUPCLASS(CXTPMarkupRadioButton)

public:
    // At least 13 high, with content or without.
    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;
    CSize ArrangeOverride(CSize szFinalSize) override;

protected:
    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    void OnRenderFocusVisual(CXTPMarkupDrawingContext* pDC) override;
    void OnToggle() override;
    void OnChecked(CXTPMarkupRoutedEventArgs* pArgs) override;
};
