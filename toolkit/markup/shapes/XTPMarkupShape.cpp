/*
 * Holds the fill, stroke, thickness and stretch that shapes share as dependency properties, and
 * draws the rectangle, the ellipse and the line. The RegisterMarkupClass functions set the static
 * property pointers; the getters read through them and put a default or null in place of an unset
 * value. Ellipse and line draw inside a CGdiSelection, which lends the DC a pen and brush and then
 * restores it, and have hit tests that follow their outline. The rectangle lets its brushes fill
 * plain rectangles instead, so it needs no pen.
 */
#include "toolkit/markup/shapes/XTPMarkupShape.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/values/XTPMarkupInt.h"

#include <algorithm>
#include <climits>
#include <cmath>

// These pointers are null until the RegisterMarkupClass of their class has run.
CXTPMarkupDependencyProperty* CXTPMarkupShape::m_pFillProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupShape::m_pStrokeProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupShape::m_pStrokeThicknessProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupShape::m_pStretchProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupLine::m_pX1Property = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupLine::m_pY1Property = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupLine::m_pX2Property = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupLine::m_pY2Property = nullptr;

// Rectangle and Ellipse pass no registration function: they add no properties and use those of
// CXTPMarkupShape.
IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupShape, CXTPMarkupFrameworkElement, &CXTPMarkupShape::RegisterMarkupClass)
IMPLEMENT_MARKUPCLASS(L"Rectangle", CXTPMarkupRectangle, CXTPMarkupShape, nullptr)
IMPLEMENT_MARKUPCLASS(L"Ellipse", CXTPMarkupEllipse, CXTPMarkupShape, nullptr)
IMPLEMENT_MARKUPCLASS(L"Line", CXTPMarkupLine, CXTPMarkupShape, &CXTPMarkupLine::RegisterMarkupClass)

int XTPMarkupClampToInt(long long nValue)
{
    return (int)std::clamp<long long>(nValue, INT_MIN, INT_MAX);
}

namespace
{

// Gives nUnset when the value is null or not a CXTPMarkupInt. This lets the integer properties
// register with a null default: the getters supply 1 for the thickness and 0 for a line's
// coordinates.
int IntValue(const CXTPMarkupObject* pObject, CXTPMarkupDependencyProperty* pProperty, int nUnset)
{
    CXTPMarkupInt* pValue = MarkupDynamicCast<CXTPMarkupInt>(pObject->GetValue(pProperty));
    return pValue ? (int)*pValue : nUnset;
}

} // namespace

void CXTPMarkupShape::RegisterMarkupClass()
{
    CXTPMarkupType* pType = GetMarkupType();
    const DWORD dwRender = CXTPMarkupPropertyMetadata::flagAffectsRender;
    m_pFillProperty = CXTPMarkupDependencyProperty::Register(L"Fill", CXTPMarkupBrush::GetMarkupType(), pType,
                                                             new CXTPMarkupPropertyMetadata(nullptr, dwRender));
    m_pStrokeProperty = CXTPMarkupDependencyProperty::Register(L"Stroke", CXTPMarkupBrush::GetMarkupType(), pType,
                                                               new CXTPMarkupPropertyMetadata(nullptr, dwRender));
    m_pStrokeThicknessProperty = CXTPMarkupDependencyProperty::Register(
        L"StrokeThickness", CXTPMarkupInt::GetMarkupType(), pType, new CXTPMarkupPropertyMetadata(nullptr, dwRender));
    // Stretch, unlike the three above, registers with a default value object, and with
    // ConvertStretch as its converter.
    m_pStretchProperty = CXTPMarkupDependencyProperty::Register(
        L"Stretch", CXTPMarkupEnum::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(CXTPMarkupEnum::CreateValue(stretchNone), &CXTPMarkupBuilder::ConvertStretch,
                                       dwRender));
}

CXTPMarkupBrush* CXTPMarkupShape::GetFill() const
{
    return MarkupDynamicCast<CXTPMarkupBrush>(GetValue(m_pFillProperty));
}

CXTPMarkupBrush* CXTPMarkupShape::GetStroke() const
{
    return MarkupDynamicCast<CXTPMarkupBrush>(GetValue(m_pStrokeProperty));
}

int CXTPMarkupShape::GetStrokeThickness() const
{
    return IntValue(this, m_pStrokeThicknessProperty, 1);
}

