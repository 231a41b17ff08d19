/*
 * Lays children end to end along one axis. Measuring offers each child endless room along the
 * stack and the panel's own limit across it, then adds up the lengths and keeps the greatest
 * thickness. Arranging relies on the desired sizes that pass left in the children, so it must come
 * after a measure.
 */
#include "toolkit/markup/panels/XTPMarkupStackPanel.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"

#include <algorithm>

using XTPMarkupLayout::Saturate;

CXTPMarkupDependencyProperty* CXTPMarkupStackPanel::m_pOrientationProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"StackPanel", CXTPMarkupStackPanel, CXTPMarkupPanel, &CXTPMarkupStackPanel::RegisterMarkupClass)

void CXTPMarkupStackPanel::RegisterMarkupClass()
{
    m_pOrientationProperty = CXTPMarkupDependencyProperty::Register(
        L"Orientation", CXTPMarkupEnum::GetMarkupType(), GetMarkupType(),
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupBuilder::ConvertOrientation,
                                       CXTPMarkupPropertyMetadata::flagAffectsMeasure));
}

CXTPMarkupStackPanel::CXTPMarkupStackPanel() = default;

int CXTPMarkupStackPanel::GetOrientation() const
{
    CXTPMarkupEnum* pValue = MarkupDynamicCast<CXTPMarkupEnum>(GetValue(m_pOrientationProperty));
    return pValue ? (int)*pValue : orientationVertical;
}

CSize CXTPMarkupStackPanel::MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize)
{
    const BOOL bHorizontal = GetOrientation() == orientationHorizontal;
    // INT_MAX stands for no limit, so a child reports its natural length along the stack even when
    // the panel is smaller.
    const CSize szChildAvailable(bHorizontal ? INT_MAX : szAvailableSize.cx,
                                 bHorizontal ? szAvailableSize.cy : INT_MAX);
    long long nAlong = 0;
    int nAcross = 0;
    for (int i = 0; i < m_pChildren->GetCount(); ++i)
    {
        CXTPMarkupUIElement* pChild = m_pChildren->GetElement(i);
        if (!pChild)
            continue;
        pChild->Measure(pDC, szChildAvailable);
        const CSize szChild = pChild->GetDesiredSize();
        // The sum is made in 64 bits and capped at each step, so a child that wants INT_MAX cannot
        // turn it negative.
        nAlong = std::min<long long>(nAlong + (bHorizontal ? szChild.cx : szChild.cy), INT_MAX);
        nAcross = std::max(nAcross, (int)(bHorizontal ? szChild.cy : szChild.cx));
    }
    return bHorizontal ? CSize((int)nAlong, nAcross) : CSize(nAcross, (int)nAlong);
}

CSize CXTPMarkupStackPanel::ArrangeOverride(CSize szFinalSize)
{
    const BOOL bHorizontal = GetOrientation() == orientationHorizontal;
    long long nOffset = 0;
    for (int i = 0; i < m_pChildren->GetCount(); ++i)
    {
        CXTPMarkupUIElement* pChild = m_pChildren->GetElement(i);
        if (!pChild)
            continue;
        const CSize szChild = pChild->GetDesiredSize();
        // The start is taken before the child's length is added: heights of 20 and 30 give the
        // spans 0 to 20 and 20 to 50.
        const int nStart = Saturate(nOffset);
        if (bHorizontal)
        {
            nOffset += szChild.cx;
            // A child thicker than the panel keeps its own thickness, while a thinner one is
            // stretched to the panel's.
            pChild->Arrange(CRect(nStart, 0, Saturate(nOffset), std::max(szFinalSize.cy, szChild.cy)));
        }
        else
        {
            nOffset += szChild.cy;
            pChild->Arrange(CRect(0, nStart, std::max(szFinalSize.cx, szChild.cx), Saturate(nOffset)));
        }
    }
    return szFinalSize;
}
