// Turns PNG images into the files that BITMAP, ICON and CURSOR statements name, so that scripts can
// refer to PNG files we keep in the repository.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vexrc
{

struct RgbaImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // top-down rows, 4 bytes per pixel: R, G, B, A
    int hotspotX = 0;            // from the PNG text entry "Hotspot" ("x,y"), for cursors
    int hotspotY = 0;
};

std::optional<RgbaImage> ReadPng(const std::string& path, std::string* error);

// A bitmap file: 24 bits per pixel when every pixel is opaque, else 32 with alpha.
std::vector<uint8_t> EncodeBmpFile(const RgbaImage& image);
// An icon (.ico) or cursor (.cur) file with one 32-bit image and its AND mask.
std::vector<uint8_t> EncodeIconFile(const RgbaImage& image, bool cursor);

} // namespace vexrc
