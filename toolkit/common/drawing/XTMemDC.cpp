/*
 * The constructor chooses the drawing target once, buffer or destination, and m_bValid carries
 * that choice to the destructor, which copies back only while it is still set.
 */
#include "toolkit/common/drawing/XTMemDC.h"

#include "toolkit/common/drawing/XTPDrawHelpers.h"

CXTMemDC::CXTMemDC(CDC* pDC, const CRect& rect, const CXTPPaintManagerColorGradient& clrBack, BOOL bHorz)
    : m_pDC(pDC), m_rect(rect)
{
    HDC hDestDC = pDC ? pDC->GetSafeHdc() : NULL;
    if (!hDestDC)
        return;
    if (m_rect.IsRectEmpty())
        ::GetClipBox(hDestDC, &m_rect);
    m_buffer = std::make_unique<CXTPOffscreenBuffer>(hDestDC, m_rect.Width(), m_rect.Height());
    m_bValid = m_buffer->IsValid();
    if (!m_bValid)
    {
        // No buffer: draw straight to the destination, which this DC does not own.
        Attach(hDestDC);
        return;
    }
    Attach(m_buffer->GetSafeHdc());
    ::SetMapMode(m_hDC, ::GetMapMode(hDestDC));
    // The caller draws in destination coordinates.
    ::SetWindowOrgEx(m_hDC, m_rect.left, m_rect.top, nullptr);
    if (!clrBack.clrDark.IsEmpty())
        XTPDrawHelpers()->GradientFillColorGradient(m_hDC, m_rect, clrBack, bHorz);
}

CXTMemDC::~CXTMemDC()
{
    if (m_bValid)
        m_buffer->CopyTo(m_rect, m_rect.TopLeft());
    // Detach before the base destructor runs, or CDC would delete a handle that belongs to the
    // buffer or to the caller.
    Detach();
}
