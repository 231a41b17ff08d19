/*
 * Paints a gallery in the colours of the owning paint manager: its background and frame, its group
 * labels and the column of up, down and open buttons. The drawing methods take positions and
 * states from the gallery and change nothing in it. The button sizes are the state kept here, set
 * on construction and again after each metrics refresh.
 */
#include "toolkit/commandbars/paintmanager/XTPControlGalleryPaintManager.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGallery.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGalleryItems.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"

CXTPControlGalleryPaintManager::CXTPControlGalleryPaintManager(CXTPPaintManager* pPaintManager)
    : CXTPScrollBarPaintManager(pPaintManager)
{
    SetPopupButtonSizes();
}

void CXTPControlGalleryPaintManager::RefreshMetrics()
{
    CXTPScrollBarPaintManager::RefreshMetrics();
    // Runs after the base has refreshed, so sizes changed from outside last only until the next
    // refresh.
    SetPopupButtonSizes();
}

void CXTPControlGalleryPaintManager::SetPopupButtonSizes()
{
    m_cyPopupUp = 19;
    m_cyPopupDown = 19;
    m_cxPopup = 16;
}

void CXTPControlGalleryPaintManager::DrawScrollBar(CDC* pDC, CXTPScrollBase* pGallery)
{
    CXTPScrollBarPaintManager::DrawScrollBar(pDC, pGallery);
}

void CXTPControlGalleryPaintManager::FillControl(CDC* pDC, CXTPControlGallery* pGallery, CRect rcControl)
{
    // The background goes first, as the frame and the line are painted over it.
    pDC->FillSolidRect(rcControl, m_pPaintManager->GetColor(41));
    if (pGallery->IsShowBorders())
    {
        const COLORREF clrBorder = m_pPaintManager->GetColor(52);
        pDC->Draw3dRect(rcControl, clrBorder, clrBorder);
    }
    // The line lies one row above the bottom row, which the frame uses: with a bottom of 100 it is
    // row 98 and the frame's edge is row 99.
    if (pGallery->HasControlBelow())
        pDC->FillSolidRect(rcControl.left, rcControl.bottom - 2, rcControl.Width(), 1, m_pPaintManager->GetColor(39));
}

void CXTPControlGalleryPaintManager::DrawLabel(CDC* pDC, CXTPControlGalleryItem* pLabel, CRect rc)
{
    pDC->FillSolidRect(rc, m_pPaintManager->GetColor(56));
    pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, m_pPaintManager->GetColor(52));
    CXTPFontDC fontDC(pDC, m_pPaintManager->GetRegularBoldFont(), m_pPaintManager->GetColor(44));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rcText(rc);
    rcText.DeflateRect(10, 0);
    pDC->DrawText(pLabel->GetCaption(), rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
}

void CXTPControlGalleryPaintManager::DrawPopupScrollButtons(CDC* pDC, CXTPControlGallery* pGallery)
{
    const SCROLLBARPOSINFO& spi = pGallery->GetPosInfo();
    // An empty rectangle means there are no side buttons to draw.
    if (spi.rc.IsRectEmpty())
        return;
    CXTPCommandBar* pBar = pGallery->GetParent();
    // A gallery without a parent bar is drawn as if it were in a popup.
    const XTPBarType barType = pBar ? pBar->GetType() : xtpBarTypePopup;
    const XTPBarPosition barPosition = pBar ? pBar->GetPosition() : xtpBarPopup;

    const CRect rcUp(spi.rc.left, spi.rc.top, spi.rc.right, spi.pxUpArrow);
    // pxPopup is the last row of the down button, hence the + 1 here and in the next rectangle.
    // With a top of 0, arrows at 19 and 19, pxPopup 37 and a bottom of 57, the buttons cover rows
    // 0 to 18, 19 to 37 and 38 to 56.
    const CRect rcDown(spi.rc.left, spi.pxDownArrow, spi.rc.right, spi.pxPopup + 1);
    const CRect rcOpen(spi.rc.left, spi.pxPopup + 1, spi.rc.right, spi.rc.bottom);
    const CRect rcs[3] = {rcUp, rcDown, rcOpen};
    const int nHits[3] = {XTP_HTSCROLLUP, XTP_HTSCROLLDOWN, XTP_HTSCROLLPOPUP};
    for (int i = 0; i < 3; i++)
    {
        const CRect& rc = rcs[i];
        if (rc.IsRectEmpty())
            continue;
        // The open button follows the gallery's own enabled state, while an arrow asks whether its
        // direction can scroll.
        const BOOL bEnabled = i == 2 ? pGallery->GetEnabled() : pGallery->IsScrollButtonEnabled(nHits[i]);
        // The open button looks pressed for as long as its popup is open, an arrow while it is the
        // pressed part. A disabled button is neither pressed nor hot.
        const BOOL bPressed = bEnabled && (i == 2 ? pGallery->GetPopuped() : pGallery->GetPressedHit() == nHits[i]);
        const BOOL bHot = bEnabled && pGallery->GetHotHit() == nHits[i];
        m_pPaintManager->DrawControlFace(pDC, rc, bHot || bPressed, bPressed, bEnabled, FALSE, FALSE, barType,
                                         barPosition);
        const COLORREF clrGlyph = m_pPaintManager->GetStateTextColor(bHot || bPressed, bPressed, bEnabled, FALSE, FALSE,
                                                                     barType, barPosition);
        const CPoint pt = rc.CenterPoint();
        if (i == 0)
            m_pPaintManager->Triangle(pDC, CPoint(pt.x - 4, pt.y + 2), CPoint(pt.x + 4, pt.y + 2),
                                      CPoint(pt.x, pt.y - 2), clrGlyph);
        else if (i == 1)
            m_pPaintManager->Triangle(pDC, CPoint(pt.x - 4, pt.y - 2), CPoint(pt.x + 4, pt.y - 2),
                                      CPoint(pt.x, pt.y + 2), clrGlyph);
        else
        {
            // The open glyph is a bar 9 pixels wide and 2 high, two free rows, then a triangle of
            // the same width pointing down.
            pDC->FillSolidRect(pt.x - 4, pt.y - 4, 9, 2, clrGlyph);
            m_pPaintManager->Triangle(pDC, CPoint(pt.x - 4, pt.y), CPoint(pt.x + 4, pt.y), CPoint(pt.x, pt.y + 4),
                                      clrGlyph);
        }
    }
}
