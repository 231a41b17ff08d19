/*
 * Shows content larger than itself through a viewport with scroll bars. Measuring decides which
 * bars exist, creates or releases them and settles the content's size. Arranging then limits the
 * offsets, gives the bars their numbers and places the content at the negative offset. Bars and
 * the wheel change an offset through SetOffset, which only asks for a new arrangement; that
 * arrangement moves both content and thumb. An axis without a bar cannot be scrolled.
 */
#include "toolkit/markup/controls/XTPMarkupScrollViewer.h"

#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/controls/XTPMarkupScrollBar.h"
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupRoutedEvent.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/values/XTPMarkupBool.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"

#include <algorithm>
#include <climits>

CXTPMarkupDependencyProperty* CXTPMarkupScrollViewer::m_pVerticalScrollBarVisibilityProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupScrollViewer::m_pHorizontalScrollBarVisibilityProperty = nullptr;

namespace
{

// A bar or the corner leaves the viewer: a tracking loop that still holds it sees it gone.
template <class T>
void ReleaseElement(T*& pElement)
{
    if (!pElement)
        return;
    // Done before the release, since a running loop holds its own reference: the bar lives on, and
    // the missing parent tells it to stop.
    pElement->SetLogicalParent(nullptr);
    pElement->Release();
    // The parameter is a reference to the viewer's member, so the child lists and the next measure
    // see the element as gone.
    pElement = nullptr;
}

} // namespace

IMPLEMENT_MARKUPCLASS(L"ScrollViewer", CXTPMarkupScrollViewer, CXTPMarkupContentControl,
                      &CXTPMarkupScrollViewer::RegisterMarkupClass)

void CXTPMarkupScrollViewer::RegisterMarkupClass()
{
    CXTPMarkupType* pType = GetMarkupType();
    // No default value is given, so an unset property falls to the nUnset of its getter. A change
    // must measure again, because bars are created and released there.
    m_pVerticalScrollBarVisibilityProperty = CXTPMarkupDependencyProperty::Register(
        L"VerticalScrollBarVisibility", CXTPMarkupEnum::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupBuilder::ConvertScrollBarVisibility,
                                       CXTPMarkupPropertyMetadata::flagAffectsMeasure));
    m_pHorizontalScrollBarVisibilityProperty = CXTPMarkupDependencyProperty::Register(
        L"HorizontalScrollBarVisibility", CXTPMarkupEnum::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupBuilder::ConvertScrollBarVisibility,
                                       CXTPMarkupPropertyMetadata::flagAffectsMeasure));
}

CXTPMarkupScrollViewer::CXTPMarkupScrollViewer()
{
    // Scrolled content is placed at negative offsets and may be larger than the viewer, so without
    // clipping it would draw outside.
    SetValue(m_pClipToBoundsProperty, CXTPMarkupBool::CreateTrueValue());
}

CXTPMarkupScrollViewer::~CXTPMarkupScrollViewer()
{
    ReleaseElement(m_pVerticalBar);
    ReleaseElement(m_pHorizontalBar);
    ReleaseElement(m_pGripper);
}

int CXTPMarkupScrollViewer::GetVisibility(CXTPMarkupDependencyProperty* pProperty, int nUnset) const
{
    CXTPMarkupEnum* pValue = MarkupDynamicCast<CXTPMarkupEnum>(GetValue(pProperty));
    // An unset value, or one that is no enum, gives the caller's default: visible for the vertical
    // bar, disabled for the horizontal one.
    return pValue ? (int)*pValue : nUnset;
}

int CXTPMarkupScrollViewer::GetVerticalScrollBarVisibility() const
{
    return GetVisibility(m_pVerticalScrollBarVisibilityProperty, scrollBarVisible);
}

int CXTPMarkupScrollViewer::GetHorizontalScrollBarVisibility() const
{
    return GetVisibility(m_pHorizontalScrollBarVisibilityProperty, scrollBarDisabled);
}

