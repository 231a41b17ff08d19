/*
 * Builds test images in memory and hands them over as GDI objects or as bytes. Pixel functions
 * drive both: they fill DIB sections directly, or are packed into the bitmap and icon layouts that
 * resources use. PNG data comes either from libpng or, where a header must promise more than the
 * file holds, from chunks assembled by hand. The byte vectors can then be written to a scratch
 * file or registered as a resource module, which keeps them alive. A process-wide counter, fed by
 * allocation hooks in AddressSanitizer builds, records the largest allocation.
 */
#include "tests/toolkit/common/images/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <png.h>
#include <zlib.h>

#include "platform/resources/ResourceStore.h"
#include "platform/resources/WinRes.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPImageManagerPixels.h"

namespace tktest
{

// The DIB section's memory stays mapped at m_pBits, so pixels can be read and written without GDI
// calls. The bitmap the DC came with is kept in m_hOld, because the destructor must select it back
// before it can delete ours.
Canvas::Canvas(int width, int height, DWORD fill) : m_nWidth(width), m_nHeight(height)
{
    LPBYTE pBits = nullptr;
    m_hDC = ::CreateCompatibleDC(NULL);
    m_hBitmap = CXTPImageManager::Create32BPPDIBSection(m_hDC, width, height, &pBits);
    m_pBits = reinterpret_cast<DWORD*>(pBits);
    m_hOld = ::SelectObject(m_hDC, m_hBitmap);
    Fill(fill);
}

Canvas::~Canvas()
{
    ::SelectObject(m_hDC, m_hOld);
    ::DeleteObject(m_hBitmap);
    ::DeleteDC(m_hDC);
}

void Canvas::Fill(DWORD pixel)
{
    // Rows of 32-bit pixels need no padding, so the whole bitmap is one run of width * height
    // values.
    for (int i = 0; i < m_nWidth * m_nHeight; ++i)
        m_pBits[i] = pixel;
}

HBITMAP MakeBitmap(int width, int height, const PixelFn& pixel)
{
    LPBYTE pBits = nullptr;
    HBITMAP hBitmap = CXTPImageManager::Create32BPPDIBSection(NULL, width, height, &pBits);
    auto* p = reinterpret_cast<DWORD*>(pBits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p[y * width + x] = pixel(x, y);
    return hBitmap;
}

// The caller owns the returned icon. CreateIconIndirect copies both bitmaps, which is why they are
// deleted here.
HICON MakeIcon(int width, int height, const PixelFn& color, const std::function<bool(int, int)>& opaque)
{
    HBITMAP hColor = MakeBitmap(width, height, color);
    HBITMAP hMask = ::CreateBitmap(width, height, 1, 1, nullptr);
    HDC hDC = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, hMask);
    // In an icon mask a black (0) bit shows the colour bitmap and a white (1) bit lets the
    // background through.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ::SetPixel(hDC, x, y, opaque(x, y) ? RGB(0, 0, 0) : RGB(255, 255, 255));
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ICONINFO ii = {TRUE, 0, 0, hMask, hColor};
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hColor);
    ::DeleteObject(hMask);
    return hIcon;
}

// The size is dropped, so the caller must know the width to find a pixel, at y * width + x.
std::vector<DWORD> Pixels(HBITMAP hBitmap)
{
    CSize size;
    std::vector<DWORD> pixels;
    XTPImagePixels::ReadPixels(hBitmap, size, pixels);
    return pixels;
}

// GetIconInfo hands out new copies of the icon's bitmaps, which must be deleted here or each call
// leaks two GDI objects.
std::vector<DWORD> IconPixels(HICON hIcon, DWORD background)
{
    ICONINFO ii = {};
    ::GetIconInfo(hIcon, &ii);
    BITMAP bm = {};
    ::GetObject(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof(bm), &bm);
    ::DeleteObject(ii.hbmMask);
    if (ii.hbmColor)
        ::DeleteObject(ii.hbmColor);
    // An icon without a colour bitmap keeps two masks stacked in one bitmap, so its real height is
    // half: a 32 x 64 mask means a 32 x 32 icon. DrawIconEx below gets zero sizes and no
    // DI_DEFAULTSIZE, so it draws at the icon's own size.
    Canvas canvas(bm.bmWidth, ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2, background);
    ::DrawIconEx(canvas.hdc(), 0, 0, hIcon, 0, 0, 0, NULL, DI_NORMAL);
    return Pixels(canvas.bitmap());
}

