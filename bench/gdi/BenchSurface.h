// What the drawing benchmarks share: 1920x1080 32-bit DIB sections in memory DCs, and the fill
// of a premultiplied image.
#pragma once
#include "platform/gdi/WinGdi.h"

#include <cstddef>
#include <cstdint>

namespace gdibench
{

constexpr int kW = 1920, kH = 1080;
constexpr size_t kBytes = size_t(kW) * kH * 4;

// A memory DC holding a top-down 32-bit DIB section whose bits the benchmark can reach.
struct Surface
{
    HBITMAP bmp = nullptr;
    HDC dc = nullptr;
    uint32_t* bits = nullptr;
    int width, height;
    explicit Surface(int w = kW, int h = kH) : width(w), height(h)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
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
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    size_t Bytes() const { return size_t(width) * size_t(height) * 4; }
};

// A premultiplied image with every alpha value across it.
inline void FillPremultiplied(uint32_t* p, int w = kW, int h = kH)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            uint32_t a = uint32_t((x + y) & 0xFF);
            uint32_t c = a * 3 / 4;
            p[size_t(y) * w + x] = a << 24 | c << 16 | (a / 2) << 8 | (a / 4);
        }
}

// Pixels that vary across the image, so that no operation sees one value everywhere.
inline void FillNoise(uint32_t* p, size_t n, uint32_t seed)
{
    uint32_t v = seed;
    for (size_t i = 0; i < n; ++i)
    {
        v = v * 1664525u + 1013904223u;
        p[i] = v;
    }
}

} // namespace gdibench
