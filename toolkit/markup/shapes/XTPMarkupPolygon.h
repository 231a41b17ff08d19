// Figures through a list of points: the point collection written as text ("0,0 10,20" or any mix of
// commas and spaces), the closed polygon and the open polyline, which can be stretched over its
// render size.
#pragma once

#include "toolkit/markup/shapes/XTPMarkupShape.h"

#include <vector>

class CXTPMarkupPointCollection : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupPointCollection)

public:
    CXTPMarkupPointCollection() = default;
    explicit CXTPMarkupPointCollection(std::vector<POINT> arrPoints);

    // Only from a string: pairs of whole numbers (an optional "-", 32-bit) each ended by one space
    // or comma, spaces between pairs; an empty text is an empty collection. Anything else, a
    // number beyond 32 bits or an x without its y gives null.
    CXTPMarkupObject* ConvertFrom(CXTPMarkupObject* pObject) const override;

    const std::vector<POINT>& GetPoints() const { return m_arrPoints; }
    // Left and top stay 0; right and bottom are the largest x and y, never below 0.
    const CRect& GetBounds() const { return m_rcBounds; }

private:
    std::vector<POINT> m_arrPoints;
    CRect m_rcBounds;
};

class CXTPMarkupPolygon : public CXTPMarkupShape
{
    DECLARE_MARKUPCLASS(CXTPMarkupPolygon)

public:
    CXTPMarkupPointCollection* GetPoints() const;
    // The points' bounds; (0, 0) without points.
    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;

    static CXTPMarkupDependencyProperty* m_pPointsProperty;

protected:
    void OnRender(CXTPMarkupDrawingContext* pDC) override;

private:
    static void RegisterMarkupClass();
};

class CXTPMarkupPolyline : public CXTPMarkupShape
{
    DECLARE_MARKUPCLASS(CXTPMarkupPolyline)

public:
    CXTPMarkupPointCollection* GetPoints() const;
    // The points' bounds, plus the stroke thickness with a stroke.
    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;

    static CXTPMarkupDependencyProperty* m_pPointsProperty;

protected:
    // Any Stretch but None scales both axes to the render size on their own.
    void OnRender(CXTPMarkupDrawingContext* pDC) override;

private:
    static void RegisterMarkupClass();
};
