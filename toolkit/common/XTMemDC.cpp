/*
 * Drawing goes to an off-screen bitmap the size of the rectangle, and the destructor copies it to
 * the destination in one step, which avoids flicker. An empty rectangle is replaced by the
 * destination's clip box. If the buffer can't be made, the object wraps the destination itself,
 * and m_bOwnsDC tells the destructor to detach it without deleting it.
 */
#include "toolkit/common/XTMemDC.h"

#include "toolkit/common/XTPDrawHelpers.h"

CXTMemDC::CXTMemDC(CDC* pDC, const CRect& rect, const CXTPPaintManagerColorGradient& clrBack, BOOL bHorz)
    : m_pDC(pDC), m_rect(rect)
{
    HDC hDestDC = pDC ? pDC->GetSafeHdc() : NULL;
    if (!hDestDC)
        return;
    if (m_rect.IsRectEmpty())
        ::GetClipBox(hDestDC, &m_rect);

    HDC hMemDC = ::CreateCompatibleDC(hDestDC);
    HBITMAP hBitmap = hMemDC && m_rect.Width() > 0 && m_rect.Height() > 0
        ? ::CreateCompatibleBitmap(hDestDC, m_rect.Width(), m_rect.Height())
        : NULL;
    HGDIOBJ hOld = hBitmap ? ::SelectObject(hMemDC, hBitmap) : NULL;
    if (!hOld) {
        if (hBitmap)
            ::DeleteObject(hBitmap);
        if (hMemDC)
            ::DeleteDC(hMemDC);
        // No buffer: draw straight to the destination, which this DC does not own.
        Attach(hDestDC);
        return;
    }
    Attach(hMemDC);
    m_bOwnsDC = TRUE;
    m_bValid = TRUE;
    m_bitmap.Attach(hBitmap);
    m_hOldBitmap = hOld;
    ::SetMapMode(hMemDC, ::GetMapMode(hDestDC));
    // The caller draws in destination coordinates.
    ::SetWindowOrgEx(hMemDC, m_rect.left, m_rect.top, nullptr);

    if (!clrBack.clrDark.IsEmpty())
        XTPDrawHelpers()->GradientFillColorGradient(this, m_rect, clrBack, bHorz);
}

CXTMemDC::~CXTMemDC()
{
    if (!m_bOwnsDC) {
        Detach();
        return;
    }
    if (m_bValid)
        ::BitBlt(m_pDC->GetSafeHdc(), m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC, m_rect.left,
            m_rect.top, SRCCOPY);
    ::SelectObject(m_hDC, m_hOldBitmap);
    // The old bitmap is selected back first, because GDI does not delete a bitmap that is still
    // selected into a DC.
    m_bitmap.DeleteObject();
    ::DeleteDC(Detach());
}
