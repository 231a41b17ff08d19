/*
 * Lays out and paints a frame, a background and padding around an optional child. Measuring takes
 * frame and padding off the space offered to the child and adds them back to its wanted size;
 * arranging insets the final rectangle by the same two thicknesses. Painting covers the frame and
 * background, while the child is drawn afterwards by the base class's walk over visual children.
 * Sums are made in 64 bits and brought back to int with Saturate, so huge thicknesses or sizes do
 * not wrap.
 */
#include "toolkit/markup/panels/XTPMarkupBorder.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/panels/XTPMarkupPanel.h"
#include "toolkit/markup/values/XTPMarkupThickness.h"

#include <algorithm>

using XTPMarkupLayout::Saturate;

CXTPMarkupDependencyProperty* CXTPMarkupBorder::m_pBackgroundProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupBorder::m_pPaddingProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupBorder::m_pBorderThicknessProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupBorder::m_pBorderBrushProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"Border", CXTPMarkupBorder, CXTPMarkupFrameworkElement, &CXTPMarkupBorder::RegisterMarkupClass)

void CXTPMarkupBorder::RegisterMarkupClass()
{
    CXTPMarkupType* pType = GetMarkupType();
    // Brushes change the picture but not the size, so they ask for a repaint; the thicknesses take
    // part in MeasureOverride and ask for a new measure. The brushes default to null, which
    // OnRender and HitTestCore read as nothing to paint.
    const DWORD dwRender = CXTPMarkupPropertyMetadata::flagAffectsRender;
    const DWORD dwMeasure = CXTPMarkupPropertyMetadata::flagAffectsMeasure;
    m_pBackgroundProperty = CXTPMarkupDependencyProperty::Register(
        L"Background", CXTPMarkupBrush::GetMarkupType(), pType, new CXTPMarkupPropertyMetadata(nullptr, dwRender));
    m_pPaddingProperty = CXTPMarkupDependencyProperty::Register(
        L"Padding", CXTPMarkupThickness::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(CXTPMarkupThickness::CreateValue(), dwMeasure));
    m_pBorderThicknessProperty = CXTPMarkupDependencyProperty::Register(
        L"BorderThickness", CXTPMarkupThickness::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(CXTPMarkupThickness::CreateValue(), dwMeasure));
    m_pBorderBrushProperty = CXTPMarkupDependencyProperty::Register(
        L"BorderBrush", CXTPMarkupBrush::GetMarkupType(), pType, new CXTPMarkupPropertyMetadata(nullptr, dwRender));
}

CXTPMarkupBorder::CXTPMarkupBorder() = default;

CXTPMarkupBrush* CXTPMarkupBorder::GetBackground() const
{
    return MarkupDynamicCast<CXTPMarkupBrush>(GetValue(m_pBackgroundProperty));
}

CXTPMarkupBrush* CXTPMarkupBorder::GetBorderBrush() const
{
    return MarkupDynamicCast<CXTPMarkupBrush>(GetValue(m_pBorderBrushProperty));
}

CXTPMarkupThickness* CXTPMarkupBorder::GetBorderThickness() const
{
    return MarkupDynamicCast<CXTPMarkupThickness>(GetValue(m_pBorderThicknessProperty));
}

CXTPMarkupThickness* CXTPMarkupBorder::GetPadding() const
{
    return MarkupDynamicCast<CXTPMarkupThickness>(GetValue(m_pPaddingProperty));
}

namespace
{

// Adds opposite sides: left 3 and right 5 take 8 from the width. A missing thickness takes
// nothing.
CSize ThicknessSize(const CXTPMarkupThickness* pThickness)
{
    if (!pThickness)
        return CSize(0, 0);
    return CSize(Saturate((long long)pThickness->GetLeft() + pThickness->GetRight()),
                 Saturate((long long)pThickness->GetTop() + pThickness->GetBottom()));
}

// What is left of an available size after the frame and padding: never below 0.
int Remaining(int nAvailable, long long nTaken)
{
    return Saturate(std::max((long long)nAvailable - nTaken, 0LL));
}

} // namespace

