// The paint manager of galleries: a scroll-bar paint manager that also fills the gallery, draws its
// group labels and the three small buttons a gallery shows at its side inside a bar. A theme may
// replace it; the gallery lays out and hit-tests the side buttons with its sizes.
#pragma once

#include "toolkit/commandbars/paintmanager/XTPScrollBarPaintManager.h"

class CXTPControlGallery;
class CXTPControlGalleryItem;

class CXTPControlGalleryPaintManager : public CXTPScrollBarPaintManager
{
public:
    explicit CXTPControlGalleryPaintManager(CXTPPaintManager* pPaintManager);

    // The scroll bar's drawing of the base.
    void DrawScrollBar(CDC* pDC, CXTPScrollBase* pGallery) override;
    // The scroll bar's metrics, then the side buttons' sizes again.
    void RefreshMetrics() override;
    // A group heading: colour 56 with a colour-52 line along the bottom, the caption in colour 44 in
    // the bold font, 10 pixels in from each side.
    virtual void DrawLabel(CDC* pDC, CXTPControlGalleryItem* pLabel, CRect rc);
    // The background (colour 41), the frame with borders shown (52), the line above a control below
    // (39).
    virtual void FillControl(CDC* pDC, CXTPControlGallery* pGallery, CRect rcControl);
    // Up, down and open buttons with their glyphs.
    virtual void DrawPopupScrollButtons(CDC* pDC, CXTPControlGallery* pGallery);

    int m_cyPopupUp = 19;   // height of the scroll-up button
    int m_cyPopupDown = 19; // height of the scroll-down button
    int m_cxPopup = 16;     // width of the side-button column

private:
    void SetPopupButtonSizes();
};
