/*
 * Breaks a run of children into lines and places them line by line. In both passes U is the
 * direction along a line and V the direction across the lines, so one piece of code serves rows
 * and columns. MeasureOverride finds the longest line and the sum of the line thicknesses;
 * ArrangeOverride breaks the lines again by the same rule, against the final size, and hands each
 * finished line to ArrangeLine. Both take a child's cell from GetItemSize, which needs the child
 * to be measured already.
 */
#include "toolkit/markup/panels/XTPMarkupWrapPanel.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/panels/XTPMarkupStackPanel.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/values/XTPMarkupInt.h"

#include <algorithm>

using XTPMarkupLayout::Saturate;

CXTPMarkupDependencyProperty* CXTPMarkupWrapPanel::m_pOrientationProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupWrapPanel::m_pItemWidthProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupWrapPanel::m_pItemHeightProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"WrapPanel", CXTPMarkupWrapPanel, CXTPMarkupPanel, &CXTPMarkupWrapPanel::RegisterMarkupClass)

void CXTPMarkupWrapPanel::RegisterMarkupClass()
{
    const DWORD dwMeasure = CXTPMarkupPropertyMetadata::flagAffectsMeasure;
    m_pOrientationProperty = CXTPMarkupDependencyProperty::Register(
        L"Orientation", CXTPMarkupEnum::GetMarkupType(), GetMarkupType(),
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupBuilder::ConvertOrientation, dwMeasure));
    m_pItemHeightProperty =
        CXTPMarkupDependencyProperty::Register(L"ItemHeight", CXTPMarkupInt::GetMarkupType(), GetMarkupType(),
                                               new CXTPMarkupPropertyMetadata(nullptr, dwMeasure));
    m_pItemWidthProperty =
        CXTPMarkupDependencyProperty::Register(L"ItemWidth", CXTPMarkupInt::GetMarkupType(), GetMarkupType(),
                                               new CXTPMarkupPropertyMetadata(nullptr, dwMeasure));
}

CXTPMarkupWrapPanel::CXTPMarkupWrapPanel() = default;

int CXTPMarkupWrapPanel::GetOrientation() const
{
    CXTPMarkupEnum* pValue = MarkupDynamicCast<CXTPMarkupEnum>(GetValue(m_pOrientationProperty));
    return pValue ? (int)*pValue : CXTPMarkupStackPanel::orientationHorizontal;
}

int CXTPMarkupWrapPanel::GetItemLength(CXTPMarkupDependencyProperty* pProperty) const
{
    CXTPMarkupInt* pValue = MarkupDynamicCast<CXTPMarkupInt>(GetValue(pProperty));
    // Unset must differ from 0: -1 sends GetItemSize to the desired size, while a set 0, or a
    // negative value raised to 0, really gives an empty cell.
    return pValue ? std::max((int)*pValue, 0) : -1;
}

CSize CXTPMarkupWrapPanel::GetItemSize(CXTPMarkupUIElement* pChild) const
{
    const int nItemWidth = GetItemLength(m_pItemWidthProperty), nItemHeight = GetItemLength(m_pItemHeightProperty);
    const CSize szDesired = pChild->GetDesiredSize();
    // Width and height are decided apart, so with only ItemWidth set each child still keeps its
    // own desired height.
    return CSize(nItemWidth >= 0 ? nItemWidth : szDesired.cx, nItemHeight >= 0 ? nItemHeight : szDesired.cy);
}

