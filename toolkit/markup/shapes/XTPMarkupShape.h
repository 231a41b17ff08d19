// Vector shapes drawn with GDI in the element's own coordinates: the shape base with its fill and
// stroke, the rectangle, the ellipse and the line. Pens and solid brushes take a brush's single
// colour, so only the rectangle draws a gradient; the others draw it black.
#pragma once

#include "toolkit/markup/elements/XTPMarkupFrameworkElement.h"

class CXTPMarkupBrush;

class CXTPMarkupShape : public CXTPMarkupFrameworkElement
{
    DECLARE_MARKUPCLASS(CXTPMarkupShape)

public:
    enum Stretch
    {
        stretchNone = 0,
        stretchFill = 1,
        stretchUniform = 2,
        stretchUniformToFill = 3
    };

    CXTPMarkupBrush* GetFill() const;
    CXTPMarkupBrush* GetStroke() const;
    // StrokeThickness, 1 when unset.
    int GetStrokeThickness() const;
    int GetStretch() const;

    static CXTPMarkupDependencyProperty* m_pFillProperty;
    static CXTPMarkupDependencyProperty* m_pStrokeProperty;
    static CXTPMarkupDependencyProperty* m_pStrokeThicknessProperty;
    static CXTPMarkupDependencyProperty* m_pStretchProperty;

protected:
    // The width of the GDI pen: the stroke thickness with a stroke, else 0.
    int GetPenThickness() const;

    // The pen (and, with bFill, the brush) of the shape selected into the context's DC while it
    // lives; the created ones are deleted after the old ones are back.
    class CGdiSelection
    {
    public:
        CGdiSelection(CXTPMarkupDrawingContext* pDC, const CXTPMarkupShape* pShape, BOOL bFill);
        ~CGdiSelection();
        CGdiSelection(const CGdiSelection&) = delete;
        CGdiSelection& operator=(const CGdiSelection&) = delete;

    private:
        HDC m_hDC;
        HPEN m_hPen = NULL;
        HBRUSH m_hBrush = NULL;
        HGDIOBJ m_hOldPen = NULL;
        HGDIOBJ m_hOldBrush = NULL;
    };

private:
    static void RegisterMarkupClass();
};

class CXTPMarkupRectangle : public CXTPMarkupShape
{
    DECLARE_MARKUPCLASS(CXTPMarkupRectangle)

protected:
    // The fill, then the stroke as four bands, each through the brush itself.
    void OnRender(CXTPMarkupDrawingContext* pDC) override;
};

class CXTPMarkupEllipse : public CXTPMarkupShape
{
    DECLARE_MARKUPCLASS(CXTPMarkupEllipse)

protected:
    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    // Inside the ellipse over the render size; an ellipse with a half of 0 counts everywhere.
    CXTPMarkupInputElement* HitTestCore(CPoint point) override;
};

class CXTPMarkupLine : public CXTPMarkupShape
{
    DECLARE_MARKUPCLASS(CXTPMarkupLine)

public:
    int GetX1() const;
    int GetY1() const;
    int GetX2() const;
    int GetY2() const;

    // To the larger end in each direction, plus the stroke thickness with a stroke.
    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;

    static CXTPMarkupDependencyProperty* m_pX1Property;
    static CXTPMarkupDependencyProperty* m_pY1Property;
    static CXTPMarkupDependencyProperty* m_pX2Property;
    static CXTPMarkupDependencyProperty* m_pY2Property;

protected:
    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    // Within half the thickness of the line (measured across it), inside its box widened by as much.
    CXTPMarkupInputElement* HitTestCore(CPoint point) override;

private:
    static void RegisterMarkupClass();
};

// A 64-bit result brought into 32 bits.
int XTPMarkupClampToInt(long long nValue);