CXTPMarkupScrollBar* CXTPMarkupScrollViewer::CreateScrollBar(int nOrientation)
{
    // The viewer keeps the reference that creation gives and ends it in ReleaseElement.
    CXTPMarkupScrollBar* pBar =
        m_pMarkupContext
            ? static_cast<CXTPMarkupScrollBar*>(m_pMarkupContext->CreateObject(CXTPMarkupScrollBar::GetMarkupType()))
            : new CXTPMarkupScrollBar();
    // Needed before the first measure, which picks width or height by it.
    pBar->SetOrientation(nOrientation);
    pBar->SetLogicalParent(this);
    return pBar;
}

CSize CXTPMarkupScrollViewer::MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize)
{
    CXTPMarkupUIElement* pContent = GetContent();
    if (!pContent)
        return CSize(0, 0);
    const int nWidth = szAvailableSize.cx, nHeight = szAvailableSize.cy;
    const int nVertical = GetVerticalScrollBarVisibility();
    const int nHorizontal = GetHorizontalScrollBarVisibility();
    // INT_MAX stands for no limit. An axis with scrolling disabled holds the content to the
    // viewer's own size instead.
    int nWidthLimit = nHorizontal == scrollBarDisabled ? nWidth : INT_MAX;
    int nHeightLimit = nVertical == scrollBarDisabled ? nHeight : INT_MAX;

    BOOL bVertical = nVertical == scrollBarVisible;
    if (nVertical == scrollBarAuto)
    {
        // The height is left open to learn what the content wants: 500 in a viewer of 300 brings
        // the bar, exactly 300 does not.
        pContent->Measure(pDC, CSize(nWidthLimit, INT_MAX));
        bVertical = pContent->GetDesiredSize().cy > nHeight;
    }
    if (bVertical)
    {
        if (!m_pVerticalBar)
            m_pVerticalBar = CreateScrollBar(CXTPMarkupScrollBar::orientationVertical);
        m_pVerticalBar->Measure(pDC, szAvailableSize);
        // Only a limited width gives way to the bar: 200 with a bar of 17 leaves 183 for the
        // content.
        if (nWidthLimit != INT_MAX)
            nWidthLimit = std::max(0, nWidthLimit - (int)m_pVerticalBar->GetDesiredSize().cx);
    }
    else
    {
        ReleaseElement(m_pVerticalBar);
        // With the bar gone nothing could scroll back, so the content returns to its start.
        m_nVerticalOffset = 0;
    }
    const int nVerticalWidth = m_pVerticalBar ? m_pVerticalBar->GetDesiredSize().cx : 0;

    BOOL bHorizontal = nHorizontal == scrollBarVisible;
    if (nHorizontal == scrollBarAuto)
    {
        // Comes after the vertical decision, because that bar narrows the room the content is
        // compared with.
        pContent->Measure(pDC, CSize(nWidthLimit, nHeightLimit));
        bHorizontal = pContent->GetDesiredSize().cx > nWidth - nVerticalWidth;
    }
    if (bHorizontal)
    {
        if (!m_pHorizontalBar)
            m_pHorizontalBar = CreateScrollBar(CXTPMarkupScrollBar::orientationHorizontal);
        m_pHorizontalBar->Measure(pDC, szAvailableSize);
        if (nHeightLimit != INT_MAX)
            nHeightLimit = std::max(0, nHeightLimit - (int)m_pHorizontalBar->GetDesiredSize().cy);
    }
    else
    {
        ReleaseElement(m_pHorizontalBar);
        m_nHorizontalOffset = 0;
    }
    const int nHorizontalHeight = m_pHorizontalBar ? m_pHorizontalBar->GetDesiredSize().cy : 0;

    // The corner is free only where both bars meet; with one bar or none the gripper goes.
    if (m_pVerticalBar && m_pHorizontalBar)
    {
        if (!m_pGripper)
        {
            m_pGripper = m_pMarkupContext ? static_cast<CXTPMarkupScrollBarGripper*>(m_pMarkupContext->CreateObject(
                                                CXTPMarkupScrollBarGripper::GetMarkupType()))
                                          : new CXTPMarkupScrollBarGripper();
            m_pGripper->SetLogicalParent(this);
        }
    }
    else
    {
        ReleaseElement(m_pGripper);
    }

    // The trial measures above may have used other limits. This one counts, and ArrangeOverride
    // reads its result.
    pContent->Measure(pDC, CSize(nWidthLimit, nHeightLimit));
    const CSize szContent = pContent->GetDesiredSize();
    // Summed in 64 bits, since a content size near INT_MAX plus a bar would overflow, then cut to
    // the space available.
    return CSize((int)std::min<long long>(nWidth, (long long)szContent.cx + nVerticalWidth),
                 (int)std::min<long long>(nHeight, (long long)szContent.cy + nHorizontalHeight));
}

