/*
 * Two kinds of guard for memory DCs live here. One buffers painting and copies the painted
 * rectangle back on destruction, unless m_bDiscard is set or no buffer could be made. The other
 * selects a caller's bitmap into a compatible DC and on destruction restores the old one, leaving
 * the caller's bitmap undeleted.
 */
#include "toolkit/common/XTPBufferDC.h"
#include <algorithm>

CXTPBufferDC::CXTPBufferDC(HDC hDestDC, const CRect& rcPaint) : m_hDestDC(hDestDC), m_rect(rcPaint)
{
    // The bitmap reaches from the origin so that the caller draws in destination coordinates.
    Create(m_rect.right, m_rect.bottom);
}

CXTPBufferDC::CXTPBufferDC(CPaintDC& paintDC) : m_hDestDC(paintDC.GetSafeHdc()), m_rect(paintDC.m_ps.rcPaint)
{
    // An empty paint rectangle still gets a bitmap of at least 1 x 1, so that drawing is buffered
    // and clipped away.
    Create(std::max<LONG>(m_rect.right, 1), std::max<LONG>(m_rect.bottom, 1));
    if (m_bBuffered)
        ::IntersectClipRect(m_hDC, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
}

void CXTPBufferDC::Create(int cx, int cy)
{
    if (m_hDestDC && cx > 0 && cy > 0) {
        HDC hMemDC = ::CreateCompatibleDC(m_hDestDC);
        HBITMAP hBitmap = hMemDC ? ::CreateCompatibleBitmap(m_hDestDC, cx, cy) : NULL;
        HGDIOBJ hOld = hBitmap ? ::SelectObject(hMemDC, hBitmap) : NULL;
        if (hOld) {
            m_hOldBitmap = hOld;
            m_bitmap.Attach(hBitmap);
            Attach(hMemDC);
            m_bBuffered = TRUE;
            return;
        }
        if (hBitmap)
            ::DeleteObject(hBitmap);
        if (hMemDC)
            ::DeleteDC(hMemDC);
    }
    // No buffer: draw straight to the destination, which this guard does not own.
    if (m_hDestDC)
        Attach(m_hDestDC);
}

CXTPBufferDC::~CXTPBufferDC()
{
    if (!m_bBuffered) {
        Detach();
        return;
    }
    // For a rectangle from (10, 20) to (110, 70) the bitmap is 110 x 70, but only the 100 x 50
    // part is copied.
    if (!m_bDiscard)
        ::BitBlt(m_hDestDC, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC, m_rect.left, m_rect.top,
            SRCCOPY);
    ::SelectObject(m_hDC, m_hOldBitmap);
    m_bitmap.DeleteObject();
    ::DeleteDC(Detach());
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