CSize CXTPMarkupWrapPanel::MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize)
{
    const BOOL bHorizontal = GetOrientation() == CXTPMarkupStackPanel::orientationHorizontal;
    const int nItemWidth = GetItemLength(m_pItemWidthProperty), nItemHeight = GetItemLength(m_pItemHeightProperty);
    // A fixed item length also replaces the panel's limit here, so the child is measured for the
    // cell it will get.
    const CSize szChildAvailable(nItemWidth >= 0 ? nItemWidth : szAvailableSize.cx,
                                 nItemHeight >= 0 ? nItemHeight : szAvailableSize.cy);
    const long long nLimit = bHorizontal ? szAvailableSize.cx : szAvailableSize.cy;

    long long nMaxU = 0, nTotalV = 0, nLineU = 0, nLineV = 0;
    for (int i = 0; i < m_pChildren->GetCount(); ++i)
    {
        CXTPMarkupUIElement* pChild = m_pChildren->GetElement(i);
        if (!pChild)
            continue;
        pChild->Measure(pDC, szChildAvailable);
        const CSize szItem = GetItemSize(pChild);
        const long long nChildU = bHorizontal ? szItem.cx : szItem.cy, nChildV = bHorizontal ? szItem.cy : szItem.cx;
        // A child that fits exactly stays on the line. With a limit of 100, widths 60, 50 and 40
        // break before the 50, as 110 is too much, and the second line ends at 90. Heights of 10,
        // 20 and 15 then give a total of 10 + 20 = 30. A child too long for an empty line closes
        // that line with nothing in it, which adds no thickness.
        if (nLineU + nChildU > nLimit)
        {
            nMaxU = std::max(nMaxU, nLineU);
            nTotalV = std::min<long long>(nTotalV + nLineV, INT_MAX);
            nLineU = nChildU;
            nLineV = nChildV;
        }
        else
        {
            nLineU = std::min<long long>(nLineU + nChildU, INT_MAX);
            nLineV = std::max(nLineV, nChildV);
        }
    }
    // The loop adds a line only when the next one begins, so the last line is still to be counted.
    // Without children this leaves 0, 0.
    nMaxU = std::max(nMaxU, nLineU);
    nTotalV = std::min<long long>(nTotalV + nLineV, INT_MAX);
    return bHorizontal ? CSize(Saturate(nMaxU), Saturate(nTotalV)) : CSize(Saturate(nTotalV), Saturate(nMaxU));
}

CSize CXTPMarkupWrapPanel::ArrangeOverride(CSize szFinalSize)
{
    const BOOL bHorizontal = GetOrientation() == CXTPMarkupStackPanel::orientationHorizontal;
    // The final size can differ from the one offered in the measure, so the breaks are worked out
    // afresh and can fall elsewhere.
    const long long nLimit = bHorizontal ? szFinalSize.cx : szFinalSize.cy;

    int nFirst = 0;
    long long nOffsetV = 0, nLineU = 0, nLineV = 0;
    for (int i = 0; i < m_pChildren->GetCount(); ++i)
    {
        CXTPMarkupUIElement* pChild = m_pChildren->GetElement(i);
        if (!pChild)
            continue;
        const CSize szItem = GetItemSize(pChild);
        const long long nChildU = bHorizontal ? szItem.cx : szItem.cy, nChildV = bHorizontal ? szItem.cy : szItem.cx;
        if (nLineU + nChildU > nLimit)
        {
            // The child at i belongs to the next line and is left out. The line can only be placed
            // now, since its thickness was not known before its last child.
            ArrangeLine(nFirst, i, bHorizontal, Saturate(nOffsetV), Saturate(nLineV));
            nOffsetV = std::min<long long>(nOffsetV + nLineV, INT_MAX);
            nFirst = i;
            nLineU = nChildU;
            nLineV = nChildV;
        }
        else
        {
            nLineU = std::min<long long>(nLineU + nChildU, INT_MAX);
            nLineV = std::max(nLineV, nChildV);
        }
    }
    // Places the last line, which no following child has closed; for an empty panel the range is
    // empty and nothing happens.
    ArrangeLine(nFirst, m_pChildren->GetCount(), bHorizontal, Saturate(nOffsetV), Saturate(nLineV));
    return szFinalSize;
}

void CXTPMarkupWrapPanel::ArrangeLine(int nFirst, int nEnd, BOOL bHorizontal, int nOffset, int nThickness)
{
    // Every child on the line gets the full thickness, so cells of unequal height share the same
    // top and bottom edge.
    const int nEndV = Saturate((long long)nOffset + nThickness);
    long long nU = 0;
    for (int i = nFirst; i < nEnd; ++i)
    {
        CXTPMarkupUIElement* pChild = m_pChildren->GetElement(i);
        if (!pChild)
            continue;
        const CSize szItem = GetItemSize(pChild);
        const int nStartU = Saturate(nU);
        // The position advances by the same item size that the line break was reckoned with;
        // another measure of length here would push children past the limit.
        nU += bHorizontal ? szItem.cx : szItem.cy;
        if (bHorizontal)
            pChild->Arrange(CRect(nStartU, nOffset, Saturate(nU), nEndV));
        else
            pChild->Arrange(CRect(nOffset, nStartU, nEndV, Saturate(nU)));
    }
}
