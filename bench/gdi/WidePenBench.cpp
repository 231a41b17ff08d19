// Wide pens on a 200x200 surface: a line, a polyline, a polygon and an ellipse at pen widths from
// 3 to far wider than the surface, next to a FillRect of the whole surface as the yardstick. A pen
// however wide costs about what the part of its stroke on the surface does.
#include "bench/gdi/BenchSurface.h"
#include "platform/gdi/WinGdi.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace gdibench;

constexpr int kSide = 200;

void FillRect200(benchmark::State& state)
{
    Surface s(kSide, kSide);
    HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
    RECT r{0, 0, kSide, kSide};
    for (auto _ : state)
        FillRect(s.dc, &r, brush);
    DeleteObject(brush);
}
BENCHMARK(FillRect200)->Unit(benchmark::kMicrosecond);

enum Shape
{
    kLine,
    kPolyline,
    kPolygon,
    kEllipse
};

void WidePen(benchmark::State& state)
{
    Surface s(kSide, kSide);
    HPEN pen = CreatePen(PS_SOLID, int(state.range(1)), RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(200, 10, 30));
    SelectObject(s.dc, pen);
    SelectObject(s.dc, brush);
    const POINT pts[] = {{20, 30}, {170, 50}, {120, 180}, {40, 150}, {90, 90}};
    for (auto _ : state)
    {
        switch (state.range(0))
        {
        case kLine:
            MoveToEx(s.dc, 15, 20, nullptr);
            LineTo(s.dc, 185, 170);
            break;
        case kPolyline:
            Polyline(s.dc, pts, 5);
            break;
        case kPolygon:
            Polygon(s.dc, pts, 5);
            break;
        default:
            Ellipse(s.dc, 20, 30, 180, 170);
            break;
        }
    }
    SelectObject(s.dc, GetStockObject(BLACK_PEN));
    SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
}
BENCHMARK(WidePen)
    ->ArgNames({"shape", "width"})
    ->ArgsProduct({{kLine, kPolyline, kPolygon, kEllipse}, {3, 20, 20000, 2000000000}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
