// The push button: its content inside the padding and a 4-pixel edge, drawn with the visual style
// of buttons, with its own background and edges made from its colour, or in the classic raised look.
#pragma once

#include "toolkit/markup/controls/XTPMarkupButtonBase.h"

class CXTPMarkupButton : public CXTPMarkupButtonBase
{
    DECLARE_MARKUPCLASS(CXTPMarkupButton)

public:
    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;
    CSize ArrangeOverride(CSize szFinalSize) override;

protected:
    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    void OnRenderFocusVisual(CXTPMarkupDrawingContext* pDC) override;
};

// Shared by the buttons: the padding's horizontal (cx) and vertical (cy) sums.
CSize XTPMarkupPaddingSize(const CXTPMarkupThickness* pPadding);
// A focus rectangle in white on black, as the buttons draw it.
void XTPMarkupDrawFocusRect(CXTPMarkupDrawingContext* pDC, const CRect& rc);
