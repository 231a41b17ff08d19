// CXTPControlLabel: a text in a bar or menu that is never hot and never executes. In customise mode
// a click picks it up for a customise drag, like any control.
#pragma once

#include "toolkit/commandbars/controls/XTPControl.h"

class CXTPControlLabel : public CXTPControl
{
    DECLARE_SERIAL(CXTPControlLabel)

public:
    CXTPControlLabel();

    // Labels are never selected.
    void OnSetSelected(int bSelected) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
};
