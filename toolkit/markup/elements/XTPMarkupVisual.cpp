/*
 * Draws and hit-tests a tree of boxes in which each visual works in its own coordinates, with its
 * top left corner at (0, 0). Render and InputHitTest convert from the parent's coordinates by the
 * visual offset, reject what lies outside the cached bounds or the layout clip, then go through
 * the children in opposite orders. UpdateBounds has to run after sizes or offsets change, because
 * both walks trust its result to skip whole subtrees.
 */
#include "toolkit/markup/elements/XTPMarkupVisual.h"

#include "toolkit/markup/values/XTPMarkupBool.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/core/XTPMarkupRoutedEvent.h"
#include "toolkit/markup/core/XTPMarkupType.h"

#include <algorithm>
#include <climits>

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupVisual, CXTPMarkupInputElement, nullptr)

int CXTPMarkupVisual::GetVisualChildrenCount() const
{
    return 0;
}

CXTPMarkupVisual* CXTPMarkupVisual::GetVisualChild(int /*nIndex*/) const
{
    return nullptr;
}

BOOL CXTPMarkupVisual::GetLayoutClip(CRect& /*rcClip*/) const
{
    return FALSE;
}

void CXTPMarkupVisual::OnRender(CXTPMarkupDrawingContext* /*pDC*/) {}

void CXTPMarkupVisual::OnRenderFocusVisual(CXTPMarkupDrawingContext* /*pDC*/) {}

CXTPMarkupInputElement* CXTPMarkupVisual::HitTestCore(CPoint /*point*/)
{
    return this;
}

// Forwards to the virtual visual pair, so a class that overrides the visual children gets matching
// logical children without further code.
int CXTPMarkupVisual::GetLogicalChildrenCount() const
{
    return GetVisualChildrenCount();
}

CXTPMarkupObject* CXTPMarkupVisual::GetLogicalChild(int nIndex) const
{
    return GetVisualChild(nIndex);
}

void CXTPMarkupVisual::Render(CXTPMarkupDrawingContext* pDC)
{
    CRect rcClip = pDC->GetClipBox();
    // Brings the clip box into this element's coordinates, where the bounds are kept. With an
    // offset of (10, 20), a clip box of (0, 0, 100, 50) becomes (-10, -20, 90, 30).
    rcClip.OffsetRect(-m_ptVisualOffset.x, -m_ptVisualOffset.y);
    CRect rcVisible;
    if (!rcVisible.IntersectRect(m_rcBoundRect, rcClip))
        return;

    CRect rcLayoutClip;
    const BOOL bLayoutClip = GetLayoutClip(rcLayoutClip);
    if (bLayoutClip)
    {
        if (rcLayoutClip.IsRectEmpty())
            return;
        rcClip.IntersectRect(rcClip, rcLayoutClip);
        if (!rcVisible.IntersectRect(m_rcBoundRect, rcClip))
            return;
    }

    // Moved after the tests above, so the early returns have nothing to restore. The layout clip
    // is in the element's coordinates and therefore has to be applied after the move.
    const POINT ptOldOrigin = pDC->OffsetViewport(m_ptVisualOffset);
    HRGN hrgnSaved = NULL;
    if (bLayoutClip)
    {
        hrgnSaved = pDC->GetClipRegion();
        pDC->IntersectClipRect(rcLayoutClip);
    }

    OnRender(pDC);
    for (int i = 0; i < GetVisualChildrenCount(); ++i)
    {
        if (CXTPMarkupVisual* pChild = GetVisualChild(i))
            pChild->Render(pDC);
    }
    // Drawn after the children so that they do not cover it, but still inside the layout clip.
    CXTPMarkupBool* pFocused = MarkupDynamicCast<CXTPMarkupBool>(GetValue(m_pIsKeyboardFocusedProperty));
    if (pFocused && (BOOL)*pFocused)
        OnRenderFocusVisual(pDC);

    if (bLayoutClip)
        pDC->RestoreClipRegion(hrgnSaved);
    pDC->RestoreViewport(ptOldOrigin);
}

CXTPMarkupInputElement* CXTPMarkupVisual::InputHitTest(CPoint point)
{
    point.Offset(-m_ptVisualOffset.x, -m_ptVisualOffset.y);
    // The bounds include children that stick out of this element's own box, so such children can
    // still be hit.
    if (!m_rcBoundRect.PtInRect(point))
        return nullptr;
    CRect rcLayoutClip;
    if (GetLayoutClip(rcLayoutClip) && !rcLayoutClip.PtInRect(point))
        return nullptr;
    for (int i = GetVisualChildrenCount() - 1; i >= 0; --i)
    {
        CXTPMarkupVisual* pChild = GetVisualChild(i);
        if (CXTPMarkupInputElement* pHit = pChild ? pChild->InputHitTest(point) : nullptr)
            return pHit;
    }
    // A point can be inside the bounds but in a gap beside the own box; then nothing is hit here.
    // HitTestCore may also answer null, which lets the caller go on to the sibling below.
    if (CRect(0, 0, m_szRenderSize.cx, m_szRenderSize.cy).PtInRect(point))
        return HitTestCore(point);
    return nullptr;
}

void CXTPMarkupVisual::UpdateBounds()
{
    m_rcBoundRect.SetRect(0, 0, m_szRenderSize.cx, m_szRenderSize.cy);
    for (int i = 0; i < GetVisualChildrenCount(); ++i)
    {
        CXTPMarkupVisual* pChild = GetVisualChild(i);
        if (!pChild)
            continue;
        pChild->UpdateBounds();
        // Moved in 64 bits: a child placed near the 32-bit limit stops there instead of wrapping.
        const CRect& rcBounds = pChild->m_rcBoundRect;
        const CPoint ptOffset = pChild->m_ptVisualOffset;
        auto moved = [](LONG nValue, LONG nOffset)
        { return (LONG)std::clamp<long long>((long long)nValue + nOffset, INT_MIN, INT_MAX); };
        const CRect rcChild(moved(rcBounds.left, ptOffset.x), moved(rcBounds.top, ptOffset.y),
                            moved(rcBounds.right, ptOffset.x), moved(rcBounds.bottom, ptOffset.y));
        // UnionRect ignores an empty rectangle, so a child without area adds nothing. An own box
        // of 100 x 50 and a child of 40 x 20 at (80, 10) give (0, 0, 120, 50).
        m_rcBoundRect.UnionRect(m_rcBoundRect, rcChild);
    }
}

CXTPMarkupVisual* CXTPMarkupVisual::GetVisualParent() const
{
    // Logical ancestors that are not visuals are stepped over.
    for (CXTPMarkupObject* pParent = GetLogicalParent(); pParent; pParent = pParent->GetLogicalParent())
    {
        if (CXTPMarkupVisual* pVisual = MarkupDynamicCast<CXTPMarkupVisual>(pParent))
            return pVisual;
    }
    return nullptr;
}

CPoint CXTPMarkupMouseEventArgs::GetPosition(CXTPMarkupInputElement* pElement) const
{
    // Takes off the offset of the element and of each visual above it, as InputHitTest does on its
    // way down. A point of (50, 40) with a parent at (10, 10) and the element at (5, 5) gives (35,
    // 25); a null element gets the point unchanged.
    CPoint point = m_point;
    for (CXTPMarkupObject* pObject = pElement; pObject; pObject = pObject->GetLogicalParent())
    {
        if (CXTPMarkupVisual* pVisual = MarkupDynamicCast<CXTPMarkupVisual>(pObject))
            point -= pVisual->GetVisualOffset();
    }
    return point;
}
