// The skinned theme's slider paint manager: track, tick marks, the minus and plus buttons and the
// thumb drawn from the image set. The buttons' width and the bar's height follow the "SLIDERUP"
// image.
#pragma once

#include "toolkit/commandbars/paintmanager/XTPScrollBarPaintManager.h"

class CXTPSliderOffice2007Theme : public CXTPSliderPaintManager
{
public:
    explicit CXTPSliderOffice2007Theme(CXTPPaintManager* pPaintManager) : CXTPSliderPaintManager(pPaintManager) {}

    void DrawScrollBar(CDC* pDC, CXTPScrollBase* pScroll) override;
    // The slider's metrics, then the arrow width and bar height of one "SLIDERUP" band.
    void RefreshMetrics() override;
};
