// A drawn box: its place in the visual parent, the size the last arrangement gave it, the bounds of
// its subtree, rendering through layout clips, and hit testing.
#pragma once

#include "toolkit/markup/elements/XTPMarkupInputElement.h"

class CXTPMarkupDrawingContext;

class CXTPMarkupVisual : public CXTPMarkupInputElement
{
    DECLARE_MARKUPCLASS(CXTPMarkupVisual)

public:
    // Draws the element and its visual children, in their order; a subtree whose bounds miss the
    // clip box is skipped.
    void Render(CXTPMarkupDrawingContext* pDC);
    // Later children (drawn over earlier ones) are asked first.
    CXTPMarkupInputElement* InputHitTest(CPoint point) override;

    virtual int GetVisualChildrenCount() const;
    virtual CXTPMarkupVisual* GetVisualChild(int nIndex) const;
    // TRUE with the rectangle to clip to, in the element's coordinates; FALSE here.
    virtual BOOL GetLayoutClip(CRect& rcClip) const;

protected:
    virtual void OnRender(CXTPMarkupDrawingContext* pDC);
    virtual void OnRenderFocusVisual(CXTPMarkupDrawingContext* pDC);
    // The element at a point inside its box; the element itself here.
    virtual CXTPMarkupInputElement* HitTestCore(CPoint point);

public:
    // The visual children are the logical ones.
    int GetLogicalChildrenCount() const override;
    CXTPMarkupObject* GetLogicalChild(int nIndex) const override;

    // Bounds of the visual descendants first, then the element's own.
    void UpdateBounds();
    // The nearest logical ancestor that is a visual.
    CXTPMarkupVisual* GetVisualParent() const;

    CPoint GetVisualOffset() const { return m_ptVisualOffset; }
    CSize GetRenderSize() const { return m_szRenderSize; }
    CRect GetBounds() const { return m_rcBoundRect; }

protected:
    CPoint m_ptVisualOffset;
    CSize m_szRenderSize;
    CRect m_rcBoundRect;
};
