// PNG files through libpng: writing bitmaps and surfaces, reading images (icons stored as PNG,
// reference images of tests).
#include "platform/gdi/GdiInternal.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <png.h>

namespace plat
{
namespace
{

struct MemoryReader
{
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n)
{
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (n > r->size - r->pos)
        png_error(png, "truncated PNG data");
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
}

} // namespace

std::shared_ptr<Surface> DecodePng(const uint8_t* data, size_t size)
{
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    // Objects live outside the jump region so that an error's longjmp still frees them.
    std::shared_ptr<Surface> surface;
    std::vector<png_bytep> rows;
    MemoryReader reader{data, size, 0};
    if (!info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        surface.reset();
        return nullptr;
    }
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > 16384 || h > 16384)
        png_error(png, "unsupported PNG size");
    // Everything becomes 8-bit B, G, R, A.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != w * 4)
        png_error(png, "unexpected PNG row layout");
    surface = NewSurface(int(w), int(h), 32);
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
            uint32_t p = surface.bpp == 32 ? surface.Get(x, y) : (surface.Get(x, y) ? 0x00FFFFFFu : 0u);
            row[size_t(x) * 4 + 0] = uint8_t(p >> 16);
            row[size_t(x) * 4 + 1] = uint8_t(p >> 8);
            row[size_t(x) * 4 + 2] = uint8_t(p);
            row[size_t(x) * 4 + 3] = opaque ? 0xFF : uint8_t(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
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
    std::memcpy(bits, s->top, size_t(s->width) * s->height * 4);
    return h;
}

} // namespace plat
