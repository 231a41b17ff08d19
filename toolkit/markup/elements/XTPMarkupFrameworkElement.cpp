/*
 * Sizes and places an element from its margin, alignment and width and height limits. MeasureCore
 * takes the margin off the offered size, holds the rest within the limits, asks MeasureOverride
 * for the content's wish and adds the margin again; ArrangeCore gives the content its final size
 * and works out where it sits. When content is larger than its room, measuring keeps the uncut
 * size, arranging still lays it out at that size, and GetLayoutClip cuts what shows. The limits
 * are worked out in MeasureCore, so arranging and clipping depend on an earlier measure pass.
 */
#include "toolkit/markup/elements/XTPMarkupFrameworkElement.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/values/XTPMarkupThickness.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"

#include <algorithm>

CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pMarginProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pHorizontalAlignmentProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pVerticalAlignmentProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pWidthProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pHeightProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pMinWidthProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pMinHeightProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pMaxWidthProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pMaxHeightProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pTagProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"FrameworkElement", CXTPMarkupFrameworkElement, CXTPMarkupUIElement,
                      &CXTPMarkupFrameworkElement::RegisterMarkupClass)

void CXTPMarkupFrameworkElement::RegisterMarkupClass()
{
    CXTPMarkupType* pType = GetMarkupType();
    const DWORD dwMeasure = CXTPMarkupPropertyMetadata::flagAffectsMeasure;
    const DWORD dwArrange = CXTPMarkupPropertyMetadata::flagAffectsArrange;
    m_pMarginProperty = CXTPMarkupDependencyProperty::Register(
        L"Margin", CXTPMarkupThickness::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(CXTPMarkupThickness::CreateValue(), dwMeasure));
    // No default value: the getter reads an unset alignment as stretch. Alignment plays no part in
    // MeasureCore, so a change calls for a new arrange and not a new measure.
    m_pHorizontalAlignmentProperty = CXTPMarkupDependencyProperty::Register(
        L"HorizontalAlignment", CXTPMarkupEnum::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupBuilder::ConvertHorizontalAlignment, dwArrange));
    m_pVerticalAlignmentProperty = CXTPMarkupDependencyProperty::Register(
        L"VerticalAlignment", CXTPMarkupEnum::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupBuilder::ConvertVerticalAlignment, dwArrange));
    auto size = [&](LPCWSTR lpszName)
    {
        // The lengths registered here have no default and are read by UpdateLimits, which
        // measuring runs, so a change calls for a new measure.
        return CXTPMarkupDependencyProperty::Register(
            lpszName, CXTPMarkupInt::GetMarkupType(), pType,
            new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupBuilder::ConvertLength, dwMeasure));
    };
    m_pWidthProperty = size(L"Width");
    m_pHeightProperty = size(L"Height");
    m_pMinWidthProperty = size(L"MinWidth");
    m_pMinHeightProperty = size(L"MinHeight");
    m_pMaxWidthProperty = size(L"MaxWidth");
    m_pMaxHeightProperty = size(L"MaxHeight");
    m_pTagProperty = CXTPMarkupDependencyProperty::Register(L"Tag", CXTPMarkupObject::GetMarkupType(), pType);
}

CXTPMarkupFrameworkElement::CXTPMarkupFrameworkElement() = default;

namespace
{

// INT_MAX stands for no limit; kept in 64 bits so that sums with it cannot overflow.
const long long kInfinite = INT_MAX;

// A margin taken from an available size: never below 0, and infinite stays infinite.
int SubtractMargin(int nAvailable, long long nMargin)
{
    const long long a = nAvailable, m = -nMargin;
    // Room of 100 less a margin of 30 gives 70; room of 20 gives 0 instead of -10.
    if (a < 0x40000000 && m < 0x40000000 && a + m < 1)
        return 0;
    // From 0x40000000 up a size counts as infinite, so INT_MAX less a margin of 30 is still
    // INT_MAX. A negative margin that large has the same effect.
    if (a > 0x3FFFFFFF || m > 0x3FFFFFFF)
        return INT_MAX;
    return (int)(a + m);
}

int Clamp(long long nValue)
{
    return (int)std::clamp<long long>(nValue, INT_MIN, INT_MAX);
}

} // namespace

CXTPMarkupThickness* CXTPMarkupFrameworkElement::GetMargin() const
{
    return MarkupDynamicCast<CXTPMarkupThickness>(GetValue(m_pMarginProperty));
}

