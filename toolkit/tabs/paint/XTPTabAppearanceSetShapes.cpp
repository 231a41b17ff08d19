// The appearance sets that differ from the property page in their tab shapes: flat, rounded,
// slanted, trapezoid and state-button tabs. Each draws the figure of a row at the top, turned for
// the row's position.
#include <algorithm>

#include "toolkit/tabs/paint/XTPTabAppearanceSet.h"
#include "toolkit/tabs/paint/XTPTabColorSet.h"
#include "toolkit/tabs/paint/XTPTabTurnedFigure.h"

#include "toolkit/common/drawing/XTPDrawHelpers.h"

namespace
{

constexpr COLORREF kWhite = RGB(255, 255, 255);

} // namespace

// Flat.

CRect CXTPTabPaintManager::CAppearanceSetFlat::FillClient(CDC* pDC, CRect rc, CXTPTabManager* pTabManager)
{
    const COLORREF clrFrame = GetColorSet()->m_clrFrameBorder;
    return FillClientFramed(pDC, rc, pTabManager, clrFrame, clrFrame, TRUE);
}

// The face is filled before the lines, which would otherwise be covered. All lines are given in
// the coordinates of a top row, where depth 0 is the outer edge and h - 1 the row of pixels next
// to the client.
void CXTPTabPaintManager::CAppearanceSetFlat::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    const XTPTabPosition position = pItem->GetTabManager()->GetPosition();
    CColorSet* pColorSet = GetColorSet();
    const BOOL bSelected = pItem->IsSelected();
    // One pixel longer at the far end, so that neighbours share their frame line; the selected tab
    // also reaches into the client's frame line and leaves its client side open.
    CRect rc = LengthenItemRect(pItem, 0, 1);
    // The CRect holds amounts for the four sides, not a place. Its bottom value stands for the
    // client side and is turned to the real side by the position.
    if (bSelected)
        InflateRectForPosition(rc, CRect(0, 0, 0, 1), position);
    // The figure is built once rc has its final size, since w and h come from it. A selected 80 x
    // 20 tab in a top row gives w = 81 and h = 21, with the far line at 80.
    const CXTPTabTurnedFigure figure(pDC, rc, position);
    const int w = figure.Length();
    const int h = figure.Depth();
    pColorSet->FillPropertyButton(pDC, rc, pItem);
    const COLORREF clrFrame = pColorSet->m_clrFrameBorder;
    figure.Along(0, 0, w, clrFrame);
    figure.Across(0, 0, h, clrFrame);
    figure.Across(w - 1, 0, h, clrFrame);
    if (!bSelected)
        figure.Along(0, h - 1, w, clrFrame);
    // Icon and text use the untouched item rectangle, so the label stays still when selection
    // makes the drawn tab one pixel deeper.
    m_pPaintManager->DrawItemIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}

// Flat property page.

void CXTPTabPaintManager::CAppearanceSetPropertyPageFlat::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    const XTPTabPosition position = pItem->GetTabManager()->GetPosition();
    CColorSet* pColorSet = GetColorSet();
    const BOOL bSelected = pItem->IsSelected();
    CRect rc = pItem->GetRect();
    // The selected tab grows one pixel towards the client, and further down it gets no closing
    // line on that side, so tab and client look joined.
    if (bSelected)
        InflateRectForPosition(rc, CRect(0, 0, 0, 1), position);
    const CXTPTabTurnedFigure figure(pDC, rc, position);
    const int w = figure.Length();
    const int h = figure.Depth();

    // The face inside the rounded outline: the two outer corners cut by three pixels each.
    {
        // The clip changes are for the face alone. They must be undone before the blur below,
        // which paints on some of the very pixels excluded here.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rc);
        for (const CPoint& corner :
             {CPoint(0, 0), CPoint(1, 0), CPoint(0, 1), CPoint(w - 1, 0), CPoint(w - 2, 0), CPoint(w - 1, 1)})
        {
            // Each corner is given for a top row and mapped to the real position, so one list
            // serves all four sides. The excluded rectangle is one pixel wide and high because its
            // right and bottom are exclusive.
            const CPoint pt = figure.Point(corner.x, corner.y);
            pDC->ExcludeClipRect(pt.x, pt.y, pt.x + 1, pt.y + 1);
        }
        pColorSet->FillPropertyButton(pDC, rc, pItem);
        pDC->RestoreDC(nSaved);
    }

    COLORREF clrOutline = pColorSet->m_clrFrameBorder;
    // The hot border needs both the option and a highlighted tab, and it applies to a selected tab
    // as well.
    if (m_bHotBorder && pItem->IsHighlighted())
        clrOutline = pColorSet->m_clrButtonBorder.clrDark;
    // The straight edges stop two pixels short of the outer corners and single pixels at depth 1
    // join them. With w = 60 and h = 20 the outer edge covers 2 to 57, the sides cover 2 to 19,
    // and the joining pixels are (1, 1) and (58, 1).
    figure.Along(2, 0, w - 4, clrOutline);
    figure.Across(0, 2, h - 2, clrOutline);
    figure.Across(w - 1, 2, h - 2, clrOutline);
    figure.Along(1, 1, 1, clrOutline);
    figure.Along(w - 2, 1, 1, clrOutline);
    if (!bSelected)
        figure.Along(0, h - 1, w, clrOutline);
    if (m_bBlurPoints && HasValue(clrOutline))
    {
        // The outer pixels beside each corner pixel take half of it.
        const CPoint a = figure.Point(1, 0), b = figure.Point(0, 1), c = figure.Point(w - 2, 0),
                     d = figure.Point(w - 1, 1);
        const CPoint ca = figure.Point(1, 1), cc = figure.Point(w - 2, 1);
        // Each pixel is paired with the step to its corner pixel. The step is taken between mapped
        // points, so it turns with the row: in an unturned figure (1, 0) gets the step (0, 1) and
        // (0, 1) gets (1, 0).
        auto offset = [](CPoint from, CPoint to) { return CPoint(to.x - from.x, to.y - from.y); };
        const POINT pts[] = {a, offset(a, ca), b, offset(b, ca), c, offset(c, cc), d, offset(d, cc)};
        // The count is of pairs, pixel and step, so it is 4 although the array holds eight points.
        CXTPDrawHelpers::BlurPoints(pDC, pts, 4);
    }
    m_pPaintManager->DrawItemIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}

