#include "toolkit/commandbars/bars/XTPCommandBarAnimation.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"

void CXTPCommandBarAnimation::Redraw(LPCRECT lpRect, BOOL /*bAnimate*/)
{
    if (m_pCommandBar->GetSafeHwnd())
        m_pCommandBar->InvalidateRect(lpRect, FALSE);
}