int CXTPMarkupFrameworkElement::GetHorizontalAlignment() const
{
    CXTPMarkupEnum* pValue = MarkupDynamicCast<CXTPMarkupEnum>(GetValue(m_pHorizontalAlignmentProperty));
    return pValue ? (int)*pValue : horizontalStretch;
}

int CXTPMarkupFrameworkElement::GetVerticalAlignment() const
{
    CXTPMarkupEnum* pValue = MarkupDynamicCast<CXTPMarkupEnum>(GetValue(m_pVerticalAlignmentProperty));
    return pValue ? (int)*pValue : verticalStretch;
}

void CXTPMarkupFrameworkElement::UpdateLimits()
{
    // "Auto" reads as the infinite value; taken as set, it would be an infinite minimum.
    auto size = [this](CXTPMarkupDependencyProperty* pProperty, long long nUnset)
    {
        CXTPMarkupInt* pValue = MarkupDynamicCast<CXTPMarkupInt>(GetValue(pProperty));
        return pValue && (int)*pValue != INT_MAX ? (long long)(int)*pValue : nUnset;
    };
    const long long nMinHeight = size(m_pMinHeightProperty, 0);
    const long long nMinWidth = size(m_pMinWidthProperty, 0);
    // The minimum beats the maximum, and the maximum beats the set size. MinHeight 50, Height 100
    // and MaxHeight 80 give a range of 80 to 80; MinHeight 120 instead makes it 120 to 120.
    const long long nMaxHeight =
        std::max(nMinHeight, std::min(size(m_pHeightProperty, kInfinite), size(m_pMaxHeightProperty, kInfinite)));
    const long long nMaxWidth =
        std::max(nMinWidth, std::min(size(m_pWidthProperty, kInfinite), size(m_pMaxWidthProperty, kInfinite)));
    m_nMaxHeight = Clamp(nMaxHeight);
    // A set height raises the lower limit as well, which pins the element to it; unset it counts
    // as 0 and leaves MinHeight alone in charge.
    m_nMinHeight = Clamp(std::max(std::min(nMaxHeight, size(m_pHeightProperty, 0)), nMinHeight));
    m_nMaxWidth = Clamp(nMaxWidth);
    m_nMinWidth = Clamp(std::max(std::min(nMaxWidth, size(m_pWidthProperty, 0)), nMinWidth));
}

CSize CXTPMarkupFrameworkElement::MeasureCore(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize)
{
    CXTPMarkupThickness* pMargin = GetMargin();
    const long long nMarginWidth = pMargin ? (long long)pMargin->GetLeft() + pMargin->GetRight() : 0;
    const long long nMarginHeight = pMargin ? (long long)pMargin->GetTop() + pMargin->GetBottom() : 0;

    int nWidth = SubtractMargin(szAvailableSize.cx, nMarginWidth);
    int nHeight = SubtractMargin(szAvailableSize.cy, nMarginHeight);
    // Has to precede the clamping below, which reads the limits as they are now; ArrangeCore and
    // GetLayoutClip reuse them.
    UpdateLimits();
    nHeight = m_nMinHeight > std::min(m_nMaxHeight, nHeight) ? m_nMinHeight : std::min(nHeight, m_nMaxHeight);
    nWidth = m_nMinWidth > std::min(m_nMaxWidth, nWidth) ? m_nMinWidth : std::min(nWidth, m_nMaxWidth);

    const CSize szDesired = MeasureOverride(pDC, CSize(nWidth, nHeight));
    const CSize szUnclipped(std::max(m_nMinWidth, (int)szDesired.cx), std::max(m_nMinHeight, (int)szDesired.cy));
    long long nDesiredWidth = szUnclipped.cx, nDesiredHeight = szUnclipped.cy;

    BOOL bClipped = FALSE;
    if (nDesiredWidth > m_nMaxWidth)
    {
        nDesiredWidth = m_nMaxWidth;
        bClipped = TRUE;
    }
    if (nDesiredHeight > m_nMaxHeight)
    {
        nDesiredHeight = m_nMaxHeight;
        bClipped = TRUE;
    }
    long long nTotalWidth = nDesiredWidth + nMarginWidth, nTotalHeight = nDesiredHeight + nMarginHeight;
    // The wish is cut to the offer: offered 100, with margins of 10 on both sides and content of
    // 150, the total of 170 is cut to 100 and 150 is kept as the uncut width.
    if (nTotalWidth > szAvailableSize.cx)
    {
        nTotalWidth = szAvailableSize.cx;
        bClipped = TRUE;
    }
    if (nTotalHeight > szAvailableSize.cy)
    {
        nTotalHeight = szAvailableSize.cy;
        bClipped = TRUE;
    }

    m_bNeedsClipBounds = m_bUnclippedDesiredSize = FALSE;
    // Negative margins can push the total below zero; the answer is then 0 and the uncut size is
    // kept for ArrangeCore.
    if (bClipped || nTotalWidth < 0 || nTotalHeight < 0)
    {
        m_bNeedsClipBounds = m_bUnclippedDesiredSize = TRUE;
        m_szUnclippedDesiredSize = szUnclipped;
    }
    return CSize(Clamp(std::max(nTotalWidth, 0LL)), Clamp(std::max(nTotalHeight, 0LL)));
}