int CXTPMarkupShape::GetStretch() const
{
    CXTPMarkupEnum* pValue = MarkupDynamicCast<CXTPMarkupEnum>(GetValue(m_pStretchProperty));
    return pValue ? (int)*pValue : stretchNone;
}

int CXTPMarkupShape::GetPenThickness() const
{
    return GetStroke() ? GetStrokeThickness() : 0;
}

CXTPMarkupShape::CGdiSelection::CGdiSelection(CXTPMarkupDrawingContext* pDC, const CXTPMarkupShape* pShape, BOOL bFill)
    : m_hDC(pDC->GetSafeHdc())
{
    const int nThickness = pShape->GetPenThickness();
    // GDI makes a one-pixel pen for width 0, so a thickness of 0 must not reach CreatePen. A
    // positive thickness also means that there is a stroke to ask for its colour, since
    // GetPenThickness gives 0 without one.
    if (nThickness > 0)
        m_hPen = ::CreatePen(PS_SOLID, nThickness, pShape->GetStroke()->GetColor());
    // The stock null pen is selected when none was created; otherwise the shape would be outlined
    // with whatever pen the DC held before.
    m_hOldPen = ::SelectObject(m_hDC, m_hPen ? (HGDIOBJ)m_hPen : ::GetStockObject(NULL_PEN));
    CXTPMarkupBrush* pFill = bFill ? pShape->GetFill() : nullptr;
    if (pFill)
        m_hBrush = ::CreateSolidBrush(pFill->GetColor());
    // Likewise the null brush: without a fill, or with bFill FALSE, the inside is left as it is.
    m_hOldBrush = ::SelectObject(m_hDC, m_hBrush ? (HGDIOBJ)m_hBrush : ::GetStockObject(NULL_BRUSH));
}

CXTPMarkupShape::CGdiSelection::~CGdiSelection()
{
    ::SelectObject(m_hDC, m_hOldPen);
    ::SelectObject(m_hDC, m_hOldBrush);
    // Only created objects are deleted. For the stock pen or brush the member has stayed null.
    if (m_hPen)
        ::DeleteObject(m_hPen);
    if (m_hBrush)
        ::DeleteObject(m_hBrush);
}

void CXTPMarkupRectangle::OnRender(CXTPMarkupDrawingContext* pDC)
{
    const int w = GetRenderSize().cx, h = GetRenderSize().cy;
    if (w == 0 || h == 0)
        return;
    // The fill covers the whole area and comes first, so that the stroke bands painted afterwards
    // stay visible.
    if (CXTPMarkupBrush* pFill = GetFill())
        pFill->FillRect(pDC, CRect(0, 0, w, h));
    CXTPMarkupBrush* pStroke = GetStroke();
    const int t = GetStrokeThickness();
    if (!pStroke || t <= 0)
        return;
    // The bands lie inside the element instead of being centred on its edge as a wide GDI pen
    // would be. With a size of 100 by 50 and thickness 2, they cover x 0 to 2 and 98 to 100 over
    // the full height, then y 0 to 2 and 48 to 50 over the full width.
    pStroke->FillRect(pDC, CRect(0, 0, t, h));
    pStroke->FillRect(pDC, CRect(w - t, 0, w, h));
    pStroke->FillRect(pDC, CRect(0, 0, w, t));
    pStroke->FillRect(pDC, CRect(0, h - t, w, h));
}

void CXTPMarkupEllipse::OnRender(CXTPMarkupDrawingContext* pDC)
{
    if (!GetFill() && !GetStroke())
        return;
    CGdiSelection selection(pDC, this, TRUE);
    ::Ellipse(pDC->GetSafeHdc(), 0, 0, GetRenderSize().cx, GetRenderSize().cy);
}

CXTPMarkupInputElement* CXTPMarkupEllipse::HitTestCore(CPoint point)
{
    // The halves are both the radii and the centre. For a size of 100 by 50, they are 50 and 25:
    // the point (50,0) gives 0 + 1 and is just inside, while the corner (0,0) gives 1 + 1 and is
    // outside.
    const int a = GetRenderSize().cx / 2, b = GetRenderSize().cy / 2;
    // A half of 0 (a width or height below 2) would divide by zero: such an ellipse is all inside.
    if (a == 0 || b == 0)
        return this;
    // In floating point, since the squares of large coordinates would overflow an int and integer
    // division would drop the fractions.
    const double dx = (double)point.x - a, dy = (double)point.y - b;
    return dx * dx / ((double)a * a) + dy * dy / ((double)b * b) <= 1.0 ? this : nullptr;
}

