/*
 * Parses point text into a collection and draws it through GDI as a closed polygon or an open
 * polyline. ConvertFrom reads the text pair by pair, and the collection's constructor works out
 * the bounds once, as nothing in the class changes the points afterwards. Both shapes measure from
 * those bounds and draw from the stored points, with a CGdiSelection holding pen and brush around
 * the GDI call. The polyline also divides by the bounds when it stretches.
 */
#include "toolkit/markup/shapes/XTPMarkupPolygon.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/core/XTPMarkupString.h"

#include <algorithm>
#include <climits>

// Polygon and Polyline each register Points under their own type, hence two separate pointers;
// each is null until its class's RegisterMarkupClass has run.
CXTPMarkupDependencyProperty* CXTPMarkupPolygon::m_pPointsProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupPolyline::m_pPointsProperty = nullptr;

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupPointCollection, CXTPMarkupObject, nullptr)
IMPLEMENT_MARKUPCLASS(L"Polygon", CXTPMarkupPolygon, CXTPMarkupShape, &CXTPMarkupPolygon::RegisterMarkupClass)
IMPLEMENT_MARKUPCLASS(L"Polyline", CXTPMarkupPolyline, CXTPMarkupShape, &CXTPMarkupPolyline::RegisterMarkupClass)

namespace
{

// One number of the point text: leading spaces, an optional "-", digits, then the end or one space
// or comma, which is taken too.
BOOL ReadCoordinate(LPCWSTR& p, LPCWSTR pEnd, int& nValue)
{
    while (p < pEnd && *p == L' ')
        ++p;
    const BOOL bNegative = p < pEnd && *p == L'-';
    if (bNegative)
        ++p;
    long long nNumber = 0;
    int nDigits = 0;
    for (; p < pEnd && *p >= L'0' && *p <= L'9'; ++p, ++nDigits)
    {
        nNumber = nNumber * 10 + (*p - L'0');
        // Checked after each digit, so the 64-bit number cannot overflow however many digits
        // follow. One more than INT_MAX passes here because "-2147483648" needs it; without the
        // minus, the check further down refuses it.
        if (nNumber > (long long)INT_MAX + 1)
            return FALSE;
    }
    if (nDigits == 0)
        return FALSE;
    if (p < pEnd)
    {
        // Just one separator is taken: in "10,,20" the second comma is left for the next read,
        // which finds no digit and fails. "10, 20" works, as that read skips leading spaces.
        if (*p != L' ' && *p != L',')
            return FALSE;
        ++p;
    }
    if (bNegative)
        nNumber = -nNumber;
    if (nNumber > INT_MAX)
        return FALSE;
    nValue = (int)nNumber;
    return TRUE;
}

CSize BoundsSize(const CXTPMarkupPointCollection* pPoints)
{
    if (!pPoints)
        return CSize(0, 0);
    const CRect& rc = pPoints->GetBounds();
    return CSize(rc.right - rc.left, rc.bottom - rc.top);
}

} // namespace

CXTPMarkupPointCollection::CXTPMarkupPointCollection(std::vector<POINT> arrPoints) : m_arrPoints(std::move(arrPoints))
{
    // Points (-5,3) and (10,20) give right 10 and bottom 20: the negative x adds no width.
    for (const POINT& pt : m_arrPoints)
    {
        m_rcBounds.right = std::max(m_rcBounds.right, pt.x);
        m_rcBounds.bottom = std::max(m_rcBounds.bottom, pt.y);
    }
}

CXTPMarkupObject* CXTPMarkupPointCollection::ConvertFrom(CXTPMarkupObject* pObject) const
{
    CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pObject);
    if (!pString)
        return nullptr;
    LPCWSTR p = pString->GetBuffer();
    LPCWSTR pEnd = p + pString->GetLength();
    std::vector<POINT> arrPoints;
    while (p < pEnd)
    {
        int x = 0, y = 0;
        if (!ReadCoordinate(p, pEnd, x) || !ReadCoordinate(p, pEnd, y))
            return nullptr;
        // Without this, blanks at the end of the text would start another turn, which would fail
        // for want of an x.
        while (p < pEnd && *p == L' ')
            ++p;
        arrPoints.push_back(POINT{x, y});
    }
    return new CXTPMarkupPointCollection(std::move(arrPoints));
}

