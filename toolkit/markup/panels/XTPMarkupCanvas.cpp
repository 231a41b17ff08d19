/*
 * Places children at fixed positions read from values attached to the children themselves, at the
 * size they want. MeasureOverride has to run first, because ArrangeOverride builds the rectangles
 * from the sizes it leaves in the children. Neither pass fits children to the canvas, so they may
 * lie partly or wholly outside it.
 */
#include "toolkit/markup/panels/XTPMarkupCanvas.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/values/XTPMarkupInt.h"

using XTPMarkupLayout::Saturate;

CXTPMarkupDependencyProperty* CXTPMarkupCanvas::m_pTopProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupCanvas::m_pRightProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupCanvas::m_pLeftProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupCanvas::m_pBottomProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"Canvas", CXTPMarkupCanvas, CXTPMarkupPanel, &CXTPMarkupCanvas::RegisterMarkupClass)

void CXTPMarkupCanvas::RegisterMarkupClass()
{
    auto attached = [](LPCWSTR lpszName) {
        // No default value is passed: Position takes an edge as set when GetValue yields an int,
        // and a default of 0 on the near edge would hide the far one.
        return CXTPMarkupDependencyProperty::RegisterAttached(lpszName, CXTPMarkupInt::GetMarkupType(),
                                                              GetMarkupType());
    };
    m_pTopProperty = attached(L"Top");
    m_pRightProperty = attached(L"Right");
    m_pLeftProperty = attached(L"Left");
    m_pBottomProperty = attached(L"Bottom");
}

CXTPMarkupCanvas::CXTPMarkupCanvas() = default;

CSize CXTPMarkupCanvas::MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize /*szAvailableSize*/)
{
    for (int i = 0; i < m_pChildren->GetCount(); ++i)
    {
        // Unlimited space lets a child report its natural size whatever the canvas was offered.
        if (CXTPMarkupUIElement* pChild = m_pChildren->GetElement(i))
            pChild->Measure(pDC, CSize(INT_MAX, INT_MAX));
    }
    // The children claim no room from the canvas's parent.
    return CSize(0, 0);
}

namespace
{

// The near edge when it is set, else the far edge's position counted from the end, else 0.
long long Position(CXTPMarkupUIElement* pChild, CXTPMarkupDependencyProperty* pNear, CXTPMarkupDependencyProperty* pFar,
                   long long nFinal, long long nDesired)
{
    if (CXTPMarkupInt* pValue = MarkupDynamicCast<CXTPMarkupInt>(pChild->GetValue(pNear)))
        return (int)*pValue;
    // With a final width of 200, a child 50 wide and Right at 10, the left edge is 200 - 10 - 50 =
    // 140 and the right edge 190.
    if (CXTPMarkupInt* pValue = MarkupDynamicCast<CXTPMarkupInt>(pChild->GetValue(pFar)))
        return nFinal - (int)*pValue - nDesired;
    return 0;
}

} // namespace

CSize CXTPMarkupCanvas::ArrangeOverride(CSize szFinalSize)
{
    for (int i = 0; i < m_pChildren->GetCount(); ++i)
    {
        CXTPMarkupUIElement* pChild = m_pChildren->GetElement(i);
        if (!pChild)
            continue;
        const CSize szDesired = pChild->GetDesiredSize();
        const long long x = Position(pChild, m_pLeftProperty, m_pRightProperty, szFinalSize.cx, szDesired.cx);
        const long long y = Position(pChild, m_pTopProperty, m_pBottomProperty, szFinalSize.cy, szDesired.cy);
        // Edges are summed in 64 bits and limited separately, so a child near the int limit loses
        // width or height instead of wrapping to a negative edge.
        pChild->Arrange(CRect(Saturate(x), Saturate(y), Saturate(x + szDesired.cx), Saturate(y + szDesired.cy)));
    }
    return szFinalSize;
}
