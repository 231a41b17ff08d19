// The window along a frame's side that tool bars dock into. The paint manager fills it.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/commandbars/XTPCommandBarsDefines.h"

class CXTPDockBar : public CWnd
{
public:
    // The side, from the bar's CBRS_ALIGN_ style: 0 top, 1 bottom, 2 left, 3 right.
    XTPBarPosition GetPosition() const;

    DWORD m_dwStyle = 0;
};
