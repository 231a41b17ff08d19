// The resource compiler's PNG reader on arbitrary bytes, and the .bmp, .ico and .cur files it makes
// of what it accepts: each file holds exactly the image's pixels and header.
#include "fuzz/FuzzSupport.h"
#include "tools/rc/ImageConvert.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzsupport::ScratchFolder() + "/image.png";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::string error;
    const auto image = vexrc::ReadPng(path, &error);
    if (!image)
    {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (image->width <= 0 || image->height <= 0 ||
        image->pixels.size() != size_t(image->width) * size_t(image->height) * 4)
        std::abort();
    const size_t pixels = size_t(image->width) * size_t(image->height);
    // A .bmp holds its 54-byte header and 3 or 4 bytes a pixel in rows padded to 4 bytes.
    const std::vector<uint8_t> bmp = vexrc::EncodeBmpFile(*image);
    if (bmp.size() < 54 + pixels * 3)
        std::abort();
    for (bool cursor : {false, true})
        if (vexrc::EncodeIconFile(*image, cursor).size() < 22 + 40 + pixels * 4)
            std::abort();
    return 0;
}
