// The toolkit's image work beside its yardsticks, each pair in the same run:
// - the PNG loader on a 32 x 32 and a 1024 x 1024 RGBA image in memory, beside libpng's simplified
//   read of the same bytes into BGRA and beside zlib inflating the same file's image data alone;
// - an icon's faded and automatic disabled images drawn (the first draw, which derives the image,
//   and a later one) beside a plain AlphaBlend of the same 32 x 32 icon into the same DC.
#include "toolkit/common/images/XTPGraphicBitmapPng.h"
#include "toolkit/common/images/XTPImageManager.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <vector>

namespace
{

using Bytes = std::vector<unsigned char>;

// An RGBA image with smooth areas and some noise, as icons and skins have, written by libpng.
Bytes MakePng(int nSize)
{
    std::vector<unsigned char> pixels((size_t)nSize * nSize * 4);
    unsigned seed = 12345;
    for (int y = 0; y < nSize; ++y)
        for (int x = 0; x < nSize; ++x)
        {
            seed = seed * 1103515245 + 12345;
            unsigned char* p = &pixels[((size_t)y * nSize + x) * 4];
            p[0] = (unsigned char)(x * 255 / nSize);
            p[1] = (unsigned char)(y * 255 / nSize);
            p[2] = (unsigned char)((x ^ y) & 0xFF);
            p[3] = (unsigned char)((seed >> 16) % 4 == 0 ? 128 : 255);
        }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)nSize;
    image.height = (png_uint_32)nSize;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t nBytes = 0;
    png_image_write_to_memory(&image, nullptr, &nBytes, 0, pixels.data(), 0, nullptr);
    Bytes out(nBytes);
    png_image_write_to_memory(&image, out.data(), &nBytes, 0, pixels.data(), 0, nullptr);
    out.resize(nBytes);
    return out;
}

const Bytes& Png(int nSize)
{
    static const Bytes small = MakePng(32), large = MakePng(1024);
    return nSize == 32 ? small : large;
}

// The concatenated IDAT data of a PNG.
Bytes ImageData(const Bytes& png)
{
    Bytes data;
    for (size_t pos = 8; pos + 12 <= png.size();)
    {
        const size_t nLength =
            (size_t)png[pos] << 24 | (size_t)png[pos + 1] << 16 | (size_t)png[pos + 2] << 8 | png[pos + 3];
        if (std::memcmp(&png[pos + 4], "IDAT", 4) == 0)
            data.insert(data.end(), png.begin() + (long)pos + 8, png.begin() + (long)(pos + 8 + nLength));
        pos += 12 + nLength;
    }
    return data;
}

void LoaderPng(benchmark::State& state)
{
    const Bytes& png = Png((int)state.range(0));
    for (auto _ : state)
    {
        CXTPGraphicBitmapPng bitmap;
        CMemFile file(const_cast<unsigned char*>(png.data()), (UINT)png.size());
        benchmark::DoNotOptimize(bitmap.LoadFromStream(&file));
    }
}
BENCHMARK(LoaderPng)->Arg(32)->Arg(1024);

void SimplifiedRead(benchmark::State& state)
{
    const Bytes& png = Png((int)state.range(0));
    std::vector<unsigned char> out((size_t)state.range(0) * state.range(0) * 4);
    for (auto _ : state)
    {
        png_image image = {};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, png.data(), png.size());
        image.format = PNG_FORMAT_BGRA;
        benchmark::DoNotOptimize(png_image_finish_read(&image, nullptr, out.data(), 0, nullptr));
    }
}
BENCHMARK(SimplifiedRead)->Arg(32)->Arg(1024);

void InflateImageData(benchmark::State& state)
{
    const int nSize = (int)state.range(0);
    const Bytes data = ImageData(Png(nSize));
    std::vector<unsigned char> out((size_t)nSize * (1 + (size_t)nSize * 4));
    for (auto _ : state)
    {
        uLongf nOut = (uLongf)out.size();
        benchmark::DoNotOptimize(uncompress(out.data(), &nOut, data.data(), (uLong)data.size()));
    }
}
BENCHMARK(InflateImageData)->Arg(32)->Arg(1024);

// A 32 x 32 alpha icon in a manager, and a DC to draw it into.
struct IconScene
{
    CXTPImageManager manager;
    HDC hDC = ::CreateCompatibleDC(NULL);
    HBITMAP hCanvas = CXTPImageManager::Create32BPPDIBSection(hDC, 64, 64);
    HGDIOBJ hOld = ::SelectObject(hDC, hCanvas);
    HBITMAP hIconBitmap = nullptr;
    CXTPImageManagerIcon* pIcon = nullptr;

    IconScene()
    {
        LPBYTE pBits = nullptr;
        hIconBitmap = CXTPImageManager::Create32BPPDIBSection(NULL, 32, 32, &pBits);
        auto* p = reinterpret_cast<DWORD*>(pBits);
        for (int i = 0; i < 32 * 32; ++i)
        {
            const DWORD a = (DWORD)(i % 32 < 4 ? 0 : i % 7 == 0 ? 128 : 255);
            p[i] = a << 24 | (a * (i % 200) / 255) << 16 | (a / 2) << 8 | a / 3;
        }
        CXTPImageManagerIconHandle hHandle;
        hHandle.Attach(hIconBitmap, pBits);
        manager.SetIcon(hHandle, 1);
        hIconBitmap = CXTPImageManager::Create32BPPDIBSection(NULL, 32, 32, &pBits);
        std::memcpy(pBits, p, 32 * 32 * 4);
        pIcon = manager.GetImage(1, 32);
    }
    ~IconScene()
    {
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hCanvas);
        ::DeleteObject(hIconBitmap);
        ::DeleteDC(hDC);
    }
    CDC* dc() { return CDC::FromHandle(hDC); }
};

void AlphaBlendIcon(benchmark::State& state)
{
    IconScene scene;
    HDC hSource = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hSource, scene.hIconBitmap);
    const BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (auto _ : state)
        benchmark::DoNotOptimize(::AlphaBlend(scene.hDC, 8, 8, 32, 32, hSource, 0, 0, 32, 32, bf));
    ::SelectObject(hSource, hOld);
    ::DeleteDC(hSource);
}
BENCHMARK(AlphaBlendIcon);

// range(0): 0 the faded image, 1 the automatic disabled one; range(1): 1 derive it on every draw.
void DrawVariant(benchmark::State& state)
{
    IconScene scene;
    const bool bDerive = state.range(1) != 0;
    for (auto _ : state)
    {
        if (bDerive)
            scene.pIcon->Refresh();
        CXTPImageManagerIconHandle& hImage =
            state.range(0) == 0 ? scene.pIcon->GetFadedIcon() : scene.pIcon->GetDisabledIcon();
        scene.pIcon->Draw(scene.dc(), CPoint(8, 8), hImage);
    }
}
BENCHMARK(DrawVariant)->ArgsProduct({{0, 1}, {1, 0}})->ArgNames({"disabled", "derive"});

} // namespace