CSize CXTPMarkupScrollViewer::ArrangeOverride(CSize szFinalSize)
{
    CXTPMarkupUIElement* pContent = GetContent();
    const int nWidth = szFinalSize.cx, nHeight = szFinalSize.cy;
    const int nBarWidth = m_pVerticalBar ? m_pVerticalBar->GetDesiredSize().cx : 0;
    const int nBarHeight = m_pHorizontalBar ? m_pHorizontalBar->GetDesiredSize().cy : 0;
    const CSize szViewport(std::max(0, nWidth - nBarWidth), std::max(0, nHeight - nBarHeight));
    const CSize szContent = pContent ? pContent->GetDesiredSize() : CSize(0, 0);

    // Content that shrank leaves no offset behind that would show it scrolled out of sight.
    m_nVerticalOffset = std::min(m_nVerticalOffset, std::max(0, (int)szContent.cy - (int)szViewport.cy));
    // Content of 300 in a viewport of 250 can move by 50, so an offset of 100 becomes 50. Content
    // that fits gives 0.
    m_nHorizontalOffset = std::min(m_nHorizontalOffset, std::max(0, (int)szContent.cx - (int)szViewport.cx));

    if (m_pVerticalBar)
    {
        // The maximum is inclusive: content of 300 gives 299, and with a page of 100 the last
        // offset is 299 - 99 = 200. Without content it is -1, an empty range that disables the
        // bar.
        SCROLLINFO si = {sizeof(SCROLLINFO),  SIF_ALL,           0, (int)szContent.cy - 1,
                         (UINT)szViewport.cy, m_nVerticalOffset, 0};
        // Must come before Arrange, which computes the thumb from these numbers.
        m_pVerticalBar->SetScrollInfo(si);
        m_pVerticalBar->Arrange(CRect(nWidth - nBarWidth, 0, nWidth, szViewport.cy));
    }
    if (m_pHorizontalBar)
    {
        SCROLLINFO si = {sizeof(SCROLLINFO),  SIF_ALL, 0, (int)szContent.cx - 1, (UINT)szViewport.cx,
                         m_nHorizontalOffset, 0};
        m_pHorizontalBar->SetScrollInfo(si);
        m_pHorizontalBar->Arrange(CRect(0, nHeight - nBarHeight, szViewport.cx, nHeight));
    }
    if (m_pGripper)
        m_pGripper->Arrange(CRect(szViewport.cx, szViewport.cy, nWidth, nHeight));
    if (pContent)
    {
        // Content smaller than the viewport is stretched to fill it; larger content keeps its full
        // size and is shifted by the offsets.
        const CSize szArranged(std::max(szViewport.cx, szContent.cx), std::max(szViewport.cy, szContent.cy));
        pContent->Arrange(CRect(CPoint(-m_nHorizontalOffset, -m_nVerticalOffset), szArranged));
    }
    return szFinalSize;
}

int CXTPMarkupScrollViewer::GetVisualChildrenCount() const
{
    return (GetContent() ? 1 : 0) + (m_pVerticalBar ? 1 : 0) + (m_pHorizontalBar ? 1 : 0) + (m_pGripper ? 1 : 0);
}

