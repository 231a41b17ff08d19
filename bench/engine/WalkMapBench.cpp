// The walk map's merge and connect on maps of 1k and 10k way points, next to the plain pairwise
// loops they replaced (the yardstick): with the grid, ten times the points take about ten times the
// time; the loops take about a hundred times (merging) and more (connecting, whose every new
// connection was looked for among all the others).
#include "tests/engine/WalkMapReference.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{

using walkmapref::Layout;

// Scattered at one density whatever the count (a 100-unit cube holds 1k points), so each point has
// the same few neighbours and ten times the points is ten times the work for the grid.
WalkMap Map(benchmark::State& state)
{
    const size_t n = size_t(state.range(0));
    WalkMap map = walkmapref::RandomWalkMap(7, n, Layout::Scattered, n, 1.0);
    map.Scale(float(std::cbrt(double(n) / 1000.0)));
    return map;
}

// One operation on a copy of the map, per iteration.
template <class Operation>
void Edit(benchmark::State& state, Operation operation)
{
    const WalkMap map = Map(state);
    for (auto _ : state)
    {
        WalkMap m = map;
        operation(m);
        benchmark::DoNotOptimize(m.m_WayPoints.data());
        benchmark::DoNotOptimize(m.m_Connections.data());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK_CAPTURE(Edit, Merge, [](WalkMap& m) { m.MergeBelowDistance(2.0f); })
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Edit, MergePairwise, [](WalkMap& m) { walkmapref::MergeBelowDistance(m, 2.0f); })
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Edit, Connect, [](WalkMap& m) { m.ConnectDisconnect(0.0f, 6.0f, true, true); })
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
// Copying a selection whose points are each connected to their neighbours.
BENCHMARK_CAPTURE(Edit, ConnectAndCopy,
                  [](WalkMap& m)
                  {
                      m.ConnectDisconnect(0.0f, 6.0f, true, false);
                      m.CopySelected({0.5f, 0.0f, 0.5f});
                  })
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Edit, ConnectAndCopyPairwise,
                  [](WalkMap& m)
                  {
                      m.ConnectDisconnect(0.0f, 6.0f, true, false);
                      walkmapref::CopySelected(m, {0.5f, 0.0f, 0.5f});
                  })
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Edit, ConnectPairwise, [](WalkMap& m) { walkmapref::ConnectDisconnect(m, 0.0f, 6.0f, true, true); })
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
