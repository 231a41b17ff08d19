// PNG files through libpng: writing bitmaps and surfaces, reading images (icons stored as PNG,
// reference images of tests).
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/PngReading.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <png.h>

namespace plat
{
namespace
{

// Each byte is widened before its shift, so a top byte of 0x80 or more does not overflow a signed
// int. The bytes 00 00 00 0D give 13.
uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Bits per pixel of an IHDR's bit depth and colour type (0 for a colour type libpng refuses).
uint64_t BitsPerPixel(uint8_t depth, uint8_t colourType)
{
    switch (colourType)
    {
    case 0: // grey
    case 3: // palette
        // Palette pixels count as their index bits, since that is what the compressed data holds
        // before expansion.
        return depth;
    case 2: // RGB
        return uint64_t(depth) * 3;
    case 4: // grey and alpha
        return uint64_t(depth) * 2;
    case 6: // RGBA
        return uint64_t(depth) * 4;
    }
    // Zero makes the size estimate in CheckPngBounds zero too, so that test passes and the refusal
    // is left to libpng.
    return 0;
}

} // namespace

void ReadPngFromMemory(png_structp png, png_bytep out, png_size_t n)
{
    auto* r = static_cast<PngMemorySource*>(png_get_io_ptr(png));
    // pos never exceeds size, so the subtraction cannot wrap, whereas pos + n could. png_error
    // does not return; it jumps back to the caller's setjmp.
    if (n > r->size - r->pos)
        png_error(png, "truncated PNG data");
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
}

// Walks the chunk list without decompressing or checking CRCs, so bad sizes are refused before
// libpng allocates for them. The error pointer must not be null, as every refusal writes through
// it.
bool CheckPngBounds(const uint8_t* data, size_t size, uint32_t maxSide, std::string* error)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto refuse = [error](std::string reason)
    {
        *error = std::move(reason);
        return false;
    };
    if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0)
        return refuse("not a PNG file");
    uint32_t width = 0, height = 0;
    uint64_t bitsPerPixel = 0, imageData = 0;
    for (size_t pos = 8;;)
    {
        // Twelve bytes are the least a chunk takes: length, type and CRC, four each. pos stays
        // within size, so the subtraction does not wrap.
        if (size - pos < 12)
            return refuse("truncated PNG data");
        const uint32_t length = BigEndian32(data + pos);
        const std::string type(reinterpret_cast<const char*>(data + pos + 4), 4);
        // The chunk's data and its CRC lie inside what was read; libpng would allocate the length
        // it declares before finding out that they do not.
        if (length > size - pos - 12)
            return refuse("the " + type + " chunk runs past the end of the data");
        const uint8_t* body = data + pos + 8;
        // The first chunk must be a 13-byte IHDR. Checking that first keeps the reads of body[8]
        // and body[9] inside the chunk and sets the dimensions used after the loop.
        if (pos == 8)
        {
            if (type != "IHDR" || length != 13)
                return refuse("the PNG data does not start with its header");
            width = BigEndian32(body);
            height = BigEndian32(body + 4);
            bitsPerPixel = BitsPerPixel(body[8], body[9]);
            if (width == 0 || height == 0 || width > maxSide || height > maxSide)
                return refuse("a PNG image of " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels is beyond the " + std::to_string(maxSide) + " pixels a side read here");
        }
        // Image data may be split over several IDAT chunks, so their lengths are added up.
        if (type == "IDAT")
            imageData += length;
        // Steps over the chunk's frame and data: from 8, the 13-byte header leads to 33. Data that
        // ends without IEND is caught as truncated on the next round.
        pos += 12 + size_t(length);
        if (type == "IEND")
            break;
    }
    // Deflate packs at most 1032 bytes into one; anything that claims more image than its
    // compressed data can hold is refused before the image is allocated.
    const uint64_t leastImageBytes = uint64_t(width) * height * bitsPerPixel / 8;
    // An image of 16384 x 16384 at 32 bits needs 1,073,741,824 bytes, so it passes only with at
    // least 1,040,384 bytes of IDAT data. The added 64 leaves slack for tiny images.
    if (leastImageBytes > (imageData + 64) * 1032)
        return refuse("the PNG image data is too short for its size");
    return true;
}

