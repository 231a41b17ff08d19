// A 1280 x 800 frame with its command bars, laid out and painted into an off-screen bitmap, beside
// the drawing floor:
// - Frame: the frame's bar layout (the dock bars and every docked bar laid out again and placed),
//   the open popup menu's layout, then the dock bars' backgrounds, the three tool bars and the popup
//   drawn at their places. The menu's row is the menu bar, loaded from a menu of eight popups.
// - FrameFloor: a FillRect of every control's rectangle and a DrawText of its caption at the same
//   place, into a bitmap of the same size, in the same font.
// The theme paints each face in one flat colour, so the figures are the toolkit's own work.
#include "bench/commandbars/CommandBarsFrame.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace cbbench;

void Frame(benchmark::State& state)
{
    Start();
    CBenchFrame frame;
    RunFrame(state, frame);
}

void FrameFloor(benchmark::State& state)
{
    Start();
    CBenchFrame frame;
    frame.Layout();
    RunFloor(state, frame.Items(), frame.Font());
}

BENCHMARK(Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameFloor)->Unit(benchmark::kMicrosecond);

} // namespace