void CXTPMarkupFrameworkElement::ArrangeCore(CRect rcFinalRect)
{
    CXTPMarkupThickness* pMargin = GetMargin();
    const long long nMarginWidth = pMargin ? (long long)pMargin->GetLeft() + pMargin->GetRight() : 0;
    const long long nMarginHeight = pMargin ? (long long)pMargin->GetTop() + pMargin->GetBottom() : 0;

    m_bNeedsClipBounds = FALSE;
    const long long nClientWidth = std::max((long long)rcFinalRect.Width() - nMarginWidth, 0LL);
    const long long nClientHeight = std::max((long long)rcFinalRect.Height() - nMarginHeight, 0LL);
    long long nWidth = nClientWidth, nHeight = nClientHeight;

    // The desired size contains the margin, so it comes off here; the kept uncut size never had
    // it.
    const long long nUnclippedWidth =
        m_bUnclippedDesiredSize ? m_szUnclippedDesiredSize.cx : m_szDesiredSize.cx - nMarginWidth;
    const long long nUnclippedHeight =
        m_bUnclippedDesiredSize ? m_szUnclippedDesiredSize.cy : m_szDesiredSize.cy - nMarginHeight;
    // Too little room does not shrink the content: given 100 with margins of 10 on both sides, an
    // uncut width of 150 is arranged at 150 over a client width of 80 and marked for clipping.
    if (nWidth < nUnclippedWidth)
    {
        m_bNeedsClipBounds = TRUE;
        nWidth = nUnclippedWidth;
    }
    if (nHeight < nUnclippedHeight)
    {
        m_bNeedsClipBounds = TRUE;
        nHeight = nUnclippedHeight;
    }
    // Only stretch takes up spare room; any other alignment keeps the content at its own size.
    if (GetHorizontalAlignment() != horizontalStretch)
        nWidth = nUnclippedWidth;
    if (GetVerticalAlignment() != verticalStretch)
        nHeight = nUnclippedHeight;

    // The maximum gives way to an uncut size above it, so such content is laid out whole and the
    // excess is clipped later.
    const long long nMaxWidth = std::max((long long)m_nMaxWidth, nUnclippedWidth);
    if (nWidth > nMaxWidth)
    {
        m_bNeedsClipBounds = TRUE;
        nWidth = nMaxWidth;
    }
    const long long nMaxHeight = std::max((long long)m_nMaxHeight, nUnclippedHeight);
    if (nHeight > nMaxHeight)
    {
        m_bNeedsClipBounds = TRUE;
        nHeight = nMaxHeight;
    }

    m_szRenderSize = ArrangeOverride(CSize(Clamp(nWidth), Clamp(nHeight)));

    // What may show of the render size: alignment works with this part, not with the overflow
    // beyond the maximum.
    const CSize szInk(std::min((int)m_szRenderSize.cx, m_nMaxWidth), std::min((int)m_szRenderSize.cy, m_nMaxHeight));
    if (szInk != m_szRenderSize)
        m_bNeedsClipBounds = TRUE;
    const CSize szClient(Clamp(nClientWidth), Clamp(nClientHeight));
    if (szClient.cx < szInk.cx || szClient.cy < szInk.cy)
        m_bNeedsClipBounds = TRUE;

    const CPoint ptOffset = ComputeAlignmentOffset(szClient, szInk);
    m_ptVisualOffset.x = Clamp((long long)rcFinalRect.left + (pMargin ? pMargin->GetLeft() : 0) + ptOffset.x);
    m_ptVisualOffset.y = Clamp((long long)rcFinalRect.top + (pMargin ? pMargin->GetTop() : 0) + ptOffset.y);
}

