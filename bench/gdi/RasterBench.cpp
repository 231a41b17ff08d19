// Raster operations on 1920x1080 32-bit surfaces, each beside the yardstick it is judged by in the
// same run: the ternary ROPs, pattern fills and masked copies beside SRCCOPY (and memcpy),
// GradientFill beside memset, StretchBlt beside pixman's nearest scaling, scrolling and copies
// within one surface beside memmove, and Polyline beside a bare Bresenham loop.
#include "bench/gdi/BenchSurface.h"
#include "platform/gdi/WinGdi.h"
#include "platform/paint/WinPaint.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#ifdef VEX_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace
{

using namespace gdibench;

// An 8x8 colour pattern brush (a checker of two colours with a diagonal).
HBRUSH PatternBrush8x8()
{
    Surface pat(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pat.bits[y * 8 + x] = ((x + y) & 1) ? 0x00336699u : (x == y ? 0x00FFFFFFu : 0x00CC3300u);
    return CreatePatternBrush(pat.bmp);
}

// BitBlt of a whole surface by the raster operation in the argument, a pattern brush selected
// (the ternary operations read it).
void BitBltRop(benchmark::State& state)
{
    const DWORD rop = DWORD(state.range(0));
    Surface src, dst;
    FillNoise(src.bits, size_t(kW) * kH, 1);
    FillNoise(dst.bits, size_t(kW) * kH, 2);
    HBRUSH brush = PatternBrush8x8();
    HGDIOBJ old = SelectObject(dst.dc, brush);
    for (auto _ : state)
    {
        BitBlt(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, rop);
        benchmark::ClobberMemory();
    }
    SelectObject(dst.dc, old);
    DeleteObject(brush);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BitBltRop)
    ->ArgName("rop")
    ->Arg(SRCCOPY)
    ->Arg(SRCAND)
    ->Arg(SRCPAINT)
    ->Arg(SRCINVERT)
    ->Arg(SRCERASE)
    ->Arg(NOTSRCCOPY)
    ->Arg(NOTSRCERASE)
    ->Arg(MERGECOPY)
    ->Arg(MERGEPAINT)
    ->Arg(PATPAINT)
    ->Arg(0x00E20746) // DSPDxax
    ->Arg(0x00B8074A) // PSDPxax
    ->Unit(benchmark::kMillisecond);

// The sixteen binary operations of source and destination (codes 0x00, 0x11, ... 0xFF).
void BitBltBinaryRop(benchmark::State& state)
{
    const DWORD rop = DWORD(state.range(0) * 0x11) << 16;
    Surface src, dst;
    FillNoise(src.bits, size_t(kW) * kH, 3);
    FillNoise(dst.bits, size_t(kW) * kH, 4);
    for (auto _ : state)
    {
        BitBlt(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, rop);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BitBltBinaryRop)->ArgName("code/0x11")->DenseRange(0, 15)->Unit(benchmark::kMillisecond);

// PatBlt of a whole surface with an 8x8 pattern brush.
void PatBltPattern(benchmark::State& state)
{
    const DWORD rop = DWORD(state.range(0));
    Surface dst;
    FillNoise(dst.bits, size_t(kW) * kH, 5);
    HBRUSH brush = PatternBrush8x8();
    HGDIOBJ old = SelectObject(dst.dc, brush);
    for (auto _ : state)
    {
        PatBlt(dst.dc, 0, 0, kW, kH, rop);
        benchmark::ClobberMemory();
    }
    SelectObject(dst.dc, old);
    DeleteObject(brush);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(PatBltPattern)->ArgName("rop")->Arg(PATCOPY)->Arg(PATINVERT)->Unit(benchmark::kMillisecond);

// MaskBlt through a 1-bit mask: the source where the mask is set, the destination kept elsewhere.
void MaskBlt1080p(benchmark::State& state)
{
    Surface src, dst;
    FillNoise(src.bits, size_t(kW) * kH, 6);
    std::vector<uint8_t> maskBits(size_t(kW / 8) * kH);
    for (size_t i = 0; i < maskBits.size(); ++i)
        maskBits[i] = uint8_t(0xF0 ^ (i * 37));
    HBITMAP mask = CreateBitmap(kW, kH, 1, 1, maskBits.data());
    for (auto _ : state)
    {
        MaskBlt(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029));
        benchmark::ClobberMemory();
    }
    DeleteObject(mask);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(MaskBlt1080p)->Unit(benchmark::kMillisecond);

// The transparent-image pair: the mask ANDed in, then the image ORed over it.
void MaskPair1080p(benchmark::State& state)
{
    Surface image, mask, dst;
    FillNoise(image.bits, size_t(kW) * kH, 7);
    for (size_t i = 0; i < size_t(kW) * kH; ++i)
        mask.bits[i] = (i / 7) & 1 ? 0x00FFFFFFu : 0u;
    for (auto _ : state)
    {
        BitBlt(dst.dc, 0, 0, kW, kH, mask.dc, 0, 0, SRCAND);
        BitBlt(dst.dc, 0, 0, kW, kH, image.dc, 0, 0, SRCPAINT);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(MaskPair1080p)->Unit(benchmark::kMillisecond);

void GradientFill1080p(benchmark::State& state)
{
    Surface dst;
    TRIVERTEX v[2] = {{0, 0, 0x1200, 0x3400, 0xFF00, 0}, {kW, kH, 0xFF00, 0x8000, 0x1000, 0xFF00}};
    GRADIENT_RECT r{0, 1};
    const ULONG mode = ULONG(state.range(0));
    for (auto _ : state)
    {
        GradientFill(dst.dc, v, 2, &r, 1, mode);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(GradientFill1080p)
    ->ArgName("mode")
    ->Arg(GRADIENT_FILL_RECT_H)
    ->Arg(GRADIENT_FILL_RECT_V)
    ->Unit(benchmark::kMillisecond);

// A 960x540 image stretched to the whole surface.
void StretchBltDouble(benchmark::State& state)
{
    Surface src(kW / 2, kH / 2), dst;
    FillNoise(src.bits, size_t(kW / 2) * (kH / 2), 8);
    for (auto _ : state)
    {
        StretchBlt(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, kW / 2, kH / 2, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(StretchBltDouble)->Unit(benchmark::kMillisecond);

#ifdef VEX_HAVE_PIXMAN
// Composites s onto d (whole surface, OP_SRC) on every iteration, then lets both go.
void PixmanSourceLoop(benchmark::State& state, pixman_image_t* s, pixman_image_t* d)
{
    for (auto _ : state)
    {
        pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

void PixmanNearestDouble(benchmark::State& state)
{
    std::vector<uint32_t> src(size_t(kW / 2) * (kH / 2)), dst(size_t(kW) * kH);
    FillNoise(src.data(), src.size(), 8);
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW / 2, kH / 2, src.data(), kW / 2 * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, dst.data(), kW * 4);
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(s, &t);
    pixman_image_set_filter(s, PIXMAN_FILTER_NEAREST, nullptr, 0);
    PixmanSourceLoop(state, s, d);
}
BENCHMARK(PixmanNearestDouble)->Unit(benchmark::kMillisecond);

// An 8x8 tile repeated over the whole surface.
void PixmanRepeat8x8(benchmark::State& state)
{
    std::vector<uint32_t> tile(64), dst(size_t(kW) * kH);
    FillNoise(tile.data(), tile.size(), 9);
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_x8r8g8b8, 8, 8, tile.data(), 8 * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, dst.data(), kW * 4);
    pixman_image_set_repeat(s, PIXMAN_REPEAT_NORMAL);
    PixmanSourceLoop(state, s, d);
}
BENCHMARK(PixmanRepeat8x8)->Unit(benchmark::kMillisecond);
#endif

constexpr int kScrollRows = 20;

void Memmove1080p(benchmark::State& state)
{
    std::vector<uint32_t> buf(size_t(kW) * kH);
    FillNoise(buf.data(), buf.size(), 10);
    const size_t shift = size_t(kW) * kScrollRows;
    for (auto _ : state)
    {
        std::memmove(buf.data() + shift, buf.data(), (buf.size() - shift) * 4);
        benchmark::DoNotOptimize(buf.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(Memmove1080p)->Unit(benchmark::kMillisecond);

// ScrollDC of a whole surface down by 20 rows, reporting the uncovered strip.
void ScrollDC20Rows(benchmark::State& state)
{
    Surface s;
    FillNoise(s.bits, size_t(kW) * kH, 11);
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    for (auto _ : state)
    {
        RECT uncovered;
        ScrollDC(s.dc, 0, kScrollRows, nullptr, nullptr, update, &uncovered);
        benchmark::DoNotOptimize(uncovered);
        benchmark::ClobberMemory();
    }
    DeleteObject(update);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(ScrollDC20Rows)->Unit(benchmark::kMillisecond);

// A copy within one surface, down by 20 rows (source and destination overlap).
void BitBltWithinSurface(benchmark::State& state)
{
    Surface s;
    FillNoise(s.bits, size_t(kW) * kH, 12);
    for (auto _ : state)
    {
        BitBlt(s.dc, 0, kScrollRows, kW, kH - kScrollRows, s.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BitBltWithinSurface)->Unit(benchmark::kMillisecond);

std::vector<POINT> RandomPolyline(int segments)
{
    std::mt19937 rng(43);
    std::vector<POINT> pts(size_t(segments) + 1);
    for (POINT& p : pts)
        p = {LONG(rng() % kW), LONG(rng() % kH)};
    return pts;
}

void Polyline1000(benchmark::State& state)
{
    Surface s;
    std::vector<POINT> pts = RandomPolyline(1000);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 30, 60));
    HGDIOBJ old = SelectObject(s.dc, pen);
    for (auto _ : state)
    {
        Polyline(s.dc, pts.data(), int(pts.size()));
        benchmark::ClobberMemory();
    }
    SelectObject(s.dc, old);
    DeleteObject(pen);
}
BENCHMARK(Polyline1000)->Unit(benchmark::kMicrosecond);

// The floor for Polyline: the same segments by a bare Bresenham loop into the pixels.
void RawBresenham1000(benchmark::State& state)
{
    std::vector<uint32_t> buf(size_t(kW) * kH);
    std::vector<POINT> pts = RandomPolyline(1000);
    for (auto _ : state)
    {
        for (size_t i = 0; i + 1 < pts.size(); ++i)
        {
            int x = pts[i].x, y = pts[i].y;
            const int x1 = pts[i + 1].x, y1 = pts[i + 1].y;
            const int dx = std::abs(x1 - x), dy = -std::abs(y1 - y), sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
            int err = dx + dy;
            while (x != x1 || y != y1)
            {
                buf[size_t(y) * kW + size_t(x)] = 0x00C81E3C;
                const int e2 = 2 * err;
                if (e2 >= dy)
                {
                    err += dy;
                    x += sx;
                }
                if (e2 <= dx)
                {
                    err += dx;
                    y += sy;
                }
            }
        }
        benchmark::DoNotOptimize(buf.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RawBresenham1000)->Unit(benchmark::kMicrosecond);

} // namespace