// Has to run before png_read_info, since the limits apply to chunks read afterwards. One chunk may
// take up to 4 MiB of memory.
void SetPngReadLimits(png_structp png, uint32_t maxSide)
{
    png_set_user_limits(png, maxSide, maxSide);
    png_set_chunk_cache_max(png, 128);
    png_set_chunk_malloc_max(png, 4u << 20);
}

// Decodes into a new 32-bit surface, or returns nullptr on any error. The bounds check runs first,
// then libpng applies its own limits.
std::shared_ptr<Surface> DecodePng(const uint8_t* data, size_t size)
{
    constexpr uint32_t kMaxSide = 16384;
    std::string error;
    if (!CheckPngBounds(data, size, kMaxSide, &error))
        return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    // Objects live outside the jump region so that an error's longjmp still frees them.
    std::shared_ptr<Surface> surface;
    std::vector<png_bytep> rows;
    // libpng keeps the address of this reader, so it must live until the read struct is destroyed.
    PngMemorySource reader{data, size, 0};
    // Each png_error below lands here with a nonzero setjmp result, which is why cleanup for all
    // of them sits in this one branch.
    if (!info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        surface.reset();
        return nullptr;
    }
    SetPngReadLimits(png, kMaxSide);
    png_set_read_fn(png, &reader, ReadPngFromMemory);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
        png_error(png, "unsupported PNG size");
    // Everything becomes 8-bit B, G, R, A.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    // Gives images without alpha an opaque fourth byte; images that have alpha keep theirs.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the conversions requested above to info; the row size checked next is the converted
    // one only after this call.
    png_read_update_info(png, info);
    // The rows are decoded straight into the surface, so a row longer than w * 4 bytes would write
    // past its end.
    if (png_get_rowbytes(png, info) != w * 4)
        png_error(png, "unexpected PNG row layout");
    surface = NewSurface(int(w), int(h), 32);
    // One pointer per row, taken from Row(), lets libpng write in place and complete interlaced
    // images over several passes.
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = surface->Row(int(y));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return surface;
}

bool SavePng(const Surface& surface, const std::string& path, bool opaque)
{
    if (surface.width <= 0 || surface.height <= 0)
        return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Allocated before setjmp, so an error's jump back does not skip its destructor.
    std::vector<uint8_t> row(size_t(surface.width) * 4);
    if (!png || !info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(surface.width), png_uint_32(surface.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.height; ++y)
    {
        for (int x = 0; x < surface.width; ++x)
        {
            // In 1-bit surfaces any nonzero pixel becomes white, with alpha 0.
            uint32_t p = surface.bpp == 32 ? surface.Get(x, y) : (surface.Get(x, y) ? 0x00FFFFFFu : 0u);
            // Turns 0xAARRGGBB into the file's R, G, B, A order: 0x80112233 is written as 11 22
            // 33, then FF when opaque or 80 otherwise.
            row[size_t(x) * 4 + 0] = uint8_t(p >> 16);
            row[size_t(x) * 4 + 1] = uint8_t(p >> 8);
            row[size_t(x) * 4 + 2] = uint8_t(p);
            row[size_t(x) * 4 + 3] = opaque ? 0xFF : uint8_t(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only on closing, so a failed close counts as a failed save.
    return std::fclose(f) == 0;
}

bool SavePng(HBITMAP hbm, const std::string& path, bool opaque)
{
    auto b = FindBitmap(hbm);
    return b && SavePng(*b->surface, path, opaque);
}

HBITMAP LoadPngForTests(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto s = DecodePng(data.data(), data.size());
    if (!s)
        return nullptr;
    void* bits = nullptr;
    HBITMAP h = NewBitmap(s->width, s->height, 32, true, false, &bits);
    // A single block copy, which needs both sides to be top-down with rows of exactly width * 4
    // bytes.
    std::memcpy(bits, s->top, size_t(s->width) * s->height * 4);
    return h;
}

} // namespace plat
