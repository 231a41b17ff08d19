// A frame, a background and padding around one child.
#pragma once

#include "toolkit/markup/panels/XTPMarkupDecorator.h"

class CXTPMarkupBrush;
class CXTPMarkupThickness;

class CXTPMarkupBorder : public CXTPMarkupDecorator
{
    DECLARE_MARKUPCLASS(CXTPMarkupBorder)

public:
    CXTPMarkupBorder();

    CXTPMarkupBrush* GetBackground() const;
    CXTPMarkupBrush* GetBorderBrush() const;
    // The shared zero thickness when unset.
    CXTPMarkupThickness* GetBorderThickness() const;
    CXTPMarkupThickness* GetPadding() const;

    // The child's size plus the frame and the padding; the frame and padding alone without one.
    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;
    // The child inside the frame and the padding.
    CSize ArrangeOverride(CSize szFinalSize) override;

    static CXTPMarkupDependencyProperty* m_pBackgroundProperty;
    static CXTPMarkupDependencyProperty* m_pPaddingProperty;
    static CXTPMarkupDependencyProperty* m_pBorderThicknessProperty;
    static CXTPMarkupDependencyProperty* m_pBorderBrushProperty;

protected:
    // The frame's four bands (corners painted twice), then the background inside them only.
    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    // The border itself only where it paints a background.
    CXTPMarkupInputElement* HitTestCore(CPoint point) override;

private:
    static void RegisterMarkupClass();
};
