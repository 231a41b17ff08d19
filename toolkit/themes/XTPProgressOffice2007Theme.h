// The skinned theme's progress paint manager: the track and the filled body with its glowing
// leading edge from the image set, 12 pixels high by default.
#pragma once

#include "toolkit/commandbars/paintmanager/XTPProgressPaintManager.h"

class CXTPProgressOffice2007Theme : public CXTPProgressPaintManager
{
public:
    explicit CXTPProgressOffice2007Theme(CXTPPaintManager* pPaintManager);

    // "PROGRESSTRACK" over the whole bar, then the body of "PROGRESSCHUNK" over the filled share
    // of the inner rectangle (never outside it, whatever the range) and its last four columns as
    // the leading edge while there is room right of it.
    void DrawProgress(CDC* pDC, CXTPProgressBase* pProgress) override;

    static constexpr int kEdgeWidth = 4;
};
