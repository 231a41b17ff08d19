// Shared helpers of the drawing tests: a memory DC over a 32-bit top-down DIB section.
#pragma once
#include "platform/gdi/GdiPlatform.h"
#include "platform/gdi/WinGdi.h"
#include "tests/support/platform/Printers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gditest
{

class Canvas
{
public:
    Canvas(int w, int h, COLORREF fill = RGB(255, 255, 255)) : m_w(w), m_h(h)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = w;
        bmi.bmiHeader.biHeight = -h;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bmp = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<uint32_t*>(bits);
        m_dc = CreateCompatibleDC(nullptr);
        m_old = SelectObject(m_dc, m_bmp);
        Fill(fill);
    }
    ~Canvas()
    {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        if (m_bmp)
            DeleteObject(m_bmp);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return m_dc; }
    HBITMAP bitmap() const { return m_bmp; }
    // Hands the bitmap over (the caller deletes it); the canvas is not drawn on or read after.
    HBITMAP Detach()
    {
        SelectObject(m_dc, m_old);
        HBITMAP bitmap = m_bmp;
        m_bmp = nullptr;
        m_bits = nullptr;
        return bitmap;
    }
    int width() const { return m_w; }
    int height() const { return m_h; }
    uint32_t& Raw(int x, int y) { return m_bits[y * m_w + x]; }
    // The colour at (x, y), alpha ignored.
    COLORREF At(int x, int y) const
    {
        uint32_t p = m_bits[y * m_w + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    void Fill(COLORREF c)
    {
        uint32_t p = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        for (int i = 0; i < m_w * m_h; ++i)
            m_bits[i] = p;
    }
    // Rows of characters: '#' where pred holds, '.' elsewhere; easy to read in a failure.
    std::string Picture(const std::function<bool(COLORREF)>& pred) const
    {
        std::string s;
        for (int y = 0; y < m_h; ++y)
        {
            for (int x = 0; x < m_w; ++x)
                s += pred(At(x, y)) ? '#' : '.';
            s += '\n';
        }
        return s;
    }
    std::string Picture(COLORREF ink) const
    {
        return Picture([ink](COLORREF c) { return c == ink; });
    }
    // Every pixel equal to `ink` exactly where inside(x, y) holds. Returns the first mismatch.
    ::testing::AssertionResult Covers(COLORREF ink, const std::function<bool(int, int)>& inside) const
    {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                if ((At(x, y) == ink) != inside(x, y))
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << "," << y << ") is " << (At(x, y) == ink ? "" : "not ") << "inked\n"
                           << Picture(ink);
        return ::testing::AssertionSuccess();
    }

private:
    int m_w, m_h;
    HBITMAP m_bmp = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_old = nullptr;
    uint32_t* m_bits = nullptr;
};

// Every pixel holds its own index (y * width + x), so a pixel that moved tells where it came from.
inline void NumberPixels(Canvas& c)
{
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            c.Raw(x, y) = uint32_t(y * c.width() + x);
}

// A clip of a 16x10 area whose bands are split into several spans ([0,4) and [6,9) down the whole
// height, [11,16) in rows 2 to 6), so that one span's source may be another span's destination.
inline HRGN SplitClip()
{
    HRGN clip = CreateRectRgn(0, 0, 4, 10), piece = CreateRectRgn(6, 0, 9, 10);
    CombineRgn(clip, clip, piece, RGN_OR);
    SetRectRgn(piece, 11, 2, 16, 7);
    CombineRgn(clip, clip, piece, RGN_OR);
    DeleteObject(piece);
    return clip;
}

// A colour icon from raw 32-bit pixels, row by row from the top (mask all 0: opaque).
inline HICON ColourIcon(int w, int h, const std::vector<uint32_t>& pixels)
{
    HBITMAP colour = CreateBitmap(w, h, 1, 32, nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, colour);
    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    SetDIBits(mem, colour, 0, UINT(h), pixels.data(), &bmi, DIB_RGB_COLORS);
    SelectObject(mem, old);
    DeleteDC(mem);
    HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
    ICONINFO ii{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&ii);
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

// Selects an object for a scope and restores the previous one.
class Selected
{
public:
    Selected(HDC dc, HGDIOBJ obj, bool owned = true) : m_dc(dc), m_obj(obj), m_owned(owned)
    {
        m_old = SelectObject(dc, obj);
    }
    ~Selected()
    {
        SelectObject(m_dc, m_old);
        if (m_owned)
            DeleteObject(m_obj);
    }

private:
    HDC m_dc;
    HGDIOBJ m_obj, m_old;
    bool m_owned;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

} // namespace gditest
