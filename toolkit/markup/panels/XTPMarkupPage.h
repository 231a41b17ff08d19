// The usual root of a mark-up text: one child that gets the page's whole size. The page itself is
// never hit by the mouse, only its content.
#pragma once

#include "toolkit/markup/panels/XTPMarkupDecorator.h"

class CXTPMarkupPage : public CXTPMarkupDecorator
{
    DECLARE_MARKUPCLASS(CXTPMarkupPage)

public:
    CXTPMarkupPage();

    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;
    CSize ArrangeOverride(CSize szFinalSize) override;

protected:
    CXTPMarkupInputElement* HitTestCore(CPoint point) override;
};
