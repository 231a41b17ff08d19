// The paint manager of galleries: a scroll-bar paint manager with the sizes of the three small
// buttons a gallery shows at its side inside a bar.
#pragma once

#include "toolkit/commandbars/paintmanager/XTPScrollBarPaintManager.h"

class CXTPControlGalleryPaintManager : public CXTPScrollBarPaintManager
{
public:
    explicit CXTPControlGalleryPaintManager(CXTPPaintManager* pPaintManager);

    // The scroll bar's metrics, then the side buttons' sizes again.
    void RefreshMetrics() override;

    int m_cyPopupUp = 19;   // height of the scroll-up button
    int m_cyPopupDown = 19; // height of the scroll-down button
    int m_cxPopup = 16;     // width of the side-button column

private:
    void SetPopupButtonSizes();
};
