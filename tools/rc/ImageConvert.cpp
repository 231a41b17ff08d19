/*
 * Decodes PNG files into RGBA pixels, top row first, and encodes such pixels as the bytes of a
 * BMP, icon or cursor file. ReadPng loads and checks the file before libpng decodes it from
 * memory, and also picks up a cursor's hot spot. Both encoders share helpers that append to a byte
 * vector, so the order of the calls is the file's layout. The encoders report no errors and need
 * pixels to hold width * height * 4 bytes.
 */
#include "tools/rc/ImageConvert.h"

#include "platform/gdi/PngReading.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vexrc
{
namespace
{

// Low byte first whatever the host's byte order, and bits above the 16th are dropped: 0x0136
// becomes 36 01.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// BITMAPINFOHEADER with no compression.
void PutInfoHeader(std::vector<uint8_t>& out, int width, int height, int bitCount, uint32_t imageSize)
{
    // The header's own size in bytes. The positive height written below means bottom-up rows,
    // which is the order PutPixels uses.
    Put32(out, 40);
    Put32(out, uint32_t(width));
    Put32(out, uint32_t(height));
    Put16(out, 1);
    Put16(out, uint32_t(bitCount));
    Put32(out, 0);
    Put32(out, imageSize);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
}

// Bottom-up BGR(A) rows, each padded to 4 bytes.
void PutPixels(std::vector<uint8_t>& out, const RgbaImage& image, int bytesPerPixel)
{
    // Rounds up to a multiple of 4: 5 pixels of 3 bytes are 15 bytes, stored as 16. Rows of 4-byte
    // pixels need no padding.
    size_t stride = (size_t(image.width) * bytesPerPixel + 3) & ~size_t(3);
    for (int y = image.height - 1; y >= 0; --y)
    {
        size_t rowStart = out.size();
        const uint8_t* p = &image.pixels[size_t(y) * image.width * 4];
        for (int x = 0; x < image.width; ++x, p += 4)
        {
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
            if (bytesPerPixel == 4)
                out.push_back(p[3]);
        }
        // Measured from rowStart because the vector may already hold a header and earlier rows.
        out.resize(rowStart + stride, 0);
    }
}

size_t MaskStride(int width)
{
    // One bit per pixel, padded to 32 bits: width 32 takes 4 bytes, width 33 takes 8.
    return ((size_t(width) + 31) / 32) * 4;
}

} // namespace

std::optional<RgbaImage> ReadPng(const std::string& path, std::string* error)
{
    // The file is read whole before it is decoded; only an ordinary file of a size an image can
    // have is read at all (a device would never end).
    constexpr uintmax_t kMaxFileSize = 64u << 20;
    std::error_code ec;
    const bool regular = std::filesystem::is_regular_file(path, ec);
    // A failed size query sets ec, which the test below treats like a file that cannot be opened.
    const uintmax_t fileSize = regular ? std::filesystem::file_size(path, ec) : 0;
    std::ifstream file(path, std::ios::binary);
    if (!regular || ec || !file)
    {
        *error = "cannot open '" + path + "'";
        return std::nullopt;
    }
    if (fileSize > kMaxFileSize)
    {
        *error = "'" + path + "' is larger than the 64 MB a PNG file may have here";
        return std::nullopt;
    }
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    constexpr uint32_t kMaxSide = 4096;
    std::string reason;
    // Runs before any libpng structure exists, so a rejected file leaves nothing to destroy.
    if (!plat::CheckPngBounds(data.data(), data.size(), kMaxSide, &reason))
    {
        *error = "'" + path + "' is not a valid PNG file: " + reason;
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // info is also null when png could not be created, so this one test covers both failures.
    if (!info)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        *error = "out of memory reading '" + path + "'";
        return std::nullopt;
    }
    RgbaImage image;
    std::vector<png_bytep> rows;
    plat::PngMemorySource source{data.data(), data.size(), 0};
    // libpng errors jump back here, including the png_error call below. The image, the row
    // pointers and the source are constructed above, so the early return destroys them normally.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        *error = "'" + path + "' is not a valid PNG file";
        return std::nullopt;
    }
    plat::SetPngReadLimits(png, kMaxSide);
    png_set_read_fn(png, &source, plat::ReadPngFromMemory);
    png_read_info(png, info);
    // Together these transforms bring every PNG colour type to 8-bit RGBA, the 4 bytes per pixel
    // the buffer is sized for. The filler 0xFF makes images without transparency opaque.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Must follow the last transform and precede reading rows, as it updates info to the
    // transformed layout.
    png_read_update_info(png, info);
    image.width = int(png_get_image_width(png, info));
    image.height = int(png_get_image_height(png, info));
    if (image.width > int(kMaxSide) || image.height > int(kMaxSide))
        png_error(png, "too large");
    image.pixels.resize(size_t(image.width) * image.height * 4);
    // Row pointers are taken only after the resize, which may move the pixels.
    for (int y = 0; y < image.height; ++y)
        rows.push_back(&image.pixels[size_t(y) * image.width * 4]);
    png_read_image(png, rows.data());
    // Reads the chunks behind the pixels too, so a text chunk placed there is found below.
    png_read_end(png, info);
    png_textp texts = nullptr;
    int textCount = 0;
    png_get_text(png, info, &texts, &textCount);
    for (int i = 0; i < textCount; ++i)
    {
        // A text of "3,5" sets hotspotX to 3 and hotspotY to 5. The key is case-sensitive, and a
        // later match overwrites an earlier one.
        if (std::string(texts[i].key) == "Hotspot")
        {
            std::sscanf(texts[i].text, "%d,%d", &image.hotspotX, &image.hotspotY);
        }
    }
    // texts points into info's memory, so this has to wait until the loop is done.
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

std::vector<uint8_t> EncodeBmpFile(const RgbaImage& image)
{
    // One pixel with alpha below 0xFF switches the whole file from 24 to 32 bits. An opaque 2 by 2
    // image has two 8-byte rows, so the file is 14 + 40 + 16 = 70 bytes.
    bool opaque = true;
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        opaque = opaque && image.pixels[i] == 0xFF;
    int bytesPerPixel = opaque ? 3 : 4;
    std::vector<uint8_t> pixels;
    PutPixels(pixels, image, bytesPerPixel);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, uint32_t(14 + 40 + pixels.size()));
    Put32(out, 0);
    Put32(out, 14 + 40);
    PutInfoHeader(out, image.width, image.height, bytesPerPixel * 8, uint32_t(pixels.size()));
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

std::vector<uint8_t> EncodeIconFile(const RgbaImage& image, bool cursor)
{
    std::vector<uint8_t> dib;
    size_t maskSize = MaskStride(image.width) * image.height;
    // The header's height counts colour rows and mask rows together. A 32 by 32 image gives height
    // 64 and 4096 + 128 = 4224 bytes.
    PutInfoHeader(dib, image.width, image.height * 2, 32, uint32_t(size_t(image.width) * image.height * 4 + maskSize));
    PutPixels(dib, image, 4);
    // AND mask: a set bit lets the screen show through.
    for (int y = image.height - 1; y >= 0; --y)
    {
        std::vector<uint8_t> row(MaskStride(image.width), 0);
        for (int x = 0; x < image.width; ++x)
        {
            // Alpha 0x7F sets the bit, 0x80 does not. The leftmost pixel is the highest bit: x =
            // 10 sets 0x20 in byte 1.
            if (image.pixels[(size_t(y) * image.width + x) * 4 + 3] < 0x80)
                row[x / 8] |= uint8_t(0x80 >> (x % 8));
        }
        dib.insert(dib.end(), row.begin(), row.end());
    }
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, cursor ? 2 : 1);
    Put16(out, 1);
    // The size fields are one byte each, and the format reads 0 as 256.
    out.push_back(uint8_t(image.width >= 256 ? 0 : image.width));
    out.push_back(uint8_t(image.height >= 256 ? 0 : image.height));
    out.push_back(0);
    out.push_back(0);
    // Cursors keep their hot spot where icons keep planes and bit count.
    Put16(out, cursor ? uint32_t(image.hotspotX) : 1);
    Put16(out, cursor ? uint32_t(image.hotspotY) : 32);
    Put32(out, uint32_t(dib.size()));
    // The image data starts after the 6-byte directory header and its single 16-byte entry.
    Put32(out, 6 + 16);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

} // namespace vexrc
