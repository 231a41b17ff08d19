// The buffer DC over a paint DC's paint rectangle.
#include <algorithm>

#include "toolkit/common/drawing/XTPBufferDC.h"

// The bitmap starts at the destination's origin, so the rectangle's right and bottom give its
// size: painting (40, 30)-(200, 100) takes 200 x 100 pixels and needs no origin shift.
CXTPBufferDC::CXTPBufferDC(CPaintDC& paintDC)
    : m_hDestDC(paintDC.GetSafeHdc()), m_rect(paintDC.m_ps.rcPaint),
      m_buffer(std::make_unique<CXTPOffscreenBuffer>(m_hDestDC, std::max<LONG>(m_rect.right, 1),
                                                     std::max<LONG>(m_rect.bottom, 1)))
{
    if (m_buffer->IsValid())
    {
        Attach(m_buffer->GetSafeHdc());
        ::IntersectClipRect(m_hDC, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    }
    else if (m_hDestDC)
    {
        Attach(m_hDestDC);
    }
}