CXTPMarkupVisual* CXTPMarkupScrollViewer::GetVisualChild(int nIndex) const
{
    // The same four elements that GetVisualChildrenCount counts; the two must stay in step.
    CXTPMarkupVisual* arrChildren[] = {GetContent(), m_pVerticalBar, m_pHorizontalBar, m_pGripper};
    for (CXTPMarkupVisual* pChild : arrChildren)
    {
        if (!pChild)
            continue;
        // Counts down over existing children only: with content and just a horizontal bar, index 1
        // is that bar. An index out of range ends in nullptr.
        if (nIndex-- == 0)
            return pChild;
    }
    return nullptr;
}

void CXTPMarkupScrollViewer::Scroll(int nOrientation, int nCommand, int nTrackPosition)
{
    CXTPMarkupScrollBar* pBar =
        nOrientation == CXTPMarkupScrollBar::orientationVertical ? m_pVerticalBar : m_pHorizontalBar;
    if (!pBar)
        return;
    const SCROLLINFO& si = pBar->GetScrollInfo();
    const int nPage = (int)si.nPage;
    // The outer max covers content smaller than the page, where the difference is negative.
    const int nMaxOffset = std::max(0, si.nMax - std::max(0, nPage - 1));
    // Steps are taken in 64 bits: an offset near the largest size must not wrap past it.
    const long long nOffset = GetOffset(nOrientation);
    long long nNew = nOffset;
    switch (nCommand)
    {
    case SB_LINEUP:
        nNew = std::max(0LL, nOffset - 16);
        break;
    case SB_LINEDOWN:
        nNew = std::min<long long>(nMaxOffset, nOffset + 16);
        break;
    case SB_PAGEUP:
        nNew = std::max(0LL, nOffset - nPage);
        break;
    case SB_PAGEDOWN:
        nNew = std::min<long long>(nMaxOffset, nOffset + nPage);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // Passed on as it is; SetOffset brings it into range.
        nNew = nTrackPosition;
        break;
    case SB_TOP:
        nNew = 0;
        break;
    case SB_BOTTOM:
        nNew = nMaxOffset;
        break;
    default:
        // Other commands leave the offset alone.
        return;
    }
    SetOffset(nOrientation, (int)nNew);
}

void CXTPMarkupScrollViewer::SetOffset(int nOrientation, int nOffset)
{
    const BOOL bVertical = nOrientation == CXTPMarkupScrollBar::orientationVertical;
    CXTPMarkupScrollBar* pBar = bVertical ? m_pVerticalBar : m_pHorizontalBar;
    if (!pBar)
        return;
    const SCROLLINFO& si = pBar->GetScrollInfo();
    const int nMaxOffset = std::max(0, si.nMax - std::max(0, (int)si.nPage - 1));
    // The limit comes from the numbers the bar was given at the last arrangement.
    nOffset = std::clamp(nOffset, 0, nMaxOffset);
    int& nStored = bVertical ? m_nVerticalOffset : m_nHorizontalOffset;
    // A drag reports its position on each mouse move, so equal offsets stop here without a new
    // layout.
    if (nStored == nOffset)
        return;
    nStored = nOffset;
    // The offset changes no sizes, so arranging is enough; it also hands the new position to the
    // bar.
    InvalidateArrange();
}

int CXTPMarkupScrollViewer::GetOffset(int nOrientation) const
{
    return nOrientation == CXTPMarkupScrollBar::orientationVertical ? m_nVerticalOffset : m_nHorizontalOffset;
}

void CXTPMarkupScrollViewer::OnMouseWheel(CXTPMarkupMouseWheelEventArgs* pArgs)
{
    // Left unhandled, as there is nothing to scroll vertically.
    if (!m_pVerticalBar)
        return;
    // Only the sign of the delta counts, so each wheel event moves by one kWheelStep; a positive
    // delta moves up.
    const long long nOffset = (long long)m_nVerticalOffset + (pArgs->m_nDelta >= 0 ? -kWheelStep : kWheelStep);
    // Capped so that the cast cannot wrap; a negative result becomes 0 in SetOffset.
    SetOffset(CXTPMarkupScrollBar::orientationVertical, (int)std::min<long long>(nOffset, INT_MAX));
    pArgs->SetHandled();
}
