// The base of every laid-out element: margins, explicit, minimum and maximum sizes, alignment in the
// space given, layout clipping, and property changes turned into the invalidations they call for.
// Derived classes implement MeasureOverride and ArrangeOverride only.
#pragma once

#include "toolkit/markup/elements/XTPMarkupUIElement.h"

#include <climits>

class CXTPMarkupThickness;

class CXTPMarkupFrameworkElement : public CXTPMarkupUIElement
{
    DECLARE_MARKUPCLASS(CXTPMarkupFrameworkElement)

public:
    enum HorizontalAlignment
    {
        horizontalLeft = 0,
        horizontalCenter = 1,
        horizontalRight = 2,
        horizontalStretch = 3
    };
    enum VerticalAlignment
    {
        verticalTop = 0,
        verticalCenter = 1,
        verticalBottom = 2,
        verticalStretch = 3
    };

    CXTPMarkupFrameworkElement();

    // The content's wanted size in the space left inside margins and limits; (0, 0) here.
    virtual CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize);
    // Arranges the content in the final size and answers the size it takes; the final size here.
    virtual CSize ArrangeOverride(CSize szFinalSize);

    // The value, Stretch when unset.
    int GetHorizontalAlignment() const;
    int GetVerticalAlignment() const;
    // The margin (the shared zero thickness when unset).
    CXTPMarkupThickness* GetMargin() const;

    // The four limits from Width, Height and the Min and Max properties. An unset size, and the
    // infinite value that "Auto" gives, counts as none.
    void UpdateLimits();
    // Where ink of the given size sits in the client by the alignments; a Stretch element larger
    // than its client sits at the left (top).
    CPoint ComputeAlignmentOffset(CSize szClient, CSize szInk) const;

    BOOL GetLayoutClip(CRect& rcClip) const override;
    // The change, the triggers, then measure, arrange and repaint as the metadata asks.
    void OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                           CXTPMarkupObject* pNewValue) override;

    // Set when the content does not fit its space or its limits.
    BOOL IsClipped() const { return m_bNeedsClipBounds; }

    static CXTPMarkupDependencyProperty* m_pMarginProperty;
    static CXTPMarkupDependencyProperty* m_pHorizontalAlignmentProperty;
    static CXTPMarkupDependencyProperty* m_pVerticalAlignmentProperty;
    static CXTPMarkupDependencyProperty* m_pWidthProperty;
    static CXTPMarkupDependencyProperty* m_pHeightProperty;
    static CXTPMarkupDependencyProperty* m_pMinWidthProperty;
    static CXTPMarkupDependencyProperty* m_pMinHeightProperty;
    static CXTPMarkupDependencyProperty* m_pMaxWidthProperty;
    static CXTPMarkupDependencyProperty* m_pMaxHeightProperty;
    static CXTPMarkupDependencyProperty* m_pTagProperty;

protected:
    CSize MeasureCore(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;
    void ArrangeCore(CRect rcFinalRect) override;

    BOOL m_bNeedsClipBounds = FALSE;
    CSize m_szUnclippedDesiredSize;
    BOOL m_bUnclippedDesiredSize = FALSE;
    int m_nMaxHeight = INT_MAX;
    int m_nMinHeight = 0;
    int m_nMaxWidth = INT_MAX;
    int m_nMinWidth = 0;

private:
    static void RegisterMarkupClass();
};
