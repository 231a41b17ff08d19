// CXTPRibbonGroupOption: the small button in the corner of a ribbon group's caption band (it usually
// opens a dialog of the group's settings). Drawn by the ribbon theme while it belongs to a group.
#pragma once

#include "toolkit/commandbars/controls/XTPControlButton.h"

class CXTPRibbonGroupOption : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPRibbonGroupOption)

public:
    CXTPRibbonGroupOption() = default;

    void Draw(CDC* pDC) override;
};