// ---- PNG -------------------------------------------------------------------------------------

namespace
{

// libpng calls this for each piece of output; the io pointer is the vector given to
// png_set_write_fn.
void AppendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Samples per pixel, used to work out row sizes. A palette image stores one index per pixel,
// whatever its colours.
int Channels(int colorType)
{
    switch (colorType)
    {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

void PutBigEndian(Bytes& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(BYTE(v >> shift));
}

// Writes the declared length as given, even if it differs from data.size(), so a chunk can lie
// about its size. The CRC covers the type and the data really present, not the length field.
void PutChunk(Bytes& out, const char* type, const Bytes& data, uint32_t declaredLength)
{
    PutBigEndian(out, declaredLength);
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBigEndian(out, (uint32_t)crc32(0, body.data(), (uInt)body.size()));
}

} // namespace

Bytes WritePng(const PngSpec& spec)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not write the test image");
    }
    png_set_write_fn(png, &out, AppendToBytes, nullptr);
    png_set_IHDR(png, info, (png_uint_32)spec.width, (png_uint_32)spec.height, spec.bitDepth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Takes whole triples only: 7 bytes give two colours and the last byte is ignored.
    for (size_t i = 0; i + 2 < spec.palette.size(); i += 3)
        palette.push_back(png_color{spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), (int)palette.size());
    if (!spec.trns.empty())
        png_set_tRNS(png, info, spec.trns.data(), (int)spec.trns.size(), nullptr);
    png_color_16 background = {};
    if (spec.background)
    {
        // libpng reads only the fields that suit the colour type, so bkRed can serve as palette
        // index, red or grey.
        background.index = spec.bkRed;
        background.red = spec.bkRed;
        background.green = spec.bkGreen;
        background.blue = spec.bkBlue;
        background.gray = spec.bkRed;
        png_set_bKGD(png, info, &background);
    }
    // Writes the header chunks, so the palette, transparency and background must be set before
    // this call.
    png_write_info(png, info);
    // Bits per row rounded up to whole bytes: 3 palette pixels of 4 bits are 12 bits, (12 + 7) / 8
    // = 2 bytes.
    const size_t rowBytes = (size_t(spec.width) * Channels(spec.colorType) * spec.bitDepth + 7) / 8;
    std::vector<png_bytep> rows((size_t)spec.height);
    Bytes samples = spec.samples;
    // Missing samples become zero and surplus ones are cut, so each row pointer below has a full
    // row behind it.
    samples.resize(rowBytes * spec.height);
    for (int y = 0; y < spec.height; ++y)
        rows[(size_t)y] = samples.data() + rowBytes * y;
    // Makes the Adam7 passes itself when interlacing is on, so the samples stay in plain row
    // order.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// With a nonzero chunkLength the file ends right after the oversized text chunk, with no IDAT or
// IEND.
Bytes PngHeaderOnly(uint32_t width, uint32_t height, uint32_t chunkLength)
{
    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes ihdr;
    PutBigEndian(ihdr, width);
    PutBigEndian(ihdr, height);
    // Bit depth 8, colour type 6 (RGBA), then default compression, filter and no interlacing. With
    // the two sizes this makes the 13 bytes declared below.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    PutChunk(out, "IHDR", ihdr, 13);
    if (chunkLength)
    {
        // A text chunk that says it is huge and holds a few bytes.
        PutChunk(out, "zTXt", Bytes{'k', 0, 0, 'x'}, chunkLength);
        return out;
    }
    // Always 64 zero bytes before compression, however large the declared image is.
    Bytes raw(64, 0);
    Bytes packed(compressBound((uLong)raw.size()));
    uLongf packedSize = (uLongf)packed.size();
    compress(packed.data(), &packedSize, raw.data(), (uLong)raw.size());
    packed.resize(packedSize);
    PutChunk(out, "IDAT", packed, (uint32_t)packed.size());
    PutChunk(out, "IEND", {}, 0);
    return out;
}

// ---- bitmaps and icons as resources hold them ------------------------------------------------

namespace
{

// Copies the value as it lies in memory, so T must be trivially copyable and its layout, padding
// included, becomes the output's.
template <class T>
void Append(Bytes& out, const T& value)
{
    const auto* p = reinterpret_cast<const BYTE*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

} // namespace

Bytes PackedDib(int width, int height, int bitCount, const PixelFn& pixel)
{
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof(bih);
    bih.biWidth = width;
    bih.biHeight = height;
    bih.biPlanes = 1;
    bih.biBitCount = (WORD)bitCount;
    bih.biCompression = BI_RGB;
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 * 4 = 12 bytes,
    // 9 of them used.
    const size_t stride = ((size_t)width * bitCount + 31) / 32 * 4;
    bih.biSizeImage = (DWORD)(stride * height);
    Bytes out;
    Append(out, bih);
    // A positive biHeight means bottom-up, so the last row is stored first.
    for (int y = height - 1; y >= 0; --y)
    {
        Bytes row(stride, 0);
        for (int x = 0; x < width; ++x)
        {
            const DWORD p = pixel(x, y);
            // Copies the low bytes of 0xAARRGGBB, which are B, G, R and, at 32 bits, A.
            std::memcpy(&row[(size_t)x * (bitCount / 8)], &p, (size_t)bitCount / 8);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes BmpFile(const Bytes& packedDib)
{
    BITMAPFILEHEADER bfh = {};
    bfh.bfType = 0x4D42;
    bfh.bfSize = (DWORD)(sizeof(bfh) + packedDib.size());
    // Puts the pixels straight after the info header, which holds for PackedDib's output because
    // it writes no colour table.
    bfh.bfOffBits = sizeof(bfh) + sizeof(BITMAPINFOHEADER);
    Bytes out;
    Append(out, bfh);
    out.insert(out.end(), packedDib.begin(), packedDib.end());
    return out;
}

Bytes IconImage(int width, int height, int bitCount, const PixelFn& pixel, const std::function<bool(int, int)>& opaque,
                const std::vector<DWORD>& palette)
{
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof(bih);
    bih.biWidth = width;
    // The height counts the colour rows and the mask rows together.
    bih.biHeight = height * 2;
    bih.biPlanes = 1;
    bih.biBitCount = (WORD)bitCount;
    bih.biCompression = BI_RGB;
    Bytes out;
    Append(out, bih);
    if (bitCount <= 8)
    {
        // The table is written at full length, 16 or 256 entries, with black after the palette
        // ends; otherwise the pixel rows would start at the wrong offset. The fourth byte is
        // reserved, so alpha is cleared.
        for (int i = 0; i < (1 << bitCount); ++i)
            Append(out, i < (int)palette.size() ? palette[(size_t)i] & 0x00FFFFFF : DWORD(0));
    }
    // Compares without alpha. The first of duplicate colours wins, and a colour not in the palette
    // becomes index 0.
    auto indexOf = [&](DWORD p)
    {
        for (size_t i = 0; i < palette.size(); ++i)
            if ((palette[i] & 0x00FFFFFF) == (p & 0x00FFFFFF))
                return (int)i;
        return 0;
    };
    const size_t xorStride = ((size_t)width * bitCount + 31) / 32 * 4;
    for (int y = height - 1; y >= 0; --y)
    {
        Bytes row(xorStride, 0);
        for (int x = 0; x < width; ++x)
        {
            const DWORD p = pixel(x, y);
            // Two pixels share a byte, the left one in the high half: x = 5 goes to the low half
            // of byte 2.
            if (bitCount == 4)
                row[(size_t)x / 2] |= BYTE(indexOf(p) << (x % 2 ? 0 : 4));
            else if (bitCount == 8)
                row[(size_t)x] = BYTE(indexOf(p));
            else
                std::memcpy(&row[(size_t)x * (bitCount / 8)], &p, (size_t)bitCount / 8);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    const size_t andStride = ((size_t)width + 31) / 32 * 4;
    // One bit per pixel, leftmost in the top bit, set where the icon is transparent: x = 10 sets
    // 0x20 in byte 1.
    for (int y = height - 1; y >= 0; --y)
    {
        Bytes row(andStride, 0);
        for (int x = 0; x < width; ++x)
            if (!opaque(x, y))
                row[(size_t)x / 8] |= BYTE(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes IconGroup(const std::vector<std::tuple<UINT, int, int, int>>& entries)
{
    Bytes out;
    Append(out, WORD(0));
    Append(out, WORD(1));
    Append(out, WORD(entries.size()));
    for (const auto& [id, width, height, bitCount] : entries)
    {
        GRPICONDIRENTRY entry = {};
        // 256 does not fit in a byte; the format stores it as 0.
        entry.bWidth = BYTE(width == 256 ? 0 : width);
        entry.bHeight = BYTE(height == 256 ? 0 : height);
        entry.wPlanes = 1;
        entry.wBitCount = (WORD)bitCount;
        entry.nID = (WORD)id;
        Append(out, entry);
    }
    return out;
}

HMODULE RegisterResourceModule(const std::string& name, std::vector<TestResource> resources)
{
    // The store keeps pointers into these for the module's life: the process's.
    struct Module
    {
        std::string name;
        std::vector<TestResource> resources;
        std::vector<plat::ResourceEntry> entries;
    };
    // A deque does not move its elements when one is added at the end, so pointers from earlier
    // registrations stay valid. In a vector, growth could move the modules and their short
    // strings.
    static std::deque<Module> modules;
    Module& module = modules.emplace_back();
    module.name = name;
    module.resources = std::move(resources);
    for (const TestResource& r : module.resources)
    {
        // "#10" becomes ordinal 10; text after # that does not start with a number makes
        // std::stoul throw.
        const plat::ResourceName type = r.type[0] == '#' ? plat::ResourceName((unsigned)std::stoul(r.type.substr(1)))
                                                         : plat::ResourceName(r.type.c_str());
        const plat::ResourceName name = r.name.empty() ? plat::ResourceName(r.id) : plat::ResourceName(r.name.c_str());
        module.entries.push_back(
            plat::ResourceEntry{type, name, MAKELANGID(LANG_NEUTRAL, 0), r.data.data(), (DWORD)r.data.size()});
    }
    // The entries' address is taken only now, since push_back may have moved them while the loop
    // ran.
    return plat::RegisterResourceModule(module.name.c_str(), false, module.entries.data(), module.entries.size());
}

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#endif

namespace
{

// Atomic because allocations on different threads report here.
std::atomic<size_t> g_nLargestAllocation{0};

[[maybe_unused]] void OnMalloc(const volatile void*, size_t nSize)
{
    size_t nLargest = g_nLargestAllocation.load();
    // A failed exchange reloads nLargest, so the loop ends once this size is stored or a larger
    // one is found. If 300 loses to another thread's 500, the retry sees 500 and stops.
    while (nSize > nLargest && !g_nLargestAllocation.compare_exchange_weak(nLargest, nSize))
    {
    }
}

[[maybe_unused]] void OnFree(const volatile void*) {}

} // namespace

LargestAllocation::LargestAllocation()
{
    // One counter serves the whole process, so a second object would wipe the first one's result.
    g_nLargestAllocation = 0;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
#endif
}

LargestAllocation::~LargestAllocation()
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
#endif
}

size_t LargestAllocation::Get() const
{
    return g_nLargestAllocation.load();
}

std::string WriteScratchFile(const std::string& name, const Bytes& bytes)
{
    const std::string path = ::testing::TempDir() + name;
    // Binary mode keeps 0x0A bytes from becoming CR LF on Windows, and a file of the same name is
    // replaced. The stream closes on return, so the caller can open the path at once.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
    return path;
}

} // namespace tktest