// 2003 property page.

CRect CXTPTabPaintManager::CAppearanceSetPropertyPage2003::GetHeaderMargin()
{
    // Leaves room before the first tab for its long slope, which starts almost a full row depth
    // ahead of the item's rectangle.
    CRect rc = m_rcHeaderMargin;
    rc.left += m_nRowHeight;
    return rc;
}

CRect CXTPTabPaintManager::CAppearanceSetPropertyPage2003::GetButtonDrawRect(const CXTPTabManagerItem* pItem)
{
    // Must cover the outline drawn below: it reaches back to 4 - h at the near end and to w, one
    // pixel past the item, at the far end.
    return LengthenItemRect(pItem, m_nRowHeight, 2);
}

CRect CXTPTabPaintManager::CAppearanceSetPropertyPage2003::FillClient(CDC* pDC, CRect rc, CXTPTabManager* pTabManager)
{
    const COLORREF clrFrame = GetColorSet()->m_csPropertyPage[4];
    return FillClientFramed(pDC, rc, pTabManager, clrFrame, clrFrame, FALSE);
}

void CXTPTabPaintManager::CAppearanceSetPropertyPage2003::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CColorSet* pColorSet = GetColorSet();
    const CXTPTabTurnedFigure figure(pDC, pItem->GetRect(), pItem->GetTabManager()->GetPosition());
    const int w = figure.Length();
    const int h = figure.Depth();
    // c1 is the outer line, c2 the inner line at the far side, and c3 the inner line along the top
    // and down the slope.
    COLORREF c1 = pColorSet->m_csPropertyPage[3];
    COLORREF c2 = pColorSet->m_csPropertyPage[5];
    COLORREF c3 = pColorSet->m_csPropertyPage[6];
    const BOOL bSelected = pItem->IsSelected();
    if (bSelected)
    {
        // Entry 4 is also the colour FillClient passes for the client frame, so the outline of the
        // selected tab runs on into that frame.
        c1 = pColorSet->m_csPropertyPage[4];
        c2 = c3 = kWhite;
    }
    else if (pItem->IsHighlighted() && m_bDoubleHighlightedBorder)
    {
        // Reached only for tabs that are not selected, so a highlight never changes the outline of
        // the selected one. One colour for all three lines makes the border look double.
        c1 = c2 = c3 = pColorSet->m_clrButtonBorder.clrDark;
    }

    // The face is filled before the three lines are drawn over its edge. With h = 20 its slope
    // runs from (4, 2) down to (-12, 18), so it lies partly before the item's own start.
    figure.FillPolygon({CPoint(w - 1, h - 1), CPoint(w - 1, 2), CPoint(4, 2), CPoint(8 - h, h - 2)},
                       [&](CRect rcBounds) { pColorSet->FillPropertyButton(pDC, rcBounds, pItem); });
    figure.Polyline({CPoint(w, h - 2), CPoint(w, 2), CPoint(w - 2, 0), CPoint(7, 0), CPoint(2, 2), CPoint(6 - h, h - 2),
                     CPoint(4 - h, h - 2)},
                    c1);
    figure.Polyline({CPoint(w - 1, h - 2), CPoint(w - 1, 2), CPoint(w - 3, 0)}, c2);
    figure.Polyline({CPoint(w - 3, 1), CPoint(6, 1), CPoint(1, 4), CPoint(6 - h, h - 1)}, c3);
    // Paints the pixels next to the client in the tab's own colour, which opens the tab towards
    // it. With w = 60 and h = 20 the line starts at -15 and is 76 long, so it ends at 60, where
    // the outline's far side stands.
    if (bSelected)
        figure.Along(5 - h, h - 1, w + h - 4, pColorSet->GetItemColor(pItem));
    m_pPaintManager->DrawItemIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}

