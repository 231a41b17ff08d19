/*
 * Caches the results of a two-pass layout and decides when a pass has to run again. Measure stores
 * the wanted size and marks the arrangement stale; Arrange then hands the rectangle to ArrangeCore
 * and refreshes the bounds that rendering and hit testing rely on. The dirty, never-run and
 * in-progress flags shared by the two passes decide whether a call does work, reuses the cache or
 * is ignored as re-entrant. A changed wanted size travels up through InvalidateMeasureOverride
 * until an ancestor keeps its size or the markup context takes over.
 */
#include "toolkit/markup/elements/XTPMarkupUIElement.h"

#include "toolkit/markup/values/XTPMarkupBool.h"
#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"

CXTPMarkupDependencyProperty* CXTPMarkupUIElement::m_pClipToBoundsProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupUIElement::m_pVisibilityProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupUIElement::m_pFocusableProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupUIElement::m_pIsEnabledProperty = nullptr;

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupUIElement, CXTPMarkupVisual, &CXTPMarkupUIElement::RegisterMarkupClass)

void CXTPMarkupUIElement::RegisterMarkupClass()
{
    CXTPMarkupType* pType = GetMarkupType();
    m_pClipToBoundsProperty =
        CXTPMarkupDependencyProperty::Register(L"ClipToBounds", CXTPMarkupBool::GetMarkupType(), pType,
                                               new CXTPMarkupPropertyMetadata(CXTPMarkupBool::CreateFalseValue()));
    // A new visibility can change the space an element takes, hence the measure flag, which the
    // other three properties here go without.
    m_pVisibilityProperty = CXTPMarkupDependencyProperty::Register(
        L"Visibility", CXTPMarkupEnum::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(CXTPMarkupEnum::CreateValue(visibilityVisible),
                                       &CXTPMarkupBuilder::ConvertVisibility,
                                       CXTPMarkupPropertyMetadata::flagAffectsMeasure));
    m_pFocusableProperty =
        CXTPMarkupDependencyProperty::Register(L"Focusable", CXTPMarkupBool::GetMarkupType(), pType,
                                               new CXTPMarkupPropertyMetadata(CXTPMarkupBool::CreateFalseValue()));
    m_pIsEnabledProperty =
        CXTPMarkupDependencyProperty::Register(L"IsEnabled", CXTPMarkupBool::GetMarkupType(), pType,
                                               new CXTPMarkupPropertyMetadata(CXTPMarkupBool::CreateTrueValue()));
}

CXTPMarkupUIElement::CXTPMarkupUIElement() = default;

int CXTPMarkupUIElement::GetVisibility() const
{
    CXTPMarkupEnum* pValue = MarkupDynamicCast<CXTPMarkupEnum>(GetValue(m_pVisibilityProperty));
    // A value that is not an enum counts as visible, so the layout code can compare the result
    // without a null check.
    return pValue ? (int)*pValue : visibilityVisible;
}

BOOL CXTPMarkupUIElement::GetClipToBounds() const
{
    CXTPMarkupBool* pValue = MarkupDynamicCast<CXTPMarkupBool>(GetValue(m_pClipToBoundsProperty));
    return pValue && (BOOL)*pValue;
}

BOOL CXTPMarkupUIElement::GetLayoutClip(CRect& rcClip) const
{
    if (GetVisibility() == visibilityVisible)
        return FALSE;
    // The empty rectangle makes Render return before drawing and lets InputHitTest find no point
    // inside, so the children are neither drawn nor hit either.
    rcClip.SetRectEmpty();
    return TRUE;
}

void CXTPMarkupUIElement::Measure(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize)
{
    if (GetVisibility() == visibilityCollapsed)
    {
        m_szAvailableSize = szAvailableSize;
        // Stays dirty on purpose: once the element is shown again, an offer of the same space must
        // reach MeasureCore instead of returning the cached (0, 0).
        m_bMeasureDirty = TRUE;
        m_bNeverMeasured = FALSE;
        m_szDesiredSize = CSize(0, 0);
        return;
    }
    if (!m_bMeasureDirty && !m_bNeverMeasured && szAvailableSize == m_szAvailableSize && !pDC->IsDeviceDependent())
        return;

    // A new measurement outdates the arrangement even if the rectangle stays the same; without
    // this Arrange would see an equal rectangle and skip ArrangeCore.
    m_bArrangeDirty = TRUE;
    // While this is set both measure invalidations return at once, so a property changed inside
    // MeasureCore cannot start a nested measure of this element.
    m_bMeasureInProgress = TRUE;
    m_bNeverMeasured = FALSE;
    m_szDesiredSize = MeasureCore(pDC, szAvailableSize);
    m_szAvailableSize = szAvailableSize;
    m_bMeasureInProgress = FALSE;
    // A size taken with a device-dependent context is not reused: the next Measure runs again even
    // for the same space.
    m_bMeasureDirty = pDC->IsDeviceDependent();
}

