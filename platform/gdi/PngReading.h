// What every PNG decoder of ours does before libpng reads a byte (icons and cursors, the resource
// compiler): the data is held whole in memory, its chunks are walked and checked against it, and
// libpng's own limits are set. libpng takes a chunk's declared length as the size of its buffer, so
// a few bytes declaring a chunk of 2 GB would otherwise allocate 2 GB; here nothing larger than the
// data, or than the image its data can describe, is ever allocated.
#pragma once

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat
{

struct PngMemorySource
{
    const uint8_t* data;
    size_t size;
    size_t pos;
};

// A read function for png_set_read_fn, over a PngMemorySource.
void ReadPngFromMemory(png_structp png, png_bytep out, png_size_t n);

// Checks a PNG's structure: the signature, a first IHDR, every chunk inside the data, an image no
// larger than maxSide on either side, and enough compressed image data to fill that image at
// deflate's highest ratio. False with the reason in *error.
bool CheckPngBounds(const uint8_t* data, size_t size, uint32_t maxSide, std::string* error);

// libpng's limits for a read: the image's sides, the ancillary chunks it keeps, the memory one
// chunk (or its decompressed text) may take.
void SetPngReadLimits(png_structp png, uint32_t maxSide);

} // namespace plat
