// A white 32-bit bitmap on a memory DC to draw elements on, read back pixel by pixel as COLORREFs.
#pragma once

#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/elements/XTPMarkupUIElement.h"

#include "platform/win/Win.h"

#include <cstdint>

namespace mktest
{

class CCanvas
{
public:
    CCanvas(int nWidth, int nHeight, COLORREF clrBack = RGB(255, 255, 255)) : m_nWidth(nWidth), m_nHeight(nHeight)
    {
        m_hDC = ::CreateCompatibleDC(NULL);
        BITMAPINFO bmi = {};
        // The negative height makes the bitmap top-down: row 0 comes first in memory, which the
        // index in Pixel relies on. At 32 bits a pixel the rows need no padding, so the stride is
        // exactly nWidth values.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(m_hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
        m_pBits = static_cast<uint32_t*>(pBits);
        // The DC's original bitmap is kept because the destructor must select it back before it
        // can delete ours.
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        Clear(clrBack);
    }
    ~CCanvas()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    // A copy would own the same DC and bitmap and delete them a second time.
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;

    void Clear(COLORREF clr)
    {
        HBRUSH hBrush = ::CreateSolidBrush(clr);
        const RECT rc = {0, 0, m_nWidth, m_nHeight};
        ::FillRect(m_hDC, &rc, hBrush);
        ::DeleteObject(hBrush);
    }
    // The element and its children, at the element's place.
    void Draw(CXTPMarkupUIElement* pElement)
    {
        CXTPMarkupDrawingContext dc(m_hDC);
        pElement->Render(&dc);
    }
    COLORREF Pixel(int x, int y) const
    {
        const uint32_t v = m_pBits[(size_t)y * m_nWidth + x];
        // The bitmap stores 0x00RRGGBB and a COLORREF is 0x00BBGGRR, so red and blue change
        // places: 0x00FF0000 in memory comes back as RGB(255, 0, 0).
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // Every pixel of the rectangle has that colour.
    bool IsFilled(const RECT& rc, COLORREF clr) const
    {
        // Right and bottom are exclusive, as in any RECT, and an empty rectangle counts as filled.
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (Pixel(x, y) != clr)
                    return false;
        return true;
    }
    // Compares over this canvas's size, so the other one must have the same width and height.
    bool SameAs(const CCanvas& other) const
    {
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x)
                if (Pixel(x, y) != other.Pixel(x, y))
                    return false;
        return true;
    }
    HDC GetDC() const { return m_hDC; }

private:
    int m_nWidth, m_nHeight;
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    uint32_t* m_pBits = nullptr;
};

} // namespace mktest
