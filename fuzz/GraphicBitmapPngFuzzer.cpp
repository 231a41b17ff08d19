// The PNG loader on arbitrary bytes: FALSE or a bitmap within the pixel limit, never a crash, and no
// allocation larger than the limit's bitmap whatever a header or chunk declares. The first byte
// chooses whether the chunks' CRCs are put right first, so that mutations reach past the checks
// into the chunks' contents and the image data.
#include "toolkit/common/images/XTPGraphicBitmapPng.h"

#include "fuzz/LargestAllocation.h"
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

uint32_t BigEndian(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Recomputes the CRC of every whole chunk after the signature.
void FixCrcs(std::vector<uint8_t>& png)
{
    size_t pos = 8;
    while (pos + 12 <= png.size())
    {
        const uint32_t nLength = BigEndian(&png[pos]);
        if (nLength > png.size() - pos - 12)
            break;
        const uLong crc = crc32(0, &png[pos + 4], (uInt)(nLength + 4));
        uint8_t* pCrc = &png[pos + 8 + nLength];
        pCrc[0] = uint8_t(crc >> 24);
        pCrc[1] = uint8_t(crc >> 16);
        pCrc[2] = uint8_t(crc >> 8);
        pCrc[3] = uint8_t(crc);
        pos += 12 + nLength;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    std::vector<uint8_t> png(data + 1, data + size);
    if (data[0] & 1)
        FixCrcs(png);

    CXTPGraphicBitmapPng bitmap;
    CMemFile file(png.data(), (UINT)png.size());
    fuzzsupport::LargestAllocation::Start();
    const BOOL bLoaded = bitmap.LoadFromStream(&file);
    const size_t nLargest = fuzzsupport::LargestAllocation::Stop();
    if (nLargest > XTP_PNG_MAX_PIXELS * 4 + 65536)
    {
        std::fprintf(stderr, "an allocation of %zu bytes\n", nLargest);
        std::abort();
    }
    BITMAP bm = {};
    if (bLoaded && (!bitmap.GetSafeHandle() || !bitmap.GetBitmap(&bm) || bm.bmBitsPixel != 32 ||
                    !CXTPGraphicBitmapPng::IsWithinPixelLimit(bm.bmWidth, bm.bmHeight)))
        std::abort();
    if (!bLoaded && (bitmap.GetSafeHandle() || bitmap.IsAlpha()))
        std::abort();
    return 0;
}
