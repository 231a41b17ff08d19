// Fill, copy, blend and text speed of the software GDI, next to memset/memcpy (and pixman's
// OVER composite when present) on the same 1920x1080 32-bit surfaces.
#include "platform/gdi/WinGdi.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#ifdef VEX_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace
{

constexpr int kW = 1920, kH = 1080;
constexpr size_t kBytes = size_t(kW) * kH * 4;

struct Surface
{
    HBITMAP bmp = nullptr;
    HDC dc = nullptr;
    uint32_t* bits = nullptr;
    Surface()
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* p = nullptr;
        bmp = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<uint32_t*>(p);
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bmp);
    }
    ~Surface()
    {
        DeleteDC(dc);
        DeleteObject(bmp);
    }
};

// A premultiplied source with every alpha value across it.
void FillPremultiplied(uint32_t* p)
{
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
        {
            uint32_t a = uint32_t((x + y) & 0xFF);
            uint32_t c = a * 3 / 4;
            p[size_t(y) * kW + x] = a << 24 | c << 16 | (a / 2) << 8 | (a / 4);
        }
}

void Memset(benchmark::State& state)
{
    std::vector<uint8_t> buf(kBytes);
    for (auto _ : state)
    {
        std::memset(buf.data(), 0x5A, kBytes);
        benchmark::DoNotOptimize(buf.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(Memset)->Unit(benchmark::kMillisecond);

void FillRect1080p(benchmark::State& state)
{
    Surface s;
    HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
    RECT r{0, 0, kW, kH};
    for (auto _ : state)
    {
        FillRect(s.dc, &r, brush);
        benchmark::ClobberMemory();
    }
    DeleteObject(brush);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(FillRect1080p)->Unit(benchmark::kMillisecond);

void Memcpy(benchmark::State& state)
{
    std::vector<uint8_t> a(kBytes, 1), b(kBytes);
    for (auto _ : state)
    {
        std::memcpy(b.data(), a.data(), kBytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond);

void BitBltSrcCopy1080p(benchmark::State& state)
{
    Surface src, dst;
    std::memset(src.bits, 0x33, kBytes);
    for (auto _ : state)
    {
        BitBlt(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BitBltSrcCopy1080p)->Unit(benchmark::kMillisecond);

void AlphaBlend1080p(benchmark::State& state)
{
    Surface src, dst;
    FillPremultiplied(src.bits);
    std::memset(dst.bits, 0x80, kBytes);
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (auto _ : state)
    {
        AlphaBlend(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, kW, kH, bf);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(AlphaBlend1080p)->Unit(benchmark::kMillisecond);

#ifdef VEX_HAVE_PIXMAN
void PixmanOver1080p(benchmark::State& state)
{
    std::vector<uint32_t> src(size_t(kW) * kH), dst(size_t(kW) * kH, 0x80808080);
    FillPremultiplied(src.data());
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, src.data(), kW * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, dst.data(), kW * 4);
    for (auto _ : state)
    {
        pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(PixmanOver1080p)->Unit(benchmark::kMillisecond);
#endif

void DrawText60Chars(benchmark::State& state)
{
    HBITMAP bmp = CreateBitmap(800, 40, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bmp);
    HFONT font = CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    const char* line = "The quick brown fox jumps over the lazy dog, 0123456789 ABCD";
    RECT r{0, 0, 800, 40};
    DrawText(dc, line, -1, &r, DT_SINGLELINE | DT_VCENTER); // warm the glyph cache
    for (auto _ : state)
    {
        DrawText(dc, line, -1, &r, DT_SINGLELINE | DT_VCENTER);
        benchmark::ClobberMemory();
    }
    DeleteDC(dc);
    DeleteObject(font);
    DeleteObject(bmp);
}
BENCHMARK(DrawText60Chars)->Unit(benchmark::kMicrosecond);

} // namespace