CSize CXTPMarkupBorder::MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize)
{
    const CSize szBorder = ThicknessSize(GetBorderThickness()), szPadding = ThicknessSize(GetPadding());
    // Widened before adding, since two saturated sums could overflow an int together.
    const long long nFrameWidth = (long long)szBorder.cx + szPadding.cx;
    const long long nFrameHeight = (long long)szBorder.cy + szPadding.cy;
    // Negative sides can make the total negative, so the wanted size is held at 0 or more.
    if (!m_pChild)
        return CSize(Saturate(std::max(nFrameWidth, 0LL)), Saturate(std::max(nFrameHeight, 0LL)));

    // With 100 offered, a border of 2 and padding of 5 on both sides take 14, leaving 86 for the
    // child. If the child then wants 30, the result is 44.
    m_pChild->Measure(pDC,
                      CSize(Remaining(szAvailableSize.cx, nFrameWidth), Remaining(szAvailableSize.cy, nFrameHeight)));
    // Valid only after the Measure call above, which refreshes it.
    const CSize szChild = m_pChild->GetDesiredSize();
    return CSize(Saturate(std::max(szChild.cx + nFrameWidth, 0LL)), Saturate(std::max(szChild.cy + nFrameHeight, 0LL)));
}

CSize CXTPMarkupBorder::ArrangeOverride(CSize szFinalSize)
{
    if (m_pChild)
    {
        CRect rc(0, 0, szFinalSize.cx, szFinalSize.cy);
        // Frame first, then padding inside it: a final size of 100 x 50 with a border of 2 and
        // padding of 5 gives the child (7, 7, 93, 43). The child is arranged in this whole inner
        // rectangle, not in its wanted size.
        rc = CXTPMarkupThickness::DeflateRect(rc, GetBorderThickness());
        rc = CXTPMarkupThickness::DeflateRect(rc, GetPadding());
        m_pChild->Arrange(rc);
    }
    return szFinalSize;
}

void CXTPMarkupBorder::OnRender(CXTPMarkupDrawingContext* pDC)
{
    const int w = m_szRenderSize.cx, h = m_szRenderSize.cy;
    if (w < 1 || h < 1)
        return;
    CXTPMarkupThickness* pThickness = GetBorderThickness();
    const int nLeft = pThickness ? pThickness->GetLeft() : 0, nTop = pThickness ? pThickness->GetTop() : 0;
    const int nRight = pThickness ? pThickness->GetRight() : 0, nBottom = pThickness ? pThickness->GetBottom() : 0;

    CXTPMarkupBrush* pBorderBrush = GetBorderBrush();
    if (pBorderBrush && (nLeft || nTop || nRight || nBottom))
    {
        // Each side is tested alone, so a zero or negative side paints no band. The side bands run
        // the full height and the top and bottom bands the full width, which is why they meet in
        // the corners.
        if (nLeft > 0)
            pDC->FillRectangle(pBorderBrush, CRect(0, 0, nLeft, h));
        if (nRight > 0)
            pDC->FillRectangle(pBorderBrush, CRect(Saturate((long long)w - nRight), 0, w, h));
        if (nTop > 0)
            pDC->FillRectangle(pBorderBrush, CRect(0, 0, w, nTop));
        if (nBottom > 0)
            pDC->FillRectangle(pBorderBrush, CRect(0, Saturate((long long)h - nBottom), w, h));
    }

    CXTPMarkupBrush* pBackground = GetBackground();
    // Kept in 64 bits for the comparison below. When the sides meet or overlap there is no inside
    // to fill: a width of 10 with 6 on the left and 6 on the right gives an inner right edge of 4,
    // left of the start at 6.
    const long long nInnerRight = (long long)w - nRight, nInnerBottom = (long long)h - nBottom;
    // Because the fill stays within the frame, a frame without a brush shows what lies behind the
    // border, not the background.
    if (pBackground && nInnerRight > nLeft && nInnerBottom > nTop)
        pDC->FillRectangle(pBackground, CRect(nLeft, nTop, Saturate(nInnerRight), Saturate(nInnerBottom)));
}

CXTPMarkupInputElement* CXTPMarkupBorder::HitTestCore(CPoint /*point*/)
{
    // InputHitTest has already asked the child, so null here affects just the border's own area,
    // frame included, and lets the point reach what lies behind. Any background brush counts,
    // whatever it paints.
    return GetBackground() ? this : nullptr;
}
