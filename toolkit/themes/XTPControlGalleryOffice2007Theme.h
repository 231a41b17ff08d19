// The skinned theme's gallery paint manager: the gallery's own scroll bar, its side buttons, labels
// and background drawn from the image set. Scroll bars of styles other than the light (5) and dark
// (6) image styles, and any bar whose background image is missing, keep the base drawing.
#pragma once

#include "toolkit/commandbars/paintmanager/XTPControlGalleryPaintManager.h"

// The scroll-bar style of the dark images (5, xtpScrollStyleOffice2007, is the light one).
constexpr int xtpScrollStyleOffice2007Dark = 6;

class CXTPControlGalleryOffice2007Theme : public CXTPControlGalleryPaintManager
{
public:
    explicit CXTPControlGalleryOffice2007Theme(CXTPPaintManager* pPaintManager);

    void DrawScrollBar(CDC* pDC, CXTPScrollBase* pGallery) override;
    // The gallery's metrics, the system's scroll-bar sizes again, side buttons 21 and 19 high, and
    // the three "Toolbar" colours.
    void RefreshMetrics() override;
    void DrawLabel(CDC* pDC, CXTPControlGalleryItem* pLabel, CRect rc) override;
    void FillControl(CDC* pDC, CXTPControlGallery* pGallery, CRect rcControl) override;
    // Up, down and open buttons, 15 wide at the gallery's right edge; nothing without the images.
    void DrawPopupScrollButtons(CDC* pDC, CXTPControlGallery* pGallery) override;

    COLORREF m_clrSelectedBack = (COLORREF)-1; // "ControlGallerySelected"
    COLORREF m_clrNormalBack = (COLORREF)-1;   // "ControlGalleryNormal"
    COLORREF m_clrBorder = (COLORREF)-1;       // "ControlGalleryBorder"

    static constexpr int kPopupButtonWidth = 15;
};
