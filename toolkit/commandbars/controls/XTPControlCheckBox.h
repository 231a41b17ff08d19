// CXTPControlCheckBox and CXTPControlRadioButton: buttons of the check-box and radio-button types,
// whose marks the paint manager draws.
#pragma once

#include "toolkit/commandbars/controls/XTPControlButton.h"

class CXTPControlCheckBox : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPControlCheckBox)

public:
    CXTPControlCheckBox() { m_controlType = xtpControlCheckBox; }
};

class CXTPControlRadioButton : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPControlRadioButton)

public:
    CXTPControlRadioButton() { m_controlType = xtpControlRadioButton; }
};
