// Images for the image manager's and the PNG loader's tests: a canvas whose pixels read back with
// alpha, bitmaps and icons made from pixel functions, PNG files written by libpng, packed icon and
// bitmap images as resources hold them, and resource modules registered at run time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/Afx.h"
#include "platform/framework/gdi/Dc.h"

namespace tktest
{

using Bytes = std::vector<BYTE>;
// A pixel as 0xAARRGGBB (bytes B, G, R, A in memory).
using PixelFn = std::function<DWORD(int x, int y)>;

constexpr DWORD Argb(BYTE a, BYTE r, BYTE g, BYTE b)
{
    return (DWORD)a << 24 | (DWORD)r << 16 | (DWORD)g << 8 | b;
}

// A 32-bit top-down DIB section selected into a memory DC, filled with a raw pixel value.
class Canvas
{
public:
    Canvas(int width, int height, DWORD fill = Argb(0, 10, 20, 30));
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC hdc() const { return m_hDC; }
    CDC* dc() const { return CDC::FromHandle(m_hDC); }
    HBITMAP bitmap() const { return m_hBitmap; }
    int width() const { return m_nWidth; }
    int height() const { return m_nHeight; }
    void Fill(DWORD pixel);
    DWORD At(int x, int y) const { return m_pBits[(size_t)y * m_nWidth + x]; }
    DWORD Rgb(int x, int y) const { return At(x, y) & 0x00FFFFFF; }
    DWORD& Raw(int x, int y) { return m_pBits[(size_t)y * m_nWidth + x]; }

private:
    int m_nWidth, m_nHeight;
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    DWORD* m_pBits = nullptr;
};

// A top-down 32-bit DIB section with the given pixels; the caller deletes it.
HBITMAP MakeBitmap(int width, int height, const PixelFn& pixel);
// An icon of a 32-bit colour bitmap (alpha as given) and a mask (opaque where `opaque` says).
HICON MakeIcon(int width, int height, const PixelFn& color, const std::function<bool(int, int)>& opaque);
// A bitmap's pixels, top row first.
std::vector<DWORD> Pixels(HBITMAP hBitmap);
// The pixels an icon draws (DrawIconEx) over a canvas filled with `background`.
std::vector<DWORD> IconPixels(HICON hIcon, DWORD background);

// ---- files and resources ---------------------------------------------------------------------

struct PngSpec
{
    int width = 1, height = 1;
    int colorType = 2; // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlaced = false;
    // Samples row by row, each row width x channels samples (16-bit depths: two bytes, high first).
    Bytes samples;
    std::vector<BYTE> palette; // r, g, b triples
    std::vector<BYTE> trns;    // palette alphas
    bool background = false;
    BYTE bkRed = 0, bkGreen = 0, bkBlue = 0; // bKGD as RGB (or grey in bkRed, or palette index)
};
// A PNG file written by libpng.
Bytes WritePng(const PngSpec& spec);
// A PNG that declares width x height (8-bit RGBA) but carries only a token of image data, and
// optionally an ancillary chunk declaring `chunkLength` bytes before it.
Bytes PngHeaderOnly(uint32_t width, uint32_t height, uint32_t chunkLength = 0);

// A packed DIB (BITMAPINFOHEADER, colour table, bits) of 32 bits per pixel, bottom-up, as a bitmap
// resource holds it, or 24 bits (alpha dropped).
Bytes PackedDib(int width, int height, int bitCount, const PixelFn& pixel);
// A BMP file of that packed DIB.
Bytes BmpFile(const Bytes& packedDib);
// An icon image as an icon resource holds it: double-height header, table, colour rows, mask rows.
// Depths 4 and 8 use the palette (index = colour's position in it); 24 and 32 store the pixels.
Bytes IconImage(int width, int height, int bitCount, const PixelFn& pixel, const std::function<bool(int, int)>& opaque,
                const std::vector<DWORD>& palette = {});

struct TestResource
{
    std::string type; // a name, or "#n" for ordinal n
    UINT id;
    Bytes data;
    std::string name; // when set, the resource's name in place of the id
};
// Registers a resource-only module of these resources (kept for the process's life).
HMODULE RegisterResourceModule(const std::string& name, std::vector<TestResource> resources);
// An icon group of the given (id, width, height, bit count) entries.
Bytes IconGroup(const std::vector<std::tuple<UINT, int, int, int>>& entries);

// The largest single allocation made while it lives, where AddressSanitizer reports allocations
// (elsewhere it sees nothing and stays 0). One at a time.
class LargestAllocation
{
public:
    LargestAllocation();
    ~LargestAllocation();
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;
    size_t Get() const;
};

// A file in the test's scratch folder with these bytes; its path.
std::string WriteScratchFile(const std::string& name, const Bytes& bytes);

} // namespace tktest