void CXTPMarkupPolygon::RegisterMarkupClass()
{
    m_pPointsProperty = CXTPMarkupDependencyProperty::Register(
        L"Points", CXTPMarkupPointCollection::GetMarkupType(), GetMarkupType(),
        new CXTPMarkupPropertyMetadata(nullptr, CXTPMarkupPropertyMetadata::flagAffectsMeasure));
}

CXTPMarkupPointCollection* CXTPMarkupPolygon::GetPoints() const
{
    return MarkupDynamicCast<CXTPMarkupPointCollection>(GetValue(m_pPointsProperty));
}

CSize CXTPMarkupPolygon::MeasureOverride(CXTPMarkupDrawingContext* /*pDC*/, CSize /*szAvailableSize*/)
{
    return BoundsSize(GetPoints());
}

void CXTPMarkupPolygon::OnRender(CXTPMarkupDrawingContext* pDC)
{
    CXTPMarkupPointCollection* pPoints = GetPoints();
    // An empty text converts to a collection without points, not to null, so both cases are
    // tested.
    if ((!GetFill() && !GetStroke()) || !pPoints || pPoints->GetPoints().empty())
        return;
    CGdiSelection selection(pDC, this, TRUE);
    ::Polygon(pDC->GetSafeHdc(), pPoints->GetPoints().data(), (int)pPoints->GetPoints().size());
}

void CXTPMarkupPolyline::RegisterMarkupClass()
{
    m_pPointsProperty = CXTPMarkupDependencyProperty::Register(
        L"Points", CXTPMarkupPointCollection::GetMarkupType(), GetMarkupType(),
        new CXTPMarkupPropertyMetadata(nullptr, CXTPMarkupPropertyMetadata::flagAffectsMeasure));
}

CXTPMarkupPointCollection* CXTPMarkupPolyline::GetPoints() const
{
    return MarkupDynamicCast<CXTPMarkupPointCollection>(GetValue(m_pPointsProperty));
}

CSize CXTPMarkupPolyline::MeasureOverride(CXTPMarkupDrawingContext* /*pDC*/, CSize /*szAvailableSize*/)
{
    const CSize szBounds = BoundsSize(GetPoints());
    // In 64 bits, so that bounds near INT_MAX plus the thickness are clamped instead of
    // overflowing.
    const long long nThickness = GetStroke() ? GetStrokeThickness() : 0;
    return CSize(XTPMarkupClampToInt(szBounds.cx + nThickness), XTPMarkupClampToInt(szBounds.cy + nThickness));
}

void CXTPMarkupPolyline::OnRender(CXTPMarkupDrawingContext* pDC)
{
    CXTPMarkupPointCollection* pPoints = GetPoints();
    if (!GetStroke() || !pPoints || pPoints->GetPoints().empty())
        return;
    const std::vector<POINT>& arrPoints = pPoints->GetPoints();
    CGdiSelection selection(pDC, this, FALSE);
    if (GetStretch() == stretchNone)
    {
        ::Polyline(pDC->GetSafeHdc(), arrPoints.data(), (int)arrPoints.size());
        return;
    }
    // Scaled on a copy, in 64 bits: multiplied first, then divided, truncating.
    const CRect& rcBounds = pPoints->GetBounds();
    const long long nWidth = (long long)rcBounds.right - rcBounds.left;
    const long long nHeight = (long long)rcBounds.bottom - rcBounds.top;
    // The collection is the property's value and serves later passes too; scaling it in place
    // would scale it again at the next drawing.
    std::vector<POINT> arrScaled = arrPoints;
    for (POINT& pt : arrScaled)
    {
        // Bounds start at the origin, so x 10 in a width of 20 lands at 50 when the render width
        // is 100. An axis whose extent is 0, as with a vertical line at x 0, keeps its
        // coordinates, since there is nothing to divide by.
        if (nWidth != 0)
            pt.x = XTPMarkupClampToInt((long long)pt.x * GetRenderSize().cx / nWidth);
        if (nHeight != 0)
            pt.y = XTPMarkupClampToInt((long long)pt.y * GetRenderSize().cy / nHeight);
    }
    ::Polyline(pDC->GetSafeHdc(), arrScaled.data(), (int)arrScaled.size());
}
