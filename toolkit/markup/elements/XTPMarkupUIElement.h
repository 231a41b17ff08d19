// The layout protocol: Measure asks an element what size it wants in the space offered, Arrange gives
// it its rectangle; both are cached, and invalidations run them again from the element, climbing to
// the visual parent while the wanted size changes.
#pragma once

#include "toolkit/markup/elements/XTPMarkupVisual.h"

class CXTPMarkupUIElement : public CXTPMarkupVisual
{
    DECLARE_MARKUPCLASS(CXTPMarkupUIElement)

public:
    enum Visibility
    {
        visibilityVisible = 0,
        visibilityHidden = 1,   // keeps its space
        visibilityCollapsed = 2 // takes none
    };

    CXTPMarkupUIElement();

    // Runs MeasureCore unless the same space was offered last time, nothing was invalidated and the
    // context is not device-dependent.
    void Measure(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize);
    // Runs ArrangeCore when the rectangle changed or the element was invalidated; an element never
    // measured is measured in the rectangle's size first.
    void Arrange(CRect rcFinalRect);

    // Arranges the element again in its rectangle and repaints it.
    virtual void InvalidateArrange();
    // Repaints the element's rectangle in the host window.
    virtual void InvalidateVisual();
    // Measures again; a changed size climbs to the visual parent, and at the root the whole host
    // window is laid out again.
    virtual void InvalidateMeasure();

    // Hidden and collapsed elements clip everything.
    BOOL GetLayoutClip(CRect& rcClip) const override;

    CSize GetDesiredSize() const { return m_szDesiredSize; }
    CRect GetFinalRect() const { return m_rcFinalRect; }
    int GetVisibility() const;
    BOOL GetClipToBounds() const;

    static CXTPMarkupDependencyProperty* m_pClipToBoundsProperty;
    static CXTPMarkupDependencyProperty* m_pVisibilityProperty;
    static CXTPMarkupDependencyProperty* m_pFocusableProperty;
    static CXTPMarkupDependencyProperty* m_pIsEnabledProperty;

protected:
    // Stores the rectangle's size as the render size.
    virtual void ArrangeCore(CRect rcFinalRect);
    // (0, 0) here.
    virtual CSize MeasureCore(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize);
    virtual void InvalidateMeasureOverride(CXTPMarkupDrawingContext* pDC);

    CSize m_szDesiredSize;
    CRect m_rcFinalRect;
    BOOL m_bMeasureDirty = FALSE;
    BOOL m_bNeverMeasured = TRUE;
    CSize m_szAvailableSize;
    BOOL m_bArrangeDirty = FALSE;
    BOOL m_bNeverArranged = TRUE;
    BOOL m_bArrangeInProgress = FALSE;
    BOOL m_bMeasureInProgress = FALSE;

private:
    static void RegisterMarkupClass();
};
