#include "toolkit/commandbars/bars/XTPDockBar.h"

#include "platform/framework/controlbars/ControlBar.h"

XTPBarPosition CXTPDockBar::GetPosition() const
{
    if (m_dwStyle & CBRS_ALIGN_TOP)
        return xtpBarTop;
    if (m_dwStyle & CBRS_ALIGN_BOTTOM)
        return xtpBarBottom;
    if (m_dwStyle & CBRS_ALIGN_LEFT)
        return xtpBarLeft;
    return xtpBarRight;
}
