// Fill, copy and blend speed of the software GDI, next to memset/memcpy (and pixman's OVER
// composite when present) on the same 1920x1080 32-bit surfaces.
#include "bench/gdi/BenchSurface.h"
#include "platform/gdi/WinGdi.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#ifdef VEX_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace
{

using namespace gdibench;

void Memset(benchmark::State& state)
{
    // The vector zeroes its bytes here, so the pages are already touched before timing starts.
    std::vector<uint8_t> buf(kBytes);
    for (auto _ : state)
    {
        std::memset(buf.data(), 0x5A, kBytes);
        // Hands the buffer's address to code the compiler can't see through; with the clobber
        // below, the memset counts as observed and can't be dropped as a dead store.
        benchmark::DoNotOptimize(buf.data());
        benchmark::ClobberMemory();
    }
    // One iteration writes 1920 * 1080 * 4 = 8,294,400 bytes; the GDI fill reports the same
    // figure, so the rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(Memset)->Unit(benchmark::kMillisecond);

void FillRect1080p(benchmark::State& state)
{
    Surface s;
    HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
    // Right and bottom are exclusive, so this covers columns 0 to 1919 and rows 0 to 1079.
    RECT r{0, 0, kW, kH};
    for (auto _ : state)
    {
        FillRect(s.dc, &r, brush);
        benchmark::ClobberMemory();
    }
    // The brush was passed to FillRect and never selected into the DC, so it can go while the
    // surface still lives.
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
    // Counts the bytes copied once, not the read and the write separately.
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
    // AC_SRC_ALPHA expects colours already multiplied by alpha: where alpha is 200 the fill stores
    // 150, 100 and 50.
    FillPremultiplied(src.bits);
    std::memset(dst.bits, 0x80, kBytes);
    // A constant alpha of 255 leaves the per-pixel alpha as the only weight.
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (auto _ : state)
    {
        // The destination isn't reset, so each pass blends over the last one's result; the source
        // alphas stay the same.
        AlphaBlend(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, kW, kH, bf);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(AlphaBlend1080p)->Unit(benchmark::kMillisecond);

// A skin image's middle stretched over the screen: a quarter of the pixels, enlarged twice each way.
void AlphaBlendStretched1080p(benchmark::State& state)
{
    Surface src, dst;
    FillPremultiplied(src.bits);
    std::memset(dst.bits, 0x80, kBytes);
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (auto _ : state)
    {
        AlphaBlend(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, kW / 2, kH / 2, bf);
        benchmark::ClobberMemory();
    }
    // Counts destination bytes, though only 960x540 source pixels are read, to match the
    // unstretched blend.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(AlphaBlendStretched1080p)->Unit(benchmark::kMillisecond);

#ifdef VEX_HAVE_PIXMAN
void PixmanOver1080p(benchmark::State& state)
{
    // The same starting bytes as the 0x80 memset in AlphaBlend1080p.
    std::vector<uint32_t> src(size_t(kW) * kH), dst(size_t(kW) * kH, 0x80808080);
    FillPremultiplied(src.data());
    // The image uses the vector's pixels in place, so the vector must outlive it; the stride is in
    // bytes, 1920 * 4 = 7680.
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, src.data(), kW * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, dst.data(), kW * 4);
    for (auto _ : state)
    {
        pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::ClobberMemory();
    }
    // Drops the sole reference to each image; the pixels stay with the vectors until return.
    pixman_image_unref(s);
    pixman_image_unref(d);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(PixmanOver1080p)->Unit(benchmark::kMillisecond);
#endif

} // namespace