CPoint CXTPMarkupFrameworkElement::ComputeAlignmentOffset(CSize szClient, CSize szInk) const
{
    int nHorizontal = GetHorizontalAlignment();
    // Stretched content that is too large is pinned to the left or top, so that its start stays in
    // view.
    if (nHorizontal == horizontalStretch && szInk.cx > szClient.cx)
        nHorizontal = horizontalLeft;
    int nVertical = GetVerticalAlignment();
    if (nVertical == verticalStretch && szInk.cy > szClient.cy)
        nVertical = verticalTop;

    CPoint ptOffset(0, 0);
    // Stretch centres when a maximum keeps the content smaller than the room: 60 in 100 starts at
    // 20. Right alignment starts it at 40, and 150 in 80 at -70, running out over the left side.
    if (nHorizontal == horizontalCenter || nHorizontal == horizontalStretch)
        ptOffset.x = Clamp(((long long)szClient.cx - szInk.cx) / 2);
    else if (nHorizontal == horizontalRight)
        ptOffset.x = Clamp((long long)szClient.cx - szInk.cx);
    if (nVertical == verticalCenter || nVertical == verticalStretch)
        ptOffset.y = Clamp(((long long)szClient.cy - szInk.cy) / 2);
    else if (nVertical == verticalBottom)
        ptOffset.y = Clamp((long long)szClient.cy - szInk.cy);
    return ptOffset;
}

BOOL CXTPMarkupFrameworkElement::GetLayoutClip(CRect& rcClip) const
{
    // A clip supplied by the base class is taken as it is and ends the search.
    if (CXTPMarkupUIElement::GetLayoutClip(rcClip))
        return TRUE;
    const BOOL bClipToBounds = GetClipToBounds();
    if (!bClipToBounds && !m_bNeedsClipBounds)
        return FALSE;

    // With no maximum the render size stands in, so by itself it cuts nothing.
    const int nMaxWidth = m_nMaxWidth == INT_MAX ? m_szRenderSize.cx : m_nMaxWidth;
    const int nMaxHeight = m_nMaxHeight == INT_MAX ? m_szRenderSize.cy : m_nMaxHeight;
    const BOOL bClipToMax = bClipToBounds || nMaxWidth < m_szRenderSize.cx || nMaxHeight < m_szRenderSize.cy;

    const CSize szInk(std::min((int)m_szRenderSize.cx, m_nMaxWidth), std::min((int)m_szRenderSize.cy, m_nMaxHeight));
    const CRect rcClient = CXTPMarkupThickness::DeflateRect(m_rcFinalRect, GetMargin());
    const CSize szClient(std::max(rcClient.Width(), 0), std::max(rcClient.Height(), 0));
    const BOOL bClipToClient = bClipToBounds || szClient.cx < szInk.cx || szClient.cy < szInk.cy;

    if (!bClipToMax && !bClipToClient)
        return FALSE;
    if (!bClipToClient)
    {
        rcClip.SetRect(0, 0, nMaxWidth, nMaxHeight);
        return TRUE;
    }
    // The clip is in the element's own coordinates, so the client area is shifted back by the
    // offset: 150 right-aligned in 80 has an offset of -70 and shows from 70 to 150.
    const CPoint ptOffset = ComputeAlignmentOffset(szClient, szInk);
    rcClip.SetRect(-ptOffset.x, -ptOffset.y, szClient.cx - ptOffset.x, szClient.cy - ptOffset.y);
    if (bClipToMax)
        rcClip.IntersectRect(rcClip, CRect(0, 0, nMaxWidth, nMaxHeight));
    return TRUE;
}

CSize CXTPMarkupFrameworkElement::MeasureOverride(CXTPMarkupDrawingContext* /*pDC*/, CSize /*szAvailableSize*/)
{
    // Without an override the content asks for nothing, so the limits and the margin alone decide
    // the size.
    return CSize(0, 0);
}

CSize CXTPMarkupFrameworkElement::ArrangeOverride(CSize szFinalSize)
{
    return szFinalSize;
}

void CXTPMarkupFrameworkElement::OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                                                   CXTPMarkupObject* pNewValue)
{
    CXTPMarkupUIElement::OnPropertyChanged(pProperty, pOldValue, pNewValue);
    EvaluateTriggers(pProperty, pNewValue);
    // The flags are tested one by one, as a property may carry several.
    const DWORD dwFlags = pProperty->GetFlags();
    if (dwFlags & CXTPMarkupPropertyMetadata::flagAffectsMeasure)
        InvalidateMeasure();
    if (dwFlags & CXTPMarkupPropertyMetadata::flagAffectsArrange)
        InvalidateArrange();
    if (dwFlags & CXTPMarkupPropertyMetadata::flagAffectsRender)
        InvalidateVisual();
}
