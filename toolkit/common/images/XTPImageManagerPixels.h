// Pixel helpers shared by the image manager's and the PNG loader's sources: 32-bit DIB sections,
// a bitmap selected into a memory DC for a scope, 32-bit pixels read top-down, premultiplication
// and the alpha test.
#pragma once

#include "platform/framework/Afx.h"

#include <new>
#include <vector>

namespace XTPImagePixels
{

// A memory DC with one bitmap selected for the guard's life.
class CSelectedBitmap
{
public:
    explicit CSelectedBitmap(HBITMAP hBitmap) : m_hDC(::CreateCompatibleDC(NULL))
    {
        m_hOld = m_hDC && hBitmap ? ::SelectObject(m_hDC, hBitmap) : NULL;
    }
    ~CSelectedBitmap()
    {
        if (m_hOld)
            ::SelectObject(m_hDC, m_hOld);
        if (m_hDC)
            ::DeleteDC(m_hDC);
    }
    CSelectedBitmap(const CSelectedBitmap&) = delete;
    CSelectedBitmap& operator=(const CSelectedBitmap&) = delete;

    HDC GetDC() const { return m_hOld ? m_hDC : NULL; }

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

// A 32-bit top-down BI_RGB DIB section and its bits; null when it cannot be made (no memory
// included: that is a failure like any other, not an exception).
inline HBITMAP CreateTopDownDib(HDC hDC, int nWidth, int nHeight, LPBYTE* ppBits)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = nWidth;
    bmi.bmiHeader.biHeight = -nHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hBitmap = NULL;
    try
    {
        hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (std::bad_alloc&)
    {
    }
    if (hBitmap && !pBits)
    {
        ::DeleteObject(hBitmap);
        hBitmap = NULL;
    }
    if (ppBits)
        *ppBits = hBitmap ? static_cast<LPBYTE>(pBits) : nullptr;
    return hBitmap;
}

// The bitmap's size; FALSE for a handle that is not a bitmap.
inline BOOL GetBitmapSize(HBITMAP hBitmap, CSize& size)
{
    BITMAP bm = {};
    if (!hBitmap || ::GetObject(hBitmap, sizeof(bm), &bm) != sizeof(bm))
        return FALSE;
    size = CSize(bm.bmWidth, bm.bmHeight);
    return TRUE;
}

inline int GetBitsPerPixel(HBITMAP hBitmap)
{
    BITMAP bm = {};
    return hBitmap && ::GetObject(hBitmap, sizeof(bm), &bm) == sizeof(bm) ? bm.bmBitsPixel : 0;
}

// The bitmap's pixels as 32-bit B, G, R, A words, top row first. FALSE when they cannot be read.
inline BOOL ReadPixels(HBITMAP hBitmap, CSize& size, std::vector<DWORD>& pixels)
{
    if (!GetBitmapSize(hBitmap, size) || size.cx <= 0 || size.cy <= 0)
        return FALSE;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = size.cx;
    bmi.bmiHeader.biHeight = -size.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    pixels.assign((size_t)size.cx * (size_t)size.cy, 0);
    HDC hDC = ::CreateCompatibleDC(NULL);
    const int nLines = ::GetDIBits(hDC, hBitmap, 0, (UINT)size.cy, pixels.data(), &bmi, DIB_RGB_COLORS);
    ::DeleteDC(hDC);
    return nLines == size.cy;
}

inline BOOL HasNonZeroAlpha(const DWORD* pPixels, size_t nCount)
{
    for (size_t i = 0; i < nCount; ++i)
        if (pPixels[i] >> 24)
            return TRUE;
    return FALSE;
}

// Blue, green and red times alpha / 255, rounded down; alpha kept.
inline DWORD PreMultiplyPixel(DWORD dw)
{
    const DWORD a = dw >> 24;
    const DWORD b = (dw & 0xFF) * a / 255;
    const DWORD g = ((dw >> 8) & 0xFF) * a / 255;
    const DWORD r = ((dw >> 16) & 0xFF) * a / 255;
    return a << 24 | r << 16 | g << 8 | b;
}

} // namespace XTPImagePixels