// Visual Studio 2005.

CRect CXTPTabPaintManager::CAppearanceSetVisualStudio2005::GetHeaderMargin()
{
    CRect rc = m_rcHeaderMargin;
    rc.left += m_nRowHeight / 2;
    return rc;
}

CRect CXTPTabPaintManager::CAppearanceSetVisualStudio2005::GetButtonDrawRect(const CXTPTabManagerItem* pItem)
{
    // Both sides slope outwards towards the client, so the painted area is longer at both ends
    // than the item. Drawn areas of neighbouring tabs overlap.
    return LengthenItemRect(pItem, m_nRowHeight / 2, m_nRowHeight / 2);
}

void CXTPTabPaintManager::CAppearanceSetVisualStudio2005::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CColorSet* pColorSet = GetColorSet();
    const CXTPTabTurnedFigure figure(pDC, pItem->GetRect(), pItem->GetTabManager()->GetPosition());
    const int w = figure.Length();
    const int h = figure.Depth();
    // The slopes move one pixel along for every two pixels of depth. d is the whole number of such
    // steps and t takes the odd pixel left over: h = 21 gives d = 10 and t = 1, h = 20 gives t =
    // 0. Without t the slopes would not meet the top evenly at odd depths.
    const int d = h / 2;
    const int t = h - 2 * d;
    COLORREF c1 = pColorSet->m_csPropertyPage[3];
    COLORREF c2 = pColorSet->m_csPropertyPage[5];
    COLORREF c3 = pColorSet->m_csPropertyPage[6];
    if (pItem->IsSelected())
    {
        c1 = pColorSet->m_csPropertyPage[4];
        c2 = c3 = kWhite;
    }
    // One list serves both the fill and the outer line, so face and border keep the same shape
    // when a point is changed. The inner lines repeat the points shifted inwards and have to be
    // changed by hand.
    const std::initializer_list<CPoint> outline = {CPoint(w + d - 4, h - 1), CPoint(w - 1, t + 5), CPoint(w - 5, t + 1),
                                                   CPoint(w - 8, t),         CPoint(8, t),         CPoint(5, t + 1),
                                                   CPoint(2, t + 4),         CPoint(4 - d, h)};
    figure.FillPolygon(outline, [&](CRect rcBounds) { pColorSet->FillPropertyButton(pDC, rcBounds, pItem); });
    figure.Polyline(outline, c1);
    // The inner line of the far side. The one after it follows the top and the near slope, so
    // light and dark sides can have different colours.
    figure.Polyline({CPoint(w + d - 5, h - 1), CPoint(w - 2, t + 5), CPoint(w - 5, t + 2), CPoint(w - 8, t + 1)}, c2);
    figure.Polyline({CPoint(w - 7, t + 1), CPoint(8, t + 1), CPoint(5, t + 2), CPoint(3, t + 4), CPoint(5 - d, h)}, c3);
    m_pPaintManager->DrawItemIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}

// Excel.

CRect CXTPTabPaintManager::CAppearanceSetExcel::GetHeaderMargin()
{
    // The figure below sticks out at both ends, so the header keeps half a row height free before
    // the first tab and after the last.
    CRect rc = m_rcHeaderMargin;
    rc.left += m_nRowHeight / 2;
    rc.right += m_nRowHeight / 2;
    return rc;
}

CRect CXTPTabPaintManager::CAppearanceSetExcel::GetButtonDrawRect(const CXTPTabManagerItem* pItem)
{
    return LengthenItemRect(pItem, m_nRowHeight / 2, m_nRowHeight / 2);
}

