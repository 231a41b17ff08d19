#include "toolkit/common/drawing/XTPBufferDC.h"

CXTPBufferDC::CXTPBufferDC(HDC hDestDC, const CRect& rcPaint)
    // The bitmap reaches from the origin so that the caller draws in destination coordinates.
    : m_hDestDC(hDestDC), m_rect(rcPaint),
      m_buffer(std::make_unique<CXTPOffscreenBuffer>(hDestDC, m_rect.right, m_rect.bottom))
{
    // Without a buffer, drawing goes straight to the destination, which this guard does not own.
    if (HDC hDC = m_buffer->IsValid() ? m_buffer->GetSafeHdc() : m_hDestDC)
        Attach(hDC);
}

CXTPBufferDC::~CXTPBufferDC()
{
    if (!m_bDiscard)
        m_buffer->CopyTo(m_rect, m_rect.TopLeft());
    Detach();
}

CXTPCompatibleDC::CXTPCompatibleDC(CDC* pDC, CBitmap* pBitmap)
    : CXTPCompatibleDC(pDC, pBitmap ? (HBITMAP)pBitmap->GetSafeHandle() : (HBITMAP)NULL)
{
}

CXTPCompatibleDC::CXTPCompatibleDC(CDC* pDC, HBITMAP hBitmap)
{
    HDC hMemDC = ::CreateCompatibleDC(pDC ? pDC->GetSafeHdc() : NULL);
    if (!hMemDC)
        return;
    Attach(hMemDC);
    if (hBitmap)
        m_hOldBitmap = ::SelectObject(m_hDC, hBitmap);
}

CXTPCompatibleDC::~CXTPCompatibleDC()
{
    if (!m_hDC)
        return;
    if (m_hOldBitmap)
        ::SelectObject(m_hDC, m_hOldBitmap);
    ::DeleteDC(Detach());
}