void CXTPMarkupLine::RegisterMarkupClass()
{
    CXTPMarkupType* pType = GetMarkupType();
    // The four coordinates differ only in name. Each affects the measure, because MeasureOverride
    // takes the size from the line's ends.
    auto registerInt = [pType](LPCWSTR lpszName)
    {
        return CXTPMarkupDependencyProperty::Register(
            lpszName, CXTPMarkupInt::GetMarkupType(), pType,
            new CXTPMarkupPropertyMetadata(nullptr, CXTPMarkupPropertyMetadata::flagAffectsMeasure));
    };
    m_pX1Property = registerInt(L"X1");
    m_pY1Property = registerInt(L"Y1");
    m_pX2Property = registerInt(L"X2");
    m_pY2Property = registerInt(L"Y2");
}

int CXTPMarkupLine::GetX1() const
{
    return IntValue(this, m_pX1Property, 0);
}

int CXTPMarkupLine::GetY1() const
{
    return IntValue(this, m_pY1Property, 0);
}

int CXTPMarkupLine::GetX2() const
{
    return IntValue(this, m_pX2Property, 0);
}

int CXTPMarkupLine::GetY2() const
{
    return IntValue(this, m_pY2Property, 0);
}

CSize CXTPMarkupLine::MeasureOverride(CXTPMarkupDrawingContext* /*pDC*/, CSize /*szAvailableSize*/)
{
    // Summed in 64 bits and clamped at the end. A line from (-30,5) to (-10,40) with thickness 2
    // gives -8 and 42, so it wants a size of 0 by 42.
    long long cx = std::max(GetX1(), GetX2()), cy = std::max(GetY1(), GetY2());
    if (GetStroke())
    {
        cx += GetStrokeThickness();
        cy += GetStrokeThickness();
    }
    // A line wholly left of or above the origin takes no room.
    return CSize(XTPMarkupClampToInt(std::max(0LL, cx)), XTPMarkupClampToInt(std::max(0LL, cy)));
}

void CXTPMarkupLine::OnRender(CXTPMarkupDrawingContext* pDC)
{
    if (!GetStroke())
        return;
    const int x1 = GetX1(), y1 = GetY1(), x2 = GetX2(), y2 = GetY2();
    // With all four coordinates 0, as when none is set, there is no line to draw.
    if ((x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0) || GetStrokeThickness() == 0)
        return;
    CGdiSelection selection(pDC, this, FALSE);
    ::MoveToEx(pDC->GetSafeHdc(), x1, y1, nullptr);
    ::LineTo(pDC->GetSafeHdc(), x2, y2);
}

CXTPMarkupInputElement* CXTPMarkupLine::HitTestCore(CPoint point)
{
    if (!GetStroke() || GetStrokeThickness() == 0)
        return nullptr;
    // From here on the first end is the origin: (dx, dy) is the other end and (px, py) the tested
    // point.
    const double dx = (double)GetX2() - GetX1(), dy = (double)GetY2() - GetY1();
    const double px = (double)point.x - GetX1(), py = (double)point.y - GetY1();
    const double half = GetStrokeThickness() / 2.0;
    // The slope test below treats the line as endless, so this box is what stops hits beyond its
    // ends.
    if (px + half < std::min(dx, 0.0) || px - half > std::max(dx, 0.0) || py + half < std::min(dy, 0.0) ||
        py - half > std::max(dy, 0.0))
        return nullptr;
    // Compares heights at px: half divided by the cosine of the slope is half the stroke's extent
    // measured straight up. With dx 30, dy 40 and thickness 6, that is 3 / 0.6 = 5; at px 15 the
    // line is at 20, so py 24 hits and py 26 misses.
    if (dx != 0)
        return std::fabs(half / std::cos(std::atan(dy / dx))) >= std::fabs(px * dy / dx - py) ? this : nullptr;
    // A vertical line has no slope to divide by; the distance across it is simply px.
    return std::fabs(px) <= half ? this : nullptr;
}
