/*
 * Pairs a memory DC with a bitmap compatible with the destination, so that drawing can be prepared
 * unseen and copied over in one step by CopyTo.
 */
#include "toolkit/common/drawing/XTPOffscreenBuffer.h"

CXTPOffscreenBuffer::CXTPOffscreenBuffer(HDC hDestDC, int cx, int cy) : m_hDestDC(hDestDC)
{
    if (!hDestDC || cx <= 0 || cy <= 0)
        return;
    HDC hMemDC = ::CreateCompatibleDC(hDestDC);
    HBITMAP hBitmap = hMemDC ? ::CreateCompatibleBitmap(hDestDC, cx, cy) : NULL;
    HGDIOBJ hOld = hBitmap ? ::SelectObject(hMemDC, hBitmap) : NULL;
    // Whichever step failed, what was created is released and the members are not assigned.
    if (!hOld)
    {
        if (hBitmap)
            ::DeleteObject(hBitmap);
        if (hMemDC)
            ::DeleteDC(hMemDC);
        return;
    }
    m_hMemDC = hMemDC;
    m_hBitmap = hBitmap;
    m_hOldBitmap = hOld;
}

CXTPOffscreenBuffer::~CXTPOffscreenBuffer()
{
    // The old bitmap must be reselected before deletion, as GDI keeps selected bitmaps.
    if (!m_hMemDC)
        return;
    ::SelectObject(m_hMemDC, m_hOldBitmap);
    ::DeleteObject(m_hBitmap);
    ::DeleteDC(m_hMemDC);
}

BOOL CXTPOffscreenBuffer::CopyTo(const RECT& rcDest, POINT ptSrc) const
{
    if (!m_hMemDC)
        return FALSE;
    return ::BitBlt(m_hDestDC, rcDest.left, rcDest.top, rcDest.right - rcDest.left, rcDest.bottom - rcDest.top,
                    m_hMemDC, ptSrc.x, ptSrc.y, SRCCOPY);
}
