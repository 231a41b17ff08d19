// Clipping and region building at scale: a 16x16 fill under a clip of 1k and 10k rectangles beside
// the same fill unclipped, and regions made of 1k, 10k and 30k rectangles by ExtCreateRegion and by
// OR-ing them in one at a time. Each should cost about n log n, never n squared. Polygons: glyph
// arrows as menus draw them, beside FillRect of their boxes, and a region of a 1000-point polygon
// over the whole surface.
#include "bench/gdi/BenchSurface.h"
#include "platform/gdi/WinGdi.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <vector>

namespace
{

using namespace gdibench;

// n rectangles in a grid over (width x height), each its cell less a one-pixel gap on the right and
// the bottom, so no two touch; listed row by row.
std::vector<RECT> GridRects(int n, int width, int height)
{
    int cols = std::max(1, int(std::lround(std::sqrt(double(n) * width / height))));
    int rows = (n + cols - 1) / cols;
    int cw = std::max(2, width / cols), ch = std::max(2, height / rows);
    std::vector<RECT> out;
    for (int i = 0; i < n; ++i)
    {
        int c = i % cols, r = i / cols;
        out.push_back({c * cw, r * ch, c * cw + cw - 1, r * ch + ch - 1});
    }
    return out;
}

// The rectangles as region data, as ExtCreateRegion takes them.
std::vector<char> RegionData(const std::vector<RECT>& rects)
{
    std::vector<char> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* rd = reinterpret_cast<RGNDATA*>(data.data());
    rd->rdh.dwSize = sizeof(RGNDATAHEADER);
    rd->rdh.iType = RDH_RECTANGLES;
    rd->rdh.nCount = DWORD(rects.size());
    rd->rdh.nRgnSize = DWORD(rects.size() * sizeof(RECT));
    std::memcpy(data.data() + sizeof(RGNDATAHEADER), rects.data(), rects.size() * sizeof(RECT));
    return data;
}

HRGN RegionOf(const std::vector<char>& data)
{
    return ExtCreateRegion(nullptr, DWORD(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
}

// Where the small fills land: spread over the surface, the same sequence every run.
std::vector<POINT> FillSpots()
{
    std::mt19937 rng(7);
    std::vector<POINT> spots(64);
    for (POINT& p : spots)
        p = {LONG(rng() % (kW - 16)), LONG(rng() % (kH - 16))};
    return spots;
}

// A 16x16 FillRect under a clip of state.range(0) rectangles (0: no clip).
void FillRect16UnderClip(benchmark::State& state)
{
    Surface s;
    const int n = int(state.range(0));
    if (n > 0)
    {
        // Built once per size: the benchmark runs this function several times.
        static std::map<int, HRGN> clips;
        HRGN& clip = clips[n];
        if (!clip)
            clip = RegionOf(RegionData(GridRects(n, kW, kH)));
        SelectClipRgn(s.dc, clip);
    }
    HBRUSH brush = CreateSolidBrush(RGB(40, 80, 120));
    const std::vector<POINT> spots = FillSpots();
    size_t i = 0;
    for (auto _ : state)
    {
        const POINT p = spots[i++ % spots.size()];
        RECT r{p.x, p.y, p.x + 16, p.y + 16};
        FillRect(s.dc, &r, brush);
        benchmark::ClobberMemory();
    }
    DeleteObject(brush);
}
BENCHMARK(FillRect16UnderClip)->ArgName("clipRects")->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

// The grid's rectangles in an order that gives no help: shuffled with a fixed seed.
std::vector<RECT> ShuffledGrid(int n)
{
    std::vector<RECT> rects = GridRects(n, 1600, 1200);
    std::shuffle(rects.begin(), rects.end(), std::mt19937(11));
    return rects;
}

void ExtCreateRegionN(benchmark::State& state)
{
    const std::vector<char> data = RegionData(ShuffledGrid(int(state.range(0))));
    for (auto _ : state)
    {
        HRGN r = RegionOf(data);
        benchmark::DoNotOptimize(r);
        DeleteObject(r);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(ExtCreateRegionN)->ArgName("rects")->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

// A region grown by CombineRgn(RGN_OR) one rectangle at a time, then asked for its box.
void CombineRgnOrN(benchmark::State& state)
{
    const std::vector<RECT> rects = ShuffledGrid(int(state.range(0)));
    for (auto _ : state)
    {
        HRGN acc = CreateRectRgn(0, 0, 0, 0), one = CreateRectRgn(0, 0, 0, 0);
        for (const RECT& r : rects)
        {
            SetRectRgn(one, r.left, r.top, r.right, r.bottom);
            CombineRgn(acc, acc, one, RGN_OR);
        }
        RECT box;
        benchmark::DoNotOptimize(GetRgnBox(acc, &box));
        DeleteObject(one);
        DeleteObject(acc);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(CombineRgnOrN)->ArgName("rects")->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

// Hit tests on a region of 10k rectangles.
void PtInRegion10k(benchmark::State& state)
{
    HRGN r = RegionOf(RegionData(GridRects(10000, kW, kH)));
    const std::vector<POINT> spots = FillSpots();
    size_t i = 0;
    for (auto _ : state)
    {
        const POINT p = spots[i++ % spots.size()];
        benchmark::DoNotOptimize(PtInRegion(r, p.x, p.y));
    }
    DeleteObject(r);
}
BENCHMARK(PtInRegion10k)->Unit(benchmark::kNanosecond);

// 64 small arrows (9 wide, 5 high), outlined and filled in one colour, spread over the surface.
void PolygonArrows64(benchmark::State& state)
{
    Surface s;
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(40, 80, 120));
    HBRUSH brush = CreateSolidBrush(RGB(40, 80, 120));
    HGDIOBJ oldPen = SelectObject(s.dc, pen), oldBrush = SelectObject(s.dc, brush);
    const std::vector<POINT> spots = FillSpots();
    for (auto _ : state)
    {
        for (const POINT& p : spots)
        {
            const POINT arrow[] = {{p.x, p.y}, {p.x + 8, p.y}, {p.x + 4, p.y + 4}};
            Polygon(s.dc, arrow, 3);
        }
        benchmark::ClobberMemory();
    }
    SelectObject(s.dc, oldPen);
    SelectObject(s.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(spots.size()));
}
BENCHMARK(PolygonArrows64)->Unit(benchmark::kMicrosecond);

// The yardstick for the arrows: FillRect of their 9x5 boxes.
void FillRectArrowBoxes64(benchmark::State& state)
{
    Surface s;
    HBRUSH brush = CreateSolidBrush(RGB(40, 80, 120));
    const std::vector<POINT> spots = FillSpots();
    for (auto _ : state)
    {
        for (const POINT& p : spots)
        {
            const RECT r{p.x, p.y, p.x + 9, p.y + 5};
            FillRect(s.dc, &r, brush);
        }
        benchmark::ClobberMemory();
    }
    DeleteObject(brush);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(spots.size()));
}
BENCHMARK(FillRectArrowBoxes64)->Unit(benchmark::kMicrosecond);

// A region of a self-crossing polygon of 1000 random points over the whole surface.
void CreatePolygonRgn1000(benchmark::State& state)
{
    std::mt19937 rng(5);
    std::vector<POINT> pts(1000);
    for (POINT& p : pts)
        p = {LONG(rng() % kW), LONG(rng() % kH)};
    const int mode = int(state.range(0));
    for (auto _ : state)
    {
        HRGN r = CreatePolygonRgn(pts.data(), int(pts.size()), mode);
        benchmark::DoNotOptimize(r);
        DeleteObject(r);
    }
}
BENCHMARK(CreatePolygonRgn1000)->ArgName("mode")->Arg(ALTERNATE)->Arg(WINDING)->Unit(benchmark::kMillisecond);

} // namespace
