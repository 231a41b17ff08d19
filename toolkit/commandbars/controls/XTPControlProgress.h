// CXTPControlProgress: a progress bar shown as a command-bar control, drawn by its paint manager's
// progress paint manager. Stored with the control's keys and "Min", "Max", "Pos".
#pragma once

#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPProgressBase.h"

class CXTPControlProgress : public CXTPControl, public CXTPProgressBase
{
    DECLARE_SERIAL(CXTPControlProgress)

public:
    CXTPControlProgress();

    void GetProgressRect(CRect& rc) override { rc = m_rcControl; }
    void RedrawProgress() override { RedrawParent(FALSE); }
    CXTPProgressPaintManager* GetProgressPaintManager() const override;

    // The width, and the height or the paint manager's default bar height when none is set.
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;
};