void CXTPMarkupUIElement::Arrange(CRect rcFinalRect)
{
    if (GetVisibility() == visibilityCollapsed)
    {
        // ArrangeCore and UpdateBounds are skipped, so the render size and bounds keep their
        // former values behind the empty layout clip. The first Measure after the element is shown
        // sets m_bArrangeDirty, which makes the next Arrange run in full.
        m_rcFinalRect = rcFinalRect;
        m_bNeverArranged = FALSE;
        m_bArrangeDirty = FALSE;
        return;
    }
    if (m_bNeverMeasured)
    {
        CXTPMarkupDrawingContext dc;
        Measure(&dc, rcFinalRect.Size());
    }
    if (m_bArrangeDirty || m_bNeverArranged || !m_rcFinalRect.EqualRect(rcFinalRect))
    {
        m_bNeverArranged = FALSE;
        m_bArrangeInProgress = TRUE;
        ArrangeCore(rcFinalRect);
        m_bArrangeInProgress = FALSE;
        // Has to follow ArrangeCore, which sets the render size and may arrange the children that
        // the bounds are built from.
        UpdateBounds();
    }
    m_rcFinalRect = rcFinalRect;
    m_bArrangeDirty = FALSE;
}

void CXTPMarkupUIElement::ArrangeCore(CRect rcFinalRect)
{
    m_szRenderSize = rcFinalRect.Size();
}

CSize CXTPMarkupUIElement::MeasureCore(CXTPMarkupDrawingContext* /*pDC*/, CSize /*szAvailableSize*/)
{
    return CSize(0, 0);
}

void CXTPMarkupUIElement::InvalidateArrange()
{
    // Before the first arrangement there is no rectangle to reuse, and during one the running pass
    // already covers the change.
    if (m_bArrangeInProgress || m_bNeverArranged)
        return;
    m_bArrangeDirty = TRUE;
    Arrange(m_rcFinalRect);
    InvalidateVisual();
}

void CXTPMarkupUIElement::InvalidateVisual()
{
    if (m_pMarkupContext)
        m_pMarkupContext->OnInvalidateVisual(this);
}

void CXTPMarkupUIElement::InvalidateMeasure()
{
    // Nothing to measure again before the first measure; that spares a memory DC per property a
    // new element is given.
    if (m_bNeverMeasured || m_bMeasureInProgress)
        return;
    CXTPMarkupDrawingContext dc;
    InvalidateMeasureOverride(&dc);
}

void CXTPMarkupUIElement::InvalidateMeasureOverride(CXTPMarkupDrawingContext* pDC)
{
    if (m_bMeasureInProgress || m_bNeverMeasured)
        return;
    // Measure overwrites the wanted size, so the old one is kept to tell whether the parent is
    // affected. If 40 x 20 stays 40 x 20 the change ends here; if it becomes 50 x 20 the parent
    // has to lay out again.
    const CSize szOldDesired = m_szDesiredSize;
    m_bMeasureDirty = TRUE;
    m_bArrangeDirty = TRUE;
    Measure(pDC, m_szAvailableSize);
    if (szOldDesired == m_szDesiredSize)
    {
        Arrange(m_rcFinalRect);
        InvalidateVisual();
        return;
    }
    // The parent measures this element again with the rest of its children.
    m_bMeasureDirty = TRUE;
    // Measure has just cleared the measure flag for an ordinary context; with both flags set
    // again, the parent's pass cannot take the cached path for this element.
    m_bArrangeDirty = TRUE;
    if (CXTPMarkupUIElement* pParent = MarkupDynamicCast<CXTPMarkupUIElement>(GetVisualParent()))
        pParent->InvalidateMeasureOverride(pDC);
    else if (m_pMarkupContext)
        m_pMarkupContext->OnInvalidateArrange(this);
}
