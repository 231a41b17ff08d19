// CXTPControlButton: the plain push button, creatable by name for layouts. From the keyboard it
// executes at once; clicked with the mouse on a bar that is not a popup bar it runs the press loop;
// on a popup bar (or a bar in the popup position) it executes when the button is released over it.
#pragma once

#include "toolkit/commandbars/controls/XTPControl.h"

class CXTPControlButton : public CXTPControl
{
    DECLARE_SERIAL(CXTPControlButton)

public:
    CXTPControlButton();

    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    void OnLButtonUp(CPoint point) override;

    // The control's keys, then "Style" at its place in data older than schema 18.
    void DoPropExchange(CXTPPropExchange* pPX) override;
};