void CXTPTabPaintManager::CAppearanceSetExcel::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CColorSet* pColorSet = GetColorSet();
    const XTPTabPosition position = pItem->GetTabManager()->GetPosition();
    const CXTPTabTurnedFigure figure(pDC, pItem->GetRect(), position);
    const int w = figure.Length();
    // b is the last row of the figure and d the run of each slope, one pixel along for two of
    // depth. Shifting by d / 2 centres the slopes on the item's ends. With a depth of 21 and w =
    // 60, b = 20, d = 10, l = -5, r = 55 and top = 0: the base goes from -5 to 65, the top from 5
    // to 55.
    const int b = figure.Depth() - 1;
    const int d = b / 2;
    const int l = -(d / 2);
    const int r = w - d / 2;
    const int top = b - 2 * d;
    const BOOL bSelected = pItem->IsSelected();
    // Entries 0 to 2 colour the outer line and 3 to 5 the line one pixel inside it, so both arrays
    // need six entries.
    const CXTPPaintManagerColor* clr = bSelected ? pColorSet->m_csExcelSelected : pColorSet->m_csExcelNormal;
    // A bottom row shows the figure mirrored; its flat edges take the second and sixth colours.
    const BOOL bMirrored = position == xtpTabPositionBottom;
    const COLORREF clrFlatOuter = bMirrored ? clr[1] : clr[0];
    const COLORREF clrFlatInner = bMirrored ? clr[5] : clr[3];

    figure.FillPolygon({CPoint(l, b), CPoint(l + d, top), CPoint(r, top), CPoint(r + d, b)},
                       [&](CRect rcBounds) { pColorSet->FillPropertyButton(pDC, rcBounds, pItem); });
    figure.Polyline({CPoint(l, b - 1), CPoint(l + d, 0)}, clr[0]);
    figure.Polyline({CPoint(l + d, 0), CPoint(r, 0)}, clrFlatOuter);
    figure.Polyline({CPoint(r, 0), CPoint(r + d, b)}, clr[2]);
    figure.Polyline({CPoint(l + 1, b - 1), CPoint(l + d + 1, 0)}, clr[3]);
    figure.Polyline({CPoint(l + d, 1), CPoint(r, 1)}, clrFlatInner);
    figure.Polyline({CPoint(r - 1, 0), CPoint(r + d - 1, b)}, clr[4]);
    // Covers the base row in the tab's own colour to open it to the client. In the example above
    // that is 70 pixels from -5.
    if (bSelected)
        figure.Along(l, b, r - l + d, pColorSet->GetItemColor(pItem));
    m_pPaintManager->DrawItemIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}

// State buttons.

CRect CXTPTabPaintManager::CAppearanceSetStateButtons::FillClient(CDC*, CRect rc, CXTPTabManager* pTabManager)
{
    // This look has neither header fill nor client frame, so just the header rectangle is worked
    // out for the caller.
    return GetHeaderRect(rc, pTabManager);
}

void CXTPTabPaintManager::CAppearanceSetStateButtons::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    // The colour set decides what is drawn: a filled and framed button for the selected tab, an
    // etched separator for the others.
    GetColorSet()->FillStateButton(pDC, pItem->GetRect(), pItem);
    m_pPaintManager->DrawItemIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}

// Visual Studio.

CRect CXTPTabPaintManager::CAppearanceSetVisualStudio::FillClient(CDC* pDC, CRect rc, CXTPTabManager* pTabManager)
{
    CColorSet* pColorSet = GetColorSet();
    // The same two colours, in the same order, edge the selected tab in DrawSingleButton, so tab
    // and client frame match.
    return FillClientFramed(pDC, rc, pTabManager, pColorSet->m_clrBorderHighlight, pColorSet->m_clrSelectedText, FALSE);
}

void CXTPTabPaintManager::CAppearanceSetVisualStudio::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    const XTPTabPosition position = pItem->GetTabManager()->GetPosition();
    CColorSet* pColorSet = GetColorSet();
    const CXTPTabTurnedFigure figure(pDC, pItem->GetRect(), position);
    const int w = figure.Length();
    const int h = figure.Depth();
    if (pItem->IsSelected())
    {
        // One pixel deeper than the item, so that the selected tab reaches into the client's edge.
        const CRect rc = figure.Map(0, 0, w, h + 1);
        pColorSet->FillPropertyButton(pDC, rc, pItem);
        Draw3dRect(pDC, rc, pColorSet->m_clrBorderHighlight, pColorSet->m_clrSelectedText);
    }
    else
    {
        // Tabs that are not selected get no face, just a separator at the far end, two pixels
        // short on both sides: with h = 20 it covers depths 2 to 17.
        figure.Across(w - 1, 2, h - 4, pColorSet->m_clrFrameBorder);
    }
    m_pPaintManager->DrawItemIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}
